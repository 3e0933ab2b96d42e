// Ten common table windows (widget back end, the shipped table skin, the
// table window's graphics and scene) under a steady stream of the data
// model's notifications: 1,000 a second in all, spread over the ten tables.
//
// A feeder thread plays the data model's thread: every 20 ms (the model
// loop's pass) it runs the test room's dealers of the ten tables on the
// room's clock, stores each new game state in the model's stores and raises
// "game updated" for it, tops the stream up to the rate with the kinds a
// table window sees most (its table updated, its game updated again with no
// new state, the account, another table's game, another tournament), and
// runs the notification pump, which hands every notification to every
// window on the GUI thread.
//
// Reported: the CPU of the process, of the GUI thread and of the feeder; per
// delivery of a notification to a window, the handling time (own
// notifications and others' apart), the time from the notification being
// raised to the window having handled it, and from the pump to the window;
// every EnableControls call the windows made under that load with its cost.
// The micro benchmarks below time one window's handling of a single
// notification of another table and its EnableControls alone.

#include <benchmark/benchmark.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "BenchEventLoop.h"
#include "BenchTableWindows.h"
#include "RoomTables.h"
#include "TestSourceDir.h"
#include "cdm/Notification.h"
#include "cdm/stores/Games.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/NotificationPump.h"
#include "dealer/Dealer.h"

using tvl::base::CStringUtf8;

namespace {

using namespace benchtables;

constexpr int kWindows = 10;
constexpr int kPassMs = 20;
constexpr std::uint32_t kOtherTournament = 4711;

// What the windows measured; GUI thread only.
struct CLoadStats {
    std::vector<double> ownHandlingUs;
    std::vector<double> otherHandlingUs;
    std::vector<double> handlingCpuUs;
    std::vector<double> raisedToHandledMs;
    std::vector<double> pumpedToHandledMs;
    std::vector<double> enableControlsUs;
    std::size_t deliveries = 0;
    void clear() { *this = CLoadStats(); }
};

// The common window of one table, timing what the data model makes it do.
class CLoadWindow : public wintest::CWidgetWindow {
public:
    using Base = wintest::CWidgetWindow;
    CLoadWindow(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                const Poker::CTableInfo& table, CLoadStats& stats, CPumpStamps& stamps)
        : Base(model, pump, table), m_stats(stats), m_stamps(stamps), m_tableId(table.tableId) {}

    void onNotification(const Poker::cdm::CNotification* notification) override {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = measuring ? threadCpuSeconds() : 0;
        const std::int64_t pumped = m_stamps.stampOf(notification);
        const std::int64_t raised = notification->getInt64Property("raised");
        // The kinds every window takes; the others are the window's only
        // when they name its table.
        const std::uint32_t kind = notification->getKind();
        const bool own = kind == Poker::cdm::ntAccountUpdated || notification->getObjectId() == m_tableId;
        Base::onNotification(notification);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        if (!measuring) return;
        ++m_stats.deliveries;
        (own ? m_stats.ownHandlingUs : m_stats.otherHandlingUs).push_back(us);
        m_stats.handlingCpuUs.push_back((threadCpuSeconds() - cpuStart) * 1e6);
        const std::int64_t doneUs = nowUs();
        if (raised != 0) m_stats.raisedToHandledMs.push_back(static_cast<double>(doneUs - raised) / 1000.0);
        if (raised != 0 && pumped != 0) m_stats.pumpedToHandledMs.push_back(static_cast<double>(doneUs - pumped) / 1000.0);
    }

    void EnableControls() override {
        const auto start = std::chrono::steady_clock::now();
        Base::EnableControls();
        if (measuring)
            m_stats.enableControlsUs.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }

    bool measuring = false;

private:
    CLoadStats& m_stats;
    CPumpStamps& m_stamps;
    std::uint32_t m_tableId;
};

// The model's side: the room's dealers of the windows' tables and the
// notification stream.
class CFeeder {
public:
    CFeeder(Poker::cdm::CClientDataModel& model, Poker::cc::CNotificationPump& pump,
            std::vector<std::unique_ptr<Poker::testroom::CDealerTable>>& dealers, int rate)
        : m_model(model), m_pump(pump), m_dealers(dealers), m_rate(rate) {}

    void start() {
        m_stop = false;
        m_thread = std::thread([this] { run(); });
    }
    void stop() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    std::size_t raised() const { return m_raised.load(); }
    std::size_t gameStates() const { return m_states.load(); }
    double cpuSeconds() const { return m_cpu.load(); }

private:
    void push(std::uint32_t kind, std::uint32_t objectId) {
        auto n = std::make_unique<Poker::cdm::CNotification>(kind, objectId);
        n->setInt64Property("raised", nowUs());
        m_model.notificationQueue().push(std::move(n));
        ++m_raised;
    }

    // The filler kinds in turn: the table's own news, the account, and what
    // concerns no open window.
    void pushFiller(std::size_t index) {
        const std::uint32_t table = static_cast<std::uint32_t>(index / 5 % kWindows) + 1;
        switch (index % 5) {
            case 0: push(Poker::cdm::ntTableUpdated, table); break;
            case 1: push(Poker::cdm::ntGameUpdated, table); break;
            case 2: push(Poker::cdm::ntAccountUpdated, 0); break;
            case 3: push(Poker::cdm::ntGameUpdated, kWindows + 1 + static_cast<std::uint32_t>(index / 5 % 2)); break;
            default: push(Poker::cdm::ntTournamentUpdated, kOtherTournament); break;
        }
    }

    void run() {
        const double cpuStart = threadCpuSeconds();
        const auto begin = std::chrono::steady_clock::now();
        auto next = begin;
        std::int64_t roomMs = 0;
        std::size_t fillers = 0;
        std::map<std::uint32_t, std::uint32_t> lastGame;
        while (!m_stop) {
            next += std::chrono::milliseconds(kPassMs);
            std::this_thread::sleep_until(next);
            const std::int64_t elapsedMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin).count();
            // The dealers on the room's clock, in steps of 100 ms.
            while (roomMs + 100 <= elapsedMs) {
                roomMs += 100;
                for (auto& dealer : m_dealers) {
                    dealer->tick(1'000'000 + roomMs);
                    const std::uint32_t tableId = dealer->setup().id;
                    for (Poker::testroom::CDealerUpdate& update : dealer->takeUpdates()) {
                        if (update.state.gameId != 0 && update.state.gameId != lastGame[tableId]) {
                            m_model.tables().addTableGame(tableId, 0, update.state.gameId);
                            lastGame[tableId] = update.state.gameId;
                        }
                        m_model.games().applyGameState(update.events, update.state);
                        push(Poker::cdm::ntGameUpdated, tableId);
                        ++m_states;
                    }
                }
            }
            const std::size_t due = static_cast<std::size_t>(elapsedMs) * static_cast<std::size_t>(m_rate) / 1000;
            while (m_raised.load() < due) pushFiller(fillers++);
            m_pump.pumpNotifications();
            m_cpu = threadCpuSeconds() - cpuStart;
        }
    }

    Poker::cdm::CClientDataModel& m_model;
    Poker::cc::CNotificationPump& m_pump;
    std::vector<std::unique_ptr<Poker::testroom::CDealerTable>>& m_dealers;
    int m_rate;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_raised{0};
    std::atomic<std::size_t> m_states{0};
    std::atomic<double> m_cpu{0};
};

// The room's first ten default tables, a window at each, shown.
struct CTenTables {
    CTenTables() {
        dlgtest::app();
        pump.addListener(&stamps);
        Poker::testroom::CGameScript script;
        script.complete();
        for (const Poker::testroom::CTableSetup& setup : script.tables) {
            if (dealers.size() == kWindows) break;
            // Game ids of their own per table: a range each.
            dealers.push_back(dealerOf(script, setup, script.seed + setup.id, setup.id * 100000));
            Poker::CTableInfo info = dealers.back()->tableInfo();
            model->tables().updateTable(info);
            wintest::useCheckoutSkins(info.tableId);
            windows.push_back(std::make_unique<CLoadWindow>(model.get(), &pump, info, stats, stamps));
            showAtTable(*windows.back(), info);
        }
        settle(500);
    }
    ~CTenTables() {
        pump.removeListener(&stamps);
        for (auto& window : windows) window->destroy();
    }

    static void settle(int milliseconds) { benchRunEvents(milliseconds); }

    void measuring(bool on) {
        for (auto& window : windows) window->measuring = on;
    }

    // Made first: the pump's Qt objects need the application.
    QApplication* application = dlgtest::app();
    std::unique_ptr<Poker::cdm::CClientDataModel> model =
        std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    Poker::cc::CNotificationPump pump{model.get()};
    CPumpStamps stamps;
    CLoadStats stats;
    std::vector<std::unique_ptr<Poker::testroom::CDealerTable>> dealers;
    std::vector<std::unique_ptr<CLoadWindow>> windows;
};

// Ten seconds of the stream at the rate given (notifications a second; 0:
// the dealers' game updates alone).
void BM_TenCommonWindowsUnderNotifications(benchmark::State& state) {
    constexpr int kSeconds = 10;
    const int rate = static_cast<int>(state.range(0));
    CTenTables tables;
    tables.pump.resume();
    for (auto _ : state) {
        tables.stats.clear();
        tables.measuring(true);
        CFeeder feeder(*tables.model, tables.pump, tables.dealers, rate);
        const double processStart = processCpuSeconds();
        const double guiStart = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        feeder.start();
        benchRunEvents(kSeconds * 1000);
        feeder.stop();
        // The backlog the windows were left with, handled to its end.
        const qint64 fedMs = wall.elapsed();
        tables.pump.pumpNotifications();
        const std::size_t expected = feeder.raised() * tables.windows.size();
        benchRunEvents(60000, [&] { return tables.stats.raisedToHandledMs.size() >= expected; });
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        const double gui = threadCpuSeconds() - guiStart;
        const double process = processCpuSeconds() - processStart;
        tables.measuring(false);
        const double fed = static_cast<double>(fedMs) / 1000.0;
        const CLoadStats& s = tables.stats;
        state.counters["raised-per-s"] = static_cast<double>(feeder.raised()) / fed;
        state.counters["game-states-per-s"] = static_cast<double>(feeder.gameStates()) / fed;
        state.counters["deliveries"] = static_cast<double>(s.deliveries);
        state.counters["backlog-drain-s"] = seconds - fed;
        state.counters["cpu-process-pct"] = 100.0 * process / seconds;
        state.counters["cpu-gui-pct"] = 100.0 * gui / seconds;
        state.counters["cpu-feeder-pct"] = 100.0 * feeder.cpuSeconds() / fed;
        state.counters["own-handle-mean-us"] = mean(s.ownHandlingUs);
        state.counters["own-handle-p99-us"] = percentile(s.ownHandlingUs, 0.99);
        state.counters["handle-cpu-mean-us"] = mean(s.handlingCpuUs);
        state.counters["other-handle-mean-us"] = mean(s.otherHandlingUs);
        state.counters["other-handle-p99-us"] = percentile(s.otherHandlingUs, 0.99);
        // The GUI thread's time spent on notifications of other windows.
        state.counters["other-share-of-gui-pct"] =
            100.0 * mean(s.otherHandlingUs) * static_cast<double>(s.otherHandlingUs.size()) / 1e6 /
            std::max(gui, 1e-9);
        state.counters["raised-to-handled-p50-ms"] = percentile(s.raisedToHandledMs, 0.5);
        state.counters["raised-to-handled-p99-ms"] = percentile(s.raisedToHandledMs, 0.99);
        state.counters["raised-to-handled-max-ms"] = percentile(s.raisedToHandledMs, 1.0);
        state.counters["pumped-to-handled-p50-ms"] = percentile(s.pumpedToHandledMs, 0.5);
        state.counters["pumped-to-handled-p99-ms"] = percentile(s.pumpedToHandledMs, 0.99);
        state.counters["enable-controls-calls"] = static_cast<double>(s.enableControlsUs.size());
        state.counters["enable-controls-mean-us"] = mean(s.enableControlsUs);
        state.counters["enable-controls-p99-us"] = percentile(s.enableControlsUs, 0.99);
        state.counters["enable-controls-max-us"] = percentile(s.enableControlsUs, 1.0);
    }
}
BENCHMARK(BM_TenCommonWindowsUnderNotifications)
    ->Arg(0)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One window's handling of a notification about another table (what each of
// the other nine windows does for every game update of a table).
void BM_CommonWindowTakesAnotherTablesGameUpdate(benchmark::State& state) {
    CTenTables tables;
    CLoadWindow& window = *tables.windows.front();
    const Poker::cdm::CNotification other(Poker::cdm::ntGameUpdated, kWindows + 1);
    for (auto _ : state) window.onNotification(&other);
}
BENCHMARK(BM_CommonWindowTakesAnotherTablesGameUpdate)->Unit(benchmark::kMicrosecond);

// EnableControls alone: as most calls find it (the control pass ran less
// than 500 ms ago) and forced (the whole pass).
void BM_CommonWindowEnableControls(benchmark::State& state) {
    const bool forced = state.range(0) != 0;
    CTenTables tables;
    CLoadWindow& window = *tables.windows.front();
    for (auto _ : state) {
        if (forced)
            window.forceEnableControls();
        else
            window.EnableControls();
    }
    state.SetLabel(forced ? "forced pass" : "throttled pass");
}
BENCHMARK(BM_CommonWindowEnableControls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
