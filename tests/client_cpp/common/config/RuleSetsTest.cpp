#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ConfigTestUtil.h"
#include "common/config/ClubRules.h"
#include "common/config/GameRulesConfig.h"
#include "common/config/MoneyRules.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace rule_sets_test {

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

template <class T>
std::string failureText(T& rules, const char* xml) {
    Doc doc(xml);
    try {
        rules.configure(doc.root);
    } catch (const tvl::base::EException& e) {
        return e.what();
    }
    return "no failure";
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ClubTableAutoResume, DefaultsRangesAndFailures) {
    CClubTableAutoResumeConfig c;
    c.reset();
    const CClubTableAutoResumeConfig::CMap defaults = {
        {{2, 2}, {2}}, {{3, 3}, {2, 3}}, {{4, 6}, {2, 3, 4, 5}}, {{7, 10}, {2, 3, 4, 5, 6}}};
    EXPECT_EQ(c.autoResumeNumPlayers(), defaults);

    Doc doc(R"(<s><players from="4" to="8"><resume value="3"/></players><players from="2" to="6"/>
                 <players from="2" to="6"><resume value="2"/><x value="9"/></players></s>)");
    c.configure(doc.root);
    const CClubTableAutoResumeConfig::CMap expected = {{{2, 6}, {2}}, {{4, 8}, {3}}};
    EXPECT_EQ(c.autoResumeNumPlayers(), expected);

    tvl::base::xml::CXmlWriter writer;
    writer.writeStartElement("s");
    c.save(writer);
    writer.writeEndElement();
    CClubTableAutoResumeConfig back;
    Doc again(writer.output().c_str());
    back.configure(again.root);
    EXPECT_EQ(back.autoResumeNumPlayers(), expected);

    EXPECT_EQ(failureText(c, R"(<s><players from="1" to="5"/></s>)"), "From value must be greater or equal than 2");
    EXPECT_EQ(failureText(c, R"(<s><players from="5" to="4"/></s>)"),
              "From value must be less or equal than to value");
    // Filled while reading: what came before the bad element stays.
    EXPECT_TRUE(contains(failureText(c, R"(<s><players from="3" to="3"/><players from="4"/></s>)"),
                         "Attribute to not found"));
    EXPECT_EQ(c.autoResumeNumPlayers().size(), 1u);
    failureText(c, "<s/>");
    EXPECT_TRUE(c.autoResumeNumPlayers().empty());
}

TEST(ClientAddMoneyLimits, RowsByMoneyType) {
    configtest::builtInTexts();
    CClientAddMoneyLimistConfig c;
    ASSERT_TRUE(c.hasItem('P'));
    EXPECT_EQ(c.getItem('P').amountFrom, 50000);
    EXPECT_EQ(c.getItem('P').amountStep, 200000);

    Doc doc(R"(<l><item money-type="mt.unknown" amount-from="-5" amount-limit="10" amount-step="1"
                      use-time-limitation="true"/>
                 <item money-type="mt.nothing"/>
                 <item money-type="mt.money-01" amount-from="1" amount-limit="2" amount-step="3" use-time-limitation="True"/>
                 <item money-type="mt.money-01" amount-from="7" amount-limit="8" amount-step="9" use-time-limitation="1"/></l>)");
    c.configure(doc.root);
    EXPECT_FALSE(c.hasItem('P'));
    EXPECT_EQ(c.getItem('_').amountFrom, -5);
    EXPECT_TRUE(c.getItem('_').useTimeLimitation);
    EXPECT_EQ(c.getItem('R').amountFrom, 1);
    EXPECT_FALSE(c.getItem('R').useTimeLimitation);
    EXPECT_THROW(c.getItem('P'), tvl::base::ELogicError);

    const CStringUtf8 xml = CClientAddMoneyLimistConfig::toXmlText(c);
    CClientAddMoneyLimistConfig back;
    Doc again(xml.c_str());
    back.configure(again.root);
    ASSERT_EQ(back.items().size(), 3u);
    EXPECT_EQ(back.items()[0].amountFrom, -5);

    EXPECT_TRUE(contains(failureText(c, R"(<l><item money-type="mt.tour" amount-from="1" amount-limit="2"/></l>)"),
                         "Attribute amount-step not found"));
    EXPECT_EQ(c.items().size(), 3u);
    failureText(c, "<l/>");
    EXPECT_TRUE(c.items().empty());
}

TEST(ClubTransferOptions, DuplicatesPerDirection) {
    configtest::builtInTexts();
    CClubTransferOptionsConfig c;
    Doc doc(R"(<o><option-entry option-type="cto.option-03" direction="ctd.transfer"/>
                 <option-entry option-type="cto.option-03" direction="ctd.claimback"/>
                 <option-entry option-type="nope" direction="nope"/><option-entry option-type="nope" direction="nope"/>
                 <other/></o>)");
    c.configure(doc.root);
    ASSERT_EQ(c.options().size(), 4u);
    EXPECT_EQ(c.options()[0].optionType, 'C');
    EXPECT_EQ(c.options()[1].direction, 'C');
    EXPECT_EQ(c.options()[2].optionType, 0);
    EXPECT_TRUE(contains(std::string(c.toXmlText().c_str()), "option-type=\"default\""));

    EXPECT_EQ(failureText(c, R"(<o><option-entry option-type="cto.option-03" direction="ctd.transfer"/>
                                 <option-entry option-type="cto.option-03" direction="ctd.transfer"/></o>)"),
              "club transfer options can not repeated");
    EXPECT_EQ(c.options().size(), 1u);
    EXPECT_EQ(failureText(c, R"(<o><option-entry option-type="cto.option-05" direction="ctd.claimback"/>
                                 <option-entry option-type="cto.option-05" direction="ctd.claimback"/></o>)"),
              "club claim back options can not repeated");
}

TEST(ClubMoneyTable, DefaultsMapsAndRepeats) {
    configtest::builtInTexts();
    CClubMoneyTableConfig c;
    EXPECT_EQ(c.getMoneyType('X'), std::uint32_t('B'));
    EXPECT_EQ(c.getMoneyType('C'), std::uint32_t('A'));
    EXPECT_EQ(c.getClubMoneyType('P'), 'D');
    EXPECT_EQ(c.findEntry('A').clubCreationAmount, 8400);
    EXPECT_EQ(c.findEntry('Z').moneyType, std::uint32_t('_'));
    EXPECT_EQ(c.getMoneyType('Q'), std::uint32_t('_'));

    Doc doc(R"(<m><club-money-entry money-type="mt.money-17" club-money-type="cmt.club-chips" club-creation="True"
                  club-creation-amount="5" union-creation="true" union-creation-amount="6"/></m>)");
    c.configure(doc.root);
    ASSERT_EQ(c.entries().size(), 1u);
    EXPECT_FALSE(c.entries()[0].clubCreation);
    EXPECT_EQ(c.getMoneyType('X'), std::uint32_t('P'));
    EXPECT_EQ(c.getMoneyType('D'), std::uint32_t('P'));  // default pairs stay
    EXPECT_EQ(c.findEntry('A').moneyType, std::uint32_t('_'));

    const char* repeat = R"(<m>
      <club-money-entry money-type="mt.x" club-money-type="cmt.chips" club-creation="true" club-creation-amount="1"
        union-creation="true" union-creation-amount="1"/>
      <club-money-entry money-type="mt.y" club-money-type="cmt.diamonds" club-creation="true" club-creation-amount="1"
        union-creation="true" union-creation-amount="1"/></m>)";
    EXPECT_EQ(failureText(c, repeat), "money types can not repeated");
    EXPECT_EQ(c.entries().size(), 1u);
    EXPECT_TRUE(contains(failureText(c, R"(<m><club-money-entry money-type="mt.money-18" club-money-type="cmt.chips"
        club-creation="true" club-creation-amount="-1" union-creation="true" union-creation-amount="1"/></m>)"),
                         "conversion to uint32"));
}

TEST(FixedRake, PartsAndAllOrNothing) {
    CFixedRakeConfig c;
    EXPECT_EQ(c.getRakeParts(5), std::vector<double>{0.01});
    EXPECT_EQ(c.getCapParts(100), std::vector<double>{1.0});
    Doc doc(R"(<f default-rake-part="0.02" default-cap-part="3">
                 <rake-entry players-min="2" players-max="6" rake-part="0.05"/>
                 <cap-entry low-bet-min="1" low-bet-max="10" cap-part="2"/>
                 <rake-entry players-min="5" players-max="9" rake-part="0.03"/>
                 <rake-entry players-min="9" players-max="2" rake-part="0.5"/></f>)");
    c.configure(doc.root);
    EXPECT_EQ(c.getRakeParts(5), (std::vector<double>{0.03, 0.05}));
    EXPECT_EQ(c.getRakeParts(2), std::vector<double>{0.05});
    EXPECT_EQ(c.getRakeParts(10), std::vector<double>{0.02});
    EXPECT_EQ(c.getCapParts(10), std::vector<double>{2.0});

    EXPECT_TRUE(contains(failureText(c, R"(<f default-rake-part="0.1" default-cap-part="1">
        <rake-entry players-min="1" players-max="9" rake-part="0.2"/><cap-entry low-bet-min="1" low-bet-max="2"/></f>)"),
                         "Attribute cap-part not found"));
    EXPECT_EQ(c.getRakeParts(10), std::vector<double>{0.02});

    tvl::base::xml::CXmlWriter w;
    c.saveWithRoot(w);
    EXPECT_TRUE(contains(w.output().c_str(), "default-rake-part=\"0.02\" default-cap-part=\"3\""));

    const struct {
        std::int64_t amount, cap;
        double p, q;
        std::int64_t rake, share;
    } cases[] = {{1000, 100, 0.02, 0.02, 40, 2000}, {1000, 30, 0.05, 0, 30, 0}, {99, 1000, 0.01, 0, 0, 0},
                 {500, 500, 0, 0, 0, 0}};
    for (const auto& k : cases) {
        std::int64_t share = -1;
        EXPECT_EQ(CFixedRakeConfig::calculateRake(k.amount, k.cap, k.p, k.q, share), k.rake);
        EXPECT_EQ(share, k.share);
    }
}

TEST(MixedGames, OptionsCheckedAgainstGameTypes) {
    configtest::builtInTexts();
    CMixedGamesConfig c;
    Doc doc(R"(<mixed-games>
      <mixed-game name="HORSE">
        <game type="gt.holdem" pot-type="pt.pot-limit" low-bet="100" allin-or-fold="true" straddle="true"
              num-restraddle="2" run-it-twice="rit.always-on"/>
        <game type="gt.razz" pot-type="pt.fixed" straddle="true" num-restraddle="1"/>
        <game type="gt.holdem" pot-type="pt.fixed" run-it-twice="rit.always-on" allin-or-fold="True" low-bet="-4"/>
        <game type="gt.stud" pot-type="pt.fixed" num-restraddle="0"/>
      </mixed-game>
      <mixed-game name="empty"/>
      <mixed-game name="HORSE"><game type="gt.badugi" pot-type="pt.fixed"/></mixed-game>
    </mixed-games>)");
    c.configure(doc.root);
    ASSERT_EQ(c.mixedGames().size(), 3u);
    const auto games = c.getGames(CStringUtf8("HORSE"));
    ASSERT_EQ(games.size(), 4u);
    EXPECT_TRUE(games[0].allinOrFold);
    EXPECT_TRUE(games[0].straddle);
    EXPECT_EQ(games[0].numRestraddle, 2u);
    EXPECT_EQ(games[0].runItTwiceMode, 'A');
    EXPECT_FALSE(games[1].straddle);
    EXPECT_EQ(games[1].numRestraddle, 0u);
    EXPECT_EQ(games[2].runItTwiceMode, '_');
    EXPECT_FALSE(games[2].allinOrFold);
    EXPECT_EQ(games[2].lowBet, -4);
    EXPECT_TRUE(c.getGames(CStringUtf8("empty")).empty());
    EXPECT_TRUE(c.getGames(CStringUtf8("horse")).empty());
    EXPECT_TRUE(c.containsGameTypes(CStringUtf8("HORSE"), {83, 1}));
    EXPECT_FALSE(c.containsGameTypes(CStringUtf8("HORSE"), {66}));  // only the first of a name counts
    EXPECT_FALSE(c.containsGameTypes(CStringUtf8("HORSE"), {}));

    Doc again(c.toXmlText().c_str());
    CMixedGamesConfig back;
    back.configure(again.root);
    const auto reread = back.getGames(CStringUtf8("HORSE"));
    ASSERT_EQ(reread.size(), 4u);
    EXPECT_EQ(reread[0].lowBet, 100);
    EXPECT_EQ(reread[2].lowBet, 0);
    EXPECT_EQ(reread[0].runItTwiceMode, 'A');

    EXPECT_TRUE(contains(failureText(c, R"(<m><mixed-game name="a"><game type="gt.holdem" pot-type="pt.fixed"/></mixed-game>
        <mixed-game name="b"><game type="gt.holdem" pot-type="pt.fixed" low-bet="10x"/></mixed-game></m>)"),
                         "conversion to int64"));
    ASSERT_EQ(c.mixedGames().size(), 1u);
    EXPECT_EQ(c.mixedGames()[0].name, CStringUtf8("a"));
}

TEST(Insurance, OddsStepsAndPlayers) {
    configtest::builtInTexts();
    CInsuranceOdds odds;
    Doc doc(R"(<insurance-odds>
      <odds game-type="gt.holdem"><item outs="1" odds="30"/><item outs="2" odds="15"/><item outs="4" odds="1.1"/>
        <item outs="8" odds="3"/></odds>
      <odds game-type="gt.omaha" allin-or-fold="TRUE"><item outs="1" odds="7"/></odds>
      <odds game-type="gt.omaha" allin-or-fold="TRUE"><item outs="1" odds="9"/></odds>
    </insurance-odds>)");
    odds.configure(doc.root);
    EXPECT_EQ(odds.getOdds(72, 3, false), 15.0);
    EXPECT_EQ(odds.getOdds(72, 20, false), 3.0);
    EXPECT_EQ(odds.getOdds(72, 0, false), -1.0);
    EXPECT_EQ(odds.getOdds(72, 4, false), static_cast<double>(1.1f));
    EXPECT_EQ(odds.getOdds(72, 4, true), -1.0);
    EXPECT_EQ(odds.getOdds(79, 1, false), 9.0);
    EXPECT_EQ(odds.getOdds(80, 1, false), -1.0);
    EXPECT_EQ(odds.getOdds(72, 4294967295u, false), 3.0);
    Doc zero(R"(<o><odds game-type="gt.holdem"><item outs="0" odds="5"/><item outs="3" odds="6"/></odds></o>)");
    CInsuranceOdds fromZero;
    fromZero.configure(zero.root);
    EXPECT_EQ(fromZero.getOdds(72, 2, false), -1.0);  // an entry at 0 outs never answers
    EXPECT_EQ(fromZero.getOdds(72, 3, false), 6.0);
    tvl::base::xml::CXmlWriter w;
    odds.saveWithRoot(w);
    EXPECT_TRUE(contains(w.output().c_str(), "odds=\"1.1\""));
    EXPECT_FALSE(contains(w.output().c_str(), "allin-or-fold"));
    EXPECT_EQ(failureText(odds, R"(<o><odds game-type="gt.poker"/></o>)"), "Unknown game type 'gt.poker' in odds");

    CInsuranceSliderStepsConfig steps;
    Doc s(R"(<s><item min="0" max="1000" step="10"/><item min="1000" max="5000" step="50"/></s>)");
    steps.configure(s.root);
    EXPECT_EQ(steps.getStep(1000), 10);
    EXPECT_EQ(steps.getStep(5000), 50);
    EXPECT_EQ(steps.getStep(5001), 0);
    EXPECT_EQ(steps.getStep(-1), 0);

    CInsurancePlayersConfig players;
    players.reset();
    EXPECT_EQ(players.getMaxUsedOuts(2), 14u);
    EXPECT_EQ(players.getMaxUsedOuts(4), 0u);
    Doc p(R"(<p><players num="2"/>
               <players num="3"><property-uint name="MaxUsedOuts" value="10"/></players>
               <players num="4"><property-uint name="MaxAllowedPots" value="2"/></players>
               <players num="5"><property-uint name="MaxUsedOuts" value="8"/><property-uint name="MaxAllowedPots" value="x"/></players></p>)");
    players.configure(p.root);
    EXPECT_EQ(players.getMaxUsedOuts(2), 14u);
    EXPECT_EQ(players.getMaxAllowedPots(2), 1u);
    EXPECT_EQ(players.getMaxUsedOuts(3), 10u);
    EXPECT_EQ(players.getMaxAllowedPots(4), 1u);
    EXPECT_EQ(players.getMaxUsedOuts(5), 8u);
    EXPECT_EQ(players.getMaxAllowedPots(5), 1u);
    EXPECT_TRUE(contains(failureText(players, R"(<p><players num="6"/><players/></p>)"), "Attribute num not found"));
    EXPECT_EQ(players.getMaxUsedOuts(6), 14u);
    failureText(players, "<p/>");
    EXPECT_EQ(players.getMaxUsedOuts(2), 0u);
}

TEST(MixedGames, GameRulesReportUnknownTypesAndHugeLowBetsStayWhole) {
    configtest::builtInTexts();
    CMixedGamesConfig c;
    Doc doc(R"(<m><mixed-game name="x">
                 <game type="gt.nothing" pot-type="pt.fixed"/>
                 <game type="gt.holdem" pot-type="pt.unlimited" low-bet="9223372036854775807"/>
                 <game type="gt.stud" pot-type="pt.fixed" low-bet="9223372036854775807"/>
               </mixed-game></m>)");
    testing::internal::CaptureStderr();
    c.configure(doc.root);
    const std::string report = testing::internal::GetCapturedStderr();
    // The rules of the unknown game type say so; the reading goes on.
    EXPECT_TRUE(contains(report, "Unknown game type")) << report;
    const auto games = c.getGames(CStringUtf8("x"));
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].gameType, 0);
    EXPECT_EQ(games[1].lowBet, 9223372036854775807);
    EXPECT_EQ(games[2].lowBet, 9223372036854775807);
}

TEST(Insurance, OddsBeyondSinglePrecisionAreRefused) {
    configtest::builtInTexts();
    CInsuranceOdds odds;
    Doc good(R"(<o><odds game-type="gt.holdem"><item outs="1" odds="3e38"/><item outs="2" odds="-3e38"/></odds></o>)");
    odds.configure(good.root);
    EXPECT_EQ(odds.getOdds(72, 1, false), static_cast<double>(3e38f));
    EXPECT_EQ(odds.getOdds(72, 2, false), static_cast<double>(-3e38f));
    for (const char* text : {"1e39", "-1e39", "1e300"}) {
        const std::string xml =
            std::string(R"(<o><odds game-type="gt.holdem"><item outs="1" odds=")") + text + "\"/></odds></o>";
        EXPECT_EQ(failureText(odds, xml.c_str()), std::string("CStringUtf8 conversion to float: '") + text + "' overflow");
    }
}

TEST(FixedRake, ExtremePartsSaturateInsteadOfWrapping) {
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::int64_t amount, cap;
        double p, q;
        std::int64_t rake, share;
    } cases[] = {
        {max, max, 2.0, 0.0, max, 0},            // amount times parts above the 64-bit range
        {max, 1000, 3.0, 1.0, 1000, 25000},      // the cap still applies
        {1000, 1000, nan, 0.0, 0, 0},            // not a number takes nothing
        {1000, max, -0.5, 1.0, 500, 100000},     // a share beyond the parts' sum
        {max, max, -1.0, 1e300, max, max},       // ... and held to the range when it outgrows it
    };
    for (const auto& k : cases) {
        std::int64_t share = -1;
        EXPECT_EQ(CFixedRakeConfig::calculateRake(k.amount, k.cap, k.p, k.q, share), k.rake) << k.p << " " << k.q;
        EXPECT_EQ(share, k.share) << k.p << " " << k.q;
    }
}

}  // namespace rule_sets_test
