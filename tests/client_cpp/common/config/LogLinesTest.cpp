#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConfigTestUtil.h"
#include "common/config/CashRules.h"
#include "common/config/GameRulesConfig.h"
#include "common/config/MiniConfig.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

class LogLines : public ::testing::Test {
protected:
    void SetUp() override {
        logtest::configureLogging(
            "<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>");
        logtest::clearReceived();
    }
    void TearDown() override {
        TiXmlDocument document;
        tvl::base::logging::CLoggingManager::instance().configure(
            logtest::parse(document, tvl::base::logging::CLoggingManager::kDefaultConfiguration));
    }

    // The lines received that contain `part`.
    static std::vector<std::string> linesWith(const std::string& part) {
        std::vector<std::string> out;
        for (const std::string& line : logtest::textsOf("cap"))
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(LogLines, ConverterRowsTheServerLeftOut) {
    configtest::builtInTexts();
    Doc doc(R"(<c><converter name="TournamentType"><item key="tt.manual" text="By hand"/></converter></c>)");
    g_tournamentTypeConverter.configure(doc.root);
    const auto errors = linesWith("ValueTextConverter configure error. Item=");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ERROR"), std::string::npos);
    EXPECT_EQ(linesWith("Item=tt.scheduled not configured.").size(), 1u);
    EXPECT_EQ(linesWith("Item=tt.sit-and-go not configured.").size(), 1u);
    // The built-in rows left out keep their built-in texts; the listed one takes the server's.
    EXPECT_EQ(g_tournamentTypeConverter.findByKey(CStringUtf8("tt.manual")).text, CStringUtf8("By hand"));
    const CValueTextConverter::CItem scheduled = g_tournamentTypeConverter.findByKey(CStringUtf8("tt.scheduled"));
    EXPECT_EQ(g_tournamentTypeConverter.findByValue(scheduled.value).text, scheduled.text);
    EXPECT_NE(scheduled.text, CStringUtf8("tt.scheduled"));
}

TEST_F(LogLines, LeftOutRowsFallBackToTheirBuiltInTextsNotToEarlierServerTexts) {
    configtest::builtInTexts();
    const CStringUtf8 builtIn = g_gameSpeedConverter.findByKey(CStringUtf8("gs.normal")).text;
    ASSERT_NE(builtIn, CStringUtf8("unknown"));
    Doc first(R"(<c><converter name="GameSpeed"><item key="gs.normal" text="Server normal" format="[%1]"/></converter></c>)");
    g_gameSpeedConverter.configure(first.root);
    EXPECT_EQ(g_gameSpeedConverter.findByKey(CStringUtf8("gs.normal")).text, CStringUtf8("Server normal"));

    logtest::clearReceived();
    Doc second(R"(<c><converter name="GameSpeed"/></c>)");
    g_gameSpeedConverter.configure(second.root);
    const CValueTextConverter::CItem item = g_gameSpeedConverter.findByKey(CStringUtf8("gs.normal"));
    EXPECT_EQ(item.text, builtIn);
    EXPECT_EQ(item.format, CStringUtf8("[%1]"));  // the format of a left-out row stays
    EXPECT_EQ(g_gameSpeedConverter.findByValue(item.value).text, builtIn);
    const auto errors = linesWith("ValueTextConverter configure error. Item=gs.normal not configured.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ERROR"), std::string::npos);
    configtest::builtInTexts();
}

TEST_F(LogLines, LeftOutRowsWithoutBuiltInTextShowTheirKey) {
    // Rows given by setItems are not built in, even when a built-in key is among them.
    CValueTextConverter converter(CStringUtf8("unknown X"), CStringUtf8("X"));
    converter.setItems({CValueTextConverter::CItem(1, "x.one", "One", "%1"),
                        CValueTextConverter::CItem(2, "x.two", "Two", "%1")});
    Doc doc(R"(<c><converter name="X"><item key="x.one" text="Server one"/></converter></c>)");
    converter.configure(doc.root);
    EXPECT_EQ(converter.findByValue(1).text, CStringUtf8("Server one"));
    EXPECT_EQ(converter.findByValue(2).text, CStringUtf8("x.two"));
    EXPECT_EQ(converter.findByKey(CStringUtf8("x.two")).text, CStringUtf8("x.two"));
    EXPECT_EQ(linesWith("ValueTextConverter configure error. Item=x.two not configured.").size(), 1u);

    // Refilling a built-in converter from other rows forgets the built-in texts.
    configtest::builtInTexts();
    g_gameSpeedConverter.setItems({g_gameSpeedConverter.findByKey(CStringUtf8("gs.normal"))});
    Doc empty(R"(<c><converter name="GameSpeed"/></c>)");
    g_gameSpeedConverter.configure(empty.root);
    EXPECT_EQ(g_gameSpeedConverter.findByKey(CStringUtf8("gs.normal")).text, CStringUtf8("gs.normal"));
    configtest::builtInTexts();
}

TEST_F(LogLines, StringsBundleDuplicatesAndBadLines) {
    CStringBundle b;
    b.loadFromText("k:=1\n\nk:=2\nbad:=\\\xC3\xA9\n");
    const auto duplicate = linesWith("Duplicate key in Strings bundle found; ignored: k");
    ASSERT_EQ(duplicate.size(), 1u);
    EXPECT_NE(duplicate[0].find("WARN"), std::string::npos);
    // Empty and ignored lines count for the zero-based index.
    EXPECT_EQ(linesWith("Encoding error at line 3: \"bad:=\\\xC3\xA9\"").size(), 1u);
}

TEST_F(LogLines, MissingOptionsAndOverlappingRules) {
    configtest::builtInTexts();
    CMiniConfig c;
    Doc doc("<config><custom-options/><rate-table/></config>");
    c.configure(doc.root, 1);
    EXPECT_EQ(linesWith("CMiniConfig::loadUIntValue CXmlElem: Child node property-uint[name='MaxPasswordLength'] "
                        "not found in")
                  .size(),
              1u);
    EXPECT_EQ(linesWith("CMiniConfig::loadEnumListValue ").size(), 2u);  // scoring methods, VPIP game types
    EXPECT_TRUE(linesWith("property-enum[name='PrizeDistribution']").empty());  // enum options stay silent
    EXPECT_EQ(linesWith("CMiniConfig::loadHttpEndpoints ").size(), 1u);

    logtest::clearReceived();
    Doc rules(R"(<r default-min-rate="1" default-max-rate="2">
        <cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="10" min-rate="1" max-rate="2"/>
        <cash-entry pot-type="pt.unlimited" bb-from="5" bb-to="10" min-rate="3" max-rate="4"/>
        <cash-entry pot-type="pt.unlimited" bb-from="10" bb-to="20" min-rate="5" max-rate="6"/></r>)");
    CTableCashConfig cash;
    cash.configure(rules.root);
    EXPECT_EQ(cash.getRates('U', 10), std::make_pair(1.0, 2.0));
    EXPECT_EQ(linesWith("More than one TableCash entry can be applied to params: pt.unlimited  BB=10").size(), 2u);

    logtest::clearReceived();
    Doc mixed(R"(<m><mixed-game name="x"><game type="gt.razz" pot-type="pt.fixed" straddle="true" num-restraddle="0"/>
                 </mixed-game></m>)");
    CMixedGamesConfig games;
    games.configure(mixed.root);
    EXPECT_EQ(linesWith("Straddle used for unsupported mixed game: type=gt.razz, pot=pt.fixed").size(), 1u);
    EXPECT_EQ(linesWith("numRestraddle used without straddle: type=gt.razz, pot=pt.fixed").size(), 1u);
}
