// The poker table window's answers to its form's events on states handed to
// its game data helper: the hot keys press the action buttons they name,
// digits typed at the table become the bet amount, Escape drops a dragged
// card or offers the way out, a wheel step moves the amount only where the
// product and the player want it, the question before leaving names a
// running Chinese-poker batch or a call time, and the controls refresh at
// most every half second.

#include <gtest/gtest.h>

#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/records/OfferRecords.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableExitPanel.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/gameoptionsholder.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iwindow.h"

namespace pokertableeventstest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;

enum : std::int32_t { kFold = 1, kCheck = 2, kCall = 3, kBet = 8, kRaise = 9, kFastFold = 27 };

// The widget window; the buttons it is asked to press are recorded
// instead of played.
struct CWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    void buttonClicked(Poker::scl::IButton* button) override {
        for (const auto& action : m_actionButtons)
            if (dynamic_cast<Poker::scl::IButton*>(action.get()) == button) {
                pressed.push_back(action->getAction());
                return;
            }
        Base::buttonClicked(button);
    }
    std::vector<std::int32_t> pressed;
};

// A running hand where the client (seat 0) is to act.
std::shared_ptr<Poker::CClientGameState> turnState() {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 40;
    state->tableState = 1;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->minRaiseFunds = 60;
    state->maxRaiseFunds = 900;
    for (std::size_t i = 0; i < 3; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 700 + static_cast<std::uint32_t>(i);
        seat.status = Poker::SEAT_DEALT;
        seat.stack = i == 0 ? 600 : 2000;
        seat.bet = i == 0 ? 40 : 0;
    }
    return state;
}

class PokerTableEvents : public pokerwindowtest::CPokerWindowTest {
protected:
    // The window at the client's turn.
    std::unique_ptr<CWindow> open(std::uint32_t id, std::uint32_t flags = 0, std::int32_t gameType = 72) {
        Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
        info.tableFlags = flags;
        std::unique_ptr<CWindow> window = CPokerWindowTest::open<CWindow>(info);
        window->dataHelper()->setDrawingState(turnState());
        return window;
    }

    // The skin's action buttons carry these moves (0: hidden), all enabled.
    static void offer(CWindow& window, std::initializer_list<std::int32_t> moves) {
        auto move = moves.begin();
        for (const auto& button : window.m_actionButtons) {
            const std::int32_t action = move != moves.end() ? *move++ : 0;
            button->m_action = action;
            window.showActionButton(*button, action != 0);
            Poker::scl::WIN(button.get())->setEnabled(true);
        }
    }

    static bool hotKey(CWindow& window, const char* sequence, const Poker::gui::CTableHotKeys& keys) {
        return window.onHotKey(0, 0, CStringUtf8(), 0, keys, QKeySequence::fromString(sequence));
    }
};

// Each hot key presses the button of its move, or the next one its rule
// allows; without such a button the key is left to others.
TEST_F(PokerTableEvents, HotKeysPressTheButtonsOfTheirMoves) {
    struct Case {
        const char* label;
        bool fastFoldTable;
        std::initializer_list<std::int32_t> buttons;
        const char* key;
        bool handled;
        std::int32_t pressed;  // 0: none
    };
    const Case cases[] = {
        {"fold", false, {kFold, kCall}, "Ctrl+F", true, kFold},
        {"fold on a fast-fold table without a fold button", true, {kFastFold, kCall}, "Ctrl+F", true, kFastFold},
        {"fold without a fold button elsewhere", false, {kFastFold, kCall}, "Ctrl+F", false, 0},
        {"check", false, {kFold, kCheck, kBet}, "Ctrl+C", true, kCheck},
        {"check without a check button", false, {kFold, kCall}, "Ctrl+C", false, 0},
        {"bet presses raise when there is no bet", false, {kFold, kCall, kRaise}, "Ctrl+R", true, kRaise},
        {"call", false, {kFold, kCall, kRaise}, "Ctrl+K", true, kCall},
        {"all-in presses raise before call", false, {kFold, kCall, kRaise}, "Ctrl+A", true, kRaise},
        {"all-in with only a call", false, {kFold, kCall}, "Ctrl+A", true, kCall},
        {"a key of no move", false, {kFold, kCall}, "Ctrl+J", false, 0},
    };
    std::unique_ptr<CWindow> plain = open(9701);
    std::unique_ptr<CWindow> fast = open(9702, Poker::forms::kTableFlagFastFold);
    Poker::gui::CTableHotKeys keys;
    keys.m_useHotKeys = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CWindow& window = c.fastFoldTable ? *fast : *plain;
        offer(window, c.buttons);
        window.pressed.clear();
        EXPECT_EQ(c.handled, hotKey(window, c.key, keys));
        EXPECT_EQ(c.pressed == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.pressed},
                  window.pressed);
    }
    plain->destroy();
    fast->destroy();
}

// The all-in key puts the most the client can play into the amount; it
// presses the button only when the player lets hot keys or automatic
// betting act, and a hidden button is never pressed.
TEST_F(PokerTableEvents, TheAllInKeySetsTheAmountAndPressesOnlyWhenAllowed) {
    std::unique_ptr<CWindow> window = open(9711);
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake);
    offer(*window, {kFold, kCall, kRaise});
    Poker::gui::CTableHotKeys keys;
    EXPECT_TRUE(hotKey(*window, "Ctrl+A", keys)) << "handled without a press";
    EXPECT_TRUE(window->pressed.empty());
    EXPECT_EQ(600 + 40, stake->getAmount()) << "the stack (below the raise limit) with the round's bet";

    keys.m_useAutoBet = true;
    EXPECT_TRUE(hotKey(*window, "Ctrl+A", keys));
    EXPECT_EQ(std::vector<std::int32_t>{kRaise}, window->pressed);

    window->pressed.clear();
    Poker::scl::WIN(window->m_actionButtons[2].get())->setEnabled(false);
    EXPECT_FALSE(hotKey(*window, "Ctrl+A", keys)) << "the raise button is disabled";
    EXPECT_TRUE(window->pressed.empty());
    window->destroy();
}

// Digits typed at the table start a new amount and add to it; keys with
// Control are not amounts.
TEST_F(PokerTableEvents, DigitsTypedAtTheTableBecomeTheBetAmount) {
    std::unique_ptr<CWindow> window = open(9721);
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake);
    Poker::scl::IWindow* edit = Poker::scl::WIN(stake->edit());
    ASSERT_TRUE(edit != nullptr && edit->isWindow()) << "the skin's amount edit";
    edit->setEnabled(true);
    edit->show(true);
    stake->setAmountText(CStringUtf8("999"));

    EXPECT_FALSE(window->formKeyPressed(Qt::Key_5, Qt::ControlModifier, CStringUtf8("5")));
    EXPECT_EQ(std::string("999"), edit->getText().c_str());
    EXPECT_TRUE(window->formKeyPressed(Qt::Key_2, 0, CStringUtf8("2")));
    EXPECT_TRUE(window->formKeyPressed(Qt::Key_5, 0, CStringUtf8("5")));
    EXPECT_EQ(25, stake->getAmount());
    // A new start once the window was left.
    window->formActivated(false, false);
    EXPECT_TRUE(window->formKeyPressed(Qt::Key_7, 0, CStringUtf8("7")));
    EXPECT_EQ(7, stake->getAmount());

    edit->setEnabled(false);
    EXPECT_FALSE(window->formKeyPressed(Qt::Key_3, 0, CStringUtf8("3"))) << "no amount to enter";
    window->destroy();
}

// A wheel step moves the amount only with the product's quick bet buttons,
// the player's wheel option and a shown slider.
TEST_F(PokerTableEvents, TheWheelStepsTheAmountOnlyWhereWanted) {
    auto& config = *Poker::common::CPokerConfiguration::instance();
    std::unique_ptr<CWindow> window = open(9731);
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake);
    Poker::scl::IWindow* slider = Poker::scl::WIN(stake->slider());
    ASSERT_TRUE(slider != nullptr && slider->isWindow()) << "the skin's slider";
    stake->setupSlider(100);
    slider->show(true);
    window->show(true);

    config.setProperty("useChangeCashButtons", false);
    EXPECT_FALSE(window->formWheelEvent(QPoint(10, 10), 120)) << "the product has no quick bet buttons";
    config.setProperty("useChangeCashButtons", true);
    window->setActivateWheelEventForRatesSlider(false);
    EXPECT_FALSE(window->formWheelEvent(QPoint(10, 10), 120)) << "the player's option is off";
    window->setActivateWheelEventForRatesSlider(true);
    stake->setAmount(200, 40);
    stake->updateSliderFromAmount();
    const std::int64_t before = stake->getAmount();
    EXPECT_TRUE(window->formWheelEvent(QPoint(10, 10), 120));
    const std::int64_t up = stake->getAmount();
    EXPECT_GT(up, before);
    EXPECT_TRUE(window->formWheelEvent(QPoint(10, 10), -120));
    EXPECT_LT(stake->getAmount(), up);
    EXPECT_FALSE(window->formWheelEvent(QPoint(10, 10), 0)) << "no step";
    config.setProperty("useChangeCashButtons", false);
    window->destroy();
}

// Escape drops a card being dragged; otherwise the cancel request offers
// the table's exit panel, and a second one closes that panel again.
TEST_F(PokerTableEvents, EscapeDropsADraggedCardOrOffersTheWayOut) {
    std::unique_ptr<CWindow> window = open(9741);
    window->show(true);
    auto* widget = qobject_cast<QWidget*>(window->dialogWindow()->qObject());
    ASSERT_NE(nullptr, widget);
    widget->activateWindow();
    QApplication::setActiveWindow(widget);
    // The X server is shared by the programs of a test run: another
    // program's window may stay active for a while.
    if (!dlgtest::waitFor([&] { return window->dialogForm()->isActiveForm(false); }, 5000))
        GTEST_SKIP() << "another window stays active";
    const auto exitPanels = [&window] {
        int count = 0;
        for (Poker::gui::IPokerPanel* panel : window->m_floatingPanels)
            if (dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr) ++count;
        return count;
    };

    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsDataBase*>(window->tableGraphics());
    ASSERT_NE(nullptr, graphics);
    graphics->m_draggedCard = 3;
    EXPECT_TRUE(window->formKeyPressed(Qt::Key_Escape, 0, CStringUtf8()));
    EXPECT_EQ(-1, graphics->m_draggedCard);
    EXPECT_EQ(0, exitPanels()) << "only the drag ended";

    EXPECT_TRUE(window->formKeyPressed(Qt::Key_Escape, 0, CStringUtf8()));
    EXPECT_EQ(1, exitPanels());
    EXPECT_TRUE(window->onCancelRequest());
    EXPECT_TRUE(dlgtest::waitFor([&] { return exitPanels() == 0; })) << "the newest panel closes";
    window->destroy();
}

// The question before leaving: a Chinese-poker batch under way, a call
// time running, else the common question.
TEST_F(PokerTableEvents, TheLeaveQuestionNamesABatchOrACallTime) {
    struct Case {
        const char* label;
        bool chinese;
        std::int32_t tableState;
        std::uint64_t batchCurrent;
        std::uint64_t batchTotal;
        std::uint32_t seatFlags;
        std::int32_t callTime;
        const char* key;
    };
    const std::uint32_t dealt = Poker::SEAT_DEALT;
    const std::uint32_t waiting = Poker::SEAT_S | Poker::SEAT_C;
    const Case cases[] = {
        {"between hands of a running batch", true, 3, 2, 4, dealt, -1, "confirmation-message.table.leave-chinese"},
        {"a folded seat in a running batch", true, 1, 2, 4, dealt | Poker::SEAT_FOLDED, -1,
         "confirmation-message.table.leave"},
        {"after the batch's last hand", true, 3, 4, 4, dealt, -1, "confirmation-message.table.leave"},
        {"waiting for a batch to begin", true, 0, 0, 4, waiting, -1, "confirmation-message.table.leave-chinese"},
        {"a call time under way", false, 1, 0, 0, dealt, 100, "confirmation-message.table.leave-call-time"},
        {"a call time used up", false, 1, 0, 0, dealt, 600, "confirmation-message.table.leave"},
        {"no call time", false, 1, 0, 0, dealt, -1, "confirmation-message.table.leave"},
    };
    // A mixed-game table takes the game each case names without a new skin.
    std::unique_ptr<CWindow> window = open(9751, 0, Poker::forms::kMixedGameType);
    Poker::gui::CGameDataHelper& helper = *window->dataHelper();
    helper.m_tableInfo.callTimeSec = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto state = turnState();
        state->gameType = c.chinese ? 70 : 72;
        state->potType = 'U';
        ITableDialog::takeMixedGameChange(helper, *state);
        state->tableState = c.tableState;
        state->chineseBatchCurrent = c.batchCurrent;
        state->chineseBatchTotal = c.batchTotal;
        state->seats[0].status = c.seatFlags;
        state->seats[0].ct = c.callTime;
        state->seats[0].ctp = 5;
        helper.setDrawingState(state);
        EXPECT_EQ(std::string(window->getText(CStringUtf8(c.key)).c_str()),
                  window->getLeaveConfirmationText(nullptr).c_str());
        EXPECT_FALSE(window->getLeaveConfirmationText(nullptr).empty());
    }
    window->destroy();
}

// Moving or resizing the window closes the panels of the moment: with a
// chat selector in the skin every panel but the offers (and the server's
// messages), without one only the table chat panels.
TEST_F(PokerTableEvents, AMovedOrResizedWindowClosesThePanelsOfTheMoment) {
    std::unique_ptr<CWindow> window = open(9761);
    window->show(true);
    const auto exitPanels = [&window] {
        int count = 0;
        for (Poker::gui::IPokerPanel* panel : window->m_floatingPanels)
            if (dynamic_cast<Poker::forms::ITableExitPanel*>(panel) != nullptr) ++count;
        return count;
    };
    Poker::CRunItTwiceOffer offer(0, 1000, Poker::CCards{12, 25});
    offer.timeout = 20;
    ASSERT_TRUE(window->showRunItTwicePanel(offer)) << "the skin's run-it-twice panel";

    window->m_hasTableChatSelector = true;
    window->lobbyButtonClicked(false);
    ASSERT_EQ(1, exitPanels());
    window->formResized(QSize(800, 560), QSize(760, 532));
    EXPECT_TRUE(dlgtest::waitFor([&] { return exitPanels() == 0; })) << "the exit panel closes";
    EXPECT_NE(nullptr, window->openRunItTwicePanel()) << "the offer stays";

    window->m_hasTableChatSelector = false;
    window->lobbyButtonClicked(false);
    ASSERT_EQ(1, exitPanels());
    window->beginUpdate(window->dialogWindow()->getFramePosition());
    dlgtest::spin(100);
    EXPECT_EQ(1, exitPanels()) << "only table chat panels go without a chat selector";
    EXPECT_NE(nullptr, window->openRunItTwicePanel());
    window->destroy();
}

}  // namespace pokertableeventstest
