#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/AchievementRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace achievement_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version = 300) {
    return record.toString(version).c_str();
}

TEST(PlayerAchievement, WireAndText) {
    CPlayerAchievement a;
    a.type = -3;
    a.value = 32;
    a.stamp = "2026-01-02 03:04:05";
    const Bytes bytes = rectest::writeBytes(a, 300);
    EXPECT_EQ(rectest::hex(Bytes(bytes.begin(), bytes.begin() + 7)), "FD FF FF FF 40 01 00");
    EXPECT_EQ(bytes.size(), 7u + 2 + 19);
    EXPECT_EQ(text(a), "CPlayerAchievement( type=-3, value=32, stamp=2026-01-02 03:04:05 )");
}

TEST(InterserverAchievement, Text) {
    CInterserverAchievement a;
    a.command = -1;
    a.playerId = 4000000000u;
    a.type = 2;
    a.value = -5;
    a.stamp = "s";
    a.tableId = 9;
    EXPECT_EQ(text(a),
              "CInterserverAchievement( command=-1, playerId=4000000000, type=2, value=-5, stamp=s, tableId=9 )");
    EXPECT_EQ(rectest::writeBytes(a, 300).size(), 4u + 4 + 4 + 1 + 3 + 4);
}

TEST(PlayerStatisticBaseInfo, HandCountTravelsInVariableForm) {
    CPlayerStatisticBaseInfo s;
    s.plr1 = 1;
    s.plr2 = 2;
    s.numHands = 300;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(s, 300)), "01 00 00 00 02 00 00 00 AC 02");
    EXPECT_EQ(s.size(300), 10u);
    EXPECT_EQ(text(s), "CPlayerStatisticBaseInfo( plr1=1, plr2=2, numHands=300 )");
    EXPECT_EQ(std::string(s.fieldsToString(300).c_str()), "plr1=1, plr2=2, numHands=300");
}

TEST(PlayerStatisticInfo, HandCountTravelsInFourBytesAfterTheBigBlind) {
    CPlayerStatisticInfo s;
    s.numHands = 300;
    s.BB = 40;
    const Bytes bytes = rectest::writeBytes(s, 186);
    ASSERT_EQ(bytes.size(), 49u);
    EXPECT_EQ(s.size(186), 49u);
    // plr1, plr2, GT, statisticType, BB (3 bytes), then numHands.
    EXPECT_EQ(rectest::hex(Bytes(bytes.begin() + 8, bytes.begin() + 17)), "00 41 48 01 00 2C 01 00 00");
}

TEST(PlayerStatisticInfo, BigBlindTravelsFrom186AndReadsAsZeroBelow) {
    CPlayerStatisticInfo s;
    s.BB = 40;
    s.vpip = 7;
    const Bytes old = rectest::writeBytes(s, 185);
    EXPECT_EQ(old.size(), 46u);
    EXPECT_EQ(s.size(185), 46u);

    CPlayerStatisticInfo back;
    back.BB = 999;
    ASSERT_TRUE(rectest::readBytes(back, old, 185));
    EXPECT_EQ(back.BB, 0);
    EXPECT_EQ(back.vpip, 7u);
}

TEST(PlayerStatisticInfo, Text) {
    CPlayerStatisticInfo s;
    EXPECT_EQ(text(s, 185),
              "CPlayerStatisticInfo( plr1=0, plr2=0, GT=default, statisticType=A, BB=0, numHands=0, vpip=0, pfr=0, "
              "bet3=0, foldToBet3=0, afq=0, cbet=0, wtsd=0, wsd=0 )");
    s.GT = 'H';
    s.plr1 = 11;
    s.BB = -2;
    s.wsd = 4294967295u;
    s.statisticType = 0;
    const std::string t = text(s);
    EXPECT_NE(t.find("plr1=11, plr2=0, GT=gt.holdem, statisticType=\\0, BB=-2, "), std::string::npos) << t;
    EXPECT_NE(t.find(", wsd=4294967295 )"), std::string::npos) << t;
}

TEST(PlayerStatisticInfo, CodeOfEightBitsPrintsEscapedInsteadOfFailing) {
    CPlayerStatisticInfo s;
    s.statisticType = static_cast<char>(0xC8);
    std::string t;
    EXPECT_NO_THROW(t = text(s));
    EXPECT_NE(t.find("statisticType=\\xC8,"), std::string::npos) << t;
}

TEST(PlayerStatisticInfo, GameTypeTravelsInOneByte) {
    CPlayerStatisticInfo s;
    s.GT = 200;
    CPlayerStatisticInfo back;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(s, 300), 300));
    EXPECT_EQ(back.GT, -56);
}

}  // namespace

}  // namespace achievement_records_test
