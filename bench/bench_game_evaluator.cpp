// The best-hand search of hold'em over seven cards (two own, five board):
// every one of the 133,784,560 seven-card hands once, and a seeded sample,
// by the direct ranking and by the general search it is checked against.
// The counters give hands per second and the count of each kind, to compare
// with the published seven-card counts: straight flush 41,584 with the royal
// flushes (4,324) counted apart here, four of a kind 224,848, full house
// 3,473,184, flush 4,047,644, straight 6,180,020, three of a kind 6,461,620,
// two pair 31,433,400, one pair 58,627,800, high card 23,294,460.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "common/game/Combination.h"
#include "common/game/HandSearch.h"

namespace {

const char* const kKindNames[10] = {"high_card", "one_pair",  "two_pair",    "three_of_a_kind", "straight",
                                    "flush",     "full_house", "four_of_a_kind", "straight_flush", "royal_flush"};

using TKindCounts = std::array<std::int64_t, 10>;

using TSearch = Poker::CCombination (*)(Poker::CEvaluationInput&);

// findBestHigh ranks hold'em directly from bit masks; findBestHighBySearch is
// the general enumeration it replaced, kept as the reference.
template <TSearch Search>
int bestKind(const Poker::CCards& own, const Poker::CCards& board) {
    Poker::CEvaluationInput input('H', own, board, 2, 5, 0);
    return Search(input).m_kind;
}

void report(benchmark::State& state, const TKindCounts& counts, std::int64_t hands) {
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["hands"] = static_cast<double>(hands);
    for (std::size_t k = 0; k < counts.size(); ++k) state.counters[kKindNames[k]] = static_cast<double>(counts[k]);
}

// Calls f(own, board) for every seven-card hand once.
template <typename F>
void forEverySevenCards(F&& f) {
    Poker::CCards own(2);
    Poker::CCards board(5);
    for (int a = 0; a < 52; ++a)
        for (int b = a + 1; b < 52; ++b)
            for (int c = b + 1; c < 52; ++c)
                for (int d = c + 1; d < 52; ++d)
                    for (int e = d + 1; e < 52; ++e)
                        for (int f6 = e + 1; f6 < 52; ++f6)
                            for (int g = f6 + 1; g < 52; ++g) {
                                own[0] = a;
                                own[1] = b;
                                board[0] = c;
                                board[1] = d;
                                board[2] = e;
                                board[3] = f6;
                                board[4] = g;
                                f(own, board);
                            }
}

template <TSearch Search>
void BM_HoldemSevenCardsAll(benchmark::State& state) {
    TKindCounts counts{};
    std::int64_t hands = 0;
    for (auto _ : state) {
        counts.fill(0);
        hands = 0;
        forEverySevenCards([&](const Poker::CCards& own, const Poker::CCards& board) {
            ++counts[static_cast<std::size_t>(bestKind<Search>(own, board))];
            ++hands;
        });
        benchmark::DoNotOptimize(counts);
    }
    report(state, counts, hands);
}
BENCHMARK_TEMPLATE(BM_HoldemSevenCardsAll, Poker::findBestHigh)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_TEMPLATE(BM_HoldemSevenCardsAll, Poker::findBestHighBySearch)->Iterations(1)->Unit(benchmark::kSecond);

// The direct ranking against the general search over every seven-card hand:
// "mismatches" counts the hands where the kind or a card differs.
void BM_HoldemDirectAgainstSearchAll(benchmark::State& state) {
    std::int64_t mismatches = 0;
    std::int64_t hands = 0;
    for (auto _ : state) {
        mismatches = 0;
        hands = 0;
        forEverySevenCards([&](const Poker::CCards& own, const Poker::CCards& board) {
            Poker::CEvaluationInput direct('H', own, board, 2, 5, 0);
            Poker::CEvaluationInput search('H', own, board, 2, 5, 0);
            const Poker::CCombination a = Poker::findBestHigh(direct);
            const Poker::CCombination b = Poker::findBestHighBySearch(search);
            bool same = a.m_kind == b.m_kind;
            for (std::size_t i = 0; i < Poker::CCombination::kSlots; ++i) same = same && a.m_cards[i] == b.m_cards[i];
            mismatches += same ? 0 : 1;
            ++hands;
        });
    }
    state.counters["hands"] = static_cast<double>(hands);
    state.counters["mismatches"] = static_cast<double>(mismatches);
}
BENCHMARK(BM_HoldemDirectAgainstSearchAll)->Iterations(1)->Unit(benchmark::kSecond);

// The same check for the short-deck games over every seven-card hand of the
// 36 cards from the six (8,347,680 hands): six-plus, where three of a kind
// beats a straight, and triton, where it does not; both with the ace-to-nine
// straight.
void BM_ShortDeckDirectAgainstSearchAll(benchmark::State& state) {
    const auto gameType = static_cast<std::uint32_t>(state.range(0));
    std::int64_t mismatches = 0;
    std::int64_t hands = 0;
    for (auto _ : state) {
        mismatches = 0;
        hands = 0;
        Poker::CCards own(2);
        Poker::CCards board(5);
        int c[7];
        for (c[0] = 16; c[0] < 52; ++c[0])
            for (c[1] = c[0] + 1; c[1] < 52; ++c[1])
                for (c[2] = c[1] + 1; c[2] < 52; ++c[2])
                    for (c[3] = c[2] + 1; c[3] < 52; ++c[3])
                        for (c[4] = c[3] + 1; c[4] < 52; ++c[4])
                            for (c[5] = c[4] + 1; c[5] < 52; ++c[5])
                                for (c[6] = c[5] + 1; c[6] < 52; ++c[6]) {
                                    own[0] = c[0];
                                    own[1] = c[1];
                                    for (std::size_t k = 0; k < 5; ++k) board[k] = c[k + 2];
                                    Poker::CEvaluationInput direct(gameType, own, board, 2, 5, 0);
                                    Poker::CEvaluationInput search(gameType, own, board, 2, 5, 0);
                                    const Poker::CCombination a = Poker::findBestHigh(direct);
                                    const Poker::CCombination b = Poker::findBestHighBySearch(search);
                                    bool same = a.m_kind == b.m_kind;
                                    for (std::size_t i = 0; i < Poker::CCombination::kSlots; ++i)
                                        same = same && a.m_cards[i] == b.m_cards[i];
                                    mismatches += same ? 0 : 1;
                                    ++hands;
                                }
    }
    state.counters["hands"] = static_cast<double>(hands);
    state.counters["mismatches"] = static_cast<double>(mismatches);
}
BENCHMARK(BM_ShortDeckDirectAgainstSearchAll)->Arg(54)->Arg(90)->Iterations(1)->Unit(benchmark::kSecond);

// A million seeded random deals per iteration: the rate without waiting for
// the whole enumeration.
template <TSearch Search>
void BM_HoldemSevenCardsSampled(benchmark::State& state) {
    const std::int64_t perIteration = state.range(0);
    std::mt19937 rng(20261216);
    TKindCounts counts{};
    std::int64_t hands = 0;
    Poker::CCards deck(52);
    Poker::CCards own(2);
    Poker::CCards board(5);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < perIteration; ++i) {
            for (int k = 0; k < 52; ++k) deck[static_cast<std::size_t>(k)] = k;
            for (int k = 0; k < 7; ++k) {
                std::uniform_int_distribution<int> pick(k, 51);
                std::swap(deck[static_cast<std::size_t>(k)], deck[static_cast<std::size_t>(pick(rng))]);
            }
            std::copy(deck.begin(), deck.begin() + 2, own.begin());
            std::copy(deck.begin() + 2, deck.begin() + 7, board.begin());
            ++counts[static_cast<std::size_t>(bestKind<Search>(own, board))];
            ++hands;
        }
    }
    report(state, counts, hands);
}
BENCHMARK_TEMPLATE(BM_HoldemSevenCardsSampled, Poker::findBestHigh)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_HoldemSevenCardsSampled, Poker::findBestHighBySearch)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Omaha high at the river: 60 choices of two own and three board cards.
template <TSearch Search>
void BM_OmahaSampled(benchmark::State& state) {
    std::mt19937 rng(20261217);
    Poker::CCards deck(52);
    for (int k = 0; k < 52; ++k) deck[static_cast<std::size_t>(k)] = k;
    Poker::CCards own(4);
    Poker::CCards board(5);
    std::int64_t hands = 0;
    for (auto _ : state) {
        std::shuffle(deck.begin(), deck.end(), rng);
        std::copy(deck.begin(), deck.begin() + 4, own.begin());
        std::copy(deck.begin() + 4, deck.begin() + 9, board.begin());
        Poker::CEvaluationInput input('O', own, board, 2, 3, 0);
        benchmark::DoNotOptimize(Search(input).m_kind);
        ++hands;
    }
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_OmahaSampled, Poker::findBestHigh);
BENCHMARK_TEMPLATE(BM_OmahaSampled, Poker::findBestHighBySearch);

}  // namespace
