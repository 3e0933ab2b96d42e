#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/game/Desk.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

using Poker::CDesk;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

}  // namespace

TEST(DeskWire, EmptyDeskIsFiveZeroBytes) {
    const CDesk desk;
    EXPECT_EQ(hex(gametest::writeExact(desk, 308)), "00 00 00 00 00");
    EXPECT_EQ(text(desk.toString(308)), "CDesk({}, {} pot = 0, rake = 0, rh = 0)");
}

TEST(DeskWire, BoardsAmountsAndFlagRoundTrip) {
    CDesk desk;
    desk.m_boardCards = {51, 0, -1};
    desk.m_secondBoardCards = {12};
    desk.m_pot = 40;
    desk.m_rake = -3;
    desk.m_rh = true;
    const Bytes bytes = gametest::writeExact(desk, 1);
    EXPECT_EQ(hex(bytes), "03 33 00 FF 01 0C 48 01 00 23 01");

    CDesk back;
    back.m_boardCards = {1, 2, 3, 4, 5, 6};  // replaced, not appended to
    const gametest::ReadResult result = gametest::readFrom(back, bytes, 1);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(back, desk);
    EXPECT_EQ(text(back.toString(1)), "CDesk({As 2c ##}, {5c} pot = 40, rake = -3, rh = 1)");
}

TEST(DeskWire, AnyNonZeroFlagByteReadsTrue) {
    CDesk desk;
    EXPECT_FALSE(gametest::readFrom(desk, fromHex("00 00 00 00 7F"), 1).failed);
    EXPECT_TRUE(desk.m_rh);
}

TEST(DeskWire, TooManyCardsAreRefused) {
    CDesk desk;
    desk.m_boardCards.assign(256, 3);
    Bytes buffer(1024);
    Poker::COutStream out(buffer.data(), buffer.size(), 1);
    try {
        desk.write(out);
        FAIL() << "a board of 256 cards was written";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "vector size too long");
    }
}

TEST(DeskWire, MalformedInputFailsWithoutGrowing) {
    // A card count beyond the bytes left, and data that ends inside the
    // amounts.
    for (const char* bytes : {"FF 01 02", "02 01 02 00", "00 00 C0 01"}) {
        CDesk desk;
        desk.m_boardCards = {7};
        EXPECT_TRUE(gametest::readFrom(desk, fromHex(bytes), 1).failed) << bytes;
        EXPECT_LE(desk.m_boardCards.size(), 2u) << bytes;
    }
}

TEST(DeskFunds, PotAndRakeMovements) {
    CDesk desk;
    desk.addFundsToPot(100);
    desk.moveFundsFromPot(100);
    EXPECT_EQ(desk.m_pot, 0);

    desk.addFundsToPot(50);
    struct Case {
        void (*op)(CDesk&);
        const char* message;
    };
    const Case refused[] = {
        {[](CDesk& d) { d.addFundsToPot(-1); }, "CDesk::addFundsToPot funds < 0"},
        {[](CDesk& d) { d.moveFundsFromPot(-1); }, "CDesk::moveFundsFromPot funds < 0"},
        {[](CDesk& d) { d.moveFundsFromPot(51); }, "CDesk::moveFundsFromPot funds > m_pot"},
        {[](CDesk& d) { d.moveFundsFromPotToRake(51); }, "CDesk::moveFundsFromPotToRake funds > m_pot"},
    };
    for (const Case& c : refused) {
        try {
            c.op(desk);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(desk.m_pot, 50);
        EXPECT_EQ(desk.m_rake, 0);
    }

    EXPECT_EQ(desk.moveFundsFromPotToRake(20), 30);
    EXPECT_EQ(desk.m_rake, 20);
    // A negative amount moves chips back from the rake.
    EXPECT_EQ(desk.moveFundsFromPotToRake(-5), 35);
    EXPECT_EQ(desk.m_rake, 15);
}

TEST(DeskBoards, ClearCopyAndSelection) {
    CDesk desk;
    desk.m_boardCards = {1, 2, 3};
    desk.m_pot = 9;
    desk.m_rake = 2;
    desk.m_rh = true;
    EXPECT_FALSE(desk.hasSecondBoard());
    desk.copyFirstBoardToSecond();
    EXPECT_TRUE(desk.hasSecondBoard());
    desk.m_secondBoardCards.push_back(4);
    EXPECT_EQ(desk.getBoard(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(desk.getBoard(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(desk.getBoard(7), (std::vector<int>{1, 2, 3}));

    CDesk other = desk;
    other.m_rh = false;
    EXPECT_NE(other, desk);

    desk.clear();
    EXPECT_TRUE(desk.m_boardCards.empty());
    EXPECT_FALSE(desk.hasSecondBoard());
    EXPECT_EQ(desk.m_pot, 0);
    EXPECT_EQ(desk.m_rake, 0);
    EXPECT_TRUE(desk.m_rh);
}

TEST(DeskPercent, TruncatedToOneDecimal) {
    const struct {
        double fraction;
        const char* expected;
    } cases[] = {
        {0.1234, "12.3"}, {0.0005, "0.0"},  {1.0, "100.0"},  {-0.015, "-1.5"},
        {-0.005, "-0.5"}, {0.9999, "99.9"}, {-1.2345, "-123.4"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(Poker::formatPercent(c.fraction)), c.expected) << c.fraction;

    EXPECT_EQ(text(Poker::formatPercentOf(1, 3)), "33.3");
    EXPECT_EQ(text(Poker::formatPercentOf(5, 0)), "0.0");
    EXPECT_EQ(text(Poker::formatPercentOf(3, 3)), "100.0");
}

TEST(DeskPercent, OutOfRangeFractionsStayBounded) {
    EXPECT_EQ(text(Poker::formatPercent(1e12)), "214748364.7");
    EXPECT_EQ(text(Poker::formatPercent(-1e12)), "-214748364.8");
    EXPECT_EQ(text(Poker::formatPercent(std::numeric_limits<double>::quiet_NaN())), "0.0");
}
