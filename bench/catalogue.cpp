// The message catalogue: declaring and registering all of it into a new
// factory (this runs before main in the program), and creating, filling,
// writing and reading the messages every session exchanges.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

constexpr uint32_t kVersion = 308;

void BM_RegisterCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        auto factory = std::make_unique<CMessageFactory>();
        declareMessageCatalogue(*factory);
        benchmark::DoNotOptimize(factory->findType(776));
        state.PauseTiming();
        factory.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterCatalogue)->Unit(benchmark::kMicrosecond);

// Building a message, setting its fields, writing it to caller memory and
// reading it back as the frame code does.
void roundTrip(benchmark::State& state, int32_t typeId, void (*fill)(CMessage&)) {
    CMessageFactory& factory = CMessageFactory::instance();
    if (!factory.findType(typeId)) {
        state.SkipWithError("the catalogue is not declared in this program");
        return;
    }
    std::vector<char> buffer(4096);
    for (auto _ : state) {
        auto message = factory.createInstance(typeId);
        fill(*message);
        const uint64_t size = message->size(kVersion);
        COutStream out(buffer.data(), buffer.size(), kVersion);
        message->write(out);
        CInStream in(buffer.data(), size, kVersion);
        auto back = factory.readMessage(nullptr, in);
        benchmark::DoNotOptimize(back.get());
    }
}

void fillLogin(CMessage& m) {
    m.getHolder<CVHolder<CStringUtf8>>("login").setValue(CStringUtf8("player-name"));
    m.getHolder<CVHolder<CStringUtf8>>("password").setValue(CStringUtf8("a-password"));
    m.getHolder<CVHolder<int>>("tfaType").setValue(1);
}

void fillResult(CMessage& m) {
    m.getHolder<CVHolder<unsigned int>>("srcMsgId").setValue(12345u);
    m.getHolder<CVHolder<int>>("resultCode").setValue(2);
    m.getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8("100234"));
}

void fillServerVersion(CMessage& m) {
    m.getHolder<CVHolder<CStringUtf8>>("version").setValue(CStringUtf8("5.12.3"));
    m.getHolder<CVHolder<unsigned int>>("protocolVersion").setValue(kVersion);
}

void fillTablesList(CMessage& m) {
    m.getHolder<CVHolder<unsigned int>>("srcMsgId").setValue(7u);
}

void fillGameState(CMessage& m) {
    m.getHolder<CVHolder<unsigned int>>("fastFoldRealTableId").setValue(99u);
}

void BM_Login(benchmark::State& state) {
    roundTrip(state, 4, fillLogin);
}
void BM_Result(benchmark::State& state) {
    roundTrip(state, 1, fillResult);
}
void BM_ServerVersion(benchmark::State& state) {
    roundTrip(state, 669, fillServerVersion);
}
void BM_TablesList(benchmark::State& state) {
    roundTrip(state, 24, fillTablesList);
}
void BM_GameState(benchmark::State& state) {
    roundTrip(state, 22, fillGameState);
}
BENCHMARK(BM_Login);
BENCHMARK(BM_Result);
BENCHMARK(BM_ServerVersion);
BENCHMARK(BM_TablesList);
BENCHMARK(BM_GameState);

}  // namespace
