#include <gtest/gtest.h>

#include "common/game/RummyHandResults.h"
#include "WireHelpers.h"

using namespace Poker;
using namespace gametest;

namespace {

CRummyHandResults sample() {
    CRummyHandResults results(3);
    results.setSeatResult(2, 40, 0, -500, CRummyHandResults::RESULT_LOST);
    results.setSeatResult(5, -1, 7, 0, CRummyHandResults::RESULT_WIN);
    results.seats[5].lostBatch = true;
    return results;
}

}  // namespace

TEST(RummyHandResults, WireBytesWonBeforeScore) {
    const Bytes bytes = writeExact(sample(), 308);
    EXPECT_EQ(hex(bytes),
              "03 02 "
              "02 00 00 28 00 74 0F 00 01 00 "  // seat 2: won 0, score 40, funds -500, type 1, not lost
              "05 07 00 FF FF 00 00 01");       // seat 5: won 7, score -1, funds 0, type 0, lost

    CRummyHandResults back;
    const ReadResult result = readFrom(back, bytes, 308);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(back, sample());
}

TEST(RummyHandResults, EmptyRecord) {
    const CRummyHandResults empty(3);
    EXPECT_EQ(hex(writeExact(empty, 0)), "03 00");
    EXPECT_EQ(std::string(empty.toString(0).c_str()), "CRummyHandResults( handNumber=3 )");
}

TEST(RummyHandResults, TextForm) {
    CRummyHandResults results(3);
    results.setSeatResult(2, 40, 0, -500, CRummyHandResults::RESULT_LOST);
    EXPECT_EQ(std::string(results.toString(0).c_str()),
              "CRummyHandResults( handNumber=3, [seat=2, type=1, score=40, won=0, funds=-500, lostBatch=0] )");
    results.seats[0].lostBatch = true;
    EXPECT_EQ(std::string(results.toString(0).c_str()),
              "CRummyHandResults( handNumber=3, [seat=0, type=7, score=0, won=0, funds=0, lostBatch=1], "
              "[seat=2, type=1, score=40, won=0, funds=-500, lostBatch=0] )");
}

TEST(RummyHandResults, NarrowFieldsKeepTheirLowPart) {
    // Scores travel in 16 bits, the hand number and the type in 8.
    CRummyHandResults results(300);
    results.setSeatResult(1, 40000, -2, 5, 0x1FF);
    CRummyHandResults back;
    readFrom(back, writeExact(results, 0), 0);
    EXPECT_EQ(back.handNumber, 44);
    const CRummyHandResults::SeatResult seat = back.getSeatResult(1);
    EXPECT_EQ(seat.score, 40000 - 65536);
    EXPECT_EQ(seat.won, -2);
    EXPECT_EQ(seat.type, 0xFFu);
}

TEST(RummyHandResults, LostBatchByteAndDefaults) {
    // Any non-zero lostBatch byte is set and is written back as 1.
    CRummyHandResults back;
    ASSERT_FALSE(readFrom(back, fromHex("01 01 04 00 00 00 00 00 06 02"), 0).failed);
    EXPECT_TRUE(back.getSeatResult(4).lostBatch);
    EXPECT_EQ(hex(writeExact(back, 0)), "01 01 04 00 00 00 00 00 06 01");

    const CRummyHandResults::SeatResult none = back.getSeatResult(9);
    EXPECT_EQ(none.type, static_cast<std::uint32_t>(CRummyHandResults::RESULT_PLAY));
    EXPECT_EQ(none.score, 0);
    EXPECT_EQ(none.funds, 0);
    EXPECT_FALSE(none.lostBatch);
}

TEST(RummyHandResults, ReadKeepsSeatsNotRead) {
    CRummyHandResults results = sample();
    CRummyHandResults other(1);
    other.setSeatResult(2, 99, 1, 0, CRummyHandResults::RESULT_WIN);
    readFrom(results, writeExact(other, 0), 0);
    EXPECT_EQ(results.handNumber, 1);
    EXPECT_EQ(results.getSeatResult(2).score, 99);  // replaced
    EXPECT_EQ(results.getSeatResult(5).won, 7);     // kept
}

TEST(RummyHandResults, SizeFollowsFunds) {
    for (std::int64_t funds : {0LL, 31LL, -32LL, 2097151LL, 2097152LL, -137438953472LL}) {
        SCOPED_TRACE(funds);
        CRummyHandResults results(1);
        results.setSeatResult(0, 1, 2, funds, 3);
        const Bytes bytes = writeExact(results, 0);
        CRummyHandResults back;
        EXPECT_FALSE(readFrom(back, bytes, 0).failed);
        EXPECT_EQ(back.getSeatResult(0).funds, funds);
    }
}

TEST(RummyHandResults, MalformedInputFailsTheStream) {
    struct Case {
        const char* label;
        const char* bytes;
    };
    const Case cases[] = {
        {"count beyond the data", "01 C8 00 00 00 00 00 00 00 00"},
        {"entry cut short", "01 01 04 00 00 00"},
        {"nothing", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        CRummyHandResults back;
        EXPECT_TRUE(readFrom(back, fromHex(k.bytes), 0).failed);
        EXPECT_TRUE(back.seats.empty());
    }
}
