// The bet-amount controls of a landscape table window with the shipped base
// table skin, over both back ends: the skin gives the bet panel a node only
// for portrait windows, so a landscape window binds the amount edit, its
// unit label, the slider and the plus and minus buttons straight onto the
// table; at a bet decision all of them are shown, inside the window, none
// over another, and drawn (on a picture of the window).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QRect>
#include <QtGui/QImage>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PokerWindowSupport.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "forms/table/TableStakeControlsPanel.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace pokertablelandscapestake {

template <class TWindow>
class PokerTableLandscapeStakeControls : public pokerwindowtest::CPokerWindowTest {};

TYPED_TEST_SUITE(PokerTableLandscapeStakeControls, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<true>);

TYPED_TEST(PokerTableLandscapeStakeControls, ABetDecisionShowsTheEditSliderAndButtonsLaidOutOnTheTable) {
    const bool widgets = std::is_same<TypeParam, Poker::forms::CWidgetTableDialog>::value;
    wintest::configureByServer(*this->m.model);
    auto window = this->template open<TypeParam>(pokerwindowtest::pokerTable(widgets ? 7201 : 7202));
    window->show(true);
    ASSERT_TRUE(window->isWindow());
    ASSERT_NE(nullptr, window->dialogForm());
    EXPECT_NE(1u, window->dialogForm()->getOrientation()) << "a desktop window is landscape";
    Poker::forms::CTableStakeControlsContainer* controls = window->stakeControls();
    ASSERT_NE(nullptr, controls);
    EXPECT_FALSE(controls->isInPanel()) << "no bet panel: the controls lie on the table";

    // The client's turn with room to bet.
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 5;
    state->gameType = 72;
    state->tableState = 1;
    state->roundN = 2;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->seats[0].playerId = 4242;
    state->seats[0].status = Poker::SEAT_DEALT;
    state->seats[0].stack = 2000;
    state->stepFunds = 20;
    state->minRaiseFunds = 20;
    state->maxRaiseFunds = 2000;
    state->availableActions = {1, 2, 8};
    window->dataHelper()->setDrawingState(state);
    window->setupActionControls(false);
    ASSERT_TRUE(controls->isShown()) << "a bet decision shows the amount controls";
    dlgtest::spin(300);

    struct Part {
        const char* name;
        Poker::scl::IWindow* window;
        bool picture;  // drawn with a picture (the label is its text alone)
    };
    const Part parts[] = {
        {"amount edit", Poker::scl::WIN(controls->edit()), true},
        {"unit label", Poker::scl::WIN(controls->label()), false},
        {"slider", Poker::scl::WIN(controls->slider()), true},
        {"plus", Poker::scl::WIN(controls->plusButton()), true},
        {"minus", Poker::scl::WIN(controls->minusButton()), true},
    };
    const Poker::scl::CPosition frame = window->dialogWindow()->getPosition();
    const QRect inside(0, 0, frame.width, frame.height);
    const QImage shot = pokerwindowtest::pictureOf(window->dialogWindow());
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(widgets ? "landscape-stake-controls-widgets.png" : "landscape-stake-controls-quick.png"));
    std::vector<QRect> boxes;
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(part.window != nullptr && part.window->isWindow()) << "bound from the table node";
        EXPECT_TRUE(part.window->isVisible());
        const Poker::scl::CPosition at = part.window->getFramePosition();
        const QRect box(at.x, at.y, at.width, at.height);
        EXPECT_GT(box.width(), 0);
        EXPECT_GT(box.height(), 0);
        EXPECT_TRUE(inside.contains(box)) << "inside the window";
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_FALSE(boxes[i].intersects(box)) << "clear of " << parts[i].name;
        boxes.push_back(box);
        // Drawn: its part of the picture is more than one colour; the label
        // names the amount's unit.
        if (part.picture)
            EXPECT_GT(dlgtest::shareDiffering(shot.copy(box), shot.pixel(box.center())), 0.05);
        else
            EXPECT_FALSE(part.window->getText().empty());
    }
    window->destroy();
}

}  // namespace pokertablelandscapestake
