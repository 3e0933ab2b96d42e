#include <gtest/gtest.h>

#include <string>

#include "common/game/ChineseResults.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

using Poker::CChineseHandResults;
using Poker::CChineseP2PResult;
using Poker::CChinesePlayerHandResult;
using Poker::CChinesePlayerHandResults;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

}  // namespace

TEST(ChineseResults, NewPlayerResultsHaveThreeEmptyRows) {
    const CChinesePlayerHandResults results(7);
    EXPECT_EQ(hex(gametest::writeExact(results, 1)),
              "07 00 00 00 00 00 03 00 00 00 00 00 01 00 00 00 00 02 00 00 00 00");
    EXPECT_EQ(text(results.toString(1)),
              "CChinesePlayerHandResults( playerId=7, extraPoints=0 )\n"
              "    0. CChinesePlayerHandResult( handType=0, points=0, bonusPoints=0 )\n"
              "    1. CChinesePlayerHandResult( handType=1, points=0, bonusPoints=0 )\n"
              "    2. CChinesePlayerHandResult( handType=2, points=0, bonusPoints=0 )\n");
}

TEST(ChineseResults, SignedPointsRoundTrip) {
    const CChineseP2PResult p2p(1, 2, -3);
    const Bytes bytes = gametest::writeExact(p2p, 1);
    EXPECT_EQ(hex(bytes), "01 00 00 00 02 00 00 00 FD FF");
    CChineseP2PResult back;
    EXPECT_FALSE(gametest::readFrom(back, bytes, 1).failed);
    EXPECT_EQ(back, p2p);
    EXPECT_EQ(text(back.toString(1)), "CChineseP2PResult( playerId=1, opponentId=2, points=-3 )");

    CChinesePlayerHandResults player(9);
    player.extraPoints = -40000;  // travels cut to 16 bits
    player.rowResults[1].points = -6;
    player.rowResults[2].bonusPoints = 300;
    player.rowResults.pop_back();
    CChinesePlayerHandResults playerBack(1);
    const Bytes playerBytes = gametest::writeExact(player, 1);
    EXPECT_FALSE(gametest::readFrom(playerBack, playerBytes, 1).failed);
    player.extraPoints = static_cast<std::int16_t>(-40000);
    EXPECT_EQ(playerBack, player);
    EXPECT_EQ(playerBack.rowResults.size(), 2u);

    CChineseHandResults hand(4);
    hand.playerPoints = {{7, 12}, {9, -12}};
    const Bytes handBytes = gametest::writeExact(hand, 1);
    EXPECT_EQ(hex(handBytes), "04 02 07 00 00 00 0C 00 09 00 00 00 F4 FF");
    CChineseHandResults handBack;
    EXPECT_FALSE(gametest::readFrom(handBack, handBytes, 1).failed);
    EXPECT_EQ(handBack, hand);
    EXPECT_EQ(text(handBack.toString(1)), "CChineseHandResults( handNumber=4 )\n    0. 7: 12\n    1. 9: -12\n");
}

TEST(ChineseResults, CountsBeyondTheDataFailTheRead) {
    CChinesePlayerHandResults player(5);
    EXPECT_TRUE(gametest::readFrom(player, fromHex("05 00 00 00 00 00 FF 00 00 00 00 00"), 1).failed);
    EXPECT_EQ(player.rowResults.size(), 3u);
    CChineseHandResults hand;
    EXPECT_TRUE(gametest::readFrom(hand, fromHex("01 FF 07 00 00 00 0C 00"), 1).failed);
    EXPECT_TRUE(hand.playerPoints.empty());
}

TEST(ChineseResults, MoreThan255RowsAreRefused) {
    CChineseHandResults hand;
    hand.playerPoints.assign(256, {1, 1});
    Bytes buffer(4096);
    Poker::COutStream out(buffer.data(), buffer.size(), 1);
    EXPECT_THROW(hand.write(out), tvl::base::ELogicError);
}

TEST(ChineseResults, HandPointsLookupSetAndSum) {
    CChineseHandResults hand(2);
    hand.playerPoints = {{7, 3}, {7, 5}, {9, 1}};
    EXPECT_EQ(hand.getPoints(7), 3);
    EXPECT_EQ(hand.getPoints(8), 0);
    hand.setPoints(7, 10);
    hand.setPoints(4, -2);
    EXPECT_EQ(hand.playerPoints, (std::vector<CChineseHandResults::TPlayerPoints>{{7, 10}, {7, 5}, {9, 1}, {4, -2}}));

    CChineseHandResults other(6);
    other.playerPoints = {{9, 4}, {11, 8}};
    hand += other;
    EXPECT_EQ(hand.handNumber, 2);
    EXPECT_EQ(hand.getPoints(9), 5);
    EXPECT_EQ(hand.playerPoints.back(), (CChineseHandResults::TPlayerPoints{11, 8}));

    CChineseHandResults self(1);
    self.playerPoints = {{3, 2}};
    self += self;
    EXPECT_EQ(self.getPoints(3), 4);
    EXPECT_EQ(self.playerPoints.size(), 1u);
}
