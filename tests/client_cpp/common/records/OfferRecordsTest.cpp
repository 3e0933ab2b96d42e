// Insurance and run-it-twice offers and insurance history rows: exact bytes,
// list reads, texts, the amount computations of the insurance panels and
// malformed input.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RecordTestHelpers.h"
#include "common/records/OfferRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace offer_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

const std::uint32_t kVersion = 300;

const int k10h = 8 * 4 + 2;
const int kAs = 12 * 4 + 3;

TEST(OfferRecords, DefaultOffersWriteTheirDocumentedBytes) {
    const CInsuranceOffer insurance;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(insurance, kVersion)),
              "FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(insurance.size(kVersion), 16u);

    const CRunItTwiceOffer runItTwice;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(runItTwice, kVersion)), "FF 00 00 00 00");
    EXPECT_EQ(runItTwice.size(kVersion), 5u);
}

TEST(OfferRecords, SeatEntryCarriesItsWinAsADoubleBetweenIndexAndOuts) {
    CRunItTwiceOffer offer(1, 40, CCards{-1});
    offer.seats.push_back(COfferSeatInfo{3, 0.5f, 4});
    // favSeatIdx, pot 40 in three bytes, timeout, one hidden card, one seat.
    EXPECT_EQ(rectest::hex(rectest::writeBytes(offer, kVersion)),
              "01 48 01 00 00 01 FF 01 03 00 00 00 00 00 00 E0 3F 04");

    CRunItTwiceOffer copy;
    ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(offer, kVersion), kVersion));
    ASSERT_EQ(copy.outs.size(), 1u);
    EXPECT_EQ(copy.outs[0], -1);
    EXPECT_TRUE(copy == offer);
    EXPECT_NE(std::string(copy.toString(kVersion).c_str()).find("outs=##"), std::string::npos);
}

TEST(OfferRecords, ReadResizesBothListsToTheCountsOnTheWire) {
    CInsuranceOffer target;
    target.outs = CCards{1, 2, 3};
    target.seats.resize(5);
    target.seats[0].win = 9.0f;

    CInsuranceOffer sent;
    sent.outs = CCards{kAs};
    sent.seats.push_back(COfferSeatInfo{7, 0.25f, 2});
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(sent, kVersion), kVersion));
    EXPECT_EQ(target.outs, CCards{kAs});
    ASSERT_EQ(target.seats.size(), 1u);
    EXPECT_EQ(target.seats[0], (COfferSeatInfo{7, 0.25f, 2}));
}

TEST(OfferRecords, TextsFollowTheirOwnOpeningsAndEndWithoutClosingBlank) {
    CInsuranceOffer insurance(2, 0, 1000, CCards{k10h, kAs}, 100, 0.5);
    insurance.seats.push_back(COfferSeatInfo{1, 0.3f, 8});
    insurance.seats.push_back(COfferSeatInfo{4, 0.0f, 0});
    EXPECT_STREQ(insurance.toString(kVersion).c_str(),
                 "InsuranceOffer( favSeatIdx=2, potIdx=0, pot=1000, timeout=0, turn=100, bet=0, maxPotPart=0.5, "
                 "outs=10h;As, seats=[( idx=1, win=0.3000000119209, outs=8) ( idx=4, win=0, outs=0) ]");

    CRunItTwiceOffer runItTwice(255, -7, CCards{});
    runItTwice.timeout = 30;
    EXPECT_STREQ(runItTwice.toString(kVersion).c_str(),
                 "RunItTwiceOffer( favSeatIdx=255, pot=-7, timeout=30, outs=, seats=[]");

    CInsuranceHistoryInfo history;
    history.plId = 12;
    history.plEntryIdx = 1;
    history.pot = 500;
    history.claim = -20;
    history.outs = 9;
    history.selOuts = 4;
    history.odds = 2.5;
    history.round = 3;
    history.retainFavor = true;
    EXPECT_STREQ(history.toString(kVersion).c_str(),
                 "CInsuranceHistoryInfo( plId=12, plEntryIdx=1, potIdx=0, pot=500, bet=0, fee=0, minFee=0, subFee=0, "
                 "claim=-20, outs=9, selOuts=4, odds=2.5, round=3, retainFavor=1");
}

TEST(OfferRecords, HistoryRowSizeIsEighteenPlusItsAmounts) {
    CInsuranceHistoryInfo history;
    EXPECT_EQ(history.size(kVersion), 18u + 6u);
    history.pot = 1000000;        // 3 bytes
    history.claim = -3000000000;  // 5 bytes
    EXPECT_EQ(history.size(kVersion), 18u + 4u + 3u + 5u);
    EXPECT_EQ(rectest::writeBytes(history, kVersion).size(), history.size(kVersion));
}

TEST(OfferRecords, InsuranceAmountRounding) {
    struct Case {
        bool roundUp;
        double value;
        long long expected;
    };
    const Case cases[] = {
        {true, 10.1, 10},  {true, 10.11, 11}, {true, 10.0, 10},  {false, 10.9, 10},
        {true, -3.7, -3},  {true, 0.05, 0},   {true, 333.3333333, 334},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundInsuranceAmount(c.roundUp, c.value), c.expected);
    }
    // Results of odds 0 stay at the ends of the range instead of converting out of it.
    EXPECT_EQ(roundInsuranceAmount(true, std::numeric_limits<double>::infinity()),
              std::numeric_limits<long long>::max());
    EXPECT_EQ(roundInsuranceAmount(true, -std::numeric_limits<double>::infinity()),
              std::numeric_limits<long long>::min());
    EXPECT_EQ(roundInsuranceAmount(true, std::numeric_limits<double>::quiet_NaN()), 0);
    CInsuranceOffer offer(0, 0, 1000, CCards{}, 100, 0.5);
    EXPECT_EQ(offer.getBetCoverAmount(0.0), 0);  // bet 0 / 0
    EXPECT_EQ(offer.getMaxInsuranceAmount(0.0), 400);
    EXPECT_EQ(offer.getCoverAmount(false, 1, 0.0), std::numeric_limits<long long>::max());
    // An amount and a turn whose sum leaves the 64-bit range are summed
    // without overflow.
    CInsuranceOffer big(0, 0, 0, CCards{}, std::numeric_limits<long long>::max(), 0.5);
    EXPECT_EQ(big.getCoverAmount(false, std::numeric_limits<long long>::max(), 4.0), 4611686018427387904LL);
}

TEST(OfferRecords, PanelAmountsFromTheOfferFields) {
    CInsuranceOffer offer(0, 0, 1000, CCards{}, 100, 0.5);
    EXPECT_EQ(offer.getMaxInsuranceAmount(3.0), 334);  // pot / odds is the smaller
    EXPECT_EQ(offer.getMaxInsuranceAmount(20.0), 50);
    EXPECT_EQ(offer.getMaxInsuranceAmount(1.0), 400);  // pot * maxPotPart - turn is the smaller

    offer.bet = 90;
    EXPECT_EQ(offer.getBetCoverAmount(4.0), 23);  // 22.5
    EXPECT_EQ(offer.getTurnCoverAmount(true, 3.0, 2.0), 34);   // 33.33
    EXPECT_EQ(offer.getTurnCoverAmount(false, 3.0, 2.0), 50);  // 3 * 100 / 3 / 2
    EXPECT_EQ(offer.getCoverAmount(false, 200, 4.0), 75);
    EXPECT_EQ(offer.getCoverAmount(true, 200, 4.0), 0);
    EXPECT_EQ(offer.getCoverAmount(true, -5, 0.0), 0);
}

TEST(OfferRecords, EqualityComparesEveryFieldAndNaNNeverEquals) {
    CInsuranceOffer a(1, 2, 3, CCards{4}, 5, 0.25);
    CInsuranceOffer b = a;
    EXPECT_TRUE(a == b);
    b.bet = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.seats.push_back(COfferSeatInfo{});
    EXPECT_FALSE(a == b);
    b = a;
    b.maxPotPart = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(b == b);

    CRunItTwiceOffer c(1, 2, CCards{3});
    CRunItTwiceOffer d = c;
    EXPECT_TRUE(c == d);
    d.outs[0] = 4;
    EXPECT_FALSE(c == d);
}

TEST(OfferRecords, ListsLongerThanAOneByteCountRefuseToWrite) {
    CInsuranceOffer offer;
    offer.outs.assign(256, 1);
    std::ostringstream sink(std::ios::binary);
    COutStream out(sink, kVersion);
    EXPECT_THROW(offer.write(out), tvl::base::ELogicError);
    EXPECT_TRUE(sink.str().empty());

    CRunItTwiceOffer runItTwice;
    runItTwice.seats.resize(256);
    EXPECT_THROW(rectest::writeBytes(runItTwice, kVersion), tvl::base::ELogicError);
    runItTwice.seats.resize(255);
    EXPECT_EQ(rectest::writeBytes(runItTwice, kVersion).size(), runItTwice.size(kVersion));
}

TEST(OfferRecords, CountsBeyondTheBytesLeftFailTheStreamAndKeepTheLists) {
    // favSeatIdx, pot, timeout, 200 outs announced with only two bytes left.
    CRunItTwiceOffer offer;
    offer.seats.resize(3);
    const Bytes shortOuts = rectest::fromHex("01 00 00 C8 05 06");
    EXPECT_FALSE(rectest::readBytes(offer, shortOuts, kVersion));
    EXPECT_TRUE(offer.outs.empty());
    EXPECT_EQ(offer.seats.size(), 3u);

    // No outs, then 2 seats announced with the bytes of one.
    const Bytes shortSeats = rectest::fromHex("01 00 00 00 02 03 00 00 00 00 00 00 E0 3F 04");
    EXPECT_FALSE(rectest::readBytes(offer, shortSeats, kVersion));
    EXPECT_EQ(offer.seats.size(), 3u);
}

}  // namespace

}  // namespace offer_records_test
