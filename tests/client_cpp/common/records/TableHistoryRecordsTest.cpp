#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/TableHistoryRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace table_history_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version) { return record.toString(version).c_str(); }

CPlayerInfoForTableHistory player(std::uint32_t id) {
    CPlayerInfoForTableHistory p;
    p.playerId = id;
    p.playerNick = "p";
    p.leaveMethod = 'C';
    p.sumInsuranceFee = 3;
    p.sumInsuranceClaimback = 4;
    p.playerOnTableId = 500 + id;
    return p;
}

TEST(TableInfoForTableHistory, InsuranceFrom202AndPlayerEntryFrom294) {
    CTableInfoForTableHistory t;
    t.sumInsuranceFee = 1;
    t.sumInsuranceClaimback = 2;
    t.playersInfo = {player(1)};
    EXPECT_EQ(t.size(202), t.size(201) + 4);  // two sums in the table row, two in the player row
    EXPECT_EQ(t.size(294), t.size(293) + 4);

    for (std::uint32_t version : {201u, 202u, 293u, 294u}) {
        SCOPED_TRACE(version);
        CTableInfoForTableHistory back;
        back.sumInsuranceFee = 9;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(t, version), version));
        const bool insured = version >= 202;
        EXPECT_EQ(back.sumInsuranceFee, insured ? 1 : 0);
        EXPECT_EQ(back.sumInsuranceClaimback, insured ? 2 : 0);
        ASSERT_EQ(back.playersInfo.size(), 1u);
        EXPECT_EQ(back.playersInfo[0].sumInsuranceClaimback, insured ? 4 : 0);
        EXPECT_EQ(back.playersInfo[0].playerOnTableId, version >= 294 ? 501u : 0u);

        const std::string printed = text(back, version);
        const std::string head = printed.substr(0, printed.find('\n'));
        EXPECT_EQ(head.find(", sumInsuranceFee=") != std::string::npos, insured);
        EXPECT_EQ(printed.find(", playerOnTableId=") != std::string::npos, version >= 294);
    }
    // At 294 the player entry's id is the last four bytes, after the sums.
    const Bytes bytes = rectest::writeBytes(t, 294);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 6, bytes.end())), "03 04 F5 01 00 00");
}

TEST(TableInfoForTableHistory, NoPlayers) {
    CTableInfoForTableHistory t;
    const Bytes bytes = rectest::writeBytes(t, 300);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 4, bytes.end())), "00 00 00 00");
    EXPECT_EQ(text(t, 300),
              "CTableInfoForTableHistory( tableId=0, tableName=, gameType=default, lowBet=0, highBet=0, sumToTable=0, "
              "sumFromTable=0, resumeStamp=, playTimeLimit=0, playersInfoSize=0, potType=pt.fixed, moneyType=mt.unknown, "
              "endedStamp=, sumRake=0, maxPot=0, sumInsuranceFee=0, sumInsuranceClaimback=0 )");
}

TEST(TableInfoForTableHistory, TwoPlayersPrintOneLineEach) {
    CTableInfoForTableHistory t;
    t.tableId = 8;
    t.gameType = 'H';
    t.moneyType = 'T';
    t.playersInfo = {player(1), player(2)};
    t.playersInfo[1].leaveMethod = 0;
    t.playersInfo[1].playerEntryIdx = 4294967297ull;
    const std::string printed = text(t, 294);
    EXPECT_EQ(printed,
              "CTableInfoForTableHistory( tableId=8, tableName=, gameType=gt.holdem, lowBet=0, highBet=0, sumToTable=0, "
              "sumFromTable=0, resumeStamp=, playTimeLimit=0, playersInfoSize=2, potType=pt.fixed, moneyType=mt.tour, "
              "endedStamp=, sumRake=0, maxPot=0, sumInsuranceFee=0, sumInsuranceClaimback=0\n"
              "[0] (CPlayerInfoForTableHistory(playerId=1, playerEntryIdx=0, playerNick=p, toTable=0, fromTable=0, "
              "startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, leaveMethod=C, "
              "leaveAmount=0, maxPot=0, sumOnTable=0, sumInsuranceFee=3, sumInsuranceClaimback=4, "
              "playerOnTableId=501))\n"
              "[1] (CPlayerInfoForTableHistory(playerId=2, playerEntryIdx=4294967297, playerNick=p, toTable=0, "
              "fromTable=0, startedStamp=, endedStamp=, avatarId=0, displayName=, sumRake=0, sumHands=0, "
              "leaveMethod=\\0, leaveAmount=0, maxPot=0, sumOnTable=0, sumInsuranceFee=3, sumInsuranceClaimback=4, "
              "playerOnTableId=502))\n"
              " )");

    CTableInfoForTableHistory back;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(t, 294), 294));
    EXPECT_EQ(back.playersInfo[1].playerEntryIdx, 1u);  // its low 32 bits
}

TEST(PlayerInfoForTableHistory, DefaultLeaveMethodPrintsUnderscore) {
    const std::string printed = text(CPlayerInfoForTableHistory(), 201);
    EXPECT_NE(printed.find(", leaveMethod=_, "), std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - 15), ", sumOnTable=0)");
}

TEST(TableInfoForTableHistory, ReadEmptiesThePlayersAndRefusesOversizedCounts) {
    CTableInfoForTableHistory back;
    back.playersInfo = {player(7), player(8)};
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(CTableInfoForTableHistory(), 300), 300));
    EXPECT_TRUE(back.playersInfo.empty());

    Bytes bytes = rectest::writeBytes(CTableInfoForTableHistory(), 300);
    bytes.resize(bytes.size() - 4);
    for (std::uint8_t b : {0x00, 0x00, 0x00, 0x10}) bytes.push_back(b);
    back.playersInfo = {player(7)};
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    EXPECT_TRUE(back.playersInfo.empty());
}

}  // namespace

}  // namespace table_history_records_test
