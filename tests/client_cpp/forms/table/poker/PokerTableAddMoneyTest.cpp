// The add-money prompt of the poker table window on states handed to its
// game data helper: a player whose chips ran out between hands is offered
// the add-money dialog once per game, after the update that found it, and
// again only after being dealt in with chips.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TableDialogImpl.h"

namespace pokertableaddmoneytest {

using Poker::forms::ITableDialog;

// The widget window; the add-money command is counted instead of run.
struct CWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    void addMoneyMenuItemClicked() override { ++prompts; }
    int prompts = 0;
};

struct CSeatState {
    std::uint32_t game;
    std::int32_t tableState;
    std::int64_t stack;
    std::int64_t bet;
    std::uint32_t flags;
};

// The client sits at seat 2 of six.
std::shared_ptr<Poker::CClientGameState> stateOf(const CSeatState& s, std::int32_t gameType = 72) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = s.game;
    state->gameType = gameType;
    state->potType = 'U';
    state->tableState = s.tableState;
    state->clientIdx = 2;
    state->activeIdx = 255;
    for (std::size_t i = 0; i < 4; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 800 + static_cast<std::uint32_t>(i);
        seat.status = Poker::SEAT_DEALT;
        seat.stack = 1000;
    }
    state->seats[2].stack = s.stack;
    state->seats[2].bet = s.bet;
    state->seats[2].status = s.flags;
    return state;
}

class PokerTableAddMoney : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<CWindow> open(std::uint32_t id, std::int32_t gameType = 72) {
        return CPokerWindowTest::open<CWindow>(pokerwindowtest::pokerTable(id, gameType));
    }

    // The state goes on screen; the deferred dialog gets its turn.
    static void show(CWindow& window, const CSeatState& s) {
        window.dataHelper()->setDrawingState(stateOf(s));
        window.onGameStateShown();
        dlgtest::spin(50);
    }
};

constexpr std::uint32_t kDealt = Poker::SEAT_DEALT;

// Busted between hands: one prompt for the game, none for its later
// states; dealt in again with chips, the mark goes, and the next bust
// prompts again. The dialog opens after the update, not inside it.
TEST_F(PokerTableAddMoney, ABustedPlayerIsPromptedOncePerGame) {
    std::unique_ptr<CWindow> window = open(9801);
    window->dataHelper()->setDrawingState(stateOf({50, 0, 0, 0, kDealt}));
    window->checkToShowAddMoneyDlg(0);
    EXPECT_EQ(50u, window->addMoneyPromptGameId());
    EXPECT_EQ(0, window->prompts) << "not from inside the update";
    EXPECT_TRUE(dlgtest::waitFor([&] { return window->prompts == 1; }));

    show(*window, {50, 0, 0, 0, kDealt});
    show(*window, {50, 3, 0, 0, kDealt});
    EXPECT_EQ(1, window->prompts) << "the same game";
    show(*window, {51, 1, 300, 20, kDealt | Poker::SEAT_AWAY});
    EXPECT_EQ(50u, window->addMoneyPromptGameId()) << "an away seat keeps the mark";
    show(*window, {51, 1, 300, 20, kDealt});
    EXPECT_EQ(0u, window->addMoneyPromptGameId()) << "dealt in with chips again";
    show(*window, {52, 3, 0, 0, kDealt});
    EXPECT_TRUE(dlgtest::waitFor([&] { return window->prompts == 2; }));
    EXPECT_EQ(52u, window->addMoneyPromptGameId());
    window->destroy();
}

// What keeps the prompt away, one case each (threshold 0 unless given).
TEST_F(PokerTableAddMoney, NoPromptWhileAHandRunsOrTheSeatMayNotAddMoney) {
    struct Case {
        const char* label;
        CSeatState seat;
        std::int64_t threshold;
        bool prompted;
    };
    const Case cases[] = {
        {"a hand running", {60, 1, 0, 0, kDealt}, 0, false},
        {"the hand's end", {60, 2, 0, 0, kDealt}, 0, false},
        {"chips left", {60, 0, 5, 0, kDealt}, 0, false},
        {"a bet counts as chips", {60, 3, 0, 5, kDealt}, 4, false},
        {"flag S", {60, 0, 0, 0, kDealt | Poker::SEAT_S}, 0, false},
        // Last: a prompt marks the game for the rest of the window's life.
        {"chips at the threshold", {60, 0, 5, 0, kDealt}, 5, true},
    };
    std::unique_ptr<CWindow> window = open(9811);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window->dataHelper()->setDrawingState(stateOf(c.seat));
        window->checkToShowAddMoneyDlg(c.threshold);
        EXPECT_EQ(c.prompted, window->addMoneyPromptGameId() != 0);
    }
    window->destroy();
}

// While a club buy-in waits for the club's owner no prompt opens; the
// waiting ends once chips arrive.
TEST_F(PokerTableAddMoney, AClubBuyInWaitingForItsOwnerHoldsThePromptBack) {
    std::unique_ptr<CWindow> window = open(9821);
    window->dataHelper()->m_tableInfo.club = 77;
    window->m_moneyRuleFlag2 = true;
    window->dataHelper()->setDrawingState(stateOf({70, 0, 0, 0, kDealt}));
    window->checkToShowAddMoneyDlg(0);
    EXPECT_EQ(0u, window->addMoneyPromptGameId());
    EXPECT_TRUE(window->m_moneyRuleFlag2) << "no chips yet";
    window->dataHelper()->setDrawingState(stateOf({70, 0, 500, 0, kDealt}));
    window->checkToShowAddMoneyDlg(0);
    EXPECT_FALSE(window->m_moneyRuleFlag1 || window->m_moneyRuleFlag2);
    EXPECT_EQ(0u, window->addMoneyPromptGameId());
    window->destroy();
}

// At Chinese poker a seat waiting for the batch (flag C) is also prompted
// when its stack is below the table's minimum buy-in.
TEST_F(PokerTableAddMoney, AChineseSeatBelowTheMinimumBuyInIsPrompted) {
    // A mixed-game table takes Chinese poker as its game without a new skin.
    std::unique_ptr<CWindow> window = open(9831, Poker::forms::kMixedGameType);
    ITableDialog::takeMixedGameChange(*window->dataHelper(), *stateOf({80, 0, 0, 0, kDealt}, 70));
    m.model->tables().setTableBuyInRange(9831, 400, 4000);
    window->dataHelper()->setDrawingState(stateOf({80, 0, 500, 0, kDealt | Poker::SEAT_C}, 70));
    window->checkToShowAddMoneyDlg(0);
    EXPECT_EQ(0u, window->addMoneyPromptGameId()) << "the stack covers the minimum";
    window->dataHelper()->setDrawingState(stateOf({80, 0, 300, 0, kDealt | Poker::SEAT_C}, 70));
    window->checkToShowAddMoneyDlg(0);
    EXPECT_EQ(80u, window->addMoneyPromptGameId()) << "below the minimum buy-in";
    window->destroy();
}

// The threshold: the table's smallest amount less one, raised above a
// fixed rake per hand where the table takes one.
TEST_F(PokerTableAddMoney, AFixedRakePerHandRaisesTheThreshold) {
    std::unique_ptr<CWindow> window = open(9841);
    Poker::CTableInfoPermanent& table = window->dataHelper()->m_tableInfo;
    const std::int64_t plain = window->addMoneyThreshold();
    EXPECT_GE(plain, 0);
    table.tableFlags = 0x400;
    table.fixedRakePerHandValue = 5;
    table.useFixedRakePerHand = 'E';
    EXPECT_EQ(6, window->addMoneyThreshold());
    table.useFixedRakePerHand = 'D';
    EXPECT_EQ(plain, window->addMoneyThreshold()) << "the table does not use it";
    table.useFixedRakePerHand = 'E';
    table.tableFlags = 0;
    EXPECT_EQ(plain, window->addMoneyThreshold()) << "no fixed rake at this table";
    window->destroy();
}

}  // namespace pokertableaddmoneytest
