#pragma once

// The card texts of hand-history files ("As", "[As Td]") and the English
// description of a seat's best high hand ("a pair of Aces").

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CGameParameters;

namespace cdm {

// "As", "Td"; "##" for a hidden card (-1); only the suit letter for a rank
// index of 13 or more. Unlike the table's card names, a ten is "T" and a
// joker has no name, as the files have always been written.
tvl::base::CStringUtf8 cardText(int code);
// "[As Td]"; "[]" for none.
tvl::base::CStringUtf8 cardsText(const std::vector<int>& codes);

// The evaluator's description of the best high hand of the hole and board
// cards under the rules' limits on hole and board cards used, with the
// table's lowest card. The evaluator leaves hidden cards (-1) out of the
// hand as empty slots. Evaluator errors pass to the caller.
tvl::base::CStringUtf8 describeBestHand(const Poker::CGameParameters& rules, const std::vector<int>& hole,
                                        const std::vector<int>& board, std::int32_t lowestCard);

}  // namespace cdm
}  // namespace Poker
