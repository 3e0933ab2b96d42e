// The kind of a combination from the cards it holds: the standard poker
// kinds with the short-deck straights, and the named lows of razz,
// deuce-to-seven, badugi and the eight-or-better games.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/game/Combination.h"
#include "tvl/Core/Exception.h"

namespace Poker {

namespace detail_combination_eval {

const int kEmpty = CCardsSet::HIDDEN_CARD;

int rankOf(int card) { return card == kEmpty ? -1 : card / 4; }
int suitOf(int card) { return card & 3; }

bool sameRank(int a, int b) { return a != kEmpty && b != kEmpty && (a >> 2) == (b >> 2); }

bool isLowballFamily(std::uint32_t gameType) {
    switch (gameType) {
        case 66: case 67: case 68: case 69: case 82: case 94: return true;
        default: return false;
    }
}

// The deuce-to-seven hands with a name, best first: ranks from the top.
const int kDeuceToSeven[19][5] = {
    {5, 3, 2, 1, 0}, {5, 4, 2, 1, 0}, {5, 4, 3, 1, 0}, {5, 4, 3, 2, 0}, {6, 3, 2, 1, 0},
    {6, 4, 2, 1, 0}, {6, 4, 3, 1, 0}, {6, 4, 3, 2, 0}, {6, 4, 3, 2, 1}, {6, 5, 2, 1, 0},
    {6, 5, 3, 1, 0}, {6, 5, 3, 2, 0}, {6, 5, 3, 2, 1}, {6, 5, 4, 1, 0}, {6, 5, 4, 2, 0},
    {6, 5, 4, 2, 1}, {6, 5, 4, 3, 0}, {6, 5, 4, 3, 1}, {7, 3, 2, 1, 0},
};

}  // namespace detail_combination_eval

namespace dce = detail_combination_eval;

// --- single tests -------------------------------------------------------------------------

bool CCombination::isStraight(bool incomplete) const {
    int r[kSlots];
    for (std::size_t i = 0; i < kSlots; ++i) r[i] = dce::rankOf(m_cards[i]);
    const bool slot3 = r[3] == r[0] - 3 || (incomplete && m_cards[3] == dce::kEmpty);
    const bool slot4 = r[4] == r[0] - 4 || (incomplete && m_cards[4] == dce::kEmpty);
    if (m_cards[0] != dce::kEmpty && r[1] == r[0] - 1 && r[2] == r[0] - 2 && slot3 && slot4) return true;
    if (m_params.m_gameType == 99 && r[0] == 0) {
        // The deuce sorts above the ace in big two.
        if (r[1] == 12 && r[2] == 3 && r[3] == 2 && r[4] == 1) return true;
        if (r[1] == 4 && r[2] == 3 && r[3] == 2 && r[4] == 1) return true;
        return false;
    }
    if (r[0] == 12 && !m_params.isAceOnlyHigh(getPart())) {
        if (r[1] == 3 && r[2] == 2 && r[3] == 1 && r[4] == 0) return true;
        const int low = m_lowestCard / 4;
        if (r[1] == low + 3 && r[2] == low + 2 && r[3] == low + 1 && r[4] == low) return true;
        if (incomplete && r[1] == 1 && r[2] == 0 && m_cards[3] == dce::kEmpty && m_cards[4] == dce::kEmpty) return true;
    }
    return false;
}

bool CCombination::isFlush(bool incomplete) const {
    if (m_cards[0] == dce::kEmpty || m_cards[1] == dce::kEmpty || m_cards[2] == dce::kEmpty || m_cards[4] == dce::kEmpty) return false;
    const int suit = dce::suitOf(m_cards[0]);
    if (dce::suitOf(m_cards[1]) != suit || dce::suitOf(m_cards[2]) != suit || dce::suitOf(m_cards[4]) != suit) return false;
    if (m_cards[3] == dce::kEmpty) return incomplete;
    return dce::suitOf(m_cards[3]) == suit;
}

bool CCombination::isStraightFlush(bool incomplete) const { return isStraight(incomplete) && isFlush(incomplete); }

bool CCombination::isAceKingStraight(bool incomplete) const {
    return isStraight(incomplete) && dce::rankOf(m_cards[0]) == 12 && dce::rankOf(m_cards[1]) == 11;
}

bool CCombination::isRoyalFlush(bool incomplete) const {
    return isAceKingStraight(incomplete) && isFlush(incomplete);
}

int CCombination::countRank(int rank) const {
    int n = 0;
    for (int card : m_cards) {
        if (card != dce::kEmpty && card / 4 == rank) ++n;
    }
    return n;
}

namespace detail_combination_eval {

// How many of slots 0, 1, 3 and 4 share the rank of slot 2.
int matesOfMiddle(const int* cards) {
    if (cards[2] == kEmpty) return 0;
    int n = 0;
    for (int i : {0, 1, 3, 4}) {
        if (sameRank(cards[i], cards[2])) ++n;
    }
    return n;
}

int firstPairAt(const int* cards, int from) {
    for (int i = from; i + 1 < static_cast<int>(CCombination::kSlots); ++i) {
        if (sameRank(cards[i], cards[i + 1])) return i;
    }
    return -1;
}

// Slot of the pair that starts two or three slots after the first pair.
int secondPairAt(const int* cards) {
    const int first = firstPairAt(cards, 0);
    if (first < 0) return -1;
    for (int i = first + 2; i <= first + 3 && i + 1 < static_cast<int>(CCombination::kSlots); ++i) {
        if (sameRank(cards[i], cards[i + 1])) return i;
    }
    return -1;
}

}  // namespace detail_combination_eval

bool CCombination::isFourOfAKind() const { return dce::matesOfMiddle(m_cards) == 3; }
bool CCombination::isFullHouse() const { return dce::matesOfMiddle(m_cards) == 2 && dce::secondPairAt(m_cards) >= 0; }
bool CCombination::isThreeOfAKind() const { return dce::matesOfMiddle(m_cards) == 2; }
bool CCombination::isTwoPair() const { return dce::secondPairAt(m_cards) >= 0; }
bool CCombination::isOnePair() const { return dce::firstPairAt(m_cards, 0) >= 0; }

int CCombination::getPairIndex() const { return dce::firstPairAt(m_cards, 0); }
int CCombination::getSecondPairIndex() const { return dce::secondPairAt(m_cards); }
int CCombination::getPairRank() const {
    const int i = getPairIndex();
    return i < 0 ? -1 : dce::rankOf(m_cards[i]);
}
int CCombination::getSecondPairRank() const {
    const int i = getSecondPairIndex();
    return i < 0 ? -1 : dce::rankOf(m_cards[i]);
}
int CCombination::getTripsRank() const { return dce::matesOfMiddle(m_cards) >= 2 ? dce::rankOf(m_cards[2]) : -1; }

int CCombination::getKickerRank(int n) const {
    int found = 0;
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (m_cards[i] == dce::kEmpty) continue;
        const bool before = i > 0 && dce::sameRank(m_cards[i - 1], m_cards[i]);
        const bool after = i + 1 < kSlots && dce::sameRank(m_cards[i], m_cards[i + 1]);
        if (!before && !after && ++found == n) return dce::rankOf(m_cards[i]);
    }
    return -1;
}

// --- evaluation -----------------------------------------------------------------------------

namespace detail_combination_eval {

// The best badugi among the first four cards, as the candidate sets are
// grown card by card; fills `best` and returns its kind.
int findBadugi(const CCombination& c, std::vector<int>& best) {
    std::vector<int> cards;
    std::vector<int> aces;
    const bool aceLow = c.m_params.isAceLow(c.getPart());
    for (std::size_t i = 0; i < 4 && c.m_cards[i] != kEmpty; ++i) {
        if (aceLow && rankOf(c.m_cards[i]) == 12) {
            aces.push_back(c.m_cards[i]);
        } else {
            cards.push_back(c.m_cards[i]);
        }
    }
    cards.insert(cards.end(), aces.begin(), aces.end());

    std::vector<std::vector<int>> sets(1);
    for (int card : cards) {
        // Sets appended while this card is handled are visited too.
        for (std::size_t k = 0; k < sets.size(); ++k) {
            std::vector<int>& set = sets[k];
            if (set.empty()) {
                set.push_back(card);
                continue;
            }
            int conflict = -1;
            if (sameRank(set.back(), card)) {
                conflict = static_cast<int>(set.size()) - 1;
            } else {
                for (int j = static_cast<int>(set.size()) - 1; j >= 0; --j) {
                    if (suitOf(set[static_cast<std::size_t>(j)]) == suitOf(card)) {
                        conflict = j;
                        break;
                    }
                }
            }
            if (conflict < 0) {
                set.push_back(card);
            } else {
                std::vector<int> copy = set;
                copy.erase(copy.begin() + conflict);
                sets.push_back(std::move(copy));  // `set` may dangle from here on
            }
        }
    }

    static const int kBadugiKinds[5] = {0, -86, -87, -88, -89};
    int bestKind = 0;
    best.clear();
    for (const std::vector<int>& set : sets) {
        const int kind = kBadugiKinds[std::min<std::size_t>(set.size(), 4)];
        if (kind < bestKind) {
            bestKind = kind;
            best = set;
        } else if (kind == bestKind && !set.empty()) {
            for (std::size_t j = 0; j < set.size() && j < best.size(); ++j) {
                const int mine = c.getRankValue(rankOf(set[j]));
                const int theirs = c.getRankValue(rankOf(best[j]));
                if (mine != theirs) {
                    if (mine < theirs) best = set;
                    break;
                }
            }
        }
    }
    return bestKind;
}

}  // namespace detail_combination_eval

void CCombination::evaluateForHigh(std::uint32_t kindFilter, bool incomplete) {
    m_isLow = false;
    const std::uint32_t gameType = m_params.m_gameType;
    const std::uint32_t effective = m_params.getEffectiveGameType(HAND_PART_HIGH);
    const bool noStraights = effective == 82 || effective == 66;
    const bool badugi = effective == 66;
    const auto tries = [kindFilter](std::uint32_t kind) { return kindFilter == 0 || kindFilter == kind; };

    // Each test runs once; the kinds below only combine their answers.
    const bool straight = !noStraights && isStraight(incomplete);
    const bool flush = !noStraights && isFlush(incomplete);
    const int mates = badugi ? 0 : dce::matesOfMiddle(m_cards);
    const bool twoPairs = !badugi && dce::secondPairAt(m_cards) >= 0;
    if (tries(9) && straight && flush && gameType != 99 && dce::rankOf(m_cards[0]) == 12 &&
        dce::rankOf(m_cards[1]) == 11) {
        m_kind = 9;
    } else if (tries(8) && straight && flush) {
        m_kind = 8;
    } else if (tries(7) && mates == 3) {
        m_kind = 7;
    } else if (tries(6) && mates == 2 && twoPairs) {
        m_kind = 6;
    } else if (tries(5) && flush) {
        m_kind = 5;
    } else if (tries(4) && straight) {
        m_kind = 4;
    } else if (tries(3) && mates == 2) {
        m_kind = 3;
    } else if (tries(2) && twoPairs) {
        m_kind = 2;
    } else if (tries(1) && !badugi && isOnePair()) {
        m_kind = 1;
    } else {
        m_kind = 0;
        if (!dce::isLowballFamily(gameType)) return;
        if (effective == 66) {
            std::vector<int> best;
            m_kind = dce::findBadugi(*this, best);
            best.resize(kSlots, dce::kEmpty);
            std::copy(best.begin(), best.end(), m_cards);
        } else if (effective == 68 || effective == 94) {
            for (const auto& row : dce::kDeuceToSeven) {
                bool same = true;
                for (std::size_t i = 0; i < kSlots && same; ++i) same = dce::rankOf(m_cards[i]) == row[i];
                if (same) {
                    m_kind = -111 + static_cast<int>(&row - dce::kDeuceToSeven);
                    break;
                }
            }
        } else if (effective == 82) {
            if (dce::rankOf(m_cards[0]) == 3) m_kind = -79;
        } else {
            throw tvl::base::ELogicError(
                tvl::base::CStringUtf8(("evaluateForHigh( ) - invalid game type " + std::to_string(gameType)).c_str()));
        }
    }
}

void CCombination::evaluateForLow() {
    const std::uint32_t gameType = m_params.m_gameType;
    if (dce::isLowballFamily(gameType)) {
        const std::uint32_t effective = m_params.getEffectiveGameType(HAND_PART_LOW);
        if (effective != gameType) {
            // The low part of badacey is judged as razz, of badeucy as
            // deuce-to-seven.
            CGameParameters own = std::move(m_params);
            m_params = CGameParameters(effective);
            try {
                evaluateForHigh(0, false);
            } catch (...) {
                m_params = std::move(own);
                m_isLow = true;
                throw;
            }
            m_params = std::move(own);
        } else {
            m_kind = 0;
        }
        m_isLow = true;
        return;
    }
    m_isLow = true;
    m_kind = 0;
    for (std::size_t i = 0; i + 1 < kSlots; ++i) {
        if (dce::sameRank(m_cards[i], m_cards[i + 1])) return;
    }
    const int top = dce::rankOf(m_cards[0]) == 12 ? dce::rankOf(m_cards[1]) : dce::rankOf(m_cards[0]);
    switch (top) {
        case 6: m_kind = -1; break;
        case 5: m_kind = -2; break;
        case 4: m_kind = -3; break;
        case 3: m_kind = -4; break;
        default: break;
    }
}

}  // namespace Poker
