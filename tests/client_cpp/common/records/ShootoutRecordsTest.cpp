// Shoot-out rounds, their tables and players: the unchanged short form,
// exact bytes of defaults, text forms, vector reads and malformed counts.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/ShootoutRecords.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace shootout_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

const std::uint32_t kVersion = 300;

TEST(ShootoutRecords, UnchangedRoundIsItsKindAndIdAlone) {
    CTournamentShootoutRoundInfo round;
    round.updateKind = 2;
    round.roundId = 7;
    round.tournamentId = 99;
    round.tables.resize(3);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(round, kVersion)), "02 07 00 00 00");
    EXPECT_EQ(round.size(kVersion), 5u);
    EXPECT_STREQ(round.toString(kVersion).c_str(), "CTournamentShootoutRoundInfo(roundId=7 [UNCHANGED])");

    // Reading the short form keeps everything after the id.
    CTournamentShootoutRoundInfo held;
    held.tournamentId = 42;
    held.tables.resize(2);
    ASSERT_TRUE(rectest::readBytes(held, rectest::fromHex("02 07 00 00 00"), kVersion));
    EXPECT_EQ(held.roundId, 7u);
    EXPECT_EQ(held.tournamentId, 42u);
    EXPECT_EQ(held.tables.size(), 2u);
}

TEST(ShootoutRecords, DefaultsWriteTheirDocumentedBytes) {
    const CTournamentShootoutRoundInfo round;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(round, kVersion)),
              "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(round.size(kVersion), 15u);

    const CTournamentShootoutRoundTableInfo table;
    EXPECT_EQ(table.size(kVersion), 49u);
    const Bytes bytes = rectest::writeBytes(table, kVersion);
    EXPECT_EQ(bytes.size(), 49u);
    EXPECT_TRUE(rectest::contains(bytes, rectest::fromHex("13 00 30 30 30 30 2D 30 30 2D 30 30 20 30 30 3A 30 30 3A 30 30")));
}

TEST(ShootoutRecords, PlayerIndexTravelsAsItsLowByte) {
    const CTournamentShootoutRoundPlayerInfo player(5, 300, -2, 1);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(player, kVersion)), "05 00 00 00 2C 22 01");
    CTournamentShootoutRoundPlayerInfo copy;
    ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(player, kVersion), kVersion));
    EXPECT_EQ(copy.idx, 44u);
    EXPECT_EQ(copy.cash, -2);
}

TEST(ShootoutRecords, RoundTextNumbersTablesFromOne) {
    CTournamentShootoutRoundInfo round;
    round.roundId = 3;
    round.tournamentId = 10;
    round.roundNum = 1;
    round.roundTime = 600;
    round.numPlayers = 18;
    round.numTables = 2;
    round.numWinners = 2;
    CTournamentShootoutRoundTableInfo table(8, 1, 2);
    table.started = "2026-01-02 10:00:00";
    table.players.emplace_back(77, 0, 1500, 1);
    table.players.emplace_back(78, 1, -1, 0);
    round.tables.push_back(table);
    round.tables.emplace_back(9, 2, 2);
    EXPECT_STREQ(round.toString(kVersion).c_str(),
                 "CTournamentShootoutRoundInfo(roundId=3 tournamentId=10 roundNum=1 roundTime=600, numPlayers=18, "
                 "numTables=2, numWinners=2\n"
                 "        tables=[\n"
                 "        [1] Table {tableId=8, batch=1/2, started=2026-01-02 10:00:00, ended=0000-00-00 00:00:00, "
                 "players=[Player {pid=77,idx=0,cash=1500,status=1} Player {pid=78,idx=1,cash=-1,status=0} ]}\n"
                 "        [2] Table {tableId=9, batch=2/2, started=0000-00-00 00:00:00, ended=0000-00-00 00:00:00, "
                 "players=[]}\n"
                 "])");
}

TEST(ShootoutRecords, ReadingFewerTablesKeepsTheFirstObjectsFilledAnew) {
    CTournamentShootoutRoundInfo sent;
    sent.tables.emplace_back(1, 0, 0);
    sent.tables.emplace_back(2, 0, 0);
    sent.tables[1].players.emplace_back(5, 0, 0, 0);

    CTournamentShootoutRoundInfo held;
    held.tables.resize(5);
    for (auto& table : held.tables) table.players.resize(4);
    const CTournamentShootoutRoundTableInfo* first = &held.tables[0];
    ASSERT_TRUE(rectest::readBytes(held, rectest::writeBytes(sent, kVersion), kVersion));
    ASSERT_EQ(held.tables.size(), 2u);
    EXPECT_EQ(&held.tables[0], first);
    EXPECT_EQ(held.tables[0].tableId, 1u);
    EXPECT_TRUE(held.tables[0].players.empty());
    ASSERT_EQ(held.tables[1].players.size(), 1u);
    EXPECT_EQ(held.tables[1].players[0].pid, 5u);
}

TEST(ShootoutRecords, CountsBeyondTheBytesLeftFailTheStream) {
    // A default round announcing 2,000,000 tables, and a table announcing 1000 players.
    CTournamentShootoutRoundInfo round;
    EXPECT_FALSE(rectest::readBytes(round, rectest::fromHex("01 00 00 00 00 00 00 00 00 00 00 00 00 00 80 89 7A"),
                                    kVersion));
    EXPECT_TRUE(round.tables.empty());

    CTournamentShootoutRoundTableInfo table;
    EXPECT_FALSE(rectest::readBytes(table, rectest::fromHex("00 00 00 00 00 00 00 00 00 00 E8 07 01 00 00 00"),
                                    kVersion));
    EXPECT_TRUE(table.players.empty());
}

}  // namespace

}  // namespace shootout_records_test
