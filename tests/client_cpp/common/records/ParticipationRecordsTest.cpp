#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/ParticipationRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace participation_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record) { return record.toString(308).c_str(); }

TEST(ParticipationInfo, JackpotAmountsTravelFrom255AsTheVariableFormOfTheirBits) {
    CParticipationInfo p;
    p.jackpotPotAmountX100 = -1;
    p.jackpotRakeAmountX100 = 300;
    EXPECT_EQ(p.size(255) - p.size(254), 10u + 2u);

    CParticipationInfo back;
    back.jackpotPotAmountX100 = back.jackpotRakeAmountX100 = 9;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, 254), 254));
    EXPECT_EQ(back.jackpotPotAmountX100, 0);
    EXPECT_EQ(back.jackpotRakeAmountX100, 0);
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, 255), 255));
    EXPECT_EQ(back.jackpotPotAmountX100, -1);
    EXPECT_EQ(back.jackpotRakeAmountX100, 300);
}

TEST(ParticipationInfo, FeesAndStreetBetsFollowTheirGates) {
    CParticipationInfo p;
    p.jackpotFeeFromWinningAmount = 1;
    p.governmentFee = 2;
    p.betOnPreflop = 3;
    p.betOnFlop = 4;
    p.betOnTurn = 5;
    p.betOnRiver = 6;
    struct Case {
        std::uint32_t version;
        long long fee, government, bets;  // bets: the value expected for betOnPreflop, 0 when absent
    };
    const Case cases[] = {{188, 0, 0, 0}, {189, 1, 0, 0}, {199, 1, 0, 0}, {200, 1, 2, 0}, {284, 1, 2, 0}, {285, 1, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CParticipationInfo back;
        back.jackpotFeeFromWinningAmount = back.governmentFee = 9;
        back.betOnPreflop = back.betOnFlop = back.betOnTurn = back.betOnRiver = 9;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, c.version), c.version));
        EXPECT_EQ(back.jackpotFeeFromWinningAmount, c.fee);
        EXPECT_EQ(back.governmentFee, c.government);
        EXPECT_EQ(back.betOnPreflop, c.bets);
        EXPECT_EQ(back.betOnRiver, c.bets ? 6 : 0);
    }
}

TEST(ParticipationInfo, TextDividesRakeAndRatePointsAndPairsTheFlags) {
    CParticipationInfo p;
    p.plId = 4;
    p.rake = 1234;
    p.ratePoints = 2000;
    p.is3Bet1 = true;
    p.wsd2 = true;
    p.cards = CCards{48, -1};
    const std::string t = text(p);
    EXPECT_EQ(t.rfind("CParticipationInfo( plId=4, plEntryIdx=0, bet=0, pot=0, isOut=false, outRnd=0, rake=1.234, "
                      "ratePoints=2, jackpotPotAmountX100=0, jackpotRakeAmountX100=0, lastCashAmount=0, "
                      "lastCashValid=0, firstCashAmount=0, isWin=false, ",
                      0),
              0u)
        << t;
    EXPECT_NE(t.find(", isVpip=false, isPfr=false, is3Bet=true/false, isFoldTo3Bet=false/false, afq=false/false, "
                     "cbet=false/false, wtsd=false/false, wsd=false/true, {Ac ##} )"),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("callbreak"), std::string::npos);
}

TEST(ParticipationInfo, CallBreakResultsPrintOnlyWhenPresent) {
    CParticipationInfo p;
    p.callbreak.resize(1);
    p.callbreak[0].pointsX10 = 45;
    const std::string element = p.callbreak[0].toString(308).c_str();
    EXPECT_NE(text(p).find("{}, callbreak=[" + element + " ] )"), std::string::npos) << text(p);
}

TEST(ParticipationInfo, EmptyCallBreakListIsOneZeroByte) {
    CParticipationInfo p;
    p.wsd2 = true;
    const Bytes bytes = rectest::writeBytes(p, 185);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 2, bytes.end())), "01 00");
}

TEST(ParticipationInfo, ReadingCallBreakResultsSizesTheListToTheCount) {
    CParticipationInfo source;
    source.callbreak.resize(2);
    source.callbreak[0].numTakenTricks = 3;
    source.callbreak[1].winAmount = -70;
    const Bytes bytes = rectest::writeBytes(source, 300);

    CParticipationInfo longer;
    longer.callbreak.resize(3);
    longer.callbreak[2].pointsX10 = 1;
    ASSERT_TRUE(rectest::readBytes(longer, bytes, 300));
    EXPECT_EQ(longer.callbreak, source.callbreak);

    CParticipationInfo empty;
    ASSERT_TRUE(rectest::readBytes(empty, bytes, 300));
    EXPECT_EQ(empty.callbreak, source.callbreak);
}

TEST(ParticipationInfo, CallBreakCountBeyondTheBytesLeftFailsBeforeSizingTheList) {
    Bytes bytes = rectest::writeBytes(CParticipationInfo(), 300);
    bytes.back() = 0xFF;  // the count: 0xFFFFFFFF in the variable form
    for (std::uint8_t b : rectest::fromHex("FF FF FF 0F")) bytes.push_back(b);
    CParticipationInfo target;
    EXPECT_FALSE(rectest::readBytes(target, bytes, 300));
    EXPECT_TRUE(target.callbreak.empty());
}

TEST(ParticipationInfoDataBase, SameBytesAtEveryVersion) {
    CParticipationInfoDataBase p;
    CParticipationInfoDataBase::layout().fillSample(&p, 3);
    const Bytes reference = rectest::writeBytes(p, 185);
    for (std::uint32_t v = 185; v <= 308; ++v) {
        ASSERT_EQ(rectest::writeBytes(p, v), reference) << v;
        CParticipationInfoDataBase back;
        ASSERT_TRUE(rectest::readBytes(back, reference, v)) << v;
        ASSERT_TRUE(back == p) << v;
    }
}

TEST(ParticipationInfoDataBase, TextPrintsTheRakeInThousandths) {
    CParticipationInfoDataBase p;
    p.id = 1;
    p.gId = 2;
    p.tId = 3;
    p.plId = 4;
    p.cards = "48;49";
    p.bet = 100;
    p.isWin = true;
    p.rake = 1500;
    p.highComb = "pair";
    p.scorePoints = -3;
    p.potId = 8;
    EXPECT_EQ(text(p),
              "CParticipationInfoDataBase( id=1, gId=2, tId=3, plId=4, cards=48;49, bet=100, pot=0, isOut=false, "
              "outRnd=0, isWin=true, rake=1.5, highComb=pair, lowComb=, cardsShown=false, stackAtHandEnd=0, "
              "plEntryIdx=0, loginSessionId=0, scorePoints=-3, wonPoints=0, totalPoints=0, extras=0, potId=8, "
              "pitId=0 )");
}

}  // namespace

}  // namespace participation_records_test
