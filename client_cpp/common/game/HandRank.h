#pragma once

// Direct ranking of the standard high games (hold'em and its six-plus and
// triton variants, pineapple, omaha and courchevel high, stud high, and the
// high half of the eight-or-better games): the cards are counted into rank
// and suit bit masks and the best five-card hand is read off them as one
// integer that orders hands as the combination comparison does. The general
// best-hand search enumerates and compares every five-card candidate; this
// answers the same question for these games without building one.

#include <cstdint>

#include "common/game/Combination.h"

namespace Poker {

class CEvaluationInput;

namespace detail_hand_rank {

// The best high combination for the input when its game type and card-use
// limits are one of those ranked directly; false leaves `best` untouched and
// the caller searches. The combination is the one the general search finds,
// cards included: of equal hands, the one whose cards come first in the
// search's order (rank, then the order the cards were given in).
bool findBestHighDirect(CEvaluationInput& input, CCombination& best);

}  // namespace detail_hand_rank

}  // namespace Poker
