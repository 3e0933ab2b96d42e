// Prize rows and prize tables: row bytes and texts, row order, the prize
// configuration's wire form and its share look-ups on the built-in table.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/PrizeConfig.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

using rectest::str;

TEST(PrizeRow, GatedFlagsAndText) {
    CTournamentPrizeDistribution row;
    row.secondPrizeHasToken = true;
    row.tokenPrize = true;
    row.secondPrizeHasGrantTicket = true;
    const std::size_t base = rectest::writeBytes(row, 236).size();
    struct Case {
        std::uint32_t version;
        std::size_t extra;
        bool token, tokenPrize, grant;
    } cases[] = {{236, 0, false, false, false}, {237, 1, true, false, false}, {242, 2, true, true, false},
                 {252, 3, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Bytes bytes = rectest::writeBytes(row, c.version);
        EXPECT_EQ(bytes.size(), base + c.extra);
        CTournamentPrizeDistribution read;
        read.secondPrizeHasToken = read.tokenPrize = read.secondPrizeHasGrantTicket = true;
        ASSERT_TRUE(rectest::readBytes(read, bytes, c.version));
        EXPECT_EQ(read.secondPrizeHasToken, c.token);
        EXPECT_EQ(read.tokenPrize, c.tokenPrize);
        EXPECT_EQ(read.secondPrizeHasGrantTicket, c.grant);
    }
    // On the wire the token prize comes before the grant ticket.
    CTournamentPrizeDistribution onlyGrant;
    onlyGrant.secondPrizeHasGrantTicket = true;
    const Bytes bytes = rectest::writeBytes(onlyGrant, 252);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 3, bytes.end())), "00 00 01");

    EXPECT_EQ(str(CTournamentPrizeDistribution().toString(0)),
              "CTournamentPrizeDistribution( placeFrom=0 placeTo=0 mainPrizeAmount=0 mainPrizePercent= "
              "secondPrizeAmount=0 secondPrizePercent= satteliteTicket=0 specialPrize=0 payed=0 "
              "fiftyFiftyPrizePer100Chips=0 shootoutRound=0 secondPrizeHasToken=0 secondPrizeHasGrantTicket=0 "
              "tokenPrize=0 )");
    EXPECT_NE(str(onlyGrant.toString(0)).find("secondPrizeHasGrantTicket=1 tokenPrize=0 )"), std::string::npos);
}

TEST(PrizeRow, VariableAndLongFields) {
    CTournamentPrizeDistribution row;
    row.shootoutRound = 300;
    row.mainPrizeAmount = 5;
    const Bytes bytes = rectest::writeBytes(row, 236);
    // places, amount 05, empty percent, amount 00, empty percent, 3 flags, 00, then AC 02.
    EXPECT_EQ(rectest::hex(bytes), "00 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 AC 02");
    EXPECT_EQ(row.size(236), bytes.size());

    row.mainPrizePercent = tvl::base::CStringUtf8(std::string(32768, '7').c_str());
    EXPECT_EQ(row.size(300), rectest::writeBytes(row, 300).size());
    const Bytes longForm = rectest::writeBytes(row, 300);
    EXPECT_EQ(rectest::hex(Bytes(longForm.begin() + 9, longForm.begin() + 13)), "00 80 01 00");
}

TEST(PrizeRow, FutureRowText) {
    CTournamentFuturePrizeDistribution row;
    EXPECT_EQ(row.size(300), 20u);
    EXPECT_EQ(str(row.toString(0)),
              "CTournamentFuturePrizeDistribution(playersFrom=0,playersTo=0,numPrizePlaces=0,numTicketPlacesFrom=0,"
              "numTicketPlacesTo=0,)");
    row.playersTo = 4294967295u;
    EXPECT_NE(str(row.toString(0)).find("playersTo=4294967295,"), std::string::npos);
}

TEST(PrizeRow, SortOrder) {
    std::vector<CTournamentPrizeDistribution> rows(3);
    rows[0].placeFrom = 3;
    rows[0].mainPrizeAmount = 10;
    rows[1].placeFrom = 0;
    rows[1].mainPrizeAmount = 5;
    rows[2].placeFrom = 0;
    rows[2].mainPrizeAmount = 9;
    sortPrizeRows(rows);
    EXPECT_EQ(rows[0].mainPrizeAmount, 9);
    EXPECT_EQ(rows[1].mainPrizeAmount, 5);
    EXPECT_EQ(rows[2].placeFrom, 3u);
}

CTournamentInfo tableTournament() {
    CTournamentInfo t;
    t.prizeDistribution = 'T';
    return t;
}

TEST(PrizeConfig, WireFormAroundTheKindByte) {
    const CPrizeConfig config(1);
    const Bytes at256 = rectest::writeBytes(config, 256);
    const Bytes at255 = rectest::writeBytes(config, 255);
    EXPECT_EQ(at256[0], 0x01);
    EXPECT_EQ(Bytes(at256.begin() + 1, at256.end()), at255);
    EXPECT_EQ(config.size(256), at256.size());
    EXPECT_EQ(config.size(255), at255.size());
    // kind, count, name, no types, 21 place ranges, 15 size ranges, 15 rows of 21 shares
    EXPECT_EQ(at256.size(), 1u + 4 + 9 + 4 + (4 + 21 * 8) + (4 + 15 * 8) + 4 + 15 * (4 + 21 * 8));
    EXPECT_EQ(str(config.toString(256)), "CPrizeConfig((Default placeRanges=21, sizeRanges=15, tournamentTypes=0))");

    CPrizeConfig old(2);
    ASSERT_TRUE(rectest::readBytes(old, at255, 255));
    EXPECT_EQ(old.updateKind, 1);
    EXPECT_EQ(old, config);
}

TEST(PrizeConfig, UnchangedKind) {
    const CPrizeConfig unchanged(2);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(unchanged, 256)), "02");
    EXPECT_TRUE(rectest::writeBytes(unchanged, 255).empty());
    EXPECT_EQ(unchanged.size(255), 0u);
    EXPECT_EQ(str(unchanged.toString(256)), "CPrizeConfig()");

    CPrizeConfig held(1);
    held.tableNames.push_back("Other");
    held.tables["Other"] = CPrizeTable();
    ASSERT_TRUE(rectest::readBytes(held, rectest::fromHex("02"), 256));
    EXPECT_EQ(held.updateKind, 2);
    EXPECT_EQ(held.tables.size(), 2u);
    EXPECT_EQ(held.tableNames.size(), 2u);
}

TEST(PrizeConfig, DuplicateNamesKeepTheFirstTableAndWriteFails) {
    CPrizeConfig source(1);
    source.tables.clear();
    source.tableNames.clear();
    CPrizeTable first;
    first.tournamentTypes = {1};
    CPrizeTable second;
    second.tournamentTypes = {2};
    // Written by hand: two tables of the same name.
    Bytes bytes = rectest::fromHex("01 02 00 00 00");
    for (const CPrizeTable* table : {&first, &second}) {
        CPrizeConfig one(1);
        one.tables.clear();
        one.tableNames.clear();
        one.tables["Dup"] = *table;
        one.tableNames.push_back("Dup");
        const Bytes part = rectest::writeBytes(one, 256);
        bytes.insert(bytes.end(), part.begin() + 5, part.end());
    }
    CPrizeConfig read(1);
    ASSERT_TRUE(rectest::readBytes(read, bytes, 256));
    ASSERT_EQ(read.tableNames.size(), 2u);
    ASSERT_EQ(read.tables.size(), 1u);
    EXPECT_EQ(read.tables.begin()->second.tournamentTypes, std::vector<std::uint32_t>{1});
    try {
        rectest::writeBytes(read, 256);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string(e.what()), "CPrizeConfig::write elements count mismatch");
    }
}

TEST(PrizeConfig, HugeCountsFailTheStream) {
    const char* inputs[] = {
        "01 FF FF FF FF",
        // one table "A" claiming 2^32-1 tournament types
        "01 01 00 00 00 01 00 41 FF FF FF FF",
        // ... claiming a vast share row
        "01 01 00 00 00 01 00 41 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 FF FF FF 0F",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        CPrizeConfig config(1);
        EXPECT_FALSE(rectest::readBytes(config, rectest::fromHex(input), 300));
    }
}

TEST(PrizeConfig, TableLookups) {
    CPrizeConfig config(1);
    CPrizeTable sng;
    sng.tournamentTypes = {'G'};
    config.tables["Sng"] = sng;
    config.tableNames.push_back("Sng");

    EXPECT_EQ(config.getPrizeTable("Sng"), sng);
    EXPECT_EQ(config.getPrizeTable("Missing").placeRanges.size(), 21u);
    EXPECT_TRUE(config.hasPrizeTable(""));
    EXPECT_TRUE(config.hasPrizeTable("Sng"));
    EXPECT_FALSE(config.hasPrizeTable("Missing"));

    std::vector<tvl::base::CStringUtf8> names = {"keep"};
    config.getPrizeTableNames('S', names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(str(names[1]), "Default");
    names.clear();
    config.getPrizeTableNames('G', names);
    EXPECT_EQ(names.size(), 2u);
    config.getPrizeTableNames(CPrizeConfig::kAllTournamentTypes, names);
    EXPECT_EQ(names, config.getPrizeTableNames());

    config.tables.erase("Default");
    const CPrizeTable empty = config.getPrizeTable("Missing");
    EXPECT_TRUE(empty.placeRanges.empty() && empty.sizeRanges.empty() && empty.shares.empty() &&
                empty.tournamentTypes.empty());

    const CPrizeTable::TRanges ranges = {{0, 3}, {4, 7}, {10, 12}};
    EXPECT_EQ(CPrizeConfig::findRangeIndex(5, ranges), 1u);
    EXPECT_EQ(CPrizeConfig::findRangeIndex(9, ranges), 0u);
    EXPECT_EQ(CPrizeConfig::findRangeIndex(5, CPrizeTable::TRanges()), 0u);
}

TEST(PrizeConfig, SharesOfTheBuiltInTable) {
    const CPrizeConfig config(1);
    const CTournamentInfo t = tableTournament();

    struct Places {
        std::uint32_t players, places;
    } places[] = {{10, 4}, {3, 1}, {2000, 150}, {5, 2}, {150, 20}};
    for (const Places& c : places) {
        SCOPED_TRACE(c.players);
        EXPECT_EQ(config.getNumPrizePlaces(t, c.players), c.places);
    }

    EXPECT_DOUBLE_EQ(config.getAverageShare(t, 10, 14, 150), 0.012);
    EXPECT_DOUBLE_EQ(config.getAverageShare(t, 0, 1, 5), 0.5);
    EXPECT_DOUBLE_EQ(config.getAverageShare(t, 3, 1, 5), 0.0);
    EXPECT_DOUBLE_EQ(config.getAverageShare(t, 140, 4294967295u, 2000), 0.001 * 10 / (4294967295.0 - 139));

    const CPrizeTable table = config.getPrizeTable("Default");
    for (const CPrizeTable::TRange& size : table.sizeRanges) {
        SCOPED_TRACE(size.first);
        EXPECT_EQ(config.getTotalShare(t, size.first), 1.0);
        EXPECT_TRUE(config.isTotalShareComplete(t, size.first));
    }

    EXPECT_EQ(config.getPlayersForPlaces(t, 5), 21u);
    EXPECT_EQ(config.getPlayersForPlaces(t, 1), 0u);
    EXPECT_EQ(config.getPlayersForPlaces(t, 100000), 1501u);
}

TEST(PrizeConfig, PlacesByDistributionKind) {
    const CPrizeConfig config(1);
    struct Case {
        char kind;
        std::uint32_t players, places;
    } cases[] = {{'D', 9, 4}, {'F', 10, 5}, {'S', 2, 2}, {'S', 9, 3}, {'W', 100, 1}, {'P', 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CTournamentInfo t;
        t.prizeDistribution = c.kind;
        EXPECT_EQ(config.getNumPrizePlaces(t, c.players), c.places);
    }
}

TEST(PrizeConfig, ParticipatingPlayers) {
    CTournamentInfo t;
    t.numEntries = 10;
    t.maxPl = 6;
    t.numPlayersNotParticipated = 1;
    t.numPlayersKicked = 2;
    EXPECT_EQ(CPrizeConfig::getParticipatingPlayers(t), 7u);
    t.TT = 'G';
    EXPECT_EQ(CPrizeConfig::getParticipatingPlayers(t), 3u);
    t.numPlayersKicked = 50;  // never wraps below 0
    EXPECT_EQ(CPrizeConfig::getParticipatingPlayers(t), 0u);
}

TEST(PrizeConfig, ShortRowsAndMissingRowsCountAsZero) {
    CPrizeConfig config(1);
    CPrizeTable table;
    table.placeRanges = {{0, 0}, {1, 1}, {2, CPrizeTable::kOpenEnd}};
    table.sizeRanges = {{0, 10}, {11, 20}};
    table.shares = {{1.0}};
    config.tables["Short"] = table;
    config.tableNames.push_back("Short");
    CTournamentInfo t = tableTournament();
    t.prizeTableName = "Short";
    EXPECT_EQ(config.getNumPrizePlaces(t, 5), 1u);
    EXPECT_EQ(config.getNumPrizePlaces(t, 15), 0u);
    EXPECT_DOUBLE_EQ(config.getAverageShare(t, 0, 2, 5), 1.0 / 3);
    EXPECT_EQ(config.getTotalShare(t, 15), 0.0);
}

}  // namespace
