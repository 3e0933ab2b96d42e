// The poker table window's play controls when the state names no seat of
// the client's: a window the application opens at a table before the state
// of the client's seat arrives, or a watcher's window. Nothing is offered,
// and nothing is thrown (the application opens table windows from a
// notification handler, where an exception would end the program).

#include <gtest/gtest.h>

#include <memory>

#include "PokerWindowSupport.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"

namespace pokertablenoclientseat {

class PokerTableNoClientSeat : public pokerwindowtest::CPokerWindowTest {};

TEST_F(PokerTableNoClientSeat, NoMoveIsOfferedAndNothingIsThrown) {
    wintest::configureByServer(*m.model);
    auto window = open<Poker::forms::CWidgetTableDialog>(pokerwindowtest::pokerTable(7301));
    ASSERT_TRUE(window->isWindow());

    // A hand in progress that the client watches: seats taken by others,
    // actions listed (as for the active seat), no seat of the client's.
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 9;
    state->gameType = 72;
    state->tableState = 1;
    state->roundN = 1;
    state->clientIdx = Poker::CClientGameStateBase::NO_SEAT;
    state->activeIdx = 1;
    state->seats[1].playerId = 77;
    state->seats[1].status = Poker::SEAT_DEALT;
    state->seats[1].stack = 500;
    state->availableActions = {1, 2, 8};
    window->dataHelper()->setDrawingState(state);

    EXPECT_NO_THROW(window->setupActionControls(false));
    for (const auto& button : window->m_actionButtons)
        EXPECT_TRUE(window->isActionButtonHidden(*button)) << "action " << button->getAction();
    window->destroy();
}

}  // namespace pokertablenoclientseat
