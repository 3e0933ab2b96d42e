// The poker table window against the test room: the room's messages reach
// the window and change what it shows (a jackpot won at the table opens its
// message box, one won elsewhere does not), and the table options reach the
// wire as the player commands the table allows, while the player is seated
// at the room's hold'em table.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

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
#include "forms/table/TableQuickBetButtons.h"
#include "gui/ui/ichangecashbutton.h"
#include "gui/guiforegroundqueue.h"
#include "gui/table/TableForegroundQueue.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace pokertableroomtest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kPlayerId = 4343;
constexpr std::uint32_t kTable = 1;
constexpr std::uint32_t kOtherTable = 2;
const char* const kJackpotText = "Bad beat jackpot: Alice wins 5,000";
const char* const kOtherJackpotText = "Jackpot at another table";

// Whether a label of the window itself (not of a window it owns) shows the text.
bool showsText(QWidget* top, const QString& text) {
    for (QLabel* label : top->findChildren<QLabel*>())
        if (label->window() == top && label->isVisible() && label->text().contains(text)) return true;
    return false;
}

// The visible top-level windows showing that text.
std::vector<QWidget*> topLevelsShowing(const QString& text) {
    std::vector<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && showsText(top, text)) found.push_back(top);
    return found;
}

class PokerTableRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 5\ntable 1 nl6 1\ntable 2 nl6 1\ntable-options 1 20 Y\nseat-at-login 1 0 100000\n"
                      "hand-pause 300\nlifetime 600\naction-clock 3000\nbot-delay 100\nrecord received.bin\n"
                      "on GetPlayerLimits frames jackpots.bin\n",
                  {kTable, kOtherTable}, [](const std::string& dir) {
                      const auto jackpot = [](std::uint32_t table, const char* text) {
                          auto message = cdmtest::make("JackpotAwarded");
                          Poker::cdm::setField(*message, "tableId", static_cast<unsigned int>(table));
                          Poker::cdm::setField(*message, "message", CStringUtf8(text));
                          return message;
                      };
                      cdmtest::writeFrames(dir + "/jackpots.bin",
                                           {jackpot(kOtherTable, kOtherJackpotText), jackpot(kTable, kJackpotText)});
                  });
    }

    void TearDown() override {
        for (QWidget* top : topLevelsShowing(kJackpotText)) top->close();
    }

    // The player commands the room received for the table, in order. At the
    // table where the player sits, the wait-for-big-blind commands (1 and 2)
    // are left out: the window sends them by itself as the hands go,
    // whenever its box shows.
    std::vector<int> commandsReceived(std::uint32_t table) const {
        std::vector<int> commands;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin")) {
            if (std::string(message->getType().getName().c_str()) != "PlayerCommand" ||
                Poker::cdm::fieldValue<unsigned int>(*message, "tableId") != table)
                continue;
            const int command = Poker::cdm::fieldValue<int>(*message, "command");
            if (table != kTable || (command != 1 && command != 2)) commands.push_back(command);
        }
        return commands;
    }

    // The table's commands the room receives after the call, once `count` of
    // them came.
    std::vector<int> commandsAfter(const std::function<void()>& call, std::size_t count,
                                   std::uint32_t table = kTable) {
        const std::size_t before = commandsReceived(table).size();
        call();
        run([&] { return commandsReceived(table).size() >= before + count; }, count == 0 ? 1500 : 30000);
        if (count == 0) dlgtest::spin(500);
        std::vector<int> all = commandsReceived(table);
        return std::vector<int>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }

    template <class TWindow>
    void jackpotShownOnlyAtItsTable();
};

template <class TWindow>
void PokerTableRoom::jackpotShownOnlyAtItsTable() {
    std::unique_ptr<TWindow> window = openAtRoomTable<TWindow>(kTable);
    ASSERT_TRUE(window->isWindow());
    ASSERT_TRUE(run([&] { return window->dataHelper()->drawingState().gameId != 0; })) << "the table's game is shown";
    model->requestPlayerLimits('R', 0);
    QWidget* box = nullptr;
    ASSERT_TRUE(run([&] {
        const std::vector<QWidget*> shown = topLevelsShowing(kJackpotText);
        box = shown.empty() ? nullptr : shown.front();
        return box != nullptr;
    })) << "no jackpot message";
    EXPECT_EQ(QString::fromUtf8(window->getString("dlg.table.jackpot-awarded-caption").c_str()), box->windowTitle());
    EXPECT_EQ("Jackpot", box->windowTitle());
    // The jackpot of the other table shows nothing here, and this one once.
    run([] { return false; }, 500);
    EXPECT_TRUE(topLevelsShowing(kOtherJackpotText).empty());
    EXPECT_EQ(1u, topLevelsShowing(kJackpotText).size());
    // Drawn: the box's picture holds its text on its background.
    const QImage shot = box->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_LT(dlgtest::shareDiffering(shot, shot.pixel(1, 1)), 0.98) << "more than one colour";
    EXPECT_GT(dlgtest::shareDiffering(shot, shot.pixel(1, 1)), 0.01) << "something drawn on the background";
    box->close();
    window->destroy();
}


TEST_F(PokerTableRoom, AJackpotWonAtTheTableShowsItsMessageInTheWidgetWindow) {
    jackpotShownOnlyAtItsTable<Poker::forms::CWidgetTableDialog>();
}

TEST_F(PokerTableRoom, AJackpotWonAtTheTableShowsItsMessageInTheQuickWindow) {
    jackpotShownOnlyAtItsTable<Poker::forms::CQuickTableDialog>();
}

// Seated at a no-limit table that runs it twice and allows straddles, the
// options send their commands; at a table where the player has no seat only
// the boxes change.
TEST_F(PokerTableRoom, OptionsReachTheWireAsTheTableAllows) {
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
    ASSERT_TRUE(run([&] {
        const auto& state = window->dataHelper()->drawingState();
        return state.clientIdx != 255 && state.clientIdx < state.seats.size();
    })) << "seated at the room's table";
    struct Case {
        const char* label;
        std::function<void()> call;
        std::vector<int> commands;
    };
    const Case cases[] = {
        {"muck on", [&] { window->setMuckLosingHand(true); }, {12, 3}},
        {"muck off", [&] { window->setMuckLosingHand(false); }, {13, 4}},
        {"run it twice on", [&] { window->setRunItTwice(true); }, {17}},
        {"run it twice off", [&] { window->setRunItTwice(false); }, {18}},
        {"straddle", [&] { window->setAutoStraddle(true); }, {26}},
        {"no straddle", [&] { window->setAutoStraddle(false); }, {28}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.commands, commandsAfter(c.call, c.commands.size()));
    }
    EXPECT_FALSE(window->checkBox(EControl::Muck)->isChecked());

    ASSERT_TRUE(cdmtest::eventually([&] { return model->tables().getTableInfo(kOtherTable).tableId == kOtherTable; }));
    auto other = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kOtherTable);
    run([] { return false; }, 500);
    EXPECT_EQ(std::vector<int>{}, commandsAfter([&] { other->setMuckLosingHand(true); }, 0, kOtherTable)) << "no seat there";
    EXPECT_TRUE(other->checkBox(EControl::Muck)->isChecked());
    other->destroy();
    window->destroy();
}

// Seated, a ticked pre-action box remembers the highest bet it was ticked
// against ("any" boxes: -1) and stays the only one ticked; unticking
// changes nothing.
TEST_F(PokerTableRoom, APreActionBoxRemembersTheBetItWasTickedAgainst) {
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
    ASSERT_TRUE(run([&] {
        const auto& state = window->dataHelper()->drawingState();
        return state.clientIdx != 255 && state.clientIdx < state.seats.size() && state.getMaxBet() > 0;
    })) << "a hand with bets";
    const auto click = [&](EControl control, bool checked) {
        Poker::scl::ICheckBox* box = window->checkBox(control);
        box->setChecked(checked);
        static_cast<ITableDialog&>(*window).checkBoxClicked(box);
    };
    const std::int64_t highest = window->dataHelper()->drawingState().getMaxBet();
    click(EControl::CheckCall, true);
    EXPECT_EQ(highest, window->preActionMaxBet());
    click(EControl::CheckCallAny, true);
    EXPECT_EQ(-1, window->preActionMaxBet());
    EXPECT_FALSE(window->isChecked(EControl::CheckCall)) << "one move at a time";
    EXPECT_TRUE(window->isChecked(EControl::CheckCallAny));
    click(EControl::BetRaise, true);
    EXPECT_EQ(highest, window->preActionMaxBet());
    click(EControl::BetRaise, false);
    EXPECT_EQ(highest, window->preActionMaxBet()) << "unticking keeps it";
    window->destroy();
}

// At the player's turn the window waits in the foreground queue; a move it
// cannot make, and a move it sent, take it out.
TEST_F(PokerTableRoom, AMoveTakesTheWindowOutOfTheForegroundQueue) {
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    Poker::scl::IForm* form = window.get();
    ASSERT_TRUE(run([&] {
        const auto* state = dynamic_cast<const Poker::CClientGameState*>(&window->dataHelper()->drawingState());
        return state != nullptr && window->dataHelper()->isClientTurnWithTimeLeft() &&
               !state->availableActions.empty() && state->availableActions.count(25) == 0;
    })) << "the player's turn";
    const std::size_t before = queue.size();
    Poker::gui::CTableForegroundQueue::addForm(form);
    ASSERT_EQ(before + 1, queue.size());
    EXPECT_TRUE(window->performPlayerAction(25, false, false)) << "a straddle is not offered";
    EXPECT_EQ(before, queue.size());
    Poker::gui::CTableForegroundQueue::addForm(form);
    const auto& state = dynamic_cast<const Poker::CClientGameState&>(window->dataHelper()->drawingState());
    const std::int32_t passive = state.availableActions.count(2) != 0 ? 2 : 1;
    EXPECT_TRUE(window->performPlayerAction(passive, false, false));
    EXPECT_EQ(before, queue.size()) << "sent";
    window->destroy();
}

// With the advanced bet slider, a quick bet button on the table sets its
// amount and raises at once: an all-in button puts the smaller of the raise
// limit and the stack into the request.
TEST_F(PokerTableRoom, AQuickBetButtonSetsTheAmountAndRaisesAtOnce) {
    // The switches for this test only, whatever its outcome.
    struct CSwitches {
        CSwitches() { set(true); }
        ~CSwitches() { set(false); }
        static void set(bool on) {
            auto& config = *Poker::common::CPokerConfiguration::instance();
            for (const char* name : {"useChangeCashButtons", "useChangeCashButtonsOnTable", "useAdvancedBetSliderLogic"})
                config.setProperty(name, on);
        }
    } switches;
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
    ASSERT_NE(nullptr, window->changeCashButtons());
    Poker::gui::IChangeCashButton* quick = nullptr;
    const bool turn = run([&] {
        const auto* state = dynamic_cast<const Poker::CClientGameState*>(&window->dataHelper()->drawingState());
        if (state == nullptr || !window->dataHelper()->isClientTurnWithTimeLeft() ||
            state->availableActions.count(9) == 0)
            return false;
        for (const auto& button : window->changeCashButtons()->buttons())
            if (Poker::scl::WIN(button.get())->isWindow() && !Poker::scl::WIN(button.get())->isHidden())
                quick = button.get();
        return quick != nullptr;
    });
    ASSERT_TRUE(turn) << "a turn with a raise and a quick bet button";
    const auto state = dynamic_cast<const Poker::CClientGameState&>(window->dataHelper()->drawingState());
    const Poker::CClientSeat& seat = state.seats.at(state.clientIdx);
    const std::int64_t funds = std::min(state.maxRaiseFunds, seat.stack);
    quick->m_type = Poker::gui::cbtAllIn;
    window->buttonClicked(dynamic_cast<Poker::scl::IButton*>(quick));
    std::vector<std::shared_ptr<Poker::CMessage>> plays;
    ASSERT_TRUE(run([&] {
        plays.clear();
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(message->getType().getName().c_str()) == "PlayEx") plays.push_back(message);
        return !plays.empty();
    })) << "no move sent";
    EXPECT_EQ(9, Poker::cdm::fieldValue<int>(*plays.back(), "action"));
    EXPECT_EQ(funds, Poker::cdm::fieldValue<long long>(*plays.back(), "funds"));
    window->destroy();
}

}  // namespace pokertableroomtest
