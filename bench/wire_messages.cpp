// Writing and reading a message with many fields of every scalar and list
// kind, straight to and from caller memory as the frame code does.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

constexpr int kTypeId = 900;
constexpr uint32_t kVersion = 308;
constexpr int kGroups = 10;  // six fields per group

const char* const kNames[kGroups][6] = {
#define GROUP(n) {"u" #n, "i" #n, "f" #n, "s" #n, "b" #n, "l" #n}
    GROUP(0), GROUP(1), GROUP(2), GROUP(3), GROUP(4), GROUP(5), GROUP(6), GROUP(7), GROUP(8), GROUP(9),
#undef GROUP
};

CMessageFactory& benchFactory() {
    static CMessageFactory factory;
    static bool registered = [] {
        std::vector<CFieldDescriptor*> fields;
        for (int g = 0; g < kGroups; ++g) {
            fields.push_back(new CValueFieldDescriptor<unsigned int>(kNames[g][0], "", 0, false));
            fields.push_back(new CValueFieldDescriptor<int>(kNames[g][1], "", 200, false));
            fields.push_back(new CValueFieldDescriptor<long long>(kNames[g][2], "", 0, false));
            fields.push_back(new CValueFieldDescriptor<CStringUtf8>(kNames[g][3], "", 0, false));
            fields.push_back(new CValueAsFieldDescriptor<bool, char>(kNames[g][4], "", 0, false));
            fields.push_back(
                new CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>(kNames[g][5], "", 0, false));
        }
        factory.registerMessageType(new CMessageType(kTypeId, "BenchMany", fields.size(), fields.data()));
        return true;
    }();
    (void)registered;
    return factory;
}

std::shared_ptr<CMessage> filledMessage() {
    auto message = benchFactory().createInstance(kTypeId);
    for (int g = 0; g < kGroups; ++g) {
        message->getHolder<CVHolder<unsigned int>>(kNames[g][0]).setValue(1000u * g);
        message->getHolder<CVHolder<int>>(kNames[g][1]).setValue(-g);
        message->getHolder<CVHolder<long long>>(kNames[g][2]).setValue(123456789LL * g);
        message->getHolder<CVHolder<CStringUtf8>>(kNames[g][3]).setValue(CStringUtf8("player name text"));
        message->getHolder<CAsHolder<bool, char>>(kNames[g][4]).setValue(g % 2 == 0);
        message->getHolder<CVecHolder<int, CListSpecificSerializer<int>>>(kNames[g][5]).setValue({1, 2, 3, 4, 5, 6});
    }
    return message;
}

void BM_WriteMessage(benchmark::State& state) {
    auto message = filledMessage();
    std::vector<char> buffer(message->size(kVersion));
    for (auto _ : state) {
        const uint64_t n = message->size(kVersion);
        COutStream out(buffer.data(), n, kVersion);
        message->write(out);
        benchmark::DoNotOptimize(out.getWrittenSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_WriteMessage);

void BM_ReadMessage(benchmark::State& state) {
    auto message = filledMessage();
    std::vector<char> buffer(message->size(kVersion));
    {
        COutStream out(buffer.data(), buffer.size(), kVersion);
        message->write(out);
    }
    for (auto _ : state) {
        CInStream in(buffer.data(), buffer.size(), kVersion);
        auto read = benchFactory().readMessage(nullptr, in);
        benchmark::DoNotOptimize(read.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_ReadMessage);

void BM_WriteThenRead(benchmark::State& state) {
    auto message = filledMessage();
    std::vector<char> buffer(message->size(kVersion));
    for (auto _ : state) {
        const uint64_t n = message->size(kVersion);
        {
            COutStream out(buffer.data(), n, kVersion);
            message->write(out);
        }
        CInStream in(buffer.data(), n, kVersion);
        auto read = benchFactory().readMessage(nullptr, in);
        benchmark::DoNotOptimize(read.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_WriteThenRead);

void BM_FieldLookupByName(benchmark::State& state) {
    auto message = filledMessage();
    for (auto _ : state)
        benchmark::DoNotOptimize(message->getType().getFieldIndex(kNames[kGroups - 1][5]));
}
BENCHMARK(BM_FieldLookupByName);

}  // namespace
