// The game-state store and the hand-history writer under load: a long stream
// of game states at several tables, replay stepping, writing whole hands, and
// the memory the store holds per state over a long multi-table session.
// Each figure comes with a baseline measured in the same run: cloning one
// game state (the least an applied state costs) and writing the same text
// with the standard library.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

#include "cdm/handhistory/HandHistoryWriter.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/PlayerDataStore.h"
#include "cdm/stores/TablesStore.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/game/ClientGameState.h"

// Bytes held by the heap, counted by this program's own allocation functions.
namespace {
std::atomic<std::int64_t> g_heapBytes{0};
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    g_heapBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_heapBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

using Event = Poker::CAnimationEvent;

Event event(std::int32_t type, std::uint64_t seat = 255, std::int64_t funds = 0, std::int32_t action = 0) {
    Event e(type);
    e.seatIdx = seat;
    e.funds = funds;
    e.action = action;
    return e;
}

int cardOf(int rank, int suit) { return rank * 4 + suit; }

struct Stores {
    Poker::cdm::CTablesStore tables{nullptr};
    Poker::cdm::CTournamentsStore tournaments{nullptr};
    Poker::cdm::CPlayerDataStore players;
    Poker::cdm::CGames games{tables, tournaments, players, nullptr};
    Stores() { tables.setGames(&games); }
};

// One six-seat hold'em hand as the server sends it: six states, 30 events.
struct HandScript {
    std::vector<std::pair<std::vector<Event>, Poker::CClientGameState>> states;
};

HandScript makeHand(std::uint32_t gameId, std::uint32_t tableId) {
    HandScript script;
    Poker::CClientGameState s(6);
    s.gameId = gameId;
    s.tableId = tableId;
    s.gameType = 72;
    s.tableState = 1;
    s.clientIdx = 0;
    s.stepFunds = 5;
    s.sidePots = {0};
    for (std::size_t i = 0; i < 6; ++i) {
        s.seats[i].playerId = static_cast<std::uint32_t>(1000 + i);
        s.seats[i].nick = ("Player" + std::to_string(i)).c_str();
        s.seats[i].stack = 1000;
        s.seats[i].status = 0x2;
    }
    s.seats[1].stack -= 5;
    s.seats[1].bet = 5;
    s.seats[2].stack -= 10;
    s.seats[2].bet = 10;
    script.states.push_back({{event(5, 0), event(9, 1, 5, 6), event(4, 1, 5), event(9, 2, 10, 7), event(4, 2, 10)}, s});
    std::vector<Event> deal;
    for (int round = 0; round < 2; ++round)
        for (std::uint64_t seat = 0; seat < 6; ++seat) deal.push_back(event(1, seat));
    for (std::size_t i = 0; i < 6; ++i) s.seats[i].cards = Poker::CCards{i == 0 ? cardOf(12, 3) : -1, i == 0 ? cardOf(11, 3) : -1};
    script.states.push_back({deal, s});
    s.roundN = 1;
    for (std::size_t i = 3; i < 6; ++i) s.seats[i].status |= 0x8;
    s.desk.m_boardCards = {cardOf(11, 2), cardOf(5, 1), cardOf(0, 0)};
    s.desk.m_pot = 45;
    script.states.push_back({{event(9, 3, 0, 1), event(9, 4, 0, 1), event(9, 5, 0, 1), event(9, 0, 10, 3), event(4, 0, 10),
                              event(9, 1, 5, 3), event(4, 1, 5), event(3), event(2), event(2), event(2)},
                             s});
    s.roundN = 2;
    s.desk.m_boardCards.push_back(cardOf(7, 3));
    script.states.push_back({{event(9, 1, 0, 2), event(9, 2, 0, 2), event(9, 0, 0, 2), event(2)}, s});
    s.desk.m_boardCards.push_back(cardOf(1, 2));
    s.tableState = 2;
    script.states.push_back({{event(9, 1, 0, 2), event(9, 2, 0, 2), event(9, 0, 0, 2), event(2), event(9, 0, 0, 10)}, s});
    s.tableState = 3;
    script.states.push_back({{event(10, 0, 45), event(7, 0, 45)}, s});
    return script;
}

// Nanoseconds of one clone of a six-seat state, measured in this run.
double cloneBaselineNs() {
    static const double ns = [] {
        const HandScript hand = makeHand(1, 1);
        const int rounds = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<Poker::CClientGameStateBase> copy(hand.states[2].second.clone());
            benchmark::DoNotOptimize(copy.get());
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return std::chrono::duration<double, std::nano>(elapsed).count() / rounds;
    }();
    return ns;
}

double nsPerIteration(const benchmark::State& state, std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
}

// Baseline: one clone of a six-seat state.
void BM_CloneGameState(benchmark::State& state) {
    const HandScript hand = makeHand(1, 1);
    for (auto _ : state) {
        std::unique_ptr<Poker::CClientGameStateBase> copy(hand.states[2].second.clone());
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_CloneGameState);

// A long stream of states at several tables: one iteration applies one state.
void BM_ApplyGameStateStream(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    Stores stores;
    std::vector<HandScript> hands;
    for (int t = 0; t < tables; ++t) hands.push_back(makeHand(0, static_cast<std::uint32_t>(t + 1)));
    std::uint32_t nextGame = 1;
    std::size_t step = 0;
    std::vector<std::uint32_t> gameOf(static_cast<std::size_t>(tables), 0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const std::size_t table = step % static_cast<std::size_t>(tables);
        const std::size_t inHand = (step / static_cast<std::size_t>(tables)) % 6;
        if (inHand == 0) gameOf[table] = nextGame++;
        auto entry = hands[table].states[inHand];
        entry.second.gameId = gameOf[table];
        stores.tables.addTableGame(entry.second.tableId, 0, entry.second.gameId);
        stores.games.applyGameState(entry.first, entry.second);
        ++step;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetItemsProcessed(static_cast<std::int64_t>(step));
    state.counters["x_clone"] = nsPerIteration(state, elapsed) / cloneBaselineNs();
}
BENCHMARK(BM_ApplyGameStateStream)->Arg(1)->Arg(8)->Arg(32);

void fillHand(Stores& stores, std::uint32_t gameId) {
    HandScript hand = makeHand(gameId, 1);
    for (auto& entry : hand.states) {
        stores.tables.addTableGame(1, 0, gameId);
        stores.games.applyGameState(entry.first, entry.second);
    }
}

// Walking one stored hand from its first snapshot to its end, event by event.
void BM_ReplayStepping(benchmark::State& state) {
    Stores stores;
    fillHand(stores, 1);
    std::int64_t steps = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Poker::cdm::CReplayPosition position = stores.games.makeReplayPosition(1, false);
        position.notify = false;
        Poker::cdm::CGameStep step;
        while (stores.games.stepGameStateForward(position, step, true) && step.event.type != Event::AT_END_DATA) ++steps;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.counters["steps_per_hand"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
    // One step clones three states and replays the earlier events of its snapshot.
    state.counters["step_x_clone"] =
        nsPerIteration(state, elapsed) / (static_cast<double>(steps) / static_cast<double>(state.iterations())) / cloneBaselineNs();
}
BENCHMARK(BM_ReplayStepping);

std::string benchFolder() { return "/tmp/bench_cdm_stores_" + std::to_string(::getpid()); }

// Writing both parts of one whole hand into its hand-history file.
void BM_WriteHandHistory(benchmark::State& state) {
    const std::string folder = benchFolder();
    Poker::CTableInfoPermanent table;
    table.tableId = 1;
    table.name = "Bench";
    table.GT = 72;
    table.PType = 'U';
    table.MT = 'R';
    table.blindsSmall = 5;
    table.blindsBig = 10;
    std::uint32_t gameId = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Stores stores;
        HandScript hand = makeHand(gameId, 1);
        state.ResumeTiming();
        Poker::cdm::CHandHistoryServices services;
        services.games = &stores.games;
        for (auto& entry : hand.states) {
            stores.tables.addTableGame(1, 0, gameId);
            stores.games.applyGameState(entry.first, entry.second);
            Poker::cdm::CHandHistoryWriter(services, table, Poker::CTournamentInfoEx(), gameId)
                .writeHandHistory(folder.c_str());
        }
        ++gameId;
    }
    std::system(("rm -rf '" + folder + "'").c_str());
}
BENCHMARK(BM_WriteHandHistory);

// Baseline of the writer: appending a hand's worth of text (about 1.2 kB in
// 30 lines) to a file with the standard library.
void BM_WriteSameTextWithStdio(benchmark::State& state) {
    const std::string path = benchFolder() + "_plain.txt";
    const std::string line(40, 'x');
    for (auto _ : state) {
        std::ofstream out(path, std::ios::app);
        for (int i = 0; i < 30; ++i) out << line << '\n';
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteSameTextWithStdio);

// Memory: a long session at several tables; the store's heap growth divided
// by the states applied.
void BM_GameStoreMemoryPerState(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    const int handsPerTable = 200;
    double bytesPerState = 0;
    for (auto _ : state) {
        const std::int64_t before = g_heapBytes.load();
        auto stores = std::make_unique<Stores>();
        std::int64_t applied = 0;
        std::uint32_t gameId = 1;
        for (int h = 0; h < handsPerTable; ++h) {
            for (int t = 0; t < tables; ++t) {
                HandScript hand = makeHand(gameId, static_cast<std::uint32_t>(t + 1));
                for (auto& entry : hand.states) {
                    stores->tables.addTableGame(entry.second.tableId, 0, gameId);
                    stores->games.applyGameState(entry.first, entry.second);
                    ++applied;
                }
                ++gameId;
            }
        }
        const std::int64_t held = g_heapBytes.load() - before;
        bytesPerState = static_cast<double>(held) / static_cast<double>(applied);
        state.counters["states"] = static_cast<double>(applied);
        state.counters["snapshots"] = static_cast<double>(applied + 2 * (gameId - 1));
        state.PauseTiming();
        stores.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_state"] = bytesPerState;
}
BENCHMARK(BM_GameStoreMemoryPerState)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
