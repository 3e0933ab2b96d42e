// What the poker table window follows of a game state beyond the common
// part, on states handed to its game data helper: the draws label and the
// stand-pat box of draw games, whether an action button may be pressed,
// the card indexes kept for one game, and whether the table is at rest.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iwindow.h"

namespace pokertablegamestatetest {

using Poker::forms::ITableDialog;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kDealt = Poker::SEAT_DEALT;


// The widget window whose player is logged in (or not) as the test says.
struct CWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    bool isLoggedIn() override { return loggedIn; }
    bool loggedIn = true;
};

// A running hand of six dealt-in seats with five cards each.
std::shared_ptr<Poker::CClientGameState> handState(std::uint32_t game, std::uint32_t round, std::uint64_t client) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = game;
    state->tableState = 1;
    state->roundN = round;
    state->clientIdx = client;
    state->activeIdx = 1;
    int card = 0;
    for (Poker::CClientSeat& seat : state->seats) {
        seat.playerId = 100 + static_cast<std::uint32_t>(card);
        seat.status = kDealt;
        Poker::CCards cards;
        for (int i = 0; i < 5; ++i) cards.push_back(card++);
        seat.cards = cards;
    }
    return state;
}

class PokerTableGameState : public pokerwindowtest::CPokerWindowTest {
protected:
    // A fixed-limit table of the game.
    std::unique_ptr<CWindow> open(std::uint32_t id, std::int32_t gameType) {
        Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
        info.PType = 'F';
        return CPokerWindowTest::open<CWindow>(info);
    }

    static void show(CWindow& window, const std::shared_ptr<Poker::CClientGameState>& state) {
        window.dataHelper()->setDrawingState(state);
        window.onGameStateChanged();
    }
};

// The label counts the draws left, in the plural form of the count, while
// the player is logged in and dealt into a hand past its first deal; the
// stand-pat box goes once no draw is left.
TEST_F(PokerTableGameState, TheDrawsLabelCountsTheDrawsLeftToASeatedPlayer) {
    struct Case {
        const char* label;
        std::int32_t gameType;
        std::uint32_t round;
        std::uint64_t client;
        bool loggedIn;
        bool shown;
        const char* text;  // null: not written
    };
    const Case cases[] = {
        {"triple draw, first draw", 66, 2, 0, true, true, "3 draws left"},
        {"triple draw, last draw", 66, 6, 0, true, true, "1 draw left"},
        {"triple draw, no draw left", 66, 7, 0, true, true, "0 draws left"},
        {"not logged in", 66, 2, 0, false, false, "3 draws left"},
        {"not seated", 66, 2, 255, true, false, "3 draws left"},
        {"pineapple hold'em", 74, 2, 0, true, false, nullptr},
    };
    std::uint32_t id = 9501;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CWindow> window = open(++id, c.gameType);
        ASSERT_TRUE(window->isWindow());
        window->loggedIn = c.loggedIn;
        Poker::scl::IWindow* label = window->controlWindow(EControl::DrawsRemained);
        ASSERT_TRUE(label != nullptr && label->isWindow()) << "the skin's draws label";
        label->setText("untouched");
        show(*window, handState(7, c.round, c.client));
        EXPECT_EQ(c.shown, !label->isHidden());
        EXPECT_EQ(std::string(c.text != nullptr ? c.text : "untouched"), label->getText().c_str());
        window->destroy();
    }
}

TEST_F(PokerTableGameState, TheStandPatBoxGoesOnceNoDrawIsLeft) {
    std::unique_ptr<CWindow> window = open(9511, 66);
    Poker::scl::ICheckBox* box = window->checkBox(EControl::StandPat);
    ASSERT_TRUE(box != nullptr && Poker::scl::WIN(box)->isWindow());
    Poker::scl::WIN(box)->show(true);
    box->setChecked(true);
    show(*window, handState(7, 4, 0));
    EXPECT_FALSE(Poker::scl::WIN(box)->isHidden()) << "a draw is still to come";
    EXPECT_TRUE(box->isChecked());
    show(*window, handState(7, 7, 0));
    EXPECT_TRUE(Poker::scl::WIN(box)->isHidden());
    EXPECT_FALSE(box->isChecked());
    window->destroy();
}

// The drawn label on a picture of the window: readable where the skin
// puts it.
TEST_F(PokerTableGameState, TheDrawsLabelIsDrawn) {
    std::unique_ptr<CWindow> window = open(9521, 66);
    window->show(true);
    show(*window, handState(7, 2, 0));
    Poker::scl::IWindow* label = window->controlWindow(EControl::DrawsRemained);
    ASSERT_FALSE(label->isHidden());
    auto* widget = qobject_cast<QWidget*>(label->qObject());
    ASSERT_NE(nullptr, widget);
    dlgtest::spin(100);
    const QImage shot = widget->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(dlgtest::shareDiffering(shot, shot.pixel(0, 0)), 0.02) << "the text is drawn";
    window->destroy();
}

// The card indexes chosen belong to one game: a later state of the same
// game keeps them, a new game starts without them.
TEST_F(PokerTableGameState, CardIndexesAreKeptForTheirGame) {
    std::unique_ptr<CWindow> window = open(9531, 66);
    show(*window, handState(7, 2, 0));
    window->gameCardIndexes() = {0, 3};
    show(*window, handState(7, 3, 0));
    EXPECT_EQ((std::vector<std::int64_t>{0, 3}), window->gameCardIndexes()) << "the same game";
    show(*window, handState(8, 1, 0));
    EXPECT_TRUE(window->gameCardIndexes().empty()) << "a new game";
    window->destroy();
}

// "pa.time" keeps its state through every update; no action disables;
// a draw waits for selected cards; other moves are enabled.
TEST_F(PokerTableGameState, ActionButtonsAreEnabledByTheirMove) {
    std::unique_ptr<CWindow> window = open(9541, 66);
    show(*window, handState(7, 2, 0));
    Poker::forms::ITableDialogCommon& common = *window;
    ASSERT_FALSE(common.m_actionButtons.empty());
    Poker::gui::IActionButton& button = *common.m_actionButtons.front();
    auto* control = dynamic_cast<Poker::scl::IWindow*>(&button);
    ASSERT_NE(nullptr, control);
    common.showActionButton(button, true);
    struct Case {
        std::int32_t action;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {15, false, false}, {15, true, true},  // time bank: unchanged
        {0, true, false},                      // no move
        {18, true, false},                     // discarding without a selected card
        {3, false, true},                      // call
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        button.m_action = c.action;
        control->setEnabled(c.before);
        window->updateActionButtonState(button);
        EXPECT_EQ(c.after, control->isEnabled());
    }
    window->destroy();
}

// Poker's answer while a hand runs: at rest only when no draw is left and
// the game is not one of the board games that play on after the draws.
TEST_F(PokerTableGameState, TheTableIsAtRestByTheGamesRules) {
    struct Case {
        const char* label;
        std::int32_t gameType;
        std::uint32_t round;
        bool atRest;
    };
    const Case cases[] = {
        {"hold'em", 72, 2, false},
        {"razz", 82, 2, true},
        {"triple draw with draws left", 66, 2, false},
        {"triple draw after the last draw", 66, 7, true},
    };
    std::uint32_t id = 9551;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CWindow> window = open(++id, c.gameType);
        show(*window, handState(7, c.round, 0));
        EXPECT_EQ(c.atRest, window->isTableAtRest(false));
        EXPECT_TRUE(window->isTableAtRest(true)) << "the common part's rest stands";
        window->destroy();
    }
}

}  // namespace pokertablegamestatetest
