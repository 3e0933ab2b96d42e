#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "ConfigTestUtil.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/GameParameters.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;
using common::CPokerConfiguration;

namespace {

// The smallest configuration the loader accepts, with room for more.
std::string miniXml(const std::string& body, const std::string& options = "") {
    return "<config><custom-options>" + options + "</custom-options><rate-table/>" + body + "</config>";
}

void load(CMiniConfig& c, const std::string& xml, std::int64_t version = 1) {
    Doc doc(xml);
    c.configure(doc.root, version);
}

// Switches a product setting for one test.
class ProductSwitch {
public:
    ProductSwitch(const char* name, bool value) : m_name(name) {
        CPokerConfiguration::instance()->setProperty(m_name, value);
    }
    ~ProductSwitch() { CPokerConfiguration::instance()->setProperty(m_name, false); }

private:
    const char* m_name;
};

}  // namespace

TEST(MiniConfig, DefaultsBeforeAnyConfiguration) {
    CMiniConfig c;
    EXPECT_EQ(c.getUIntList(EMiniOption::TableAllowedSeats), std::vector<std::uint32_t>{6});
    EXPECT_EQ(c.getUIntList(EMiniOption::TableAllowedSpeeds), std::vector<std::uint32_t>{5});
    EXPECT_EQ(c.getFundsList(EMiniOption::TableAllowedLowBets), std::vector<std::int64_t>{10000});
    EXPECT_EQ(c.getFundsList(EMiniOption::TableAllowedChineseUnits), std::vector<std::int64_t>{10000});
    EXPECT_EQ(c.getUIntList(EMiniOption::AllowedChineseScoringMethods), (std::vector<std::uint32_t>{79, 84, 87}));
    EXPECT_EQ(c.getUIntList(EMiniOption::TournamentAllowedMaxPlayers),
              (std::vector<std::uint32_t>{2, 4, 6, 9, 12, 18, 27, 45, 90}));
    EXPECT_EQ(c.getUIntList(EMiniOption::TournamentSnGAllowedMaxPlayers),
              c.getUIntList(EMiniOption::TournamentAllowedMaxPlayers));
    EXPECT_EQ(c.getUInt(EMiniOption::ClientAutoLogoutTimeout), 900u);
    EXPECT_EQ(c.getUInt(EMiniOption::JackpotMoneyType), std::uint32_t('R'));
    EXPECT_EQ(c.getUInt(EMiniOption::PrizeDistribution), 84u);
    for (EMiniOption o : {EMiniOption::EnableGuests, EMiniOption::AntibotEnabled, EMiniOption::Animation,
                          EMiniOption::Sounds})
        EXPECT_TRUE(c.getBool(o)) << CMiniConfig::optionName(o);
    EXPECT_EQ(c.getStr(EMiniOption::ClientTitle), CStringUtf8(""));
    EXPECT_EQ(c.getStrValue(CStringUtf8("webApiUrl")), CStringUtf8(""));
    EXPECT_EQ(c.getInsurancePlayers().getMaxUsedOuts(3), 14u);
    EXPECT_EQ(c.getClubTableAutoResume().autoResumeNumPlayers().size(), 4u);
    EXPECT_EQ(c.miniConfigVersion(), 0);
    EXPECT_STREQ(CMiniConfig::optionName(EMiniOption::ClientTrustedHosts), "ClientTrustedHosts");
    EXPECT_EQ(static_cast<int>(EMiniOption::Count), 143);
}

TEST(MiniConfig, ProductSettingsShapeTheDefaults) {
    {
        ProductSwitch clubs("useClubsParadigm", true);
        CPokerConfiguration::instance()->setProperty("clubTournamentAllowedBuyIns",
                                                     QVariant::fromValue(std::vector<int>{-5, 10}));
        CMiniConfig c;
        EXPECT_EQ(c.getFundsList(EMiniOption::TournamentAllowedBuyIns), (std::vector<std::int64_t>{-5, 10}));
        EXPECT_EQ(c.getUIntList(EMiniOption::TournamentAllowedMaxPlayers).size(), 12u);
        CPokerConfiguration::instance()->setProperty(
            "clubTournamentAllowedBuyIns",
            QVariant::fromValue(std::vector<int>{10, 20, 50, 100, 200, 500, 750, 1000, 2000, 5000, 10000}));
    }
    ProductSwitch caption("useHardcodedAppCaption", true);
    CMiniConfig c;
    EXPECT_EQ(c.getStr(EMiniOption::ClientTitle), CStringUtf8("tarvoline"));
    load(c, miniXml(R"(<property-str name="ClientTitle" value="Other"/>)"));
    EXPECT_EQ(c.getStr(EMiniOption::ClientTitle), CStringUtf8("tarvoline"));
}

TEST(MiniConfig, OptionReadersAndReplaceRules) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, miniXml(R"(
      <property-uint-list name="TableAllowedSeats"><item value="9"/><note value="1"/><item value="2"/><item value="6"/></property-uint-list>
      <property-uint-list name="TableAllowedSeats"><item value="3"/></property-uint-list>
      <property-uint-list name="ClubTournamentAllowedRebuyTimes"><item value="3"/><item value="1"/></property-uint-list>
      <property-uint-list name="TableAllowedBuyInsInBB"><item value="40"/></property-uint-list>
      <property-bool name="EnableGuests" value="TRUE"/>
      <property-bool name="Sounds" value="true"/>
      <property-enum name="PrizeDistribution" value="td.spin"/>
      <property-enum name="ClubCreateTableDefaultGameType" value="gt.nothing"/>
      <property-str name="JackpotMoneyType" value="mt.money-02"/>
      <property-uint name="MaxPasswordLength" value="32"/>
      <property-uint name="P2PTransferFeeMaxFunds" value="-7"/>
      <property-float name="P2PTransferFeePart" value="0.25"/>
      <property-str name="AvatarUrl" value="https://cdn.example/av"/>
      <property-str-list name="ClientTrustedHosts"><item value="Pay.Example.COM"/><item value="b.example"/></property-str-list>
      <property-enum-list name="AllowedChineseScoringMethods"><item value="pt.scoring-2-6"/></property-enum-list>
      <property-enum name="ChineseOpenFaceScoringMethod" value="pt.scoring-2-4"/>)"),
         7);
    EXPECT_EQ(c.getUIntList(EMiniOption::TableAllowedSeats), (std::vector<std::uint32_t>{2, 6, 9}));
    EXPECT_EQ(c.getUIntList(EMiniOption::ClubTournamentAllowedRebuyTimes), (std::vector<std::uint32_t>{3, 1}));
    EXPECT_EQ(c.getUIntList(EMiniOption::TableAllowedBuyInsInBB), std::vector<std::uint32_t>{40});
    EXPECT_FALSE(c.getBool(EMiniOption::EnableGuests));
    EXPECT_EQ(c.getUInt(EMiniOption::PrizeDistribution), std::uint32_t('P'));
    EXPECT_EQ(c.getUInt(EMiniOption::ClubCreateTableDefaultGameType), 0u);
    EXPECT_EQ(c.getUInt(EMiniOption::JackpotMoneyType), std::uint32_t('f'));
    EXPECT_EQ(c.getUInt(EMiniOption::MaxPasswordLength), 32u);
    EXPECT_EQ(c.getFunds(EMiniOption::P2PTransferFeeMaxFunds), -7);
    EXPECT_EQ(c.getFloat(EMiniOption::P2PTransferFeePart), 0.25);
    EXPECT_EQ(c.getStr(EMiniOption::AvatarUrl), CStringUtf8("https://cdn.example/av/"));
    EXPECT_EQ(c.getStrList(EMiniOption::ClientTrustedHosts),
              (std::vector<CStringUtf8>{CStringUtf8("pay.example.com"), CStringUtf8("b.example")}));
    EXPECT_EQ(c.getUIntList(EMiniOption::AllowedChineseScoringMethods), std::vector<std::uint32_t>{'W'});
    EXPECT_EQ(c.getUInt(EMiniOption::ChineseOpenFaceScoringMethod), std::uint32_t('T'));
    EXPECT_EQ(c.miniConfigVersion(), 7);

    // A second configuration starts again from the defaults, except the
    // lists that an empty new list does not replace.
    load(c, miniXml(""), 8);
    EXPECT_TRUE(c.getUIntList(EMiniOption::TableAllowedSeats).empty());
    EXPECT_TRUE(c.getUIntList(EMiniOption::TableAllowedSpeeds).empty());
    EXPECT_EQ(c.getUIntList(EMiniOption::TableAllowedBuyInsInBB), std::vector<std::uint32_t>{40});
    EXPECT_EQ(c.getStrList(EMiniOption::ClientTrustedHosts).size(), 2u);
    EXPECT_EQ(c.getUInt(EMiniOption::MaxPasswordLength), 20u);
    EXPECT_TRUE(c.getBool(EMiniOption::EnableGuests));
    EXPECT_EQ(c.getUInt(EMiniOption::PrizeDistribution), 84u);
    EXPECT_EQ(c.getStr(EMiniOption::AvatarUrl), CStringUtf8(""));
    EXPECT_EQ(c.miniConfigVersion(), 8);
}

TEST(MiniConfig, FailedLoadsChangeNothing) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, miniXml(R"(<property-uint name="MaxPasswordLength" value="30"/>)"), 3);
    const struct {
        std::string xml;
        const char* what;
    } bad[] = {
        {"<config><rate-table/></config>", "custom-options"},
        {"<config><custom-options/></config>", "rate-table"},
        {miniXml(R"(<property-uint name="MaxPasswordLength" value="-1"/>)"), "conversion to uint32"},
        {miniXml(R"(<property-uint name="MaxPasswordLength"/>)"), "Attribute value not found"},
        {miniXml(R"(<property-uint-list name="TableAllowedSeats"><item value="x"/></property-uint-list>)"),
         "conversion to uint32"},
        {"<config><custom-options/><rate-table><rate-item level=\"1\" name=\"a\"/></rate-table></config>",
         "Attribute amount-from not found"},
        // Only XML errors of a rule set are skipped; a table without its
        // "Default" set fails the whole configuration.
        {miniXml("<table-cash-table/>"), "Table cash item config: No default item has been found."},
    };
    for (const auto& b : bad) {
        try {
            load(c, b.xml, 99);
            ADD_FAILURE() << b.xml;
        } catch (const tvl::base::EException& e) {
            EXPECT_NE(std::string(e.what()).find(b.what), std::string::npos) << e.what();
        }
        EXPECT_EQ(c.getUInt(EMiniOption::MaxPasswordLength), 30u);
        EXPECT_EQ(c.miniConfigVersion(), 3);
    }
    // A bad value inside a guarded step only loses that step.
    load(c, miniXml(R"(<property-enum-list name="AllowedChineseScoringMethods"><item/></property-enum-list>
                       <mixed-games><mixed-game/></mixed-games>
                       <table-cash-table><table-cash-item default-min-rate="1"/></table-cash-table>)"),
         4);
    EXPECT_EQ(c.getUIntList(EMiniOption::AllowedChineseScoringMethods), (std::vector<std::uint32_t>{79, 84, 87}));
    EXPECT_TRUE(c.getMixedGames().mixedGames().empty());
    EXPECT_EQ(c.miniConfigVersion(), 4);
}

TEST(MiniConfig, StructuredPartsAndRuleSets) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, R"(<config>
      <custom-options><option name="webApiUrl" value="https://api.example/v1"/>
        <option name="FilterMixedGameLikeComposingGames" value="true"/></custom-options>
      <rate-table><rate-item level="2" amount-from="-100" name="silver"/><x/><rate-item level="1" amount-from="0" name="bronze"/></rate-table>
      <spin-prize-tables><spin-prize-table name="A" max-multiplier="10"/><spin-prize-table name="A" max-multiplier="12"/></spin-prize-tables>
      <vpip-limits><range name="r" bb-from="10" bb-to="20"/></vpip-limits>
      <client-add-money-limits><item money-type="mt.money-01" amount-from="5" amount-limit="50" amount-step="5" use-time-limitation="false"/></client-add-money-limits>
      <mixed-games><mixed-game name="mix"><game type="gt.omaha" pot-type="pt.pot-limit"/></mixed-game></mixed-games>
      <fixed-rake default-rake-part="0.03" default-cap-part="2"/>
      <insurance-slider-steps><item min="0" max="10" step="1"/></insurance-slider-steps>
    </config>)");
    EXPECT_EQ(c.getStrValue(CStringUtf8("webApiUrl")), CStringUtf8("https://api.example/v1"));
    EXPECT_TRUE(c.filterMixedGameLikeComposingGames());
    ASSERT_EQ(c.getRateTable().size(), 2u);
    EXPECT_EQ(c.getRateTable()[0].amountFrom, -100);
    EXPECT_EQ(c.getSpinPrizeTableMaxMultiplier(CStringUtf8("A")), 12u);
    EXPECT_EQ(c.getSpinPrizeTableMaxMultiplier(CStringUtf8("B")), 0u);
    EXPECT_TRUE(c.isInVpipLimits(20));
    EXPECT_FALSE(c.isInVpipLimits(21));
    EXPECT_EQ(c.getAddMoneyAmountLimit('R'), 50);
    EXPECT_EQ(c.getAddMoneyAmountLimit('P'), 0);
    EXPECT_TRUE(c.mixedGameHasAnyGameType(CStringUtf8("mix"), std::vector<std::int32_t>{79, 79}));
    EXPECT_EQ(c.getFixedRake().getRakeParts(4), std::vector<double>{0.03});
    EXPECT_EQ(c.getInsuranceSliderSteps().getStep(5), 1);
    EXPECT_EQ(c.getTableCashTable().getItem(CStringUtf8("x")).getRates('U', 1).first, 10.0);
}

// Each amount comes from the first row of its money type; a money type
// without a row gives 0 for all three.
TEST(MiniConfig, AddMoneyAmountsOfTheFirstRow) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, miniXml(R"(<client-add-money-limits>
        <item money-type="mt.money-02" amount-from="1" amount-limit="2" amount-step="3" use-time-limitation="false"/>
        <item money-type="mt.money-01" amount-from="5" amount-limit="50" amount-step="7" use-time-limitation="false"/>
        <item money-type="mt.money-01" amount-from="6" amount-limit="60" amount-step="8" use-time-limitation="false"/>
      </client-add-money-limits>)"));
    const struct {
        std::uint32_t moneyType;
        std::int64_t from, limit, step;
    } cases[] = {{'R', 5, 50, 7}, {'f', 1, 2, 3}, {'g', 0, 0, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(c.getAddMoneyAmountFrom(k.moneyType), k.from) << k.moneyType;
        EXPECT_EQ(c.getAddMoneyAmountLimit(k.moneyType), k.limit) << k.moneyType;
        EXPECT_EQ(c.getAddMoneyAmountStep(k.moneyType), k.step) << k.moneyType;
    }
}

TEST(MiniConfig, Queries) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, miniXml(R"(<property-uint-list name="TableAllowedSeats"><item value="2"/><item value="6"/><item value="9"/>
                       <item value="10"/></property-uint-list>
                       <property-uint-list name="TableAllowedLowBets"><item value="200"/><item value="100"/></property-uint-list>
                       <property-uint-list name="TableAllowedPracticeRummyDealsEntryFee"><item value="7"/></property-uint-list>)",
                    R"(<option name="LobbyStatsUpdateInterval" value="20"/><option name="TablesListUpdateInterval" value="21"/>
                       <option name="MaxTableDialogsNumber" value="lots"/><option name="PlayNowConfirmTimer" value="12"/>)"));
    const struct {
        std::uint32_t gameType;
        std::vector<std::uint32_t> seats;
    } seats[] = {{0, {2, 6, 9, 10}}, {35, {2, 6, 9, 10}}, {72, {2, 6, 9, 10}}, {78, {2}},
                 {73, {2}},          {79, {2, 6, 9, 10}}, {65, {2, 6}},        {100, {}}};
    for (const auto& s : seats) EXPECT_EQ(c.getTableAllowedMaxPlayers(s.gameType), s.seats) << s.gameType;

    EXPECT_EQ(c.getAllowedValuesForGame(86, true), std::vector<std::int64_t>{7});
    EXPECT_EQ(c.getAllowedValuesForGame(79, true), (std::vector<std::int64_t>{100, 200}));
    EXPECT_EQ(c.getAllowedValuesForGame(70, false), std::vector<std::int64_t>{10000});
    EXPECT_EQ(c.getAllowedValuesForGame(65, false), (std::vector<std::int64_t>{80, 160, 400, 800}));

    for (int i = 0; i < 50; ++i) {
        const int stats = c.getUIntValue(CStringUtf8("LobbyStatsUpdateInterval"), 30);
        EXPECT_GE(stats, 20);
        EXPECT_LE(stats, 25);
        const int tables = c.getUIntValue(CStringUtf8("TablesListUpdateInterval"), 30);
        EXPECT_GE(tables, 21);
        EXPECT_LE(tables, 26);
        const int missing = c.getUIntValue(CStringUtf8("TournamentsListUpdateInterval"), 30);
        EXPECT_GE(missing, 30);
        EXPECT_LE(missing, 38);
    }
    EXPECT_EQ(c.getUIntValue(CStringUtf8("PlayNowConfirmTimer"), 10), 12);
    // A server text that is no number falls back to the caller's default.
    EXPECT_EQ(c.getUIntValue(CStringUtf8("MaxTableDialogsNumber"), 2147483647), 2147483647);

    EXPECT_EQ(CMiniConfig::nearestAllowedValue(7, {2, 6, 9}), 9u);
    EXPECT_EQ(CMiniConfig::nearestAllowedValue(12, {2, 6, 9}), 9u);
    EXPECT_EQ(CMiniConfig::nearestAllowedValue(7, {}), 7u);
    EXPECT_TRUE(c.isChineseScoringMethodAllowed('O'));
    EXPECT_FALSE(c.isChineseScoringMethodAllowed('P'));
    EXPECT_TRUE(c.isGameTypeAllowedForVpip(72));
    EXPECT_FALSE(c.isGameTypeAllowedForVpip(83));
    const int r = CMiniConfig::randomizeAbove(10, 2.0);
    EXPECT_GE(r, 10);
    EXPECT_LE(r, 12);
}

TEST(MiniConfig, PrizeAndLevelRulesKeptAcrossConfigurations) {
    CMiniConfig c;
    CPrizeConfig prizes(1);
    prizes.tableNames.push_back(CStringUtf8("Custom"));
    prizes.tables[CStringUtf8("Custom")] = CPrizeTable();
    c.setPrizeConfig(prizes, 5);
    EXPECT_EQ(c.getPrizeConfig().tableNames, prizes.tableNames);
    EXPECT_EQ(c.prizeConfigVersion(), 5u);

    CPrizeConfig empty(2);  // sent without contents
    c.setPrizeConfig(empty, 6);
    EXPECT_EQ(c.getPrizeConfig().tableNames, prizes.tableNames);
    EXPECT_EQ(c.prizeConfigVersion(), 6u);

    CLevelsConfig levels(1);
    levels.levelTables.resize(2);
    c.setLevelsConfig(levels, 9);
    EXPECT_EQ(c.getLevelsConfig().levelTables.size(), 2u);
    load(c, miniXml(""));
    EXPECT_EQ(c.getLevelsConfig().levelTables.size(), 2u);
    EXPECT_EQ(c.levelsConfigVersion(), 9u);
    EXPECT_EQ(c.prizeConfigVersion(), 6u);
}

TEST(MiniConfig, ReadersSeeWholeConfigurations) {
    configtest::builtInTexts();
    CMiniConfig c;
    const std::string first = miniXml(R"(<property-uint-list name="TableAllowedSeats"><item value="2"/></property-uint-list>
        <property-uint name="MaxPasswordLength" value="2"/>)");
    const std::string second = miniXml(R"(<property-uint-list name="TableAllowedSeats"><item value="9"/></property-uint-list>
        <property-uint name="MaxPasswordLength" value="9"/>)");
    Doc a(first);
    Doc b(second);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            tvl::base::CMutexLocker lock(c.mutex());
            const auto seats = c.getUIntList(EMiniOption::TableAllowedSeats);
            const std::uint32_t length = c.getUInt(EMiniOption::MaxPasswordLength);
            if (seats.size() != 1 || (length != 20 && seats[0] != length)) ++torn;
        }
    });
    for (int i = 0; i < 100; ++i) c.configure((i % 2 ? b : a).root, i);
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(c.miniConfigVersion(), 99);
}

TEST(MiniConfig, TableSizesFollowTheGameRulesOfEveryRegisteredGameType) {
    configtest::builtInTexts();
    CMiniConfig c;
    std::string seats;
    for (int s = 0; s <= 30; ++s) seats += "<item value=\"" + std::to_string(s) + "\"/>";
    load(c, miniXml("<property-uint-list name=\"TableAllowedSeats\">" + seats + "</property-uint-list>"));
    std::vector<CStringUtf8> keys;
    g_gameTypeConverter.getKeys(keys);
    ASSERT_GT(keys.size(), 30u);
    for (const CStringUtf8& key : keys) {
        const std::int32_t gameType = g_gameTypeConverter.findByKey(key).value;
        if (gameType == 0 || gameType == 35) continue;
        const std::uint64_t maxPlayers = CGameParameters(static_cast<std::uint32_t>(gameType)).getMaxPlayers();
        const auto allowed = c.getTableAllowedMaxPlayers(static_cast<std::uint32_t>(gameType));
        ASSERT_FALSE(allowed.empty()) << key.c_str();
        EXPECT_EQ(allowed.back(), std::min<std::uint64_t>(maxPlayers, 30)) << key.c_str();
    }
}

TEST(MiniConfig, RandomSpreadStaysInTheIntegerRange) {
    for (int i = 0; i < 20; ++i) {
        // Any draw in the spread rounds to the value itself or the largest
        // int, never past it (wrapping to a negative).
        const int high = CMiniConfig::randomizeAbove(2147483646, 10.0);
        EXPECT_GE(high, 2147483646);
        const int low = CMiniConfig::randomizeAbove(-2147483647, -10.0);
        EXPECT_LE(low, -2147483647);
    }
    CMiniConfig c;
    load(c, miniXml("", R"(<option name="TablesListUpdateInterval" value="2147483647"/>)"));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(c.getUIntValue(CStringUtf8("TablesListUpdateInterval"), 30), 2147483647);
}

TEST(MiniConfig, MalformedTextIsRefusedBeforeTheLiveConfigurationIsTouched) {
    configtest::builtInTexts();
    CMiniConfig c;
    load(c, miniXml(R"(<property-uint name="MaxPasswordLength" value="30"/>)"), 3);
    for (const char* text : {"<config><custom-options><rate-table/></config>", "<config><custom-options/>",
                             "", "no markup", "<config><property-uint name=\"MaxPasswordLength\" value=\"9\"></config>"}) {
        try {
            load(c, text, 9);
            ADD_FAILURE() << text;
        } catch (const tvl::base::xml::EXmlException& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
        EXPECT_EQ(c.getUInt(EMiniOption::MaxPasswordLength), 30u);
        EXPECT_EQ(c.miniConfigVersion(), 3);
    }
}
