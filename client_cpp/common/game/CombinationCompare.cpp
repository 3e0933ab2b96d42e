// Order of two evaluated combinations of one game type, with the kind orders
// of the short-deck games, the inverted order of the lowball games, the
// tie-breaks of every kind and the suit orders that split equal hands.

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/Combination.h"
#include "tvl/Core/Exception.h"

namespace Poker {

namespace detail_combination_compare {

const int kNoCard = CCardsSet::HIDDEN_CARD;

int cardRank(int card) { return card == kNoCard ? -1 : card / 4; }

bool pairedSlots(int a, int b) { return a != kNoCard && b != kNoCard && (a >> 2) == (b >> 2); }

bool lowballFamily(std::uint32_t gameType) {
    switch (gameType) {
        case 66: case 67: case 68: case 69: case 82: case 94: return true;
        default: return false;
    }
}

int direction(const CCombination& a) {
    if (!lowballFamily(a.m_params.m_gameType)) return 1;
    return a.m_isLow ? 1 : -1;
}

int sign(int value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

// Suit strengths of clubs, diamonds, hearts and spades by suit compare rules.
const int kSuitStrengths[4][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {1, 2, 3, 0}, {1, 0, 2, 3}};

int strengthOf(std::uint32_t rules, int card) { return kSuitStrengths[rules < 4 ? rules : 0][card & 3]; }

int firstAdjacentPair(const int* cards, int from) {
    for (int i = from; i + 1 < static_cast<int>(CCombination::kSlots); ++i) {
        if (pairedSlots(cards[i], cards[i + 1])) return i;
    }
    return -1;
}

int rankValueAt(const CCombination& c, int slot) {
    if (slot < 0 || slot >= static_cast<int>(CCombination::kSlots) || c.m_cards[slot] == kNoCard) return -1;
    return c.getRankValue(cardRank(c.m_cards[slot]));
}

int pairRankValue(const CCombination& c) { return rankValueAt(c, firstAdjacentPair(c.m_cards, 0)); }

int nextPairRankValue(const CCombination& c) {
    const int first = firstAdjacentPair(c.m_cards, 0);
    if (first < 0) return -1;
    return rankValueAt(c, firstAdjacentPair(c.m_cards, first + 2));
}

// The five numbers of a low comparison: rank + 1 of each slot, 0 for an
// empty slot. Where the ace is low it counts 0 wherever it stands, so a
// hand sorted with the ace last (razz) compares like one that leads with it.
void lowNumbers(const CCombination& c, int (&out)[CCombination::kSlots]) {
    const bool aceLow = c.m_params.isAceLow(c.getPart());
    for (std::size_t i = 0; i < CCombination::kSlots; ++i) {
        const int rank = cardRank(c.m_cards[i]);
        out[i] = (aceLow && rank == 12) ? 0 : rank + 1;
    }
    if (aceLow) std::stable_sort(out, out + CCombination::kSlots, [](int x, int y) { return x > y; });
}

// The highest suit strength among the cards at the given slots.
int groupStrength(const CCombination& c, const std::vector<int>& slots) {
    int best = -1;
    for (int slot : slots) {
        const int card = c.m_cards[slot];
        if (card != kNoCard) best = std::max(best, strengthOf(c.m_suitCompareRules, card));
    }
    return best;
}

[[noreturn]] void throwWrongIndex() { throw tvl::base::ELogicError("Wrong card index"); }

}  // namespace detail_combination_compare

namespace dcc = detail_combination_compare;

int CCombination::compareLow(const CCombination& a, const CCombination& b) {
    int x[kSlots];
    int y[kSlots];
    dcc::lowNumbers(a, x);
    dcc::lowNumbers(b, y);
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (x[i] != y[i]) return x[i] - y[i];
    }
    return 0;
}

int CCombination::compareKickers(const CCombination& a, const CCombination& b) {
    if (a.m_params.isAceLow(a.getPart())) return compareLow(a, b);
    for (int i = 0; i < static_cast<int>(kSlots); ++i) {
        const int d = dcc::rankValueAt(a, i) - dcc::rankValueAt(b, i);
        if (d != 0) return d;
    }
    return 0;
}

int CCombination::compareStraights(const CCombination& a, const CCombination& b) {
    const auto topSlot = [&a](const CCombination& c) {
        if (dcc::cardRank(c.m_cards[0]) != 12 || a.m_params.isAceOnlyHigh(a.getPart())) return 0;
        const int bottom = c.m_cards[4] != dcc::kNoCard ? c.m_cards[4] : c.m_cards[2];
        return dcc::cardRank(bottom) == a.m_lowestCard / 4 ? 1 : 0;
    };
    const int topA = a.m_cards[topSlot(a)];
    const int topB = b.m_cards[topSlot(b)];
    if (a.m_params.m_gameType == 99) {
        const int d = a.m_params.compareCards(topA, topB, a.getPart());
        return d != 0 ? d : compareKickers(a, b);
    }
    return dcc::cardRank(topA) - dcc::cardRank(topB);
}

int CCombination::compareQuads(const CCombination& a, const CCombination& b) {
    const int d = dcc::rankValueAt(a, 1) - dcc::rankValueAt(b, 1);
    return d != 0 ? d : compareKickers(a, b);
}

int CCombination::compareFullHouses(const CCombination& a, const CCombination& b) {
    const int d = dcc::rankValueAt(a, 2) - dcc::rankValueAt(b, 2);
    if (d != 0) return d;
    const auto pairSlot = [](const CCombination& c) { return dcc::pairedSlots(c.m_cards[0], c.m_cards[2]) ? 3 : 0; };
    return dcc::rankValueAt(a, pairSlot(a)) - dcc::rankValueAt(b, pairSlot(b));
}

int CCombination::compareTrips(const CCombination& a, const CCombination& b) {
    const int d = dcc::rankValueAt(a, 2) - dcc::rankValueAt(b, 2);
    return d != 0 ? d : compareKickers(a, b);
}

int CCombination::compareTwoPairs(const CCombination& a, const CCombination& b) {
    int d = dcc::pairRankValue(a) - dcc::pairRankValue(b);
    if (d != 0) return d;
    d = dcc::nextPairRankValue(a) - dcc::nextPairRankValue(b);
    return d != 0 ? d : compareKickers(a, b);
}

int CCombination::comparePairs(const CCombination& a, const CCombination& b) {
    const int d = dcc::pairRankValue(a) - dcc::pairRankValue(b);
    return d != 0 ? d : compareKickers(a, b);
}

int CCombination::compareSuits(const CCombination& a, const CCombination& b) {
    if (a.m_kind != b.m_kind) throw tvl::base::ELogicError("Same combination exepected");
    if (a.m_suitCompareRules != b.m_suitCompareRules) throw tvl::base::ELogicError("Suit compare rules are different");

    std::vector<std::vector<int>> groups;
    switch (a.m_kind) {
        case 1: {
            const int i = dcc::firstAdjacentPair(a.m_cards, 0);
            if (i < 0) dcc::throwWrongIndex();
            groups.push_back({i, i + 1});
            break;
        }
        case 2: {
            const int i = dcc::firstAdjacentPair(a.m_cards, 0);
            if (i < 0) dcc::throwWrongIndex();
            const int j = dcc::firstAdjacentPair(a.m_cards, i + 2);
            if (j < 0 || j > 3) dcc::throwWrongIndex();
            if (dcc::rankValueAt(a, j) > dcc::rankValueAt(a, i)) {
                groups.push_back({j, j + 1});
                groups.push_back({i, i + 1});
            } else {
                groups.push_back({i, i + 1});
                groups.push_back({j, j + 1});
            }
            break;
        }
        case 3:
        case 7: {
            std::vector<int> group;
            for (int i = 0; i < static_cast<int>(kSlots); ++i) {
                if (a.m_cards[i] != dcc::kNoCard && a.m_cards[2] != dcc::kNoCard &&
                    (a.m_cards[i] >> 2) == (a.m_cards[2] >> 2)) {
                    group.push_back(i);
                }
            }
            groups.push_back(group);
            break;
        }
        case 6:
            if (dcc::pairedSlots(a.m_cards[0], a.m_cards[2])) {
                groups.push_back({0, 1, 2});
                groups.push_back({3, 4});
            } else {
                groups.push_back({2, 3, 4});
                groups.push_back({0, 1});
            }
            break;
        default:
            break;
    }
    for (const std::vector<int>& group : groups) {
        const int d = dcc::groupStrength(a, group) - dcc::groupStrength(b, group);
        if (d != 0) return dcc::sign(d);
    }
    for (std::size_t i = 0; i < kSlots; ++i) {
        if (a.m_cards[i] == dcc::kNoCard || b.m_cards[i] == dcc::kNoCard) return 0;
        const int d = dcc::strengthOf(a.m_suitCompareRules, a.m_cards[i]) -
                      dcc::strengthOf(a.m_suitCompareRules, b.m_cards[i]);
        if (d != 0) return dcc::sign(d);
    }
    return 0;
}

int CCombination::compare(const CCombination& a, const CCombination& b) {
    if (a.m_params.m_gameType != b.m_params.m_gameType) {
        const std::string text = "Cannot compare combinations of different game types: " +
                                 std::to_string(a.m_params.m_gameType) + " and " +
                                 std::to_string(b.m_params.m_gameType);
        throw tvl::base::ELogicError(tvl::base::CStringUtf8(text.c_str()));
    }
    if (a.m_evaluateRules != b.m_evaluateRules) {
        const std::string text = "Cannot compare combinations with different evaluate rules: " +
                                 std::to_string(a.m_evaluateRules) + " and " + std::to_string(b.m_evaluateRules);
        throw tvl::base::ELogicError(tvl::base::CStringUtf8(text.c_str()));
    }
    // An empty combination ranks worst in either direction.
    const bool emptyA = a.isEmpty();
    const bool emptyB = b.isEmpty();
    if (emptyA && emptyB) return 0;
    if (emptyA) return b.m_isLow ? 1 : -1;
    if (emptyB) return a.m_isLow ? -1 : 1;

    const int D = dcc::direction(a);
    if (a.m_kind != b.m_kind) {
        const int diff = a.m_kind - b.m_kind;
        const auto either = [&](int x, int y) {
            return (a.m_kind == x && b.m_kind == y) || (a.m_kind == y && b.m_kind == x);
        };
        const bool flushOverFull = (a.m_evaluateRules == 1 || a.m_evaluateRules == 2) && either(5, 6);
        const bool tripsOverStraight = a.m_evaluateRules == 1 && either(3, 4);
        return (flushOverFull || tripsOverStraight) ? -D * diff : D * diff;
    }

    if (dcc::lowballFamily(a.m_params.m_gameType) && a.m_kind <= 0) {
        if (a.m_kind == -79 || a.m_kind == -111) return 0;
        if (a.m_params.getEffectiveGameType(a.getPart()) == 66) {
            for (std::size_t i = 0; i < a.getPartSize(); ++i) {
                if (a.m_cards[i] == dcc::kNoCard) return 0;
                const int d = dcc::rankValueAt(a, static_cast<int>(i)) - dcc::rankValueAt(b, static_cast<int>(i));
                if (d != 0) return d * D;
            }
            return 0;
        }
        return compareLow(a, b) * D;
    }

    // Two hands without a qualifying low (kind 0 of an eight-or-better low)
    // share the low half: their kickers do not decide it.
    if (a.m_kind == 0 && a.m_isLow && b.m_isLow) return 0;

    int r = 0;
    switch (a.m_kind) {
        case -4: case -3: case -2: case -1: r = compareLow(a, b); break;
        case 0: case 5: case 9: r = compareKickers(a, b); break;
        case 1: r = comparePairs(a, b); break;
        case 2: r = compareTwoPairs(a, b); break;
        case 3: r = compareTrips(a, b); break;
        case 4: case 8: r = compareStraights(a, b); break;
        case 6: r = compareFullHouses(a, b); break;
        case 7: r = compareQuads(a, b); break;
        default: r = 0; break;
    }
    if (r != 0) return r * D;
    return a.m_suitCompareRules != 0 ? compareSuits(a, b) * D : 0;
}

}  // namespace Poker
