#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/PlayerRecords.h"
#include "common/records/TablePlayerRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace table_player_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version) { return record.toString(version).c_str(); }

Bytes tail(const Bytes& bytes, std::size_t n) { return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(n), bytes.end()); }

TEST(TableSeat, DefaultIsEighteenBytesAndPrintsTheMoneyTypeKey) {
    const CTableSeat seat;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(seat, 300)), "00 00 00 00 5F 00 00 00 00 00 FF 00 00 00 00 00 00 00");
    EXPECT_EQ(seat.size(300), 18u);
    EXPECT_EQ(text(seat, 300),
              "CTableSeat( tableId=0, tableMT=mt.unknown, buyInAmount=0, buyInBBMult=0, seatIdx=255, serverId=0 )");
}

TEST(TableSeat, ConstructorTakesTheServerFirst) {
    const CTableSeat seat(1, 2, 'T', 1000000, 50, 3);
    EXPECT_EQ(seat.serverId, 1u);
    EXPECT_EQ(seat.tableId, 2u);
    EXPECT_EQ(seat.tableMT, 'T');
    EXPECT_EQ(seat.buyInAmount, 1000000);
    EXPECT_EQ(seat.buyInBBMult, 50u);
    EXPECT_EQ(seat.seatIdx, 3u);
    EXPECT_EQ(seat.size(300), 20u);  // 1,000,000 takes 3 bytes
    EXPECT_EQ(text(seat, 300),
              "CTableSeat( tableId=2, tableMT=mt.tour, buyInAmount=1000000, buyInBBMult=50, seatIdx=3, serverId=1 )");
}

TEST(TableSeat, SeatIndexTravelsCutToItsWireWidth) {
    CTableSeat seat;
    seat.seatIdx = 0x100000005ULL;
    CTableSeat seatBack;
    ASSERT_TRUE(rectest::readBytes(seatBack, rectest::writeBytes(seat, 300), 300));
    EXPECT_EQ(seatBack.seatIdx, 5u);

    CTablePlayerInfo player;
    player.seatIdx = 0x100000105ULL;
    CTablePlayerInfo playerBack;
    ASSERT_TRUE(rectest::readBytes(playerBack, rectest::writeBytes(player, 300), 300));
    EXPECT_EQ(playerBack.seatIdx, 5u);
}

class TablePlayerVersions : public ::testing::Test {
protected:
    void SetUp() override {
        player.setAttribute("tag2", "x");
        player.stickers = {9};
        head = CTablePlayerInfo::headLayout().size(&player, 300);
    }
    CTablePlayerInfo player;
    std::uint64_t head = 0;
    // lastPlayerActivity (the null date) and the rabbit-hunting flag.
    const std::uint64_t tailBytes = 21 + 1;
};

TEST_F(TablePlayerVersions, At242NeitherStickersNorAttributes) {
    const Bytes bytes = rectest::writeBytes(player, 242);
    EXPECT_EQ(bytes.size(), head + 3 + tailBytes);
    EXPECT_EQ(player.size(242), bytes.size());
    EXPECT_EQ(rectest::hex(Bytes(bytes.begin() + head, bytes.begin() + head + 3)), "01 00 78");
}

TEST_F(TablePlayerVersions, At298Tag2TextAndStickersButNoAttributeSet) {
    const Bytes bytes = rectest::writeBytes(player, 298);
    EXPECT_EQ(bytes.size(), head + 3 + tailBytes + 8);
    EXPECT_EQ(player.size(298), bytes.size());
    EXPECT_EQ(rectest::hex(tail(bytes, 8)), "01 00 00 00 09 00 00 00");
}

TEST_F(TablePlayerVersions, At299StickersThenTheAttributeSet) {
    const Bytes bytes = rectest::writeBytes(player, 299);
    EXPECT_EQ(bytes.size(), head + tailBytes + 8 + 10);
    EXPECT_EQ(player.size(299), bytes.size());
    EXPECT_EQ(rectest::hex(tail(bytes, 18)), "01 00 00 00 09 00 00 00 01 04 00 74 61 67 32 01 00 78");
}

TEST_F(TablePlayerVersions, ReadFrom243ReplacesTheStickersAndBelowKeepsThem) {
    CTablePlayerInfo source;
    source.stickers = {4, 4, 1};
    CTablePlayerInfo at243;
    at243.stickers = {7, 8, 9, 10};
    ASSERT_TRUE(rectest::readBytes(at243, rectest::writeBytes(source, 243), 243));
    EXPECT_EQ(at243.stickers, (std::vector<std::uint32_t>{4, 4, 1}));

    CTablePlayerInfo at242;
    at242.stickers = {7, 8};
    ASSERT_TRUE(rectest::readBytes(at242, rectest::writeBytes(source, 242), 242));
    EXPECT_EQ(at242.stickers, (std::vector<std::uint32_t>{7, 8}));
}

TEST(TablePlayer, StickerCountBeyondTheBytesLeftFailsTheStream) {
    const CTablePlayerInfo source;  // no stickers: the count is the last 4 bytes at 243
    Bytes bytes = rectest::writeBytes(source, 243);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] = 0xFF;
    CTablePlayerInfo target;
    target.stickers = {1};
    EXPECT_FALSE(rectest::readBytes(target, bytes, 243));
    EXPECT_TRUE(target.stickers.empty());
}

TEST(TablePlayer, DefaultTextAndTheStickerListFrom243) {
    CTablePlayerInfoEx p;
    const std::string common =
        "playerId=0, playerNick=, cash=0, playerRate=0, playerAvatar=0, playerLevel=0, pro=false, "
        "proColor=16711680, displayName=, playerCountryId=0, bounty=false, bntyKnockoutReward=0, playerEntryIdx=0, "
        "entryState=0, leavedEntriesMask=0, entryCnt=1, extraEntryIdx=1, seatIdx=255, isSeatReserved=false, "
        "playerName=, playerFamilyName=, lastPlayerActivity=0000-00-00 00:00:00, is-rabbit-hunting-purchased=0, "
        "attributes=[]";
    EXPECT_EQ(text(p, 242), "CTablePlayerInfoEx( " + common + ", chatDisabled=false )");
    p.stickers = {3, 12};
    EXPECT_EQ(text(p, 243), "CTablePlayerInfoEx( " + common + ", stickerListSize=2[3,12], chatDisabled=false )");
    EXPECT_EQ(text(static_cast<const CTablePlayerInfo&>(CTablePlayerInfo()), 242),
              "CTablePlayerInfo( " + common + " )");
}

TEST(TablePlayer, EntryIndexInRangeOfTheEntryCount) {
    CTablePlayerInfo p;
    EXPECT_TRUE(p.isEntryIdxInRange());
    p.playerEntryIdx = 1;
    EXPECT_FALSE(p.isEntryIdxInRange());
    p.entryCnt = 3;
    p.playerEntryIdx = 2;
    EXPECT_TRUE(p.isEntryIdxInRange());
}

TEST(TablePlayer, AssignFromPlayerInfoCopiesTheProfileOnly) {
    CPlayerInfo info;
    info.id = 42;
    info.nick = "nick";
    info.rate = 5;
    info.avatar = 6;
    info.pro = true;
    info.proColor = 7;
    info.displayName = "shown";
    info.playerCountryId = 8;
    info.firstName = "Ann";
    info.familyName = "Lee";
    info.isRabbitHuntingPurchased = true;
    info.setAttribute("tag2", "t");

    CTablePlayerInfo p;
    p.cash = 1000;
    p.seatIdx = 4;
    p.setAttribute("old", "o");
    p.assignFromPlayerInfo(info);
    EXPECT_EQ(p.playerId, 42u);
    EXPECT_EQ(std::string(p.playerNick.c_str()), "nick");
    EXPECT_EQ(p.playerRate, 5u);
    EXPECT_EQ(p.playerAvatar, 6u);
    EXPECT_TRUE(p.pro);
    EXPECT_EQ(p.proColor, 7);
    EXPECT_EQ(std::string(p.displayName.c_str()), "shown");
    EXPECT_EQ(p.playerCountryId, 8u);
    EXPECT_EQ(std::string(p.playerName.c_str()), "Ann");
    EXPECT_EQ(std::string(p.playerFamilyName.c_str()), "Lee");
    EXPECT_TRUE(p.isRabbitHuntingPurchased);
    EXPECT_TRUE(p.hasAttribute("tag2"));
    EXPECT_FALSE(p.hasAttribute("old"));
    EXPECT_EQ(p.cash, 1000);
    EXPECT_EQ(p.seatIdx, 4u);
}

TEST(ClubTablePlayer, Below247AgentTypeAndAccessAreAbsentAndReadAsDefaults) {
    CClubTablePlayerInfoEx source;
    source.clubPlayerAgentType = 'A';
    source.clubAccessToAllGames = true;
    EXPECT_EQ(source.size(247) - source.size(246), 2u);

    CClubTablePlayerInfoEx target;
    target.clubPlayerAgentType = 'A';
    target.clubAccessToAllGames = true;
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(source, 246), 246));
    EXPECT_EQ(target.clubPlayerAgentType, 'X');
    EXPECT_FALSE(target.clubAccessToAllGames);

    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(source, 247), 247));
    EXPECT_EQ(target.clubPlayerAgentType, 'A');
    EXPECT_TRUE(target.clubAccessToAllGames);
}

TEST(ClubTablePlayer, ClubSumsFollowTheirGates) {
    CClubTablePlayerInfoEx source;
    source.clubSumResult = 1;
    source.clubSumFee = 2;
    source.clubSumOnTable = 3;
    source.clubSumInTournament = 4;
    struct Case {
        std::uint32_t version;
        long long result, fee, onTable, inTournament;
    };
    const Case cases[] = {{194, 0, 0, 0, 0}, {195, 1, 2, 0, 0}, {197, 1, 2, 0, 0}, {198, 1, 2, 3, 4}};
    for (const Case& c : cases) {
        CClubTablePlayerInfoEx target;
        target.clubSumResult = target.clubSumFee = target.clubSumOnTable = target.clubSumInTournament = 9;
        ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(source, c.version), c.version)) << c.version;
        EXPECT_EQ(target.clubSumResult, c.result) << c.version;
        EXPECT_EQ(target.clubSumFee, c.fee) << c.version;
        EXPECT_EQ(target.clubSumOnTable, c.onTable) << c.version;
        EXPECT_EQ(target.clubSumInTournament, c.inTournament) << c.version;
    }
}

TEST(ClubTablePlayer, BalancesTravelAsCodeAndAmountAndALaterDuplicateWins) {
    const CClubTablePlayerInfoEx empty;
    Bytes bytes = rectest::writeBytes(empty, 300);
    ASSERT_EQ(rectest::hex(tail(bytes, 4)), "00 00 00 00");
    bytes.resize(bytes.size() - 4);
    for (std::uint8_t b : rectest::fromHex("02 00 00 00 52 05 52 07")) bytes.push_back(b);

    CClubTablePlayerInfoEx target;
    target.setBalance('T', 1);
    ASSERT_TRUE(rectest::readBytes(target, bytes, 300));
    ASSERT_EQ(target.balances.size(), 1u);
    EXPECT_EQ(target.balances.at('R'), 7);
}

TEST(ClubTablePlayer, BalanceCountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CClubTablePlayerInfoEx(), 300);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] = 0xFF;
    CClubTablePlayerInfoEx target;
    EXPECT_FALSE(rectest::readBytes(target, bytes, 300));
}

TEST(ClubTablePlayer, TextListsTheBalancesOnLinesOfTheirOwn) {
    CClubTablePlayerInfoEx p;
    p.setBalance('R', 1500);
    p.setBalance('R', 2500);  // replaces
    const std::string at246 = text(p, 246);
    EXPECT_NE(at246.find(", chatDisabled=false, clubPlayerRole=88, clubAgentPlayerId=0, clubAgentPlayerNick=, "
                         "clubCanApproveMemberRequests=false, clubSumToTable=0, "),
              std::string::npos)
        << at246;
    EXPECT_NE(at246.find(", clubSumHands=0, clubSumResult=0, clubSumFee=0, clubSumOnTable=0, clubSumInTournament=0, "
                         "balanceListSize=1\n[0] (mt.money-01, 2500)\n )"),
              std::string::npos)
        << at246;
    EXPECT_EQ(at246.find("clubPlayerAgentType"), std::string::npos);

    const std::string at247 = text(p, 247);
    EXPECT_NE(at247.find("clubPlayerRole=88, clubPlayerAgentType=88, "), std::string::npos) << at247;
    EXPECT_NE(at247.find("clubCanApproveMemberRequests=false, clubAccessToAllGames=false, "), std::string::npos);

    p.clearBalances();
    const std::string none = text(p, 197);
    EXPECT_NE(none.find("clubSumFee=0, balanceListSize=0 )"), std::string::npos) << none;
}

}  // namespace

}  // namespace table_player_records_test
