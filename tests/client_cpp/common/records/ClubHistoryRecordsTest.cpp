#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/ClubFinancialHistoryRecords.h"
#include "common/records/ClubHistoryRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace club_history_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version = 300) {
    return record.toString(version).c_str();
}

Bytes tail(const Bytes& bytes, std::size_t n) { return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(n), bytes.end()); }

CClubOwnerHistoryPlayerInfoForTable playerRow(std::uint32_t id) {
    CClubOwnerHistoryPlayerInfoForTable p;
    p.playerId = id;
    p.playerNick = "nick";
    p.sumHands = 12;
    p.sumIsVpip = 5;
    return p;
}

TEST(ClubOwnerHistoryInfoForTable, SumOnTableTravelsFrom201AndVpipInsideThePlayerRowsFrom219) {
    CClubOwnerHistoryInfoForTable t;
    t.sumOnTable = 7;
    t.playersInfo = {playerRow(1), playerRow(2)};
    const std::uint64_t rowAt218 = playerRow(1).size(218);
    EXPECT_EQ(playerRow(1).size(219), rowAt218 + 4);
    EXPECT_EQ(t.size(201), t.size(200) + 1);
    EXPECT_EQ(t.size(219), t.size(218) + 8);

    for (std::uint32_t version : {200u, 201u, 218u, 219u}) {
        SCOPED_TRACE(version);
        CClubOwnerHistoryInfoForTable back;
        back.sumOnTable = 99;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(t, version), version));
        EXPECT_EQ(back.sumOnTable, version >= 201 ? 7 : 0);
        ASSERT_EQ(back.playersInfo.size(), 2u);
        EXPECT_EQ(back.playersInfo[1].playerId, 2u);
        EXPECT_EQ(back.playersInfo[1].sumIsVpip, version >= 219 ? 5u : 0u);
        const std::string printed = text(back, version);
        const std::string head = printed.substr(0, printed.find('\n'));
        EXPECT_EQ(head.find(", sumOnTable=") != std::string::npos, version >= 201);
        EXPECT_EQ(printed.find(", sumIsVpip=") != std::string::npos, version >= 219);
    }

    // The count, then both rows, each ending in its 4-byte vpip count.
    const Bytes bytes = rectest::writeBytes(t, 219);
    const Bytes row = rectest::writeBytes(playerRow(2), 219);
    EXPECT_EQ(rectest::hex(tail(bytes, 2 * row.size() + 4)).substr(0, 11), "02 00 00 00");
    EXPECT_EQ(rectest::hex(tail(bytes, row.size())), rectest::hex(row));
    EXPECT_EQ(rectest::hex(tail(row, 4)), "05 00 00 00");
}

TEST(ClubOwnerHistoryInfoForTable, TextWithOnePlayer) {
    CClubOwnerHistoryInfoForTable t;
    t.tableId = 5;
    t.tableName = "Elm";
    t.clubId = 6;
    t.clubName = "Club";
    t.gameType = 'O';
    t.lowBet = 1;
    t.highBet = 2;
    t.playTimeLimit = 3600;
    t.sumRake = -3;
    CClubOwnerHistoryPlayerInfoForTable p;
    p.playerId = 9;
    p.displayName = "Nine";
    t.playersInfo = {p};
    EXPECT_EQ(text(t, 219),
              "CClubPlayerHistoryInfoForTable( tableId=5, tableName=Elm, clubId=6, clubName=Club, gameType=gt.omaha, "
              "lowBet=1, highBet=2, sumToTable=0, sumFromTable=0, sumCommission=0, resumeStamp=, playTimeLimit=3600, "
              "playersInfoSize=1, potType=pt.fixed, moneyType=mt.unknown, endedStamp=, sumRake=-3, sumInsurance=0, "
              "sumBuyIn=0, sumOnTable=0\n"
              "[0] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=9, playerNick=, toTable=0, commission=0, "
              "fromTable=0, startedStamp=, endedStamp=, avatarId=0, displayName=Nine, sumRake=0, sumHands=0, sumIns=0, "
              "sumOnTable=0, sumBuyIn=0, sumIsVpip=0))\n"
              " )");
}

TEST(ClubOwnerHistoryRows, NoPlayersWriteAZeroCountAndPrintNoBlock) {
    CClubOwnerHistoryInfoForTable t;
    EXPECT_EQ(rectest::hex(tail(rectest::writeBytes(t, 300), 4)), "00 00 00 00");
    const std::string tableText = text(t);
    EXPECT_NE(tableText.find(", playersInfoSize=0, "), std::string::npos);
    EXPECT_EQ(tableText.find('\n'), std::string::npos);
    EXPECT_EQ(tableText.substr(tableText.size() - 14), "sumOnTable=0 )");

    CClubOwnerHistoryInfoForTournament r;
    EXPECT_EQ(rectest::hex(tail(rectest::writeBytes(r, 300), 4)), "00 00 00 00");
    const std::string tourText = text(r);
    EXPECT_EQ(tourText.find('\n'), std::string::npos);
    EXPECT_EQ(tourText.substr(tourText.size() - 18), "sumTicketPrice=0 )");
}

TEST(ClubOwnerHistoryRows, ReadReplacesThePlayersHeld) {
    CClubOwnerHistoryInfoForTournament sent;
    sent.playersInfo.resize(1);
    sent.playersInfo[0].playerId = 42;
    CClubOwnerHistoryInfoForTournament back;
    back.playersInfo.resize(3);
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(sent, 300), 300));
    ASSERT_EQ(back.playersInfo.size(), 1u);
    EXPECT_EQ(back.playersInfo[0].playerId, 42u);
}

TEST(ClubOwnerHistoryRows, PlayerCountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CClubOwnerHistoryInfoForTable(), 300);
    bytes.resize(bytes.size() - 4);
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F}) bytes.push_back(b);
    CClubOwnerHistoryInfoForTable back;
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    EXPECT_TRUE(back.playersInfo.empty());
}

TEST(ClubOwnerHistoryRows, PlayerRowThatFailsKeepsTheRowsBefore) {
    CClubOwnerHistoryInfoForTable t;
    t.playersInfo = {playerRow(1), playerRow(2)};
    Bytes bytes = rectest::writeBytes(t, 300);
    bytes.resize(bytes.size() - 3);
    CClubOwnerHistoryInfoForTable back;
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    ASSERT_EQ(back.playersInfo.size(), 1u);
    EXPECT_EQ(back.playersInfo[0].playerId, 1u);
}

TEST(ClubPlayerHistoryInfoForTournament, NegativeDefaultsTravelAsFFAndPrintSigned) {
    CClubPlayerHistoryInfoForTournament r;
    CClubPlayerHistoryInfoForTournament back;
    back.place = 3;
    back.tournamentType = 'S';
    const Bytes bytes = rectest::writeBytes(r, 300);
    ASSERT_TRUE(rectest::readBytes(back, bytes, 300));
    EXPECT_EQ(back.place, -1);
    EXPECT_EQ(back.tournamentType, -1);
    // ... moneyType, place (4 bytes), tournamentType, then 12 zero amounts.
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 18, bytes.end() - 12)), "5F FF FF FF FF FF");
    EXPECT_EQ(text(r),
              "CClubPlayerHistoryInfoForTable( tournamentId=0, tournamentName=, clubId=0, clubName=, gameType=default, "
              "potType=pt.fixed, startedStamp=, endedStamp=, buyin=0, moneyType=mt.unknown, place=-1, "
              "tournamentType=-1, entryFee=0, sumRebuyFee=0, sumAddonFee=0, commission=0, mainPrizeAmount=0, "
              "secondPrizeAmount=0, bountyPrizeAmount=0, bountyKnockoutWinnerReward=0, ticketPrice=0, sumAddon=0, "
              "sumRebuy=0, bountyKnockoutValue=0)");
}

TEST(ClubOwnerHistoryInfoForTournament, TourTypeTravelsAsFFAndPrintsItsKey) {
    CClubOwnerHistoryInfoForTournament r;
    CClubOwnerHistoryInfoForTournament back;
    back.tourType = 'G';
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(r, 300), 300));
    EXPECT_EQ(back.tourType, -1);
    back.tourType = 'G';
    back.playersInfo.resize(1);
    const std::string printed = text(back);
    EXPECT_NE(printed.find("gameType=default, potType=pt.fixed, moneyType=mt.unknown, tourType=tt.sit-and-go, "
                           "startedStamp=, endedStamp=, initialFunds=0, "),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("\n[0] (CClubPlayerHandHistoryPlayerInfoForTournament(playerId=0, "), std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - 20), ", ticketPrice=0))\n )");
}

TEST(ClubOwnerHistoryPlayerInfoForTournament, CountsTravelAsTheirLow32Bits) {
    CClubOwnerHistoryPlayerInfoForTournament p;
    p.place = 4294967296ull;
    p.numberRebuy = 4294967297ull;
    CClubOwnerHistoryPlayerInfoForTournament back;
    back.place = 8;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(p, 300), 300));
    EXPECT_EQ(back.place, 0u);
    EXPECT_EQ(back.numberRebuy, 1u);
}

TEST(ClubPlayerHistoryInfoForTable, Text) {
    CClubPlayerHistoryInfoForTable r;
    r.tableId = 1;
    r.moneyType = 'T';
    r.potType = 'P';
    r.toTable = -20;
    EXPECT_EQ(text(r),
              "CClubPlayerHistoryInfoForTable( tableId=1, tableName=, clubId=0, clubName=, gameType=default, lowBet=0, "
              "highBet=0, startedStamp=, endedStamp=, toTable=-20, commission=0, fromTable=0, potType=pt.pot-limit, "
              "moneyType=mt.tour, sumRake=0)");
}

TEST(ClubFinancialHistoryInfo, DefaultText) {
    EXPECT_EQ(text(CClubFinancialHistoryInfo()),
              "CClubFinancialHistoryInfo( transactionStamp=, amount=0, commission=0, moneyType=mt.unknown, "
              "transactionType=mtt.unknown, transactionSubtype=0, transferOption=X, fromPlayerId=0, fromPlayerNick=, "
              "fromPlayerAvatarId=0, fromPlayerDisplayName=, toPlayerId=0, toPlayerNick=, toPlayerAvatarId=0, "
              "toPlayerDisplayName=, initPlayerId=0, initPlayerNick=, initPlayerAvatarId=0, initPlayerDisplayName=");
}

TEST(ClubFinancialHistoryInfo, CodesPrintWithoutFailing) {
    struct Case {
        char option;
        std::int32_t type;
        const char* printedType;
        const char* printedOption;
    };
    const Case cases[] = {
        {'A', 'M', "mtt.to-player", "A"},
        {0, 'K', "mtt.rake", "\\0"},
        {static_cast<char>(0x90), '\\', "mtt.tournament-player-entry-fee", "\\x90"},
        {'T', 592, "mtt.bnty-knockout-prize-to-winner", "T"},
        {'X', 'Y', "default", "X"},
    };
    for (const Case& c : cases) {
        CClubFinancialHistoryInfo r;
        r.transferOption = c.option;
        r.transactionType = c.type;
        std::string printed;
        ASSERT_NO_THROW(printed = text(r));
        EXPECT_NE(printed.find(std::string(", transactionType=") + c.printedType + ", transactionSubtype=0, " +
                               "transferOption=" + c.printedOption + ", fromPlayerId="),
                  std::string::npos)
            << printed;
    }
}

TEST(ClubFinancialHistoryInfo, TransactionTypeTravelsInOneByte) {
    CClubFinancialHistoryInfo r;
    r.transactionType = 605;
    const Bytes bytes = rectest::writeBytes(r, 300);
    // Empty stamp, two zero amounts, the money type, then the transaction type.
    EXPECT_EQ(bytes[5], 0x5D);
    CClubFinancialHistoryInfo back;
    ASSERT_TRUE(rectest::readBytes(back, bytes, 300));
    EXPECT_EQ(back.transactionType, ']');
    EXPECT_EQ(back.transferOption, 'X');
}

TEST(ClubUnionFinancialHistoryInfo, TextOpensAsTheClubRowAndEndsWithTheDisplayName) {
    CClubUnionFinancialHistoryInfo r;
    r.transactionStamp = "2026-01-01 00:00:00";
    r.amount = 250;
    r.moneyType = 'R';
    r.transactionType = 'O';
    r.transactionSubtype = -2;
    r.toClubId = 12;
    r.toClubName = "North";
    r.initPlayerId = 3;
    r.initPlayerNick = "ini";
    r.initPlayerAvatarId = 4;
    r.initPlayerDisplayName = "Initiator";
    EXPECT_EQ(text(r),
              "CClubFinancialHistoryInfo( transactionStamp=2026-01-01 00:00:00, amount=250, moneyType=mt.money-01, "
              "transactionType=mtt.from-player, transactionSubtype=-2, toClubId=12, toClubName=North, initPlayerId=3, "
              "initPlayerNick=ini, initPlayerAvatarId=4, initPlayerDisplayName=Initiator");
}

}  // namespace

}  // namespace club_history_records_test
