// The poker table window's option check boxes without a room: which of them
// show for the client's seat by the kind of table, the seat's state and the
// common part's sit-out mode, and their states across a rebuild of the
// controls.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iwindow.h"

namespace optionboxes {

using Poker::CClientGameState;
using Poker::forms::ITableDialog;
using EControl = ITableDialog::EControl;



// A real-money cash hold'em table that offers insurance, straddles and run
// it twice; each case changes what it tests.
Poker::CTableInfo offeringTable(std::uint32_t id) { return pokerwindowtest::realMoneyTable(id, 0x4000 | 0x20); }

// Two players between hands: the client at seat 0 with the given flags.
std::shared_ptr<CClientGameState> between(std::uint32_t clientFlags, std::uint64_t clientIdx = 0) {
    auto state = std::make_shared<CClientGameState>(6);
    state->tableState = 0;
    state->gameType = 72;
    state->potType = 'U';
    state->clientIdx = clientIdx;
    state->seats[0].playerId = 4242;
    state->seats[0].stack = 2000;
    state->seats[0].status = clientFlags;
    state->seats[1].playerId = 7;
    state->seats[1].stack = 2000;
    return state;
}

bool shown(ITableDialog& window, EControl control) {
    Poker::scl::IWindow* w = window.controlWindow(control);
    return w != nullptr && w->isWindow() && !w->isHidden();
}

using PokerTableOptionBoxes = pokerwindowtest::CPokerWindowTest;

TEST_F(PokerTableOptionBoxes, EachBoxShowsOnlyWhileItAppliesToTheClientsSeat) {
    struct Case {
        const char* label;
        std::function<void(Poker::CTableInfo&)> table;
        std::shared_ptr<CClientGameState> state;
        std::uint32_t sitOutMode;
        std::set<EControl> expected;  // of the boxes below, those shown
    };
    const auto same = [](Poker::CTableInfo&) {};
    const std::set<EControl> all = {EControl::SitOutNextBB, EControl::Blind,    EControl::Muck,
                                    EControl::RunItTwice,   EControl::Insurance, EControl::Straddle,
                                    EControl::BankUp,       EControl::Ante,      EControl::AutoDiscard};
    const Case cases[] = {
        {"seated at a table that offers everything", same, between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance,
          EControl::Straddle, EControl::BankUp}},
        {"sitting out", same, between(Poker::SEAT_AWAY), 0, {}},
        {"not seated", same, between(0, 255), 0, {}},
        {"sit-out mode 1 leaves the next big blind to the sit-out box", same, between(0), 1,
         {EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance, EControl::Straddle,
          EControl::BankUp}},
        {"a tournament table", [](Poker::CTableInfo& t) { t.tour = 77; }, between(0), 0,
         {EControl::Muck, EControl::RunItTwice, EControl::Insurance}},
        {"play money: no bank-up", [](Poker::CTableInfo& t) { t.MT = 'P'; }, between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance,
          EControl::Straddle}},
        {"fixed limit: no run it twice, no straddle flag",
         [](Poker::CTableInfo& t) {
             t.PType = 'F';
             t.tableFlags = 0x4000;
         },
         between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::Insurance, EControl::BankUp}},
        {"an ante table", [](Poker::CTableInfo& t) { t.ante = 5; }, between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance,
          EControl::Straddle, EControl::BankUp, EControl::Ante}},
        {"an ante the table posts itself", [](Poker::CTableInfo& t) {
             t.ante = 5;
             t.gameAnteType = 'A';
         },
         between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance,
          EControl::Straddle, EControl::BankUp}},
        {"pineapple hold'em before the discard", [](Poker::CTableInfo& t) { t.GT = 74; }, between(0), 0,
         {EControl::SitOutNextBB, EControl::Blind, EControl::Muck, EControl::RunItTwice, EControl::Insurance,
          EControl::Straddle, EControl::BankUp, EControl::AutoDiscard}},
    };
    std::uint32_t id = 9400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Poker::CTableInfo table = offeringTable(++id);
        c.table(table);
        auto window = open(table);
        ASSERT_TRUE(window->isWindow());
        window->m_sitOutMode = c.sitOutMode;
        window->dataHelper()->setDrawingState(c.state);
        window->updateTableOptionCheckBoxes();
        for (EControl control : all)
            EXPECT_EQ(c.expected.count(control) == 1, shown(*window, control)) << static_cast<int>(control);
        window->destroy();
    }
}

// The two sit-out boxes share the sit-out mode: a box that stops applying
// is also unticked, so that a hidden box never sits the player out.
TEST_F(PokerTableOptionBoxes, TheSitOutModeSharesTheTwoSitOutBoxes) {
    auto window = open(offeringTable(9501));
    ASSERT_TRUE(window->isWindow());
    window->dataHelper()->setDrawingState(between(0));
    Poker::scl::ICheckBox* nextBB = window->checkBox(EControl::SitOutNextBB);
    Poker::scl::ICheckBox* sitOut = window->m_chkSitOut;
    ASSERT_TRUE(nextBB != nullptr && sitOut != nullptr);
    struct Step {
        std::uint32_t mode;
        bool nextBBShown;
        bool sitOutShown;
    };
    for (const Step& step : {Step{0, true, true}, Step{1, false, true}, Step{2, true, false}, Step{0, true, true}}) {
        SCOPED_TRACE(step.mode);
        nextBB->setChecked(true, false);
        sitOut->setChecked(true, false);
        window->m_sitOutMode = step.mode;
        window->updateTableOptionCheckBoxes();
        EXPECT_EQ(step.nextBBShown, shown(*window, EControl::SitOutNextBB));
        EXPECT_EQ(step.nextBBShown, nextBB->isChecked()) << "unticked when it stops applying";
        EXPECT_EQ(step.sitOutShown, !Poker::scl::WIN(sitOut)->isHidden());
        EXPECT_EQ(step.sitOutShown, sitOut->isChecked());
    }
    window->destroy();
}

TEST_F(PokerTableOptionBoxes, PreActionQueriesReadTheirBoxes) {
    auto window = open(offeringTable(9502));
    ASSERT_TRUE(window->isWindow());
    window->checkBox(EControl::BetRaise)->setChecked(true, false);
    window->checkBox(EControl::BetRaiseAny)->setChecked(false, false);
    EXPECT_TRUE(window->isBetRaiseChecked()) << "the plain box alone is enough";
    window->checkBox(EControl::BetRaise)->setChecked(false, false);
    EXPECT_FALSE(window->isBetRaiseChecked());
    window->checkBox(EControl::BetRaiseAny)->setChecked(true, false);
    EXPECT_TRUE(window->isBetRaiseChecked());
    window->checkBox(EControl::CheckCall)->setChecked(true, false);
    EXPECT_EQ(window->checkCallMode() == 1, window->isCheckCallChecked(1));
    EXPECT_FALSE(window->isCheckCallChecked(window->checkCallMode() + 1));
    window->destroy();
}

// A rebuild of the window (a skin change, a mixed game's next game) keeps
// what the player had ticked.
TEST_F(PokerTableOptionBoxes, TicksSurviveARebuildOfTheControls) {
    auto window = open(offeringTable(9503));
    ASSERT_TRUE(window->isWindow());
    window->dataHelper()->setDrawingState(between(0));
    const EControl ticked[] = {EControl::SitOutNextBB, EControl::Ante, EControl::CheckFold, EControl::BetRaiseAny,
                               EControl::StandPat};
    for (EControl control : ticked) window->checkBox(control)->setChecked(true, false);
    window->checkBox(EControl::Blind)->setChecked(false, false);
    window->ReinitDialog(false);
    ASSERT_TRUE(window->isWindow());
    for (EControl control : ticked) EXPECT_TRUE(window->isChecked(control)) << static_cast<int>(control);
    EXPECT_FALSE(window->isChecked(EControl::Blind));
    EXPECT_FALSE(window->isChecked(EControl::Fold));
    window->destroy();
}

}  // namespace optionboxes
