#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "RecordTestHelpers.h"
#include "common/records/HistoryRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace history_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version) { return record.toString(version).c_str(); }

CHandHistoryRec sampleHand() {
    CHandHistoryRec h;
    h.gameId = 1001;
    h.tableId = 22;
    h.tableName = "Oak";
    h.gameEnd = "2026-03-04 10:11:12";
    h.result = "+5";
    h.gameStart = "2026-03-04 10:10:00";
    h.playerPot = 50;
    h.tablePot = 700;
    h.replayReady = true;
    h.tableCards = CCards{48, 49, 0};
    h.handCards = CCards{51, -1};
    h.tournamentId = 3;
    h.gameType = 'H';
    h.potType = 'U';
    h.moneyType = 'R';
    h.smallBlind = 1;
    h.bigBlind = 2;
    h.tableFlags = 0x400;
    h.winners = {"ann", "bob"};
    return h;
}

TEST(HandHistoryRec, WireOfASampleRow) {
    const Bytes bytes = rectest::writeBytes(sampleHand(), 235);
    const std::string expected =
        "E9 03 00 00 16 00 00 00 03 00 4F 61 6B "                                     // ids, tableName
        "13 00 32 30 32 36 2D 30 33 2D 30 34 20 31 30 3A 31 31 3A 31 32 "             // gameEnd
        "02 00 2B 35 "                                                                 // result
        "13 00 32 30 32 36 2D 30 33 2D 30 34 20 31 30 3A 31 30 3A 30 30 "             // gameStart
        "52 01 00 5C 15 00 01 "                                                        // pots, replayReady
        "03 30 31 00 02 33 FF "                                                        // the card codes
        "03 00 00 00 48 55 52 01 02 00 04 00 00 "                                      // tour, codes, blinds, flags
        "02 03 00 61 6E 6E 03 00 62 6F 62";                                            // winners
    EXPECT_EQ(rectest::hex(bytes), rectest::hex(rectest::fromHex(expected)));
    EXPECT_EQ(sampleHand().size(235), bytes.size());
}

TEST(HandHistoryRec, TextOfASampleRow) {
    CHandHistoryRec h = sampleHand();
    EXPECT_EQ(text(h, 235),
              "CHandHistoryRec( gameId=1001, tableId=22, tournamentId=3, tableName=Oak, gameStart=2026-03-04 10:10:00, "
              "gameEnd=2026-03-04 10:11:12, playerPot=50, tablePot=700, tableCards={Ac Ad 2c}, handCards={As ##}, "
              "replayReady=true, result=+5, gameType=gt.holdem, potType=pt.unlimited, moneyType=82, blinds=1/2, "
              "tableFlags=1024, winners=[ann,bob])");
}

TEST(HandHistoryRec, DefaultText) {
    EXPECT_EQ(text(CHandHistoryRec(), 234),
              "CHandHistoryRec( gameId=0, tableId=0, tournamentId=0, tableName=, gameStart=, gameEnd=, playerPot=0, "
              "tablePot=0, tableCards={}, handCards={}, replayReady=false, result=, gameType=default, "
              "potType=pt.none, moneyType=95, blinds=0/0, winners=[])");
}

TEST(HandHistoryRec, PotAndFlagsFollowTheirGates) {
    const CHandHistoryRec h = sampleHand();
    const std::uint64_t s231 = h.size(231);
    EXPECT_EQ(h.size(232), s231 + 3);      // tablePot 700 takes 3 bytes
    EXPECT_EQ(h.size(235), s231 + 3 + 4);  // tableFlags

    for (std::uint32_t version : {231u, 232u, 234u, 235u}) {
        SCOPED_TRACE(version);
        CHandHistoryRec back;
        back.tablePot = 99;
        back.tableFlags = 99;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(h, version), version));
        EXPECT_EQ(back.tablePot, version >= 232 ? 700 : 0);
        EXPECT_EQ(back.tableFlags, version >= 235 ? 0x400u : 0u);
        EXPECT_EQ(text(back, version).find(", tableFlags=") != std::string::npos, version >= 235);
    }
}

TEST(HandHistoryRec, CardSetsHoldAtMost255Codes) {
    CHandHistoryRec h;
    h.tableCards = CCards(255, 7);
    const Bytes bytes = rectest::writeBytes(h, 300);
    EXPECT_EQ(bytes.size(), h.size(300));

    h.tableCards = CCards(256, 7);
    try {
        rectest::writeBytes(h, 300);
        FAIL() << "256 cards were written";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "vector size too long");
    }
    // The hand's cards are checked too, and nothing is written before.
    h.tableCards = CCards();
    h.handCards = CCards(300, 1);
    std::ostringstream sink(std::ios::binary);
    COutStream out(sink, 300);
    EXPECT_THROW(h.write(out), tvl::base::ELogicError);
    EXPECT_TRUE(sink.str().empty());
}

TEST(HandHistoryRec, ReadingCardsKeepsTheSetsValuesAndFitsTheList) {
    CHandHistoryRec h;
    h.tableCards = CCards{1, 2};
    CHandHistoryRec back;
    back.tableCards = CCards{9, 9, 9, 9};
    back.tableCards.setValues({5, 6});
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(h, 300), 300));
    EXPECT_EQ(back.tableCards.cards(), (CCards{1, 2}));
    EXPECT_EQ(back.tableCards.values(), (std::vector<std::uint64_t>{5, 6}));
}

TEST(HandHistoryRec, NoWinnersWriteOneZeroByte) {
    CHandHistoryRec h;
    const Bytes bytes = rectest::writeBytes(h, 300);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), 0);
    CHandHistoryRec noWinners;
    noWinners.winners = {"x"};
    EXPECT_EQ(noWinners.size(300), h.size(300) + 3);
    EXPECT_NE(text(h, 300).find(", winners=[])"), std::string::npos);
}

TEST(HandHistoryRec, AnyNonZeroReplayByteIsTrueAndWritesBackAsOne) {
    Bytes bytes = rectest::writeBytes(CHandHistoryRec(), 231);
    // gameId, tableId, four empty texts, playerPot: the next byte is replayReady.
    const std::size_t at = 4 + 4 + 4 * 2 + 1;
    ASSERT_EQ(bytes[at], 0);
    bytes[at] = 2;
    CHandHistoryRec back;
    ASSERT_TRUE(rectest::readBytes(back, bytes, 231));
    EXPECT_TRUE(back.replayReady);
    EXPECT_EQ(rectest::writeBytes(back, 231)[at], 1);
}

TEST(HandHistoryRec, WinnerCountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CHandHistoryRec(), 300);
    bytes.pop_back();
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) bytes.push_back(b);  // 4,294,967,295 winners
    CHandHistoryRec back;
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    EXPECT_TRUE(back.winners.empty());
}

TEST(HandHistoryRec, CardCountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CHandHistoryRec(), 300);
    const std::size_t at = 4 + 4 + 4 * 2 + 1 + 1 + 1;  // the table cards' count
    bytes.resize(at);
    bytes.push_back(200);
    bytes.push_back(4);
    CHandHistoryRec back;
    back.tableCards = CCards{3};
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    EXPECT_EQ(back.tableCards.cards(), CCards{3});
}

TEST(TransHistoryRec, WireAndText) {
    CTransHistoryRec t;
    t.transactionId = 77;
    t.stamp = "2026-05-06 07:08:09";
    t.type = 'D';
    t.subType = 4;
    t.amount = -1500;
    t.notes = "card";
    t.moneyType = 'R';
    t.bb = 10;
    t.ba = 1000000;
    const Bytes bytes = rectest::writeBytes(t, 300);
    EXPECT_EQ(rectest::hex(Bytes(bytes.begin() + 25, bytes.end())),
              "44 00 00 00 04 00 00 00 7C 2E 00 04 00 63 61 72 64 52 0A 40 12 7A");
    EXPECT_EQ(t.size(300), bytes.size());
    EXPECT_EQ(text(t, 300),
              "CTransHistoryRec( transactionId=77, stamp=2026-05-06 07:08:09, type=D, subType=4, amount=-1500, "
              "notes=card, moneyType=82, bb=10, ba=1000000)");
}

TEST(TransHistoryRec, TypePrintsAsCharacterOrNumber) {
    struct Case {
        std::int32_t type;
        const char* printed;
    };
    const Case cases[] = {
        {'D', "D"}, {605, "605"}, {256, "256"}, {0, "\\0"}, {'_', "_"}, {200, "\\xC8"}, {-1, "\\xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CTransHistoryRec t;
        t.type = c.type;
        std::string printed;
        ASSERT_NO_THROW(printed = text(t, 300));
        EXPECT_NE(printed.find(std::string(", type=") + c.printed + ", subType="), std::string::npos) << printed;
    }
}

TEST(TransHistoryRec, TypeTravelsInFourBytes) {
    CTransHistoryRec t;
    t.type = 592;
    CTransHistoryRec back;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(t, 300), 300));
    EXPECT_EQ(back.type, 592);
    EXPECT_EQ(t.size(300), 4u + 2 + 4 + 4 + 1 + 2 + 1 + 1 + 1);
}

}  // namespace

}  // namespace history_records_test
