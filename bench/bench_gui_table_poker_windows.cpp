// Ten poker table windows (the program's own, widget or Qt Quick back end,
// over the shipped table skin) watching ten of the test room's twelve
// default tables on loopback, its bots playing at a busy pace (thinking
// 100 ms, hands 500 ms apart) or a calm one (1 s, 3 s): a data model
// connected and logged in, the notification pump, the windows on the GUI
// thread, drawn on the X server.
//
// Over ten seconds of play:
// - the per-notification refresh of a window: the time each window spends
//   on a notification, its own game updates and the rest apart;
// - the CPU of the whole client (every thread of this process: the model's,
//   the pump, the GUI, Qt's render threads) and of the GUI thread, against
//   a run with the same subscriptions and no window: the difference shared
//   by ten is the CPU a table window costs;
// - the time from a game state arriving (the model having stored it and
//   the pump taking its "game updated") to the frame that shows it: the
//   widget window's repaint and flush of its top-level window (the request
//   the window's update queued, timed to its end), or the Qt Quick window's
//   frameSwapped after the synchronisation that took the state in; and
//   the part of it until the window has handled the state;
// - the notifications a window gets a second, by kind.
// States that no frame showed by the end of the run are counted apart.
//
// Then, without the room, one window refreshing a state that did not
// change: its cost, and the Qt objects it leaves behind each time.

#include <benchmark/benchmark.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickWidgets/QQuickWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "BenchEventLoop.h"
#include "BenchTableWindows.h"
#include "RoomTables.h"
#include "TestSourceDir.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "cdm/stores/Games.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "dealer/Dealer.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/base/guiskinenvironment.h"
#include "support/TestApplication.h"

using tvl::base::CStringUtf8;

namespace {

using namespace benchtables;

constexpr int kWindows = 10;
constexpr int kPlaySeconds = 10;

// The program's application, which times the repaint and flush of a
// top-level widget (the request Qt sends it after an update) to its end.
class CFrameApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || !widgetFrameDone) return QApplication::notify(receiver, event);
        const bool handled = QApplication::notify(receiver, event);
        widgetFrameDone(receiver);
        return handled;
    }
    std::function<void(QObject*)> widgetFrameDone;
};

// Made once, with the temporary home of the test programs and on the X
// server unless QT_QPA_PLATFORM names another platform.
CFrameApplication& application() {
    static CFrameApplication* app = [] {
        const QByteArray home = tvltest::testHome("tvl-bench").toUtf8();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/config");
        qputenv("XDG_DATA_HOME", home + "/data");
        qputenv("XDG_CACHE_HOME", home + "/cache");
        qputenv("XDG_RUNTIME_DIR", home);
        qputenv("TARVOLINE_AUTO_ANSWER", "no");
        static int argc = 1;
        static char name[] = "bench_gui_table_poker_windows";
        static char* argv[] = {name, nullptr};
        QCoreApplication::setApplicationName("tarvoline");
        auto* made = new CFrameApplication(argc, argv);
        Poker::initValueTextConverters();
        const CStringUtf8 root((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
        Poker::gui::skinEnvironment().contentFolder = [root] { return root; };
        Poker::gui::CClientSkinsManager::instance().SetSkinPath(root + "skins/client/base");
        return made;
    }();
    return *app;
}

bool runLoopUntil(const std::function<bool()>& done, int milliseconds) { return benchRunEvents(milliseconds, done); }

// What the windows measured. The frame latencies may come from Qt Quick's
// render thread.
struct CStats {
    std::vector<double> ownRefreshUs;
    std::vector<double> otherUs;
    std::vector<double> ownRefreshCpuUs;
    std::vector<double> otherCpuUs;
    std::vector<double> arrivalToHandledMs;
    std::vector<double> arrivalToFrameMs;
    std::size_t frames = 0;
    std::map<std::uint32_t, std::size_t> kinds;
    std::mutex mutex;
    void clear() {
        std::lock_guard<std::mutex> lock(mutex);
        ownRefreshUs.clear();
        otherUs.clear();
        ownRefreshCpuUs.clear();
        otherCpuUs.clear();
        arrivalToHandledMs.clear();
        arrivalToFrameMs.clear();
        frames = 0;
        kinds.clear();
    }
};

// A poker table window that times what it does for each notification and
// follows its game updates to the frame that shows them.
template <class TWindow>
class CTimedWindow : public TWindow {
public:
    CTimedWindow(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                 const Poker::CTableInfo& table, CStats& stats, CPumpStamps& stamps)
        : TWindow(model, pump, table, nullptr), m_stats(stats), m_stamps(stamps), m_tableId(table.tableId) {}

    void onNotification(const Poker::cdm::CNotification* notification) override {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = measuring ? threadCpuSeconds() : 0;
        const bool ownGame =
            notification->getKind() == Poker::cdm::ntGameUpdated && notification->getObjectId() == m_tableId;
        const std::int64_t arrived = ownGame ? m_stamps.stampOf(notification) : 0;
        TWindow::onNotification(notification);
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        if (!measuring) return;
        const double cpuUs = (threadCpuSeconds() - cpuStart) * 1e6;
        std::lock_guard<std::mutex> lock(m_stats.mutex);
        ++m_stats.kinds[notification->getKind()];
        (ownGame ? m_stats.ownRefreshUs : m_stats.otherUs).push_back(us);
        (ownGame ? m_stats.ownRefreshCpuUs : m_stats.otherCpuUs).push_back(cpuUs);
        if (arrived == 0) return;
        m_stats.arrivalToHandledMs.push_back(static_cast<double>(nowUs() - arrived) / 1000.0);
        m_awaitingFrame.push_back(arrived);
    }

    // The widget back end: its top-level widget was repainted and flushed.
    void widgetFrameDone(QObject* receiver) {
        if (receiver != topWidget()) return;
        std::lock_guard<std::mutex> lock(m_stats.mutex);
        frameDone(m_awaitingFrame);
    }

    // The Qt Quick back end: the states handled before a synchronisation are
    // shown by the frame swapped after it.
    void followQuickFrames() {
        QQuickWindow* scene = quickWindow();
        if (scene == nullptr) return;
        QObject::connect(
            scene, &QQuickWindow::beforeSynchronizing, scene,
            [this] {
                std::lock_guard<std::mutex> lock(m_stats.mutex);
                m_inFrame.insert(m_inFrame.end(), m_awaitingFrame.begin(), m_awaitingFrame.end());
                m_awaitingFrame.clear();
            },
            Qt::DirectConnection);
        QObject::connect(
            scene, &QQuickWindow::frameSwapped, scene,
            [this] {
                std::lock_guard<std::mutex> lock(m_stats.mutex);
                frameDone(m_inFrame);
            },
            Qt::DirectConnection);
    }

    QWidget* topWidget() const {
        auto* widget = qobject_cast<QWidget*>(this->dialogWindow()->qObject());
        return widget != nullptr ? widget->window() : nullptr;
    }
    QQuickWindow* quickWindow() const {
        QObject* object = this->dialogWindow()->qObject();
        if (auto* scene = qobject_cast<QQuickWindow*>(object)) return scene;
        if (auto* item = qobject_cast<QQuickItem*>(object)) return item->window();
        return nullptr;
    }

    // The states handled that no frame showed yet.
    std::size_t statesAwaitingFrame() {
        std::lock_guard<std::mutex> lock(m_stats.mutex);
        return m_awaitingFrame.size() + m_inFrame.size();
    }

    bool measuring = false;

private:
    // Under the stats' lock.
    void frameDone(std::vector<std::int64_t>& shown) {
        if (!measuring) {
            shown.clear();
            return;
        }
        ++m_stats.frames;
        const std::int64_t now = nowUs();
        for (std::int64_t arrived : shown) m_stats.arrivalToFrameMs.push_back(static_cast<double>(now - arrived) / 1000.0);
        shown.clear();
    }

    CStats& m_stats;
    CPumpStamps& m_stamps;
    std::uint32_t m_tableId;
    std::vector<std::int64_t> m_awaitingFrame;
    std::vector<std::int64_t> m_inFrame;
};

// The room, a model logged in and the pump, the room's tables known.
struct CConnectedClient {
    explicit CConnectedClient(const std::string& pace)
        : room("credentials player secret 4242\n" + pace + "lifetime 120\n") {
        application();
        if (!room.started()) {
            error = "the test room did not start: " + room.error();
            return;
        }
        model = std::make_unique<Poker::cdm::CClientDataModel>(
            Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room.authorityPem().c_str()));
        // The model's notifications are read here until the pump takes over.
        cdmtest::CNotificationLog log(*model);
        if (!log.waitForKind(Poker::cdm::ntReady)) {
            error = "no connection to the room";
            return;
        }
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        const bool loggedIn = log.waitFor([](const Poker::cdm::CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        });
        if (!loggedIn) {
            error = "not logged in";
            return;
        }
        model->requestTablesList(0, true, 1);
        const bool listed = cdmtest::eventually([&] {
            for (std::uint32_t id = 1; id <= kWindows; ++id)
                if (model->tables().getTableInfo(id).tableId != id) return false;
            return true;
        });
        log.drain();
        if (!listed) {
            error = "the room's tables were not listed";
            return;
        }
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->addListener(&stamps);
        pump->resume();
    }
    ~CConnectedClient() {
        if (pump) pump->removeListener(&stamps);
    }

    cdmtest::CRoom room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    CPumpStamps stamps;
    std::string error;
};

template <class TWindow>
void runRoomTables(benchmark::State& state) {
    const bool withWindows = state.range(0) != 0;
    const bool animations = state.range(1) != 0;
    const bool calm = state.range(2) != 0;
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor",
                                                                animations ? 1.0 : 0.0);
    CConnectedClient client(calm ? "bot-delay 1000\nhand-pause 3000\n" : "bot-delay 100\nhand-pause 500\n");
    if (!client.error.empty()) {
        state.SkipWithError(client.error.c_str());
        return;
    }
    CStats stats;
    std::vector<std::unique_ptr<CTimedWindow<TWindow>>> windows;
    for (std::uint32_t id = 1; id <= kWindows; ++id) {
        const Poker::CTableInfo table = client.model->tables().getTableInfo(id);
        std::uint64_t requester = 0;
        if (withWindows) {
            useShippedTableSkins(id);
            windows.push_back(
                std::make_unique<CTimedWindow<TWindow>>(client.model.get(), client.pump.get(), table, stats, client.stamps));
            CTimedWindow<TWindow>& window = showAtTable(*windows.back(), table);
            window.followQuickFrames();
            requester = Poker::cc::requesterOf(&window);
        }
        client.model->requestSubscribeTable(id, 0, CStringUtf8(), requester);
    }
    application().widgetFrameDone = [&windows](QObject* receiver) {
        for (auto& window : windows) window->widgetFrameDone(receiver);
    };
    // The tables' current hands reach the windows before the count starts.
    runLoopUntil([] { return false; }, 2000);

    for (auto _ : state) {
        stats.clear();
        for (auto& window : windows) window->measuring = true;
        const double processStart = processCpuSeconds();
        const double guiStart = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        benchRunEvents(kPlaySeconds * 1000);
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        const double gui = threadCpuSeconds() - guiStart;
        const double process = processCpuSeconds() - processStart;
        std::size_t withoutFrame = 0;
        for (auto& window : windows) {
            window->measuring = false;
            withoutFrame += window->statesAwaitingFrame();
        }
        std::lock_guard<std::mutex> lock(stats.mutex);
        state.counters["cpu-process-pct"] = 100.0 * process / seconds;
        state.counters["cpu-gui-pct"] = 100.0 * gui / seconds;
        if (!withWindows) continue;
        state.counters["own-updates-per-s"] = static_cast<double>(stats.ownRefreshUs.size()) / seconds;
        state.counters["other-notes-per-s"] = static_cast<double>(stats.otherUs.size()) / seconds;
        state.counters["refresh-mean-us"] = mean(stats.ownRefreshUs);
        state.counters["refresh-p50-us"] = percentile(stats.ownRefreshUs, 0.5);
        state.counters["refresh-p99-us"] = percentile(stats.ownRefreshUs, 0.99);
        state.counters["refresh-max-us"] = percentile(stats.ownRefreshUs, 1.0);
        state.counters["refresh-cpu-mean-us"] = mean(stats.ownRefreshCpuUs);
        state.counters["other-cpu-mean-us"] = mean(stats.otherCpuUs);
        state.counters["other-mean-us"] = mean(stats.otherUs);
        state.counters["other-p99-us"] = percentile(stats.otherUs, 0.99);
        state.counters["arrival-to-handled-p50-ms"] = percentile(stats.arrivalToHandledMs, 0.5);
        state.counters["arrival-to-handled-p99-ms"] = percentile(stats.arrivalToHandledMs, 0.99);
        state.counters["frames-per-s"] = static_cast<double>(stats.frames) / seconds;
        state.counters["arrival-to-frame-p50-ms"] = percentile(stats.arrivalToFrameMs, 0.5);
        state.counters["arrival-to-frame-p99-ms"] = percentile(stats.arrivalToFrameMs, 0.99);
        state.counters["arrival-to-frame-max-ms"] = percentile(stats.arrivalToFrameMs, 1.0);
        state.counters["states-framed"] = static_cast<double>(stats.arrivalToFrameMs.size());
        state.counters["states-without-frame-at-end"] = static_cast<double>(withoutFrame);
        for (const auto& [kind, count] : stats.kinds)
            if (count * 20 >= stats.ownRefreshUs.size() + stats.otherUs.size())
                state.counters["kind-" + std::to_string(kind) + "-per-s"] = static_cast<double>(count) / seconds;
    }
    application().widgetFrameDone = nullptr;
    for (auto& window : windows) window->destroy();
}

void BM_TenPokerWindowsAtTheRoom_Widgets(benchmark::State& state) {
    runRoomTables<Poker::forms::CWidgetTableDialog>(state);
}
void BM_TenPokerWindowsAtTheRoom_Quick(benchmark::State& state) {
    runRoomTables<Poker::forms::CQuickTableDialog>(state);
}
// Arguments: windows (0: the subscriptions alone), animations, the room's
// pace (0: bots thinking 100 ms and hands 500 ms apart; 1: 1 s and 3 s).
BENCHMARK(BM_TenPokerWindowsAtTheRoom_Widgets)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_TenPokerWindowsAtTheRoom_Quick)
    ->Args({1, 1, 0})
    ->Args({1, 0, 0})
    ->Args({1, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Every Qt object below the window's top level: its children, the items of
// Qt Quick windows and of the scene's view, which are not all children.
void collectObjects(QObject* object, std::set<QObject*>& seen) {
    if (object == nullptr || !seen.insert(object).second) return;
    for (QObject* child : object->children()) collectObjects(child, seen);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems()) collectObjects(child, seen);
    if (auto* scene = qobject_cast<QQuickWindow*>(object)) collectObjects(scene->contentItem(), seen);
    if (auto* view = qobject_cast<QQuickWidget*>(object)) collectObjects(view->quickWindow(), seen);
}

std::size_t objectsUnder(QObject* top) {
    std::set<QObject*> seen;
    collectObjects(top, seen);
    return seen.size();
}

// One window, no room: the state of the room's first table stored in the
// model as the game-state handler stores it, the window showing it; then a
// "game updated" for that table again and again with nothing new stored.
template <class TWindow>
void refreshUnchangedState(benchmark::State& state) {
    application();
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
    Poker::cdm::CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    Poker::cc::CNotificationPump pump(&model);
    CPumpStamps stamps;
    CStats stats;
    Poker::testroom::CGameScript script;
    script.complete();
    const Poker::testroom::CTableSetup& setup = script.tables.front();
    const std::unique_ptr<Poker::testroom::CDealerTable> made = dealerOf(script, setup, script.seed, 5000);
    Poker::testroom::CDealerTable& dealer = *made;
    Poker::CTableInfo table = dealer.tableInfo();
    model.tables().updateTable(table);
    // A hand under way: the dealer's states up to the flop or so.
    std::int64_t nowMs = 1'000'000;
    for (int step = 0; step < 40; ++step) {
        nowMs += 100;
        dealer.tick(nowMs);
        for (Poker::testroom::CDealerUpdate& update : dealer.takeUpdates()) {
            model.tables().addTableGame(table.tableId, 0, update.state.gameId);
            model.games().applyGameState(update.events, update.state);
        }
    }
    useShippedTableSkins(table.tableId);
    CTimedWindow<TWindow> window(&model, &pump, table, stats, stamps);
    showAtTable(window, table);
    const Poker::cdm::CNotification updated(Poker::cdm::ntGameUpdated, table.tableId);
    window.onNotification(&updated);
    runLoopUntil([] { return false; }, 300);
    QObject* top = window.topWidget();
    if (QQuickWindow* scene = window.quickWindow()) top = scene;
    const std::size_t before = objectsUnder(top);
    std::size_t refreshes = 0;
    for (auto _ : state) {
        window.onNotification(&updated);
        ++refreshes;
    }
    runLoopUntil([] { return false; }, 100);
    state.counters["objects-before"] = static_cast<double>(before);
    state.counters["objects-added-per-refresh"] =
        static_cast<double>(objectsUnder(top)) - static_cast<double>(before);
    state.counters["objects-added-per-refresh"] =
        state.counters["objects-added-per-refresh"] / static_cast<double>(std::max<std::size_t>(refreshes, 1));
    window.destroy();
}

void BM_PokerWindowRefreshesAnUnchangedState_Widgets(benchmark::State& state) {
    refreshUnchangedState<Poker::forms::CWidgetTableDialog>(state);
}
void BM_PokerWindowRefreshesAnUnchangedState_Quick(benchmark::State& state) {
    refreshUnchangedState<Poker::forms::CQuickTableDialog>(state);
}
BENCHMARK(BM_PokerWindowRefreshesAnUnchangedState_Widgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PokerWindowRefreshesAnUnchangedState_Quick)->Unit(benchmark::kMicrosecond);

}  // namespace
