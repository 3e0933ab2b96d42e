// The hand evaluator against independent facts: the category counts of all
// five-card hands, brute-force references on seeded random deals, and the
// tie-breaks and texts of the game types that differ from hold'em.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/game/ChineseHands.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "tvl/Core/Exception.h"

using Poker::CCards;
using Poker::CCombination;
using Poker::CEvaluationInput;

namespace {

// Cards by name: "As" 51, "Td" 33, "2c" 0.
int evCard(const char* name) {
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "cdhs";
    return static_cast<int>(ranks.find(name[0]) * 4 + suits.find(name[1]));
}

CCards evCards(std::initializer_list<const char*> names) {
    CCards out;
    for (const char* name : names) out.push_back(evCard(name));
    return out;
}

std::vector<int> evRanks(const CCards& cs) {
    std::vector<int> out;
    for (int c : cs) out.push_back(c < 0 ? -1 : c / 4);
    return out;
}

CCombination evHigh(std::uint32_t game, const CCards& cs, int lowest = 0) { return CCombination(game, lowest, cs, true); }
CCombination evLow(std::uint32_t game, const CCards& cs) { return CCombination(game, 0, cs, false); }

std::string evText(const tvl::base::CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// --- an independent reference: standard high ranking of up to five cards ---------------

struct SEvRefRank {
    int category;            // 0 high card .. 8 straight flush
    std::vector<int> order;  // tie-break ranks, most significant first
};

bool operator<(const SEvRefRank& a, const SEvRefRank& b) {
    if (a.category != b.category) return a.category < b.category;
    return a.order < b.order;
}

SEvRefRank evReferenceRank(const CCards& cs) {
    std::map<int, int> counts;
    for (int c : cs) ++counts[c / 4];
    std::vector<std::pair<int, int>> groups;  // (count, rank)
    for (const auto& kv : counts) groups.emplace_back(kv.second, kv.first);
    std::sort(groups.rbegin(), groups.rend());
    SEvRefRank r{0, {}};
    for (const auto& g : groups) r.order.push_back(g.second);
    bool flush = cs.size() == 5;
    for (int c : cs) flush = flush && (c & 3) == (cs[0] & 3);
    bool straight = false;
    int top = -1;
    if (cs.size() == 5 && groups.size() == 5) {
        if (r.order[0] - r.order[4] == 4) {
            straight = true;
            top = r.order[0];
        } else if (r.order == std::vector<int>{12, 3, 2, 1, 0}) {
            straight = true;
            top = 3;
        }
    }
    if (straight) r.order = {top};
    if (straight && flush) r.category = 8;
    else if (groups[0].first == 4) r.category = 7;
    else if (groups[0].first == 3 && groups.size() > 1 && groups[1].first == 2) r.category = 6;
    else if (flush) r.category = 5;
    else if (straight) r.category = 4;
    else if (groups[0].first == 3) r.category = 3;
    else if (groups[0].first == 2 && groups.size() > 1 && groups[1].first == 2) r.category = 2;
    else if (groups[0].first == 2) r.category = 1;
    return r;
}

std::vector<CCards> evChoose(const CCards& from, std::size_t k) {
    std::vector<CCards> out;
    std::vector<bool> pick(from.size(), false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(std::min(k, from.size())), true);
    do {
        CCards c;
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (pick[i]) c.push_back(from[i]);
        }
        out.push_back(c);
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return out;
}

CCards evDeal(std::mt19937& rng, std::size_t n) {
    CCards deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(n);
    return deck;
}

}  // namespace

// Every five-card hand, its slots filled in descending code order as the
// search fills them. Royal flushes are a kind of their own (9), so the
// straight flushes (8) count 36, not 40.
TEST(Evaluator, CategoryCountsOfAllFiveCardHands) {
    std::array<long, 10> counts{};
    CCombination c('H');
    for (int a = 51; a >= 4; --a)
        for (int b = a - 1; b >= 3; --b)
            for (int d = b - 1; d >= 2; --d)
                for (int e = d - 1; e >= 1; --e)
                    for (int f = e - 1; f >= 0; --f) {
                        c.m_cards[0] = a;
                        c.m_cards[1] = b;
                        c.m_cards[2] = d;
                        c.m_cards[3] = e;
                        c.m_cards[4] = f;
                        c.evaluateForHigh();
                        ++counts[static_cast<std::size_t>(c.m_kind)];
                    }
    const std::array<long, 10> expected{1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 36, 4};
    EXPECT_EQ(counts, expected);
}

TEST(Evaluator, HighKindsAcrossGameTypes) {
    const struct {
        std::uint32_t game;
        CCards cards;
        int kind;
    } cases[] = {
        {'H', evCards({"As", "Ks", "Qs", "Js", "Ts"}), 9},
        {'H', evCards({"5h", "4h", "3h", "2h", "Ah"}), 8},
        {99, evCards({"As", "Ks", "Qs", "Js", "Ts"}), 8},  // big two knows no royal flush
        {99, evCards({"2c", "Ad", "5h", "4s", "3c"}), 4},
        {99, evCards({"2c", "6d", "5h", "4s", "3c"}), 4},
        {54, evCards({"Ac", "9d", "8h", "7s", "6c"}), 4},
        {'H', evCards({"Ac", "9d", "8h", "7s", "6c"}), 0},
        {'H', evCards({"Kc", "Kd", "Kh", "7s", "7c"}), 6},
        {'H', evCards({"7s", "7c", "Kc", "Kd", "Kh"}), 6},
        {'H', evCards({"Kc", "Kd", "Kh", "7s", "5c"}), 3},
        {'H', evCards({"9c", "9d", "6h", "4s", "4c"}), 2},
        {68, evCards({"Ac", "5d", "4h", "3s", "2c"}), 0},
        {68, evCards({"7c", "5d", "4h", "3s", "2c"}), -111},
        {68, evCards({"8c", "6d", "5h", "4s", "3c"}), -103},
        {68, evCards({"9c", "5d", "4h", "3s", "2c"}), -93},
        {68, evCards({"7c", "6d", "5h", "4s", "3c"}), 4},
        {82, evCards({"5c", "4d", "3h", "2s", "Ac"}), -79},
        {82, evCards({"6c", "4d", "3h", "2s", "Ac"}), 0},
        {82, evCards({"6c", "5c", "4c", "3c", "2c"}), 0},  // no flush nor straight in razz
        {82, evCards({"6c", "6d", "4c", "3c", "2c"}), 1},
        {66, evCards({"Ac", "2d", "3h", "4s"}), -89},
        {'H', CCards{}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evHigh(c.game, c.cards).m_kind, c.kind) << c.game << " " << evText(evHigh(c.game, c.cards).getCode());
    }
}

TEST(Evaluator, BadugiPicksTheLowestLargestSet) {
    const CCombination four = evHigh(66, evCards({"Ac", "2d", "3h", "4s"}));
    EXPECT_EQ(four.getCards(), evCards({"4s", "3h", "2d", "Ac"}));
    const CCombination two = evHigh(66, evCards({"Ks", "8h", "Ah", "7h"}));
    EXPECT_EQ(two.m_kind, -87);
    EXPECT_EQ(two.getCards(), (CCards{evCard("Ks"), evCard("Ah"), -1, -1}));
}

TEST(Evaluator, LowKinds) {
    const struct {
        std::uint32_t game;
        CCards cards;
        int kind;
    } cases[] = {
        {80, evCards({"8c", "7d", "5h", "3s", "Ac"}), -1},
        {80, evCards({"Ac", "5d", "4h", "3s", "2c"}), -4},
        {80, evCards({"9c", "5d", "4h", "3s", "2c"}), 0},
        {80, evCards({"8c", "8d", "4h", "3s", "2c"}), 0},
        {80, evCards({"7c", "4d", "2h"}), -2},
        {67, evCards({"5c", "4d", "3h", "2s", "Ac"}), -79},  // badacey's low is razz
        {67, evCards({"5c", "5d", "3h", "2s", "Ac"}), 1},
        {69, evCards({"7c", "5d", "4h", "3s", "2c"}), -111},  // badeucy's low is deuce-to-seven
        {68, CCards{}, 0},  // no low part: no cards at all
        {80, CCards{}, 0},
    };
    for (const auto& c : cases) {
        const CCombination l = evLow(c.game, c.cards);
        EXPECT_EQ(l.m_kind, c.kind) << c.game;
        EXPECT_TRUE(l.m_isLow);
        EXPECT_EQ(l.getGameType(), c.game);
    }
}

TEST(Evaluator, Comparisons) {
    // sign(compare(a, b)) for high combinations: +1 a better.
    const struct {
        std::uint32_t game;
        CCards a;
        CCards b;
        int sign;
    } cases[] = {
        {'H', evCards({"As", "Ks", "9s", "5s", "2s"}), evCards({"Kc", "Kd", "Kh", "7s", "7c"}), -1},
        {54, evCards({"As", "Ks", "9s", "5s", "2s"}), evCards({"Kc", "Kd", "Kh", "7s", "7c"}), 1},
        {90, evCards({"As", "Ks", "9s", "8s", "2s"}), evCards({"Kc", "Kd", "Kh", "7s", "7c"}), 1},
        {54, evCards({"Kc", "Kd", "Kh", "7s", "6c"}), evCards({"Tc", "9d", "8h", "7d", "6s"}), 1},
        {90, evCards({"Kc", "Kd", "Kh", "7s", "6c"}), evCards({"Tc", "9d", "8h", "7d", "6s"}), -1},
        {'H', evCards({"Ac", "5d", "4h", "3s", "2c"}), evCards({"6c", "5d", "4h", "3s", "2d"}), -1},
        {54, evCards({"Ac", "9d", "8h", "7s", "6c"}), evCards({"Tc", "9d", "8h", "7s", "6d"}), -1},
        {82, evCards({"6c", "4d", "3h", "2s", "Ac"}), evCards({"7c", "4d", "3h", "2s", "Ad"}), 1},
        {82, evCards({"Kc", "Qd", "9h", "7s", "6c"}), evCards({"5c", "5d", "3h", "2s", "Ad"}), 1},
        {82, evCards({"5c", "4d", "3h", "2s", "Ac"}), evCards({"5d", "4c", "3s", "2h", "Ad"}), 0},
        // The ace is the lowest card wherever the sort leaves it.
        {82, evCards({"8c", "5d", "4h", "3s", "Ac"}), evCards({"8d", "5c", "4s", "3h", "2c"}), 1},
        {68, evCards({"7c", "5d", "4h", "3s", "2c"}), evCards({"9c", "5d", "4h", "3s", "2d"}), 1},
        {68, evCards({"7c", "6d", "5h", "4s", "3c"}), evCards({"7c", "7d", "4h", "3s", "2c"}), -1},
        {66, evCards({"4s", "3h", "2d", "Ac"}), evCards({"5s", "3h", "2d", "Ac"}), 1},
        {66, evCards({"Ks", "Qh", "Jd", "Tc"}), evCards({"As", "2s", "3h", "4h"}), 1},
    };
    for (const auto& c : cases) {
        const int r = CCombination::compare(evHigh(c.game, c.a), evHigh(c.game, c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.game << " " << evText(evHigh(c.game, c.a).getCode()) << " vs "
                                             << evText(evHigh(c.game, c.b).getCode());
    }

    // Lows of the hi-lo games: negative when a is the better low.
    EXPECT_LT(CCombination::compare(evLow(80, evCards({"Ac", "2d", "3h", "4s", "5c"})),
                                    evLow(80, evCards({"8c", "6d", "4h", "3s", "2c"}))),
              0);
    EXPECT_LT(CCombination::compare(evLow(80, evCards({"8c", "6d", "4h", "3s", "Ac"})),
                                    evLow(80, evCards({"8d", "7c", "3d", "2h", "Ad"}))),
              0);
    EXPECT_EQ(CCombination::compare(CCombination(80), CCombination(80)), 0);
    CCombination emptyLow(80);
    emptyLow.m_isLow = true;
    EXPECT_GT(CCombination::compare(emptyLow, evLow(80, evCards({"8c", "6d", "4h", "3s", "Ac"}))), 0);
    EXPECT_LT(CCombination::compare(CCombination(80), evHigh(80, evCards({"2c"}))), 0);
}

TEST(Evaluator, SuitTieBreaks) {
    // Telesina: equal pairs of aces split by the higher pair suit (h > d > c > s).
    const CCombination hearts = evHigh(92, evCards({"Ah", "As", "Kc", "Qd", "Jc"}));
    const CCombination diamonds = evHigh(92, evCards({"Ad", "Ac", "Kd", "Qc", "Jd"}));
    EXPECT_GT(CCombination::compare(hearts, diamonds), 0);
    EXPECT_LT(CCombination::compare(diamonds, hearts), 0);
    // Big two: straights 7-6-5-4-3 differ by the suit of the top card.
    EXPECT_GT(CCombination::compare(evHigh(99, evCards({"7s", "6c", "5c", "4c", "3d"})),
                                    evHigh(99, evCards({"7h", "6d", "5d", "4d", "3c"}))),
              0);
    // Turkish: spades below hearts.
    EXPECT_GT(CCombination::compare(evHigh(75, evCards({"Ah", "Kc", "Qd", "Jc", "9d"})),
                                    evHigh(75, evCards({"As", "Kd", "Qc", "Jd", "9c"}))),
              0);
    EXPECT_EQ(CCombination::compare(evHigh('H', evCards({"Ah", "Kc", "Qd", "Jc", "9d"})),
                                    evHigh('H', evCards({"As", "Kd", "Qc", "Jd", "9c"}))),
              0);

    const struct {
        CCombination a;
        CCombination b;
        const char* message;
    } errors[] = {
        {evHigh('H', evCards({"Ah"})), evHigh('O', evCards({"Ah"})),
         "Cannot compare combinations of different game types: 72 and 79"},
    };
    for (const auto& e : errors) {
        try {
            CCombination::compare(e.a, e.b);
            ADD_FAILURE() << e.message;
        } catch (const tvl::base::ELogicError& ex) {
            EXPECT_STREQ(ex.what(), e.message);
        }
    }
    CCombination rulesChanged = evHigh(92, evCards({"Ah"}));
    rulesChanged.m_evaluateRules = 0;
    EXPECT_THROW(CCombination::compare(evHigh(92, evCards({"Ah"})), rulesChanged), tvl::base::ELogicError);
    try {
        CCombination::compareSuits(hearts, evHigh(92, evCards({"Ah", "Kc"})));
        ADD_FAILURE();
    } catch (const tvl::base::ELogicError& ex) {
        EXPECT_STREQ(ex.what(), "Same combination exepected");
    }
    CCombination noPair(92);
    noPair.setCards(evCards({"Ah", "Kc"}), 1);
    try {
        CCombination::compareSuits(noPair, noPair);
        ADD_FAILURE();
    } catch (const tvl::base::ELogicError& ex) {
        EXPECT_STREQ(ex.what(), "Wrong card index");
    }
}

TEST(Evaluator, BestHandSearch) {
    {
        CEvaluationInput in('H', evCards({"As", "Ad"}), evCards({"Kc", "Kh", "7s", "2d", "Ac"}), 2, 5, 0);
        const CCombination best = Poker::findBestHigh(in);
        EXPECT_EQ(best.m_kind, 6);
        EXPECT_EQ(evRanks(best.getCards()), (std::vector<int>{12, 12, 12, 11, 11}));
        EXPECT_EQ(evText(best.getDescription()), "a full house, Aces full of Kings");
    }
    {
        CEvaluationInput in('O', evCards({"As", "Ks", "Qd", "Jd"}), evCards({"Ts", "9s", "2s", "3h", "4c"}), 2, 3, 0);
        const CCombination best = Poker::findBestHigh(in);
        EXPECT_EQ(best.m_kind, 5);
        EXPECT_EQ(best.getCards(), evCards({"As", "Ks", "Ts", "9s", "2s"}));
    }
    {
        CEvaluationInput in(80, evCards({"As", "2d", "Kc", "Kh"}), evCards({"3c", "5h", "8s", "Jd", "Qc"}), 2, 3, 0);
        const CCombination best = Poker::findBestLow(in);
        EXPECT_EQ(best.m_kind, -1);
        EXPECT_TRUE(best.m_isLow);
        // The search keeps the high order, ace first.
        EXPECT_EQ(evRanks(best.getCards()), (std::vector<int>{12, 6, 3, 1, 0}));
        CEvaluationInput none(80, evCards({"As", "2d", "Kc", "Kh"}), evCards({"9c", "Th", "Js", "Qd", "Kd"}), 2, 3, 0);
        EXPECT_EQ(Poker::findBestLow(none).m_kind, 0);
    }
    {
        CEvaluationInput stud(84, evCards({"7c", "4d", "2h"}), CCards{}, 7, 1, 0);
        EXPECT_EQ(Poker::findBestHigh(stud).getCards(), (CCards{evCard("7c"), evCard("4d"), evCard("2h"), -1, -1}));
        EXPECT_EQ(Poker::findBestLow(stud).m_kind, -2);
        CEvaluationInput holdem('H', evCards({"Ac", "Kd"}), CCards{}, 2, 5, 0);
        EXPECT_EQ(Poker::findBestHigh(holdem).getCards(), (CCards{evCard("Ac"), evCard("Kd"), -1, -1, -1}));
        CEvaluationInput noLow('H', evCards({"Ac", "Kd"}), CCards{}, 2, 5, 0);
        const CCombination emptyLow = Poker::findBestLow(noLow);
        EXPECT_TRUE(emptyLow.m_isLow);
        EXPECT_EQ(emptyLow.m_kind, 0);
    }
    {
        CEvaluationInput razz(82, evCards({"Ks", "5c", "3d", "Ah", "2s", "4h", "5d"}), CCards{}, 7, 1, 0);
        EXPECT_EQ(Poker::findBestHigh(razz).m_kind, -79);
    }
    {
        CEvaluationInput pairs('H', evCards({"As", "Ad", "Kc", "Kh"}), CCards{}, 2, 0, 0);
        const std::vector<CCombination> all = Poker::findAllOfKind(pairs, 1, false);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(evRanks(all[0].getCards()), (std::vector<int>{12, 12, -1, -1, -1}));
        EXPECT_EQ(evRanks(all[1].getCards()), (std::vector<int>{11, 11, -1, -1, -1}));
    }
    try {
        CEvaluationInput tooMany('H', CCards(10, 1), CCards(9, 2), 2, 5, 0);
        ADD_FAILURE();
    } catch (const tvl::base::EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "Invalid cards sets for evaluate.");
    }
}

// Seeded random deals against brute force over every allowed choice.
TEST(Evaluator, HoldemAndOmahaAgainstBruteForce) {
    std::mt19937 rng(20261216);
    for (int round = 0; round < 300; ++round) {
        const bool omaha = round % 2 == 1;
        const CCards d = evDeal(rng, omaha ? 9 : 7);
        const CCards own(d.begin(), d.begin() + (omaha ? 4 : 2));
        const CCards board(d.begin() + (omaha ? 4 : 2), d.end());
        SEvRefRank best{-1, {}};
        if (omaha) {
            for (const CCards& o : evChoose(own, 2))
                for (const CCards& b : evChoose(board, 3)) {
                    CCards h = o;
                    h.insert(h.end(), b.begin(), b.end());
                    best = std::max(best, evReferenceRank(h));
                }
        } else {
            for (const CCards& h : evChoose(d, 5)) best = std::max(best, evReferenceRank(h));
        }
        CEvaluationInput in(omaha ? 'O' : 'H', own, board, 2, omaha ? 3 : 5, 0);
        const CCombination found = Poker::findBestHigh(in);
        CCards used = found.getCards();
        const SEvRefRank mine = evReferenceRank(used);
        EXPECT_EQ(std::min(found.m_kind, 8), best.category) << round;
        EXPECT_EQ(mine.category, best.category) << round;
        EXPECT_EQ(mine.order, best.order) << round;
    }
}

TEST(Evaluator, EightOrBetterLowAgainstBruteForce) {
    std::mt19937 rng(7);
    int qualified = 0;
    for (int round = 0; round < 400; ++round) {
        const CCards d = evDeal(rng, 9);
        const CCards own(d.begin(), d.begin() + 4);
        const CCards board(d.begin() + 4, d.end());
        // Ranks with the ace as 1, highest first; the smallest list wins.
        std::vector<int> best;
        for (const CCards& o : evChoose(own, 2))
            for (const CCards& b : evChoose(board, 3)) {
                std::vector<int> r;
                for (int c : o) r.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
                for (int c : b) r.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
                std::sort(r.rbegin(), r.rend());
                if (std::adjacent_find(r.begin(), r.end()) != r.end() || r[0] > 8) continue;
                if (best.empty() || r < best) best = r;
            }
        CEvaluationInput in(80, own, board, 2, 3, 0);
        const CCombination found = Poker::findBestLow(in);
        if (best.empty()) {
            EXPECT_EQ(found.m_kind, 0) << round;
            continue;
        }
        ++qualified;
        EXPECT_EQ(found.m_kind, best[0] - 9) << round;  // an eight on top -1 .. a five -4
        std::vector<int> mine;
        for (int c : found.getCards()) mine.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
        std::sort(mine.rbegin(), mine.rend());
        EXPECT_EQ(mine, best) << round;
    }
    EXPECT_GT(qualified, 50);
}

TEST(Evaluator, RazzAndBadugiAgainstBruteForce) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        // Razz: the five lowest distinct ranks, the ace lowest.
        const CCards seven = evDeal(rng, 7);
        std::vector<int> distinct;
        for (int c : seven) distinct.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        CEvaluationInput in(82, seven, CCards{}, 7, 1, 0);
        const CCombination found = Poker::findBestHigh(in);
        if (distinct.size() >= 5) {
            std::vector<int> want(distinct.begin(), distinct.begin() + 5);
            std::vector<int> mine;
            for (int c : found.getCards()) mine.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
            std::sort(mine.begin(), mine.end());
            EXPECT_EQ(mine, want) << round;
            EXPECT_EQ(found.m_kind, want[4] == 5 ? -79 : 0) << round;
        }

        // Badugi: the largest set of distinct ranks and suits, then the lowest.
        const CCards four = evDeal(rng, 4);
        std::vector<int> bestRanks;
        for (unsigned mask = 1; mask < 16; ++mask) {
            std::vector<int> r;
            unsigned suits = 0;
            bool ok = true;
            for (unsigned i = 0; i < 4; ++i) {
                if ((mask & (1u << i)) == 0) continue;
                const int c = four[i];
                const int value = c / 4 == 12 ? 1 : c / 4 + 2;
                ok = ok && (suits & (1u << (c & 3))) == 0 && std::find(r.begin(), r.end(), value) == r.end();
                suits |= 1u << (c & 3);
                r.push_back(value);
            }
            if (!ok) continue;
            std::sort(r.rbegin(), r.rend());
            if (r.size() > bestRanks.size() || (r.size() == bestRanks.size() && r < bestRanks)) bestRanks = r;
        }
        const CCombination badugi = evHigh(66, four);
        EXPECT_EQ(badugi.m_kind, -85 - static_cast<int>(bestRanks.size())) << round;
        std::vector<int> mine;
        for (int c : badugi.getCards()) {
            if (c >= 0) mine.push_back(c / 4 == 12 ? 1 : c / 4 + 2);
        }
        EXPECT_EQ(mine, bestRanks) << round;
    }
}

// Chinese arrangements: each row ranked by the reference, the order checked.
TEST(Evaluator, ChineseOrderAgainstBruteForce) {
    std::mt19937 rng(31);
    const Poker::CGameParameters chinese(78);
    const Poker::CGameParameters lowMiddle(76);
    int valid = 0;
    for (int round = 0; round < 400; ++round) {
        const CCards d = evDeal(rng, 13);
        Poker::CCardsSet set(d);
        set.setSplitMode(1);
        set.setHandSize(0, 3);
        set.setHandSize(1, 5);
        set.setHandSize(2, 5);
        const SEvRefRank front = evReferenceRank(set.getHandCards(0));
        const SEvRefRank middle = evReferenceRank(set.getHandCards(1));
        const SEvRefRank back = evReferenceRank(set.getHandCards(2));
        const bool want = !(back < middle) && !(middle < front);
        EXPECT_EQ(Poker::isValidChineseHands(chinese, CCards{}, set), want) << round;
        valid += want ? 1 : 0;

        CCards mid = set.getHandCards(1);
        const int top = *std::max_element(mid.begin(), mid.end());
        const bool wantLowMiddle = front < back && middle.category == 0 && top < 36;
        EXPECT_EQ(Poker::isValidChineseHands(lowMiddle, CCards{}, set), wantLowMiddle) << round;
    }
    EXPECT_GT(valid, 10);

    // Equal front and middle are valid.
    Poker::CCardsSet equal(evCards({"Ac", "Kd", "Qh", "Ad", "Kc", "Qs", "4d", "2c", "9s", "9h", "9d", "9c", "2d"}));
    equal.setSplitMode(1);
    equal.setHandSize(0, 3);
    equal.setHandSize(1, 5);
    equal.setHandSize(2, 5);
    EXPECT_EQ(CCombination::compare(evHigh(78, equal.getHandCards(0)), evHigh(78, evCards({"As", "Kh", "Qd"}))), 0);
}

TEST(Evaluator, DescriptionsShowOrderAndCodes) {
    const struct {
        std::uint32_t game;
        CCards cards;
        const char* description;
        CCards show;
    } cases[] = {
        {'H', evCards({"As", "Ah", "Ks", "9h", "4c"}), "a pair of Aces", evCards({"As", "Ah", "Ks", "9h", "4c"})},
        {'H', evCards({"Ac", "5d", "4h", "3s", "2c"}), "a straight, Ace to Five", evCards({"5d", "4h", "3s", "2c", "Ac"})},
        {54, evCards({"Ac", "9d", "8h", "7s", "6c"}), "a straight, Ace to Nine", evCards({"9d", "8h", "7s", "6c", "Ac"})},
        {'H', evCards({"Kc", "Kd", "Kh", "7s", "7c"}), "a full house, Kings full of Sevens",
         evCards({"Kh", "Kd", "Kc", "7s", "7c"})},
        {'H', evCards({"7s", "7c", "Kc", "Kd", "Kh"}), "a full house, Kings full of Sevens",
         evCards({"Kh", "Kd", "Kc", "7s", "7c"})},
        {'H', evCards({"9c", "9d", "6h", "4s", "4c"}), "two pair, Nines and Fours", evCards({"9d", "9c", "4s", "4c", "6h"})},
        {'H', evCards({"Kc", "4d", "4h", "4s", "4c"}), "four of a kind, Fours", evCards({"4s", "4h", "4d", "4c", "Kc"})},
        {'H', evCards({"As", "Ks", "Qs", "Js", "Ts"}), "a royal flush, ", evCards({"As", "Ks", "Qs", "Js", "Ts"})},
        {'H', evCards({"As", "Js", "8s", "5s", "2s"}), "a flush, Ace high", evCards({"As", "Js", "8s", "5s", "2s"})},
        {82, evCards({"6c", "4d", "3h", "2s", "Ac"}), "high card Six", evCards({"6c", "4d", "3h", "2s", "Ac"})},
        {'H', CCards{}, "high card #", CCards{-1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        const CCombination comb = evHigh(c.game, c.cards);
        EXPECT_EQ(evText(comb.getDescription()), c.description);
        // Cards of one rank keep no defined order among themselves.
        EXPECT_EQ(evRanks(comb.getShowOrderCards()), evRanks(c.show)) << c.description;
    }
    const CCombination twoPair = evHigh('H', evCards({"9c", "9d", "6h", "4s", "4c"}));
    EXPECT_EQ(evRanks(twoPair.getSignificantCards().cards()), evRanks(evCards({"9d", "9c", "4s", "4c"})));
    const CCombination pair = evHigh('H', CCards{51, 50, 47, 30, 8});
    EXPECT_EQ(evText(pair.getCode()), "I.51;50;47;30;8.H.H");
    EXPECT_EQ(evHigh(82, evCards({"6c", "4d", "3h", "2s", "Ac"})).getCode(), evHigh(82, evCards({"Ac", "6c", "4d", "3h", "2s"})).getCode());
    EXPECT_EQ(evText(evHigh(82, evCards({"6c", "4d", "3h", "2s", "Ac"})).getCode()), "J.16;9;6;3;48.R.H");
    EXPECT_EQ(evText(CCombination('H').getCode()), "J..H.H");

    // A combination re-evaluated for another game type.
    const CCombination asSixPlus(evHigh('H', evCards({"Ac", "9d", "8h", "7s", "6c"})), 54);
    EXPECT_EQ(asSixPlus.m_kind, 4);
    EXPECT_EQ(asSixPlus.m_lowestCard, 16);
}

TEST(Evaluator, SingleTestsAndRankQueries) {
    const CCombination fullHouse = evHigh('H', evCards({"Kc", "Kd", "Kh", "7s", "7c"}));
    EXPECT_EQ(fullHouse.getTripsRank(), 11);
    EXPECT_EQ(fullHouse.getPairRank(), 11);
    EXPECT_EQ(fullHouse.getSecondPairRank(), 5);
    EXPECT_EQ(fullHouse.getKickerRank(1), -1);
    EXPECT_TRUE(fullHouse.isThreeOfAKind());
    EXPECT_FALSE(fullHouse.isFourOfAKind());

    const CCombination twoPair = evHigh('H', evCards({"9c", "9d", "6h", "4s", "4c"}));
    EXPECT_EQ(twoPair.getPairIndex(), 0);
    EXPECT_EQ(twoPair.getSecondPairIndex(), 3);
    EXPECT_EQ(twoPair.getKickerRank(1), 4);
    EXPECT_EQ(twoPair.getKickerRank(2), -1);
    EXPECT_EQ(twoPair.countRank(2), 2);
    EXPECT_EQ(twoPair.getTripsRank(), -1);

    // Incomplete hands match straights and flushes with their empty slots.
    CCombination partial('H');
    partial.setCards(evCards({"As", "Ks", "Qs", "Js"}), 0);
    EXPECT_FALSE(partial.isStraight(false));
    EXPECT_TRUE(partial.isStraight(true));
    EXPECT_TRUE(partial.isAceKingStraight(true));
    partial.setCards(evCards({"Ac", "3d", "2h"}), 0);
    EXPECT_TRUE(partial.isStraight(true));
    EXPECT_FALSE(partial.isStraight(false));
    partial.evaluateForHigh(4, true);
    EXPECT_EQ(partial.m_kind, 4);
    partial.evaluateForHigh(1, false);  // the filter tries pairs only
    EXPECT_EQ(partial.m_kind, 0);
}
