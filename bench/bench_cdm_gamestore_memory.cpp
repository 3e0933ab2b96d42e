// The model's memory over a long session: hands at eight tables, each state
// handled as received (dispatcher, game-state store, table players) and its
// notification taken away as the pump would. The heap in use is measured
// after a warm-up and again after the hands; a store that kept every game
// would grow by the states of every hand, one that keeps what the tables need
// stays flat.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kTables = 8;
constexpr int kStatesPerHand = 12;
constexpr std::int64_t kWarmUpHands = 200;

std::size_t heapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// One state of a nine-seat hand: the client watches, the stacks move.
std::shared_ptr<Poker::CMessage> handState(std::uint32_t tableId, std::uint32_t gameId, int step) {
    Poker::CClientGameState state(9);
    state.tableId = tableId;
    state.gameId = gameId;
    state.tableState = step == kStatesPerHand - 1 ? 3 : 1;
    state.clientIdx = 255;
    for (std::size_t s = 0; s < state.seats.size(); ++s) {
        state.seats[s].playerId = static_cast<std::uint32_t>(100 * tableId + s);
        state.seats[s].nick = CStringUtf8(("player" + std::to_string(s)).c_str());
        state.seats[s].stack = 10000 + static_cast<std::int64_t>(s);
        state.seats[s].entryCount = 1;
    }
    auto message = Poker::CMessageFactory::instance().createInstance(22);
    Poker::cdm::setRecordField(*message, "gameState", state);
    Poker::CAnimationEvent event;
    event.type = 4;
    event.seatIdx = static_cast<std::uint64_t>(step % 9);
    event.funds = 10;
    Poker::cdm::addRecordListItem(*message, "events", event);
    return message;
}

// Plays hands round the tables; game ids grow as the server's do.
void playHands(Poker::cdm::CClientDataModel& model, std::uint32_t& nextGameId, std::int64_t hands) {
    for (std::int64_t h = 0; h < hands; ++h) {
        const std::uint32_t tableId = 1 + static_cast<std::uint32_t>(nextGameId % kTables);
        const std::uint32_t gameId = nextGameId++;
        for (int step = 0; step < kStatesPerHand; ++step) {
            model.dispatcher().handleMessage(model.lobby(), handState(tableId, gameId, step));
            while (model.notificationQueue().pop()) {
            }
        }
    }
}

void BM_HeapGrowthOverHands(benchmark::State& state) {
    const std::int64_t hands = state.range(0);
    std::size_t growth = 0;
    std::size_t whole = 0;
    std::size_t retired = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        std::uint32_t nextGameId = 1000;
        playHands(*model, nextGameId, kWarmUpHands);
        const std::size_t before = heapInUse();
        state.ResumeTiming();
        playHands(*model, nextGameId, hands);
        state.PauseTiming();
        const std::size_t after = heapInUse();
        growth = after > before ? after - before : 0;
        whole = model->games().getGameCount();
        retired = model->games().getRetiredGameCount();
        model.reset();
        state.ResumeTiming();
    }
    state.counters["heap_growth_bytes"] = static_cast<double>(growth);
    state.counters["growth_bytes_per_hand"] = static_cast<double>(growth) / static_cast<double>(hands);
    state.counters["games_whole"] = static_cast<double>(whole);
    state.counters["games_statistics_only"] = static_cast<double>(retired);
    state.SetItemsProcessed(state.iterations() * hands);
}
BENCHMARK(BM_HeapGrowthOverHands)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
