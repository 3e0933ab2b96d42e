// Twelve table windows following the test room's twelve default tables (its
// own dealers: hold'em six and nine seats, pot-limit omaha, stud, with their
// bots). Each round advances the room's clock by 100 ms: the dealers play,
// every new game state goes into the data model's stores as the game-state
// handler stores it, and the window of that table handles the notification:
// the step walk with its animation checks, the helper's state and the copy
// into the table graphics loaded from the shipped table skin.
//
// The baseline run does the same without windows; the difference is the
// table base's share. Reported per game-state event: the time from the
// state being stored to the window having drawn it (the event-to-handled
// latency on one thread), and per table and round.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchApplication.h"
#include "RoomTables.h"
#include "TestSourceDir.h"
#include "cdm/ClientDataModel.h"
#include "common/config/ValueTextConverter.h"
#include "dealer/Dealer.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableWindowGraphics.h"
#include "gui/table/scene/TableGraphicsLoader.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;

namespace {

CStringUtf8 sourceRoot() { return CStringUtf8(TVL_SOURCE_DIR) + "/"; }

struct CSkins {
    CSkins() {
        auto& env = skinEnvironment();
        env.contentFolder = [] { return sourceRoot(); };
        env.readSetting = [](const CStringUtf8&, const CStringUtf8& def) { return def; };
        env.writeSetting = [](const CStringUtf8&, const CStringUtf8&) {};
        env.reloadSounds = [] {};
        table.SetSkinPath(sourceRoot() + "skins/table/base");
        background.SetSkinPath(sourceRoot() + "skins/table_background/base");
        felt.SetSkinPath(sourceRoot() + "skins/felt/base");
        cards.SetSkinPath(sourceRoot() + "skins/cards/base");
        back.SetSkinPath(sourceRoot() + "skins/card_back/base");
    }
    CTableSkinsManager table{0, false};
    CTableBackgroundSkinsManager background;
    CFeltSkinsManager felt;
    CCardsSkinsManager cards;
    CCardBackSkinsManager back;
};

CSkins& skins() {
    benchApplication("bench_gui_table_windows");
    static CSkins* shared = [] {
        Poker::initValueTextConverters();
        return new CSkins;
    }();
    return *shared;
}

// A scene that finishes every animation at once: the walk never waits.
struct CInstantScene : ITableScene {
    bool isAnimating() const override { return false; }
    void stopAnimation() override {}
    bool turnSeats(std::uint32_t) override { return false; }
    void update() override { ++updates; }
    void animateEvent(const Poker::CAnimationEvent&) override { ++animations; }
    std::uint64_t updates = 0;
    std::uint64_t animations = 0;
};

// A table window without a form: the poker helper, the graphics of the
// shipped skin, animations and sounds on.
class CBenchTable : public ITableDialogBase {
public:
    explicit CBenchTable(Poker::cdm::CClientDataModel* model) : m_model(model) {}

    ITableGraphics* createTableGraphicsData() override {
        m_view = std::make_unique<CGameDataGraphicsHelper>(*gameDataHelper());
        auto* data = new CTableWindowGraphics(*m_view, 0);
        CSkins& s = skins();
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, s.table, s.background, s.felt, s.cards, s.back, *data, "/table",
                          static_cast<std::uint32_t>(gameDataHelper()->tableInfo().seats), "background", rule);
        return data;
    }
    ITableScene* createTableScene() override { return new CInstantScene; }
    CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t entry,
                                              bool isReplay) override {
        return new CGameDataHelper(table, entry, m_model, isReplay, false);
    }
    void playGameSound(std::uint32_t) override { ++sounds; }
    void reportTableNeedsPlayer(bool) override {}
    void reportActionTimeStopped() override {}

    void open(const Poker::CTableInfo& table) {
        initTable(table, 0, false);
        setTableGraphics(createTableGraphicsData());
        setTableScene(createTableScene());
        setAnimation(true);
        setSound(true);
    }
    std::uint64_t sounds = 0;

private:
    Poker::cdm::CClientDataModel* m_model;
    std::unique_ptr<CGameDataGraphicsHelper> m_view;
};

struct CTwelveTables {
    explicit CTwelveTables(bool withWindows) {
        Poker::testroom::CGameScript script;
        script.complete();
        for (const Poker::testroom::CTableSetup& setup : script.tables)
            dealers.push_back(std::make_unique<Poker::testroom::CDealerTable>(
                setup, script.seed + setup.id, script.timing, [this] { return ++lastGameId; }));
        for (auto& dealer : dealers) {
            Poker::CTableInfo info = dealer->tableInfo();
            model.tables().updateTable(info);
            if (!withWindows) {
                windows.push_back(nullptr);
                continue;
            }
            windows.push_back(std::make_unique<CBenchTable>(&model));
            windows.back()->open(info);
        }
    }

    // One round of the room: 100 ms of its clock. Returns the events
    // handled; adds the time from storing a state to its window having
    // drawn it.
    std::size_t round(std::vector<double>& latencies) {
        nowMs += 100;
        std::size_t events = 0;
        for (std::size_t i = 0; i < dealers.size(); ++i) {
            Poker::testroom::CDealerTable& dealer = *dealers[i];
            dealer.tick(nowMs);
            const std::uint32_t tableId = dealer.setup().id;
            for (Poker::testroom::CDealerUpdate& update : dealer.takeUpdates()) {
                const auto stored = std::chrono::steady_clock::now();
                if (update.state.gameId != 0 && update.state.gameId != lastStored[tableId]) {
                    model.tables().addTableGame(tableId, 0, update.state.gameId);
                    lastStored[tableId] = update.state.gameId;
                }
                events += update.events.size() + 1;
                model.games().applyGameState(update.events, update.state);
                if (windows[i]) {
                    windows[i]->CheckAnimationNeeded(false);
                    latencies.push_back(
                        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - stored)
                            .count());
                }
            }
        }
        return events;
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8(), false};
    std::vector<std::unique_ptr<Poker::testroom::CDealerTable>> dealers;
    std::vector<std::unique_ptr<CBenchTable>> windows;
    std::map<std::uint32_t, std::uint32_t> lastStored;
    std::uint32_t lastGameId = 1000;
    std::int64_t nowMs = 1'000'000;
};

double percentile(std::vector<double>& values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

void runRounds(benchmark::State& state, bool withWindows) {
    skins();
    CTwelveTables room(withWindows);
    std::vector<double> latencies;
    latencies.reserve(1 << 16);
    std::size_t events = 0;
    std::size_t rounds = 0;
    for (auto _ : state) {
        events += room.round(latencies);
        ++rounds;
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
    state.counters["events/round"] = static_cast<double>(events) / static_cast<double>(std::max<std::size_t>(rounds, 1));
    if (withWindows) {
        state.counters["table-round"] = benchmark::Counter(static_cast<double>(rounds * room.dealers.size()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["stored-to-drawn-p50-us"] = percentile(latencies, 0.5);
        state.counters["stored-to-drawn-p99-us"] = percentile(latencies, 0.99);
        state.counters["stored-to-drawn-max-us"] = latencies.empty() ? 0 : latencies.back();
    }
}

// The room's dealers and the data model's stores alone.
void BM_TwelveTablesStoresOnly(benchmark::State& state) { runRounds(state, false); }
BENCHMARK(BM_TwelveTablesStoresOnly)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with a window per table handling each game state.
void BM_TwelveTablesWithWindows(benchmark::State& state) { runRounds(state, true); }
BENCHMARK(BM_TwelveTablesWithWindows)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One window's handling of its newest game state alone (the step walk,
// the helper and the graphics copy), at the room's first table (hold'em,
// six seats): the dealer's play and the states before it are not timed.
void BM_OneTableHandlesAGameState(benchmark::State& state) {
    skins();
    CTwelveTables room(true);
    CBenchTable& window = *room.windows.front();
    std::size_t handled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Until the first table has a new state stored for its window.
        Poker::testroom::CDealerTable& dealer = *room.dealers.front();
        std::vector<Poker::testroom::CDealerUpdate> updates;
        while (updates.empty()) {
            room.nowMs += 100;
            dealer.tick(room.nowMs);
            updates = dealer.takeUpdates();
        }
        for (std::size_t i = 0; i + 1 < updates.size(); ++i) {
            Poker::testroom::CDealerUpdate& update = updates[i];
            if (update.state.gameId != room.lastStored[1]) {
                room.model.tables().addTableGame(1, 0, update.state.gameId);
                room.lastStored[1] = update.state.gameId;
            }
            room.model.games().applyGameState(update.events, update.state);
            window.CheckAnimationNeeded(false);
        }
        Poker::testroom::CDealerUpdate& last = updates.back();
        if (last.state.gameId != room.lastStored[1]) {
            room.model.tables().addTableGame(1, 0, last.state.gameId);
            room.lastStored[1] = last.state.gameId;
        }
        room.model.games().applyGameState(last.events, last.state);
        state.ResumeTiming();
        window.CheckAnimationNeeded(false);
        ++handled;
    }
    state.counters["handled"] = static_cast<double>(handled);
}
BENCHMARK(BM_OneTableHandlesAGameState)->Unit(benchmark::kMicrosecond);

}  // namespace
