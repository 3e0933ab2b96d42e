#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ConfigTestUtil.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

void expectItem(const CValueTextConverter::CItem& item, int value, const char* key, const char* text) {
    EXPECT_EQ(item.value, value) << key;
    EXPECT_EQ(item.key, CStringUtf8(key));
    EXPECT_EQ(item.text, CStringUtf8(text)) << key;
    EXPECT_EQ(item.format, CStringUtf8("%1"));
}

std::size_t keyCount(const CValueTextConverter& c) {
    std::vector<CStringUtf8> keys;
    c.getKeys(keys);
    return keys.size();
}

}  // namespace

TEST(BuiltInTexts, RowCountsPerConverter) {
    configtest::builtInTexts();
    // Distinct keys per converter (the money-transaction table repeats six keys).
    const std::pair<const CValueTextConverter*, std::size_t> counts[] = {
        {&g_moneyTransactionTypeConverter, 51}, {&g_moneyTypeConverter, 61}, {&g_playerActionConverter, 38},
        {&g_gameTypeConverter, 37}, {&g_gameSpeedConverter, 5}, {&g_ticketSchemeConverter, 3},
        {&g_tournamentStateConverter, 7}, {&g_tournamentTypeConverter, 3},
        {&g_tournamentPrizeDistributionConverter, 6}, {&g_potTypeConverter, 7}, {&g_configFileTypeConverter, 9},
        {&g_animationTypeConverter, 43}, {&g_playerRateConverter, 0}, {&g_chineseHandTypeConverter, 4},
        {&g_chineseNaturalTypeConverter, 6}, {&g_sharedPrizeTypeConverter, 3}, {&g_clubMoneyTypeConverter, 5},
        {&g_playerFeatureTypeConverter, 2}, {&g_clubFeatureTypeConverter, 2}, {&g_clubTransferOptionConverter, 21},
        {&g_clubTransferDirectionConverter, 3}, {&g_prizeDealJackpotTypeConverter, 5},
        {&g_runItTwiceModeConverter, 4}, {&g_permissionConverter, 57}, {&g_blockViolatorMethodTypeConverter, 3},
        {&g_serverRoleTypeConverter, 3}, {&g_dealerButtonModeConverter, 3}, {&g_spendingMoneyPriorityConverter, 8}};
    for (const auto& c : counts) EXPECT_EQ(keyCount(*c.first), c.second) << c.first->name().c_str();
}

TEST(BuiltInTexts, SampleRowsOfEachKind) {
    configtest::builtInTexts();
    expectItem(g_gameTypeConverter.findByValue(72), 72, "gt.holdem", "Hold'em");
    expectItem(g_gameTypeConverter.findByValue('_'), 95, "gt.telesina-vela", "Telesina with Vela");
    expectItem(g_gameTypeConverter.findByValue('\\'), 92, "gt.telesina", "Telesina");
    expectItem(g_gameTypeConverter.findByValue('`'), 96, "gt.7A-telesina", "Telesina 7-Ace");
    expectItem(g_gameTypeConverter.findByValue('c'), 99, "gt.big2", "Big 2");
    expectItem(g_moneyTypeConverter.findByValue('q'), 'q', "mt.money-12", "Money 12");
    expectItem(g_moneyTypeConverter.findByValue('|'), '|', "mt.money-58", "Money 58");
    expectItem(g_moneyTypeConverter.findByValue('T'), 84, "mt.tour", "Tournament");
    expectItem(g_clubTransferOptionConverter.findByValue('T'), 'T', "cto.option-20", "Club transfer option 20");
    expectItem(g_chineseHandTypeConverter.findByValue(-1), -1, "cht.none", "None");
    expectItem(g_permissionConverter.findByValue(2007), 2007, "tournament.replay.show-all-cards",
               "Allow show all players cards in replay of tournament game");
    expectItem(g_potTypeConverter.findByKey(CStringUtf8("pt.unlimited")), 'U', "pt.unlimited", "NL");
    expectItem(g_animationTypeConverter.findByValue(34), 0, "default", "unknown");
    expectItem(g_gameTypeConverter.findByValue(100), 0, "default", "unknown");
    expectItem(g_gameTypeConverter.findByKey(CStringUtf8("gt.7a-draw")), 0, "default", "unknown");
}

TEST(ValueTextConverter, RepeatedKeysKeepBothValues) {
    configtest::builtInTexts();
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(68).key, CStringUtf8("mtt.deposit"));
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(605).key, CStringUtf8("mtt.deposit"));
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByKey(CStringUtf8("mtt.deposit")).value, 605);

    Doc doc(R"(<c><converter name="MoneyTransactionType"><item key="mtt.deposit" text="Cash in" format="+%1"/>
               </converter></c>)");
    g_moneyTransactionTypeConverter.configure(doc.root);
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(605).text, CStringUtf8("Cash in"));
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(605).format, CStringUtf8("+%1"));
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(68).text, CStringUtf8("Deposit"));
    // A built-in row the server did not list keeps its built-in text, in both maps.
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue('W').text, CStringUtf8("Withdrawal"));
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByKey(CStringUtf8("mtt.withdrawal")).text,
              CStringUtf8("Withdrawal"));

    configtest::builtInTexts();
    EXPECT_EQ(g_moneyTransactionTypeConverter.findByValue(605).text, CStringUtf8("Deposit"));
}

TEST(ValueTextConverter, ApplyingTheServerXml) {
    configtest::builtInTexts();
    Doc full(R"(<root>
      <converter name="GameType"><item key="gt.holdem" text="Texas"/></converter>
      <converter name="PotType"><item key="pt.fixed" text="Limit"/><item key="pt.unknownkey" text="x"/></converter>
      <converter name="PlayerRate"><item key="pr.gold" text="Gold" value="3"/><other/>
        <item key="pr.silver" text="Silver" value="2" format="[%1]"/></converter>
    </root>)");
    // Missing converters stop the walk at the first unguarded one (MoneyTransactionType).
    EXPECT_THROW(configureValueTextConverters(full.root), tvl::base::xml::EElementNotFound);

    g_gameTypeConverter.configure(full.root);
    EXPECT_EQ(g_gameTypeConverter.findByValue(72).text, CStringUtf8("Texas"));
    EXPECT_EQ(g_gameTypeConverter.findByValue(79).text, CStringUtf8("Omaha"));

    g_playerRateConverter.load(full.root);
    EXPECT_EQ(g_playerRateConverter.findByValue(3).text, CStringUtf8("Gold"));
    EXPECT_EQ(g_playerRateConverter.findByKey(CStringUtf8("pr.silver")).format, CStringUtf8("[%1]"));

    Doc bad(R"(<root><converter name="PlayerRate"><item key="a" text="A" value="x1"/></converter></root>)");
    EXPECT_THROW(g_playerRateConverter.load(bad.root), tvl::base::EConversionException);
    EXPECT_EQ(keyCount(g_playerRateConverter), 0u);

    Doc caseDiffers(R"(<root><converter name="chinesehandtypeconverter"/></root>)");
    EXPECT_THROW(g_chineseHandTypeConverter.configure(caseDiffers.root), tvl::base::xml::EElementNotFound);
    EXPECT_TRUE(CValueTextConverter::isEnumKey(CStringUtf8("enum.mt.tour")));
    EXPECT_FALSE(CValueTextConverter::isEnumKey(CStringUtf8("mt.tour")));
}

namespace {

// A converters document naming every converter that the server configures,
// less the ones in `skip`.
std::string convertersXml(const std::set<std::string>& skip) {
    const char* names[] = {"MoneyTransactionType", "PlayerAction", "GameType", "GameSpeed", "TicketScheme",
                           "TournamentState", "TournamentType", "TournamentPrizeDistribution", "PotType",
                           "ConfigFileType", "BlockViolatorMethodType", "PlayerRate", "ChineseHandTypeConverter",
                           "ChineseNaturalType", "SharedPrizeType", "CRunItTwiceMode"};
    std::string xml = "<converters>";
    for (const char* n : names) {
        if (skip.count(n)) continue;
        xml += std::string("<converter name=\"") + n + "\">";
        if (std::string(n) == "GameType") xml += "<item key=\"gt.holdem\" text=\"Server Hold'em\"/>";
        if (std::string(n) == "CRunItTwiceMode") xml += "<item key=\"rit.off\" text=\"Server Off\"/>";
        if (std::string(n) == "PlayerRate") xml += "<item key=\"pr.1\" text=\"One\" value=\"1\"/>";
        xml += "</converter>";
    }
    return xml + "</converters>";
}

}  // namespace

TEST(ValueTextConverter, OptionalConvertersMayBeMissing) {
    configtest::builtInTexts();
    {
        Doc doc(convertersXml({"BlockViolatorMethodType", "PlayerRate", "CRunItTwiceMode"}));
        configureValueTextConverters(doc.root);
        EXPECT_EQ(g_gameTypeConverter.findByValue(72).text, CStringUtf8("Server Hold'em"));
        EXPECT_EQ(keyCount(g_playerRateConverter), 0u);
        EXPECT_EQ(g_runItTwiceModeConverter.findByValue('_').text, CStringUtf8("Off"));
    }
    {
        Doc doc(convertersXml({}));
        configureValueTextConverters(doc.root);
        EXPECT_EQ(g_runItTwiceModeConverter.findByValue('_').text, CStringUtf8("Server Off"));
        EXPECT_EQ(g_playerRateConverter.findByValue(1).text, CStringUtf8("One"));
    }
    configtest::builtInTexts();
    {
        // Without GameType the walk stops there: later converters keep their texts.
        Doc doc(convertersXml({"GameType"}));
        EXPECT_THROW(configureValueTextConverters(doc.root), tvl::base::xml::EElementNotFound);
        EXPECT_EQ(g_gameTypeConverter.findByValue(72).text, CStringUtf8("Hold'em"));
        EXPECT_EQ(g_runItTwiceModeConverter.findByValue('_').text, CStringUtf8("Off"));
    }
}
