#include "cdm/handhistory/HandDescription.h"

#include <algorithm>
#include <array>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_hand_description {

const char* const kRankChars = "23456789TJQKA";
const char* const kSuitChars = "cdhs";
const char* const kSingular[13] = {"Deuce", "Three", "Four", "Five", "Six",   "Seven", "Eight",
                                   "Nine",  "Ten",   "Jack", "Queen", "King", "Ace"};
const char* const kPlural[13] = {"Deuces", "Threes", "Fours",  "Fives",  "Sixes", "Sevens", "Eights",
                                 "Nines",  "Tens",   "Jacks", "Queens", "Kings", "Aces"};

enum ECategory { HighCard, Pair, TwoPair, Trips, Straight, Flush, FullHouse, Quads, StraightFlush };

// Category, then the ranks that decide ties, most important first.
struct Score {
    int category = -1;
    std::array<int, 5> ranks{{-1, -1, -1, -1, -1}};
    int straightHigh = -1;

    bool operator<(const Score& o) const {
        if (category != o.category) return category < o.category;
        return ranks < o.ranks;
    }
};

Score scoreOf(const std::vector<int>& cards) {
    Score score;
    int counts[13] = {0};
    int suitCounts[4] = {0};
    for (int c : cards) {
        ++counts[c / 4];
        ++suitCounts[c % 4];
    }
    const bool flush = cards.size() == 5 && *std::max_element(suitCounts, suitCounts + 4) == 5;
    int straightHigh = -1;
    if (cards.size() == 5) {
        for (int high = 12; high >= 3 && straightHigh < 0; --high) {
            bool run = true;
            for (int k = 0; k < 5 && run; ++k) {
                const int rank = high - k;
                run = counts[rank < 0 ? 12 : rank] == 1;
            }
            if (run) straightHigh = high;
        }
    }
    // Ranks grouped by count, larger groups first, then higher ranks.
    std::vector<std::pair<int, int>> groups;
    for (int r = 12; r >= 0; --r)
        if (counts[r]) groups.emplace_back(counts[r], r);
    std::stable_sort(groups.begin(), groups.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; });
    std::size_t i = 0;
    for (const auto& g : groups)
        if (i < 5) score.ranks[i++] = g.second;
    const int top = groups.empty() ? 0 : groups[0].first;
    const int second = groups.size() > 1 ? groups[1].first : 0;
    if (straightHigh >= 0 && flush) {
        score.category = StraightFlush;
    } else if (top == 4) {
        score.category = Quads;
    } else if (top == 3 && second >= 2) {
        score.category = FullHouse;
    } else if (flush) {
        score.category = Flush;
    } else if (straightHigh >= 0) {
        score.category = Straight;
    } else if (top == 3) {
        score.category = Trips;
    } else if (top == 2 && second == 2) {
        score.category = TwoPair;
    } else if (top == 2) {
        score.category = Pair;
    } else {
        score.category = HighCard;
    }
    if (score.category == Straight || score.category == StraightFlush) {
        score.ranks = {{straightHigh, -1, -1, -1, -1}};
        score.straightHigh = straightHigh;
    }
    return score;
}

void combinations(const std::vector<int>& from, std::size_t k, std::vector<std::vector<int>>& out) {
    if (k > from.size()) return;
    std::vector<bool> pick(from.size(), false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(k), true);
    do {
        std::vector<int> combo;
        for (std::size_t i = 0; i < from.size(); ++i)
            if (pick[i]) combo.push_back(from[i]);
        out.push_back(combo);
    } while (std::prev_permutation(pick.begin(), pick.end()));
}

std::vector<int> known(const std::vector<int>& cards) {
    std::vector<int> out;
    for (int c : cards)
        if (c >= 0 && c < 52) out.push_back(c);
    return out;
}

CStringUtf8 describe(const Score& s) {
    const auto name = [](const char* const* table, int rank) { return CStringUtf8(table[rank]); };
    switch (s.category) {
    case HighCard: return tvl::base::formatArg("high card %1", name(kSingular, s.ranks[0]));
    case Pair: return tvl::base::formatArg("a pair of %1", name(kPlural, s.ranks[0]));
    case TwoPair: return tvl::base::formatArg("two pair, %1 and %2", name(kPlural, s.ranks[0]), name(kPlural, s.ranks[1]));
    case Trips: return tvl::base::formatArg("three of a kind, %1", name(kPlural, s.ranks[0]));
    case Straight:
        return tvl::base::formatArg("a straight, %1 to %2", name(kSingular, s.straightHigh == 3 ? 12 : s.straightHigh - 4),
                                    name(kSingular, s.straightHigh));
    case Flush: return tvl::base::formatArg("a flush, %1 high", name(kSingular, s.ranks[0]));
    case FullHouse: return tvl::base::formatArg("a full house, %1 full of %2", name(kPlural, s.ranks[0]), name(kPlural, s.ranks[1]));
    case Quads: return tvl::base::formatArg("four of a kind, %1", name(kPlural, s.ranks[0]));
    case StraightFlush:
        if (s.straightHigh == 12) return CStringUtf8("a Royal Flush");
        return tvl::base::formatArg("a straight flush, %1 to %2",
                                    name(kSingular, s.straightHigh == 3 ? 12 : s.straightHigh - 4),
                                    name(kSingular, s.straightHigh));
    default: return CStringUtf8();
    }
}

}  // namespace detail_hand_description

namespace hdesc = detail_hand_description;

CStringUtf8 cardText(int code) {
    if (code == -1) return CStringUtf8("##");
    CStringUtf8 text;
    const int rank = code / 4;
    if (code >= 0 && rank < 13) text += hdesc::kRankChars[rank];
    text += hdesc::kSuitChars[((code % 4) + 4) % 4];
    return text;
}

CStringUtf8 cardsText(const std::vector<int>& codes) {
    CStringUtf8 text("[");
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) text += " ";
        text += cardText(codes[i]);
    }
    text += "]";
    return text;
}

CStringUtf8 describeBestHand(const std::vector<int>& holeCards, const std::vector<int>& boardCards,
                             std::size_t exactHoleCards) {
    const std::vector<int> hole = hdesc::known(holeCards);
    const std::vector<int> board = hdesc::known(boardCards);
    std::vector<std::vector<int>> candidates;
    if (exactHoleCards != 0 && hole.size() >= exactHoleCards && board.size() >= 5 - exactHoleCards) {
        std::vector<std::vector<int>> holes, boards;
        hdesc::combinations(hole, exactHoleCards, holes);
        hdesc::combinations(board, 5 - exactHoleCards, boards);
        for (const auto& h : holes)
            for (const auto& b : boards) {
                std::vector<int> hand(h);
                hand.insert(hand.end(), b.begin(), b.end());
                candidates.push_back(hand);
            }
    } else {
        std::vector<int> all(hole);
        all.insert(all.end(), board.begin(), board.end());
        if (all.empty()) return CStringUtf8();
        hdesc::combinations(all, std::min<std::size_t>(5, all.size()), candidates);
    }
    hdesc::Score best;
    for (const auto& hand : candidates) {
        const hdesc::Score score = hdesc::scoreOf(hand);
        if (best < score) best = score;
    }
    return hdesc::describe(best);
}

}  // namespace cdm
}  // namespace Poker
