#include <gtest/gtest.h>

#include "ConfigTestUtil.h"
#include "common/config/CashRules.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

const char* kTable = R"(<table-cash-table>
  <table-cash-item name="Default" default-min-rate="20" default-max-rate="100">
    <cash-entry pot-type="pt.unlimited" bb-from="10" bb-to="100" min-rate="40" max-rate="250"/>
    <cash-entry pot-type="pt.unlimited" bb-from="100" bb-to="200" min-rate="50" max-rate="300"/>
    <cash-entry pot-type="pt.pot-limit" bb-from="0" bb-to="1000" min-rate="30" max-rate="150"/>
    <cash-entry pot-type="pt.no-such" bb-from="0" bb-to="1000" min-rate="1" max-rate="2"/>
    <cash-entry pot-type="pt.unlimited" bb-from="500" bb-to="400" min-rate="1" max-rate="2"/>
    <note pot-type="pt.unlimited"/>
  </table-cash-item>
  <table-cash-item name="deep" default-min-rate="100" default-max-rate="500"/>
  <cash-entry pot-type="pt.fixed" bb-from="0" bb-to="1" min-rate="1" max-rate="1"/>
  <table-cash-item name="deep" default-min-rate="1" default-max-rate="2"/>
</table-cash-table>)";

}  // namespace

TEST(CashRules, RatesByPotTypeAndBigBlind) {
    configtest::builtInTexts();
    Doc doc(kTable);
    CTableCashTableConfig table;
    table.configure(doc.root);
    ASSERT_EQ(table.items().size(), 2u);  // the second "deep" is dropped
    const CTableCashConfig& def = table.getItem(CStringUtf8("unknown name"));
    EXPECT_EQ(def.name(), CStringUtf8("Default"));
    const struct {
        int potType;
        std::int64_t bb;
        double min, max;
    } cases[] = {
        {'U', 10, 40, 250}, {'U', 100, 40, 250},  // a shared bound: the earlier entry wins
        {'U', 200, 50, 300}, {'U', 9, 20, 100},   {'U', 201, 20, 100}, {'U', 450, 20, 100},
        {'P', 50, 30, 150},  {'F', 50, 20, 100},  {0, 5, 1, 2},
    };
    for (const auto& c : cases) {
        const auto rates = def.getRates(c.potType, c.bb);
        EXPECT_EQ(rates.first, c.min) << c.potType << " " << c.bb;
        EXPECT_EQ(rates.second, c.max) << c.potType << " " << c.bb;
    }
    EXPECT_EQ(table.getItem(CStringUtf8("deep")).getRates('U', 50).first, 100.0);
    EXPECT_EQ(table.getItem(CStringUtf8("")).name(), CStringUtf8("Default"));
    EXPECT_TRUE(table.hasItem(CStringUtf8("deep")));
    EXPECT_EQ(CTableCashTableConfig::getItemName(CStringUtf8("")), CStringUtf8("Default"));

    // Written back and read again, the table answers the same.
    const CStringUtf8 xml = table.toXmlText();
    Doc again(xml.c_str());
    CTableCashTableConfig copy;
    copy.configure(again.root);
    EXPECT_EQ(copy.items().size(), 2u);
    EXPECT_EQ(copy.getItem(CStringUtf8("x")).getRates('U', 150), def.getRates('U', 150));
}

TEST(CashRules, BadTablesKeepThePreviousRules) {
    configtest::builtInTexts();
    Doc good(kTable);
    CTableCashTableConfig table;
    EXPECT_EQ(table.getItem(CStringUtf8("any")).getRates('U', 1), std::make_pair(10.0, -1.0));
    table.configure(good.root);

    const struct {
        const char* xml;
        const char* what;
    } bad[] = {
        {"<t/>", "Table cash item config: No default item has been found."},
        {R"(<t><table-cash-item name="default" default-min-rate="1" default-max-rate="2"/></t>)",
         "Table cash item config: No default item has been found."},
        {R"(<t><table-cash-item default-min-rate="1"/></t>)", "CXmlElem: Attribute default-max-rate not found in"},
        {R"(<t><table-cash-item default-min-rate="1" default-max-rate="2"><cash-entry pot-type="pt.fixed"
             bb-from="1.5" bb-to="2" min-rate="1" max-rate="2"/></table-cash-item></t>)",
         "CStringUtf8 conversion to int64: '1.5' has bad format"},
        {R"(<t><table-cash-item default-min-rate="abc" default-max-rate="2"/></t>)",
         "CStringUtf8 conversion to float: 'abc' has bad format"},
    };
    for (const auto& b : bad) {
        Doc doc(b.xml);
        try {
            table.configure(doc.root);
            ADD_FAILURE() << b.xml;
        } catch (const tvl::base::EException& e) {
            EXPECT_NE(std::string(e.what()).find(b.what), std::string::npos) << e.what();
        }
        EXPECT_EQ(table.items().size(), 2u);
        EXPECT_EQ(table.getItem(CStringUtf8("Default")).getRates('U', 50).first, 40.0);
    }
    try {
        Doc doc("<t/>");
        table.configure(doc.root);
    } catch (const OperationFailedException& e) {
        EXPECT_EQ(e.code, 0);
    }
}

TEST(CashRules, UnitsAndAllInOrFold) {
    configtest::builtInTexts();
    CChineseTableCashTableConfig chinese;
    EXPECT_EQ(chinese.getItem(CStringUtf8("x")).getUnits(5), std::make_pair(100.0, -1.0));
    Doc doc(R"(<c><chinese-table-cash-item default-min-units="50" default-max-units="200">
                 <cash-entry unit-cost-from="1" unit-cost-to="10" min-units="60" max-units="600"/>
               </chinese-table-cash-item></c>)");
    chinese.configure(doc.root);
    EXPECT_EQ(chinese.getItem(CStringUtf8("x")).getUnits(10), std::make_pair(60.0, 600.0));
    EXPECT_EQ(chinese.getItem(CStringUtf8("x")).getUnits(11), std::make_pair(50.0, 200.0));

    CRummyTableCashConfig rummy;
    EXPECT_EQ(rummy.getUnits(1), std::make_pair(80.0, -1.0));

    CAllinOrFoldTableCashConfig aof;
    aof.reset();
    EXPECT_EQ(aof.getRate('U', 1), 10.0);
    Doc a(R"(<a default-rate="15"><cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="5" rate="20"/></a>)");
    aof.configure(a.root);
    EXPECT_EQ(aof.getRate('U', 5), 20.0);
    EXPECT_EQ(aof.getRate('P', 5), 15.0);
}

TEST(CashRules, NamesCompareExactlyAndAnEmptyNameIsAName) {
    configtest::builtInTexts();
    Doc doc(R"(<t><table-cash-item name="a" default-min-rate="1" default-max-rate="2"/>
                 <table-cash-item default-min-rate="3" default-max-rate="4"/>
                 <table-cash-item name="" default-min-rate="5" default-max-rate="6"/>
                 <table-cash-item name="a" default-min-rate="7" default-max-rate="8"/></t>)");
    CTableCashTableConfig table;
    table.configure(doc.root);
    ASSERT_EQ(table.items().size(), 3u);  // the second "a" goes, the first keeps its place
    EXPECT_EQ(table.items()[0].name(), CStringUtf8("a"));
    EXPECT_EQ(table.items()[1].name(), CStringUtf8("Default"));
    const struct {
        const char* name;
        double min;
    } cases[] = {{"a", 1}, {"A", 3}, {"", 5}, {"Default", 3}, {"default", 3}, {"b", 3}};
    for (const auto& c : cases) EXPECT_EQ(table.getItem(CStringUtf8(c.name)).getRates('U', 1).first, c.min) << c.name;
}
