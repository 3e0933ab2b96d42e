// The tournament lobby's heavier record work: reading a batch of extended
// tournament records, and computing a large tournament's prize list and
// future table from the built-in prize table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "common/protocol/Stream.h"
#include "common/records/PrizeCalculation.h"
#include "common/records/TournamentInfoEx.h"

using namespace Poker;

namespace {

constexpr std::uint32_t kVersion = 308;

std::string tournamentBytes(int count) {
    std::ostringstream sink(std::ios::binary);
    COutStream out(sink, kVersion);
    for (int i = 0; i < count; ++i) {
        CTournamentInfoEx t;
        t.id = 700000 + static_cast<std::uint32_t>(i);
        t.name = ("Daily Deepstack " + std::to_string(i)).c_str();
        t.start = "2024-05-05 18:00:00";
        t.buyIn = 10000;
        t.numEntries = static_cast<std::uint32_t>(i % 900);
        t.le = "levels";
        t.startFunds = 20000;
        t.levelTableName = "Turbo";
        t.write(out);
    }
    return sink.str();
}

void BM_ReadExtendedTournaments(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = tournamentBytes(count);
    for (auto _ : state) {
        CInStream in(bytes.data(), bytes.size(), kVersion);
        CTournamentInfoEx t;
        for (int i = 0; i < count; ++i) t.read(in);
        benchmark::DoNotOptimize(t.id);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadExtendedTournaments)->Arg(1000);

CTournamentInfoEx bigTournament(std::uint32_t entries) {
    CTournamentInfoEx t;
    t.prizeDistribution = 'T';
    t.numEntries = entries;
    t.buyIn = 10000;
    t.guaranteedPrize = 5000000;
    return t;
}

void BM_BuildPrizeRows(benchmark::State& state) {
    const CPrizeConfig config(1);
    const CTournamentInfoEx t = bigTournament(static_cast<std::uint32_t>(state.range(0)));
    TPrizeRows rows;
    for (auto _ : state) {
        buildPrizeRows(config, t, CPrizeCalcOptions(), rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BuildPrizeRows)->Arg(100)->Arg(2000);

void BM_FuturePrizeTable(benchmark::State& state) {
    const CPrizeConfig config(1);
    const CTournamentInfoEx t = bigTournament(2000);
    TFuturePrizeRows rows;
    for (auto _ : state) {
        calculateFuturePrizeDistribution(config, t, rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_FuturePrizeTable);

}  // namespace
