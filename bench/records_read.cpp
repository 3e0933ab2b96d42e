// Reading a table list's worth of records (10,000 tables, 1,000 tournaments)
// from caller memory at the newest protocol version, and the money text of
// one lobby cell.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/Stream.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

using namespace Poker;

namespace {

constexpr std::uint32_t kVersion = 308;

std::string lobbyBytes(int tables, int tournaments) {
    std::ostringstream sink(std::ios::binary);
    COutStream out(sink, kVersion);
    for (int i = 0; i < tables; ++i) {
        CTableInfo t;
        t.tableId = 100000 + static_cast<std::uint32_t>(i);
        t.name = ("Table " + std::to_string(i)).c_str();
        t.blindsSmall = 50 * (i % 7 + 1);
        t.blindsBig = 2 * t.blindsSmall;
        t.MT = 'R';
        t.plrs = static_cast<std::uint64_t>(i % 9);
        t.avgPot = 12345 + i;
        t.gactivities = {1, 4};
        if (i % 10 == 0) t.setAttribute("MixedGameParameters", "H:F,O:P");
        t.write(out);
    }
    for (int i = 0; i < tournaments; ++i) {
        CTournamentInfo t;
        t.id = 500000 + static_cast<std::uint32_t>(i);
        t.name = ("Sunday Special " + std::to_string(i)).c_str();
        t.start = "2024-05-05 18:00:00";
        t.buyIn = 10000;
        t.entryFee = 1000;
        t.numEntries = static_cast<std::uint32_t>(i % 500);
        t.groupActivities = {3, 200};
        t.setAttribute("pinToTop", i % 50 == 0 ? "1" : "0");
        t.write(out);
    }
    return sink.str();
}

void BM_ReadTableList(benchmark::State& state) {
    const int tables = 10000;
    const std::string bytes = lobbyBytes(tables, 0);
    std::vector<CTableInfo> records(static_cast<std::size_t>(tables));
    for (auto _ : state) {
        CInStream in(bytes.data(), bytes.size(), kVersion);
        for (CTableInfo& t : records) t.read(in);
        if (in.hasError()) state.SkipWithError("stream failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * tables);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTableList)->Unit(benchmark::kMillisecond);

void BM_ReadTournamentList(benchmark::State& state) {
    const int tournaments = 1000;
    const std::string bytes = lobbyBytes(0, tournaments);
    std::vector<CTournamentInfo> records(static_cast<std::size_t>(tournaments));
    for (auto _ : state) {
        CInStream in(bytes.data(), bytes.size(), kVersion);
        for (CTournamentInfo& t : records) t.read(in);
        if (in.hasError()) state.SkipWithError("stream failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * tournaments);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTournamentList)->Unit(benchmark::kMillisecond);

void BM_FormatAmountLobbyCell(benchmark::State& state) {
    CCurrencyInfo currency;
    currency.prec = 2;
    currency.precShow = 2;
    currency.digitGroupSep = ",";
    currency.digitGroupType = 'A';
    currency.format = "%1 \xE2\x82\xAC";
    std::int64_t amount = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(currency.formatAmount(amount, true, true, false));
        amount += 37;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatAmountLobbyCell);

}  // namespace
