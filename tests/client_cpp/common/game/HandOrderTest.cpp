// The comparison of combinations against plainly written references, one per
// game: every five-card hand (or a seeded sample where there are millions)
// is sorted by the reference, and each neighbouring pair must compare the
// same way both ways, ties included. Then the direct ranking of the standard
// high games against the general search, card for card.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "common/game/Combination.h"
#include "common/game/HandRank.h"
#include "common/game/HandSearch.h"

using Poker::CCards;
using Poker::CCombination;
using Poker::CEvaluationInput;

namespace {

// A hand's place in a reference order, its digits packed four bits each
// (most significant first, padded to one length): larger is better.
using TKey = std::int64_t;

TKey pack(int lead, const int* digits, std::size_t count) {
    TKey key = lead;
    for (std::size_t i = 0; i < 5; ++i) key = key * 16 + (i < count ? digits[i] : 0);
    return key;
}

// The ranks of a hand grouped by how often they occur, most often first,
// then highest first: (count, rank) pairs.
struct SGroups {
    int count[5];
    int rank[5];
    std::size_t size = 0;
};

SGroups groupsOf(const CCards& cs, int (*rankOf)(int card)) {
    int counts[16] = {};
    for (int c : cs) ++counts[rankOf(c)];
    SGroups g;
    for (int n = 4; n >= 1; --n)
        for (int r = 15; r >= 0; --r)
            if (counts[r] == n) {
                g.count[g.size] = n;
                g.rank[g.size] = r;
                ++g.size;
            }
    return g;
}

int highRank(int card) { return card / 4; }
// The ace as the lowest card: 1, the deuce 2, ... the king 13.
int lowValue(int card) { return card / 4 == 12 ? 1 : card / 4 + 2; }

int pairCategory(const SGroups& g) {
    if (g.count[0] == 4) return 7;
    if (g.count[0] == 3 && g.count[1] == 2) return 6;
    if (g.count[0] == 3) return 3;
    if (g.count[0] == 2 && g.count[1] == 2) return 2;
    if (g.count[0] == 2) return 1;
    return 0;
}

// Standard high ranking over a deck whose lowest rank is `lowest`: the ace
// also ends the lowest straight (A-5-4-3-2, or A-9-8-7-6 from the six).
// `rules` 1 puts three of a kind over a straight and a flush over a full
// house, 2 only the flush over the full house; `aceLowStraight` false for
// the games where the ace is only high.
TKey standardHigh(const CCards& cs, int lowest, int rules, bool aceLowStraight) {
    const SGroups g = groupsOf(cs, highRank);
    bool flush = true;
    for (int c : cs) flush = flush && (c & 3) == (cs[0] & 3);
    int straightTop = -1;
    if (g.size == 5) {
        if (g.rank[0] - g.rank[4] == 4) straightTop = g.rank[0];
        if (aceLowStraight && g.rank[0] == 12 && g.rank[1] == lowest + 3 && g.rank[4] == lowest) straightTop = lowest + 3;
    }
    int category = pairCategory(g);  // 0 high card .. 8 straight flush
    if (straightTop >= 0) category = flush ? 8 : 4;
    else if (flush && category < 5) category = 5;
    static const int kPlace[3][9] = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 4, 3, 6, 5, 7, 8}, {0, 1, 2, 3, 4, 6, 5, 7, 8}};
    if (straightTop >= 0) return pack(kPlace[rules][category], &straightTop, 1);
    return pack(kPlace[rules][category], g.rank, g.size);
}

// Razz: pairs and worse hurt, straights and flushes do not; then the lowest
// ranks from the top, the ace lowest.
TKey razz(const CCards& cs) {
    const SGroups g = groupsOf(cs, lowValue);
    return -pack(pairCategory(g), g.rank, g.size);
}

// Badugi: the most cards of distinct ranks and suits, then the lowest.
TKey badugi(const CCards& cs) {
    TKey best = -1;
    for (unsigned mask = 1; mask < (1u << cs.size()); ++mask) {
        int values[4];
        std::size_t n = 0;
        unsigned suits = 0;
        unsigned ranks = 0;
        bool ok = true;
        for (std::size_t i = 0; i < cs.size(); ++i) {
            if ((mask & (1u << i)) == 0) continue;
            const int value = lowValue(cs[i]);
            ok = ok && (suits & (1u << (cs[i] & 3))) == 0 && (ranks & (1u << value)) == 0;
            suits |= 1u << (cs[i] & 3);
            ranks |= 1u << value;
            values[n++] = value;
        }
        if (!ok) continue;
        std::sort(values, values + n, [](int a, int b) { return a > b; });
        int digits[4];
        for (std::size_t i = 0; i < n; ++i) digits[i] = 15 - values[i];
        best = std::max(best, pack(static_cast<int>(n), digits, n));
    }
    return best;
}

// Eight or better: five distinct ranks up to the eight, the ace lowest; the
// lowest from the top wins. Every hand without such a low is alike.
TKey eightOrBetter(const CCards& cs) {
    const SGroups g = groupsOf(cs, lowValue);
    if (g.size != 5 || g.rank[0] > 8) return 0;
    int digits[5];
    for (int i = 0; i < 5; ++i) digits[i] = 15 - g.rank[i];
    return pack(1, digits, 5);
}

struct SOrderCase {
    const char* name;
    std::uint32_t gameType;
    bool high;
    int lowestCard;       // the deck starts at this card
    std::size_t size;     // cards a hand
    std::size_t sample;   // 0: every hand
    std::function<TKey(const CCards&)> reference;
};

void forEachHand(int lowestCard, std::size_t size, std::size_t sample, const std::function<void(const CCards&)>& f) {
    CCards deck;
    for (int c = lowestCard; c < 52; ++c) deck.push_back(c);
    if (sample == 0) {
        std::vector<std::size_t> idx(size);
        std::iota(idx.begin(), idx.end(), 0);
        const std::size_t n = deck.size();
        while (true) {
            CCards hand;
            for (std::size_t i : idx) hand.push_back(deck[i]);
            f(hand);
            std::size_t k = size;
            while (k > 0 && idx[k - 1] == n - size + k - 1) --k;
            if (k == 0) break;
            ++idx[k - 1];
            for (std::size_t j = k; j < size; ++j) idx[j] = idx[j - 1] + 1;
        }
        return;
    }
    std::mt19937 rng(20261217);
    for (std::size_t s = 0; s < sample; ++s) {
        std::shuffle(deck.begin(), deck.end(), rng);
        f(CCards(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(size)));
    }
}

class HandOrder : public ::testing::TestWithParam<SOrderCase> {};

TEST_P(HandOrder, NeighboursInTheReferenceOrderCompareAlike) {
    const SOrderCase& c = GetParam();
    std::vector<CCards> hands;
    std::vector<TKey> keys;
    forEachHand(c.lowestCard, c.size, c.sample, [&](const CCards& hand) {
        hands.push_back(hand);
        keys.push_back(c.reference(hand));
    });
    std::vector<std::size_t> order(hands.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

    const auto combination = [&](std::size_t i) { return CCombination(c.gameType, 0, hands[i], c.high); };
    // Positive when a is the better hand, whatever the part.
    const auto better = [&](const CCombination& a, const CCombination& b) {
        const int r = CCombination::compare(a, b);
        return c.high ? r : -r;
    };
    std::size_t ties = 0;
    std::size_t failures = 0;
    CCombination previous = combination(order[0]);
    for (std::size_t k = 1; k < order.size() && failures < 10; ++k) {
        const CCombination current = combination(order[k]);
        const bool tie = keys[order[k - 1]] == keys[order[k]];
        const int forward = better(current, previous);
        const int backward = better(previous, current);
        const bool ok = tie ? forward == 0 && backward == 0 : forward > 0 && backward < 0;
        if (!ok) {
            ++failures;
            ADD_FAILURE() << c.name << ": " << previous.getCode().c_str() << " then " << current.getCode().c_str()
                          << (tie ? " should tie" : " should rise") << ", compare gives " << forward << " and "
                          << backward;
        }
        ties += tie ? 1 : 0;
        previous = current;
    }
    EXPECT_GT(ties, 0u) << c.name << ": the hands held no tie to check";
}

INSTANTIATE_TEST_SUITE_P(
    Games, HandOrder,
    ::testing::Values(
        SOrderCase{"holdem", 72, true, 0, 5, 40000,
                   [](const CCards& h) { return standardHigh(h, 0, 0, true); }},
        SOrderCase{"sixplus", 54, true, 16, 5, 0, [](const CCards& h) { return standardHigh(h, 4, 1, true); }},
        SOrderCase{"triton", 90, true, 16, 5, 0, [](const CCards& h) { return standardHigh(h, 4, 2, true); }},
        SOrderCase{"razz", 82, true, 0, 5, 40000, razz},
        SOrderCase{"deucetoseven", 68, true, 0, 5, 40000,
                   [](const CCards& h) { return -standardHigh(h, 0, 0, false); }},
        SOrderCase{"badugi", 66, true, 0, 4, 0, badugi},
        SOrderCase{"omahahilolow", 80, false, 0, 5, 40000, eightOrBetter},
        SOrderCase{"studhilolow", 84, false, 0, 5, 40000, eightOrBetter}),
    [](const ::testing::TestParamInfo<SOrderCase>& info) { return std::string(info.param.name); });

// Two hands without a qualifying low share the low half in every
// eight-or-better game, whatever their kickers.
TEST(HandOrderLow, HandsWithoutALowTie) {
    const CCards kingHigh{44, 33, 26, 17, 10};  // K, T, 8, 6, 4: nine or more on top
    const CCards queenPair{40, 41, 4, 9, 14};   // a pair: no low either
    for (std::uint32_t game : {71u, 80u, 84u, 93u}) {
        const CCombination a(game, 0, kingHigh, false);
        const CCombination b(game, 0, queenPair, false);
        ASSERT_EQ(a.m_kind, 0) << game;
        ASSERT_EQ(b.m_kind, 0) << game;
        EXPECT_EQ(CCombination::compare(a, b), 0) << game;
        EXPECT_EQ(CCombination::compare(b, a), 0) << game;
    }
    // Omaha hi-lo: neither player makes a low from this board.
    const CCards board{32, 37, 42, 46, 48};  // T, J, Q, Q, A
    CEvaluationInput first(80, CCards{0, 5, 12, 16}, board, 2, 3, 0);
    CEvaluationInput second(80, CCards{2, 7, 51, 24}, board, 2, 3, 0);
    EXPECT_EQ(CCombination::compare(Poker::findBestLow(first), Poker::findBestLow(second)), 0);
}

// --- the direct ranking against the general search ------------------------------------------

struct SLayout {
    const char* name;
    std::uint32_t gameType;
    std::size_t own, board;
    std::uint64_t maxOwn, maxBoard;
    int deckFrom;      // lowest card dealt
    int lowestCard;    // passed to the search
};

class DirectRanking : public ::testing::TestWithParam<SLayout> {};

void expectSameAsSearch(std::uint32_t gameType, const CCards& own, const CCards& board, std::uint64_t maxOwn,
                        std::uint64_t maxBoard, int lowestCard, const std::string& what) {
    CEvaluationInput direct(gameType, own, board, maxOwn, maxBoard, lowestCard);
    CEvaluationInput search(gameType, own, board, maxOwn, maxBoard, lowestCard);
    const CCombination a = Poker::findBestHigh(direct);
    const CCombination b = Poker::findBestHighBySearch(search);
    EXPECT_EQ(a.getCode(), b.getCode()) << what;
    EXPECT_EQ(a.m_lowestCard, b.m_lowestCard) << what;
    EXPECT_EQ(direct.m_noneKept, search.m_noneKept) << what;
}

TEST_P(DirectRanking, GivesTheSearchesCombination) {
    const SLayout& l = GetParam();
    std::mt19937 rng(static_cast<std::uint32_t>(l.gameType * 1000 + l.own * 10 + l.board));
    CCards deck;
    for (int c = l.deckFrom; c < 52; ++c) deck.push_back(c);
    for (int round = 0; round < 3000; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        const auto first = deck.begin();
        const CCards own(first, first + static_cast<std::ptrdiff_t>(l.own));
        const CCards board(first + static_cast<std::ptrdiff_t>(l.own),
                           first + static_cast<std::ptrdiff_t>(l.own + l.board));
        expectSameAsSearch(l.gameType, own, board, l.maxOwn, l.maxBoard, l.lowestCard,
                           std::string(l.name) + " round " + std::to_string(round));
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DirectRanking,
    ::testing::Values(SLayout{"holdem_river", 72, 2, 5, 2, 5, 0, 0}, SLayout{"holdem_flop", 72, 2, 3, 2, 5, 0, 0},
                      SLayout{"holdem_turn", 72, 2, 4, 2, 5, 0, 0}, SLayout{"sixplus", 54, 2, 5, 2, 5, 16, 0},
                      SLayout{"triton", 90, 2, 5, 2, 5, 16, 0}, SLayout{"pineapple", 74, 2, 5, 2, 5, 0, 0},
                      SLayout{"omaha", 79, 4, 5, 2, 3, 0, 0}, SLayout{"omaha_flop", 79, 4, 3, 2, 3, 0, 0},
                      SLayout{"omaha_hilo_high", 80, 4, 5, 2, 3, 0, 0}, SLayout{"omaha5", 88, 5, 5, 2, 3, 0, 0},
                      SLayout{"omaha6", 91, 6, 5, 2, 3, 0, 0}, SLayout{"courchevel", 89, 5, 5, 2, 3, 0, 0},
                      SLayout{"stud", 83, 7, 0, 7, 1, 0, 0}, SLayout{"stud_shared_card", 83, 6, 1, 7, 1, 0, 0},
                      SLayout{"stud_hilo_high", 84, 7, 0, 7, 1, 0, 0},
                      SLayout{"holdem_lowest_given", 72, 2, 5, 2, 5, 20, 20}),
    [](const ::testing::TestParamInfo<SLayout>& info) { return std::string(info.param.name); });

// Equal hands of different cards: the search keeps the first it meets, and
// so must the direct ranking (the board plays; two kickers of one rank).
TEST(DirectRankingTies, PicksTheCardsTheSearchKeeps) {
    const std::vector<std::pair<CCards, CCards>> deals = {
        {{41, 0}, {51, 50, 47, 46, 43}},   // aces and kings, a queen kicker of two
        {{20, 21}, {31, 26, 16, 13, 0}},   // nine-high straight with either seven
        {{48, 1}, {6, 11, 12, 13, 45}},    // the wheel with either five
        {{51, 3}, {47, 31, 23, 11, 41}},   // six spades: the top five
        {{32, 33}, {34, 35, 36, 37, 38}},  // four tens, a jack kicker of three
        {{42, 41}, {40, 31, 30, 29, 8}},   // queens full of nines, three nines
    };
    for (const auto& d : deals) {
        expectSameAsSearch(72, d.first, d.second, 2, 5, 0, "holdem");
        CCards reversed(d.second.rbegin(), d.second.rend());
        expectSameAsSearch(72, d.first, reversed, 2, 5, 0, "holdem reversed");
    }
}

// Cards by name: "As" 51, "Td" 33, "2c" 0.
CCards named(std::initializer_list<const char*> names) {
    static const std::string kRanks = "23456789TJQKA";
    static const std::string kSuits = "cdhs";
    CCards out;
    for (const char* name : names) out.push_back(static_cast<int>(kRanks.find(name[0]) * 4 + kSuits.find(name[1])));
    return out;
}

// Hands where the kind depends on the rules or where several cards could
// fill a place, each dealt in many orders: the first two cards own, the rest
// board (or all own in stud). A wrong kind, a card of the wrong rank or the
// later of two equal cards shows as a different code.
TEST(DirectRankingTies, AwkwardHandsInEveryOrder) {
    struct SAwkward {
        const char* what;
        std::uint32_t gameType;
        int lowestCard;
        int kind;
        CCards cards;
    };
    const std::vector<SAwkward> hands = {
        {"three pairs, a kicker from the third", 72, 0, 2, named({"Ah", "Ad", "Kc", "Ks", "Qh", "Qd", "2c"})},
        {"three pairs, a higher single kicker", 72, 0, 2, named({"Ah", "Ad", "Kc", "Ks", "3h", "3d", "Qc"})},
        {"two threes of a kind", 72, 0, 6, named({"Kh", "Kd", "Kc", "9s", "9h", "9d", "2c"})},
        {"three of a kind and two pairs", 72, 0, 6, named({"7h", "7d", "7c", "4s", "4h", "3d", "3c"})},
        {"four of a kind beside three", 72, 0, 7, named({"5h", "5d", "5c", "5s", "Kh", "Kd", "Kc"})},
        {"four of a kind, a pair below the kicker", 72, 0, 7, named({"5h", "5d", "5c", "5s", "2h", "2d", "Ac"})},
        {"straight with pairs inside", 72, 0, 4, named({"9h", "9d", "8c", "8s", "7h", "6d", "5c"})},
        {"wheel with a pair of fives", 72, 0, 4, named({"Ah", "5d", "5c", "4s", "3h", "2d", "Kc"})},
        {"six to the ace: the higher straight", 72, 0, 4, named({"Ah", "Kd", "Qc", "Js", "Th", "9d", "8c"})},
        {"seven of a suit", 72, 0, 5, named({"Ah", "Kh", "9h", "7h", "5h", "3h", "2h"})},
        {"straight flush in seven of a suit", 72, 0, 8, named({"8h", "7h", "6h", "5h", "4h", "3h", "2h"})},
        {"royal flush beside a pair", 72, 0, 9, named({"Ah", "Kh", "Qh", "Jh", "Th", "Ad", "Kd"})},
        {"steel wheel beside a higher flush card", 72, 0, 8, named({"Ah", "5h", "4h", "3h", "2h", "Kh", "Kd"})},
        {"straight and a flush of other cards", 72, 0, 5, named({"9c", "8c", "7h", "6s", "5c", "Ac", "2c"})},
        {"six-plus: three of a kind over a straight", 54, 0, 3, named({"9h", "9d", "9c", "Ts", "Jh", "Qd", "Kc"})},
        {"triton: a straight over three of a kind", 90, 0, 4, named({"9h", "9d", "9c", "Ts", "Jh", "Qd", "Kc"})},
        {"six-plus: ace to nine straight", 54, 0, 4, named({"Ah", "9d", "8c", "7s", "6h", "6d", "Kc"})},
        {"six-plus: ace to nine straight flush", 54, 0, 8, named({"Ah", "9h", "8h", "7h", "6h", "6d", "Kc"})},
        {"deck from the seven given: ace to ten", 72, 20, 4, named({"Ah", "Td", "9c", "8s", "7h", "7d", "Kc"})},
        {"flop: two pairs of five cards", 72, 0, 2, named({"Ah", "Ad", "Kc", "Ks", "Qh"})},
        {"turn: three pairs of six cards", 72, 0, 2, named({"Ah", "Ad", "Kc", "Ks", "Qh", "Qd"})},
        {"turn: three of a kind of six cards", 72, 0, 3, named({"Jh", "Jd", "Jc", "4s", "9h", "2d"})},
        {"stud: two threes of a kind", 83, 0, 6, named({"Kh", "Kd", "Kc", "9s", "9h", "9d", "2c"})},
    };
    std::mt19937 rng(20261218);
    for (const SAwkward& hand : hands) {
        CCards cards = hand.cards;
        const bool stud = hand.gameType == 83;
        for (int order = 0; order < 40; ++order) {
            const auto split = cards.begin() + (stud ? static_cast<std::ptrdiff_t>(cards.size()) : 2);
            const CCards own(cards.begin(), split);
            const CCards board(split, cards.end());
            const std::string what = std::string(hand.what) + " order " + std::to_string(order);
            expectSameAsSearch(hand.gameType, own, board, stud ? 7 : 2, stud ? 1 : 5, hand.lowestCard, what);
            CEvaluationInput input(hand.gameType, own, board, stud ? 7 : 2, stud ? 1 : 5, hand.lowestCard);
            EXPECT_EQ(Poker::findBestHigh(input).m_kind, hand.kind) << what;
            if (HasFailure()) return;
            std::shuffle(cards.begin(), cards.end(), rng);
        }
    }
}

// What the direct ranking does not take goes to the search unchanged:
// repeated or unknown cards, cards below a short deck, a kind filter.
TEST(DirectRankingTies, UnusualInputGoesToTheSearch) {
    expectSameAsSearch(72, {51, 51}, {50, 49, 48, 47, 46}, 2, 5, 0, "repeated card");
    expectSameAsSearch(72, {51, 60}, {50, 49, 48, 47, 46}, 2, 5, 0, "card beyond the deck");
    expectSameAsSearch(72, {51, -1}, {50, 49, 48, 47, 46}, 2, 5, 0, "hidden card");
    // Codes that share their low six bits with a real card, or with no card.
    expectSameAsSearch(72, {51, 52}, {50, 49, 48, 47, 46}, 2, 5, 0, "first code beyond the deck");
    expectSameAsSearch(72, {51, 64}, {50, 49, 48, 47, 46}, 2, 5, 0, "sixty-four");
    expectSameAsSearch(72, {51, -64}, {50, 49, 48, 47, 46}, 2, 5, 0, "minus sixty-four");
    expectSameAsSearch(72, {0, 1}, {2, 3, 20, 24, 28}, 2, 5, 20, "cards below the lowest given");
    expectSameAsSearch(54, {48, 0}, {12, 8, 4, 30, 40}, 2, 5, 0, "a deuce in six-plus");
    expectSameAsSearch(72, {51, 47}, {43, 39}, 2, 5, 0, "four cards");
    expectSameAsSearch(79, {51, 47}, {43, 39, 35, 31, 27}, 2, 3, 0, "omaha with two own cards");

    CEvaluationInput filtered(72, {51, 50}, {49, 47, 46, 2, 3}, 2, 5, 0);
    filtered.m_kindFilter = 1;
    CEvaluationInput reference(72, {51, 50}, {49, 47, 46, 2, 3}, 2, 5, 0);
    reference.m_kindFilter = 1;
    EXPECT_EQ(Poker::findBestHigh(filtered).getCode(), Poker::findBestHighBySearch(reference).getCode());
}

}  // namespace
