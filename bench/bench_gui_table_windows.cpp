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
#include <map>
#include <memory>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "BenchApplication.h"
#include "BenchTableSkins.h"
#include "RoomTables.h"
#include "TestSourceDir.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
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


using CSkins = CBenchTableSkins;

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

// The room itself on loopback, its twelve tables dealing (bots thinking
// 100 ms, hands 500 ms apart), a data model connected, logged in and
// watching every table, and the twelve windows on the GUI thread taking the
// model's game updates through the notification pump. Over ten seconds of
// play: the updates handled, each window's handling time (median, 99th
// percentile), and the delivery from the model's queue to the GUI thread,
// measured with a stamped notification pushed beside the updates every
// 20 ms (the event-to-handled latency is the delivery plus the handling).
struct CRoomWindows : Poker::cc::IQueuedNotificationSink {
    void onNotification(N n) override {
        if (n->getKind() == Poker::cdm::ntReady)
            ready = true;
        if (n->getKind() == Poker::cdm::ntGameUpdated) {
            auto it = windows.find(n->getObjectId());
            if (it == windows.end())
                return;
            const auto start = std::chrono::steady_clock::now();
            it->second->CheckAnimationNeeded(false);
            handling.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            ++perTable[n->getObjectId()];
        }
        const std::int64_t raised = n->getInt64Property("raised");
        if (n->getKind() == Poker::cdm::ntTableUpdated && raised != 0)
            delivery.push_back(static_cast<double>(nowUs() - raised) / 1000.0);
    }
    std::uint32_t getHandlerOverrideMask() override { return 0; }
    static std::int64_t nowUs() {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    bool ready = false;
    std::map<std::uint32_t, CBenchTable*> windows;
    std::map<std::uint32_t, std::size_t> perTable;
    std::vector<double> handling;  // microseconds
    std::vector<double> delivery;  // milliseconds
};

bool runLoopUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer wall;
    wall.start();
    while (!done() && wall.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

void BM_TwelveRoomTablesOverTheConnection(benchmark::State& state) {
    constexpr int kPlaySeconds = 10;
    skins();
    cdmtest::CRoom room("credentials player secret 4242\nbot-delay 100\nhand-pause 500\nlifetime 80\n");
    if (!room.started()) {
        state.SkipWithError(("the test room did not start: " + room.error()).c_str());
        return;
    }
    Poker::cdm::CClientDataModel model(
        Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
        CStringUtf8(room.authorityPem().c_str()));
    Poker::cc::CNotificationPump pump(&model);
    pump.resume();
    CRoomWindows owner;
    Poker::cc::CNotificationSinkBase sink(&model, &pump, false);
    sink.attachNotifications(&owner);
    if (!runLoopUntil([&] { return owner.ready; }, 15000)) {
        state.SkipWithError("no connection to the room");
        sink.detachNotifications();
        return;
    }
    model.login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 0);
    runLoopUntil([&] { return model.credentials().isAuthorised(); }, 15000);

    // The room's own tables, each with a window watching it.
    Poker::testroom::CGameScript script;
    script.complete();
    std::vector<std::unique_ptr<CBenchTable>> windows;
    for (const Poker::testroom::CTableSetup& setup : script.tables) {
        std::uint32_t unusedGameId = 0;
        const Poker::testroom::CDealerTable dealer(setup, 1, script.timing, [&] { return ++unusedGameId; });
        Poker::CTableInfo info = dealer.tableInfo();
        windows.push_back(std::make_unique<CBenchTable>(&model));
        windows.back()->open(info);
        owner.windows[setup.id] = windows.back().get();
        model.requestSubscribeTable(setup.id, 0, CStringUtf8(), 0);
    }

    for (auto _ : state) {
        owner.handling.clear();
        owner.delivery.clear();
        owner.perTable.clear();
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntTableUpdated, 0);
            n->setInt64Property("raised", CRoomWindows::nowUs());
            model.notificationQueue().push(std::move(n));
        });
        probe.start(20);
        runLoopUntil([] { return false; }, kPlaySeconds * 1000);
        probe.stop();
        std::vector<double> handling = owner.handling;
        std::vector<double> delivery = owner.delivery;
        double total = 0;
        for (double h : handling) total += h;
        state.counters["updates"] = static_cast<double>(handling.size());
        state.counters["tables-updated"] = static_cast<double>(owner.perTable.size());
        state.counters["handle-mean-us"] = handling.empty() ? 0 : total / static_cast<double>(handling.size());
        state.counters["handle-p50-us"] = percentile(handling, 0.5);
        state.counters["handle-p99-us"] = percentile(handling, 0.99);
        state.counters["delivery-p50-ms"] = percentile(delivery, 0.5);
        state.counters["delivery-p99-ms"] = percentile(delivery, 0.99);
        state.counters["delivery-max-ms"] = delivery.empty() ? 0 : delivery.back();
        state.counters["gui-busy-percent"] = 100.0 * (total / 1e6) / kPlaySeconds;
    }
    sink.detachNotifications();
}
BENCHMARK(BM_TwelveRoomTablesOverTheConnection)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
