// The control pass of the common controls: at most one full pass per
// 500 ms unless forced, and the waiting-list controls by the table's seats.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/ClientGameState.h"

namespace {

using Poker::forms::ITableDialogCommon;
using Poker::scl::WIN;

constexpr std::uint32_t kPassTable = 2680;

class CommonWindowControlPass : public ::testing::Test {
protected:
    std::unique_ptr<wintest::CWidgetWindow> open(std::uint32_t tableId, std::uint32_t tournament = 0) {
        wintest::useCheckoutSkins(tableId);
        const Poker::CTableInfo info = wintest::table(tableId, 72, tournament);
        auto window = wintest::openWindow<wintest::CWidgetWindow>(m_model, info);
        return window;
    }
    // The table's state with that many seats taken by other players.
    static void seatOthers(wintest::CWidgetWindow& window, std::size_t taken) {
        Poker::CClientGameState state(6);
        state.tableId = window.tableRecord().tableId;
        state.tableState = 1;
        for (std::size_t i = 0; i < taken; ++i) {
            state.seats[i].playerId = static_cast<std::uint32_t>(3000 + i);
            state.seats[i].nick = "Other";
            state.seats[i].stack = 500;
        }
        window.gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
    }
    dlgtest::CModel m_model;
};

TEST_F(CommonWindowControlPass, AtMostOnePassPerHalfSecondUnlessForced) {
    auto window = open(kPassTable);
    ITableDialogCommon& common = *window;
    window->forceEnableControls();
    const std::uint64_t first = common.m_controlPassCount;
    for (int i = 0; i < 20; ++i) window->EnableControls();
    EXPECT_EQ(common.m_controlPassCount, first) << "requests within 500 ms make no pass";
    window->forceEnableControls();
    EXPECT_EQ(common.m_controlPassCount, first + 1) << "a forced request passes at once";
    // Other handlers of the window ask for passes too; once the last pass
    // lies half a second back, the next request passes.
    ASSERT_TRUE(dlgtest::waitFor([&] { return window->getMsSinceLastUpdate() >= 500; }, 5000));
    const std::uint64_t before = common.m_controlPassCount;
    window->EnableControls();
    EXPECT_EQ(common.m_controlPassCount, before + 1) << "half a second later the next request passes";
    window->EnableControls();
    EXPECT_EQ(common.m_controlPassCount, before + 1);
}

TEST_F(CommonWindowControlPass, TheWaitingListControlsFollowTheSeats) {
    struct SCase {
        const char* label;
        std::uint32_t tournament;
        std::size_t taken;
        bool join;
        bool leave;
        bool state;
        bool hint;
    };
    const SCase cases[] = {
        {"cash table with free seats", 0, 3, false, false, false, true},
        {"full cash table", 0, 6, true, false, true, false},
        {"tournament table", 90, 6, false, false, false, false},
    };
    std::uint32_t tableId = kPassTable + 1;
    for (const SCase& c : cases) {
        auto window = open(tableId++, c.tournament);
        ITableDialogCommon& common = *window;
        seatOthers(*window, c.taken);
        window->forceEnableControls();
        EXPECT_EQ(!WIN(common.m_btnJoinWaitListControl.get())->isHidden(), c.join) << c.label;
        EXPECT_EQ(!WIN(common.m_btnLeaveWaitListControl.get())->isHidden(), c.leave) << c.label;
        EXPECT_EQ(!WIN(common.m_lblWaitListStateControl.get())->isHidden(), c.state) << c.label;
        if (c.tournament == 0)
            EXPECT_EQ(!WIN(common.m_stHintSitDown.get())->isHidden(), c.hint) << c.label;
    }
}

}  // namespace
