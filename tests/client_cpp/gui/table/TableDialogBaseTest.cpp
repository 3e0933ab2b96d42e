// The table window logic without a form: ids, orientation at set-up, the
// seat turns, the helper re-created on a seat count change, the base's own
// buttons and option setters.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "scl/ui/scltimer.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "clientcore/app/AppManager.h"
#include "gui/table/ITableDialogBase.h"
#include "tvl/Logging/LoggingManager.h"

using Poker::gui::CGameDataHelperBase;
using Poker::gui::ITableDialogBase;
using tabletest::ModelFixture;

namespace {

struct FakeGraphics : Poker::gui::ITableGraphics {
    std::size_t seats = 6;
    std::uint32_t rotation = 0;
    std::int32_t clientPosition = -1;
    bool animatedTurn = false;
    bool betAmounts = false;
    int refreshes = 0;

    std::size_t seatCount() const override { return seats; }
    std::uint32_t seatRotation() const override { return rotation; }
    void setSeatRotation(std::uint32_t value) override { rotation = value; }
    std::int32_t clientSeatPosition() const override { return clientPosition; }
    bool allowsAnimatedTurn() const override { return animatedTurn; }
    void setDisplayBetAmounts(bool on) override { betAmounts = on; }
    void refreshItems() override { ++refreshes; }
    void refreshFromState(const Poker::CClientGameStateBase& state) override {
        drawnGames.push_back(state.gameId);
        drawnTableStates.push_back(state.tableState);
    }
    void setSeatHighlighted(std::uint64_t seat, bool on) override { highlighted[seat] = on; }
    void setSeatMarked(std::uint64_t seat, bool on) override { marked[seat] = on; }
    void setSeatWinner(std::uint64_t seat) override { winners.push_back(seat); }
    bool isTimeBarVisible() const override { return timeBar; }
    void setTimeBarVisible(bool visible) override { timeBar = visible; }

    bool timeBar = false;

    std::vector<std::uint32_t> drawnGames;
    std::vector<std::int32_t> drawnTableStates;
    std::map<std::uint64_t, bool> highlighted;
    std::map<std::uint64_t, bool> marked;
    std::vector<std::uint64_t> winners;
};

struct FakeScene : Poker::gui::ITableScene {
    bool animating = false;
    std::vector<std::uint32_t> turns;
    int stops = 0;
    int updates = 0;

    bool isAnimating() const override { return animating; }
    void stopAnimation() override {
        animating = false;
        ++stops;
    }
    bool turnSeats(std::uint32_t rotation) override {
        turns.push_back(rotation);
        return true;
    }
    void update() override { ++updates; }
    void updateScene(bool replay) override {
        replayFlags.push_back(replay);
        update();
    }
    void animateEvent(const Poker::CAnimationEvent& event) override {
        animated.push_back(event.type);
        animating = holdAnimations;
    }

    bool holdAnimations = false;
    std::vector<std::int32_t> animated;
    // The replay flag of every update after a game step.
    std::vector<bool> replayFlags;
};

// A window whose dialog services are recorded instead of run by a form.
class FakeTable : public ITableDialogBase {
public:
    explicit FakeTable(Poker::cdm::CClientDataModel* model) : m_model(model) {}

    Poker::gui::ITableGraphics* createTableGraphicsData() override { return new FakeGraphics; }
    Poker::gui::ITableScene* createTableScene() override { return new FakeScene; }
    CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t entry,
                                              bool isReplay) override {
        ++helpersMade;
        return new CGameDataHelperBase(table, entry, m_model, isReplay, false);
    }
    bool parseGraphicData(bool updateScene) override {
        ++parses;
        return ITableDialogBase::parseGraphicData(updateScene);
    }
    void playGameSound(std::uint32_t sound) override { sounds.push_back(sound); }
    void onActionTimeExpired() override { ++expired; }
    tvl::base::CStringUtf8 tableText(const tvl::base::CStringUtf8& key) const override {
        auto it = texts.find(key.c_str());
        return tvl::base::CStringUtf8(it == texts.end() ? key.c_str() : it->second.c_str());
    }
    bool hasTableText(const tvl::base::CStringUtf8& key) const override { return texts.count(key.c_str()) != 0; }
    void setPauseInfo(const tvl::base::CStringUtf8& text, bool shown) override {
        pauseText = text.c_str();
        pauseShown = shown;
    }
    void updateAvatars(bool) override { ++avatarRedraws; }
    void CheckAnimationNeeded(bool honourPause) override {
        ++resumes;
        ITableDialogBase::CheckAnimationNeeded(honourPause);
    }

    void queueDialogCall(const std::function<void()>& call) override { queued.push_back(call); }
    void reinitDialog() override { reinits.push_back(m_gameDataHelper.get()); }
    void closeTableDialog(int result) override { closed.push_back(result); }
    Poker::scl::CTimersHolder* tableTimers() const override { return timers; }
    ITableDialogBase* findRegisteredTableDialog(const tvl::base::CStringUtf8& id) const override {
        lookedUp.push_back(id.c_str());
        auto it = registry.find(id.c_str());
        return it == registry.end() ? nullptr : it->second;
    }
    std::uint32_t defaultOrientation() const override { return lobbyOrientation; }
    bool hasPortraitTableNode() const override { return portraitNode; }
    bool isFormMinimized() const override { return minimized; }
    bool isFormActive() const override { return active; }

    void runQueued() {
        std::vector<std::function<void()>> calls;
        calls.swap(queued);
        for (auto& call : calls) call();
    }
    FakeGraphics& graphics() { return *static_cast<FakeGraphics*>(m_tableGraphicsData.get()); }
    FakeScene& scene() { return *static_cast<FakeScene*>(m_tableScene.get()); }
    void loadSkin() {
        setTableGraphics(createTableGraphicsData());
        setTableScene(createTableScene());
    }

    std::vector<std::uint32_t> sounds;
    Poker::scl::CTimersHolder* timers = nullptr;
    int expired = 0;
    std::map<std::string, std::string> texts;
    std::string pauseText;
    bool pauseShown = false;
    int helpersMade = 0;
    int parses = 0;
    int avatarRedraws = 0;
    int resumes = 0;
    std::vector<std::function<void()>> queued;
    std::vector<const CGameDataHelperBase*> reinits;
    std::vector<int> closed;
    mutable std::vector<std::string> lookedUp;
    std::map<std::string, ITableDialogBase*> registry;
    std::uint32_t lobbyOrientation = ITableDialogBase::kLandscape;
    bool portraitNode = true;
    bool minimized = false;
    bool active = true;

private:
    Poker::cdm::CClientDataModel* m_model;
};

}  // namespace

TEST(TableDialogBase, WindowIds) {
    struct Case {
        bool perEntry;
        std::uint32_t tableId;
        bool withP;
        std::uint32_t entry;
        const char* id;
    } const cases[] = {
        {true, 12345, false, 2, "12345_e_2"},
        {false, 12345, false, 2, "12345_e"},
        {false, 12345, true, 0, "12345_p_e"},
        {true, 7, true, 0, "7_p_e_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.id), ITableDialogBase::makeTableDialogId(c.perEntry, c.tableId, c.withP, c.entry).c_str());
    Poker::CTableInfo fastFold;
    fastFold.tableFlags = 0x100;
    EXPECT_TRUE(ITableDialogBase::isPerEntryTable(fastFold));
    fastFold.tableFlags = 0x40000;
    EXPECT_FALSE(ITableDialogBase::isPerEntryTable(fastFold));
}

TEST(TableDialogBase, OrientationAtSetUp) {
    ModelFixture f;
    // Portrait only with the skin's portrait table node.
    for (bool node : {true, false}) {
        FakeTable table(&f.model);
        table.lobbyOrientation = ITableDialogBase::kPortrait;
        table.portraitNode = node;
        table.initTable(f.table(6), 0, false);
        EXPECT_EQ(node ? 1u : 2u, table.uiOrientation());
        ASSERT_NE(nullptr, table.gameDataHelper());
        EXPECT_FALSE(table.gameDataHelper()->m_isReplay);
    }
    // A replay follows the live table's window, whatever the lobby says.
    FakeTable live(&f.model);
    live.setUiOrientation(ITableDialogBase::kPortrait);
    FakeTable replay(&f.model);
    replay.lobbyOrientation = ITableDialogBase::kLandscape;
    replay.registry["50_e"] = &live;
    replay.initTable(f.table(6), 0, true);
    EXPECT_EQ(1u, replay.uiOrientation());
    ASSERT_EQ(1u, replay.lookedUp.size());
    EXPECT_EQ("50_e", replay.lookedUp[0]);
    EXPECT_TRUE(replay.gameDataHelper()->m_isReplay);
}

TEST(TableDialogBase, ASeatCountChangeRecreatesTheHelperAndReinitialisesAfterTheHandler) {
    ModelFixture f;
    f.playHand(8, 9);
    Poker::CTableInfo nine = f.table(9);
    f.model.tables().updateTable(nine);
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    // The stored hand has 9 seats; the window is laid out for 6.
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 9));
    table.gameDataHelper()->setDrawingState(state);

    const std::string marker = "onDrawingGameStateChanged: number of seats mismatch, re-create dialog!";
    auto countMarker = [&] {
        const std::string text = tvl::base::logging::CLoggingManager::instance().getStartupBufferText().c_str();
        std::size_t n = 0;
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++n;
        return n;
    };
    const std::size_t before = countMarker();
    table.onDrawingGameStateChanged(true);
    EXPECT_EQ(before + 1, countMarker());
    EXPECT_EQ(2, table.helpersMade);
    EXPECT_EQ(9u, table.gameDataHelper()->tableInfo().seats);
    // Nothing re-initialised inside the handler; afterwards with the new helper.
    EXPECT_TRUE(table.reinits.empty());
    ASSERT_EQ(1u, table.queued.size());
    table.runQueued();
    ASSERT_EQ(1u, table.reinits.size());
    EXPECT_EQ(table.gameDataHelper(), table.reinits[0]);
}

TEST(TableDialogBase, ASeatCountChangeOfAnUnknownTableRecreatesNothing) {
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 9));
    state->tableId = 999;
    table.gameDataHelper()->setDrawingState(state);
    table.onDrawingGameStateChanged(false);
    EXPECT_EQ(1, table.helpersMade);
    EXPECT_TRUE(table.queued.empty());
}

TEST(TableDialogBase, SeatTurns) {
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();

    // A skin that fixes the client's seat refuses the player's own turn.
    table.graphics().clientPosition = 3;
    EXPECT_FALSE(table.setSeatsRotation(2, false));
    EXPECT_EQ(0u, table.graphics().rotation);

    // The client at server seat 1 drawn at seat 3: a turn of 2.
    Poker::CClientGameState state = ModelFixture::state(8, 2, 6);
    state.clientIdx = 1;
    EXPECT_TRUE(table.applyClientSeatRotation(state, false));
    EXPECT_EQ(2u, table.graphics().rotation);
    EXPECT_EQ(1, table.avatarRedraws);
    EXPECT_EQ(1, table.parses);
    EXPECT_FALSE(table.applyClientSeatRotation(state, false));
    // Seat 5 to 3 wraps: 4.
    state.clientIdx = 5;
    EXPECT_TRUE(table.applyClientSeatRotation(state, false));
    EXPECT_EQ(4u, table.graphics().rotation);
    // Not seated: back to no turn; animated where the skin allows it.
    state.clientIdx = 255;
    table.graphics().animatedTurn = true;
    EXPECT_TRUE(table.applyClientSeatRotation(state, true));
    ASSERT_EQ(1u, table.scene().turns.size());
    EXPECT_EQ(0u, table.scene().turns[0]);

    // Without a fixed client seat the player turns by hand; a running
    // animation is finished first and the step run resumed.
    table.graphics().clientPosition = -1;
    table.graphics().animatedTurn = false;
    table.graphics().rotation = 0;
    EXPECT_FALSE(table.setSeatsRotation(0, false));
    table.scene().animating = true;
    EXPECT_TRUE(table.setSeatsRotation(3, false));
    EXPECT_EQ(3u, table.graphics().rotation);
    EXPECT_EQ(1, table.scene().stops);
    EXPECT_EQ(1, table.resumes);
}

TEST(TableDialogBase, TheBasesOwnButtons) {
    ModelFixture f;
    struct Case {
        std::uint32_t current;
        std::uint32_t applied;
    } const cases[] = {{2, 1}, {1, 2}, {0, 1}, {7, 1}};
    for (const Case& c : cases) {
        FakeTable table(&f.model);
        table.initTable(f.table(6), 0, false);
        table.setUiOrientation(c.current);
        table.controlClicked(ITableDialogBase::kToggleOrientationButtonId);
        // Applied after the handler, not inside it.
        EXPECT_EQ(c.current, table.uiOrientation());
        table.runQueued();
        EXPECT_EQ(c.applied, table.uiOrientation()) << c.current;
        EXPECT_EQ(1u, table.reinits.size());
    }
    FakeTable table(&f.model);
    table.controlClicked(12);
    table.buttonClicked(nullptr);
    EXPECT_TRUE(table.closed.empty());
    table.controlClicked(ITableDialogBase::kLeaveButtonId);
    ASSERT_EQ(1u, table.closed.size());
    EXPECT_EQ(0, table.closed[0]);
}

TEST(TableDialogBase, OptionsThatTouchTheDrawing) {
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();

    table.setAnimation(true);
    table.minimized = true;
    EXPECT_FALSE(table.isAnimation());
    table.minimized = false;
    EXPECT_TRUE(table.isAnimation());
    table.setSound(true);
    table.active = false;
    EXPECT_FALSE(table.isSound());
    table.active = true;
    EXPECT_TRUE(table.isSound());

    // Bet amounts reach the graphics; the drawing waits for an animation.
    table.scene().animating = true;
    table.setDisplayBetAmounts(!table.isDisplayBetAmounts());
    EXPECT_EQ(table.isDisplayBetAmounts(), table.graphics().betAmounts);
    EXPECT_EQ(0, table.graphics().refreshes);
    table.scene().animating = false;
    table.setDisplayBetAmounts(!table.isDisplayBetAmounts());
    EXPECT_EQ(1, table.graphics().refreshes);
    EXPECT_EQ(1, table.scene().updates);
}

TEST(TableDialogBase, FinishingAnimationsShowsTheStepsFinalState) {
    ModelFixture f;
    f.playHand(8, 6);
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    ASSERT_TRUE(table.gameDataHelper()->moveToNextStep());
    table.gameDataHelper()->applyStepActionState();
    table.scene().animating = true;
    table.finishAnimations(false);
    EXPECT_EQ(1, table.scene().stops);
    EXPECT_FALSE(table.gameDataHelper()->m_stepActionApplied);
    EXPECT_EQ(table.gameDataHelper()->stepStateAfter(), &table.gameDataHelper()->drawingState());
    EXPECT_EQ(1, table.parses);
    // Nothing running: the state is applied, nothing redrawn.
    table.finishAnimations(false);
    EXPECT_EQ(1, table.parses);
}

TEST(TableDialogBaseSteps, PartialAnimationsMoveOnlyPotsAndWins) {
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    table.setAnimation(false);
    table.setSound(true);
    struct Case {
        bool partial;
        std::int32_t type;
        bool animated;
        std::uint32_t sound;
    } const cases[] = {
        {true, Poker::CAnimationEvent::AT_POT_TO_PLAYER, true, 9},
        {true, Poker::CAnimationEvent::AT_BETS_TO_POT, false, 0},
        {false, Poker::CAnimationEvent::AT_POT_TO_PLAYER, false, 0},
    };
    for (const Case& c : cases) {
        apptest::CProductSwitches switches;
        switches.set("useTablePartialAnimationsWhileAnimationDisabled", c.partial);
        table.scene().animated.clear();
        table.sounds.clear();
        table.prepareAnimation(ModelFixture::ev(c.type, 0));
        EXPECT_EQ(c.animated, !table.scene().animated.empty()) << c.type << " " << c.partial;
        EXPECT_EQ(c.sound == 0 ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{c.sound}, table.sounds)
            << c.type << " " << c.partial;
    }
    // With animations on every event moves; money sounds "movemoney".
    table.setAnimation(true);
    table.sounds.clear();
    table.prepareAnimation(ModelFixture::ev(Poker::CAnimationEvent::AT_BETS_TO_POT, 0));
    EXPECT_EQ(std::vector<std::uint32_t>{3}, table.sounds);
}

TEST(TableDialogBaseSteps, TheRunWalksTheStoredHandAndWaitsForTheScene) {
    ModelFixture f;
    f.playHand(8, 6);
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    table.setAnimation(true);
    // Start from the beginning of the hand.
    table.gameDataHelper()->resetCursor(8);

    table.scene().holdAnimations = true;
    table.CheckAnimationNeeded(false);
    ASSERT_EQ(1u, table.scene().animated.size());
    const std::size_t firstRun = table.scene().animated.size();
    // The scene reports the end of its animation: the run goes on.
    int guard = 0;
    while (table.scene().animating && guard++ < 20) {
        table.scene().animating = false;
        table.onSceneAnimationStateChanged(&table.scene(), 0);
    }
    EXPECT_GT(table.scene().animated.size(), firstRun);
    // A change of bet needs no animation of its own.
    for (std::int32_t type : table.scene().animated) EXPECT_NE(Poker::CAnimationEvent::AT_CHANGE_BET, type);
    EXPECT_EQ(8u, table.gameDataHelper()->drawingState().gameId);
    EXPECT_EQ(3, table.gameDataHelper()->drawingState().tableState);
    // Callbacks of another scene are ignored.
    FakeScene other;
    const std::size_t before = table.scene().animated.size();
    table.onSceneAnimationStateChanged(&other, 0);
    EXPECT_EQ(before, table.scene().animated.size());
}

// Between two hands the table stands empty (table state 0) for a moment: a
// live window shows it, a replay steps over it into the next hand.
TEST(TableDialogBaseSteps, AReplayDoesNotStopOnTheEmptyTableBetweenHands) {
    ModelFixture f;
    f.playHand(8, 6);
    Poker::CClientGameState empty = ModelFixture::state(8, 0, 6);
    f.model.games().applyGameState({ModelFixture::ev(Poker::CAnimationEvent::AT_CHANGE_DEALER, 2)}, empty);
    f.playHand(9, 6);
    for (bool replay : {false, true}) {
        FakeTable table(&f.model);
        table.initTable(f.table(6), 0, replay);
        table.loadSkin();
        table.setAnimation(true);
        table.gameDataHelper()->resetCursor(8);
        table.CheckAnimationNeeded(false);
        const std::vector<std::int32_t>& states = table.graphics().drawnTableStates;
        bool emptyDrawn = false;
        for (std::size_t i = 0; i < states.size(); ++i)
            emptyDrawn = emptyDrawn || (states[i] == 0 && table.graphics().drawnGames[i] == 8);
        EXPECT_EQ(!replay, emptyDrawn) << (replay ? "replay" : "live");
        // The scene learns which kind of window it draws for.
        const std::vector<bool>& flags = table.scene().replayFlags;
        ASSERT_FALSE(flags.empty());
        EXPECT_EQ(std::vector<bool>(flags.size(), replay), flags) << (replay ? "replay" : "live");
    }
}

TEST(TableDialogBaseSteps, HighlightsMarksAndTheClientsWin) {
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    table.graphics().rotation = 2;
    table.setSound(true);
    Poker::CClientGameState state = ModelFixture::state(8, 2, 6);
    state.clientIdx = 1;

    Poker::CAnimationEvent highlight = ModelFixture::ev(Poker::CAnimationEvent::AT_HIGHLIGHT_SEAT, 0);
    highlight.funds = 1;
    highlight.mergedValues = {5, 0, 9, 1};  // seat 9 does not exist: skipped
    EXPECT_TRUE(table.handleAnimationEvent(state, highlight));
    EXPECT_EQ((std::map<std::uint64_t, bool>{{2, true}, {1, false}}), table.graphics().highlighted);
    Poker::CAnimationEvent mark = ModelFixture::ev(Poker::CAnimationEvent::AT_MARK_SEAT, 3);
    EXPECT_TRUE(table.handleAnimationEvent(state, mark));
    EXPECT_EQ((std::map<std::uint64_t, bool>{{5, false}}), table.graphics().marked);

    Poker::CAnimationEvent win = ModelFixture::ev(Poker::CAnimationEvent::AT_PLAYER_WIN, 1);
    win.funds = 250;
    EXPECT_FALSE(table.handleAnimationEvent(state, win));
    EXPECT_EQ(std::vector<std::uint64_t>{3}, table.graphics().winners);
    EXPECT_EQ(250, table.gameDataHelper()->m_clientWinAmount);
    EXPECT_EQ(std::vector<std::uint32_t>{5}, table.sounds);
    // Another player's win: marked, no congratulation.
    Poker::CAnimationEvent other = ModelFixture::ev(Poker::CAnimationEvent::AT_PLAYER_WIN, 4);
    EXPECT_FALSE(table.handleAnimationEvent(state, other));
    EXPECT_EQ(1u, table.sounds.size());
    EXPECT_TRUE(table.handleAnimationEvent(state, ModelFixture::ev(Poker::CAnimationEvent::AT_CHANGE_BET, 0)));
    EXPECT_FALSE(table.handleAnimationEvent(state, ModelFixture::ev(Poker::CAnimationEvent::AT_CARD_TO_PLAYER, 0)));
}

TEST(TableDialogBaseSteps, ANewDrawingStateRestartsTheTurnAndItsTimeBar) {
    dlgtest::app();
    ModelFixture f;
    FakeTable table(&f.model);
    Poker::scl::CTimersHolder timers;
    table.timers = &timers;
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    struct Case {
        std::int32_t tableState;
        std::uint32_t secRemains;
        std::uint64_t active;
        std::int32_t timeMs;
        bool bar;
    } const cases[] = {
        {2, 10, 1, 10000, true},
        {1, 40, 1, 15000, true},  // capped at the turn
        {2, 10, 255, 10000, false},
        {3, 10, 1, 0, false},
        {2, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, c.tableState, 6));
        state->secPerMove = 15;
        state->secRemains = c.secRemains;
        state->activeIdx = c.active;
        table.gameDataHelper()->setDrawingState(state);
        table.onDrawingGameStateChanged(false);
        EXPECT_EQ(c.timeMs, table.gameDataHelper()->m_actionTimeTotalMs) << c.tableState << " " << c.secRemains;
        EXPECT_EQ(c.timeMs, table.gameDataHelper()->m_actionTimeLeftMs);
        EXPECT_EQ(c.bar, table.graphics().timeBar);
        EXPECT_EQ(c.bar, timers.getTimer(ITableDialogBase::kTimerActionTimeBar) != nullptr);
        EXPECT_EQ(c.bar, timers.getTimer(ITableDialogBase::kTimerTimeBarTick) != nullptr);
    }
}

TEST(TableDialogBaseSteps, TheTimeBarBlinksExpiresOrMovesToTheTimeBank) {
    dlgtest::app();
    ModelFixture f;
    FakeTable table(&f.model);
    Poker::scl::CTimersHolder timers;
    table.timers = &timers;
    table.initTable(f.table(6), 0, false);
    table.loadSkin();
    auto running = [&](bool timeBank) {
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 6));
        state->secPerMove = 15;
        state->secRemains = 10;
        state->activeIdx = 1;
        state->secTimeBank = timeBank ? 30 : 0;
        state->seats[1].status |= Poker::SEAT_U;
        table.gameDataHelper()->setDrawingState(state);
        table.onDrawingGameStateChanged(false);
        return state;
    };

    running(false);
    ASSERT_TRUE(table.graphics().timeBar);
    table.onTimeBarTimer();
    EXPECT_FALSE(table.graphics().timeBar) << "the bar blinks while time is left";
    table.onTimeBarTimer();
    EXPECT_TRUE(table.graphics().timeBar);
    const int updates = table.scene().updates;
    table.onTimeBarTickTimer();
    EXPECT_EQ(updates + 1, table.scene().updates);

    // Out of time without a time bank: stopped, hidden, reported once.
    table.gameDataHelper()->m_actionTimerStart = CGameDataHelperBase::nowMicroseconds() - 20000000;
    table.onTimeBarTimer();
    EXPECT_EQ(1, table.expired);
    EXPECT_FALSE(table.graphics().timeBar);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerActionTimeBar));
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerTimeBarTick));
    EXPECT_EQ(0, table.gameDataHelper()->m_actionTimeTotalMs);

    // Out of time with a time bank: the turn goes on with the bank's seconds;
    // the stored state is left as it was.
    auto stored = running(true);
    table.gameDataHelper()->m_actionTimerStart = CGameDataHelperBase::nowMicroseconds() - 20000000;
    table.onTimeBarTimer();
    EXPECT_EQ(1, table.expired);
    EXPECT_EQ(30u, table.gameDataHelper()->drawingState().secPerMove);
    EXPECT_EQ(0u, table.gameDataHelper()->drawingState().secTimeBank);
    EXPECT_EQ(30u, stored->secTimeBank);
    EXPECT_EQ(30000, table.gameDataHelper()->m_actionTimeTotalMs);
    EXPECT_NE(nullptr, timers.getTimer(ITableDialogBase::kTimerActionTimeBar));
}

TEST(TableDialogBaseSteps, PausedTableMessages) {
    dlgtest::app();
    ModelFixture f;
    FakeTable table(&f.model);
    Poker::scl::CTimersHolder timers;
    table.timers = &timers;
    table.texts = {{"info-message.table.paused.breaking", "Break %1"},
                   {"info-message.table.paused.pre-tournament-break", "Tournament break"},
                   {"info-message.table.paused.admin", "Paused by the room"}};
    table.initTable(f.table(6), 0, false);
    struct Case {
        std::int32_t type;
        std::int32_t seconds;
        const char* text;
        bool countdown;
    } const cases[] = {
        {'B', 0, "Tournament break", false},  // no pre-addon text in the skin
        {'W', 90, "Break 00:01:30", true},    // no run-it-twice text: the plain break
        {'Q', -1, "Paused by the room", false},
        {'Q', 0, "Break 00:00:00", false},
    };
    for (const Case& c : cases) {
        timers.stopTimer(ITableDialogBase::kTimerPauseCountdown);
        Poker::CClientGameState state = ModelFixture::state(8, 2, 6);
        state.tablePauseType = c.type;
        state.pausedSec = c.seconds;
        table.updatePauseInfo(state);
        EXPECT_EQ(c.text, table.pauseText) << c.type << " " << c.seconds;
        EXPECT_TRUE(table.pauseShown);
        EXPECT_EQ(c.countdown, timers.getTimer(ITableDialogBase::kTimerPauseCountdown) != nullptr) << c.type;
    }

    // The countdown runs down to zero, then stops.
    auto paused = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 6));
    paused->tablePauseType = 'W';
    paused->pausedSec = 90;
    table.gameDataHelper()->setDrawingState(paused);
    table.updatePauseInfo(*paused);
    table.gameDataHelper()->m_pauseStart -= 30;
    table.onPauseTimer();
    EXPECT_EQ("Break 00:01:00", table.pauseText);
    table.gameDataHelper()->m_pauseStart -= 100;
    table.onPauseTimer();
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerPauseCountdown));
    EXPECT_EQ(0, table.gameDataHelper()->m_pauseStart);
}

TEST(TableDialogBaseSteps, WhereThePauseMessageShows) {
    dlgtest::app();
    ModelFixture f;
    struct Case {
        std::int32_t pause;
        std::uint32_t flags;
        std::uint32_t club;
        std::int64_t clientStack;
        bool replay;
        bool shown;
    } const cases[] = {
        {'N', 0, 0, 100, false, false},   {'x', 0, 0, 100, false, false}, {'P', 0, 0, 100, false, true},
        {'P', 0, 0, 100, true, false},    {'K', 0x100, 0, 100, false, false}, {'K', 0, 0, 100, false, true},
        {'F', 0x100, 0, 100, false, false}, {'N', 0, 9, 0, false, true},  // a club player without chips
        {'N', 0, 9, 100, false, false},   {'N', 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        FakeTable table(&f.model);
        table.texts = {{"info-message.table.paused.pre-tournament-break", "Tournament break"}};
        Poker::CTableInfo info = f.table(6);
        info.tableFlags = c.flags;
        info.club = c.club;
        table.initTable(info, 0, c.replay);
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 6));
        state->tablePauseType = c.pause;
        state->clientIdx = 2;
        state->seats[2].stack = c.clientStack;
        table.gameDataHelper()->setDrawingState(state);
        table.pauseShown = !c.shown;
        table.updatePauseInfoVisibility();
        EXPECT_EQ(c.shown, table.pauseShown) << char(c.pause) << " flags " << c.flags << " club " << c.club;
        if (!c.shown)
            EXPECT_TRUE(table.pauseText.empty());
    }
}

TEST(TableDialogBaseSteps, ClubRolesOfTheUnion) {
    ModelFixture f;
    struct Case {
        char ownerRole;
        char maxRole;
        char schema;
        bool strict;
        bool expected;
    } const cases[] = {
        {'O', 'X', 'U', true, true}, {'M', 'X', 'U', true, true}, {'X', 'M', 'U', false, true},
        {'X', 'M', 'U', true, false}, {'X', 'M', 'M', true, true}, {'X', 'X', 'M', false, false},
    };
    for (const Case& c : cases) {
        Poker::CClubInfo club;
        club.id = 9;
        club.unionId = 4;
        f.model.clubs().setClub(club);
        Poker::CClubInfo owner;
        owner.id = 3;
        owner.unionId = 4;
        owner.playerRole = c.ownerRole;
        f.model.clubs().setClub(owner);
        Poker::CClubUnionInfo unionInfo;
        unionInfo.id = 4;
        unionInfo.unionOwnerClubId = 3;
        unionInfo.maxRoleForUnionMembers = c.maxRole;
        unionInfo.gamePermissionSchema = c.schema;
        f.model.clubs().setUnion(unionInfo);
        Poker::CTableInfo info = f.table(6);
        info.club = 9;
        CGameDataHelperBase helper(info, 0, &f.model, false, false);
        EXPECT_EQ(c.expected, helper.isClubManagerOrOwner(c.strict))
            << c.ownerRole << c.maxRole << c.schema << c.strict;
    }
    CGameDataHelperBase noClub(f.table(6), 0, &f.model, false, false);
    EXPECT_FALSE(noClub.isClubManagerOrOwner(false));
}

// The core keeps the table that is active in a hand the client plays and the
// tables that wait for him; the table windows tell it.
TEST(TableDialogBase, TheCoreLearnsTheActiveAndTheWaitingTables) {
    dlgtest::app();
    Poker::cc::CAppManager manager(nullptr);
    Poker::cc::g_appManager = &manager;
    ModelFixture f;
    FakeTable table(&f.model);
    table.initTable(f.table(6), 0, false);
    const std::uint32_t id = table.gameDataHelper()->tableInfo().tableId;
    using Waiting = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    manager.setTableWaitingCount(id + 1, 2);
    manager.setTableWaitingCount(id, 1);
    ASSERT_EQ((Waiting{{id + 1, 2}, {id, 1}}), manager.tableAttention());

    table.reportTableNeedsPlayer(true);
    EXPECT_EQ(id, manager.actingTableId());
    // Its action time stops: this table waits no more, the other one does.
    table.reportActionTimeStopped();
    EXPECT_EQ((Waiting{{id + 1, 2}}), manager.tableAttention());
    EXPECT_EQ(id, manager.actingTableId()) << "still the table of the hand";
    // Another table that stops needing the player leaves the active one.
    manager.setActiveTable(id + 1, false);
    EXPECT_EQ(id, manager.actingTableId());
    table.reportTableNeedsPlayer(false);
    EXPECT_EQ(0u, manager.actingTableId());

    // Closing clears both.
    table.reportTableNeedsPlayer(true);
    manager.setTableWaitingCount(id, 3);
    table.reportTableClosing();
    EXPECT_EQ(0u, manager.actingTableId());
    EXPECT_EQ((Waiting{{id + 1, 2}}), manager.tableAttention());
    Poker::cc::g_appManager = nullptr;
}
