// The prize computation against worked examples: ticket places and
// leftovers, each distribution kind, row building with its cuts and rounding
// correction, the merge with fixed rows, shoot-out splits and the future
// table.

#include <gtest/gtest.h>

#include <string>

#include "common/records/PrizeCalculation.h"
#include "common/records/ShootoutRecords.h"
#include "RecordTestHelpers.h"

using namespace Poker;

namespace {

using rectest::str;

// A scheduled table tournament of `entries` entries at `buyIn`.
CTournamentInfoEx tournament(std::uint32_t entries, long long buyIn) {
    CTournamentInfoEx t;
    t.TT = 'S';
    t.prizeDistribution = 'T';
    t.numEntries = entries;
    t.buyIn = buyIn;
    return t;
}

// A configuration whose "Default" table has the given place ranges and one
// share row for every player count.
CPrizeConfig configWith(const CPrizeTable::TRanges& places, const CPrizeTable::TShares& shares) {
    CPrizeConfig config(1);
    CPrizeTable table;
    table.placeRanges = places;
    table.sizeRanges = {{0, CPrizeTable::kOpenEnd}};
    table.shares = {shares};
    config.tables["Default"] = table;
    return config;
}

struct Range {
    std::uint32_t from, to;
    long long amount;
};

void expectRows(const TPrizeRows& rows, const std::vector<Range>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].placeFrom, expected[i].from);
        EXPECT_EQ(rows[i].placeTo, expected[i].to);
        EXPECT_EQ(rows[i].mainPrizeAmount, expected[i].amount);
    }
}

TEST(PrizeTickets, TicketPlacesByKind) {
    CTournamentInfoEx t = tournament(10, 100);  // pool 1000
    t.shadowCopyPrizePool = 1000;                // the pool of distribution 'G'
    struct Case {
        char kind;
        long long price;
        std::uint32_t parameter;
        long long places;
    } cases[] = {{'A', 300, 1, 3}, {'G', 300, 1, 3}, {'T', 250, 1, 4}, {'T', 0, 1, 0},
                 {'F', 300, 7, 7}, {'P', 300, 15, 2}, {' ', 300, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        t.ticketDistribution = c.kind;
        t.ticketPrice = c.price;
        t.ticketCountParameter = c.parameter;
        EXPECT_EQ(getTicketPlaces(t), c.places);
    }

    t.ticketDistribution = 'T';
    t.ticketPrice = 300;  // K = 3
    EXPECT_FALSE(hasSatelliteTicket(t, 0, 0));
    t.flags = 1u << 6;
    EXPECT_TRUE(hasSatelliteTicket(t, 0, 2));
    EXPECT_FALSE(hasSatelliteTicket(t, 0, 3));
    t.ticketDistribution = 'F';
    t.ticketCountParameter = 3;
    EXPECT_TRUE(hasSatelliteTicket(t, 2, 9));
    EXPECT_FALSE(hasSatelliteTicket(t, 3, 3));

    t.numPlayersLeft = 2;
    EXPECT_EQ(getCappedTicketPlaces(t), 2);
}

TEST(PrizeTickets, Leftovers) {
    CTournamentInfoEx t = tournament(10, 100);
    t.ticketDistribution = 'A';
    t.ticketPrice = 300;
    EXPECT_EQ(getTicketLeftoverAG(t, 3, 3), 100);
    EXPECT_EQ(getTicketLeftoverAG(t, 2, 5), (1000 - 2 * 300) / 4);
    EXPECT_EQ(getTicketLeftoverAG(t, 4, 9), 0);
    EXPECT_EQ(getTicketLeftover(t, 0, 3), 1000 / 4);
    EXPECT_EQ(getTicketLeftover(t, 0, 2), 0);
    t.suppressTicketLeftover = true;
    EXPECT_EQ(getTicketLeftoverAG(t, 3, 3), 0);
    EXPECT_EQ(getTicketLeftover(t, 0, 3), 0);
}

TEST(PrizeRows, TokensFromThePoolCutTheRangeAtTheTicketPlaces) {
    const CPrizeConfig config = configWith({{0, 9}, {10, CPrizeTable::kOpenEnd}}, {0.1, 0.0});
    CTournamentInfoEx t = tournament(10, 100);  // P = 1000
    t.ticketDistribution = 'A';
    t.ticketPrice = 300;  // K = 3, leftover of place 3 = 100
    TPrizeRows rows;
    buildPrizeRows(config, t, CPrizeCalcOptions(), rows);
    expectRows(rows, {{0, 2, 0}, {3, 3, 100}});
    EXPECT_TRUE(rows[0].tokenPrize);
    EXPECT_FALSE(rows[1].tokenPrize);
    EXPECT_FALSE(rows[0].satteliteTicket);

    // With a second prize the places after the tickets stay listed.
    t.prize2 = 700;
    t.prize2Distribution = 'P';
    t.numPrize2Places = 8;
    buildPrizeRows(config, t, CPrizeCalcOptions(), rows);
    expectRows(rows, {{0, 2, 0}, {3, 3, 100}, {4, 9, 0}});
    EXPECT_EQ(rows[2].secondPrizeAmount, 58);  // 700 * (4 / 8) / 6
    EXPECT_EQ(str(rows[2].secondPrizePercent), "8.3");
}

TEST(PrizeRows, DistributionKinds) {
    const CPrizeConfig config(1);
    const CPrizeCalcOptions plain;

    CTournamentInfoEx winner = tournament(10, 100);
    winner.prizeDistribution = 'W';
    TPrizeRows rows;
    buildPrizeRows(config, winner, plain, rows);
    expectRows(rows, {{0, 0, 1000}});

    CTournamentInfoEx simple = tournament(4, 100);
    simple.prizeDistribution = 'S';
    double share = 0;
    const long long pool = 1000;
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 0, 0, share, 0, TPrizeStandings()), 900);
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 1, 1, share, 0, TPrizeStandings()), 100);
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 2, 2, share, 0, TPrizeStandings()), 0);
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 1, 3, share, 0, TPrizeStandings()), 0);
    simple.numEntries = 9;  // five or more: 3b, 2b, b
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 0, 2, share, 0, TPrizeStandings()), 1000);
    EXPECT_EQ(getMainPrize(config, simple, plain, pool, 0, 0, share, 0, TPrizeStandings()), 700);

    CTournamentInfoEx spin = tournament(3, 0);
    spin.prizeDistribution = 'P';
    spin.spinTotalPrizeAmount = 1200;
    CPrizeCalcOptions split;
    split.splitSpinPrize = true;
    struct SpinCase {
        std::uint32_t from, to;
        long long whole, split;
    } spins[] = {{0, 0, 1200, 1000}, {1, 1, 0, 100}, {2, 2, 0, 100}, {3, 3, 0, 0},
                 {0, 2, 1200, 1200}, {0, 1, 1200, 1100}, {1, 2, 0, 100}, {3, 5, 0, 0}};
    for (const SpinCase& c : spins) {
        SCOPED_TRACE(std::to_string(c.from) + "-" + std::to_string(c.to));
        EXPECT_EQ(getMainPrize(config, spin, plain, 0, c.from, c.to, share, 0, TPrizeStandings()), c.whole);
        EXPECT_EQ(getMainPrize(config, spin, split, 0, c.from, c.to, share, 0, TPrizeStandings()), c.split);
    }

    CTournamentInfoEx table = tournament(150, 100);
    share = 0;
    EXPECT_EQ(getMainPrize(config, table, plain, 15000, 10, 14, share, 0, TPrizeStandings()), 180);
    EXPECT_DOUBLE_EQ(share, 0.012);
}

TEST(PrizeRows, DoubleOrNothingAndFiftyFifty) {
    const CPrizeConfig config(1);
    const CPrizeCalcOptions plain;
    double share = 0;

    CTournamentInfoEx tiny = tournament(1, 100);
    tiny.TT = 'G';
    tiny.maxPl = 1;
    for (char kind : {'D', 'F'}) {
        SCOPED_TRACE(kind);
        tiny.prizeDistribution = kind;
        TPrizeRows rows;
        buildPrizeRows(config, tiny, plain, rows);
        EXPECT_TRUE(rows.empty());  // the range [0, 4294967295] pays nothing
        EXPECT_EQ(getMainPrize(config, tiny, plain, 100, 0, 0xFFFFFFFFu, share, 0, TPrizeStandings()), 0);
    }

    CTournamentInfoEx don = tournament(10, 100);
    don.TT = 'G';
    don.maxPl = 10;
    don.prizeDistribution = 'D';
    TPrizeRows rows;
    buildPrizeRows(config, don, plain, rows);
    // Without tickets K is 0 and its "leftover" is the whole pool, so the
    // winner's place is listed on its own, paid like the others.
    expectRows(rows, {{0, 0, 200}, {1, 4, 200}});
    TPrizeStandings standings(2);
    standings[0].position = 7;  // not among the paid half
    standings[1].position = 2;
    standings[1].ordinal = 3;
    EXPECT_EQ(getMainPrize(config, don, plain, 1000, 0, 0, share, 0, standings), 250);

    CTournamentInfoEx fifty = don;
    fifty.prizeDistribution = 'F';
    fifty.startFunds = 1000;
    buildPrizeRows(config, fifty, plain, rows);
    expectRows(rows, {{0, 0, 100}, {1, 4, 100}});
    // (1000 / 2) * 10000 / (10 * 1000)
    EXPECT_EQ(rows[0].fiftyFiftyPrizePer100Chips, 500);
    standings[0].chips = 100;
    standings[1].chips = 400;
    EXPECT_EQ(getMainPrize(config, fifty, plain, 1000, 0, 0, share, 200, standings), 125 + 500 * 200 / 400);
}

TEST(PrizeRows, StandingsDivisorOfZeroPaysNothing) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(10, 100);
    t.TT = 'G';
    t.maxPl = 10;
    TPrizeStandings standings(1);
    standings[0].position = 0;
    standings[0].ordinal = 0xFFFFFFFFu;  // its successor wraps to 0
    double share = 0;
    for (char kind : {'D', 'F'}) {
        SCOPED_TRACE(kind);
        t.prizeDistribution = kind;
        EXPECT_EQ(getMainPrize(config, t, CPrizeCalcOptions(), 1LL << 40, 0, 0, share, 0, standings), 0);
    }
    standings[0].ordinal = 1;  // two paid places share the pool
    t.prizeDistribution = 'D';
    EXPECT_EQ(getMainPrize(config, t, CPrizeCalcOptions(), 1000, 0, 0, share, 0, standings), 500);
}

TEST(PrizeRows, RoundingCorrectionOfTheWinnersRow) {
    struct Case {
        double second;
        long long winner;
    } cases[] = {{0.493, 507}, {0.48, 500}, {0.5, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        const CPrizeConfig config = configWith({{0, 0}, {1, 1}, {2, CPrizeTable::kOpenEnd}}, {0.5, c.second, 0.0});
        TPrizeRows rows;
        buildPrizeRows(config, tournament(10, 100), CPrizeCalcOptions(), rows);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].mainPrizeAmount, c.winner);
        EXPECT_EQ(str(rows[0].mainPrizePercent), "50.0");
    }
}

TEST(PrizeRows, SatelliteWhereEveryPlayerWinsATicket) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t;
    t.TT = 'G';
    t.state = 'G';
    t.maxPl = 6;
    t.buyIn = 100;  // P = 600
    t.prizeDistribution = 'T';
    t.ticketDistribution = 'T';
    t.ticketPrice = 90;  // K = 6, leftover 60
    double share = 0;
    const CPrizeCalcOptions plain;
    EXPECT_EQ(getMainPrizeForRow(config, t, plain, 600, 0, 0, share, 0, TPrizeStandings()), 60);
    EXPECT_EQ(getMainPrizeForRow(config, t, plain, 600, 0, 2, share, 0, TPrizeStandings()), 20);
    EXPECT_EQ(getMainPrizeForRow(config, t, plain, 600, 1, 1, share, 0, TPrizeStandings()), 0);
    // A scheduled tournament in registration keeps the plain amount.
    t.TT = 'S';
    t.numEntries = 6;
    EXPECT_EQ(getMainPrizeForRow(config, t, plain, 600, 0, 0, share, 0, TPrizeStandings()), 0);
}

TEST(PrizeRows, SecondPrizeKinds) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(10, 100);
    t.prize2 = 300;
    double share = 0;
    CSecondPrizeContext context;

    t.prize2Distribution = 'P';
    t.numPrize2Places = 3;
    EXPECT_EQ(getSecondPrize(config, t, context, 1, 1, share), 100);
    EXPECT_EQ(getSecondPrize(config, t, context, 1, 4, share), 50);
    EXPECT_EQ(getSecondPrize(config, t, context, 3, 4, share), 0);
    share = 0.5;
    EXPECT_EQ(getSecondPrize(config, t, context, 4, 2, share), 0);
    EXPECT_EQ(share, 0.0);

    t.prize2Distribution = 'S';
    t.numPrize2Places = 0;  // the participating entries: 10
    EXPECT_EQ(getSecondPrize(config, t, context, 0, 0, share), 138);  // 300 * 0.46

    t.prize2Distribution = 'T';
    t.prize2TokenDivisor = 250;
    context.pool = 1000;  // four tokens: places 0 to 3
    EXPECT_EQ(getSecondPrize(config, t, context, 3, 3, share), 300);
    EXPECT_EQ(getSecondPrize(config, t, context, 4, 4, share), 0);
    EXPECT_EQ(getSecondPrizeTokenCount(t), 4);

    t.prize2Distribution = 'W';
    t.numPrize2Places = 5;  // paid first by 21 players: 0.43 to the winner
    context.players = 0;
    EXPECT_EQ(getSecondPrize(config, t, context, 0, 0, share), 129);

    t.prizeDistribution = 'W';
    EXPECT_EQ(getSecondPrize(config, t, context, 0, 0, share), 300);
    EXPECT_EQ(getSecondPrize(config, t, context, 1, 1, share), 0);
}

TEST(PrizeMerge, FixedSinglePlaceCutsAComputedRange) {
    TPrizeRows computed(1);
    computed[0].placeFrom = 4;
    computed[0].placeTo = 9;
    computed[0].mainPrizeAmount = 10;
    TPrizeRows fixed(1);
    fixed[0].placeFrom = fixed[0].placeTo = 5;
    fixed[0].mainPrizeAmount = 50;
    TPrizeRows rows;
    mergePrizeRows(computed, fixed, rows);
    expectRows(rows, {{4, 4, 10}, {5, 5, 50}, {6, 9, 10}});
}

TEST(PrizeMerge, ComputedRowsAroundAndBetweenFixedRows) {
    TPrizeRows computed(4);
    computed[0].placeFrom = 0, computed[0].placeTo = 0, computed[0].mainPrizeAmount = 1;  // inside fixed: dropped
    computed[1].placeFrom = 1, computed[1].placeTo = 4, computed[1].mainPrizeAmount = 2;  // between two fixed rows
    computed[2].placeFrom = 6, computed[2].placeTo = 9, computed[2].mainPrizeAmount = 3;  // overlaps the second
    computed[3].placeFrom = 12, computed[3].placeTo = 20, computed[3].mainPrizeAmount = 4;  // untouched
    TPrizeRows fixed(2);
    fixed[0].placeFrom = 0, fixed[0].placeTo = 1, fixed[0].mainPrizeAmount = 100;
    fixed[1].placeFrom = 4, fixed[1].placeTo = 7, fixed[1].mainPrizeAmount = 50;
    TPrizeRows rows;
    mergePrizeRows(computed, fixed, rows);
    expectRows(rows, {{0, 1, 100}, {2, 3, 2}, {4, 7, 50}, {8, 9, 3}, {12, 20, 4}});

    // Without computed rows the fixed rows stand as given.
    TPrizeRows alone;
    mergePrizeRows(TPrizeRows(), fixed, alone);
    expectRows(alone, {{0, 1, 100}, {4, 7, 50}});
}

TEST(PrizeMerge, CalculationMergesDisagreeingFixedRows) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(10, 100);  // 460, 290, 160, 90
    t.finishLRAfterFPLT = false;
    t.prize2 = 300;
    t.prize2Distribution = 'P';
    t.numPrize2Places = 3;

    TPrizeRows rows;
    TPrizeRows agreeing(1);
    agreeing[0].placeFrom = agreeing[0].placeTo = 1;
    agreeing[0].mainPrizeAmount = 290;
    calculatePrizeDistribution(config, t, CPrizeCalcOptions(), agreeing, rows);
    expectRows(rows, {{0, 0, 460}, {1, 1, 290}, {2, 2, 160}, {3, 3, 90}});

    TPrizeRows fixed(2);
    fixed[0].placeFrom = fixed[0].placeTo = 1;
    fixed[0].mainPrizeAmount = 999;
    fixed[1].placeFrom = fixed[1].placeTo = 2;
    fixed[1].mainPrizeAmount = 999;
    calculatePrizeDistribution(config, t, CPrizeCalcOptions(), fixed, rows);
    // The two fixed places paid alike become one group; computed rows from
    // the first fixed place on give way.
    expectRows(rows, {{0, 0, 460}, {1, 2, 999}});
    // The second prize of the fixed places is that of their own range.
    EXPECT_EQ(rows[1].secondPrizeAmount, 100);
    EXPECT_EQ(str(rows[1].secondPrizePercent), "33.3");
    // The share of places 1 and 2, (0.29 + 0.16) / 2, cut to tenths.
    EXPECT_EQ(rows[1].mainPrizePercent, formatPercentText(config.getAverageShare(t, 1, 2, 10)));
    EXPECT_EQ(str(rows[1].mainPrizePercent).substr(0, 3), "22.");
    EXPECT_EQ(rows[0].secondPrizeAmount, 100);

    t.sharedPrizeType = 'S';
    calculatePrizeDistribution(config, t, CPrizeCalcOptions(), fixed, rows);
    EXPECT_EQ(str(rows[1].mainPrizePercent), "99.9");
}

TEST(PrizeShootout, RowsCutByRounds) {
    TPrizeRows rows(1);
    rows[0].placeFrom = 0;
    rows[0].placeTo = 11;
    rows[0].mainPrizeAmount = 7;
    TPrizeRows out;
    splitPrizeRowsByShootoutRounds(rows, std::vector<std::uint32_t>{10, 2}, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].placeFrom, 0u);
    EXPECT_EQ(out[0].placeTo, 1u);
    EXPECT_EQ(out[0].shootoutRound, 1u);
    EXPECT_EQ(out[1].placeFrom, 2u);
    EXPECT_EQ(out[1].placeTo, 11u);
    EXPECT_EQ(out[1].shootoutRound, 0u);
    EXPECT_EQ(out[1].mainPrizeAmount, 7);

    // Several rows sharing the last round's places.
    TPrizeRows places(3);
    for (std::uint32_t i = 0; i < 3; ++i) places[i].placeFrom = places[i].placeTo = i;
    splitPrizeRowsByShootoutRounds(places, std::vector<std::uint32_t>{9, 3}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].shootoutRound, 1u);

    splitPrizeRowsByShootoutRounds(rows, std::vector<std::uint32_t>{10, 0}, out);
    EXPECT_EQ(out, rows);
    splitPrizeRowsByShootoutRounds(rows, std::vector<std::uint32_t>(), out);
    EXPECT_EQ(out, rows);

    std::vector<CTournamentShootoutRoundInfo> rounds(2);
    rounds[0].numPlayers = 10;
    rounds[1].numPlayers = 2;
    splitPrizeRowsByShootoutRounds(rows, rounds, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].shootoutRound, 1u);
}

TEST(PrizeShootout, RoundWithoutPlayersGetsNoRow) {
    TPrizeRows rows(1);
    rows[0].placeFrom = 0;
    rows[0].placeTo = 11;
    TPrizeRows out;
    struct Case {
        std::vector<std::uint32_t> rounds;
        std::vector<Range> expected;  // amounts unused: the shoot-out round instead
    } cases[] = {
        // An empty middle round: its places go to the next round down.
        {{10, 0, 2}, {{0, 1, 2}, {2, 11, 0}}},
        // An empty first round ends the split without a row for it.
        {{0, 2}, {{0, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds.size());
        splitPrizeRowsByShootoutRounds(rows, c.rounds, out);
        ASSERT_EQ(out.size(), c.expected.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].placeFrom, c.expected[i].from);
            EXPECT_EQ(out[i].placeTo, c.expected[i].to);
            EXPECT_EQ(out[i].shootoutRound, static_cast<std::uint32_t>(c.expected[i].amount));
        }
    }
}

TEST(PrizeFuture, TablesByDistribution) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(0, 100);
    TFuturePrizeRows rows;

    t.prizeDistribution = 'W';
    t.ticketDistribution = 'T';
    t.ticketPrice = 100;
    calculateFuturePrizeDistribution(config, t, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].playersFrom, 0u);
    EXPECT_EQ(rows[0].playersTo, 4294967295u);
    EXPECT_EQ(rows[0].numPrizePlaces, 1u);
    EXPECT_EQ(rows[0].numTicketPlacesFrom, 0u);
    EXPECT_EQ(rows[0].numTicketPlacesTo, 4294967295u);

    t.prizeDistribution = 'T';
    t.ticketDistribution = 'A';
    calculateFuturePrizeDistribution(config, t, rows);
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[1].playersFrom, 4u);
    EXPECT_EQ(rows[1].playersTo, 7u);
    EXPECT_EQ(rows[1].numPrizePlaces, 2u);
    EXPECT_EQ(rows[1].numTicketPlacesFrom, 4u);  // 4 entries * 100 / 100
    EXPECT_EQ(rows[1].numTicketPlacesTo, 7u);
    EXPECT_EQ(rows[14].numPrizePlaces, 150u);

    t.prizeDistribution = 'F';
    calculateFuturePrizeDistribution(config, t, rows);
    EXPECT_TRUE(rows.empty());
}

TEST(PrizePerPlace, ListsAndRoundingDifference) {
    std::vector<long long> amounts = {3, 3};
    distributeRoundingDifference(10, 100, amounts);
    EXPECT_EQ(amounts, (std::vector<long long>{5, 5}));
    amounts = {3, 3, 3};
    distributeRoundingDifference(11, 100, amounts);
    EXPECT_EQ(amounts, (std::vector<long long>{4, 4, 3}));
    amounts = {3, 3};
    distributeRoundingDifference(10, 1, amounts);
    EXPECT_EQ(amounts, (std::vector<long long>{4, 3}));
    amounts = {3, 3};
    distributeRoundingDifference(1, 100, amounts);
    EXPECT_EQ(amounts, (std::vector<long long>{0, 1}));
    amounts.clear();
    distributeRoundingDifference(5, 100, amounts);
    EXPECT_TRUE(amounts.empty());

    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(4, 100);
    t.prizeDistribution = 'S';
    double share = 0;
    EXPECT_EQ(getMainPrizePerPlace(config, t, CPrizeCalcOptions(), 1000, 0, 1, share, 0, TPrizeStandings(), 1000, 0),
              (std::vector<long long>{950, 950}));  // the range's 1000 per place, 100 steps toward 1000
    EXPECT_EQ(getMainPrizePerPlace(config, t, CPrizeCalcOptions(), 1000, 1, 2, share, 0, TPrizeStandings(), 1000, 0),
              (std::vector<long long>{100, 100}));

    t.prize2 = 301;
    t.prize2Distribution = 'P';
    t.numPrize2Places = 3;
    EXPECT_EQ(getSecondPrizePerPlace(config, t, CSecondPrizeContext(), 0, 2, share),
              (std::vector<long long>{101, 100, 100}));
}

TEST(PrizeHelpers, SpecialPrizeAndImpliedPool) {
    const CPrizeConfig config(1);
    CTournamentInfoEx t = tournament(10, 100);
    EXPECT_FALSE(hasSpecialPrize(t, 0, 0));
    t.flags = CTournamentInfo::FLAG_SPECIAL_PRIZE;
    EXPECT_TRUE(hasSpecialPrize(t, 0, 0));
    EXPECT_FALSE(hasSpecialPrize(t, 0, 1));
    EXPECT_TRUE(buildPrizeRow(config, CPrizeCalcOptions(), t, 0, 0).specialPrize);

    t.ticketDistribution = 'G';
    t.ticketPrice = 300;
    t.shadowCopyPrizePool = 1000;
    EXPECT_TRUE(isTokenPrizePlace(t, 2));
    EXPECT_FALSE(isTokenPrizePlace(t, 3));

    CTournamentInfoEx pool = tournament(10, 100);
    EXPECT_EQ(getPrizePoolFromPaidAmount(config, pool, 0, 1), 1000);
    pool.guaranteedPrize = 2000;
    EXPECT_EQ(getPrizePoolFromPaidAmount(config, pool, 460, 1), 2000);
    pool.guaranteedPrize = 500;
    // (1000 - 460) / (0.46 + 1 - 1)
    EXPECT_EQ(getPrizePoolFromPaidAmount(config, pool, 460, 1), 1173);
}

}  // namespace
