// What the table window does with the game states its step run applies:
// the action buttons give way once the run applied a state (a redraw
// without a step run leaves them); a data model that was never configured by a
// server shows an empty table; a new game clears the client's noticed turn;
// a log-out lets the human check start afresh.

#include <gtest/gtest.h>

#include <memory>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/TablesStore.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "gui/table/GameDataHelperBase.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kAppliedTable = 2931;
constexpr std::uint32_t kAppliedGame = 77;

Poker::CClientGameState appliedStateOf(std::uint32_t gameId, std::int32_t tableState) {
    Poker::CClientGameState s(6);
    s.gameId = gameId;
    s.tableId = kAppliedTable;
    s.tableState = tableState;
    s.gameType = 72;
    for (std::size_t i = 0; i < 6; ++i) {
        s.seats[i].playerId = static_cast<std::uint32_t>(501 + i);
        s.seats[i].stack = 1000;
        s.seats[i].status = Poker::SEAT_DEALT;
    }
    return s;
}

// Two stored states of a game: dealt, then a bet.
void storeAppliedGame(Poker::cdm::CClientDataModel& model, std::uint32_t gameId) {
    model.tables().addTableGame(kAppliedTable, 0, gameId);
    Poker::CClientGameState dealt = appliedStateOf(gameId, 1);
    model.games().applyGameState({}, dealt);
    Poker::CClientGameState betting = appliedStateOf(gameId, 2);
    betting.seats[0].bet = 10;
    betting.seats[0].stack = 990;
    Poker::CAnimationEvent bet(Poker::CAnimationEvent::AT_CHANGE_BET);
    bet.seatIdx = 0;
    model.games().applyGameState({bet}, betting);
}

class CommonWindowAppliedState : public ::testing::Test {
protected:
    std::unique_ptr<wintest::CWidgetWindow> open() {
        wintest::useCheckoutSkins(kAppliedTable);
        const Poker::CTableInfo info = wintest::table(kAppliedTable);
        auto window = std::make_unique<wintest::CWidgetWindow>(m_model, info);
        window->initTable(info, 0, false);
        window->createTopLevelForm(nullptr);
        EXPECT_TRUE(window->isWindow());
        return window;
    }
    dlgtest::CModel m_model;
};

TEST_F(CommonWindowAppliedState, TheActionButtonsGiveWayWhenTheStepRunAppliesAState) {
    auto window = open();
    ITableDialogCommon& common = *window;
    ASSERT_FALSE(common.m_actionButtons.empty());
    Poker::gui::IActionButton& button = *common.m_actionButtons.front();
    // A redraw that applies no stored step (as the action clock's does)
    // leaves the buttons.
    common.showActionButton(button, true);
    window->onDrawingGameStateChanged(false);
    EXPECT_FALSE(common.isActionButtonHidden(button));
    // The step run applies the stored game's states: the buttons give way.
    storeAppliedGame(*m_model.model, kAppliedGame);
    window->CheckAnimationNeeded(false);
    EXPECT_TRUE(common.isActionButtonHidden(button));
}

TEST_F(CommonWindowAppliedState, AModelNeverConfiguredByAServerShowsAnEmptyTable) {
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured ? "configured" : "never configured");
        dlgtest::CModel fresh;
        if (configured) wintest::configureByServer(*fresh.model);
        ASSERT_EQ(fresh.model->isConfiguredOnce(), configured);
        wintest::useCheckoutSkins(kAppliedTable);
        const Poker::CTableInfo info = wintest::table(kAppliedTable);
        wintest::CWidgetWindow window(fresh, info);
        window.initTable(info, 0, false);
        storeAppliedGame(*fresh.model, kAppliedGame);
        window.CheckAnimationNeeded(false);
        const Poker::CClientGameStateBase& drawn = window.gameDataHelper()->drawingState();
        EXPECT_EQ(drawn.gameId, configured ? kAppliedGame : 0u);
        EXPECT_EQ(drawn.seats.size(), 6u) << "the empty table keeps its seats";
    }
}

TEST_F(CommonWindowAppliedState, ANewGameClearsTheClientsNoticedTurn) {
    const struct {
        const char* what;
        std::uint32_t gameId;
        bool noticedAfter;
    } cases[] = {{"a game", kAppliedGame, false}, {"no game id: nothing changes", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = open();
        Poker::gui::CGameDataHelperBase& helper = *window->gameDataHelper();
        helper.setDrawingState(std::make_shared<Poker::CClientGameState>(appliedStateOf(c.gameId, 1)));
        helper.m_clientTurnNoticed = true;
        window->onNTGameNew(Poker::cdm::CNotification(Poker::cdm::ntGameNew, kAppliedTable));
        EXPECT_EQ(helper.m_clientTurnNoticed, c.noticedAfter);
    }
}

TEST_F(CommonWindowAppliedState, ALogOutLetsTheHumanCheckStartAfresh) {
    auto window = open();
    ITableDialogCommon& common = *window;
    common.m_antiBotAttemptsLeft = 0;
    common.m_antiBotCheckTime = 12345;
    ASSERT_FALSE(common.isLoggedIn());
    window->onNotification(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntAuthorizationStateUpdated).get());
    EXPECT_EQ(common.m_antiBotAttemptsLeft, 3u);
    EXPECT_EQ(common.m_antiBotCheckTime, 0);
}

}  // namespace
