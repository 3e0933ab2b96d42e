// The Qt Quick poker table window at the test room's hold'em table, at a
// turn whose play controls offer an amount, with the keys as the windowing
// system delivers them (to the window, which hands them to the item with
// the active focus):
// - in the active window the slider holds the active focus, an arrow key
//   moves it and raises the amount, and digits typed at the table make the
//   amount in the edit;
// - a window that is not active at the turn keeps the amount edit and gives
//   it the focus once the window is activated; digits then go into the edit.

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <string>

#include "PokerWindowRoom.h"
#include "PokerWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "scl/ui/iwindow.h"

namespace pokerquickturnkeysroom {

constexpr std::uint32_t kPlayerId = 4949;

class PokerTableQuickTurnKeysRoom : public pokerwindowtest::CSeatedAtRoomTableTest<Poker::forms::CQuickTableDialog> {
protected:
    PokerTableQuickTurnKeysRoom() : CSeatedAtRoomTableTest(kPlayerId) {}

    void SetUp() override {
        CSeatedAtRoomTableTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(nullptr, scene());
    }

    QQuickWindow* scene() const { return pokerwindowtest::sceneOf(window->dialogWindow()->qObject()); }
    Poker::forms::CTableStakeControlsContainer& stake() const { return *window->stakeControls(); }
    Poker::scl::IWindow* edit() const { return Poker::scl::WIN(stake().edit()); }
    Poker::scl::IWindow* slider() const { return Poker::scl::WIN(stake().slider()); }
    QQuickItem* itemOf(Poker::scl::IWindow* control) const { return qobject_cast<QQuickItem*>(control->qObject()); }

    static bool activate(QWindow* target) {
        target->requestActivate();
        return QTest::qWaitForWindowActive(target, 10000);
    }
    // A key as the player presses it: to the window, as the windowing
    // system sends it.
    void press(Qt::Key key) {
        QTest::keyClick(scene(), key);
        QCoreApplication::processEvents();
    }
};

TEST_F(PokerTableQuickTurnKeysRoom, TheSliderOfTheActiveWindowTakesTheArrowKeysAndDigitsGoIntoTheEdit) {
    // The window must be active when the turn comes: a window activated
    // during a turn keeps the edit (the other case below). Under load another
    // window can take the activation while the hands pass; the turn is then
    // played and the next one waited for in the window activated again.
    bool activeAtTheTurn = false;
    for (int attempt = 0; attempt < 3 && !activeAtTheTurn; ++attempt) {
        if (!activate(scene())) GTEST_SKIP() << "the X server activates no window";
        ASSERT_TRUE(waitForBetTurn()) << "a turn with an amount to type";
        // An activation still settling (the window active, no item given
        // the keys yet) counts as a turn that came while it was inactive.
        activeAtTheTurn = scene()->isActive() && scene()->activeFocusItem() != nullptr;
        if (!activeAtTheTurn) playPassively();
    }
    if (!activeAtTheTurn) GTEST_SKIP() << "another window kept taking the activation";
    EXPECT_TRUE(slider()->hasFocus()) << "the slider of the active window takes the keys";
    EXPECT_EQ(itemOf(slider()), scene()->activeFocusItem()) << "the window hands its keys to the slider";
    EXPECT_FALSE(edit()->hasFocus());

    // The arrow key reaches the slider and raises the amount.
    const std::int64_t before = stake().getAmount();
    const int position = slider()->qObject()->property("value").toInt();
    press(Qt::Key_Right);
    EXPECT_GT(slider()->qObject()->property("value").toInt(), position) << "the slider moved";
    EXPECT_GT(stake().getAmount(), before) << "the amount follows the slider";
    EXPECT_TRUE(slider()->hasFocus());

    // Digits typed at the table: the edit takes them all.
    press(Qt::Key_3);
    press(Qt::Key_0);
    EXPECT_TRUE(edit()->hasFocus());
    EXPECT_EQ(itemOf(edit()), scene()->activeFocusItem());
    EXPECT_STREQ("30", edit()->getText().c_str()) << "both digits, the first one kept";
}

TEST_F(PokerTableQuickTurnKeysRoom, AnInactiveWindowKeepsTheEditForItsActivation) {
    // Another window holds the keyboard while the turn comes.
    QQuickWindow other;
    other.resize(120, 80);
    other.show();
    if (!activate(&other)) GTEST_SKIP() << "the X server activates no window";
    ASSERT_TRUE(waitForBetTurn()) << "a turn with an amount to type";
    ASSERT_FALSE(scene()->isActive()) << "the turn does not take the keyboard from the other window";
    EXPECT_FALSE(slider()->hasFocus());
    EXPECT_FALSE(edit()->hasFocus());

    ASSERT_TRUE(activate(scene()));
    EXPECT_TRUE(run([&] { return edit()->hasFocus(); }, 10000)) << "the edit kept for the activation";
    EXPECT_EQ(itemOf(edit()), scene()->activeFocusItem());
    press(Qt::Key_5);
    press(Qt::Key_0);
    EXPECT_STREQ("50", edit()->getText().c_str()) << "the digits go into the edit";
}

}  // namespace pokerquickturnkeysroom
