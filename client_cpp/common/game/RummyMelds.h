#pragma once

// Judgements of a rummy hand made on the client: whether a group of cards
// melds (pure sequence, sequence with jokers, set) and what the cards that do
// not meld are worth. They take the hand's wild joker (-1 when none) and keep
// no state.

#include <cstdint>
#include <vector>

#include "common/game/CardsSet.h"

namespace Poker {

enum RummyMeldKind : std::int32_t {
    RUMMY_MELD_NONE = 0,
    RUMMY_MELD_PURE_SEQUENCE = 1,  // consecutive ranks of one suit, no joker standing in
    RUMMY_MELD_SEQUENCE = 2,       // consecutive ranks of one suit, gaps filled by jokers
    RUMMY_MELD_SET = 3,            // one rank, each card of another suit, jokers allowed
};

// The points of a hand are capped at this.
constexpr int kRummyMaxHandPoints = 80;

// Points of a card by rank (2..10 by face, J Q K A 10, joker 0). A rank
// outside the table throws std::out_of_range "map::at:  key not found".
int rummyCardPoints(int card);

// True when the card has the rank of the wild joker, or is an ace while the
// wild joker is a printed joker; never when there is no wild joker (-1).
bool isWildJokerCard(int card, int wildJoker);
// Printed jokers and wild-joker cards.
bool isJokerCard(int card, int wildJoker);

RummyMeldKind classifyRummyMeld(const std::vector<int>& cards, int wildJoker);

// Points of the cards in the hand's groups that do not count as melded:
// every group when there is no pure sequence; otherwise, with a second
// sequence, only the groups that do not meld; with the pure sequence alone,
// every group but it. Free cards outside the groups are not counted. 0..80.
int calcRummyHandPoints(const CCardsSet& hand, int wildJoker);

}  // namespace Poker
