// The poker table window's option boxes clicked while the player sits at the
// test room's hold'em table: a click reaches the box's own handling through
// the sink the toolkit calls (the poker window's for its boxes, the common
// part's for the insurance box) and the player command reaches the wire; the
// table menu's "sit out at the next big blind on all tables", the return from
// away and the automatic discard of pineapple hold'em.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PokerWindowRoom.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace pokeroptionclicks {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kPlayerId = 4343;
constexpr std::uint32_t kTable = 1;

// What the toolkit does on a click: the box changes, then its sink hears of it.
void click(Poker::scl::ICheckBox* box, bool checked) {
    ASSERT_TRUE(box != nullptr && Poker::scl::WIN(box)->isWindow());
    ASSERT_NE(nullptr, box->m_eventProcessor);
    box->setChecked(checked, false);
    box->m_eventProcessor->checkBoxClicked(box);
}

class PokerTableOptionClicks : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        // Insurance and straddles offered, run it twice by the player's choice.
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 5\ntable 1 nl6 1\ntable-options 1 4020 P\n"
                      "seat-at-login 1 0 100000\nhand-pause 300\nlifetime 600\n"
                      "action-clock 3000\nbot-delay 100\nrecord received.bin\n",
                  {kTable});
        Poker::common::CPokerConfiguration::instance()->setProperty("useNoStraddle", true);
        window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
        ASSERT_TRUE(run([&] {
            const auto& state = window->dataHelper()->drawingState();
            return state.clientIdx != 255 && state.clientIdx < state.seats.size();
        })) << "seated at the room's table " << window->dataHelper()->drawingState().clientIdx << " "
             << window->dataHelper()->drawingState().seats.size() << " " << window->dataHelper()->drawingState().gameId;
    }

    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        Poker::common::CPokerConfiguration::instance()->setProperty("useNoStraddle", false);
    }

    // The requests the room received from the call on, up to a marker request
    // sent after it: by name, player commands with their code.
    std::vector<std::string> sentBy(const std::function<void()>& call) {
        const std::size_t before = cdmtest::readFrames(room->dir() + "/received.bin").size();
        call();
        pump->pumpNotifications();
        model->requestLobbyState(0);
        std::vector<std::string> names;
        run([&] {
            names.clear();
            const auto all = cdmtest::readFrames(room->dir() + "/received.bin");
            for (std::size_t i = before; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") return true;
                if (name == "PlayerCommand")
                    names.push_back(name + " " + std::to_string(Poker::cdm::fieldValue<int>(*all[i], "command")));
                else if (name == "ReturnFromAway")
                    names.push_back(name);
            }
            return false;
        });
        return names;
    }

    std::unique_ptr<Poker::forms::CWidgetTableDialog> window;
};

// Each box's click sends its command; the straddle boxes set their options,
// which exclude each other.
TEST_F(PokerTableOptionClicks, AClickedOptionBoxSendsItsCommand) {
    struct Case {
        const char* label;
        EControl box;
        bool checked;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"sit out at the next big blind", EControl::SitOutNextBB, true, {"PlayerCommand 19"}},
        {"back in at the next big blind", EControl::SitOutNextBB, false, {"PlayerCommand 20"}},
        {"straddle", EControl::Straddle, true, {"PlayerCommand 26"}},
        {"no straddle", EControl::NoStraddle, true, {"PlayerCommand 27"}},
        {"neither", EControl::NoStraddle, false, {"PlayerCommand 28"}},
        {"insurance, the common part's box", EControl::Insurance, true, {"PlayerCommand 35"}},
        {"no insurance", EControl::Insurance, false, {"PlayerCommand 36"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.sent, sentBy([&] { click(window->checkBox(c.box), c.checked); }));
        if (c.box == EControl::Straddle) EXPECT_TRUE(window->isAutoStraddle());
        if (c.box == EControl::NoStraddle) {
            EXPECT_EQ(c.checked, window->isNoStraddle());
            EXPECT_FALSE(window->isAutoStraddle()) << "never straddle clears straddle";
        }
    }
    EXPECT_TRUE(window->isWindow());
}

// The menu's "sit out at the next big blind on all tables" ticks this
// table's box and tells the server; the return from away leaves the box to
// the answer of the return request the common part sent.
TEST_F(PokerTableOptionClicks, TheMenuSitsOutAtTheNextBigBlindAndTheReturnKeepsItWhileAsked) {
    Poker::scl::IMenu& menu = *window->m_popupMenu;
    menu.addMenuItem(Poker::scl::IMenuItem::createInstance(menu.windowingSubsystem(), CStringUtf8("all"), 41711));
    EXPECT_EQ(std::vector<std::string>{"PlayerCommand 19"},
              sentBy([&] { window->menuItemClicked(&menu, menu.itemByCommandId(41711), 41711); }));
    EXPECT_TRUE(window->isSitOutNextBBChecked());
    EXPECT_FALSE(menu.itemByCommandId(41711)->isEnabled()) << "a table already sits out at the next big blind";

    // The return request is on its way when the poker part looks: the box stays.
    EXPECT_EQ(std::vector<std::string>{"ReturnFromAway"}, sentBy([&] { window->backButtonClicked(11613); }));
    EXPECT_TRUE(window->isSitOutNextBBChecked());
}

// The client's seat carries its turn mark while the turn waits for the
// player; a move sent takes the mark away until the next turn.
TEST_F(PokerTableOptionClicks, AnAnsweredTurnTakesTheMarkFromTheClientsSeat) {
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsDataBase*>(window->tableGraphics());
    ASSERT_NE(nullptr, graphics);
    const auto turn = [&] {
        const auto* state = dynamic_cast<const Poker::CClientGameState*>(&window->dataHelper()->drawingState());
        return state != nullptr && window->dataHelper()->isClientTurnWithTimeLeft() &&
               !state->availableActions.empty() && window->isActionPanelVisible();
    };
    ASSERT_TRUE(run(turn)) << "the player's turn";
    const auto& state = dynamic_cast<const Poker::CClientGameState&>(window->dataHelper()->drawingState());
    EXPECT_TRUE(graphics->showsTurnMark(state, state.clientIdx));
    const std::int32_t passive = state.availableActions.count(2) != 0 ? 2 : 1;
    const std::uint32_t game = state.gameId;
    const auto round = state.roundN;
    EXPECT_TRUE(window->performPlayerAction(passive, false, false));
    EXPECT_FALSE(graphics->m_highlightOwnTurn);
    EXPECT_FALSE(window->isActionPanelVisible()) << "the play controls hide";
    // The next turn of the player (a later round or hand) marks the seat again.
    ASSERT_TRUE(run([&] {
        const auto& now = window->dataHelper()->drawingState();
        return turn() && (now.gameId != game || now.roundN != round);
    })) << "the player's next turn";
    EXPECT_TRUE(graphics->m_highlightOwnTurn);
}

// Pineapple hold'em without a room: the automatic-discard box flips its
// option, and the option's change sends the discard choice (no card while
// automatic discarding is off) as command 34 every time.
using PokerTablePineapple = pokerwindowtest::CPokerWindowTest;

TEST_F(PokerTablePineapple, TheAutomaticDiscardBoxFlipsItsOption) {
    auto window = open(pokerwindowtest::pokerTable(9501, 74));
    ASSERT_TRUE(window->isWindow());
    Poker::scl::ICheckBox* box = window->checkBox(EControl::AutoDiscard);
    for (bool checked : {true, false}) {
        click(box, checked);
        EXPECT_EQ(checked, window->isAutoDiscard());
        EXPECT_EQ(checked, box->isChecked());
    }
    window->destroy();
}

}  // namespace pokeroptionclicks
