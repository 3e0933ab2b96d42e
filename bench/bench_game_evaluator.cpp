// The best-hand search of hold'em over seven cards (two own, five board):
// every one of the 133,784,560 seven-card hands once, and a seeded sample.
// The counters give hands per second and the count of each kind, to compare
// with the published seven-card counts: straight flush 41,584 with the royal
// flushes (4,324) counted apart here, four of a kind 224,848, full house
// 3,473,184, flush 4,047,644, straight 6,180,020, three of a kind 6,461,620,
// two pair 31,433,400, one pair 58,627,800, high card 23,294,460.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "common/game/Combination.h"
#include "common/game/HandSearch.h"

namespace {

const char* const kKindNames[10] = {"high_card", "one_pair",  "two_pair",    "three_of_a_kind", "straight",
                                    "flush",     "full_house", "four_of_a_kind", "straight_flush", "royal_flush"};

using TKindCounts = std::array<std::int64_t, 10>;

int bestKind(const Poker::CCards& own, const Poker::CCards& board) {
    Poker::CEvaluationInput input('H', own, board, 2, 5, 0);
    return Poker::findBestHigh(input).m_kind;
}

void report(benchmark::State& state, const TKindCounts& counts, std::int64_t hands) {
    state.counters["hands_per_second"] = benchmark::Counter(static_cast<double>(hands), benchmark::Counter::kIsRate);
    state.counters["hands"] = static_cast<double>(hands);
    for (std::size_t k = 0; k < counts.size(); ++k) state.counters[kKindNames[k]] = static_cast<double>(counts[k]);
}

void BM_HoldemSevenCardsAll(benchmark::State& state) {
    TKindCounts counts{};
    std::int64_t hands = 0;
    for (auto _ : state) {
        counts.fill(0);
        hands = 0;
        Poker::CCards own(2);
        Poker::CCards board(5);
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c)
                    for (int d = c + 1; d < 52; ++d)
                        for (int e = d + 1; e < 52; ++e)
                            for (int f = e + 1; f < 52; ++f)
                                for (int g = f + 1; g < 52; ++g) {
                                    own[0] = a;
                                    own[1] = b;
                                    board[0] = c;
                                    board[1] = d;
                                    board[2] = e;
                                    board[3] = f;
                                    board[4] = g;
                                    ++counts[static_cast<std::size_t>(bestKind(own, board))];
                                    ++hands;
                                }
        benchmark::DoNotOptimize(counts);
    }
    report(state, counts, hands);
}
BENCHMARK(BM_HoldemSevenCardsAll)->Iterations(1)->Unit(benchmark::kSecond);

// A million seeded random deals per iteration: the rate without waiting for
// the whole enumeration.
void BM_HoldemSevenCardsSampled(benchmark::State& state) {
    const std::int64_t perIteration = state.range(0);
    std::mt19937 rng(20261216);
    TKindCounts counts{};
    std::int64_t hands = 0;
    Poker::CCards deck(52);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < perIteration; ++i) {
            for (int k = 0; k < 52; ++k) deck[static_cast<std::size_t>(k)] = k;
            for (int k = 0; k < 7; ++k) {
                std::uniform_int_distribution<int> pick(k, 51);
                std::swap(deck[static_cast<std::size_t>(k)], deck[static_cast<std::size_t>(pick(rng))]);
            }
            const Poker::CCards own(deck.begin(), deck.begin() + 2);
            const Poker::CCards board(deck.begin() + 2, deck.begin() + 7);
            ++counts[static_cast<std::size_t>(bestKind(own, board))];
            ++hands;
        }
    }
    report(state, counts, hands);
}
BENCHMARK(BM_HoldemSevenCardsSampled)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
