// A table window opened while its table's game runs, over both back ends:
// once the window is up it draws the newest state the model holds of that
// game, with no further state of the game arriving (the room may be waiting
// for the player's own move).

#include <gtest/gtest.h>

#include <memory>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/TablesStore.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "gui/table/GameDataHelperBase.h"

namespace {

constexpr std::uint32_t kMidGameTable = 2957;
constexpr std::uint32_t kMidGame = 91;
constexpr std::int64_t kBet = 40;

Poker::CClientGameState midGameState(std::int32_t tableState) {
    Poker::CClientGameState s(6);
    s.gameId = kMidGame;
    s.tableId = kMidGameTable;
    s.tableState = tableState;
    s.gameType = 72;
    for (std::size_t i = 0; i < 4; ++i) {
        s.seats[i].playerId = static_cast<std::uint32_t>(801 + i);
        s.seats[i].stack = 1000;
        s.seats[i].status = Poker::SEAT_DEALT;
    }
    s.activeIdx = 1;
    return s;
}

// The game as the model holds it before the window opens: dealt, then the
// first seat's bet; the notices of storing it are gone, as they would be
// for a window that did not exist yet.
void storeRunningGame(Poker::cdm::CClientDataModel& model) {
    model.tables().addTableGame(kMidGameTable, 0, kMidGame);
    Poker::CClientGameState dealt = midGameState(1);
    model.games().applyGameState({}, dealt);
    Poker::CClientGameState betting = midGameState(2);
    betting.seats[0].bet = kBet;
    betting.seats[0].stack = 1000 - kBet;
    Poker::CAnimationEvent bet(Poker::CAnimationEvent::AT_CHANGE_BET);
    bet.seatIdx = 0;
    model.games().applyGameState({bet}, betting);
    while (model.notificationQueue().pop()) {
    }
}

template <class TWindow>
class CommonWindowOpenedMidGame : public ::testing::Test {};
using Windows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowOpenedMidGame, Windows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowOpenedMidGame, TheWindowDrawsTheRunningGameOnceItIsUp) {
    dlgtest::CModel m;
    wintest::configureByServer(*m.model);
    storeRunningGame(*m.model);
    wintest::useCheckoutSkins(kMidGameTable);
    const Poker::CTableInfo info = wintest::table(kMidGameTable);
    auto window = wintest::openWindow<TypeParam>(m, info);
    ASSERT_TRUE(window->isWindow());
    const Poker::gui::CGameDataHelperBase& helper = *window->gameDataHelper();
    // Ends as soon as the window has drawn it.
    EXPECT_TRUE(dlgtest::waitFor([&] { return helper.drawingState().gameId == kMidGame; }, 60000))
        << "drawn game " << helper.drawingState().gameId;
    const Poker::CClientGameStateBase& drawn = helper.drawingState();
    ASSERT_EQ(drawn.seats.size(), 6u);
    EXPECT_EQ(drawn.seats[0].bet, kBet) << "the newest state, with the bet";
    EXPECT_EQ(drawn.tableState, 2);
    EXPECT_EQ(drawn.activeIdx, 1u);
    window->destroy();
}

}  // namespace
