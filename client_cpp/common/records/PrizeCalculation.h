#pragma once

// The prize list of a tournament computed from its record and the prize
// tables: every prize distribution kind (table, simple, winner takes all,
// fifty-fifty, spin, double or nothing), satellite tickets and their
// leftover money, second prizes, token and special prizes, the merge with
// rows fixed by the server, the split by shoot-out rounds, the table of places
// paid per player count, and per-place amounts corrected for rounding.
//
// Places count from 0 (the winner); a range [from, to] includes both ends.
// Shares are fractions of 1; amounts are rounded with Poker::roundAmount and
// shares printed with Poker::formatPercentText (common/game/Money.h).

#include <cstdint>
#include <vector>

#include "common/game/Money.h"
#include "common/records/PrizeConfig.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

struct CPrizeCalcOptions {
    // A spin tournament's first place keeps ten twelfths; the rest goes to
    // places 1 and 2 in halves.
    bool splitSpinPrize = false;
};

// One standing read by the fifty-fifty and double-or-nothing rules.
struct CPrizeStanding {
    long long chips = 0;
    std::uint64_t position = 0;
    std::uint32_t ordinal = 0;
};
typedef std::vector<CPrizeStanding> TPrizeStandings;

struct CSecondPrizeContext {
    long long first = 0;    // not read by the computation itself
    long long pool = 0;     // the prize pool, for the token second prize
    long long players = 0;  // the player count of the 'W' second prize; 0: from the places
};

typedef std::vector<CTournamentPrizeDistribution> TPrizeRows;
typedef std::vector<CTournamentFuturePrizeDistribution> TFuturePrizeRows;

// The distributable pool: the virtual pool when set, else the prize pool
// unless an extra buy-in is added, else 0.
long long getDistributablePrizePool(const CTournamentInfoEx& tournament);
// Tickets the prize pool buys at the ticket price, rounded down; 0 without a
// price.
long long getTicketsFromPrizePool(const CTournamentInfoEx& tournament);
// The ticket places by the ticket distribution kind.
long long getTicketPlaces(const CTournamentInfoEx& tournament);
bool hasSatelliteTicket(const CTournamentInfoEx& tournament, std::uint32_t from, std::uint32_t to);
long long getTicketLeftover(const CTournamentInfoEx& tournament, std::uint32_t from, std::uint32_t to);
long long getTicketLeftoverAG(const CTournamentInfoEx& tournament, std::uint32_t from, std::uint32_t to);

// Main prize of each place of [from, to]; `share` is written for table
// distributions (callers set it to 0 first).
long long getMainPrize(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                       const CPrizeCalcOptions& options, long long pool, std::uint32_t from, std::uint32_t to,
                       double& share, long long chipCount, const TPrizeStandings& standings);
// getMainPrize, where a satellite paying every player a ticket gives the
// ticket leftover to the first places instead.
long long getMainPrizeForRow(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                             const CPrizeCalcOptions& options, long long pool, std::uint32_t from, std::uint32_t to,
                             double& share, long long chipCount, const TPrizeStandings& standings);
long long getSecondPrize(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                         const CSecondPrizeContext& context, std::uint32_t from, std::uint32_t to, double& share);

CTournamentPrizeDistribution buildPrizeRow(const CPrizeConfig& config, const CPrizeCalcOptions& options,
                                           const CTournamentInfoEx& tournament, std::uint32_t from, std::uint32_t to);
void buildPrizeRows(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                    const CPrizeCalcOptions& options, TPrizeRows& rows);
// The computed list, merged with the rows that the server fixed.
void calculatePrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                                const CPrizeCalcOptions& options, const TPrizeRows& fixedRows, TPrizeRows& rows);
void mergePrizeRows(const TPrizeRows& computed, const TPrizeRows& fixedRows, TPrizeRows& rows);

// Cuts the rows by the players of each shoot-out round, the last round
// holding the best places. `roundPlayers` lists each round's player count in
// round order.
void splitPrizeRowsByShootoutRounds(const TPrizeRows& rows, const std::vector<std::uint32_t>& roundPlayers,
                                    TPrizeRows& out);
template <class TRound>
void splitPrizeRowsByShootoutRounds(const TPrizeRows& rows, const std::vector<TRound>& rounds, TPrizeRows& out) {
    std::vector<std::uint32_t> players;
    players.reserve(rounds.size());
    for (const TRound& round : rounds) players.push_back(static_cast<std::uint32_t>(round.numPlayers));
    splitPrizeRowsByShootoutRounds(rows, players, out);
}

void calculateFuturePrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                                      TFuturePrizeRows& rows);

// One amount per place of [from, to]; from place 0 the list is corrected for
// rounding toward `targetTotal - alreadyPaid`. Both per-place lists throw
// tvl::base::EInvalidArgument for a range of more than ten million places.
std::vector<long long> getMainPrizePerPlace(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                                            const CPrizeCalcOptions& options, long long pool, std::uint32_t from,
                                            std::uint32_t to, double& share, long long chipCount,
                                            const TPrizeStandings& standings, long long targetTotal,
                                            long long alreadyPaid);
// From place 0 the list is corrected toward the second prize less the
// context's first value.
std::vector<long long> getSecondPrizePerPlace(const CPrizeConfig& config, const CTournamentInfoEx& tournament,
                                              const CSecondPrizeContext& context, std::uint32_t from,
                                              std::uint32_t to, double& share);
// Adds or takes 1 per amount in turn, from the first and wrapping round,
// min(|difference|, stepLimit) times.
void distributeRoundingDifference(long long targetTotal, long long stepLimit, std::vector<long long>& amounts);

// The ticket places, at most the entries still in play.
long long getCappedTicketPlaces(const CTournamentInfoEx& tournament);
// Whether the place wins a token ('A' and 'G' ticket distributions).
bool isTokenPrizePlace(const CTournamentInfoEx& tournament, std::uint32_t place);
bool hasSpecialPrize(const CTournamentInfoEx& tournament, std::uint32_t from, std::uint32_t to);
long long getFiftyFiftyPrizePer100Chips(const CTournamentInfoEx& tournament, std::uint32_t from);
long long getSecondPrizeTokenCount(const CTournamentInfoEx& tournament);
// The pool implied by `paid` already given to the first `places` places of
// a table distribution.
long long getPrizePoolFromPaidAmount(const CPrizeConfig& config, const CTournamentInfoEx& tournament, long long paid,
                                     std::uint32_t places);

}  // namespace Poker
