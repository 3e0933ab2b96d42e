// The poker table window around the player's turn at the test room's
// hold'em table, over both back ends, with a copy of the shipped table skin
// that has side tabs and asks to hide them while the player acts:
// - the side tabs' page gives way while the player acts and comes back
//   when the play controls hide;
// - the seat under the pointer, as the table base reports it, keeps the
//   helper's client-turn flag: set over the client's own seat while it is
//   dealt in, cleared over a seat that cannot act and by a new game.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PokerWindowRoom.h"
#include "PokerWindowSkins.h"
#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/iwindow.h"

namespace pokerturnfocusroom {

constexpr std::uint32_t kPlayerId = 4747;
constexpr std::uint32_t kTable = 1;
constexpr std::uint64_t kNoSeat = 255;

// The shipped table skin with two side tabs (chat and notes) over its chat
// input, and "hide-tabs-on-action" on the table form.
void addSideTabs(QByteArray& res) {
    const QByteArray button =
        "<img src=\"controls/button.svg\" hasHot=\"true\" hasDisabled=\"true\"/>"
        "<font face=\"Arial\" size=\"9\" bold=\"true\" color=\"#FFFFFF\"/>";
    res.replace("<table resize=\"K\">",
                "<table resize=\"K\" hide-tabs-on-action=\"true\">"
                "<btntabchat><pos x=\"140\" y=\"508\" w=\"60\" h=\"20\"/>" + button + "</btntabchat>"
                "<btntabnotes><pos x=\"204\" y=\"508\" w=\"60\" h=\"20\"/>" + button + "</btntabnotes>");
}

bool shown(Poker::scl::IWindow* window) { return window != nullptr && window->isWindow() && !window->isHidden(); }

template <class TWindow>
class PokerTableTurnFocusRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 11\ntable 1 nl6 2\nseat-at-login 1 0 100000\n"
                      "hand-pause 300\nlifetime 600\naction-clock 30000\nbot-delay 100\n",
                  {kTable});
        skins = std::make_unique<pokerwindowtest::CSkinsCopy>(addSideTabs);
        pokerwindowtest::applyPokerTableSkins(kTable, skins->skinsRoot());
        window = this->template openAtRoomTable<TWindow>(kTable);
        ASSERT_TRUE(window->isWindow());
    }

    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
        skins.reset();
    }

    // The limits are generous for a loaded machine: a wait ends as soon as
    // its condition holds.
    bool run(const std::function<bool()>& until, int milliseconds = 120000) {
        return pokerwindowtest::CPokerRoomTest::run(until, milliseconds);
    }

    Poker::gui::CGameDataHelper& helper() const { return *window->dataHelper(); }
    const Poker::CClientGameState* state() const {
        return dynamic_cast<const Poker::CClientGameState*>(&helper().drawingState());
    }

    QObject* form() const { return window->dialogWindow()->qObject(); }
    QWidget* formWidget() const { return qobject_cast<QWidget*>(form()); }
    QQuickWindow* scene() const { return pokerwindowtest::sceneOf(form()); }

    // The turn's moves that need no amount are played, so that the player
    // keeps his seat until a turn offers a bet or raise with an amount (a
    // few hands may pass first).
    Poker::gui::IActionButton* waitForBetTurn() {
        Poker::gui::IActionButton* found = nullptr;
        run([&] {
            const Poker::CClientGameState* now = state();
            if (now == nullptr || !helper().isClientTurnWithTimeLeft() || window->isPlayActionPending()) return false;
            Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
            if (stake != nullptr && stake->isAmountEditingEnabled())
                for (const auto& button : window->m_actionButtons)
                    if ((button->getAction() == 8 || button->getAction() == 9) &&
                        !window->isActionButtonHidden(*button)) {
                        found = button.get();
                        return true;
                    }
            bool controlsShown = false;
            for (const auto& button : window->m_actionButtons)
                if (!window->isActionButtonHidden(*button)) controlsShown = true;
            if (controlsShown && shown(Poker::scl::WIN(window->m_reChatEdit.get()))) chatShownAtATurn = true;
            playPassively();
            return false;
        }, 240000);
        return found;
    }

    // At the client's turn: check, call or fold; false when it is not the
    // client's turn.
    bool playPassively() {
        const Poker::CClientGameState* now = state();
        if (now == nullptr || !helper().isClientTurnWithTimeLeft() || window->isPlayActionPending()) return false;
        for (std::int32_t passive : {2, 3, 1})
            if (now->availableActions.count(passive) != 0) {
                window->performPlayerAction(passive, false, false);
                break;
            }
        return true;
    }

    std::unique_ptr<pokerwindowtest::CSkinsCopy> skins;
    std::unique_ptr<TWindow> window;
    bool chatShownAtATurn = false;
};

TYPED_TEST_SUITE(PokerTableTurnFocusRoom, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<false>);

TYPED_TEST(PokerTableTurnFocusRoom, ThePlayersTurnHidesTheTabsAndThePointerKeepsTheFlag) {
    Poker::forms::ITableDialogCommon& common = *this->window;
    ASSERT_TRUE(common.m_tabButtons.isWindow()) << "the skin's side tabs";
    Poker::scl::IWindow* chat = Poker::scl::WIN(common.m_reChatEdit.get());
    ASSERT_TRUE(chat != nullptr && chat->isWindow());
    Poker::gui::IActionButton* bet = this->waitForBetTurn();
    ASSERT_NE(nullptr, bet) << "a turn with a bet or raise to choose";
    EXPECT_FALSE(this->chatShownAtATurn) << "the tab page stays hidden at every turn";
    EXPECT_FALSE(shown(chat)) << "the chat tab's page gives way to the play controls";

    // The seat under the pointer: the client's own seat, dealt in, sets the
    // client-turn flag; another seat that can act leaves it; an empty seat
    // clears it.
    Poker::gui::CGameDataHelper& helper = this->helper();
    const Poker::CClientGameState& s = *this->state();
    std::uint64_t other = kNoSeat, empty = kNoSeat;
    for (std::uint64_t seat = 0; seat < s.seats.size(); ++seat) {
        if (seat == s.clientIdx) continue;
        if (!s.seats[seat].isOccupied()) {
            if (empty == kNoSeat) empty = seat;
        } else if ((s.seats[seat].status & (Poker::SEAT_DEALT | Poker::SEAT_AWAY)) == Poker::SEAT_DEALT) {
            if (other == kNoSeat) other = seat;
        }
    }
    ASSERT_NE(kNoSeat, empty) << "the six-seat table has empty seats";
    helper.m_showCardsFlagA = false;
    const Poker::scl::CPoint point(400, 300);
    this->window->onActiveSeatChanged(s.clientIdx, point);
    EXPECT_TRUE(helper.m_showCardsFlagA) << "over the client's seat, dealt in";
    if (other != kNoSeat) {
        this->window->onActiveSeatChanged(other, point);
        EXPECT_TRUE(helper.m_showCardsFlagA) << "another seat that can act leaves it";
    }
    this->window->onActiveSeatChanged(empty, point);
    EXPECT_FALSE(helper.m_showCardsFlagA) << "a seat that cannot act clears it";
    this->window->onActiveSeatChanged(s.clientIdx, point);
    ASSERT_TRUE(helper.m_showCardsFlagA);
    const std::uint32_t game = s.gameId;

    // The move is made: the play controls hide and the tab page is back.
    this->window->performPlayerAction(bet->getAction(), false, false);
    EXPECT_TRUE(this->run([&] { return !this->helper().isClientTurnWithTimeLeft() && shown(chat); }))
        << "the pushed tab's page after the move";
    // The next game starts with the flag clear (the window may draw the new
    // game a little before its notification arrives).
    EXPECT_TRUE(this->run([&] {
        const Poker::CClientGameState* now = this->state();
        if (now != nullptr && now->gameId != game && !helper.m_showCardsFlagA) return true;
        this->playPassively();
        return false;
    })) << "flag " << helper.m_showCardsFlagA;
}

}  // namespace pokerturnfocusroom
