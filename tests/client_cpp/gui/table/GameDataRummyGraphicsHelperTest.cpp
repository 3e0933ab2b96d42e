// The rummy graphics data asks a rummy table window through the window's
// rummy helper: the wild joker and the dealt cards come from the window's
// drawing state and rules, the rest as for any table.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "TableTestSupport.h"
#include "common/game/RummyClientGameState.h"
#include "gui/table/GameDataHelperRummy.h"

using Poker::gui::CGameDataHelperRummy;
using Poker::gui::CGameDataRummyGraphicsHelper;
using tabletest::ModelFixture;

TEST(GameDataRummyGraphicsHelper, AnswersFromTheRummyWindowsStateAndRules) {
    ModelFixture f;
    Poker::CTableInfo table = f.table(6);
    table.GT = 65;
    CGameDataHelperRummy helper(table, 0, &f.model, false, false);
    const CGameDataRummyGraphicsHelper view(helper);
    EXPECT_EQ(view.gameType(), 65u);
    EXPECT_EQ(view.maxPlayers(), 6u);
    EXPECT_EQ(view.dealtCardsCount(), 13u);

    auto state = std::make_shared<Poker::CRummyClientGameState>();
    state->wildJoker = 4 * 7 + 2;  // the nine of hearts names the wild rank
    helper.setDrawingState(state);
    EXPECT_EQ(view.wildJoker(), 30);

    helper.setDrawingState(std::make_shared<Poker::CClientGameState>(ModelFixture::state(4, 2, 6)));
    EXPECT_THROW(view.wildJoker(), std::bad_cast);
}
