#include "common/game/RummyMelds.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Poker {

namespace {

constexpr int kRummyJokerRank = 13;
constexpr int kAceRank = 12;

int rankOf(int card) { return card >> 2; }
int suitOf(int card) { return card & 3; }

// Points by rank, 2 to ace and the joker.
constexpr std::array<int, 14> kCardPoints = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 0};

bool oneSuit(const std::vector<int>& cards) {
    for (int card : cards) {
        if (suitOf(card) != suitOf(cards.front())) return false;
    }
    return true;
}

// Rank value in the chosen order: the ace above the king, or below the deuce.
int orderRank(int card, bool aceLow) {
    const int rank = rankOf(card);
    return (aceLow && rank == kAceRank) ? -1 : rank;
}

std::vector<int> sortedByRank(std::vector<int> cards, bool aceLow) {
    std::sort(cards.begin(), cards.end(),
              [aceLow](int a, int b) { return orderRank(a, aceLow) < orderRank(b, aceLow); });
    return cards;
}

// Walks the cards in rank order; a missing rank is filled by one of the
// jokers while they last. A repeated rank can never be filled.
bool walkSequence(const std::vector<int>& cards, bool aceLow, std::size_t jokers) {
    const std::vector<int> sorted = sortedByRank(cards, aceLow);
    int previous = orderRank(sorted.front(), aceLow);
    std::size_t i = 1;
    while (i < sorted.size()) {
        const int wanted = previous + 1;
        if (orderRank(sorted[i], aceLow) == wanted) {
            previous = wanted;
            ++i;
        } else if (jokers > 0) {
            previous = wanted;
            --jokers;
        } else {
            return false;
        }
    }
    return true;
}

bool isSequence(const std::vector<int>& cards, std::size_t jokers) {
    return walkSequence(cards, false, jokers) || walkSequence(cards, true, jokers);
}

}  // namespace

int rummyCardPoints(int card) {
    const int rank = rankOf(card);
    if (rank < 0 || static_cast<std::size_t>(rank) >= kCardPoints.size()) {
        throw std::out_of_range("map::at:  key not found");
    }
    return kCardPoints[static_cast<std::size_t>(rank)];
}

bool isWildJokerCard(int card, int wildJoker) {
    if (wildJoker == -1) return false;
    if (rankOf(card) == rankOf(wildJoker)) return true;
    return rankOf(card) == kAceRank && rankOf(wildJoker) == kRummyJokerRank;
}

bool isJokerCard(int card, int wildJoker) { return rankOf(card) == kRummyJokerRank || isWildJokerCard(card, wildJoker); }

RummyMeldKind classifyRummyMeld(const std::vector<int>& cards, int wildJoker) {
    if (cards.size() < 3) return RUMMY_MELD_NONE;

    std::vector<int> jokers;
    std::vector<int> others;    // cards that are no joker
    std::vector<int> unprinted; // every card but the printed jokers
    for (int card : cards) {
        (isJokerCard(card, wildJoker) ? jokers : others).push_back(card);
        if (rankOf(card) != kRummyJokerRank) unprinted.push_back(card);
    }

    // A wild-rank card standing at its own place needs no joker, so the pure
    // test takes those at their own value.
    if (!unprinted.empty() && unprinted.size() == cards.size() && oneSuit(unprinted) && isSequence(unprinted, 0)) {
        return RUMMY_MELD_PURE_SEQUENCE;
    }
    if (!others.empty() && oneSuit(others) && isSequence(others, jokers.size())) {
        return RUMMY_MELD_SEQUENCE;
    }
    if (cards.size() < 6) {
        unsigned suitsSeen = 0;
        for (int card : others) {
            const unsigned suitBit = 1u << suitOf(card);
            if (rankOf(card) != rankOf(others.front()) || (suitsSeen & suitBit) != 0) return RUMMY_MELD_NONE;
            suitsSeen |= suitBit;
        }
        return RUMMY_MELD_SET;
    }
    return RUMMY_MELD_NONE;
}

int calcRummyHandPoints(const CCardsSet& hand, int wildJoker) {
    struct Group {
        int points;
        RummyMeldKind kind;
    };
    std::vector<Group> groups;
    int pure = 0;
    int sequences = 0;
    for (std::size_t g = 0; g < hand.valuesCount(); ++g) {
        const CCards cards = hand.getHandCards(static_cast<int>(g));
        int points = 0;
        for (int card : cards) {
            const int cardPoints = rummyCardPoints(card);
            if (!isJokerCard(card, wildJoker)) points += cardPoints;
        }
        const RummyMeldKind kind = classifyRummyMeld(cards, wildJoker);
        if (kind == RUMMY_MELD_PURE_SEQUENCE) ++pure;
        if (kind == RUMMY_MELD_PURE_SEQUENCE || kind == RUMMY_MELD_SEQUENCE) ++sequences;
        groups.push_back(Group{points, kind});
    }

    int total = 0;
    for (const Group& group : groups) {
        bool counts = true;
        if (pure > 0 && sequences >= 2) {
            counts = group.kind == RUMMY_MELD_NONE;
        } else if (pure > 0) {
            counts = group.kind != RUMMY_MELD_PURE_SEQUENCE;
        }
        if (counts) total += group.points;
    }
    return std::min(total, kRummyMaxHandPoints);
}

}  // namespace Poker
