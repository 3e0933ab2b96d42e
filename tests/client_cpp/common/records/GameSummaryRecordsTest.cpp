#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RecordTestHelpers.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace game_summary_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record) { return record.toString(308).c_str(); }

CGameInfo sampleGame() {
    CGameInfo g;
    g.id = 11;
    g.tabId = 12;
    g.gameStart = "2026-01-01 10:00:00";
    g.gameEnd = "2026-01-01 10:02:00";
    g.rake = 250;
    g.tableCards = {0, 51, -1};
    g.cardList2 = {4};
    g.gameType = 72;
    g.potType = 'U';
    g.rakePart = 0.05;
    g.rakeCap = 300;
    g.numOnFlop = 4;
    g.numOnTurn = 3;
    g.numOnRiver = 2;
    g.numOnShowdown = 1;
    g.moneyType = 'R';
    g.smallBlind = 5;
    g.bigBlind = 10;
    g.ante = 1;
    return g;
}

TEST(GameInfo, StreetCountsFrom285AndStakesFrom291) {
    const CGameInfo g = sampleGame();
    struct Case {
        std::uint32_t version;
        std::uint32_t flop;
        std::int32_t moneyType;
        long long bigBlind, ante;
    };
    const Case cases[] = {{284, 0, '_', 0, 0}, {285, 4, '_', 0, 0}, {290, 4, '_', 0, 0}, {291, 4, 'R', 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CGameInfo back;
        back.numOnFlop = back.numOnShowdown = 9;
        back.moneyType = 'Z';
        back.bigBlind = back.ante = back.smallBlind = 9;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(g, c.version), c.version));
        EXPECT_EQ(back.numOnFlop, c.flop);
        EXPECT_EQ(back.numOnShowdown, c.flop ? 1u : 0u);
        EXPECT_EQ(back.moneyType, c.moneyType);
        EXPECT_EQ(back.bigBlind, c.bigBlind);
        EXPECT_EQ(back.ante, c.ante);
    }
}

TEST(GameInfo, HiddenCardTravelsAsFFAndCardVectorsHoldAtMost255) {
    CGameInfo g;
    g.tableCards = {-1};
    const Bytes bytes = rectest::writeBytes(g, 300);
    EXPECT_TRUE(rectest::contains(bytes, rectest::fromHex("01 FF 00 00")));
    CGameInfo back;
    ASSERT_TRUE(rectest::readBytes(back, bytes, 300));
    EXPECT_EQ(back.tableCards, std::vector<int>{-1});

    g.cardList3.assign(255, 3);
    EXPECT_EQ(rectest::writeBytes(g, 300).size(), g.size(300));
    g.cardList3.push_back(3);
    try {
        rectest::writeBytes(g, 300);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string(e.what()), "vector size too long");
    }
}

TEST(GameInfo, ReadingACardVectorResizesItToTheCount) {
    CGameInfo source;
    source.cardList2 = {1, 2};
    CGameInfo back;
    back.cardList2 = {9, 9, 9, 9};
    back.tableCards = {7};
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(source, 300), 300));
    EXPECT_EQ(back.cardList2, (std::vector<int>{1, 2}));
    EXPECT_TRUE(back.tableCards.empty());
}

TEST(GameInfo, DefaultText) {
    EXPECT_EQ(text(CGameInfo()),
              "CGameInfo( id=0, tabId=0, ffRealTabId=0, gameType=default, potType=pt.fixed, rake=0, numOnFlop=0, "
              "numOnTurn=0, numOnRiver=0, numOnShowdown=0, moneyType=95, blinds=0/0, ante=0, {}, {}, {}, [ - ] )");
}

TEST(GameInfo, TextNamesTheGameAndTheCards) {
    EXPECT_EQ(text(sampleGame()),
              "CGameInfo( id=11, tabId=12, ffRealTabId=0, gameType=gt.holdem, potType=pt.unlimited, rake=250, "
              "numOnFlop=4, numOnTurn=3, numOnRiver=2, numOnShowdown=1, moneyType=82, blinds=5/10, ante=1, "
              "{2c As ##}, {3c}, {}, [2026-01-01 10:00:00 - 2026-01-01 10:02:00] )");
}

TEST(GameInfo, EqualityTakesInMemoryValuesAndNeverMatchesANaN) {
    CGameInfo a = sampleGame();
    CGameInfo b = sampleGame();
    EXPECT_TRUE(a == b);
    b.inMemoryValue2 = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.cardList3 = {1};
    EXPECT_FALSE(a == b);
    a.rakePart = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(a == a);
}

CGameDoneCallbackParticipation sampleCallbackParticipation(std::uint32_t id) {
    CGameDoneCallbackParticipation p;
    p.playerId = id;
    p.externalId = "ext";
    p.bet = 20;
    p.isWin = true;
    p.highComb = CCards{48, 49};
    p.highCombinationCode = "PAIR";
    p.cards = CCards{48};
    p.betOnFlop = 7;
    p.playerOnTableId = 70;
    p.playerInTournamentId = 71;
    return p;
}

TEST(GameDoneCallbackParticipation, StreetBetsFrom285AndEntryIdsFrom288) {
    const CGameDoneCallbackParticipation p = sampleCallbackParticipation(1);
    EXPECT_EQ(p.size(288) - p.size(287), 8u);
    EXPECT_EQ(p.size(285) - p.size(284), 4u);  // four small bets, one byte each

    CGameDoneCallbackParticipation back;
    back.playerOnTableId = back.playerInTournamentId = 9;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, 287), 287));
    EXPECT_EQ(back.betOnFlop, 7);
    EXPECT_EQ(back.playerOnTableId, 0u);
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, 288), 288));
    EXPECT_EQ(back.playerOnTableId, 70u);
    EXPECT_EQ(back.playerInTournamentId, 71u);
}

TEST(GameDoneCallbackParticipation, TextHasNoClassNameAndPrintsCardsCompactly) {
    EXPECT_EQ(text(sampleCallbackParticipation(5)),
              "playerId=5, externalId=ext, externalSystemCode=, skinId=0, bet=20, pot=0, rake=0, isOut=false, "
              "outRound=0, isWin=true, isAway=false, isSB=false, isBB=false, stackAtBegin=0, stackAtEnd=0, "
              "betOnPreflop=0, betOnFlop=7, betOnTurn=0, betOnRiver=0, playerOnTableId=70, playerInTournamentId=71, "
              "highComb=48;49, highCombinationCode=PAIR, lowCombinationCode=, cards=48");
}

TEST(GameDoneCallbackParticipation, EqualityIgnoresStreetBetsAndEntryIds) {
    CGameDoneCallbackParticipation a = sampleCallbackParticipation(1);
    CGameDoneCallbackParticipation b = a;
    b.betOnRiver = 99;
    b.playerInTournamentId = 99;
    EXPECT_TRUE(a == b);
    b.skinId = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.highComb = CCards{48};
    EXPECT_FALSE(a == b);
}

TEST(GameDoneCallbackParticipation, SetFromParticipationTakesPlayerCardsAndStacks) {
    CParticipationInfo p;
    p.plId = 3;
    p.bet = 10;
    p.pot = 30;
    p.rake = 2;
    p.isOut = true;
    p.isWin = true;
    p.isAway = true;
    p.isSB = true;
    p.isBB = true;
    p.outRnd = 2;
    p.cards = CCards{12, 13};
    p.firstCashAmount = 100;
    p.lastCashAmount = 120;
    p.betOnPreflop = 1;
    p.betOnRiver = 4;
    p.playerOnTableId = 8;
    p.playerInTournamentId = 9;

    CGameDoneCallbackParticipation c;
    c.externalId = "kept";
    c.skinId = 6;
    c.highCombinationCode = "kept too";
    c.setFromParticipation(p);
    EXPECT_EQ(c.playerId, 3u);
    EXPECT_EQ(c.bet, 10);
    EXPECT_EQ(c.pot, 30);
    EXPECT_EQ(c.rake, 2);
    EXPECT_TRUE(c.isOut && c.isWin && c.isAway && c.isSB && c.isBB);
    EXPECT_EQ(c.outRound, 2u);
    EXPECT_TRUE(c.cards == p.cards);
    EXPECT_EQ(c.stackAtBegin, 100);
    EXPECT_EQ(c.stackAtEnd, 120);
    EXPECT_EQ(c.betOnPreflop, 1);
    EXPECT_EQ(c.betOnRiver, 4);
    EXPECT_EQ(c.playerOnTableId, 8u);
    EXPECT_EQ(c.playerInTournamentId, 9u);
    EXPECT_EQ(std::string(c.externalId.c_str()), "kept");
    EXPECT_EQ(c.skinId, 6u);
    EXPECT_EQ(std::string(c.highCombinationCode.c_str()), "kept too");
}

TEST(GameDoneCallback, At290StreetCountsTravelButNotTheStakes) {
    CGameDoneCallback c;
    c.setFromGame(sampleGame(), 77);
    CGameDoneCallback back;
    back.gameType = 9;
    back.moneyType = 'Z';
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(c, 290), 290));
    EXPECT_EQ(back.numOnFlop, 4u);
    EXPECT_EQ(back.gameType, 0);
    EXPECT_EQ(back.moneyType, '_');
    EXPECT_EQ(back.bigBlind, 0);
}

TEST(GameDoneCallback, SetFromGameCopiesTheSummaryAndKeepsParticipations) {
    CGameDoneCallback c;
    c.participations.resize(1);
    CCardsSet grouped(CCards{1, 2});
    grouped.setValues({2});
    c.cards = grouped;
    c.setFromGame(sampleGame(), 77);
    EXPECT_EQ(c.gameId, 11u);
    EXPECT_EQ(c.tableId, 12u);
    EXPECT_EQ(c.tournamentId, 77u);
    EXPECT_EQ(c.totalRake, 250);
    EXPECT_EQ(std::string(c.gameEnd.c_str()), "2026-01-01 10:02:00");
    EXPECT_EQ(c.cards.cards(), (CCards{0, 51, -1}));
    EXPECT_TRUE(c.cards.values().empty());
    EXPECT_EQ(c.cardList2.cards(), (CCards{4}));
    EXPECT_EQ(c.rakePart, 0.05);
    EXPECT_EQ(c.rakeCap, 300);
    EXPECT_EQ(c.numOnShowdown, 1u);
    EXPECT_EQ(c.gameType, 72);
    EXPECT_EQ(c.moneyType, 'R');
    EXPECT_EQ(c.smallBlind, 5);
    EXPECT_EQ(c.ante, 1);
    EXPECT_EQ(c.participations.size(), 1u);
}

TEST(GameDoneCallback, HoldsUpTo127Participations) {
    CGameDoneCallback c;
    c.participations.assign(127, sampleCallbackParticipation(1));
    const Bytes bytes = rectest::writeBytes(c, 300);
    EXPECT_EQ(bytes.size(), c.size(300));
    CGameDoneCallback back;
    ASSERT_TRUE(rectest::readBytes(back, bytes, 300));
    EXPECT_TRUE(back == c);

    c.participations.push_back(sampleCallbackParticipation(2));
    EXPECT_THROW(rectest::writeBytes(c, 300), tvl::base::ELogicError);
}

TEST(GameDoneCallback, ANegativeCountByteFailsTheRead) {
    Bytes bytes = rectest::writeBytes(CGameDoneCallback(), 300);
    ASSERT_EQ(bytes.back(), 0x00);
    bytes.back() = 0x80;
    CGameDoneCallback target;
    EXPECT_THROW(rectest::readBytes(target, bytes, 300), tvl::base::EException);
    EXPECT_TRUE(target.participations.empty());
}

TEST(GameDoneCallback, ACountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CGameDoneCallback(), 300);
    bytes.back() = 0x7F;
    CGameDoneCallback target;
    EXPECT_FALSE(rectest::readBytes(target, bytes, 300));
    EXPECT_TRUE(target.participations.empty());
}

TEST(GameDoneCallback, TextListsParticipationsOnLinesOfTheirOwn) {
    CGameDoneCallback c;
    c.setFromGame(sampleGame(), 77);
    c.participations = {sampleCallbackParticipation(1), sampleCallbackParticipation(2)};
    const std::string t = text(c);
    EXPECT_EQ(t.rfind("CParticipationInfo gameId=11, tableId=12, tournamentId=77, totalRake=250, cards=0;51;-1, "
                      "rakePart=0.05, rakeCap=300, numOnFlop=4, numOnTurn=3, numOnRiver=2, numOnShowdown=1, "
                      "[2026-01-01 10:00:00 - 2026-01-01 10:02:00], gameType=72, moneyType=82, blinds=5/10, ante=1, "
                      "participations=2\n[0] (playerId=1, ",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find(", cards=48)\n[1] (playerId=2, "), std::string::npos) << t;
    EXPECT_EQ(t.substr(t.size() - 10), "cards=48)\n");
}

TEST(GameDoneCallback, EqualityIgnoresTheStreetCounts) {
    CGameDoneCallback a;
    a.setFromGame(sampleGame(), 1);
    CGameDoneCallback b = a;
    b.numOnRiver = 0;
    EXPECT_TRUE(a == b);
    b.participations.resize(1);
    EXPECT_FALSE(a == b);
    b = a;
    b.cardList2 = CCards{};
    EXPECT_FALSE(a == b);
}

}  // namespace

}  // namespace game_summary_records_test
