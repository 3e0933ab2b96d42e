// What follows each drawn game state at the common table window: the seats
// turned so the client sits at the favourite place, the stand-up button,
// the foreground queue, the human check, the rabbit-hunting button; and the
// window's small lookups.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "common/game/Seat.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/ui/icontrol.h"

namespace followup {

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;
using Control = ITableDialogCommon::EFollowedControl;

constexpr std::uint32_t kTable = 70;
constexpr std::uint32_t kMe = 4242;
constexpr std::uint32_t kDealt = Poker::SEAT_DEALT;

struct CControlView {
    bool live = true;
    bool hidden = true;
    std::vector<bool> shows;
    std::string text;
};

class CFollowUpWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    std::uint32_t storedFavoriteSeat(std::uint32_t seats) override {
        const auto it = favourites.find(seats);
        return it == favourites.end() ? 255 : it->second;
    }
    bool isClientSeatPlaceFixed() override { return fixedPlace; }
    std::uint32_t currentSeatRotation() override { return rotation; }
    void turnSeats(std::uint32_t r) override {
        turns.push_back(r);
        rotation = r;
    }
    bool isLoggedIn() override { return loggedIn; }
    bool canAddonNow() override { return addon; }
    void leaveForegroundQueue() override { ++queueLeft; }
    void clearSelectedCards() override { ++cardsCleared; }
    std::int64_t nowMicros() override { return now; }
    bool isHumanCheckEnabled() override { return humanCheck; }
    void runAntiBotCheck(std::int32_t attempts) override { checks.push_back(attempts); }
    void sendPlayerGameCommand(bool sitOut) override { sitOutCommands.push_back(sitOut); }
    bool isFollowedControlLive(Control c) override { return controls[c].live; }
    bool isFollowedControlHidden(Control c) override { return controls[c].hidden; }
    void showFollowedControl(Control c, bool shown) override {
        controls[c].shows.push_back(shown);
        controls[c].hidden = !shown;
    }
    void setFollowedControlText(Control c, const CStringUtf8& text) override { controls[c].text = text.c_str(); }

    std::map<std::uint32_t, std::uint32_t> favourites;
    bool fixedPlace = false;
    std::uint32_t rotation = 0;
    std::vector<std::uint32_t> turns;
    bool loggedIn = true;
    bool addon = false;
    int queueLeft = 0;
    int cardsCleared = 0;
    std::int64_t now = 1000000000;
    bool humanCheck = true;
    std::vector<std::int32_t> checks;
    std::vector<bool> sitOutCommands;
    std::map<Control, CControlView> controls;
};

Poker::CTableInfo table(std::uint32_t tour, std::uint64_t seats) {
    Poker::CTableInfo t = tableInfo(kTable, 0, seats);
    t.tour = tour;
    return t;
}

// A state of the table with the client seated (dealt in) at a seat.
Poker::CClientGameState seatedAt(std::uint64_t seats, std::uint64_t clientSeat, std::uint32_t status = kDealt) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> list(seats, {0, 0});
    if (clientSeat < seats) list[clientSeat] = {kMe, status};
    return stateWith(kTable, list, clientSeat);
}

TEST(FollowUp, TheSeatsTurnSoTheClientSitsAtTheFavouritePlace) {
    struct Case {
        const char* label;
        std::uint32_t tour;
        std::uint64_t seats;
        std::uint32_t favourite;  // 255: none stored
        std::uint64_t client;
        std::uint32_t before;
        std::vector<std::uint32_t> turns;
    } const cases[] = {
        {"9-seat tournament, seat 4 by default, client at 7", 3, 9, 255, 7, 0, {6}},
        {"6-seat tournament, seat 2 by default, client at 2", 3, 6, 255, 2, 0, {}},
        {"8-seat tournament has no default", 3, 8, 255, 5, 3, {0}},
        {"cash table without a favourite", 0, 6, 255, 4, 2, {0}},
        {"cash table with a favourite", 0, 6, 5, 1, 0, {4}},
        {"a turn already there is not started again", 0, 6, 5, 1, 4, {}},
        {"not seated: back to no turn", 0, 6, 5, 255, 3, {0}},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CFollowUpWindow w(m.model.get(), m.pump.get(), table(c.tour, c.seats));
        if (c.favourite != 255) w.favourites[static_cast<std::uint32_t>(c.seats)] = c.favourite;
        w.rotation = c.before;
        w.setState(seatedAt(c.seats, c.client));
        w.popFromForegroundQueue(false, false);
        EXPECT_EQ(c.turns, w.turns) << c.label;
        // Where there is a favourite place, the client is drawn there.
        const bool tournamentDefault = c.tour != 0 && (c.seats == 6 || c.seats == 9);
        if (c.client != 255 && (c.favourite != 255 || tournamentDefault)) {
            const std::uint32_t place = c.favourite != 255 ? c.favourite : (c.seats == 9 ? 4 : 2);
            EXPECT_EQ(place, (c.client + w.rotation) % c.seats) << c.label << ": drawn at the favourite";
        }
    }
}

TEST(FollowUp, APlacementByHandHoldsUntilTheClientStandsUp) {
    dlgtest::CModel m;
    CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.favourites[6] = 5;
    w.rotation = 3;
    w.m_seatsPlacedByHand = true;
    w.setState(seatedAt(6, 1));
    w.popFromForegroundQueue(false, false);
    EXPECT_TRUE(w.turns.empty()) << "the player's own placement stays";

    w.setState(seatedAt(6, 255));
    w.popFromForegroundQueue(false, false);
    EXPECT_EQ(std::vector<std::uint32_t>{0}, w.turns);
    EXPECT_FALSE(w.m_seatsPlacedByHand);

    // A skin that fixes the client's place: nothing ever turns.
    CFollowUpWindow fixed(m.model.get(), m.pump.get(), table(3, 9));
    fixed.fixedPlace = true;
    fixed.rotation = 2;
    for (std::uint64_t seat : {7u, 255u}) {
        fixed.setState(seatedAt(9, seat));
        fixed.popFromForegroundQueue(false, false);
    }
    EXPECT_TRUE(fixed.turns.empty());
}

TEST(FollowUp, TheStandUpButtonShowsForASeatedPlayerAtACashTable) {
    struct Case {
        const char* label;
        bool loggedIn;
        std::uint64_t client;
        std::uint32_t tour;
        bool hiddenBefore;
        std::vector<bool> shows;
    } const cases[] = {
        {"seated at a cash table", true, 1, 0, true, {true}},
        {"already shown", true, 1, 0, false, {}},
        {"tournament table", true, 1, 3, false, {false}},
        {"not seated", true, 255, 0, false, {false}},
        {"logged out", false, 1, 0, false, {false}},
        {"already hidden", false, 1, 0, true, {}},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        CFollowUpWindow w(m.model.get(), m.pump.get(), table(c.tour, 6));
        w.loggedIn = c.loggedIn;
        w.controls[Control::standUp].hidden = c.hiddenBefore;
        w.setState(seatedAt(6, c.client));
        w.updateStandUpButton();
        EXPECT_EQ(c.shows, w.controls[Control::standUp].shows) << c.label;
    }
}

TEST(FollowUp, AClientOutOfTheHandLeavesTheForegroundQueueUnlessHeMayStillBuy) {
    dlgtest::CModel m;
    CFollowUpWindow out(m.model.get(), m.pump.get(), table(0, 6));
    out.setState(seatedAt(6, 1, 0));  // seated, not dealt in
    out.popFromForegroundQueue(false, false);
    EXPECT_EQ(1, out.queueLeft);
    EXPECT_EQ(1, out.cardsCleared);

    // A window whose game lets the client pick cards out of the hand keeps them.
    struct CPicking : CFollowUpWindow {
        using CFollowUpWindow::CFollowUpWindow;
        bool canSelectCardsAt(std::uint64_t) override { return true; }
    } picking(m.model.get(), m.pump.get(), table(0, 6));
    picking.setState(seatedAt(6, 1, 0));
    picking.popFromForegroundQueue(false, false);
    EXPECT_EQ(0, picking.cardsCleared);

    CFollowUpWindow addon(m.model.get(), m.pump.get(), table(3, 6));
    addon.addon = true;
    addon.setState(seatedAt(6, 1, 0));
    addon.popFromForegroundQueue(false, false);
    EXPECT_EQ(0, addon.queueLeft) << "an add-on is still possible";

    CFollowUpWindow in(m.model.get(), m.pump.get(), table(0, 6));
    in.setState(seatedAt(6, 1));
    in.popFromForegroundQueue(false, false);
    EXPECT_EQ(0, in.queueLeft) << "in the hand";
    EXPECT_EQ(0, in.cardsCleared) << "the hand runs";
}

TEST(FollowUp, TheHumanCheckComesOnceAMinuteHasPassedOutsideTheClientsTurn) {
    constexpr std::int64_t second = 1000000;
    dlgtest::CModel m;
    CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setState(seatedAt(6, 1));
    const std::int64_t start = w.now;
    w.m_antiBotCheckTime = start;

    w.now = start + 59 * second + 900000;
    w.popFromForegroundQueue(false, false);
    EXPECT_TRUE(w.deferred.empty()) << "59.9 s";
    EXPECT_EQ(3u, w.m_antiBotAttemptsLeft);

    // During the client's own turn with time left the check waits.
    Poker::CClientGameState turn = seatedAt(6, 1);
    turn.activeIdx = 1;
    turn.availableActions.insert(1);
    w.setState(turn);
    w.gameDataHelper()->m_actionTimeLeftMs = 5000;
    w.now = start + 120 * second;
    w.popFromForegroundQueue(false, false);
    EXPECT_TRUE(w.deferred.empty()) << "the client's turn";

    w.setState(seatedAt(6, 1));
    w.popFromForegroundQueue(false, false);
    ASSERT_EQ(1u, w.deferred.size());
    EXPECT_EQ(0u, w.m_antiBotAttemptsLeft) << "no second check while the first is pending";
    w.popFromForegroundQueue(false, false);
    EXPECT_EQ(1u, w.deferred.size());
    w.runDeferred();
    EXPECT_EQ(std::vector<std::int32_t>{3}, w.checks);

    // A check that has run (time stamp back to 0) starts the next period.
    w.m_antiBotCheckTime = 0;
    w.m_antiBotAttemptsLeft = 2;
    w.popFromForegroundQueue(false, false);
    EXPECT_EQ(w.now, w.m_antiBotCheckTime);
    EXPECT_TRUE(w.deferred.empty());

    // With human checks off the counter still drops, and nothing is shown.
    CFollowUpWindow off(m.model.get(), m.pump.get(), table(0, 6));
    off.humanCheck = false;
    off.setState(seatedAt(6, 1));
    off.m_antiBotCheckTime = off.now - 61 * second;
    off.popFromForegroundQueue(false, false);
    EXPECT_TRUE(off.deferred.empty());
    EXPECT_EQ(0u, off.m_antiBotAttemptsLeft);
}

TEST(FollowUp, TheRabbitHuntingButtonShowsOnlyInItsPause) {
    struct Case {
        const char* label;
        char pause;
        bool deskRh;
        bool requested;
        std::uint32_t status;
        std::uint32_t status2;
        std::uint32_t tableFlags;
        long long price;
        bool shown;
    } const cases[] = {
        {"no rabbit pause", '_', false, false, kDealt, Poker::SEAT2_R, 0x20000, 0, false},
        {"pause, nothing allows it", 'r', false, false, kDealt, 0, 0, 0, false},
        {"table allows it, free", 'r', false, false, kDealt, 0, 0x20000, 0, true},
        {"table allows it, no price", 'r', false, false, kDealt, 0, 0x20000, -1, false},
        {"the seat's own right", 'r', false, false, kDealt, Poker::SEAT2_R, 0, 0, true},
        {"already hunted", 'r', true, false, kDealt, Poker::SEAT2_R, 0x20000, 0, false},
        {"request sent", 'r', false, true, kDealt, Poker::SEAT2_R, 0x20000, 0, false},
        {"seat only reserved", 'r', false, false, Poker::SEAT_RESERVED, Poker::SEAT2_R, 0x20000, 0, false},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        Poker::CTableInfo t = table(0, 6);
        t.tableFlags = c.tableFlags;
        t.rabbitHuntingPrice = c.price;
        CFollowUpWindow w(m.model.get(), m.pump.get(), t);
        w.controls[Control::rabbitHunting].hidden = !c.shown;  // shown or hidden on every call anyway
        Poker::CClientGameState s = seatedAt(6, 1, c.status);
        s.tablePauseType = c.pause;
        s.desk.m_rh = c.deskRh;
        s.seats[1].status2 = c.status2;
        w.setState(s);
        w.m_rabbitHuntingRequested = c.requested;
        w.popFromForegroundQueue(false, false);
        EXPECT_EQ(std::vector<bool>{c.shown}, w.controls[Control::rabbitHunting].shows) << c.label;
    }
}

TEST(FollowUp, TheSitOutBoxSendsItsCommandAndTheHandIsOverBetweenHands) {
    dlgtest::CModel m;
    CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.checkBoxStateChanged(11602, true);
    w.checkBoxStateChanged(11603, true);
    w.checkBoxStateChanged(11602, false);
    EXPECT_EQ((std::vector<bool>{true, false}), w.sitOutCommands);

    for (std::int32_t state : {1, 2, 3, 4}) {
        Poker::CClientGameState s = seatedAt(6, 1);
        s.tableState = state;
        w.setState(s);
        EXPECT_EQ(state != 1 && state != 2, w.isHandOver()) << state;
    }
}

TEST(WindowHelpers, PressPointToleranceAndActionButtons) {
    dlgtest::CModel m;
    CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.setPressPoint(Poker::scl::CPoint(100, 50));
    struct Case {
        int x, y;
        bool away;
    } const cases[] = {{100, 50, false}, {101, 51, false}, {99, 49, false}, {102, 50, true}, {100, 48, true},
                       {-100, 50, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.away, w.isAwayFromPressPoint(Poker::scl::CPoint(c.x, c.y))) << c.x << "," << c.y;

    Poker::gui::IActionButton* fold = w.addButton({2});
    Poker::gui::IActionButton* call = w.addButton({3});
    Poker::gui::IActionButton* call2 = w.addButton({3});
    fold->setAction(2);
    call->setAction(3);
    call2->setAction(3);
    EXPECT_EQ(call, w.findActionButton(3)) << "the first that shows it";
    EXPECT_EQ(fold, w.findActionButton(2));
    EXPECT_EQ(nullptr, w.findActionButton(35));
}

TEST(WindowHelpers, TheClientsEntriesAmongTheTablePlayers) {
    struct Case {
        const char* label;
        bool present;
        std::uint64_t entries;
        std::uint8_t leftMask;
        bool found;
        std::uint64_t firstLeft;
    } const cases[] = {
        {"not at the table", false, 3, 0x4, false, 0},
        {"no entries", true, 0, 0x4, false, 0},
        {"none left", true, 3, 0, false, 0},
        {"entry 2 left", true, 3, 0x4, true, 2},
        {"the lowest left counts", true, 5, 0x12, true, 1},
        {"a left bit beyond the entries", true, 2, 0x4, false, 0},
    };
    for (const Case& c : cases) {
        dlgtest::CModel m;
        m.model->playerData().setPlayerId(kMe);
        std::vector<Poker::CTablePlayerInfo> players(2);
        players[0].playerId = 9;
        players[0].extraEntryIdx = 77;
        players[1].playerId = c.present ? kMe : 10;
        players[1].entryCnt = c.entries;
        players[1].extraEntryIdx = 5;
        players[1].leavedEntriesMask = c.leftMask;
        m.model->tables().setTablePlayers(kTable, players);
        CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
        std::uint64_t index = 99;
        EXPECT_EQ(c.found, w.getClientFirstLeftEntryIndex(index)) << c.label;
        EXPECT_EQ(c.found ? c.firstLeft : 99, index) << c.label;
        std::uint64_t extra = 99;
        EXPECT_EQ(c.present, w.getClientExtraEntryIndex(extra)) << c.label;
        EXPECT_EQ(c.present ? 5u : 99u, extra) << c.label;
    }
}

class CTipControl : public Poker::scl::IControl {
public:
    CStringUtf8 getToolTip() const override { return tip; }
    void setToolTip(const CStringUtf8& text) override { tip = text; }
    CStringUtf8 tip{"before"};
};

TEST(WindowHelpers, InfoTipsAndTheBalanceLabel) {
    dlgtest::CModel m;
    CFollowUpWindow w(m.model.get(), m.pump.get(), table(0, 6));
    w.texts["dlg.table.btn-lobby.info-tip"] = "Back to the lobby";
    CTipControl button;
    w.setInfoTip(button, "dlg.table.btn-lobby");
    EXPECT_STREQ("Back to the lobby", button.tip.c_str());
    CTipControl other;
    w.setInfoTip(other, "dlg.table.btn-none");
    EXPECT_STREQ("before", other.tip.c_str()) << "no tip text: the tool tip stays";

    w.texts["dlg.table.lbl-user-balance"] = "Balance: %1";
    m.model->playerData().setBalance('P', 123456);
    w.updateUserBalanceLabel();
    EXPECT_EQ(0u, w.controls[Control::userBalance].text.find("Balance: "));
    EXPECT_NE(std::string::npos, w.controls[Control::userBalance].text.find("234"))
        << w.controls[Control::userBalance].text;
    w.controls[Control::userBalance] = CControlView();
    w.controls[Control::userBalance].live = false;
    w.updateUserBalanceLabel();
    EXPECT_TRUE(w.controls[Control::userBalance].text.empty()) << "no label in the skin";
}


TEST(FollowUp, SelectedCardsTheSeatNoLongerHoldsAreDropped) {
    Poker::CClientGameState s = seatedAt(6, 1);
    s.seats[1].cards = Poker::CCards{12, 25, 40};
    EXPECT_EQ((std::set<std::int32_t>{12, 40}), ITableDialogCommon::heldCards({12, 13, 40, 51}, s));
    EXPECT_TRUE(ITableDialogCommon::heldCards({12}, seatedAt(6, 255)).empty()) << "not seated: none kept";
    EXPECT_TRUE(ITableDialogCommon::heldCards({}, s).empty());
}

}  // namespace followup
