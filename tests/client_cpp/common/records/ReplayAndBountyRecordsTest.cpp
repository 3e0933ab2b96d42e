#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/ReplayAndBountyRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace replay_and_bounty_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version = 300) {
    return record.toString(version).c_str();
}

Bytes le32(std::uint32_t v) {
    return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 24)};
}

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

CGameReplayInfo replay(bool tournament) {
    CGameReplayInfo r;
    r.gameId = 77;
    r.tableInfo.tableId = 12;
    r.tableInfo.tour = tournament ? 5 : 0;
    r.tourInfo.id = 5;
    r.tourInfo.lvl = 3;
    r.playerExpectedPrize = 40;
    CAnimationEvent event(CAnimationEvent::AT_BETS_TO_POT);
    event.funds = 20;
    r.snapshots.emplace_back(CClientGameState(2), std::vector<CAnimationEvent>{event});
    return r;
}

// gameId, the table, [tournament, prize], the snapshots, [level].
Bytes expectedReplay(const CGameReplayInfo& r, std::uint32_t v, bool withTour, bool withLevel) {
    Bytes out = le32(r.gameId);
    append(out, rectest::writeBytes(r.tableInfo, v));
    if (withTour) {
        append(out, rectest::writeBytes(r.tourInfo, v));
        append(out, Bytes{0x48, 0x01, 0x00});  // 40 in the compact form
    }
    append(out, le32(static_cast<std::uint32_t>(r.snapshots.size())));
    for (const auto& snapshot : r.snapshots) {
        append(out, rectest::writeBytes(snapshot.first, v));
        append(out, le32(static_cast<std::uint32_t>(snapshot.second.size())));
        for (const auto& event : snapshot.second) append(out, rectest::writeBytes(event, v));
    }
    if (withLevel) out.push_back(static_cast<std::uint8_t>(r.tourInfo.lvl));
    return out;
}

TEST(GameReplayInfo, WireShapeByTableKindAndVersion) {
    struct Case {
        bool tournament;
        std::uint32_t version;
        bool withTour;
        bool withLevel;
    };
    const Case cases[] = {
        {false, 300, false, false}, {false, 280, false, true}, {false, 268, false, false}, {false, 269, false, true},
        {true, 296, false, true},   {true, 297, true, false},  {true, 250, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.tournament ? " tournament" : " cash"));
        const CGameReplayInfo r = replay(c.tournament);
        const Bytes bytes = rectest::writeBytes(r, c.version);
        EXPECT_EQ(rectest::hex(bytes), rectest::hex(expectedReplay(r, c.version, c.withTour, c.withLevel)));
        EXPECT_EQ(r.size(c.version), bytes.size());
    }
    // The level of a cash table is the tournament record's own: 0.
    CGameReplayInfo cash = replay(false);
    cash.tourInfo.lvl = 0;
    EXPECT_EQ(rectest::writeBytes(cash, 280).back(), 0);
}

TEST(GameReplayInfo, ReadingSetsOrKeepsThePrizeAndTheLevel) {
    struct Case {
        bool tournament;
        std::uint32_t version;
        long long prize;
        std::uint32_t level;
    };
    // Held before reading: prize 999, level 9; sent: prize 40, level 3.
    const Case cases[] = {
        {false, 300, 999, 9}, {false, 280, 999, 3}, {false, 250, 999, 0},
        {true, 250, 0, 0},    {true, 296, 0, 3},    {true, 297, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + (c.tournament ? " tournament" : " cash"));
        CGameReplayInfo back;
        back.playerExpectedPrize = 999;
        back.tourInfo.lvl = 9;
        ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(replay(c.tournament), c.version), c.version));
        EXPECT_EQ(back.playerExpectedPrize, c.prize);
        EXPECT_EQ(back.tourInfo.lvl, c.level);
        EXPECT_EQ(back.tableInfo.tableId, 12u);
    }
}

TEST(GameReplayInfo, ReadAppendsSnapshots) {
    CGameReplayInfo sent = replay(false);
    sent.snapshots.resize(3);
    CGameReplayInfo back = replay(false);
    back.snapshots.resize(2);
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(sent, 300), 300));
    EXPECT_EQ(back.snapshots.size(), 5u);
}

TEST(GameReplayInfo, CountsBeyondTheBytesLeftFailTheStream) {
    const CGameReplayInfo r = replay(false);
    const std::size_t head = 4 + rectest::writeBytes(r.tableInfo, 300).size();
    Bytes bytes = rectest::writeBytes(r, 300);
    bytes.resize(head);
    append(bytes, le32(0x7FFFFFFF));
    CGameReplayInfo back;
    EXPECT_FALSE(rectest::readBytes(back, bytes, 300));
    EXPECT_TRUE(back.snapshots.empty());

    // A snapshot whose event count cannot fit keeps the snapshots before it.
    CGameReplayInfo two = replay(false);
    two.snapshots.push_back(two.snapshots[0]);
    bytes = rectest::writeBytes(two, 300);
    const std::size_t eventBytes = rectest::writeBytes(two.snapshots[1].second[0], 300).size();
    bytes.resize(bytes.size() - eventBytes - 4);
    append(bytes, le32(1000));
    CGameReplayInfo partial;
    EXPECT_FALSE(rectest::readBytes(partial, bytes, 300));
    EXPECT_EQ(partial.snapshots.size(), 1u);
}

TEST(GameReplayInfo, TextLines) {
    const CGameReplayInfo r = replay(true);
    const std::string expected =
        "CGameReplayInfo( gameId=77\n"
        "  tableInfo = " + std::string(r.tableInfo.toString(300).c_str()) + "\n" +
        "  tourInfo = " + r.tourInfo.toString(300).c_str() + "\n" +
        "  playerExpectedPrize=40\n"
        "snapshots = array of 1\n"
        "[0] ======================>\n" +
        r.snapshots[0].first.toString(300).c_str() + "\n" +
        "animations = array of 1\n"
        "    [0] => " + r.snapshots[0].second[0].toString(300).c_str() + "\n";
    EXPECT_EQ(text(r), expected);

    const std::string cash = text(replay(false));
    EXPECT_EQ(cash.find("tourInfo"), std::string::npos);
    EXPECT_EQ(cash.find("playerExpectedPrize"), std::string::npos);
}

TEST(BountyKnockoutInfo, WireTextAndEquality) {
    CBountyKnockoutInfo k;
    EXPECT_EQ(text(k),
              "CBountyKnockoutInfo( tournamentId=0, tableId=0, winnerPlayerId=0, winnerPlayerEntryIdx=0, "
              "looserPlayerId=0, looserPlayerEntryIdx=0, prizeKind=k, prizeFunds=0, moneyType=P )");
    k.recordId = 1;
    k.tournamentId = 2;
    k.winnerPlayerEntryIdx = 300;  // one byte on the wire
    k.prizeKind = 0;
    k.prizeFunds = -7;
    k.moneyType = 200;
    const Bytes bytes = rectest::writeBytes(k, 300);
    EXPECT_EQ(rectest::hex(bytes),
              "01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 2C 00 00 00 00 00 00 27 C8");
    CBountyKnockoutInfo back;
    ASSERT_TRUE(rectest::readBytes(back, bytes, 300));
    EXPECT_EQ(back.winnerPlayerEntryIdx, 44u);
    EXPECT_EQ(back.moneyType, -56);
    EXPECT_EQ(text(back),
              "CBountyKnockoutInfo( tournamentId=2, tableId=0, winnerPlayerId=0, winnerPlayerEntryIdx=44, "
              "looserPlayerId=0, looserPlayerEntryIdx=0, prizeKind=\\0, prizeFunds=-7, moneyType=\\xC8 )");

    CBountyKnockoutInfo other = back;
    EXPECT_TRUE(other == back);
    other.recordId = 2;  // compared though never printed
    EXPECT_FALSE(other == back);
}

TEST(SmallRecords, FixedSizesAndTexts) {
    CBountyPlayerInfo b;
    b.recordId = 9;
    b.playerId = 3;
    b.tournamentId = 4;
    EXPECT_EQ(rectest::writeBytes(b, 300).size(), 12u);
    EXPECT_EQ(text(b), "CBountyPlayerInfo( playerId=3, tournamentId=4 )");

    CTournamentGroupActivityAssignementInfo g;
    g.id = 1;
    g.tournamentId = 2;
    g.groupActivityId = 3;
    g.archived = true;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(g, 300)), "01 00 00 00 02 00 00 00 03 00 00 00 01");
    EXPECT_EQ(text(g), "CTournamentGroupActivityAssignementInfo( id=1, tournamentId=2, groupActivityId=3, archived=1 )");

    CNameTranslation n;
    n.skin = "blue";
    n.lang = "en";
    n.text = "Hold'em";
    EXPECT_EQ(n.size(300), 6u + 4 + 2 + 7);
    EXPECT_EQ(text(n), "CNameTranslation( skin = blue, lang = en, text = \"Hold'em\" )");
}

TEST(CountryInfo, PrintsTheNameBeforeTheIsoCodeThatTravelsFirst) {
    CCountryInfo c;
    EXPECT_EQ(c.minAgeToPlay, 18u);
    c.id = 470;
    c.isoCode = "MT";
    c.phoneFormat = "";
    c.name = "Malta";
    c.registrationEnabled = true;
    c.dialCode = 356;
    const Bytes bytes = rectest::writeBytes(c, 300);
    EXPECT_EQ(rectest::hex(bytes),
              "D6 01 00 00 02 00 4D 54 00 00 05 00 4D 61 6C 74 61 01 00 12 00 00 00 64 01 00 00");
    EXPECT_EQ(c.size(300), 20u + 2 + 5);
    EXPECT_EQ(text(c),
              "CCountryInfo( id = 470, name = Malta, isoCode = MT, phoneFormat = , registrationEnabled = 1, "
              "loginEnabled = 0, minAgeToPlay = 18, dialCode = 356 )");
}

}  // namespace

}  // namespace replay_and_bounty_records_test
