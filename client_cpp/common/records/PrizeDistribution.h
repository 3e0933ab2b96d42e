#pragma once

// A tournament's prize list: one row per range of finishing places paid
// alike (place 0 is the winner; a range includes both ends), and the table
// of places and tickets paid for ranges of player counts.

#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentPrizeDistribution : public CDeclaredRecord<CTournamentPrizeDistribution> {
public:
    std::uint32_t placeFrom = 0;
    std::uint32_t placeTo = 0;
    long long mainPrizeAmount = 0;
    tvl::base::CStringUtf8 mainPrizePercent;  // percent text such as "27.5"
    long long secondPrizeAmount = 0;
    tvl::base::CStringUtf8 secondPrizePercent;
    bool satteliteTicket = false;
    bool specialPrize = false;
    bool payed = false;
    long long fiftyFiftyPrizePer100Chips = 0;
    std::uint32_t shootoutRound = 0;
    bool secondPrizeHasToken = false;
    bool tokenPrize = false;
    bool secondPrizeHasGrantTicket = false;

    static const CRecordLayout& layout();

    bool operator==(const CTournamentPrizeDistribution& other) const { return declaredEquals(other); }
    bool operator!=(const CTournamentPrizeDistribution& other) const { return !declaredEquals(other); }
};

class CTournamentFuturePrizeDistribution : public CDeclaredRecord<CTournamentFuturePrizeDistribution> {
public:
    static const std::uint32_t kNoUpperBound = 0xFFFFFFFFu;

    std::uint32_t playersFrom = 0;
    std::uint32_t playersTo = 0;  // kNoUpperBound: no bound
    std::uint32_t numPrizePlaces = 0;
    std::uint32_t numTicketPlacesFrom = 0;
    std::uint32_t numTicketPlacesTo = 0;

    static const CRecordLayout& layout();

    bool operator==(const CTournamentFuturePrizeDistribution& other) const { return declaredEquals(other); }
    bool operator!=(const CTournamentFuturePrizeDistribution& other) const { return !declaredEquals(other); }
};

// The one order of prize rows: ascending placeFrom, then descending
// mainPrizeAmount. Rows tied on both keys keep no particular order.
bool prizeRowLess(const CTournamentPrizeDistribution& a, const CTournamentPrizeDistribution& b);
void sortPrizeRows(std::vector<CTournamentPrizeDistribution>& rows);

}  // namespace Poker
