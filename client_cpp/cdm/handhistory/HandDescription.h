#pragma once

// The English description of a player's best high hand ("a pair of Aces",
// "a flush, King high") for hand-history text, and the text forms of cards.

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

// "As", "Td"; "##" for a hidden card (-1); only the suit letter for a rank
// index of 13 or more.
tvl::base::CStringUtf8 cardText(int code);
// "[As Td]"; "[]" for none.
tvl::base::CStringUtf8 cardsText(const std::vector<int>& codes);

// The best five-card high hand from hole and board cards. With
// `exactHoleCards` non-zero the hand uses exactly that many hole cards and
// the rest from the board (omaha); otherwise any five of all the cards.
// Hidden cards are ignored; fewer than five known cards give the best hand
// of what there is. Empty when no card is known.
tvl::base::CStringUtf8 describeBestHand(const std::vector<int>& hole, const std::vector<int>& board,
                                        std::size_t exactHoleCards);

}  // namespace cdm
}  // namespace Poker
