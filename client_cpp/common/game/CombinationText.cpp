// The English description of a combination and the card lists a table shows
// for it.

#include <algorithm>
#include <string>

#include "common/game/Combination.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace detail_combination_text {

const int kBlank = CCardsSet::HIDDEN_CARD;

int rankAt(const int* cards, int slot) {
    if (slot < 0 || slot >= static_cast<int>(CCombination::kSlots) || cards[slot] == kBlank) return -1;
    return cards[slot] / 4;
}

bool ranksMatch(int a, int b) { return a != kBlank && b != kBlank && (a >> 2) == (b >> 2); }

int adjacentPair(const int* cards, int from) {
    for (int i = from; i + 1 < static_cast<int>(CCombination::kSlots); ++i) {
        if (ranksMatch(cards[i], cards[i + 1])) return i;
    }
    return -1;
}

std::string word(int rank) { return rankWord(rank).c_str(); }
std::string plural(int rank) { return rankWordPlural(rank).c_str(); }

// The template with "%1" (and "%2") replaced.
std::string fill(const char* pattern, const std::string& first, const std::string& second = std::string()) {
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == '1') {
            out += first;
            ++p;
        } else if (p[0] == '%' && p[1] == '2') {
            out += second;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Low end and top of a straight: slot 4 to slot 0, or the ace to slot 1 for
// a straight running from the ace to the lowest rank of the deck.
void straightEnds(const CCombination& c, int& low, int& top) {
    low = rankAt(c.m_cards, 4);
    top = rankAt(c.m_cards, 0);
    if (top == 12 && low == c.m_lowestCard / 4) {
        low = 12;
        top = rankAt(c.m_cards, 1);
    }
}

}  // namespace detail_combination_text

namespace dct = detail_combination_text;

CStringUtf8 CCombination::getDescription() const {
    const int pairSlot = dct::adjacentPair(m_cards, 0);
    const int pairRank = dct::rankAt(m_cards, pairSlot);
    std::string text;
    switch (m_kind) {
        case 1: text = dct::fill("a pair of %1", dct::plural(pairRank)); break;
        case 2: {
            const int next = pairSlot < 0 ? -1 : dct::rankAt(m_cards, dct::adjacentPair(m_cards, pairSlot + 2));
            text = dct::fill("two pair, %1", dct::fill("%1 and %2", dct::plural(pairRank), dct::plural(next)));
            break;
        }
        case 3: text = dct::fill("three of a kind, %1", dct::plural(pairRank)); break;
        case 4:
        case 8: {
            int low = -1;
            int top = -1;
            dct::straightEnds(*this, low, top);
            text = dct::fill(m_kind == 4 ? "a straight, %1" : "a straight flush, %1",
                             dct::fill("%1 to %2", dct::word(low), dct::word(top)));
            break;
        }
        case 5: text = dct::fill("a flush, %1", dct::fill("%1 high", dct::word(dct::rankAt(m_cards, 0)))); break;
        case 6: {
            const int pair = dct::ranksMatch(m_cards[0], m_cards[2]) ? dct::rankAt(m_cards, 3) : dct::rankAt(m_cards, 0);
            text = dct::fill("a full house, %1",
                             dct::fill("%1 full of %2", dct::plural(dct::rankAt(m_cards, 2)), dct::plural(pair)));
            break;
        }
        case 7: text = dct::fill("four of a kind, %1", dct::plural(pairRank)); break;
        case 9: text = dct::fill("a royal flush, %1", std::string()); break;
        default: {
            int slot = 0;
            if (m_params.isAceLow(getPart())) {
                // Past the aces, unless the cards end after them.
                while (slot + 1 < static_cast<int>(kSlots) && dct::rankAt(m_cards, slot) == 12 &&
                       m_cards[slot + 1] != dct::kBlank) {
                    ++slot;
                }
            }
            text = dct::fill("high card %1", m_cards[slot] == dct::kBlank ? std::string("#")
                                                                           : dct::word(dct::rankAt(m_cards, slot)));
            break;
        }
    }
    return CStringUtf8(text.c_str());
}

CCards CCombination::getShowOrderCards() const {
    CCards cards = getCards();
    const std::size_t n = cards.size();
    const auto sameAt = [&cards](std::size_t i, std::size_t j) { return dct::ranksMatch(cards[i], cards[j]); };
    switch (m_kind) {
        case 1:
            if (n >= 3) {
                for (std::size_t i = 0; i + 1 < n; ++i) {
                    if (sameAt(i, i + 1)) {
                        std::rotate(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(i),
                                    cards.begin() + static_cast<std::ptrdiff_t>(i + 2));
                        break;
                    }
                }
            }
            break;
        case 2:
            if (n >= 5) {
                // The odd card stands before the first pair or between the
                // pairs; it goes to the end.
                std::size_t odd = n;
                if (!sameAt(0, 1)) {
                    odd = 0;
                } else if (!sameAt(2, 3)) {
                    odd = 2;
                }
                if (odd < n) std::rotate(cards.begin() + static_cast<std::ptrdiff_t>(odd),
                                         cards.begin() + static_cast<std::ptrdiff_t>(odd + 1), cards.end());
            }
            break;
        case 3:
        case 6:
            if (n >= 4 && cards[2] != dct::kBlank) {
                const int three = cards[2] / 4;
                std::stable_partition(cards.begin(), cards.end(),
                                      [three](int card) { return card != dct::kBlank && card / 4 == three; });
            }
            break;
        case 4:
        case 8:
            if (n >= 1 && cards[0] != dct::kBlank && cards[0] / 4 == 12 && cards.back() != dct::kBlank &&
                cards.back() / 4 == m_lowestCard / 4) {
                std::rotate(cards.begin(), cards.begin() + 1, cards.end());
            }
            break;
        case 7:
            if (n >= 5 && !sameAt(0, 1)) std::rotate(cards.begin(), cards.begin() + 1, cards.end());
            break;
        default:
            break;
    }
    return cards;
}

CCardsSet CCombination::getSignificantCards() const {
    CCards cards = getShowOrderCards();
    std::size_t keep = cards.size();
    switch (m_kind) {
        case 0: keep = 1; break;
        case 1: keep = 2; break;
        case 2: case 7: keep = 4; break;
        case 3: keep = 3; break;
        default: break;
    }
    if (cards.size() > keep) cards.resize(keep);
    return CCardsSet(cards);
}

}  // namespace Poker
