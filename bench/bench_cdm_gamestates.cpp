// A stream of GameState messages: decoding, the deep clone that the model
// makes of every received message for its message notification, and the whole
// handling by the model (notification, game-state store, table players),
// against copying the same bytes with memcpy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kVersion = 308;
constexpr int kStates = 200;

std::string encode(const Poker::CMessage& message) {
    std::ostringstream out;
    Poker::COutStream stream(out, kVersion);
    message.write(stream);
    return out.str();
}

std::shared_ptr<Poker::CMessage> decode(const std::string& bytes) {
    Poker::CInStream stream(bytes.data(), bytes.size(), kVersion);
    return Poker::CMessageFactory::instance().readMessage(nullptr, stream);
}

// One hand of a nine-seat table: the stacks move from state to state.
const std::vector<std::string>& stream() {
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kStates; ++i) {
            Poker::CClientGameState state(9);
            state.tableId = 77;
            state.gameId = 1 + static_cast<std::uint32_t>(i / 20);
            state.tableState = i % 20 == 19 ? 3 : 1;
            state.clientIdx = 255;
            for (std::size_t s = 0; s < state.seats.size(); ++s) {
                state.seats[s].playerId = static_cast<std::uint32_t>(100 + s);
                state.seats[s].nick = CStringUtf8(("player" + std::to_string(s)).c_str());
                state.seats[s].stack = 10000 - 10 * i + static_cast<std::int64_t>(s);
                state.seats[s].entryCount = 1;
            }
            auto message = Poker::CMessageFactory::instance().createInstance(22);
            Poker::cdm::setRecordField(*message, "gameState", state);
            Poker::CAnimationEvent event;
            event.type = 4;
            event.seatIdx = static_cast<std::uint64_t>(i % 9);
            event.funds = 10;
            Poker::cdm::addRecordListItem(*message, "events", event);
            out.push_back(encode(*message));
        }
        return out;
    }();
    return frames;
}

std::int64_t streamBytes() {
    std::int64_t n = 0;
    for (const std::string& f : stream())
        n += static_cast<std::int64_t>(f.size());
    return n;
}

void BM_MemcpyBaseline(benchmark::State& state) {
    std::vector<char> target(static_cast<std::size_t>(streamBytes()));
    for (auto _ : state) {
        char* at = target.data();
        for (const std::string& f : stream()) {
            std::memcpy(at, f.data(), f.size());
            at += f.size();
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * streamBytes());
}
BENCHMARK(BM_MemcpyBaseline);

void BM_DecodeGameStates(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& f : stream())
            benchmark::DoNotOptimize(decode(f));
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_DecodeGameStates)->Unit(benchmark::kMicrosecond);

void BM_DeepCloneGameStates(benchmark::State& state) {
    std::vector<std::shared_ptr<Poker::CMessage>> messages;
    for (const std::string& f : stream())
        messages.push_back(decode(f));
    for (auto _ : state)
        for (const auto& m : messages)
            benchmark::DoNotOptimize(m->clone());
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_DeepCloneGameStates)->Unit(benchmark::kMicrosecond);

void BM_ModelHandlesGameStates(benchmark::State& state) {
    std::vector<std::shared_ptr<Poker::CMessage>> messages;
    for (const std::string& f : stream())
        messages.push_back(decode(f));
    Poker::cdm::CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    for (auto _ : state) {
        for (const auto& m : messages) {
            // What one pass does per message: the notification's deep copy,
            // then the dispatcher and the handler.
            auto notification = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntMessage);
            notification->setMessage(m->clone());
            model.notificationQueue().push(std::move(notification));
            model.dispatcher().handleMessage(model.lobby(), m);
        }
        while (model.notificationQueue().pop()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_ModelHandlesGameStates)->Unit(benchmark::kMicrosecond);

}  // namespace
