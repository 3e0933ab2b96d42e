// Chinese poker at the poker table window on the X server against the test
// room's dealer: the player is dealt thirteen cards, selects cards by
// clicks, puts them into a row by a click on the row, drags a card into
// another row, takes a row back with its button, fills the rows, plays them
// with the play button, and the room scores the arrangement it received;
// from the second hand of the batch on the results panel shows the points
// of the hands before (on a picture of the window).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PokerWindowRoom.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableChineseResultsPanel.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iwindow.h"

namespace pokertablechineseroomtest {

using Poker::CClientGameState;
using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kPlayerId = 4343;
constexpr std::uint32_t kTable = 1;
constexpr std::int32_t kPlay = 21;

class PokerTableChineseRoom : public pokerwindowtest::CPokerRoomTest {
public:
    using CPokerRoomTest::openAtRoomTable;
    using CPokerRoomTest::room;
    using CPokerRoomTest::run;

    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nrecord received.bin\nseed 3\ntable 1 chinese 2\nseat-at-login 1 0 1000\n"
                      "hand-pause 300\naction-clock 120000\nbot-delay 20\nlifetime 600\n",
                  {kTable});
    }

    std::shared_ptr<CClientGameState> latest() {
        const std::uint32_t game = model->tables().findLastTableGameId(kTable, 0, false);
        if (game == 0) return nullptr;
        auto poker = std::dynamic_pointer_cast<const CClientGameState>(model->games().getLatestGameState(game, false));
        return poker ? std::make_shared<CClientGameState>(*poker) : nullptr;
    }

    // The card indexes of the requests of the type (and move or command)
    // the room received, oldest first.
    std::vector<std::vector<int>> receivedIndexes(const char* type, const char* field, int value) {
        std::vector<std::vector<int>> out;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(message->getType().getName().c_str()) == type &&
                Poker::cdm::fieldValue<int>(*message, field) == value)
                out.push_back(Poker::cdm::listField<int>(*message, "cardIndexes"));
        return out;
    }
    std::vector<std::vector<int>> arrangementsSent() { return receivedIndexes("PlayerCommand", "command", 34); }

};

// The widget window over the room's table and the pointer on its form.
struct CChineseWindow {
    explicit CChineseWindow(PokerTableChineseRoom& test) {
        window = test.openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
        // The deal came before the window: it follows the stored game as on
        // the table's next game notification.
        window->CheckAnimationNeeded(false);
    }
    ~CChineseWindow() {
        if (window && window->isWindow()) window->destroy();
    }
    QWidget* form() const { return qobject_cast<QWidget*>(window->dialogWindow()->qObject()); }
    QWidget* at(const QPoint& p) const {
        QWidget* child = form()->childAt(p);
        return child != nullptr ? child : form();
    }
    void press(const QPoint& p) const {
        QWidget* target = at(p);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form(), p));
    }
    void moveHeld(const QPoint& p) const {
        // A move with the button held: QTest's move carries no buttons.
        QWidget* target = at(p);
        QMouseEvent move(QEvent::MouseMove, target->mapFrom(form(), p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    void release(const QPoint& p) const {
        QWidget* target = at(p);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form(), p));
        dlgtest::spin(20);
    }
    void click(const QPoint& p) const {
        press(p);
        release(p);
    }
    void clickControl(Poker::scl::IWindow* control) const {
        auto* widget = qobject_cast<QWidget*>(control->qObject());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        dlgtest::spin(20);
    }
    Poker::gui::CTableGraphicsData& graphics() const {
        return dynamic_cast<Poker::gui::CTableGraphicsData&>(*window->tableGraphics());
    }
    QPoint handCard(std::size_t slot) const {
        const auto rects = graphics().handSlotRects();
        const Poker::scl::CPosition& r = rects.at(slot);
        return QPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    // An empty place of the row (left of its cards, found on the form).
    QPoint emptyPlaceOfRow(std::int32_t row) const {
        for (int y = 0; y < 560; y += 3)
            for (int x = 0; x < 800; x += 3) {
                const Poker::scl::CPoint p(x, y);
                if (graphics().rowAtPoint(p) == row && graphics().placedCardAt(p) == -1) return QPoint(x + 4, y + 4);
            }
        return QPoint(-1, -1);
    }
    Poker::scl::IWindow* playButton() const {
        for (const auto& button : static_cast<Poker::forms::ITableDialogCommon&>(*window).m_actionButtons)
            if (button->getAction() == kPlay && Poker::scl::WIN(button.get())->isVisible())
                return Poker::scl::WIN(button.get());
        return nullptr;
    }
    bool panelShown() const {
        auto* panel = dynamic_cast<Poker::gui::IPokerDialog*>(window->chineseHandsResultsPanel());
        return panel != nullptr && panel->hasWindow() && panel->dialogWindow()->isVisible();
    }
    std::unique_ptr<Poker::forms::CWidgetTableDialog> window;
};

TEST_F(PokerTableChineseRoom, ThePlayerArrangesTheRowsByClicksAndDragsAndTheResultsFollow) {
    CChineseWindow w(*this);
    ASSERT_TRUE(w.window->isWindow());
    ASSERT_TRUE(w.window->isChineseTable());
    ASSERT_TRUE(run([&] {
        auto state = latest();
        return state && state->tableState == 1 && state->clientIdx == 0 && w.window->dataHelper()->isClientTurnWithTimeLeft() &&
               w.graphics().undistributedCards().size() == 13 && w.playButton() != nullptr;
    })) << "thirteen cards dealt and the player's turn: " << [&] {
        auto state = latest();
        if (!state) return std::string("no state");
        return std::string(state->toString(0).c_str()) + "\nturn " +
               std::to_string(w.window->dataHelper()->isClientTurnWithTimeLeft()) + " hand " +
               std::to_string(w.graphics().undistributedCards().size()) + " play " +
               std::to_string(w.playButton() != nullptr) + "\ndrawing " +
               w.window->dataHelper()->drawingState().toString(0).c_str() + " left " +
               std::to_string(w.window->dataHelper()->m_actionTimeLeftMs) + " scene " +
               std::to_string(w.window->tableScene() != nullptr);
    }();
    const std::uint32_t firstGame = latest()->gameId;
    Poker::gui::CTableGraphicsData& g = w.graphics();
    // The Chinese controls are up, the play button waits for the rows.
    for (EControl c : {EControl::SortCardsNone, EControl::SortCardsSuit, EControl::SortCardsValue, EControl::ClearFront,
                       EControl::ClearMiddle, EControl::ClearBack})
        EXPECT_TRUE(w.window->controlWindow(c)->isVisible()) << static_cast<int>(c);
    EXPECT_FALSE(w.playButton()->isEnabled()) << "no card placed yet";
    EXPECT_FALSE(w.window->controlWindow(EControl::ClearFront)->isEnabled());

    // Two cards selected by clicks, then put into the front row by a click
    // on the row: the selection moves there, the arrangement is sent.
    const int first = g.handSlotCards().at(0), second = g.handSlotCards().at(1);
    w.click(w.handCard(0));
    w.click(w.handCard(1));
    EXPECT_EQ((std::set<std::int32_t>{first, second}), g.selectedCards());
    const QPoint front = w.emptyPlaceOfRow(0);
    ASSERT_NE(-1, front.x()) << "the front row on the form";
    w.click(front);
    EXPECT_EQ(2u, g.chineseRows()[0].size());
    EXPECT_FALSE(g.hasSelectedCards());
    EXPECT_TRUE(w.window->chineseArrangementChanged());
    const Poker::CCardsSet cards = latest()->seats[0].cards;
    std::vector<std::int64_t> expected;
    for (int card : g.chineseRows()[0]) expected.push_back(static_cast<std::int64_t>(cards.indexOf(card)));
    expected.push_back(-1);
    expected.push_back(-1);
    EXPECT_EQ(expected, w.window->gameCardIndexes()) << "the front row's indexes, then the two row ends";
    const std::vector<int> wire(expected.begin(), expected.end());
    ASSERT_TRUE(run([&] { return !arrangementsSent().empty(); })) << "player command 34 reaches the room";
    EXPECT_EQ(wire, arrangementsSent().back());

    // A hand card dragged onto the middle row lands there.
    QPoint handFrom;
    for (std::size_t slot = 0; slot < g.handSlotRects().size() && handFrom.isNull(); ++slot)
        if (g.undistributedCardAt(Poker::scl::CPoint(w.handCard(slot).x(), w.handCard(slot).y())) != -1)
            handFrom = w.handCard(slot);
    const int dragged = g.undistributedCardAt(Poker::scl::CPoint(handFrom.x(), handFrom.y()));
    const QPoint middle = w.emptyPlaceOfRow(1);
    w.press(handFrom);
    w.moveHeld(handFrom + QPoint(20, -20));
    EXPECT_EQ(dragged, g.m_draggedCard);
    w.moveHeld(middle);
    w.release(middle);
    EXPECT_EQ(-1, g.m_draggedCard);
    ASSERT_EQ(1u, g.chineseRows()[1].size());
    EXPECT_EQ(dragged, g.chineseRows()[1][0]);

    // The front row's button takes its cards back.
    ASSERT_TRUE(w.window->controlWindow(EControl::ClearFront)->isEnabled());
    w.clickControl(w.window->controlWindow(EControl::ClearFront));
    EXPECT_TRUE(g.chineseRows()[0].empty());
    EXPECT_EQ(12u, g.undistributedCards().size());
    const std::vector<int> onlyMiddle = {-1, static_cast<int>(cards.indexOf(dragged)), -1};
    ASSERT_TRUE(run([&] { return arrangementsSent().back() == onlyMiddle; }))
        << "the arrangement without the front row is sent";

    // Each click on a row puts the hand's first card there until it is full.
    for (std::int32_t row = 0; row < 3; ++row) {
        for (int i = 0; i < 6; ++i) w.click(w.emptyPlaceOfRow(row));
        EXPECT_EQ(Poker::gui::CTableGraphicsData::kRowCapacity[static_cast<std::size_t>(row)],
                  g.chineseRows()[static_cast<std::size_t>(row)].size())
            << "row " << row << " filled, not beyond";
    }
    EXPECT_TRUE(g.undistributedCards().empty());
    const std::array<Poker::CCards, 3> played = g.chineseRows();
    ASSERT_TRUE(run([&] { return w.playButton() != nullptr && w.playButton()->isEnabled(); }));
    w.clickControl(w.playButton());
    ASSERT_TRUE(run([&] { return !receivedIndexes("PlayEx", "action", kPlay).empty(); }));
    const std::vector<int> sentRows = receivedIndexes("PlayEx", "action", kPlay).back();
    ASSERT_EQ(15u, sentRows.size()) << "3 indexes, -1, 5 indexes, -1, 5 indexes";
    EXPECT_EQ(-1, sentRows[3]);
    EXPECT_EQ(-1, sentRows[9]);
    EXPECT_EQ(13u, std::set<int>(sentRows.begin(), sentRows.end()).size() - 1) << "every card once";

    // The room took the rows as sent: its state puts the client's cards in
    // that order, and scores the hand.
    ASSERT_TRUE(run([&] {
        auto state = latest();
        return state && state->gameId == firstGame && state->tableState == 3;
    })) << "the first hand scored";
    const Poker::CCardsSet rows = latest()->seats[0].cards;
    for (int r = 0; r < 3; ++r) {
        Poker::CCards sorted = rows.getHandCards(r), mine = played[static_cast<std::size_t>(r)];
        std::sort(sorted.begin(), sorted.end());
        std::sort(mine.begin(), mine.end());
        EXPECT_EQ(mine, sorted) << "row " << r;
    }
    EXPECT_NE(0u, latest()->seats[0].status & Poker::SEAT_Y);

    // The second hand of the batch: the results panel shows the first hand's
    // points of the three players, and the window is drawn with it.
    ASSERT_TRUE(run([&] {
        auto state = latest();
        return state && state->chineseBatchCurrent == 2 && state->tableState == 1 &&
               w.window->chineseHandsResultsPanel() != nullptr &&
               w.window->chineseHandsResultsPanel()->resultsList() != nullptr && w.panelShown();
    })) << "the results panel from the second hand on";
    Poker::forms::ITableChineseHandsResultsPanel& panel = *w.window->chineseHandsResultsPanel();
    ASSERT_EQ(3, panel.listViewColumnCount(panel.resultsList()));
    std::int32_t sum = 0;
    std::vector<std::int32_t> shown;
    for (int column = 0; column < 3; ++column) {
        Poker::scl::CTouchedListViewCellData data;
        panel.listViewCellData(panel.resultsList(), 0, column, false, data);
        const std::string text = data.findItem("leftText")->m_text.c_str();
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(text[0] == '+' || text[0] == '-') << text;
        shown.push_back(std::stoi(text));
        sum += shown.back();
    }
    EXPECT_EQ(0, sum) << "the points of a hand add up to nothing";
    EXPECT_EQ(latest()->getHandResults(1).getPoints(kPlayerId), shown[0]) << "the client's seat is the first column";
    dlgtest::spin(200);
    const QImage shot = w.form()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("tvl_poker_chinese_table.png")));
}

}  // namespace pokertablechineseroomtest
