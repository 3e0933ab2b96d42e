#include <gtest/gtest.h>

#include "common/game/CallBreakGameResults.h"
#include "WireHelpers.h"

using namespace Poker;
using namespace gametest;

namespace {

CallBreakGameResults::SeatResult seatResult(int points, int declared, int taken, std::int64_t win, int rank) {
    CallBreakGameResults::SeatResult r;
    r.pointsX10 = points;
    r.numDeclaredTricks = declared;
    r.numTakenTricks = taken;
    r.winAmount = win;
    r.rank = rank;
    return r;
}

CallBreakGameResults twoRounds() {
    CallBreakGameResults results;
    results.addRound({{0, seatResult(45, 4, 5, 0, 1)}, {1, seatResult(-10, 3, 1, -200, 2)}});
    results.addRound({{0, seatResult(20, 2, 2, 100, 2)}, {1, seatResult(30, 3, 3, 5000000, 1)}});
    return results;
}

}  // namespace

TEST(CallBreakSeatResult, RankTravelsFromVersion281) {
    const CallBreakGameResults::SeatResult r = seatResult(45, 4, 5, 0, -1);
    EXPECT_EQ(hex(writeExact(r, 280)), "2D 00 00 00 04 00 00 00 05 00 00 00 00");
    EXPECT_EQ(hex(writeExact(r, 281)), "2D 00 00 00 04 00 00 00 05 00 00 00 00 01");

    CallBreakGameResults::SeatResult old;
    old.rank = 9;
    EXPECT_FALSE(readFrom(old, writeExact(r, 280), 280).failed);
    EXPECT_EQ(old.rank, 0);
    EXPECT_EQ(old.pointsX10, 45);

    CallBreakGameResults::SeatResult current;
    EXPECT_FALSE(readFrom(current, writeExact(r, 281), 281).failed);
    EXPECT_EQ(current, r);
}

TEST(CallBreakSeatResult, SizeBetween13And21BytesBeforeTheRank) {
    for (std::int64_t win : {0LL, -1LL, 2097152LL, 9000000000000000000LL}) {
        const CallBreakGameResults::SeatResult r = seatResult(1, 2, 3, win, 1000);
        const Bytes old = writeExact(r, 280);
        EXPECT_GE(old.size(), 13u);
        EXPECT_LE(old.size(), 21u);
        EXPECT_EQ(writeExact(r, 281).size(), old.size() + 2);  // zig-zag 2000 takes two bytes
    }
}

TEST(CallBreakSeatResult, TextForm) {
    EXPECT_EQ(std::string(seatResult(45, 4, 5, 0, 1).toString(0).c_str()),
              "CallBreakSeatResult( pointsX10=45 numDeclaredTricks=4 numTakenTricks=5 winAmount=0 rank=1)");
}

TEST(CallBreakGameResults, DefaultRecord) {
    const CallBreakGameResults empty;
    EXPECT_EQ(hex(writeExact(empty, 308)), "00 00");
    EXPECT_EQ(std::string(empty.toString(308).c_str()), "CallBreakGameResults(  aa=0 )");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.hasTotals());
}

TEST(CallBreakGameResults, TextForm) {
    CallBreakGameResults results;
    results.addRound({{1, seatResult(1, 2, 3, 4, 5)}, {0, seatResult(45, 4, 5, 0, 1)}});
    results.aa = true;
    EXPECT_EQ(std::string(results.toString(308).c_str()),
              "CallBreakGameResults(  [(seatIdx=0 res=CallBreakSeatResult( pointsX10=45 numDeclaredTricks=4 "
              "numTakenTricks=5 winAmount=0 rank=1))(seatIdx=1 res=CallBreakSeatResult( pointsX10=1 "
              "numDeclaredTricks=2 numTakenTricks=3 winAmount=4 rank=5))] aa=1 )");
}

TEST(CallBreakGameResults, TotalsAndClear) {
    CallBreakGameResults results = twoRounds();
    results.appendTotals();
    ASSERT_EQ(results.rounds.size(), 3u);
    EXPECT_TRUE(results.hasTotals());
    const CallBreakGameResults::Round& totals = results.rounds.back();
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals.at(0), seatResult(65, 0, 0, 0, 0));
    EXPECT_EQ(totals.at(1), seatResult(20, 0, 0, 0, 0));

    results.clear();
    EXPECT_TRUE(results.isEmpty());
    EXPECT_FALSE(results.hasTotals());
}

TEST(CallBreakGameResults, RoundTripAroundTheRankGate) {
    CallBreakGameResults results = twoRounds();
    results.appendTotals();
    for (std::uint32_t version : {0u, 280u, 281u, 308u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        const Bytes bytes = writeExact(results, version);
        CallBreakGameResults back;
        const ReadResult read = readFrom(back, bytes, version);
        EXPECT_FALSE(read.failed);
        EXPECT_EQ(read.consumed, bytes.size());
        CallBreakGameResults expected = results;
        if (version < CallBreakGameResults::VERSION_SEAT_RANK) {
            for (auto& round : expected.rounds) {
                for (auto& entry : round) entry.second.rank = 0;
            }
        }
        EXPECT_EQ(back, expected);
    }
}

TEST(CallBreakGameResults, ReadAppendsRoundsAndLaterSeatWins) {
    CallBreakGameResults results = twoRounds();
    // One round in which seat 3 occurs twice: the later result stays.
    const Bytes bytes = fromHex("01 02 "
                                "03 01 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "03 02 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                                "01");
    EXPECT_FALSE(readFrom(results, bytes, 281).failed);
    ASSERT_EQ(results.rounds.size(), 3u);
    ASSERT_EQ(results.rounds[2].size(), 1u);
    EXPECT_EQ(results.rounds[2].at(3).pointsX10, 2);
    EXPECT_TRUE(results.aa);
}

TEST(CallBreakGameResults, MalformedInputFailsTheStream) {
    struct Case {
        const char* label;
        const char* bytes;
    };
    const Case cases[] = {
        {"round count beyond the data", "FF 00"},
        {"seat count beyond the data", "01 FF 00 00 00"},
        {"seat result cut short", "01 01 00 2D 00 00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        CallBreakGameResults back;
        EXPECT_TRUE(readFrom(back, fromHex(k.bytes), 281).failed);
    }
    // A rank running past 32 bits is refused by its reader.
    CallBreakGameResults::SeatResult r;
    EXPECT_THROW(readFrom(r, fromHex("00 00 00 00 00 00 00 00 00 00 00 00 00 FF FF FF FF FF 01"), 281),
                 tvl::base::EException);
}
