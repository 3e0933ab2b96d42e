// Clubs, their members, invitations and requests, and unions: version gates
// with the values read below them, balance lists on the wire and in text,
// equality regardless of map order, union figures and exact texts.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace club_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version) { return record.toString(version).c_str(); }

bool has(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

// --- club record ---

TEST(ClubInfo, JackpotSumsTravelFrom189AndReadAsZeroBelow) {
    CClubInfo club;
    EXPECT_EQ(club.size(189) - club.size(188), 6u);
    EXPECT_EQ(rectest::writeBytes(club, 188).size(), club.size(188));

    club.unionSumJackpot = 5;
    club.unionWeekSumJackpotFee = 6;
    club.unionLastWeekSumJackpot = 7;
    CClubInfo target;
    target.unionSumJackpot = 11;
    target.unionWeekSumJackpot = 12;
    target.unionLastWeekSumJackpotFee = 13;
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(club, 188), 188));
    EXPECT_EQ(target.unionSumJackpot, 0);
    EXPECT_EQ(target.unionWeekSumJackpot, 0);
    EXPECT_EQ(target.unionLastWeekSumJackpotFee, 0);
    // Printed at every version.
    EXPECT_TRUE(has(text(club, 188), ", unionSumJackpot=5, unionSumJackpotFee=0, unionTrnClubEarnings=0"));
}

TEST(ClubInfo, AgentTypeTravelsAndPrintsFrom247RightAfterTheRole) {
    CClubInfo club;
    club.playerRole = 'O';
    club.playerAgentType = 'A';
    const Bytes old = rectest::writeBytes(club, 246);
    const Bytes now = rectest::writeBytes(club, 247);
    ASSERT_EQ(now.size(), old.size() + 1);
    EXPECT_TRUE(rectest::contains(now, rectest::fromHex("4F 41 00 00 00 00")));  // role, agent type, unionId

    CClubInfo target;
    target.playerAgentType = 'B';
    ASSERT_TRUE(rectest::readBytes(target, old, 246));
    EXPECT_EQ(target.playerAgentType, 'X');
    EXPECT_EQ(target.playerRole, 'O');

    EXPECT_TRUE(has(text(club, 246), ", playerRole=79, unionId=0"));
    EXPECT_TRUE(has(text(club, 247), ", playerRole=79, playerAgentType=65, unionId=0"));
}

TEST(ClubInfo, SumsOnTableByVersion) {
    CClubInfo club;
    club.sumInTournament = 100;
    club.weekSumOnTable = 200;
    club.lastWeekSumOnTable = 300;
    for (std::uint32_t version : {198u, 208u}) {
        SCOPED_TRACE(version);
        CClubInfo target;
        target.weekSumOnTable = 9;
        target.lastWeekSumOnTable = 9;
        ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(club, version), version));
        EXPECT_EQ(target.sumInTournament, 100);
        EXPECT_EQ(target.weekSumOnTable, 0);
        EXPECT_EQ(target.lastWeekSumOnTable, 0);
        EXPECT_TRUE(has(text(club, version), ", sumOnTable=0, sumInTournament=100, balanceListSize=0"));
    }
    CClubInfo target;
    target.sumInTournament = 9;
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(club, 197), 197));
    EXPECT_EQ(target.sumInTournament, 0);
    EXPECT_TRUE(has(text(club, 197), ", sumOnTable=0, balanceListSize=0"));
    EXPECT_TRUE(has(text(club, 209), ", sumInTournament=100, weekSumOnTable=200, lastWeekSumOnTable=300, balanceListSize=0"));
}

TEST(ClubInfo, DefaultTextOpensWithTheIdentityAndEndsWithThreeEmptyLists) {
    const std::string t = text(CClubInfo(), 308);
    EXPECT_EQ(t.rfind("ClubInfo( id=0, name=, createdStamp=0000-00-00 00:00:00, groupActivityId=0, ownerPlayerId=0, "
                      "clubPlayerId=0, tableBuyinCommission=0, tournamentBuyinCommission=0, transferCommission=0, "
                      "archived=0, searchId=0, numberOfClubMembers=0, ",
                      0),
              0u);
    EXPECT_TRUE(has(t, ", lastPlayerActivity=, playerRole=88, playerAgentType=88, unionId=0, levelIsOn=0, level=0, "
                       "levelExpirationDate=, unionSumToTable=0"));
    EXPECT_TRUE(has(t, ", unionWeekTrnClubEarnings=0, unionWeekSumCheckStamp=0000-00-00 00:00:00, "
                       "unionLastWeekSumToTable=0"));
    const std::string end = ", lastWeekSumOnTable=0, balanceListSize=0, unionBalanceListSize=0, playerBalanceListSize=0 )";
    EXPECT_EQ(t.substr(t.size() - end.size()), end);

    // Empty lists are their four-byte counts alone.
    const Bytes bytes = rectest::writeBytes(CClubInfo(), 308);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 12, bytes.end())), "00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ClubInfo, BalanceListsPrintOneLinePerEntry) {
    CClubInfo club;
    club.setUnionBalance('R', 1500);
    const std::string t = text(club, 308);
    EXPECT_TRUE(has(t, ", balanceListSize=0, unionBalanceListSize=1\n[0] (mt.money-01, 1500)\n, playerBalanceListSize=0 )"));
}

TEST(ClubInfo, RepeatedMoneyTypeKeepsItsLastAmountAndListsAreEmptiedFirst) {
    CClubInfo club;
    Bytes bytes = rectest::writeBytes(club, 308);
    bytes.resize(bytes.size() - 12);
    // balanceList: 'R' 5 then 'R' 7; union list: a byte of 200; player list empty.
    const Bytes lists = rectest::fromHex("02 00 00 00 52 05 52 07  01 00 00 00 C8 01  00 00 00 00");
    bytes.insert(bytes.end(), lists.begin(), lists.end());

    CClubInfo target;
    target.setBalance('T', 1);
    target.setPlayerBalance('R', 2);
    ASSERT_TRUE(rectest::readBytes(target, bytes, 308));
    ASSERT_EQ(target.balanceList.size(), 1u);
    EXPECT_EQ(target.balanceList.at('R'), 7);
    ASSERT_EQ(target.unionBalanceList.size(), 1u);
    EXPECT_EQ(target.unionBalanceList.at(-56), 1);
    EXPECT_TRUE(target.playerBalanceList.empty());
}

TEST(ClubInfo, BalanceCountBeyondTheBytesLeftFailsTheStream) {
    CClubInfo club;
    Bytes bytes = rectest::writeBytes(club, 308);
    bytes.resize(bytes.size() - 12);
    const Bytes lists = rectest::fromHex("FF FF FF 7F 52 05");
    bytes.insert(bytes.end(), lists.begin(), lists.end());
    CClubInfo target;
    EXPECT_FALSE(rectest::readBytes(target, bytes, 308));
    EXPECT_TRUE(target.balanceList.empty());
}

TEST(ClubInfo, EqualityIgnoresMapOrderButNotContent) {
    CClubInfo a;
    CClubInfo b;
    for (int code : {'R', 'f', 'g', 'h', 'i', 'j', 'k'}) a.setBalance(code, code * 10);
    for (int code : {'k', 'j', 'i', 'h', 'g', 'f', 'R'}) b.setBalance(code, code * 10);
    EXPECT_TRUE(a == b);
    b.setBalance('R', 1);
    EXPECT_FALSE(a == b);
    b.setBalance('R', 'R' * 10);
    b.setPlayerBalance('T', 0);
    EXPECT_FALSE(a == b);
    b.clearPlayerBalanceList();
    b.name = "x";
    EXPECT_FALSE(a == b);
}

TEST(ClubInfo, UnionFigures) {
    CClubInfo club;
    club.unionSumFromTable = 500;
    club.unionSumToTable = 800;
    club.unionWeekSumFromTable = 10;
    club.unionLastWeekSumToTable = 4;
    club.unionTrnClubEarnings = 1;
    club.unionWeekTrnClubEarnings = 2;
    club.unionLastWeekTrnClubEarnings = 3;
    EXPECT_EQ(club.getUnionResult(), -300);
    EXPECT_EQ(club.getUnionWeekResult(), 10);
    EXPECT_EQ(club.getUnionLastWeekResult(), -4);
    EXPECT_EQ(club.getUnionTrnClubEarnings(), 1);
    EXPECT_EQ(club.getUnionWeekTrnClubEarnings(), 2);
    EXPECT_EQ(club.getUnionLastWeekTrnClubEarnings(), 3);
}

TEST(ClubInfo, CountsTravelAsTheirLowWords) {
    CClubInfo club;
    club.numberOfClubMembers = 0x100000005ULL;
    CClubInfo copy;
    ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(club, 308), 308));
    EXPECT_EQ(copy.numberOfClubMembers, 5u);
}

// --- members, invitations and requests ---

TEST(ClubMemberRecords, MemberTotalsByVersion) {
    CClubMemberInfo member;
    member.playerId = 9;
    member.totalGames = 1;
    member.totalHands = 2;
    member.totalRake = 3;
    member.totalSumFromTable = 4;
    member.totalSumToTable = 5;
    member.totalSumResult = -6;
    member.totalFee = 7;

    struct Case {
        std::uint32_t version;
        std::size_t bytes;
        const char* text;
    };
    const Case cases[] = {
        {192, 4, "ClubMemberInfo( playerId=9 )"},
        {193, 15, "ClubMemberInfo( playerId=9totalGames=1totalHands=2totalRake=3totalSumFromTable=4totalSumToTable=5 )"},
        {194, 15, "ClubMemberInfo( playerId=9totalGames=1totalHands=2totalRake=3totalSumFromTable=4totalSumToTable=5 )"},
        {195, 15, "ClubMemberInfo( playerId=9totalGames=1totalHands=2totalRake=3totalSumResult=-6totalFee=7 )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Bytes bytes = rectest::writeBytes(member, c.version);
        EXPECT_EQ(bytes.size(), c.bytes);
        EXPECT_EQ(member.size(c.version), c.bytes);
        EXPECT_EQ(text(member, c.version), c.text);
    }
    EXPECT_EQ(rectest::hex(rectest::writeBytes(member, 194)), "09 00 00 00 01 00 00 00 02 00 00 00 03 04 05");
    EXPECT_EQ(rectest::hex(rectest::writeBytes(member, 195)), "09 00 00 00 01 00 00 00 02 00 00 00 03 26 07");
}

TEST(ClubMemberRecords, MemberReadSetsOrKeepsTheFieldsItsVersionLacks) {
    CClubMemberInfo held;
    held.totalGames = 50;
    held.totalRake = 51;
    held.totalSumFromTable = 52;
    held.totalSumToTable = 53;
    held.totalSumResult = 54;
    held.totalFee = 55;

    CClubMemberInfo old = held;
    ASSERT_TRUE(rectest::readBytes(old, rectest::fromHex("01 00 00 00"), 192));
    EXPECT_EQ(old.playerId, 1u);
    EXPECT_EQ(old.totalGames, 0u);
    EXPECT_EQ(old.totalRake, 0);
    EXPECT_EQ(old.totalSumResult, 0);
    EXPECT_EQ(old.totalFee, 0);
    EXPECT_EQ(old.totalSumFromTable, 52);  // never touched outside 193 and 194
    EXPECT_EQ(old.totalSumToTable, 53);

    CClubMemberInfo current = held;
    ASSERT_TRUE(rectest::readBytes(current, rectest::fromHex("01 00 00 00 01 00 00 00 02 00 00 00 03 04 05"), 195));
    EXPECT_EQ(current.totalSumResult, 4);
    EXPECT_EQ(current.totalFee, 5);
    EXPECT_EQ(current.totalSumFromTable, 52);
    EXPECT_EQ(current.totalSumToTable, 53);

    CClubMemberInfo middle = held;
    ASSERT_TRUE(rectest::readBytes(middle, rectest::fromHex("01 00 00 00 01 00 00 00 02 00 00 00 03 04 05"), 194));
    EXPECT_EQ(middle.totalSumFromTable, 4);
    EXPECT_EQ(middle.totalSumToTable, 5);
    EXPECT_EQ(middle.totalSumResult, 0);

    held.reset();
    EXPECT_EQ(rectest::hex(rectest::writeBytes(held, 195)), rectest::hex(rectest::writeBytes(CClubMemberInfo(), 195)));
    EXPECT_EQ(held.totalSumFromTable, 0);
}

TEST(ClubMemberRecords, RequestTexts) {
    CClubMembershipInviteInfo invite;
    invite.id = 1;
    invite.clubId = 2;
    invite.playerId = 3;
    invite.accepted = true;
    invite.comment = "hi";
    EXPECT_EQ(text(invite, 300),
              "ClubMembershipInviteInfo( id=1,clubId=2,playerId=3,reviewed=0,accepted=1,comment=hi,inviteTimestamp=,"
              "decisionTimestamp= )");
    EXPECT_EQ(invite.size(300), 14u + 4u + 2u + 2u);

    CClubTournamentRegistrationRequestInfo registration;
    registration.id = 4;
    registration.clubId = 5;
    registration.tournamentId = 777;
    registration.playerId = 6;
    registration.playerEntryIdx = 300;
    registration.playerNick = "n";
    EXPECT_EQ(text(registration, 300),
              "ClubTournamentRegistrationRequestInfo( id=4,clubId=5,playerId=6,playerEntryIdx=300,reviewed=0,"
              "accepted=0,requestTimestamp=,decisionTimestamp=,playerNick=n,playerAvatarId=0 )");
    EXPECT_EQ(registration.size(300), 23u + 2u + 2u + 3u);
    CClubTournamentRegistrationRequestInfo copy;
    ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(registration, 300), 300));
    EXPECT_EQ(copy.playerEntryIdx, 44u);
    EXPECT_EQ(copy.tournamentId, 777u);

    CClubMembershipRequestInfo request;
    request.agentPlayerId = 8;
    request.agentNick = "agent";
    EXPECT_EQ(text(request, 300),
              "ClubMembershipRequestInfo( id=0,clubId=0,playerId=0,reviewed=0,accepted=0,requestTimestamp=,"
              "decisionTimestamp=,comment=,requestText=,agentPlayerId=8,playerNick=,playerAvatarId=0,agentNick=agent,"
              "agentAvatarId=0 )");
    EXPECT_EQ(request.size(300), 26u + 12u + 5u);
}

TEST(ClubMemberRecords, ParticipationRequestNeverCarriesItsTable) {
    CClubTableParticipationRequestInfo request;
    request.id = 1;
    request.tableId = 0xABCDEF01;
    request.buyIn = -40;
    const Bytes bytes = rectest::writeBytes(request, 300);
    EXPECT_FALSE(rectest::contains(bytes, rectest::fromHex("01 EF CD AB")));
    EXPECT_EQ(bytes.size(), 18u + 3u * 2u + 3u);

    CClubTableParticipationRequestInfo held;
    held.tableId = 55;
    ASSERT_TRUE(rectest::readBytes(held, bytes, 300));
    EXPECT_EQ(held.tableId, 55u);
    EXPECT_EQ(held.buyIn, -40);
    EXPECT_EQ(text(request, 300),
              "ClubTableParticipationRequestInfo( id=1,clubId=0,playerId=0,reviewed=0,accepted=0,requestTimestamp=,"
              "decisionTimestamp=,buyIn=-40,playerNick=,playerAvatarId=0 )");
}

// --- unions ---

TEST(ClubUnionRecords, DefaultUnionPrintsItsCodesAsNumbers) {
    const CClubUnionInfo defaults;
    EXPECT_EQ(text(defaults, 300),
              "ClubUnionInfo( id=0, name=, createdStamp=0000-00-00 00:00:00, unionOwnerClubId=0, "
              "gamePermissionSchema=85, archived=0, searchId=0, maxClubsPerUnion=0, tableCreationComissionPart=0, "
              "tournamentCreationComissionPart=0, groupActivityId=0, unionPlayerId=0, maxRoleForUnionMembers=88, "
              "allowClubPurchaseChipsInUnion=88, allowTransferFromUnionToClub=88, useSeparateJackpotBank=0, "
              "badBeatJackpot=0, monteCarloBoardJackpot=0, smartJackpot=0, badBeatMonteCarloBoardJackpot=0, "
              "jackpotAutoTopUp=0, balanceListSize=0 )");
    const Bytes bytes = rectest::writeBytes(defaults, 300);
    EXPECT_EQ(bytes.size(), 51u + 2u + 21u + 4u);
    EXPECT_EQ(defaults.size(300), bytes.size());
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 5, bytes.end())), "00 00 00 00 00");  // jackpotAutoTopUp, count
}

TEST(ClubUnionRecords, UnionBalanceListAndCountField) {
    CClubUnionInfo sent;
    sent.maxClubsPerUnion = 0x100000007ULL;
    sent.tableCreationComissionPart = 0.125;
    sent.setBalance('R', -2500);
    const std::string t = text(sent, 300);
    EXPECT_TRUE(has(t, ", maxClubsPerUnion=4294967303, tableCreationComissionPart=0.125,"));
    EXPECT_TRUE(has(t, ", balanceListSize=1\n[0] (mt.money-01, -2500)\n )"));

    Bytes bytes = rectest::writeBytes(sent, 300);
    // Replace the one entry by 'T' 1 then 'T' 2.
    const std::size_t entryBytes = 1 + 3;
    bytes.resize(bytes.size() - 4 - entryBytes);
    const Bytes list = rectest::fromHex("02 00 00 00 54 01 54 02");
    bytes.insert(bytes.end(), list.begin(), list.end());

    CClubUnionInfo held;
    held.setBalance('R', 1);
    ASSERT_TRUE(rectest::readBytes(held, bytes, 300));
    EXPECT_EQ(held.maxClubsPerUnion, 7u);
    ASSERT_EQ(held.balanceList.size(), 1u);
    EXPECT_EQ(held.balanceList.at('T'), 2);
    held.clearBalanceList();
    EXPECT_TRUE(held.balanceList.empty());
}

TEST(ClubUnionRecords, MembershipRequestText) {
    CClubUnionMembershipRequestInfo request;
    request.id = 1;
    request.clubId = 2;
    request.playerId = 3;
    request.reviewed = true;
    request.clubName = "Aces";
    request.clubSearchId = 4;
    EXPECT_EQ(text(request, 300),
              "ClubUnionMembershipRequestInfo( id=1,clubId=2,playerId=3,reviewed=1,accepted=0,requestTimestamp=,"
              "decisionTimestamp=,comment=,requestText=,clubName=Aces,clubAvatarId=0,clubSearchId=4 )");
    EXPECT_EQ(request.size(300), 22u + 10u + 4u);
}

}  // namespace

}  // namespace club_records_test
