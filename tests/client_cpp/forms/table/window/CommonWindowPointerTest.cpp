// The pointer at the table window, with real mouse events on the X server:
// a click on a free seat sits down, a click on another player's seat opens
// the player menu, a release over another seat does nothing, a right-button
// sit-down holds the popup menu back, a double click next to a consumed
// click is no new click, and the hand cursor shows over a takeable seat.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "forms/table/TableCommonLoader.h"
#include "scl/ui/imenu.h"

namespace {

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kPointerTable = 2820;
constexpr std::uint32_t kPointerPlayer = 81;

// Seats lie in a row along the top of the table: seat n covers x from
// 100·n + 20 to 100·n + 99, y from 300 to 399.
class CPointerWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    std::uint64_t seatAtPoint(const Poker::scl::CPoint& p) override {
        if (p.y < 300 || p.y >= 400 || p.x % 100 < 20 || p.x >= 600) return ITableDialogCommon::kNoSeat;
        return static_cast<std::uint64_t>(p.x / 100);
    }
    bool canTakeSeatAt(std::uint64_t seat) override { return seat == 2 || seat == 3; }
    void sitDownButtonClicked(std::uint64_t seat) override { sitDowns.push_back(seat); }
    void playerMenuButtonClicked(std::uint64_t seat) override { playerMenus.push_back(seat); }
    void onSeatAreaClicked(const Poker::scl::CPoint& point, bool, bool) override { seatAreaClicks.push_back(point.x); }
    void setTableCursor(int kind) override {
        cursors.push_back(kind);
        ITableDialogCommon::setTableCursor(kind);
    }
    void seat(std::uint64_t clientSeat) {
        // Seats 0 and 1 taken (by the client when it sits at 0), 2 to 5 free.
        gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(tabletest::stateWith(
            kPointerTable, {{kPointerPlayer, 0}, {6, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, clientSeat)));
    }
    std::vector<std::uint64_t> sitDowns;
    std::vector<std::uint64_t> playerMenus;
    std::vector<int> seatAreaClicks;
    std::vector<int> cursors;
};

class CommonWindowPointer : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kPointerTable);
        const Poker::CTableInfo info = wintest::table(kPointerTable);
        m_window = wintest::openWindow<CPointerWindow>(m_model, info);
        ASSERT_TRUE(m_window->waitShown());
        m_window->seat(255);
    }
    // The table area under a point: the widget there (the form itself where
    // no control lies).
    QWidget* at(const QPoint& p) {
        QWidget* form = m_window->widget();
        QWidget* child = form->childAt(p);
        return child != nullptr ? child : form;
    }
    void press(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = at(p);
        QTest::mousePress(target, button, Qt::NoModifier, target->mapFrom(m_window->widget(), p));
    }
    void release(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = at(p);
        QTest::mouseRelease(target, button, Qt::NoModifier, target->mapFrom(m_window->widget(), p));
        dlgtest::spin(50);
    }
    void click(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) {
        press(p, button);
        release(p, button);
    }

    dlgtest::CModel m_model;
    std::unique_ptr<CPointerWindow> m_window;
};

TEST_F(CommonWindowPointer, AClickOnASeatSitsDownOrOpensThePlayerMenu) {
    // A free seat: the sit-down, after the click.
    click({250, 350});
    EXPECT_EQ(m_window->sitDowns, std::vector<std::uint64_t>{2});
    // Pressed on one seat, released on another: nothing.
    press({250, 350});
    release({350, 350});
    EXPECT_EQ(m_window->sitDowns.size(), 1u);
    // Another player's seat: the player menu with the left button only.
    click({150, 350});
    click({150, 350}, Qt::RightButton);
    EXPECT_EQ(m_window->playerMenus, std::vector<std::uint64_t>{1});
    // Seated, a click on a free seat sits nowhere.
    m_window->seat(0);
    click({350, 350});
    EXPECT_EQ(m_window->sitDowns.size(), 1u);
    // The client's own seat opens no menu.
    click({50, 350});
    EXPECT_EQ(m_window->playerMenus.size(), 1u);
}

TEST_F(CommonWindowPointer, ARightButtonSitDownHoldsThePopupMenuBack) {
    ITableDialogCommon& common = *m_window;
    if (!common.m_playerContextMenu || common.m_playerContextMenu->isEmpty())
        GTEST_SKIP() << "the window has no popup menu";
    click({350, 350}, Qt::RightButton);
    EXPECT_EQ(m_window->sitDowns, std::vector<std::uint64_t>{3});
    EXPECT_TRUE(common.m_rightClickSitDown);
    EXPECT_FALSE(common.onTableContextMenu(Poker::scl::CPoint(350, 350)));
}

TEST_F(CommonWindowPointer, ADoubleClickNearAConsumedClickIsNoNewClick) {
    ITableDialogCommon& common = *m_window;
    struct SCase {
        int dx, dy;
        bool passed;
    } const cases[] = {{0, 0, false}, {10, -10, false}, {11, 0, true}, {0, -11, true}};
    for (const SCase& c : cases) {
        m_window->seatAreaClicks.clear();
        common.m_pressPoint = Poker::scl::CPoint(300, 200);
        common.m_clickConsumed = true;
        m_window->formMouseDoubleClick(QPoint(300 + c.dx, 200 + c.dy), true, false);
        EXPECT_EQ(!m_window->seatAreaClicks.empty(), c.passed) << c.dx << "," << c.dy;
        EXPECT_FALSE(common.m_clickConsumed);
    }
    // A move in between clears the mark: the double click is passed on.
    m_window->seatAreaClicks.clear();
    common.m_clickConsumed = true;
    QTest::mouseMove(m_window->widget(), QPoint(301, 201));
    dlgtest::spin(50);
    m_window->formMouseMove(QPoint(301, 201), false, false);
    m_window->formMouseDoubleClick(QPoint(300, 200), true, false);
    EXPECT_EQ(m_window->seatAreaClicks.size(), 1u);
}

TEST_F(CommonWindowPointer, TheHandCursorShowsOverASeatThePlayerCanTake) {
    ITableDialogCommon& common = *m_window;
    m_window->formMouseMove(QPoint(250, 350), false, false);
    EXPECT_EQ(common.m_cursorKind, 1);
    m_window->formMouseMove(QPoint(360, 350), false, false);
    EXPECT_EQ(common.m_cursorKind, 1);
    m_window->formMouseMove(QPoint(150, 350), false, false);
    EXPECT_EQ(common.m_cursorKind, 0);
    // Set and unset once each.
    EXPECT_EQ(m_window->cursors, (std::vector<int>{1, 0}));
    EXPECT_EQ(m_window->widget()->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

// --- the commands of buttons and menus reach the window's operations ----------------------------

namespace {

class CCommandWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    void sendSitOutCommand() override { ran.push_back("sit out"); }
    void addMoneyButtonClicked() override { ran.push_back("add money"); }
    void rebuyMenuItemClicked() override { ran.push_back("rebuy"); }
    void optionMenuItemClicked(int id) override { ran.push_back("option " + std::to_string(id)); }
    void togglePlayerChatBlock(std::uint64_t seat) override { ran.push_back("block " + std::to_string(seat)); }
    void tableInfoButtonClicked() override { ran.push_back("table info"); }
    void resumeClubTableButtonClicked() override { ran.push_back("resume club"); }
    void sitOutOnAllTablesMenuItemClicked() override { ran.push_back("sit out everywhere"); }
    void dealerChatCheckBoxClicked() override { ran.push_back("dealer chat"); }
    std::vector<std::string> ran;
};

TEST(CommonWindowCommands, ButtonsAndMenuItemsReachTheWindowsOperations) {
    dlgtest::CModel model;
    wintest::useCheckoutSkins(kPointerTable + 1);
    const Poker::CTableInfo info = wintest::table(kPointerTable + 1);
    const auto opened = wintest::openWindow<CCommandWindow>(model, info);
    CCommandWindow& window = *opened;
    window.takeCommands = false;
    std::unique_ptr<Poker::scl::IMenu> menu(
        Poker::scl::IMenu::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, false));
    std::unique_ptr<Poker::scl::IMenuItem> item(
        Poker::scl::IMenuItem::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, "item", 0));
    item->setData(4);
    for (int id : {40104, 41673, 41674, 41709, 41682, 40174}) window.menuItemClicked(menu.get(), item.get(), id);
    EXPECT_EQ(window.ran, (std::vector<std::string>{"option 40104", "add money", "rebuy", "block 4",
                                                    "sit out everywhere", "dealer chat"}));
    window.ran.clear();
    Poker::forms::runTableCommand(window, Poker::forms::ETableCommand::sitOut, 11706);
    Poker::forms::runTableCommand(window, Poker::forms::ETableCommand::tableInfo, 11774);
    Poker::forms::runTableCommand(window, Poker::forms::ETableCommand::resumeClub, 11760);
    EXPECT_EQ(window.ran, (std::vector<std::string>{"sit out", "table info", "resume club"}));
}

}  // namespace
