// Table graphics: loading the graphics data of a 10-seat table from the
// shipped base table skin (every section: background, felt, centre, cards,
// chips, seats and players), beside a plain TinyXML parse of the same layout
// file as the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include "BenchApplication.h"
#include "BenchTableSkins.h"
#include "TestSourceDir.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "scl/base/sclimage.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;

namespace {


class CTenSeatTable : public ITableGraphicsHelper {
public:
    std::uint32_t maxPlayers() const override { return 10; }
    std::uint32_t gameType() const override { return 72; }
    std::uint32_t clientSeat() const override { return kNoSeat; }
    bool seatHasCards(std::uint32_t) const override { return false; }
    Poker::CCardsSet playerCards(std::uint32_t) const override { return Poker::CCardsSet(); }
    CStringUtf8 formatTableFunds(std::int64_t amount) const override { return tvl::base::formatArg("%1", amount); }
};

using CSkins = CBenchTableSkins;

CSkins& skins() {
    benchApplication("bench_gui_table_scene");
    static CSkins* shared = new CSkins;
    return *shared;
}

void loadTenSeatTable(CSkins& s, const CTenSeatTable& table) {
    CTableGraphicsData data(table, 0);
    Poker::scl::CResizeInfo rule;
    loadTableGraphics(nullptr, s.table, s.background, s.felt, s.cards, s.back, data, "/table", 10, "background", rule);
    benchmark::DoNotOptimize(data.m_seats.data());
}

// A table opened after another: the pictures are drawn already. One load
// before the timing fills the picture caches, so the first (cold) load does
// not stand for the warm ones.
void BM_LoadTenSeatTableGraphics(benchmark::State& state) {
    CSkins& s = skins();
    const CTenSeatTable table;
    loadTenSeatTable(s, table);
    for (auto _ : state) loadTenSeatTable(s, table);
}
BENCHMARK(BM_LoadTenSeatTableGraphics)->Unit(benchmark::kMillisecond);

// The same, with the picture caches emptied before each load (a first load).
void BM_LoadTenSeatTableGraphicsCold(benchmark::State& state) {
    CSkins& s = skins();
    const CTenSeatTable table;
    for (auto _ : state) {
        state.PauseTiming();
        Poker::scl::CImage::clearCaches();
        state.ResumeTiming();
        loadTenSeatTable(s, table);
    }
}
BENCHMARK(BM_LoadTenSeatTableGraphicsCold)->Unit(benchmark::kMillisecond);

// Baseline: parsing the layout file alone.
void BM_ParseTableLayoutBaseline(benchmark::State& state) {
    const CStringUtf8 file = benchSourceRoot() + "skins/table/base/res.xml";
    for (auto _ : state) {
        TiXmlDocument document(file.c_str());
        benchmark::DoNotOptimize(document.LoadFile());
    }
}
BENCHMARK(BM_ParseTableLayoutBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
