#pragma once

// How the poker table window settles the amount of a bet or raise before it
// sends the move: the bounds of the round, the amount taken (the minimum for
// an automatic move, else what the stake controls hold), amounts that print
// like a bound taken as that bound, and the range check at the money type's
// display precision.

#include <cstdint>
#include <functional>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace forms {

// Moves of the poker table that the bet rules tell apart.
enum : std::int32_t {
    kActionCall = 3,
    kActionBet = 8,
    kActionRaise = 9,
    kActionDoubleBet = 24,
};

// The client seat's chips and the limits of the state.
struct CBetFacts {
    std::int64_t stack = 0;     // chips behind
    std::int64_t roundBet = 0;  // already in front of the player this round
    std::int64_t stepFunds = 0;
    std::int64_t minRaiseFunds = 0;
    std::int64_t maxRaiseFunds = 0;
    std::int64_t maxBet = 0;
};

struct CBetCheck {
    bool inRange = true;
    std::int64_t amount = 0;  // the round total to send
    std::int64_t lower = 0;
    std::int64_t upper = 0;
    // The bound to put into the stake controls after an out-of-range amount.
    std::int64_t correction = 0;
    bool allIn = false;
};

// Whether a difference of chips shows at the table's display precision.
using TVisibleDifference = std::function<bool(std::int64_t)>;
// The table-funds text of an amount (in big blinds where the table shows them).
using TFundsText = std::function<tvl::base::CStringUtf8(std::int64_t)>;

// Bet, raise or double bet at a table that is not fixed-limit. `entered` is
// the stake controls' total (doubled here for a double bet).
CBetCheck checkBetAmount(std::int32_t action, bool automatic, std::int64_t entered, const CBetFacts& facts,
                         const TFundsText& fundsText, const TVisibleDifference& visible);

// A call, or a bet at a fixed-limit table, is sent without an amount; this
// says whether it takes every chip of the seat. `entered` is the stake
// controls' amount, used for fixed-limit bets.
bool isAllInWithoutAmount(std::int32_t action, std::int64_t entered, const CBetFacts& facts);

}  // namespace forms
}  // namespace Poker
