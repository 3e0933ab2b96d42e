// Decoding a TablesList of 10,000 tables from its frame bytes and applying it
// to the tables store, against copying the same bytes with memcpy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/TablesStore.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "common/records/TableInfo.h"

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kVersion = 308;
constexpr int kTables = 10000;

const std::string& listBytes() {
    static const std::string bytes = [] {
        auto message = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TablesList"));
        for (int i = 0; i < kTables; ++i) {
            Poker::CTableInfo table;
            table.tableId = static_cast<std::uint32_t>(1000 + i);
            table.GT = 'H';
            table.name = CStringUtf8(("Table " + std::to_string(i)).c_str());
            table.plrs = static_cast<std::uint64_t>(i % 10);
            table.cash1 = 100 * (i % 7);
            Poker::cdm::addRecordListItem(*message, "tables", table);
        }
        std::ostringstream out;
        Poker::COutStream stream(out, kVersion);
        message->write(stream);
        return out.str();
    }();
    return bytes;
}

std::shared_ptr<Poker::CMessage> decode(const std::string& bytes) {
    Poker::CInStream stream(bytes.data(), bytes.size(), kVersion);
    return Poker::CMessageFactory::instance().readMessage(nullptr, stream);
}

void BM_MemcpyBaseline(benchmark::State& state) {
    const std::string& bytes = listBytes();
    std::vector<char> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_MemcpyBaseline);

void BM_DecodeTablesList(benchmark::State& state) {
    const std::string& bytes = listBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["tables"] = kTables;
}
BENCHMARK(BM_DecodeTablesList)->Unit(benchmark::kMillisecond);

void BM_DecodeAndApplyTablesList(benchmark::State& state) {
    const std::string& bytes = listBytes();
    Poker::cdm::CTablesStore store(nullptr);
    for (auto _ : state) {
        const auto message = decode(bytes);
        store.applyTables(Poker::cdm::recordListField<Poker::CTableInfo>(*message, "tables"), 'H', false);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
    state.counters["tables"] = kTables;
}
BENCHMARK(BM_DecodeAndApplyTablesList)->Unit(benchmark::kMillisecond);

}  // namespace
