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

// The best five-card hand that can be made of 5 to 7 distinct cards (codes
// 0..51, none below the lowest rank): its kind (0..9), its order value
// (larger is better, for one `evaluateRules`) and the five cards' ranks
// with the flush suit. Answers false for duplicated or out-of-range cards.
// A plain ranking by kind and value; the best-hand path below also picks
// the very cards the search would, and ranks on its own.
struct SHandRank {
    std::uint32_t value = 0;
    int kind = 0;
    int suit = -1;     // the suit of kinds 5, 8 and 9
    int ranks[5] = {}; // the ranks the hand is made of, with repeats
};

bool rankCards(const int* cards, int count, int lowestRank, std::uint32_t evaluateRules, SHandRank& out);

// The best high combination for the input when its game type and card-use
// limits are one of those ranked directly; false leaves `best` untouched and
// the caller searches. The combination is the one the general search finds,
// cards included: of equal hands, the one whose cards come first in the
// search's order (rank, then the order the cards were given in).
bool findBestHighDirect(CEvaluationInput& input, CCombination& best);

}  // namespace detail_hand_rank

}  // namespace Poker
