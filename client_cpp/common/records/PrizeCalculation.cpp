#include "common/records/PrizeCalculation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const std::uint32_t kOpenEnd = 0xFFFFFFFFu;
// A per-place amount list longer than this is refused rather than allocated.
const std::uint64_t kMaxPlacesPerList = 10000000;

const long long kMaxAmount = std::numeric_limits<long long>::max();
const long long kMinAmount = std::numeric_limits<long long>::min();

// A double cut toward zero into the 64-bit range (NaN gives 0).
long long truncToAmount(long double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<long double>(kMaxAmount)) return kMaxAmount;
    if (value <= static_cast<long double>(kMinAmount)) return kMinAmount;
    return static_cast<long long>(value);
}

// Amount arithmetic wraps instead of overflowing: amounts come from the wire.
long long mul(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) * static_cast<unsigned long long>(b));
}
long long add(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) + static_cast<unsigned long long>(b));
}
long long sub(long long a, long long b) {
    return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
}
// Division cut toward zero; 0 for a divisor of 0 and no overflow.
long long divide(long long a, long long b) {
    if (b == 0) return 0;
    if (b == -1) return sub(0, a);
    return a / b;
}

std::uint64_t placeCount(std::uint32_t from, std::uint32_t to) {
    return static_cast<std::uint64_t>(to) + 1 - from;
}

bool isTicketFromPool(std::int32_t kind) { return kind == 'A' || kind == 'G' || kind == 'T'; }

bool isSatellite(const CTournamentInfoEx& t) { return (t.flags & (1u << 6)) != 0; }

std::uint32_t participatingPlayers(const CTournamentInfoEx& t) { return CPrizeConfig::getParticipatingPlayers(t); }

long long prizePool(const CTournamentInfoEx& t) { return t.getPrizePool(); }

// The leftover of the ticket distribution in use for the place K alone.
long long leftoverAtTicketPlaces(const CTournamentInfoEx& t, long long k) {
    if (k < 0 || k > static_cast<long long>(kOpenEnd)) return 0;
    const std::uint32_t place = static_cast<std::uint32_t>(k);
    return (t.ticketDistribution == 'A' || t.ticketDistribution == 'G') ? getTicketLeftoverAG(t, place, place)
                                                                         : getTicketLeftover(t, place, place);
}

CTournamentPrizeDistribution rowWithRange(const CTournamentPrizeDistribution& row, std::uint32_t from,
                                          std::uint32_t to) {
    CTournamentPrizeDistribution copy(row);
    copy.placeFrom = from;
    copy.placeTo = to;
    return copy;
}

bool inside(const CTournamentPrizeDistribution& inner, const CTournamentPrizeDistribution& outer) {
    return outer.placeFrom <= inner.placeFrom && inner.placeTo <= outer.placeTo;
}

bool overlaps(const CTournamentPrizeDistribution& a, const CTournamentPrizeDistribution& b) {
    return a.placeFrom <= b.placeTo && b.placeFrom <= a.placeTo;
}

bool holds(const CTournamentPrizeDistribution& row, std::uint32_t place) {
    return row.placeFrom <= place && place <= row.placeTo;
}

bool isEmptyRow(const CTournamentPrizeDistribution& r) {
    return r.mainPrizeAmount == 0 && r.secondPrizeAmount == 0 && r.fiftyFiftyPrizePer100Chips == 0 &&
           !r.satteliteTicket && !r.specialPrize && !r.tokenPrize;
}

// Adds `count` times `part`, place by place for short runs.
double repeatedSum(double part, std::uint64_t count) {
    if (count > 4096) return part * static_cast<double>(count);
    double sum = 0.0;
    for (std::uint64_t i = 0; i < count; ++i) sum += part;
    return sum;
}

std::vector<long long> repeatedAmounts(long long amount, std::uint32_t from, std::uint32_t to) {
    if (from > to) return std::vector<long long>();
    const std::uint64_t count = placeCount(from, to);
    if (count > kMaxPlacesPerList) throw tvl::base::EInvalidArgument("prize list: too many places in one range");
    return std::vector<long long>(static_cast<std::size_t>(count), amount);
}

}  // namespace

long long getDistributablePrizePool(const CTournamentInfoEx& t) { return t.getEffectivePrizePool(); }

long long getTicketsFromPrizePool(const CTournamentInfoEx& t) {
    if (t.ticketPrice == 0) return 0;
    return truncToAmount(std::floor(static_cast<long double>(prizePool(t)) / static_cast<long double>(t.ticketPrice)));
}

long long getTicketPlaces(const CTournamentInfoEx& t) {
    switch (t.ticketDistribution) {
        case 'A':
        case 'G':
        case 'T': return getTicketsFromPrizePool(t);
        case 'F': return t.ticketCountParameter;
        case 'P':
            return truncToAmount(std::ceil(static_cast<long double>(t.ticketCountParameter) *
                                           static_cast<long double>(t.numEntries) / 100.0L));
        default: return 0;
    }
}

bool hasSatelliteTicket(const CTournamentInfoEx& t, std::uint32_t from, std::uint32_t to) {
    if (!isSatellite(t)) return false;
    const long long k = getTicketPlaces(t);
    return t.ticketDistribution == 'T' ? static_cast<long long>(to) < k : static_cast<long long>(from) < k;
}

long long getTicketLeftover(const CTournamentInfoEx& t, std::uint32_t from, std::uint32_t to) {
    if (t.suppressTicketLeftover) return 0;
    const long long k = getTicketPlaces(t);
    if (k < static_cast<long long>(from) || k > static_cast<long long>(to)) return 0;
    return divide(sub(prizePool(t), mul(from, t.ticketPrice)), static_cast<long long>(placeCount(from, to)));
}

long long getTicketLeftoverAG(const CTournamentInfoEx& t, std::uint32_t from, std::uint32_t to) {
    if (t.suppressTicketLeftover) return 0;
    const long long k = getTicketPlaces(t);
    const long long p = prizePool(t);
    if (from == to && static_cast<long long>(from) == k) return sub(p, mul(to, t.ticketPrice));
    if (k < static_cast<long long>(from) || k > static_cast<long long>(to)) return 0;
    const std::int32_t count = static_cast<std::int32_t>(static_cast<std::uint32_t>(to - from + 1u));
    if (count <= 0) return 0;
    return divide(sub(p, mul(from, t.ticketPrice)), count);
}

long long getMainPrize(const CPrizeConfig& config, const CTournamentInfoEx& t, const CPrizeCalcOptions& options,
                       long long pool, std::uint32_t from, std::uint32_t to, double& share, long long chipCount,
                       const TPrizeStandings& standings) {
    if (t.ticketDistribution == 'A' || t.ticketDistribution == 'G') {
        share = 0;
        return getTicketLeftoverAG(t, from, to);
    }
    if (t.ticketDistribution == 'T') {
        share = 0;
        return getTicketLeftover(t, from, to);
    }
    switch (t.prizeDistribution) {
        case 'W': return (from == 0 && to == 0) ? pool : 0;
        case 'D':
        case 'F': {
            const std::uint32_t half = t.maxPl / 2;
            if (from >= half) return 0;
            long long divisor = half;
            for (const CPrizeStanding& s : standings) {
                if (s.position < half) {
                    // The ordinal's successor in 32 bits: the last ordinal wraps
                    // to a divisor of 0, which pays nothing.
                    divisor = static_cast<std::uint32_t>(s.ordinal + 1u);
                    break;
                }
            }
            if (t.prizeDistribution == 'D') return divide(pool, divisor);
            const long long halfPool = pool / 2;
            const long long base = divide(halfPool, divisor);
            if (standings.empty()) return base;
            long long stacks = 0;
            for (const CPrizeStanding& s : standings)
                if (s.position < half) stacks = add(stacks, s.chips);
            if (stacks == 0) return base;
            return add(base, divide(mul(halfPool, chipCount), stacks));
        }
        case 'P': {
            const long long total = t.spinTotalPrizeAmount;
            if (total == 0) return 0;
            const long long first = options.splitSpinPrize ? mul(total, 10) / 12 : total;
            const long long rest = sub(total, first) / 2;
            if (from == to) {
                if (from == 0) return first;
                return (from == 1 || from == 2) ? rest : 0;
            }
            if (from > to) return 0;
            if (from == 1 || from == 2) return rest;
            if (from >= 3) return 0;
            return to == 1 ? add(first, rest) : add(first, mul(2, rest));
        }
        case 'S': {
            const std::uint32_t n = std::min<std::uint32_t>(participatingPlayers(t), 5);
            if (n == 0 || to > 2 || to < from) return 0;
            const long long b = t.buyIn;
            long long amounts[3] = {0, 0, 0};
            if (n == 2) {
                amounts[0] = pool;
            } else if (n == 3 || n == 4) {
                amounts[0] = sub(pool, b);
                amounts[1] = b;
            } else if (n == 5) {
                amounts[0] = sub(pool, mul(3, b));
                amounts[1] = mul(2, b);
                amounts[2] = b;
            }
            long long sum = 0;
            for (std::uint32_t place = from; place <= to; ++place) sum = add(sum, amounts[place]);
            return sum;
        }
        case 'T':
            share = config.getAverageShare(t, from, to, participatingPlayers(t));
            return roundAmount(static_cast<long double>(pool) * share);
        default: return 0;
    }
}

long long getMainPrizeForRow(const CPrizeConfig& config, const CTournamentInfoEx& t, const CPrizeCalcOptions& options,
                             long long pool, std::uint32_t from, std::uint32_t to, double& share, long long chipCount,
                             const TPrizeStandings& standings) {
    const long long amount = getMainPrize(config, t, options, pool, from, to, share, chipCount, standings);
    if (!isTicketFromPool(t.ticketDistribution)) return amount;
    if (from != 0 && amount < 1) return amount;
    const bool lateRegistrationFlag = (t.flags & CTournamentInfo::FLAG_LATE_REGISTRATION) != 0;
    if (t.lateRegistrationTimeLimit != 0 && !(t.TT == 'S' && !lateRegistrationFlag)) return amount;
    const long long k = getTicketPlaces(t);
    const long long leftover = leftoverAtTicketPlaces(t, k);
    long long players;
    if (t.state == 'A' || t.state == 'G' || t.state == 'S') {
        if (t.TT != 'G') return amount;
        players = t.maxPl;
    } else if (t.state == 'R') {
        players = t.numEntries;
    } else {
        return amount;
    }
    if (players == 0 || leftover < 1 || k != players) return amount;
    if (t.prizeDistribution == 'T' && !config.isTotalShareComplete(t, participatingPlayers(t))) return amount;
    // Every player wins a ticket: the leftover goes to the first places.
    if (from != 0) return amount < 0 ? amount : 0;
    return leftover / (std::min<long long>(k, to) + 1);
}

long long getSecondPrize(const CPrizeConfig& config, const CTournamentInfoEx& t, const CSecondPrizeContext& context,
                         std::uint32_t from, std::uint32_t to, double& share) {
    if (t.prizeDistribution == 'D' || t.prizeDistribution == 'F' || t.prizeDistribution == 'W')
        return from == 0 ? t.prize2 : 0;
    switch (t.prize2Distribution) {
        case 'P': {
            const std::uint32_t n = t.numPrize2Places == 0 ? 1 : t.numPrize2Places;
            const std::uint32_t count = static_cast<std::uint32_t>(to - from + 1u);
            if (from > to) {
                share = 0;
            } else if (count == 0) {
                return 0;
            } else if (from < n) {
                const std::uint32_t last = std::min(to, n - 1);
                share = repeatedSum(1.0 / n, placeCount(from, last)) / static_cast<double>(count);
            } else {
                share = 0;
            }
            return roundAmount(static_cast<long double>(t.prize2) * share);
        }
        case 'S': {
            std::uint32_t n = t.numPrize2Places;
            if (n == 0) {
                const std::int64_t players = static_cast<std::int64_t>(t.numEntries) -
                                             static_cast<std::int64_t>(t.numPlayersNotParticipated) -
                                             static_cast<std::int64_t>(t.numPlayersKicked);
                n = static_cast<std::uint32_t>(std::max<std::int64_t>(players, 0));
            }
            share = config.getAverageShare(t, from, to, n);
            return roundAmount(static_cast<long double>(t.prize2) * share);
        }
        case 'T': {
            const std::uint32_t d = t.prize2TokenDivisor;
            if (d == 0) return 0;
            const std::uint32_t tokens = static_cast<std::uint32_t>(context.pool / static_cast<long long>(d));
            return tokens > to ? t.prize2 : 0;
        }
        case 'W': {
            std::uint32_t n = static_cast<std::uint32_t>(context.players);
            if (n == 0) n = config.getPlayersForPlaces(t, t.numPrize2Places);
            share = config.getAverageShare(t, from, to, n);
            return roundAmount(static_cast<long double>(t.prize2) * share);
        }
        default: return 0;
    }
}

CTournamentPrizeDistribution buildPrizeRow(const CPrizeConfig& config, const CPrizeCalcOptions& options,
                                           const CTournamentInfoEx& t, std::uint32_t from, std::uint32_t to) {
    CTournamentPrizeDistribution row;
    row.placeFrom = from;
    row.placeTo = to;
    const long long distributable = getDistributablePrizePool(t);

    double mainShare = 0;
    row.mainPrizeAmount =
        getMainPrizeForRow(config, t, options, distributable, from, to, mainShare, 0, TPrizeStandings());
    row.mainPrizePercent = formatPercentText(mainShare);

    CSecondPrizeContext context;
    context.pool = prizePool(t);
    double secondShare = 0;
    const long long second = getSecondPrize(config, t, context, from, to, secondShare);
    if (second > 0) {
        row.secondPrizeAmount = second;
        row.secondPrizePercent = formatPercentText(secondShare);
        row.secondPrizeHasToken = t.prize2Distribution == 'T';
    }
    row.secondPrizeHasGrantTicket =
        (t.prize2Distribution == 'R' || t.prize2Distribution == 'G') && to < t.numGrantTicketPlaces;

    const long long ticketsFromPool = getTicketsFromPrizePool(t);
    row.satteliteTicket = hasSatelliteTicket(t, from, to) ||
                          (t.ticketDistribution == 'G' && static_cast<long long>(to) < ticketsFromPool);
    if (t.ticketDistribution == 'A') row.tokenPrize = static_cast<long long>(to) < ticketsFromPool;
    row.specialPrize = hasSpecialPrize(t, from, to);
    row.fiftyFiftyPrizePer100Chips = getFiftyFiftyPrizePer100Chips(t, from);
    return row;
}

void buildPrizeRows(const CPrizeConfig& config, const CTournamentInfoEx& t, const CPrizeCalcOptions& options,
                    TPrizeRows& rows) {
    rows.clear();
    CPrizeTable::TRanges ranges;
    if (t.prizeDistribution == 'D' || t.prizeDistribution == 'F' || t.prizeDistribution == 'W') {
        const std::uint32_t m = config.getNumPrizePlaces(t, t.maxPl);
        ranges.push_back(m == 0 ? CPrizeTable::TRange(0, kOpenEnd) : CPrizeTable::TRange(0, m - 1));
    } else {
        ranges = config.getPlaceRanges(t);
    }

    const long long k = getTicketPlaces(t);
    const bool fromPoolAG = t.ticketDistribution == 'A' || t.ticketDistribution == 'G';
    const long long ticketsFromPool = getTicketsFromPrizePool(t);
    const long long leftover = leftoverAtTicketPlaces(t, k);
    for (const CPrizeTable::TRange& range : ranges) {
        const long long f = range.first;
        const long long last = range.second;
        bool straddle;
        if (fromPoolAG) {
            straddle = f != last && f < ticketsFromPool && last >= ticketsFromPool;
        } else {
            straddle = f != last && hasSatelliteTicket(t, range.first, range.first) &&
                       !hasSatelliteTicket(t, range.second, range.second);
        }
        const bool split = k < last && f <= k && f != last && leftover > 0;
        // K lies inside the range whenever either holds, so it fits in 32 bits.
        const std::uint32_t kk = static_cast<std::uint32_t>(std::max<long long>(k, 0));
        if (split && straddle) {
            rows.push_back(buildPrizeRow(config, options, t, range.first, kk - 1));
            rows.push_back(buildPrizeRow(config, options, t, kk, kk));
            rows.push_back(buildPrizeRow(config, options, t, kk + 1, range.second));
        } else if (split) {
            rows.push_back(buildPrizeRow(config, options, t, range.first, kk));
            rows.push_back(buildPrizeRow(config, options, t, kk + 1, range.second));
        } else if (straddle) {
            const std::uint32_t cut = static_cast<std::uint32_t>(fromPoolAG ? ticketsFromPool : k);
            rows.push_back(buildPrizeRow(config, options, t, range.first, cut - 1));
            rows.push_back(buildPrizeRow(config, options, t, cut, range.second));
        } else {
            rows.push_back(buildPrizeRow(config, options, t, range.first, range.second));
        }
    }

    rows.erase(std::remove_if(rows.begin(), rows.end(), isEmptyRow), rows.end());

    // Rounding correction: a small difference to the distributable pool goes
    // to the winner's row.
    const long long distributable = getDistributablePrizePool(t);
    long long total = 0;
    for (const CTournamentPrizeDistribution& row : rows) {
        total = add(total, mul(static_cast<long long>(placeCount(row.placeFrom, row.placeTo)), row.mainPrizeAmount));
        if (row.satteliteTicket && (t.ticketDistribution == 'T' || t.ticketDistribution == 'G'))
            total = add(total, t.ticketPrice);
        if (row.tokenPrize && t.ticketDistribution == 'A') total = add(total, t.ticketPrice);
    }
    const long long difference = sub(distributable, total);
    if (difference != 0 && !rows.empty() && rows.front().placeFrom == 0 && rows.front().placeTo == 0 &&
        difference > -20 && difference < 20) {
        rows.front().mainPrizeAmount = add(rows.front().mainPrizeAmount, difference);
    }
}

void calculatePrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                const CPrizeCalcOptions& options, const TPrizeRows& fixedRows, TPrizeRows& rows) {
    TPrizeRows computed;
    buildPrizeRows(config, t, options, computed);

    bool fixedAgree = true;
    for (const CTournamentPrizeDistribution& fixed : fixedRows) {
        if (fixed.mainPrizeAmount == 0 && fixed.secondPrizeAmount == 0) continue;
        bool found = false;
        for (const CTournamentPrizeDistribution& row : computed) {
            if (inside(fixed, row) && row.mainPrizeAmount == fixed.mainPrizeAmount) {
                found = true;
                break;
            }
        }
        if (!found) {
            fixedAgree = false;
            break;
        }
    }
    if (fixedAgree) {
        rows = computed;
        return;
    }

    rows.clear();
    std::uint32_t lowest = kOpenEnd;
    for (const CTournamentPrizeDistribution& fixed : fixedRows) lowest = std::min(lowest, fixed.placeFrom);
    if (lowest == kOpenEnd) {
        rows = computed;
        return;
    }
    computed.erase(std::remove_if(computed.begin(), computed.end(),
                                  [lowest](const CTournamentPrizeDistribution& r) { return r.placeFrom >= lowest; }),
                   computed.end());

    const long long distributable = getDistributablePrizePool(t);
    TPrizeRows copies(fixedRows);
    if (!t.finishLRAfterFPLT) {
        for (CTournamentPrizeDistribution& copy : copies) {
            if (copy.mainPrizeAmount == 0) {
                double share = 0;
                copy.mainPrizeAmount = getMainPrizeForRow(config, t, options, distributable, copy.placeFrom,
                                                          copy.placeTo, share, 0, TPrizeStandings());
            }
            if (copy.secondPrizeAmount == 0) {
                CSecondPrizeContext context;
                context.first = copy.placeFrom;
                double share = 0;
                // The fixed row's own places, as buildPrizeRow passes them.
                copy.secondPrizeAmount = getSecondPrize(config, t, context, copy.placeFrom, copy.placeTo, share);
            }
        }
    }

    // Copies paid alike merge into one group spanning their places.
    TPrizeRows groups;
    std::vector<bool> absorbed(copies.size(), false);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (absorbed[i]) continue;
        CTournamentPrizeDistribution group = copies[i];
        for (std::size_t j = i + 1; j < copies.size(); ++j) {
            if (absorbed[j]) continue;
            const CTournamentPrizeDistribution& other = copies[j];
            if (other.mainPrizeAmount == group.mainPrizeAmount && other.secondPrizeAmount == group.secondPrizeAmount &&
                other.satteliteTicket == group.satteliteTicket && other.tokenPrize == group.tokenPrize) {
                group.placeFrom = std::min(group.placeFrom, other.placeFrom);
                group.placeTo = std::max(group.placeTo, other.placeTo);
                absorbed[j] = true;
            }
        }
        CTournamentPrizeDistribution row;
        row.placeFrom = group.placeFrom;
        row.placeTo = group.placeTo;
        row.mainPrizeAmount = group.mainPrizeAmount;
        row.secondPrizeAmount = group.secondPrizeAmount;
        row.satteliteTicket = group.satteliteTicket;
        row.tokenPrize = group.tokenPrize;
        if (row.mainPrizeAmount == 0 || t.sharedPrizeType == '_') {
            double share = 0;
            getMainPrizeForRow(config, t, options, distributable, row.placeFrom, row.placeTo, share, 0,
                               TPrizeStandings());
            row.mainPrizePercent = formatPercentText(share);
        } else {
            row.mainPrizePercent = formatPercentText(distributable == 0 ? 0.0
                                                                        : static_cast<double>(row.mainPrizeAmount) /
                                                                              static_cast<double>(distributable));
        }
        CSecondPrizeContext context;
        context.first = row.placeFrom;
        double secondShare = 0;
        getSecondPrize(config, t, context, row.placeFrom, row.placeTo, secondShare);
        row.secondPrizePercent = formatPercentText(secondShare);
        row.specialPrize = hasSpecialPrize(t, row.placeFrom, row.placeTo);
        groups.push_back(row);
    }
    sortPrizeRows(groups);
    mergePrizeRows(computed, groups, rows);
}

void mergePrizeRows(const TPrizeRows& computed, const TPrizeRows& fixedRows, TPrizeRows& rows) {
    rows.insert(rows.end(), fixedRows.begin(), fixedRows.end());
    if (computed.empty()) return;
    sortPrizeRows(rows);

    TPrizeRows remaining;
    for (const CTournamentPrizeDistribution& row : computed) {
        bool covered = false;
        for (const CTournamentPrizeDistribution& fixed : fixedRows) {
            if (inside(row, fixed)) {
                covered = true;
                break;
            }
        }
        if (!covered) remaining.push_back(row);
    }

    // Rows touching no fixed row go in whole; the others are cut below.
    TPrizeRows overlapping;
    for (const CTournamentPrizeDistribution& row : remaining) {
        bool touches = false;
        for (const CTournamentPrizeDistribution& fixed : fixedRows) {
            if (overlaps(row, fixed)) {
                touches = true;
                break;
            }
        }
        if (touches) {
            overlapping.push_back(row);
        } else {
            rows.push_back(row);
        }
    }
    sortPrizeRows(rows);

    TPrizeRows pieces;
    auto addPiece = [&pieces](const CTournamentPrizeDistribution& r, std::int64_t from, std::int64_t to) {
        if (from <= to && from >= 0 && to <= static_cast<std::int64_t>(kOpenEnd))
            pieces.push_back(rowWithRange(r, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to)));
    };
    for (const CTournamentPrizeDistribution& r : overlapping) {
        std::vector<const CTournamentPrizeDistribution*> touching;
        for (const CTournamentPrizeDistribution& o : rows)
            if (holds(o, r.placeFrom) || holds(o, r.placeTo)) touching.push_back(&o);
        if (touching.size() == 1) {
            const CTournamentPrizeDistribution& o = *touching[0];
            if (r.placeFrom < o.placeFrom) {
                addPiece(r, r.placeFrom, static_cast<std::int64_t>(o.placeFrom) - 1);
            } else {
                addPiece(r, static_cast<std::int64_t>(o.placeTo) + 1, r.placeTo);
            }
        } else if (touching.size() == 2) {
            const CTournamentPrizeDistribution* lower = touching[0];
            const CTournamentPrizeDistribution* upper = touching[1];
            if (upper->placeFrom <= lower->placeFrom) std::swap(lower, upper);
            addPiece(r, static_cast<std::int64_t>(lower->placeTo) + 1, static_cast<std::int64_t>(upper->placeFrom) - 1);
        }
    }
    for (const CTournamentPrizeDistribution& r : overlapping) {
        for (const CTournamentPrizeDistribution& fixed : fixedRows) {
            const std::uint32_t place = fixed.placeFrom;
            if (fixed.placeTo == place && r.placeFrom < place && place < r.placeTo) {
                addPiece(r, r.placeFrom, static_cast<std::int64_t>(place) - 1);
                addPiece(r, static_cast<std::int64_t>(place) + 1, r.placeTo);
                break;
            }
        }
    }
    rows.insert(rows.end(), pieces.begin(), pieces.end());
    sortPrizeRows(rows);
}

void splitPrizeRowsByShootoutRounds(const TPrizeRows& rows, const std::vector<std::uint32_t>& roundPlayers,
                                    TPrizeRows& out) {
    if (roundPlayers.empty() || roundPlayers.back() == 0) {
        out = rows;
        return;
    }
    out.clear();
    std::size_t round = roundPlayers.size() - 1;
    std::uint64_t capacity = roundPlayers[round];
    for (const CTournamentPrizeDistribution& row : rows) {
        std::uint64_t count = placeCount(row.placeFrom, row.placeTo);
        std::uint64_t start = row.placeFrom;
        while (capacity <= count) {
            // A round without players holds no places: it gets no row, rather
            // than one whose last place lies before its first.
            if (capacity != 0) {
                CTournamentPrizeDistribution piece = rowWithRange(row, static_cast<std::uint32_t>(start),
                                                                  static_cast<std::uint32_t>(start + capacity - 1));
                piece.shootoutRound = static_cast<std::uint32_t>(round);
                out.push_back(piece);
            }
            if (round == 0) return;
            count -= capacity;
            start += capacity;
            --round;
            capacity = roundPlayers[round];
        }
        if (count != 0) {
            CTournamentPrizeDistribution piece =
                rowWithRange(row, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start + count - 1));
            piece.shootoutRound = static_cast<std::uint32_t>(round);
            out.push_back(piece);
            capacity -= count;
        }
    }
}

void calculateFuturePrizeDistribution(const CPrizeConfig& config, const CTournamentInfoEx& t, TFuturePrizeRows& rows) {
    rows.clear();
    if (t.prizeDistribution == 'D' || t.prizeDistribution == 'F') return;
    CTournamentInfoEx copy(t);
    CPrizeTable::TRanges ranges;
    if (t.prizeDistribution == 'W') {
        ranges.push_back(CPrizeTable::TRange(0, kOpenEnd));
    } else {
        ranges = config.getSizeRanges(t);
    }
    auto ticketPlacesWith = [&copy](std::uint32_t players) {
        copy.numEntries = players;
        copy.maxPl = players;
        copy.shadowCopyPrizePool = mul(players, copy.buyIn);
        const long long k = getTicketPlaces(copy);
        return static_cast<std::uint32_t>(std::min<long long>(std::max<long long>(k, 0), kOpenEnd));
    };
    for (const CPrizeTable::TRange& range : ranges) {
        CTournamentFuturePrizeDistribution row;
        row.playersFrom = range.first;
        row.playersTo = range.second;
        const std::uint32_t players = range.second == kOpenEnd ? range.first : range.second;
        row.numPrizePlaces = config.getNumPrizePlaces(t, players);
        row.numTicketPlacesFrom = ticketPlacesWith(range.first);
        row.numTicketPlacesTo = range.second == kOpenEnd ? kOpenEnd : ticketPlacesWith(range.second);
        rows.push_back(row);
    }
}

std::vector<long long> getMainPrizePerPlace(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                            const CPrizeCalcOptions& options, long long pool, std::uint32_t from,
                                            std::uint32_t to, double& share, long long chipCount,
                                            const TPrizeStandings& standings, long long targetTotal,
                                            long long alreadyPaid) {
    const long long amount = getMainPrize(config, t, options, pool, from, to, share, chipCount, standings);
    std::vector<long long> amounts = repeatedAmounts(amount, from, to);
    if (from == 0 &&
        (t.prizeDistribution != 'T' || config.isTotalShareComplete(t, participatingPlayers(t)))) {
        const long long limit = isTicketFromPool(t.ticketDistribution) ? pool : 100;
        distributeRoundingDifference(sub(targetTotal, alreadyPaid), limit, amounts);
    }
    return amounts;
}

std::vector<long long> getSecondPrizePerPlace(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                              const CSecondPrizeContext& context, std::uint32_t from,
                                              std::uint32_t to, double& share) {
    const long long amount = getSecondPrize(config, t, context, from, to, share);
    std::vector<long long> amounts = repeatedAmounts(amount, from, to);
    if (from == 0 && t.prize2Distribution != 'G' && t.prize2Distribution != 'R' && t.prize2Distribution != 'T')
        distributeRoundingDifference(sub(t.prize2, context.first), 100, amounts);
    return amounts;
}

void distributeRoundingDifference(long long targetTotal, long long stepLimit, std::vector<long long>& amounts) {
    if (amounts.empty()) return;
    long long sum = 0;
    for (long long a : amounts) sum = add(sum, a);
    const long long difference = sub(targetTotal, sum);
    if (difference == 0) return;
    const unsigned long long magnitude =
        difference < 0 ? 0ULL - static_cast<unsigned long long>(difference) : static_cast<unsigned long long>(difference);
    const unsigned long long limit = stepLimit < 0 ? 0ULL : static_cast<unsigned long long>(stepLimit);
    const unsigned long long steps = std::min(magnitude, limit);
    const long long step = difference > 0 ? 1 : -1;
    // Whole rounds first, so that a large step count costs one pass.
    const unsigned long long rounds = steps / amounts.size();
    const unsigned long long extra = steps % amounts.size();
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const unsigned long long times = rounds + (i < extra ? 1 : 0);
        amounts[i] = add(amounts[i], mul(step, static_cast<long long>(times)));
    }
}

long long getCappedTicketPlaces(const CTournamentInfoEx& t) {
    return std::min<long long>(getTicketPlaces(t), t.numPlayersLeft);
}

bool isTokenPrizePlace(const CTournamentInfoEx& t, std::uint32_t place) {
    return (t.ticketDistribution == 'A' || t.ticketDistribution == 'G') &&
           getTicketsFromPrizePool(t) > static_cast<long long>(place);
}

bool hasSpecialPrize(const CTournamentInfoEx& t, std::uint32_t from, std::uint32_t to) {
    return from == 0 && to == 0 && (t.flags & CTournamentInfo::FLAG_SPECIAL_PRIZE) != 0;
}

long long getFiftyFiftyPrizePer100Chips(const CTournamentInfoEx& t, std::uint32_t from) {
    if (t.prizeDistribution != 'F' || from >= t.maxPl / 2) return 0;
    const long long chips = mul(t.maxPl, t.startFunds);
    if (chips == 0) return 0;
    return divide(mul(getDistributablePrizePool(t) / 2, 10000), chips);
}

long long getSecondPrizeTokenCount(const CTournamentInfoEx& t) {
    if (t.prize2Distribution != 'T' || t.prize2TokenDivisor == 0) return 0;
    return prizePool(t) / static_cast<long long>(t.prize2TokenDivisor);
}

long long getPrizePoolFromPaidAmount(const CPrizeConfig& config, const CTournamentInfoEx& t, long long paid,
                                     std::uint32_t places) {
    const long long p = prizePool(t);
    if (t.prizeDistribution != 'T' || paid < 1 || p <= t.guaranteedPrize) return p;
    const std::uint32_t entries = t.TT == 'G' ? t.maxPl : t.numEntries;
    const double paidShare =
        places == 0 ? 0.0 : config.getAverageShare(t, 0, places - 1, entries) * static_cast<double>(places);
    const double divisor = paidShare + 1.0 - config.getTotalShare(t, participatingPlayers(t));
    if (divisor == 0.0 || !std::isfinite(divisor)) return p;
    return truncToAmount(static_cast<long double>(sub(p, paid)) / divisor);
}

}  // namespace Poker
