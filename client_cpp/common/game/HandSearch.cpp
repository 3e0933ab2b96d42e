#include "common/game/HandSearch.h"

#include "common/game/HandRank.h"

#include <algorithm>

#include "tvl/Core/Exception.h"

namespace Poker {

namespace detail_hand_search {

enum ESearchMode { SEARCH_HIGH, SEARCH_LOW, SEARCH_ALL };

std::size_t lowPartSize(std::uint32_t gameType) {
    switch (gameType) {
        case 67: case 69: case 71: case 80: case 84: case 93: return 5;
        default: return 0;
    }
}

// One search: the working combination holds the slots chosen so far; a
// candidate is judged in place and only copied when it is kept, so the
// search allocates nothing per candidate.
class CHandSearch {
public:
    CHandSearch(CEvaluationInput& input, ESearchMode mode, std::uint32_t kind)
        : m_input(input), m_mode(mode), m_kind(kind), m_work(input.m_gameType, input.m_lowestCard),
          m_best(m_work), m_target(0) {
        // Descending for the high part; equal cards keep the order they were
        // given in, so that the direct ranking picks the same cards.
        const CGameParameters& params = m_work.m_params;
        std::stable_sort(input.m_entries, input.m_entries + input.m_cardCount,
                  [&params](const CEvaluationInput::SEntry& a, const CEvaluationInput::SEntry& b) {
                      return params.compareCards(a.card, b.card, HAND_PART_HIGH) > 0;
                  });
        if (mode == SEARCH_LOW) {
            m_target = lowPartSize(input.m_gameType);
            m_work.m_isLow = true;
            m_best.m_isLow = true;
        } else {
            m_target = params.getEffectiveGameType(HAND_PART_HIGH) == 66 ? 4 : 5;
        }
        input.m_noneKept = 1;
    }

    void run() { enumerate(0, 0, 0, 0); }

    CCombination& best() { return m_best; }
    std::vector<CCombination>& all() { return m_all; }

private:
    void enumerate(std::uint64_t own, std::uint64_t board, std::size_t start, std::size_t depth) {
        const CEvaluationInput& in = m_input;
        const bool canAdd = (own < in.m_maxOwnUsed && own < in.m_ownCount) ||
                            (board < in.m_maxBoardUsed && board < in.m_boardCount);
        if (depth != m_target && canAdd) {
            for (std::size_t i = start; i < in.m_cardCount; ++i) {
                const CEvaluationInput::SEntry& entry = in.m_entries[i];
                if (entry.source == 1 && own < in.m_maxOwnUsed) {
                    m_work.m_cards[depth] = entry.card;
                    enumerate(own + 1, board, i + 1, depth + 1);
                    m_work.m_cards[depth] = CCardsSet::HIDDEN_CARD;
                } else if (entry.source == 2 && board < in.m_maxBoardUsed) {
                    m_work.m_cards[depth] = entry.card;
                    enumerate(own, board + 1, i + 1, depth + 1);
                    m_work.m_cards[depth] = CCardsSet::HIDDEN_CARD;
                }
            }
            return;
        }
        judge();
    }

    void judge() {
        int saved[CCombination::kSlots];
        std::copy(m_work.m_cards, m_work.m_cards + CCombination::kSlots, saved);
        if (m_mode == SEARCH_LOW) {
            m_work.evaluateForLow();
        } else {
            m_work.evaluateForHigh(m_input.m_kindFilter, m_input.m_incomplete);
        }
        switch (m_mode) {
            case SEARCH_HIGH:
                if (m_input.m_noneKept == 1 || CCombination::compare(m_work, m_best) >= 1) keep();
                break;
            case SEARCH_LOW:
                if (m_input.m_noneKept == 1 || CCombination::compare(m_work, m_best) < 0) keep();
                break;
            case SEARCH_ALL:
                if (m_work.m_kind == static_cast<int>(m_kind)) m_all.push_back(m_work);
                break;
        }
        m_input.m_noneKept = 0;
        // Badugi rewrites the slots with the cards it picked.
        std::copy(saved, saved + CCombination::kSlots, m_work.m_cards);
    }

    // The best shares game type and rule settings with the working
    // combination, so the cards, kind and part make the whole copy.
    void keep() {
        m_best.m_kind = m_work.m_kind;
        m_best.m_isLow = m_work.m_isLow;
        std::copy(m_work.m_cards, m_work.m_cards + CCombination::kSlots, m_best.m_cards);
    }

    CEvaluationInput& m_input;
    ESearchMode m_mode;
    std::uint32_t m_kind;
    CCombination m_work;
    CCombination m_best;
    std::vector<CCombination> m_all;
    std::size_t m_target;
};

}  // namespace detail_hand_search

void CEvaluationInput::throwTooManyCards() { throw tvl::base::EInvalidArgument("Invalid cards sets for evaluate."); }

namespace {

// The empty high combination of each known game type (lowest card left to
// the game's rule), built once: a best hand starts as a copy of it instead
// of looking up its parameters and rule settings again on every call.
struct SEmptyHighTable {
    std::vector<CCombination> built;
    const CCombination* byType[256] = {};
    SEmptyHighTable() {
        built.reserve(256);
        for (std::uint32_t type = 0; type < 256; ++type) {
            if (CGameParameters::findEvaluationDefaults(type) == nullptr) continue;
            built.emplace_back(type, 0);
            byType[type] = &built.back();
        }
    }
};

// Out of line, so that the callers do not carry the building code and the
// registers it needs.
__attribute__((noinline)) const SEmptyHighTable& emptyHighTable() {
    static const SEmptyHighTable table;
    return table;
}

// Null for an unknown game type.
const CCombination* findEmptyHigh(std::uint32_t gameType) {
    return gameType < 256 ? emptyHighTable().byType[gameType] : nullptr;
}

// The search for what is not ranked directly, kept out of line: its frame
// would otherwise be set up on every call of the common path.
__attribute__((noinline)) void searchBestHigh(CEvaluationInput& input, CCombination& best) {
    best = findBestHighBySearch(input);
}

}  // namespace

CCombination findBestHigh(CEvaluationInput& input) {
    const CCombination* empty = findEmptyHigh(input.m_gameType);
    CCombination best = empty != nullptr ? *empty : CCombination(input.m_gameType, input.m_lowestCard);
    if (empty != nullptr && input.m_lowestCard != 0) best.m_lowestCard = input.m_lowestCard;
    if (!detail_hand_rank::findBestHighDirect(input, best)) searchBestHigh(input, best);
    return best;
}

CCombination findBestHighBySearch(CEvaluationInput& input) {
    detail_hand_search::CHandSearch search(input, detail_hand_search::SEARCH_HIGH, 0);
    search.run();
    return search.best();
}

CCombination findBestLow(CEvaluationInput& input) {
    detail_hand_search::CHandSearch search(input, detail_hand_search::SEARCH_LOW, 0);
    search.run();
    return search.best();
}

std::vector<CCombination> findAllOfKind(CEvaluationInput& input, std::uint32_t kind, bool incomplete) {
    input.m_kindFilter = kind;
    input.m_incomplete = incomplete;
    detail_hand_search::CHandSearch search(input, detail_hand_search::SEARCH_ALL, kind);
    search.run();
    return search.all();
}

}  // namespace Poker
