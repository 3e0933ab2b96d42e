// The texts a table window writes around its seats (names, action labels
// and balloons, status, stacks, bounties), the pot and the combination
// texts, the hand and table id labels, as they reach the table graphics.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TableGraphicsStub.h"
#include "TableTestSupport.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "common/config/ValueTextConverter.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/scltimer.h"

using Poker::gui::CGameDataHelperBase;
using Poker::gui::ITableDialogBase;
using Poker::gui::ITableGraphics;
using tabletest::ModelFixture;
using tvl::base::CStringUtf8;

namespace {

// The seat texts as the drawn table keeps them, per server seat.
struct SeatGraphics : tabletest::CStubTableGraphics {
    std::size_t seats = 6;

    std::size_t seatCount() const override { return seats; }
    bool isTimeBarVisible() const override { return timeBar; }
    void setTimeBarVisible(bool visible) override { timeBar = visible; }

    void setPotText(const CStringUtf8& text) override { pot = text.c_str(); }
    void setSeatLabel(std::uint64_t seat, const CStringUtf8& text) override { labels[seat] = text.c_str(); }
    void setSeatAction(std::uint64_t seat, std::uint32_t action, const CStringUtf8& text) override {
        actions[seat] = text.c_str();
        actionCodes[seat] = action;
    }
    void setSeatBalloon(std::uint64_t seat, std::uint32_t action, const CStringUtf8& text) override {
        balloons[seat] = text.c_str();
        balloonCodes[seat] = action;
    }
    std::uint32_t seatBalloonAction(std::uint64_t seat) const override {
        auto it = balloonCodes.find(seat);
        return it == balloonCodes.end() ? 0 : it->second;
    }
    void setSeatStatusText(std::uint64_t seat, const CStringUtf8& text) override { statuses[seat] = text.c_str(); }
    void setSeatStack(std::uint64_t seat, const CStringUtf8& text, std::uint32_t colour) override {
        stacks[seat] = text.c_str();
        stackColours[seat] = colour;
    }
    void setSeatStackInBlinds(std::uint64_t seat, const CStringUtf8& text, std::uint32_t colour) override {
        blinds[seat] = text.c_str();
        blindColours[seat] = colour;
    }
    void setSeatBounty(std::uint64_t seat, const CStringUtf8& text) override { bounties[seat] = text.c_str(); }
    void setSeatBacklight(std::uint64_t seat, bool on, std::uint32_t colour) override {
        backlights[seat] = on ? static_cast<std::int64_t>(colour) : -1;
    }
    std::uint32_t seatColour(std::uint64_t, ESeatColour which, bool own) const override {
        return 0x100u + static_cast<std::uint32_t>(which) * 2u + (own ? 1u : 0u);
    }
    CStringUtf8 allInTextKey() const override { return CStringUtf8("allin-key"); }
    std::uint32_t allInColour() const override { return 0xA11; }
    CStringUtf8 emptyStackTextKey() const override { return CStringUtf8("empty-key"); }
    std::uint32_t emptyStackColour() const override { return 0xE00; }
    void addWidowCard(std::int32_t card) override { widow.push_back(card); }
    bool updateChineseRows() override { return rowsChange; }
    bool hasChineseRowCards() const override { return rowCards; }
    void clearChineseRowCards() override { rowCards = false; }
    bool refreshDiscardedCards(std::uint32_t gameId) override {
        discardedFor.push_back(gameId);
        return true;
    }
    bool rowsChange = false;
    bool rowCards = false;
    std::vector<std::uint32_t> discardedFor;
    std::size_t widowCardsCount() const override { return widow.size(); }

    bool timeBar = false;
    std::string pot;
    std::map<std::uint64_t, std::string> labels, actions, balloons, statuses, stacks, blinds, bounties;
    std::map<std::uint64_t, std::uint32_t> actionCodes, balloonCodes, stackColours, blindColours;
    std::map<std::uint64_t, std::int64_t> backlights;
    std::vector<std::int32_t> widow;
};

struct SeatScene : Poker::gui::ITableScene {
    bool isAnimating() const override { return false; }
    void stopAnimation() override {}
    bool turnSeats(std::uint32_t) override { return false; }
    void update() override {}
    void animateEvent(const Poker::CAnimationEvent&) override {}
    void redrawSeat(std::uint64_t seat, bool) override { seatRedraws.push_back(seat); }
    void redrawSeats(bool) override { ++seatsRedraws; }
    void redrawPlayersCards() override { ++cardRedraws; }
    void redrawDiscardedCards() override { ++discardRedraws; }
    void redrawSeatDiscardedCardImages() override { ++seatDiscardRedraws; }
    int cardRedraws = 0, discardRedraws = 0, seatDiscardRedraws = 0;
    std::vector<std::uint64_t> seatRedraws;
    int seatsRedraws = 0;
};

struct FakeLabel : Poker::gui::ITableLabel {
    CStringUtf8 text() const override { return CStringUtf8(value.c_str()); }
    void setText(const CStringUtf8& t) override { value = t.c_str(); }
    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    bool hasControlTag() const override { return tagged; }
    std::string value;
    bool visible = false;
    bool tagged = false;
};

// A helper whose combination texts the test chooses.
class ComboHelper : public CGameDataHelperBase {
public:
    using CGameDataHelperBase::CGameDataHelperBase;
    void getCombinationTexts(CStringUtf8& upper, CStringUtf8& lower) const override {
        upper = CStringUtf8(high.c_str());
        lower = CStringUtf8(low.c_str());
    }
    std::string high;
    std::string low;
};

class SeatTable : public ITableDialogBase {
public:
    explicit SeatTable(Poker::cdm::CClientDataModel* model) : m_model(model) {}

    Poker::gui::ITableGraphics* createTableGraphicsData() override { return new SeatGraphics; }
    Poker::gui::ITableScene* createTableScene() override { return new SeatScene; }
    CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t entry,
                                              bool isReplay) override {
        return new ComboHelper(table, entry, m_model, isReplay, false);
    }
    CStringUtf8 tableText(const CStringUtf8& key) const override {
        auto it = texts.find(key.c_str());
        return CStringUtf8(it == texts.end() ? key.c_str() : it->second.c_str());
    }
    bool hasTableText(const CStringUtf8& key) const override { return texts.count(key.c_str()) != 0; }
    CStringUtf8 bundleText(const CStringUtf8& key) const override { return tableText(key); }
    void playGameSound(std::uint32_t sound) override { sounds.push_back(sound); }
    Poker::scl::CTimersHolder* tableTimers() const override { return &m_timers; }
    bool isFormActive() const override { return active; }
    bool isFormMinimized() const override { return false; }
    std::uint32_t defaultOrientation() const override { return kLandscape; }
    ITableDialogBase* findRegisteredTableDialog(const CStringUtf8&) const override { return nullptr; }
    const Poker::gui::CGameOptionsHolder* masterOptions() const override { return &master; }
    Poker::gui::ITableLabel* tableLabel(ETableLabel which) const override {
        auto it = labels.find(which);
        return it == labels.end() ? nullptr : it->second;
    }
    bool isPlayActionPending() const override { return playActionPending; }
    void reportTableNeedsPlayer(bool needs) override { needsPlayer.push_back(needs); }

    // Opens the table and draws a state of it.
    void open(const Poker::CTableInfo& table, const Poker::CClientGameState& state) {
        initTable(table, 0, false);
        setTableGraphics(new SeatGraphics);
        setTableScene(new SeatScene);
        draw(state);
    }
    // As the step run leaves it: the step's state after is the one drawn.
    void draw(const Poker::CClientGameState& state) {
        auto drawn = std::make_shared<Poker::CClientGameState>(state);
        gameDataHelper()->setDrawingState(drawn);
        gameDataHelper()->m_step.m_stateAfter = drawn;
    }
    SeatGraphics& graphics() { return *static_cast<SeatGraphics*>(tableGraphics()); }
    SeatScene& scene() { return *static_cast<SeatScene*>(tableScene()); }
    ComboHelper& helper() { return *static_cast<ComboHelper*>(gameDataHelper()); }
    bool timerRuns(std::uint32_t id) const { return m_timers.getTimer(static_cast<int>(id)) != nullptr; }
    std::uint32_t lastAction(std::uint64_t seat) { return static_cast<std::uint32_t>(helper().m_seatValues.at(seat)); }

    std::map<std::string, std::string> texts{
        {"dlg.table.tablegraphics.player.sitting-out-text", "Away"},
        {"dlg.table.tablegraphics.player.disconnected-text", "Offline"},
        {"dlg.table.tablegraphics.player.ready-to-play", "Ready"},
        {"dlg.table.tablegraphics.player.not-ready-to-play", "Not ready"},
        {"allin-key", "ALL-IN"},
        {"empty-key", "EMPTY"}};
    std::map<ETableLabel, FakeLabel*> labels;
    std::vector<std::uint32_t> sounds;
    std::vector<bool> needsPlayer;
    Poker::gui::CGameOptionsHolder master;
    bool active = true;
    bool playActionPending = false;

private:
    Poker::cdm::CClientDataModel* m_model;
    mutable Poker::scl::CTimersHolder m_timers;
};

// The server's options as its configuration brings them: whether it plays
// all-in seats itself, and the last seat that can still bet.
void serverAutoplay(Poker::cdm::CClientDataModel& model, bool allInPlayers, bool lastNotAllIn) {
    static std::int64_t version = 0;
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    const configtest::Doc doc(std::string("<config><custom-options/><rate-table/>") +
                              "<property-bool name=\"AutoplayForAllinPlayers\" value=\"" + flag(allInPlayers) +
                              "\"/><property-bool name=\"AutoplayForLastNotAllinPlayer\" value=\"" +
                              flag(lastNotAllIn) + "\"/></config>");
    model.miniConfig().configure(doc.root, ++version);
}

Poker::CAnimationEvent actionEvent(std::uint64_t seat, std::int32_t action) {
    Poker::CAnimationEvent event(Poker::CAnimationEvent::AT_PLAYER_ACTION);
    event.seatIdx = seat;
    event.action = action;
    return event;
}

struct SeatTextsTest : ::testing::Test {
    SeatTextsTest() : state(ModelFixture::state(8, 2, 6)), table(f.table(6)) {
        Poker::g_playerActionConverter.setItems(std::vector<Poker::CValueTextConverter::CItem>{
            {1, "pa.fold", "Fold", "%1"},
            {2, "pa.check", "Check", "%1"},
            {8, "pa.bet", "Bet", "%1"},
            {17, "pa.fold-show", "Fold & show", "%1"},
            {26, "pa.decline-straddle", "No straddle", "%1"}});
        state.clientIdx = 255;
        state.activeIdx = 255;
    }
    ~SeatTextsTest() override { Poker::g_playerActionConverter.clear(); }

    ModelFixture f;
    Poker::CClientGameState state;
    Poker::CTableInfo table;
    SeatTable window{&f.model};
};

}  // namespace

TEST_F(SeatTextsTest, ActionLabelsAndBalloons) {
    struct Case {
        const char* what;
        std::uint32_t status;
        std::int64_t stack;
        std::uint32_t action;
        const char* label;
        bool balloon;
    } const cases[] = {
        {"a bet gets a label and a balloon", Poker::SEAT_DEALT, 500, 8, "Bet", true},
        {"a fold gets a label, no balloon", Poker::SEAT_DEALT, 500, 1, "Fold", false},
        {"a check by an all-in seat gets no balloon", Poker::SEAT_DEALT, 0, 2, "Check", false},
        {"a check by a seat with chips gets one", Poker::SEAT_DEALT, 500, 2, "Check", true},
        {"a sitting-out seat shows why", Poker::SEAT_AWAY, 500, 0, "Away", false},
        {"a disconnected seat of a cash table sits out", Poker::SEAT_DEALT | Poker::SEAT_I, 500, 0, "Away", false},
        {"a bet of a disconnected seat shows no balloon", Poker::SEAT_DEALT | Poker::SEAT_I | Poker::SEAT_T, 500, 8,
         "Bet", false},
    };
    window.open(table, state);
    for (const Case& c : cases) {
        Poker::CClientGameState drawn = state;
        drawn.seats[2].status = c.status;
        drawn.seats[2].stack = c.stack;
        window.draw(drawn);
        window.graphics().balloons.clear();
        window.setSeatActionText(2, c.action);
        EXPECT_EQ(c.label, window.graphics().actions[2]) << c.what;
        EXPECT_EQ(c.action, window.graphics().actionCodes[2]) << c.what;
        EXPECT_EQ(c.balloon, window.graphics().balloons.count(2) == 1) << c.what;
    }
    // On a tournament table a disconnected seat is offline.
    table.tour = 9;
    SeatTable tournament(&f.model);
    Poker::CClientGameState drawn = state;
    drawn.seats[1].status = Poker::SEAT_DEALT | Poker::SEAT_I;
    tournament.open(table, drawn);
    tournament.setSeatActionText(1, 0);
    EXPECT_EQ("Offline", tournament.graphics().actions[1]);
}

TEST_F(SeatTextsTest, PlayerActionEventsRecordLabelsTimersAndSounds) {
    apptest::CProductSwitches switches;
    switches.set("hideNickTextWhileActionBalloon", true);
    window.open(table, state);
    window.graphics().labels[3] = "P4";
    Poker::CAnimationEvent bet = actionEvent(3, 8);
    // A second seat in the same event: action, seat, two more values.
    bet.mergedValues = {1, 4, 0, 0};
    window.onPlayerActionEvent(state, bet);
    EXPECT_EQ(8u, window.lastAction(3));
    EXPECT_EQ(1u, window.lastAction(4));
    EXPECT_EQ("Bet", window.graphics().actions[3]);
    EXPECT_EQ("Fold", window.graphics().actions[4]);
    EXPECT_EQ("", window.graphics().labels[3]) << "the balloon covers the name";
    EXPECT_TRUE(window.timerRuns(ITableDialogBase::kTimerActionLabels));
    EXPECT_EQ(std::vector<std::uint32_t>{8 + 13}, window.sounds);

    // A seat of 255 is no seat.
    window.onPlayerActionEvent(state, actionEvent(255, 8));
    EXPECT_EQ(1u, window.sounds.size());

    // The client's own actions show only when the product says so.
    Poker::CClientGameState seated = state;
    seated.clientIdx = 0;
    window.draw(seated);
    window.onPlayerActionEvent(seated, actionEvent(0, 8));
    EXPECT_EQ(8u, window.lastAction(0));
    EXPECT_EQ(0u, window.graphics().actions.count(0));
}

TEST_F(SeatTextsTest, SilentActionsChangeTheLastActionOnly) {
    apptest::CProductSwitches switches;
    switches.set("useSilentDeclineStraddle", true);
    window.open(table, state);
    window.onPlayerActionEvent(state, actionEvent(2, 26));
    EXPECT_EQ(26u, window.lastAction(2));
    EXPECT_EQ(0u, window.graphics().actions.count(2));
    EXPECT_FALSE(window.timerRuns(ITableDialogBase::kTimerActionLabels));
    EXPECT_TRUE(window.sounds.empty());

    // With silent all-in actions an all-in seat's action is dropped while
    // the server plays all-in seats itself (its option in the data model).
    switches.set("useSilentAllInPlayerActions", true);
    Poker::CClientGameState allIn = state;
    allIn.seats[1].stack = 0;
    window.draw(allIn);
    serverAutoplay(f.model, true, false);
    window.onPlayerActionEvent(allIn, actionEvent(1, 8));
    EXPECT_EQ(0u, window.lastAction(1));
    serverAutoplay(f.model, false, true);
    window.onPlayerActionEvent(allIn, actionEvent(1, 8));
    EXPECT_EQ(8u, window.lastAction(1)) << "the other option leaves all-in seats alone";

    // The last seat that can still bet is silenced by the second option only.
    Poker::CClientGameState lastBettor = state;
    for (std::size_t seat = 1; seat < lastBettor.seats.size(); ++seat) lastBettor.seats[seat].stack = 0;
    window.draw(lastBettor);
    serverAutoplay(f.model, true, false);
    window.onPlayerActionEvent(lastBettor, actionEvent(0, 2));
    EXPECT_EQ(2u, window.lastAction(0)) << "not all-in: the all-in option does not silence it";
    window.onPlayerActionEvent(lastBettor, actionEvent(0, 8));
    serverAutoplay(f.model, false, true);
    window.onPlayerActionEvent(lastBettor, actionEvent(0, 2));
    EXPECT_EQ(8u, window.lastAction(0)) << "the last bettor's action is the server's";
    // With the product's switch off nothing is silenced.
    switches.set("useSilentAllInPlayerActions", false);
    window.onPlayerActionEvent(lastBettor, actionEvent(0, 2));
    EXPECT_EQ(2u, window.lastAction(0));
}

TEST_F(SeatTextsTest, LabelsAgeOutExceptFoldsKeptForTheHand) {
    apptest::CProductSwitches switches;
    switches.set("timeToShowLastPlayerAction", 1000u).set("displayFoldActonUntilEndOfHand", true);
    window.open(table, state);
    window.onPlayerActionEvent(state, actionEvent(1, 1));
    window.onPlayerActionEvent(state, actionEvent(2, 8));
    window.onActionLabelsTimer();
    EXPECT_EQ("Bet", window.graphics().actions[2]) << "500 ms is younger than the limit";
    window.onActionLabelsTimer();
    EXPECT_EQ("", window.graphics().actions[2]);
    EXPECT_EQ(0u, window.lastAction(2));
    EXPECT_EQ("Fold", window.graphics().actions[1]) << "a fold stays until the hand ends";
    EXPECT_FALSE(window.timerRuns(ITableDialogBase::kTimerActionLabels));
    EXPECT_GE(window.scene().seatsRedraws, 2);

    // An empty action does not clear the fold; a fold-show replaces it.
    window.setSeatActionText(1, 0);
    EXPECT_EQ("Fold", window.graphics().actions[1]);
    window.onPlayerActionEvent(state, actionEvent(1, 17));
    EXPECT_EQ("Fold & show", window.graphics().actions[1]);
}

TEST_F(SeatTextsTest, StacksInTableFundsAndBigBlinds) {
    table.tour = 9;
    table.GT = 72;
    table.MT = 'T';
    window.open(table, state);
    window.helper().m_tournamentLevelState.currentBigBlind = 100;
    struct Case {
        std::int64_t stack;
        const char* blinds;
    } const cases[] = {{1249, "12"}, {1250, "13"}, {50, "1"}};
    for (const Case& c : cases) {
        Poker::CClientSeat seat = state.seats[2];
        seat.stack = c.stack;
        window.formatPlayerStack(2, seat, false);
        EXPECT_EQ(c.blinds, window.graphics().blinds[2]) << c.stack;
        EXPECT_EQ(0x100u + 2u * ITableGraphics::kStackInBlindsColour, window.graphics().blindColours[2]);
    }
    EXPECT_EQ(0x100u + 2u * ITableGraphics::kStackColour, window.graphics().stackColours[2]);
    window.formatPlayerStack(2, state.seats[2], true);
    EXPECT_EQ(0x101u, window.graphics().stackColours[2]) << "the own-seat colour";

    // Without chips: a dealt seat is all-in, another one empty-handed.
    Poker::CClientSeat broke = state.seats[3];
    broke.stack = 0;
    window.formatPlayerStack(3, broke, false);
    EXPECT_EQ("ALL-IN", window.graphics().stacks[3]);
    EXPECT_EQ(0xA11u, window.graphics().stackColours[3]);
    EXPECT_EQ("", window.graphics().blinds[3]);
    broke.status = 0;
    window.formatPlayerStack(3, broke, false);
    EXPECT_EQ("EMPTY", window.graphics().stacks[3]);

    // An empty seat clears its texts, its last action and its balloon.
    window.onPlayerActionEvent(state, actionEvent(4, 8));
    ASSERT_EQ("Bet", window.graphics().balloons[4]);
    window.graphics().bounties[4] = "old";
    Poker::CClientSeat empty;
    window.formatPlayerStack(4, empty, false);
    EXPECT_EQ("", window.graphics().stacks[4]);
    EXPECT_EQ("", window.graphics().bounties[4]);
    EXPECT_EQ("", window.graphics().balloons[4]);
    EXPECT_EQ(0u, window.lastAction(4));
}

TEST_F(SeatTextsTest, SeatStatusTexts) {
    apptest::CProductSwitches switches;
    switches.set("useSittingOutText", true);
    Poker::CClientGameState drawn = state;
    drawn.seats[0].status = Poker::SEAT_AWAY;
    drawn.seats[1].status = Poker::SEAT_DEALT | 0x2000000u | 0x4000000u;  // has a ready state, ready
    drawn.seats[2].status = Poker::SEAT_DEALT | 0x2000000u;               // not ready
    window.open(table, drawn);
    for (std::uint64_t seat = 0; seat < 4; ++seat)
        window.updatePlayerStatus(seat);
    EXPECT_EQ("Away", window.graphics().statuses[0]);
    EXPECT_EQ("Ready", window.graphics().statuses[1]);
    EXPECT_EQ("Not ready", window.graphics().statuses[2]);
    EXPECT_EQ("", window.graphics().statuses[3]);
}

TEST_F(SeatTextsTest, PotBacklightsAndSeatLabelsFromTheDrawingState) {
    Poker::CClientGameState drawn = state;
    drawn.tableState = 1;
    drawn.seats[0].bet = 10;
    drawn.seats[1].bet = 20;
    drawn.desk.m_pot = 100;
    drawn.clientIdx = 0;
    drawn.seats[3] = Poker::CClientSeat();
    drawn.seats[2].nick = "two\nlines";
    window.master.setPlayerAvatarBacklight(101, 4);  // the client's seat
    window.master.setPlayerAvatarBacklight(102, 5);
    window.open(table, drawn);
    ASSERT_TRUE(window.parseGraphicData(false));
    EXPECT_EQ(std::string(CGameDataHelperBase::formatTableFunds(130, window.helper().tableInfo(), 0, true).c_str()),
              window.graphics().pot);
    EXPECT_EQ(-1, window.graphics().backlights[0]) << "never the client's own seat";
    EXPECT_EQ(5, window.graphics().backlights[1]);
    EXPECT_EQ(-1, window.graphics().backlights[3]) << "nor an empty one";
    EXPECT_EQ("two lines", window.graphics().labels[2]);
    EXPECT_EQ("", window.graphics().labels[3]);

    // While the bets go to the pot (table state 2) only the pot counts.
    drawn.tableState = 2;
    window.draw(drawn);
    window.parseGraphicData(false);
    EXPECT_EQ(std::string(CGameDataHelperBase::formatTableFunds(100, window.helper().tableInfo(), 0, true).c_str()),
              window.graphics().pot);

    // A table that hides the other players' avatars lights none.
    table.tableFlags = ITableDialogBase::kOtherAvatarsOffFlag;
    SeatTable hidden(&f.model);
    hidden.master.setPlayerAvatarBacklight(102, 5);
    hidden.open(table, drawn);
    hidden.parseGraphicData(false);
    EXPECT_TRUE(hidden.graphics().backlights.empty());
}

TEST_F(SeatTextsTest, CombinationTexts) {
    struct Case {
        const char* high;
        const char* low;
        bool lowLabel;
        const char* skinFormat;
        const char* highShown;
    } const cases[] = {
        {"Flush", "8-low", false, nullptr, "Flush / 8-low"},
        {"Flush", "8-low", false, "%1 | %2", "Flush | 8-low"},
        {"Full\nhouse", "8-low", false, nullptr, "Full house / 8-low\n"},
        {"", "8-low", false, nullptr, "8-low"},
        {"Flush", "8-low", true, nullptr, "Flush"},
    };
    for (const Case& c : cases) {
        SeatTable table6(&f.model);
        FakeLabel high;
        FakeLabel low;
        table6.labels[ITableDialogBase::kHighCombinationLabel] = &high;
        if (c.lowLabel)
            table6.labels[ITableDialogBase::kLowCombinationLabel] = &low;
        if (c.skinFormat != nullptr)
            table6.texts["dlg.table.tablegraphics.high-low-combination"] = c.skinFormat;
        table6.open(table, state);
        table6.helper().high = c.high;
        table6.helper().low = c.low;
        table6.updateCombinationLabels();
        EXPECT_EQ(c.highShown, high.value) << c.high << " " << c.low;
        EXPECT_TRUE(high.visible);
        if (c.lowLabel) {
            EXPECT_EQ("8-low", low.value);
            EXPECT_TRUE(low.visible);
        }
        // Cards moved to the widow hide the combinations.
        table6.graphics().widow.push_back(3);
        table6.updateCombinationLabels();
        EXPECT_FALSE(high.visible);
    }
}

TEST_F(SeatTextsTest, CardsMovedToTheWidowAreTheClientsOnly) {
    window.open(table, state);
    Poker::CClientGameState before = state;
    before.clientIdx = 2;
    before.seats[2].cards = Poker::CCards{11, 22, 33};
    window.helper().m_step.m_stateBefore = std::make_shared<Poker::CClientGameState>(before);
    Poker::CAnimationEvent event(Poker::CAnimationEvent::AT_CARD_TO_WIDOW);
    event.seatIdx = 2;
    event.funds = 1;
    // Another seat's card and an index beyond the client's cards are not marked.
    event.mergedValues = {3, 0, 2, 7, 2, 2};
    window.markWidowCards(event);
    EXPECT_EQ((std::vector<std::int32_t>{22, 33}), window.graphics().widow);

    before.clientIdx = 255;
    window.helper().m_step.m_stateBefore = std::make_shared<Poker::CClientGameState>(before);
    window.markWidowCards(event);
    EXPECT_EQ(2u, window.graphics().widow.size()) << "no seat, no cards";
}

TEST_F(SeatTextsTest, HandAndTableIdLabels) {
    apptest::CProductSwitches switches;
    switches.set("useHandNumOnTable", true);
    window.texts["dlg.table.tablegraphics.hand-current"] = "Hand %1";
    window.texts["dlg.table.tablegraphics.hand-current-cap"] = "Hand:";
    window.texts["dlg.table.tablegraphics.tableid-current"] = "Table %1";
    FakeLabel current, currentValue, previous, tableId;
    window.labels[ITableDialogBase::kCurrentHandLabel] = &current;
    window.labels[ITableDialogBase::kPreviousHandLabel] = &previous;
    window.labels[ITableDialogBase::kTableIdLabel] = &tableId;
    window.open(table, state);
    window.updateHandAndTableIdLabels();
    EXPECT_EQ("Hand 8", current.value) << "without a value label the caption carries the number";
    EXPECT_TRUE(current.visible);
    EXPECT_FALSE(previous.visible) << "no previous hand stored";
    EXPECT_EQ("Table 50", tableId.value);
    EXPECT_TRUE(tableId.visible);

    window.labels[ITableDialogBase::kCurrentHandValueLabel] = &currentValue;
    window.updateHandAndTableIdLabels();
    EXPECT_EQ("Hand:", current.value);
    EXPECT_TRUE(currentValue.visible);

    // No game: both hidden. A tagged label is left alone.
    Poker::CClientGameState none = state;
    none.gameId = 0;
    window.draw(none);
    previous.tagged = true;
    previous.visible = true;
    window.updateHandAndTableIdLabels();
    EXPECT_FALSE(current.visible);
    EXPECT_FALSE(currentValue.visible);
    EXPECT_TRUE(previous.visible);
}

TEST_F(SeatTextsTest, TheActingSeatLosesItsLabelUnlessTheClientsAnswerIsPending) {
    Poker::CClientGameState drawn = state;
    drawn.tableState = 2;
    drawn.clientIdx = 1;
    drawn.activeIdx = 1;
    window.open(table, drawn);
    // The client's seat shows its own action.
    apptest::CProductSwitches switches;
    switches.set("displayOwnPerformedActions", true);
    window.onPlayerActionEvent(drawn, actionEvent(1, 8));
    window.playActionPending = true;
    window.onDrawingGameStateChanged(false);
    EXPECT_EQ(8u, window.lastAction(1));
    EXPECT_EQ("Bet", window.graphics().actions[1]);
    window.playActionPending = false;
    window.onDrawingGameStateChanged(false);
    EXPECT_EQ(0u, window.lastAction(1));
    EXPECT_EQ("", window.graphics().actions[1]);
    // The core learns that the active window's table needs the player.
    ASSERT_FALSE(window.needsPlayer.empty());
    EXPECT_TRUE(window.needsPlayer.back());
    window.active = false;
    window.onDrawingGameStateChanged(false);
    EXPECT_FALSE(window.needsPlayer.back());
}

TEST_F(SeatTextsTest, OpenFaceChineseRowsAndDiscardsFollowTheDrawingState) {
    table.GT = 73;
    Poker::CClientGameState drawn = state;
    drawn.gameType = 73;
    drawn.tableState = 1;
    drawn.clientIdx = 1;
    window.open(table, drawn);
    ASSERT_EQ(73u, static_cast<std::uint32_t>(window.helper().gameParams().m_gameType));
    // The client arranges his rows: the scene redraws the cards on a change only.
    window.onDrawingGameStateChanged(false);
    EXPECT_EQ(0, window.scene().cardRedraws);
    window.graphics().rowsChange = true;
    window.onDrawingGameStateChanged(false);
    EXPECT_EQ(1, window.scene().cardRedraws);
    EXPECT_EQ((std::vector<std::uint32_t>{8, 8}), window.graphics().discardedFor);
    EXPECT_EQ(2, window.scene().discardRedraws);
    EXPECT_EQ(0, window.scene().seatDiscardRedraws);

    // Between hands the rows are cleared and the discards reset.
    drawn.tableState = 0;
    window.draw(drawn);
    window.graphics().rowCards = true;
    window.onDrawingGameStateChanged(false);
    EXPECT_FALSE(window.graphics().rowCards);
    EXPECT_EQ(2, window.scene().cardRedraws);
    EXPECT_EQ(0u, window.graphics().discardedFor.back());
    EXPECT_EQ(1, window.scene().seatDiscardRedraws);
}

TEST_F(SeatTextsTest, AvatarsShownAndChangesAnnounced) {
    struct AvatarGraphics : SeatGraphics {
        void setSeatAvatar(std::uint64_t seat, bool own, std::uint32_t avatarId, const CStringUtf8&, bool,
                           std::uint32_t) override {
            avatars[seat] = {own, avatarId};
        }
        std::map<std::uint64_t, std::pair<bool, std::uint32_t>> avatars;
    };
    struct AvatarTable : SeatTable {
        using SeatTable::SeatTable;
        bool areAvatarsHidden() const override { return hideAll; }
        bool hideAll = false;
    };
    Poker::CClientGameState drawn = state;
    drawn.clientIdx = 0;
    for (std::size_t seat = 0; seat < drawn.seats.size(); ++seat)
        drawn.seats[seat].avatar = static_cast<std::uint32_t>(70 + seat);
    struct Case {
        const char* what;
        std::uint32_t tableFlags;
        bool hideAll;
        std::uint32_t hiddenPlayer;
        std::uint32_t own;
        std::uint32_t other;
        std::uint32_t hiddenOne;
    } const cases[] = {
        {"every player's avatar", 0, false, 0, 70, 71, 72},
        {"a player the client hid", 0, false, 103, 70, 71, 0},
        {"the table hides the others'", ITableDialogBase::kOtherAvatarsOffFlag, false, 0, 70, 0, 0},
        {"the client hid every avatar", 0, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        table.tableFlags = c.tableFlags;
        AvatarTable window6(&f.model);
        window6.hideAll = c.hideAll;
        if (c.hiddenPlayer != 0)
            window6.master.setHidePlayerAvatar(c.hiddenPlayer, true);
        window6.open(table, drawn);
        auto* graphics = new AvatarGraphics;
        window6.setTableGraphics(graphics);
        window6.updateAvatars(false);
        EXPECT_EQ(std::make_pair(true, c.own), graphics->avatars[0]) << c.what;
        EXPECT_EQ(std::make_pair(false, c.other), graphics->avatars[1]) << c.what;
        EXPECT_EQ(c.hiddenOne, graphics->avatars[2].second) << c.what;
    }

    // A change of another player's avatar is announced unless the table hides it.
    for (std::uint32_t flags : {0u, static_cast<std::uint32_t>(ITableDialogBase::kOtherAvatarsOffFlag)}) {
        table.tableFlags = flags;
        SeatTable window6(&f.model);
        window6.open(table, drawn);
        while (f.model.notificationQueue().pop()) {
        }
        window6.onAvatarChanged(3, true);
        auto notice = f.model.notificationQueue().pop();
        if (flags == 0) {
            ASSERT_NE(nullptr, notice);
            EXPECT_EQ(57u, notice->getKind());
            EXPECT_EQ(73u, notice->getObjectId());
        } else {
            EXPECT_EQ(nullptr, notice);
        }
    }
}

TEST_F(SeatTextsTest, TheMouseOverASeatMakesItActiveAndOffTheSeatsClearsTheShowCardsHint) {
    struct HitGraphics : SeatGraphics {
        std::uint32_t seatRotation() const override { return 1; }
        // Drawn seat 3 lies at x 100 to 199, occupied or not.
        bool seatContains(std::uint64_t drawn, const Poker::scl::CPoint& point, bool, bool, bool) const override {
            return drawn == 3 && point.x >= 100 && point.x < 200;
        }
    };
    struct ScaledScene : SeatScene {
        // The scene is drawn at half the window's size.
        Poker::scl::CPoint toScenePoint(const Poker::scl::CPoint& point) const override {
            return Poker::scl::CPoint(point.x / 2, point.y / 2);
        }
        void update() override { ++updates; }
        int updates = 0;
    };
    struct HoverTable : SeatTable {
        using SeatTable::SeatTable;
        void onActiveSeatChanged(std::uint64_t seat, const Poker::scl::CPoint&) override { hovered.push_back(seat); }
        std::vector<std::uint64_t> hovered;
    };
    HoverTable window6(&f.model);
    window6.open(table, state);
    window6.setTableGraphics(new HitGraphics);
    auto* scene = new ScaledScene;
    window6.setTableScene(scene);

    EXPECT_EQ(3u, window6.seatIndexAtPoint(Poker::scl::CPoint(300, 10))) << "the drawn seat";
    EXPECT_EQ(255u, window6.seatIndexAtPoint(Poker::scl::CPoint(100, 10)));
    window6.onMouseOverTable(Poker::scl::CPoint(300, 10));
    EXPECT_EQ(std::vector<std::uint64_t>{2}, window6.hovered) << "the server seat under drawn seat 3";

    window6.helper().m_showCardsFlagA = true;
    window6.onMouseOverTable(Poker::scl::CPoint(10, 10));
    window6.onMouseOverTable(Poker::scl::CPoint(12, 10));
    EXPECT_FALSE(window6.helper().m_showCardsFlagA);
    EXPECT_EQ(1, scene->updates) << "cleared once";
}
