#pragma once

// Whether the three hands of a Chinese poker arrangement rise in strength
// from front to back; the table window asks before it sends one.

#include "common/game/CardsSet.h"

namespace Poker {

class CGameParameters;

// Groups 0, 1 and 2 of the set are the front, middle and back hands; each is
// judged with the extra cards as board cards.
bool isValidChineseHands(const CGameParameters& params, const CCards& extraCards, const CCardsSet& set);

}  // namespace Poker
