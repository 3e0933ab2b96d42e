// The poker table window at the test room's hold'em table, over both back
// ends, with the pointer moved over the drawn table as the windowing system
// reports it:
// - over the client's own seat at its turn the helper's client-turn flag is
//   set, over an empty seat and off every seat it is cleared, and a move
//   with a button held changes nothing;
// - the client's turn is noticed when the play controls show it, and a new
//   game clears that mark;
// - a turn the player answered is not offered again before the next state
//   is drawn, whatever refreshes the controls when the server's reply to
//   the move arrives; a refused move offers it again;
// - at a turn that offers an amount, the slider of the active widget
//   window takes the keys, and digits typed at the table make a new amount
//   in the edit at every turn.

#include <gtest/gtest.h>

#include <QtCore/QPoint>
#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickWindow>
#include <QtQuickWidgets/QQuickWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include <QtTest/QTest>

#include "PokerWindowRoom.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "PokerWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/scene/SeatGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/ui/iwindow.h"

namespace pokerseatpointerroom {

constexpr std::uint32_t kPlayerId = 4848;
constexpr std::uint32_t kTable = 1;
constexpr std::uint64_t kNoSeat = 255;

template <class TWindow>
class PokerTableSeatPointerRoom : public pokerwindowtest::CSeatedAtRoomTableTest<TWindow> {
protected:
    using Base = pokerwindowtest::CSeatedAtRoomTableTest<TWindow>;
    using Base::helper;
    using Base::playPassively;
    using Base::run;
    using Base::state;
    using Base::window;
    PokerTableSeatPointerRoom() : Base(kPlayerId) {}

    const Poker::gui::CTableGraphicsDataBase& graphics() const {
        return dynamic_cast<const Poker::gui::CTableGraphicsDataBase&>(*window->tableGraphics());
    }
    QObject* form() const { return window->dialogWindow()->qObject(); }

    // Where a point of the drawn table lies on the form.
    QPoint onForm(const Poker::scl::CPoint& scenePoint) const {
        const QPoint p(scenePoint.x, scenePoint.y);
        auto* widget = qobject_cast<QWidget*>(form());
        if (widget == nullptr) return p;
        auto* view = widget->template findChild<QQuickWidget*>();
        return view != nullptr ? view->mapTo(widget, p) : p;
    }

    // A pointer move over the form's point, sent where the windowing
    // system sends it: the widget under the pointer, or the Qt Quick window.
    void moveTo(const QPoint& p, Qt::MouseButtons held = Qt::NoButton) {
        if (auto* widget = qobject_cast<QWidget*>(form())) {
            QWidget* child = widget->childAt(p);
            QWidget* target = child != nullptr ? child : widget;
            QMouseEvent event(QEvent::MouseMove, target->mapFrom(widget, p), widget->mapToGlobal(p), Qt::NoButton,
                              held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        } else if (QQuickWindow* quick = pokerwindowtest::sceneOf(form())) {
            QMouseEvent event(QEvent::MouseMove, p, quick->mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
            QApplication::sendEvent(quick, &event);
        }
        QCoreApplication::processEvents();
    }

    bool windowActive() const {
        if (auto* widget = qobject_cast<QWidget*>(form())) return QApplication::activeWindow() == widget->window();
        QQuickWindow* quick = pokerwindowtest::sceneOf(form());
        return quick != nullptr && quick->isActive();
    }
    bool activate() {
        if (auto* widget = qobject_cast<QWidget*>(form())) {
            widget->window()->raise();
            widget->window()->activateWindow();
            return QTest::qWaitForWindowActive(widget->window(), 10000);
        }
        QQuickWindow* quick = pokerwindowtest::sceneOf(form());
        if (quick == nullptr) return false;
        quick->requestActivate();
        return QTest::qWaitForWindowActive(quick, 10000);
    }
    // A key as the player presses it: to the widget with the keyboard focus,
    // or to the Qt Quick window.
    void press(Qt::Key key) {
        if (qobject_cast<QWidget*>(form()) != nullptr) {
            QWidget* target = QApplication::focusWidget();
            if (target == nullptr) target = qobject_cast<QWidget*>(form());
            QTest::keyClick(target, key);
        } else if (QQuickWindow* quick = pokerwindowtest::sceneOf(form())) {
            QTest::keyClick(quick, key);
        }
    }
};

TYPED_TEST_SUITE(PokerTableSeatPointerRoom, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<false>);

TYPED_TEST(PokerTableSeatPointerRoom, ThePointerOverTheSeatsAndTheNoticedTurnFollowTheClientsTurn) {
    ASSERT_TRUE(this->waitForTurn()) << "the client's turn";
    Poker::gui::CGameDataHelper& helper = this->helper();
    EXPECT_TRUE(helper.m_clientTurnNoticed) << "the turn shown by the play controls is noticed";

    const Poker::CClientGameState& s = *this->state();
    const Poker::gui::CTableGraphicsDataBase& graphics = this->graphics();
    std::uint64_t empty = kNoSeat;
    for (std::uint64_t seat = 0; seat < s.seats.size() && empty == kNoSeat; ++seat)
        if (!s.seats[seat].isOccupied()) empty = seat;
    ASSERT_NE(kNoSeat, empty) << "the six-seat table has empty seats";
    const auto drawnOf = [&](std::uint64_t seat) {
        return static_cast<std::size_t>(graphics.mapSeatIndex(static_cast<std::int32_t>(seat)));
    };
    const Poker::gui::CSeatGraphicsData& own = graphics.m_seats.at(drawnOf(s.clientIdx));
    const Poker::gui::CSeatGraphicsData& vacant = graphics.m_seats.at(drawnOf(empty));
    const QPoint ownSeat = this->onForm(own.m_pos.center());
    const QPoint ownAvatar = this->onForm(own.layout(true).avatarPos.center());
    const QPoint emptySeat = this->onForm(vacant.m_emptySeatAltPos.center());
    // The board's first card: on the table, on no seat.
    const QPoint offSeats = this->onForm(graphics.nextTableCardPoint(0, false));
    const auto atPoint = [&](const QPoint& p) {
        return this->window->seatIndexAtPoint(Poker::scl::CPoint(p.x(), p.y()));
    };
    ASSERT_EQ(drawnOf(s.clientIdx), atPoint(ownSeat));
    ASSERT_EQ(drawnOf(s.clientIdx), atPoint(ownAvatar));
    ASSERT_EQ(drawnOf(empty), atPoint(emptySeat));
    ASSERT_EQ(kNoSeat, atPoint(offSeats));

    helper.m_showCardsFlagA = false;
    this->moveTo(ownSeat);
    EXPECT_TRUE(helper.m_showCardsFlagA) << "over the client's seat at its turn";
    this->moveTo(emptySeat, Qt::LeftButton);
    EXPECT_TRUE(helper.m_showCardsFlagA) << "a move with a button held changes nothing";
    this->moveTo(emptySeat);
    EXPECT_FALSE(helper.m_showCardsFlagA) << "over an empty seat";
    this->moveTo(ownAvatar);
    EXPECT_TRUE(helper.m_showCardsFlagA) << "over the client's avatar";
    this->moveTo(offSeats);
    EXPECT_FALSE(helper.m_showCardsFlagA) << "off every seat";

    // The next game starts with the mark clear (until the client's turn
    // in it comes).
    const std::uint32_t game = s.gameId;
    EXPECT_TRUE(this->run([&] {
        const Poker::CClientGameState* now = this->state();
        if (now != nullptr && now->gameId != game && !helper.m_clientTurnNoticed) return true;
        this->playPassively();
        return false;
    })) << "noticed " << helper.m_clientTurnNoticed;
}

// The reply of the room to a move of the window, with its result code.
std::unique_ptr<Poker::cdm::CNotification> playReply(Poker::gui::IPokerDialog& dialog, int resultCode) {
    constexpr std::uint32_t kReplyNotification = 10;
    auto notification = std::make_unique<Poker::cdm::CNotification>(
        kReplyNotification, kTable, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&dialog)));
    notification->setRequest(Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8("PlayEx")));
    auto reply = Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8("Result"));
    Poker::cdm::setField(*reply, "resultCode", resultCode);
    notification->setMessage(std::move(reply));
    return notification;
}

class PokerTableAnsweredTurnRoom : public PokerTableSeatPointerRoom<Poker::forms::CWidgetTableDialog> {
protected:
    bool anyMoveOffered() const {
        for (const auto& button : static_cast<Poker::forms::ITableDialogCommon&>(*window).m_actionButtons)
            if (!window->isActionButtonHidden(*button)) return true;
        return false;
    }
};

TEST_F(PokerTableAnsweredTurnRoom, AnAnsweredTurnIsNotOfferedAgainUntilTheNextStateOrARefusal) {
    ASSERT_TRUE(waitForTurn()) << "the client's turn";
    const auto passive = [&] { return state()->availableActions.count(2) != 0 ? 2 : 3; };
    ASSERT_TRUE(anyMoveOffered());
    Poker::forms::ITableDialogCommon& common = *window;
    const Poker::CClientGameStateBase* answered = &helper().drawingState();

    window->performPlayerAction(passive(), false, false);
    EXPECT_TRUE(window->isTurnAnswered());
    EXPECT_FALSE(anyMoveOffered()) << "the move is on its way";
    // The reply that accepts the move keeps the turn answered.
    window->onNotification(playReply(static_cast<Poker::forms::ITableDialog&>(*window).pokerDialog(), 0).get());
    EXPECT_TRUE(window->isTurnAnswered());
    EXPECT_FALSE(anyMoveOffered());
    // Once the room has answered, the controls are refreshed as the reply
    // does, as long as the answered state is still drawn: no move comes back.
    int refreshes = 0;
    EXPECT_TRUE(run([&] {
        if (&helper().drawingState() != answered) return true;
        if (!window->isPlayActionPending()) {
            ++refreshes;
            common.updateActionButtons(false);
            window->setupActionControls(false);
            EXPECT_FALSE(anyMoveOffered()) << "refresh " << refreshes;
        }
        return false;
    })) << "the next state after the move";
    EXPECT_FALSE(window->isTurnAnswered()) << "another state is drawn";

    // A refused move leaves the turn open.
    ASSERT_TRUE(waitForTurn()) << "the client's next turn";
    window->performPlayerAction(passive(), false, false);
    ASSERT_TRUE(window->isTurnAnswered());
    window->onPlayActionReplied(*playReply(static_cast<Poker::forms::ITableDialog&>(*window).pokerDialog(), 5));
    EXPECT_FALSE(window->isTurnAnswered()) << "the refusal offers the turn again";
}

// The widget window; the Qt Quick window's turn keys have their own cases
// (PokerTableQuickTurnKeysRoomTest.cpp), which look at the Quick window's
// active focus item.
class PokerTableTurnKeysRoom : public PokerTableSeatPointerRoom<Poker::forms::CWidgetTableDialog> {};

TEST_F(PokerTableTurnKeysRoom, AtATurnTheSliderTakesTheKeysAndDigitsTypedAtTheTableMakeANewAmount) {
    ASSERT_TRUE(waitForBetTurn()) << "a turn with an amount to type";
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    Poker::scl::IWindow* edit = Poker::scl::WIN(stake->edit());
    Poker::scl::IWindow* slider = Poker::scl::WIN(stake->slider());
    ASSERT_TRUE(edit != nullptr && slider != nullptr);
    if (windowActive()) {
        EXPECT_TRUE(slider->hasFocus()) << "the slider of the active window takes the keys";
        EXPECT_FALSE(edit->hasFocus());
    } else {
        // An inactive window keeps the amount edit for its activation.
        if (!activate()) GTEST_SKIP() << "the X server activates no window";
        EXPECT_TRUE(run([&] { return edit->hasFocus(); }, 10000)) << "the edit kept for the activation";
    }

    // Digits typed at the table: the edit takes them all.
    press(Qt::Key_3);
    press(Qt::Key_0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_STREQ("30", edit->getText().c_str()) << "the first digit is kept";

    // The move is made; at the next such turn the first digit starts anew.
    const std::uint32_t game = state()->gameId;
    const std::uint64_t round = state()->roundN;
    playPassively();
    ASSERT_TRUE(run([&] {
        const Poker::CClientGameState* now = state();
        return now != nullptr && (now->gameId != game || now->roundN != round || !window->isTurnAnswered());
    })) << "the move was taken";
    ASSERT_TRUE(waitForBetTurn()) << "the next turn with an amount to type";
    if (!windowActive() && !activate()) GTEST_SKIP() << "the X server activates no window";
    run([&] { return slider->hasFocus() || edit->hasFocus(); }, 5000);
    press(Qt::Key_4);
    EXPECT_STREQ("4", edit->getText().c_str()) << "a new amount at the new turn";
}

}  // namespace pokerseatpointerroom
