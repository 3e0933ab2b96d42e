// The Qt Quick table scene at a 10-seat table of the shipped base skin:
// redrawing an unchanged state (which must make no item and load no picture;
// both are counted), redrawing a changed one, the frame time of a deal and
// of bets moving to the pot on the X server, against a goal of 16 ms a
// frame, and the cost of one frame of the scene on its own (the renderer's
// time and the processor time of the whole process, its threads included).
// The scene graph is the one the program chooses (software where OpenGL is
// rasterised on the processor) unless QT_QUICK_BACKEND names one.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QQuickWidget>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <ctime>

#include "BenchApplication.h"
#include "TestSourceDir.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/records/ChatMessageInfo.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/guiscenegraph.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "gui/table/scene/TableQuickScene.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;

namespace {

constexpr std::size_t kSeats = 10;

CStringUtf8 sourceRoot() { return CStringUtf8(TVL_SOURCE_DIR) + "/"; }

class CBenchTable : public ITableQuickSceneHost, public ITableGraphicsHelper {
public:
    CBenchTable() : state(kSeats) {
        state.gameType = 72;
        state.gameId = 9;
        state.dealerIdx = 3;
        for (std::size_t seat = 0; seat < kSeats; ++seat) {
            Poker::CClientSeat& entry = state.seats[seat];
            entry.playerId = static_cast<std::uint32_t>(100 + seat);
            entry.nick = "Player";
            entry.stack = 1000;
            entry.bet = 20;
            entry.status = Poker::SEAT_DEALT;
            entry.cards.addCard(-1);
            entry.cards.addCard(-1);
        }
        state.desk.m_boardCards = {4, 17, 30};
        state.desk.m_pot = 400;
    }
    const Poker::CClientGameStateBase& drawingState() const override { return state; }
    const Poker::CClientGameStateBase* previousState() const override { return &state; }
    const Poker::CClientGameStateBase* stepStartState() const override { return &state; }
    const Poker::CClientGameStateBase* nextState() const override { return &state; }
    QWidget* sceneParentWidget() const override { return const_cast<QWidget*>(&widget); }
    // Over the Qt Quick back end the scene's items go into a window's items.
    QQuickItem* sceneParentItem() const override { return quickWindow ? quickWindow->contentItem() : nullptr; }
    void onSceneAnimationStateChanged(ITableScene&, std::int32_t) override { ++ends; }
    std::uint32_t maxPlayers() const override { return kSeats; }
    std::uint32_t gameType() const override { return 72; }
    std::uint32_t clientSeat() const override { return kNoSeat; }
    bool seatHasCards(std::uint32_t seat) const override { return seat < kSeats; }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override { return state.seats.at(seat).cards; }
    CStringUtf8 formatTableFunds(std::int64_t amount) const override { return tvl::base::formatArg("$%1", amount); }

    Poker::CClientGameState state;
    QWidget widget;
    QQuickWindow* quickWindow = nullptr;
    int ends = 0;
};

// The application exists before the table's widget, and Qt Quick draws with
// the scene graph the program would choose on this machine (chosen as the
// application is made, as at the program's start).
struct CApplicationFirst {
    CApplicationFirst() {
        static const bool made = [] {
            Poker::gui::chooseSceneGraphOnApplicationStart();
            benchApplication("bench_gui_table_quick_scene", "xcb");
            const QString backend = QQuickWindow::sceneGraphBackend();
            std::fprintf(stderr, "scene graph: %s\n",
                         backend.isEmpty() ? "Qt Quick's default" : backend.toUtf8().constData());
            return true;
        }();
        (void)made;
    }
};

struct CSceneFixture : CApplicationFirst {
    explicit CSceneFixture(double factor, bool onQuickWindow = false) {
        auto& env = skinEnvironment();
        env.contentFolder = [] { return sourceRoot(); };
        env.readSetting = [](const CStringUtf8&, const CStringUtf8& def) { return def; };
        env.writeSetting = [](const CStringUtf8&, const CStringUtf8&) {};
        env.reloadSounds = [] {};
        skin.SetSkinPath(sourceRoot() + "skins/table/base");
        background.SetSkinPath(sourceRoot() + "skins/table_background/base");
        felt.SetSkinPath(sourceRoot() + "skins/felt/base");
        cards.SetSkinPath(sourceRoot() + "skins/cards/base");
        back.SetSkinPath(sourceRoot() + "skins/card_back/base");
        graphics = std::make_unique<CTableGraphicsData>(table, 0);
        Poker::scl::CResizeInfo rule;
        loadTableGraphics(nullptr, skin, background, felt, cards, back, *graphics, "/table", kSeats, "background", rule);
        graphics->refreshFromState(table.state);
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", factor);
        if (onQuickWindow) {
            window = std::make_unique<QQuickWindow>();
            window->resize(graphics->width(), graphics->height());
            window->show();
            table.quickWindow = window.get();
        } else {
            table.widget.resize(graphics->width(), graphics->height());
            table.widget.show();
        }
        scene = std::make_unique<CTableQuickScene>(table, *graphics);
        scene->initialize();
        settle();
    }
    ~CSceneFixture() {
        scene.reset();
        window.reset();
        graphics.reset();
        resetSkinEnvironment();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    CBenchTable table;
    CTableSkinsManager skin{0, false};
    CTableBackgroundSkinsManager background;
    CFeltSkinsManager felt;
    CCardsSkinsManager cards;
    CCardBackSkinsManager back;
    std::unique_ptr<CTableGraphicsData> graphics;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<CTableQuickScene> scene;
};

void BM_UpdateSceneUnchanged(benchmark::State& state) {
    CSceneFixture fixture(0.0);
    const std::uint64_t created = fixture.scene->createdItemCount();
    const std::uint64_t loaded = fixture.scene->loadedPictureCount();
    for (auto _ : state) fixture.scene->updateScene(false);
    // Both must stay 0: an unchanged state makes nothing new.
    state.counters["items_made"] = static_cast<double>(fixture.scene->createdItemCount() - created);
    state.counters["pictures_loaded"] = static_cast<double>(fixture.scene->loadedPictureCount() - loaded);
}
BENCHMARK(BM_UpdateSceneUnchanged)->Unit(benchmark::kMicrosecond);

void BM_UpdateSceneChanged(benchmark::State& state) {
    CSceneFixture fixture(0.0);
    std::int64_t round = 0;
    for (auto _ : state) {
        // Every stack and the pot change, and one seat's bet.
        ++round;
        for (Poker::CClientSeat& seat : fixture.table.state.seats) seat.stack = 1000 + round;
        fixture.table.state.desk.m_pot = 400 + round;
        fixture.table.state.seats[round % kSeats].bet = 20 + round;
        fixture.graphics->refreshFromState(fixture.table.state);
        fixture.scene->updateScene(false);
    }
}
BENCHMARK(BM_UpdateSceneChanged)->Unit(benchmark::kMicrosecond);

// Plays one event at the scene's real durations and reports the mean time
// between the frames drawn meanwhile.
void playAndTimeFrames(benchmark::State& state, const Poker::CAnimationEvent& event) {
    CSceneFixture fixture(1.0);
    QQuickWindow* window = fixture.scene->view()->quickWindow();
    std::int64_t frames = 0;
    QObject::connect(window, &QQuickWindow::afterRendering, [&frames] { ++frames; });
    double totalMs = 0;
    std::int64_t totalFrames = 0;
    for (auto _ : state) {
        const int ends = fixture.table.ends;
        frames = 0;
        QElapsedTimer clock;
        clock.start();
        fixture.scene->animateEvent(event);
        while (fixture.table.ends == ends && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(500);
        }
        totalMs += static_cast<double>(clock.elapsed());
        totalFrames += frames;
    }
    state.counters["ms_per_frame"] = totalFrames == 0 ? 0.0 : totalMs / static_cast<double>(totalFrames);
    state.counters["goal_ms_per_frame"] = 16.0;
}

void BM_DealFrames(benchmark::State& state) {
    Poker::CAnimationEvent deal(Poker::CAnimationEvent::AT_CARD_TO_PLAYER);
    deal.seatIdx = 0;
    for (std::int64_t seat = 1; seat < static_cast<std::int64_t>(kSeats); ++seat) deal.mergedValues.push_back(seat);
    playAndTimeFrames(state, deal);
}
BENCHMARK(BM_DealFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The cost of one frame of the dealt 10-seat table on its own: the whole
// scene rendered again and finished by the renderer (under OpenGL glFinish,
// so that a software rasterizer's work counts; the software scene graph
// draws on the render call itself), one frame an iteration. Argument
// 0: the scene in a QQuickWidget of a widget window (the widget back end);
// 1: in a window of the Qt Quick back end.
void BM_RenderFrame(benchmark::State& state) {
    CSceneFixture fixture(1.0, state.range(0) == 1);
    QQuickWindow* window = fixture.window ? fixture.window.get() : fixture.scene->view()->quickWindow();
    std::int64_t frames = 0;
    QElapsedTimer rendering;
    std::int64_t renderingNs = 0;
    QObject::connect(
        window, &QQuickWindow::beforeRendering, window, [&rendering] { rendering.start(); }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::afterRendering, window,
        [&frames, &rendering, &renderingNs] {
            if (QOpenGLContext* context = QOpenGLContext::currentContext()) context->functions()->glFinish();
            renderingNs += rendering.nsecsElapsed();
            ++frames;
        },
        Qt::DirectConnection);
    timespec cpuStart{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
    const std::int64_t framesAtStart = frames;
    for (auto _ : state) {
        const std::int64_t before = frames;
        window->update();
        QElapsedTimer clock;
        clock.start();
        while (frames == before && clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    timespec cpuEnd{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
    const double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
    // The process's processor time, the renderer's threads included.
    const auto drawn = static_cast<double>(frames - framesAtStart);
    state.counters["cpu_ms_per_frame"] = drawn == 0 ? 0.0 : cpuMs / drawn;
    // From the start of the scene's rendering to the renderer's finish.
    state.counters["render_ms"] =
        frames == 0 ? 0.0 : static_cast<double>(renderingNs) / 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_BetsToPotFrames(benchmark::State& state) {
    playAndTimeFrames(state, Poker::CAnimationEvent(Poker::CAnimationEvent::AT_BETS_TO_POT));
}
BENCHMARK(BM_BetsToPotFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
