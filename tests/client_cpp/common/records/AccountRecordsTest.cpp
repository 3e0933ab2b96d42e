#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/AccountRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace account_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record) { return record.toString(308).c_str(); }

TEST(GrantTicket, DefaultSizesBelowAndFrom265) {
    const CGrantTicketInfo t;
    EXPECT_EQ(rectest::writeBytes(t, 264).size(), 31u);
    EXPECT_EQ(t.size(264), 31u);
    EXPECT_EQ(rectest::writeBytes(t, 265).size(), 69u);
    EXPECT_EQ(t.size(265), 69u);
}

TEST(GrantTicket, Below265OnlyFlagCTravelsAndTheDetailsTakeOldValues) {
    struct Case {
        std::uint32_t flags;
        std::uint8_t byte;
        std::uint32_t flagsRead;
    };
    const Case cases[] = {{0x2, 1, 0x2}, {0x7F, 1, 0x2}, {0x7D, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        CGrantTicketInfo t;
        t.flags = c.flags;
        t.ttl = 5;
        t.issueReason = 'X';
        const Bytes bytes = rectest::writeBytes(t, 264);
        EXPECT_EQ(bytes.back(), c.byte) << c.flags;

        CGrantTicketInfo back;
        back.ttl = 9;
        back.playerId = 9;
        back.obtainTournamentId = 9;
        back.spendTournamentId = 9;
        ASSERT_TRUE(rectest::readBytes(back, bytes, 264));
        EXPECT_EQ(back.flags, c.flagsRead) << c.flags;
        EXPECT_EQ(back.ttl, 0u);
        EXPECT_EQ(back.playerId, 0u);
        EXPECT_EQ(std::string(back.issueDate.c_str()), "");
        EXPECT_EQ(back.issueReason, '_');
        EXPECT_EQ(back.obtainTournamentId, 0u);
        EXPECT_EQ(back.spendTournamentId, 0u);
    }
}

TEST(GrantTicket, TextPrintsCodesAsNumbersAndFlagsAsLetters) {
    CGrantTicketInfo t;
    t.flags = CGrantTicketInfo::FLAG_C;
    EXPECT_EQ(text(t),
              "CGrantTicketInfo( id=0, name=, status=95, ttl=0, expirationDate=0000-00-00 00:00:00, amount=0, "
              "moneyType=95, playerId=0, issueDate=0000-00-00 00:00:00, issueReason=_, obtainTournamentId=0, "
              "spendTournamentId=0, flags=[_C_____])");
    t.flags = 0x7F;
    t.issueReason = 0;
    const std::string all = text(t);
    EXPECT_NE(all.find("issueReason=\\0, "), std::string::npos) << all;
    EXPECT_NE(all.find("flags=[TCHAFUR])"), std::string::npos) << all;
    t.issueReason = 0xC8;  // no character: printed as its byte, never thrown
    EXPECT_NE(text(t).find("issueReason=\\xC8, "), std::string::npos);
}

TEST(GrantTicket, EqualityLooksAtTheSevenKnownFlagBits) {
    CGrantTicketInfo a;
    CGrantTicketInfo b;
    a.flags = 0x2;
    b.flags = 0x102;
    EXPECT_TRUE(a == b);
    b.flags = 0x3;
    EXPECT_FALSE(a == b);
    b = a;
    b.issueDate = "";
    EXPECT_FALSE(a == b);
}

TEST(HistoryPlayerInTournament, DefaultTextHasNoSpacesAndATrailingComma) {
    EXPECT_EQ(text(CHistoryPlayerInTournamentRec()),
              "CHistoryPlayerInTournamentRec(tournamentId=0,startDate=,tournamentName=,tournamentType=-1,moneyType=95,"
              "totalBuyIn=0,mainPrizeAmount=0,secondPrizeMoneyType=95,secondPrizeAmount=0,placeFrom=-1,placeTo=-1,"
              "isTicket=0,)");
}

TEST(PlayerOption, ConstructedFromKeyAndValue) {
    const CPlayerOptionInfo o("MaxSessionSeconds", "3600");
    EXPECT_EQ(text(o), "CPlayerOptionInfo( key=MaxSessionSeconds, value=3600 )");
    EXPECT_EQ(rectest::hex(rectest::writeBytes(CPlayerOptionInfo("k", "v"), 300)), "01 00 6B 01 00 76");
}

TEST(LobbyStatDetail, FourteenBytesAndSpaceSeparatedText) {
    CLobbyStatDetail d;
    d.n_tables = 3;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(d, 300)), "00 50 03 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(d.size(300), 14u);
    EXPECT_EQ(text(d), "CLobbyStatDetail( dt=0 mt=80 n_tables=3 n_players=0 n_countries=0 )");
    EXPECT_EQ(std::string(d.fieldsToString(300).c_str()), "dt=0 mt=80 n_tables=3 n_players=0 n_countries=0");
}

CPlayerLimitsInfo depositLimit() {
    CPlayerLimitsInfo l;
    l.limits[CPlayerLimitsInfo::LIMIT_DEPOSIT].amount = 1000;
    return l;
}

TEST(PlayerLimits, FixedBlocksBelow304) {
    const CPlayerLimitsInfo l = depositLimit();
    EXPECT_EQ(rectest::hex(rectest::writeBytes(l, 303)),
              "00 00 00 00 "
              "01 48 1F 00 00 00 "
              "00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
              "50");
    EXPECT_EQ(l.size(303), 32u);
    EXPECT_EQ(CPlayerLimitsInfo().size(303), 30u);

    CPlayerLimitsInfo back;
    back.limits[2].amount = 5;  // emptied by the read
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(l, 303), 303));
    EXPECT_TRUE(back == l);
}

TEST(PlayerLimits, ListFrom304) {
    const CPlayerLimitsInfo l = depositLimit();
    // Player, money type, count, type 6, empty start and end, 1000, param 0.
    EXPECT_EQ(rectest::hex(rectest::writeBytes(l, 304)), "00 00 00 00 50 01 06 00 00 00 00 48 1F 00 00");
    EXPECT_EQ(l.size(304), 15u);
    EXPECT_EQ(CPlayerLimitsInfo().size(304), 6u);
}

TEST(PlayerLimits, ReadKeepsOnlyHeldBlocksAndTheLaterOfTwoEntries) {
    // Below 304: type 6 not held but carrying an amount, type 1 held.
    const Bytes old = rectest::fromHex(
        "07 00 00 00 "
        "00 05 00 00 "
        "01 01 00 61 01 00 62 "
        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
        "52");
    CPlayerLimitsInfo l;
    ASSERT_TRUE(rectest::readBytes(l, old, 303));
    EXPECT_EQ(l.playerId, 7u);
    EXPECT_EQ(l.moneyType, 'R');
    EXPECT_FALSE(l.hasLimit(6));
    ASSERT_TRUE(l.hasLimit(1));
    EXPECT_EQ(std::string(l.getLimit(1).start.c_str()), "a");
    EXPECT_EQ(std::string(l.getLimit(1).end.c_str()), "b");

    const Bytes twice = rectest::fromHex("00 00 00 00 50 02 03 00 00 00 00 01 00 03 00 00 00 00 02 05");
    ASSERT_TRUE(rectest::readBytes(l, twice, 304));
    EXPECT_EQ(l.limits.size(), 1u);
    EXPECT_EQ(l.getLimit(3).amount, 2);
    EXPECT_EQ(l.getLimit(3).param, 5);
}

TEST(PlayerLimits, AMissingTypeAnswersAnEmptyEntry) {
    const CPlayerLimitsInfo l = depositLimit();
    EXPECT_FALSE(l.hasLimit(5));
    const CPlayerLimitsInfo::LimitEntry e = l.getLimit(5);
    EXPECT_TRUE(e.start.empty());
    EXPECT_TRUE(e.end.empty());
    EXPECT_EQ(e.amount, 0);
    EXPECT_EQ(e.param, 0);
    EXPECT_EQ(l.getLimit(6).amount, 1000);
}

TEST(PlayerLimits, CountBeyondTheBytesLeftFailsTheStream) {
    const Bytes bytes = rectest::fromHex("00 00 00 00 50 FF FF FF FF 0F 00");
    CPlayerLimitsInfo l;
    EXPECT_FALSE(rectest::readBytes(l, bytes, 304));
    EXPECT_TRUE(l.limits.empty());
}

TEST(PlayerLimits, TextLeavesOutEmptyMembers) {
    CPlayerLimitsInfo l;
    l.limits[1].start = "2026-01-01 00:00:00";
    EXPECT_EQ(text(l), "CPlayerLimits( playerId=0, moneyType=80, limits=[(type=1, start=2026-01-01 00:00:00)])");
    l.limits[6].amount = 5;
    l.limits[6].param = -2;
    l.limits[6].end = "e";
    EXPECT_EQ(text(l),
              "CPlayerLimits( playerId=0, moneyType=80, limits=[(type=1, start=2026-01-01 00:00:00)"
              "(type=6, amount=5, param=-2, end=e)])");
}

}  // namespace

}  // namespace account_records_test
