// The poker table window at the test room's hold'em table, over both back
// ends, with the pointer moved over the drawn table as the windowing system
// reports it:
// - over the client's own seat at its turn the helper's client-turn flag is
//   set, over an empty seat and off every seat it is cleared, and a move
//   with a button held changes nothing;
// - the client's turn is noticed when the play controls show it, and a new
//   game clears that mark.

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

#include "PokerWindowRoom.h"
#include "PokerWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/scene/SeatGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/ui/iwindow.h"

namespace pokerseatpointerroom {

constexpr std::uint32_t kPlayerId = 4848;
constexpr std::uint32_t kTable = 1;
constexpr std::uint64_t kNoSeat = 255;

template <class TWindow>
class PokerTableSeatPointerRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 5\ntable 1 nl6 2\nseat-at-login 1 0 100000\n"
                      "hand-pause 300\nlifetime 600\naction-clock 30000\nbot-delay 100\n",
                  {kTable});
        window = this->template openAtRoomTable<TWindow>(kTable);
        ASSERT_TRUE(window->isWindow());
    }

    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
    }

    bool run(const std::function<bool()>& until, int milliseconds = 90000) {
        return pokerwindowtest::CPokerRoomTest::run(until, milliseconds);
    }

    Poker::gui::CGameDataHelper& helper() const { return *window->dataHelper(); }
    const Poker::CClientGameState* state() const {
        return dynamic_cast<const Poker::CClientGameState*>(&helper().drawingState());
    }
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

    // The client's turn with its play controls up.
    bool waitForTurn() {
        return run([&] {
            return state() != nullptr && helper().isClientTurnWithTimeLeft() && !window->isPlayActionPending();
        });
    }

    // At the client's turn: check, call or fold.
    void playPassively() {
        const Poker::CClientGameState* now = state();
        if (now == nullptr || !helper().isClientTurnWithTimeLeft() || window->isPlayActionPending()) return;
        for (std::int32_t passive : {2, 3, 1})
            if (now->availableActions.count(passive) != 0) {
                window->performPlayerAction(passive, false, false);
                return;
            }
    }

    std::unique_ptr<TWindow> window;
};

using Windows = ::testing::Types<Poker::forms::CWidgetTableDialog, Poker::forms::CQuickTableDialog>;
struct BackendName {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, Poker::forms::CWidgetTableDialog>::value ? "widget" : "quick";
    }
};
TYPED_TEST_SUITE(PokerTableSeatPointerRoom, Windows, BackendName);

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

}  // namespace pokerseatpointerroom
