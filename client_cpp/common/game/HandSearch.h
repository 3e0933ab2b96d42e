#pragma once

// The best-hand search: from a player's own cards and the board, the best
// high combination, the best low combination or every combination of one
// kind, under the card-use limits of the game type (hold'em any mix, omaha
// exactly two own and three board cards, stud and draw only own cards).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/game/Combination.h"

namespace Poker {

class CEvaluationInput {
public:
    static constexpr std::size_t kMaxEntries = 18;

    struct SEntry {
        std::int32_t card;
        std::uint32_t source;  // 1 own, 2 board, 0 empty
    };

    // Throws tvl::base::EInvalidArgument "Invalid cards sets for evaluate."
    // for more than 18 cards in all.
    CEvaluationInput(std::uint32_t gameType, const CCards& ownCards, const CCards& boardCards,
                     std::uint64_t maxOwnUsed, std::uint64_t maxBoardUsed, std::int32_t lowestCard);

    std::uint32_t m_gameType;
    std::uint32_t m_kindFilter;
    bool m_incomplete;
    std::uint64_t m_cardCount;
    std::uint64_t m_maxOwnUsed;
    std::uint64_t m_maxBoardUsed;
    std::uint64_t m_ownCount;
    std::uint64_t m_boardCount;
    std::uint32_t m_noneKept;
    std::int32_t m_lowestCard;
    SEntry m_entries[kMaxEntries];

private:
    [[noreturn]] static void throwTooManyCards();
};

// Built for every hand ranked, so kept in line: the empty entries are
// written first in one sweep, then the cards over them.
inline CEvaluationInput::CEvaluationInput(std::uint32_t gameType, const CCards& ownCards, const CCards& boardCards,
                                          std::uint64_t maxOwnUsed, std::uint64_t maxBoardUsed,
                                          std::int32_t lowestCard)
    : m_gameType(gameType), m_kindFilter(0), m_incomplete(false), m_cardCount(ownCards.size() + boardCards.size()),
      m_maxOwnUsed(maxOwnUsed), m_maxBoardUsed(maxBoardUsed), m_ownCount(ownCards.size()),
      m_boardCount(boardCards.size()), m_noneKept(1), m_lowestCard(lowestCard) {
    if (m_cardCount > kMaxEntries) throwTooManyCards();
    for (SEntry& entry : m_entries) entry = SEntry{CCardsSet::HIDDEN_CARD, 0};
    SEntry* next = m_entries;
    for (int card : ownCards) *next++ = SEntry{card, 1};
    for (int card : boardCards) *next++ = SEntry{card, 2};
}

// The best high combination; an empty one of the game type when no
// candidate was evaluated. The standard high games are ranked directly from
// the cards' bit masks, the rest by the search; both give the same
// combination. A search may leave the entries in another order.
CCombination findBestHigh(CEvaluationInput& input);
// The same answer by the general search alone, for every game type: the
// reference the direct ranking is checked against.
CCombination findBestHighBySearch(CEvaluationInput& input);
// The best low combination; the empty low combination of kind 0 for a game
// type without a low part.
CCombination findBestLow(CEvaluationInput& input);
// Every candidate whose high evaluation with that kind filter gives that
// kind, in enumeration order.
std::vector<CCombination> findAllOfKind(CEvaluationInput& input, std::uint32_t kind, bool incomplete);

}  // namespace Poker
