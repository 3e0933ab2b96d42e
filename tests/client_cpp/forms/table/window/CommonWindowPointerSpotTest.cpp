// The pointer at the table window, with real mouse events on the X server:
// the hand cursor over the add-chips spot and a click on it adds money or
// rebuys; the poker and rummy windows' hooks hear where the pointer was;
// the table under the pointer becomes active when the player wants it,
// unless a window of its own is in front.

#include <gtest/gtest.h>

#include <QtGui/QContextMenuEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "gui/table/scene/TableGraphicsDataBase.h"

namespace {

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kSpotTable = 2830;
constexpr std::uint32_t kSpotPlayer = 91;

class CSpotWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    // No seat anywhere: only the spot counts.
    std::uint64_t seatAtPoint(const Poker::scl::CPoint&) override { return ITableDialogCommon::kNoSeat; }
    void addMoneyMenuItemClicked() override { added.push_back("money"); }
    void rebuyMenuItemClicked() override { added.push_back("rebuy"); }
    void onTableHook1(const Poker::scl::CPoint& p) override { hooks.push_back("1 " + at(p)); }
    void onTableHook3(const Poker::scl::CPoint& p) override { hooks.push_back("3 " + at(p)); }
    void onTableHook4(const Poker::scl::CPoint& p, bool left, bool right) override {
        hooks.push_back("4 " + at(p) + (left ? " left" : "") + (right ? " right" : ""));
    }
    void activateTableWindow(bool moveCursor) override {
        activations.push_back(moveCursor);
        ITableDialogCommon::activateTableWindow(moveCursor);
    }
    static std::string at(const Poker::scl::CPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    void seat(std::uint64_t clientSeat) {
        gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(
            tabletest::stateWith(kSpotTable, {{kSpotPlayer, 0}, {6, 0}, {0, 0}}, clientSeat)));
    }
    // The chat input stands in for the chat web view.
    Poker::scl::IWindow* chatWebViewWindow() override { return chatView; }
    Poker::scl::IWindow* chatView = nullptr;
    std::vector<std::string> added;
    std::vector<std::string> hooks;
    std::vector<bool> activations;
};

class CommonWindowPointerSpot : public ::testing::Test {
protected:
    void SetUp() override { open(wintest::table(kSpotTable)); }
    void open(const Poker::CTableInfo& info) {
        m_window.reset();
        wintest::useCheckoutSkins(kSpotTable);
        m_window = wintest::openWindow<CSpotWindow>(m_model, info);
        ASSERT_TRUE(m_window->waitShown());
        auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsDataBase*>(m_window->tableGraphics());
        ASSERT_NE(graphics, nullptr);
        // The rake information picture at (200, 150), 80 by 40.
        graphics->m_rakeInfoImage = Poker::scl::CImageWithPoint(200, 150, 80, 40);
        m_window->seat(0);
    }
    QWidget* form() const { return m_window->widget(); }
    QWidget* under(const QPoint& p) const {
        QWidget* child = form()->childAt(p);
        return child != nullptr ? child : form();
    }
    // A move as the X server reports it to the widget under the pointer.
    void move(const QPoint& p, Qt::MouseButtons held = Qt::NoButton) {
        QWidget* target = under(p);
        QMouseEvent event(QEvent::MouseMove, target->mapFrom(form(), p), form()->mapToGlobal(p), Qt::NoButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void press(const QPoint& p) {
        QWidget* target = under(p);
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form(), p));
    }
    void release(const QPoint& p) {
        QWidget* target = under(p);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form(), p));
        dlgtest::spin(50);
    }

    dlgtest::CModel m_model;
    std::unique_ptr<CSpotWindow> m_window;
};

TEST_F(CommonWindowPointerSpot, TheAddChipsSpotShowsTheHandAndAddsMoney) {
    ITableDialogCommon& common = *m_window;
    const QPoint spot(240, 170);
    const QPoint beside(300, 170);
    move(spot);
    EXPECT_EQ(common.m_cursorKind, 2);
    EXPECT_EQ(form()->cursor().shape(), Qt::PointingHandCursor);
    move(beside);
    EXPECT_EQ(common.m_cursorKind, 0);
    EXPECT_EQ(form()->cursor().shape(), Qt::ArrowCursor);

    // A click on the spot adds money, after the click.
    press(spot);
    release(spot);
    EXPECT_EQ(m_window->added, std::vector<std::string>{"money"});
    // Pressed on the spot, released beside it: nothing.
    press(spot);
    release(beside);
    EXPECT_EQ(m_window->added.size(), 1u);

    // A watcher has no spot.
    m_window->seat(255);
    move(spot);
    EXPECT_EQ(common.m_cursorKind, 0);
    press(spot);
    release(spot);
    EXPECT_EQ(m_window->added.size(), 1u);
}

TEST_F(CommonWindowPointerSpot, AtATournamentTheSpotRebuysOnlyWhereRebuysAreAllowed) {
    for (const std::uint32_t flags : {0u, ITableDialogCommon::kTournamentFlagRebuys}) {
        Poker::CTournamentInfoEx tournament;
        tournament.id = 661;
        tournament.flags = flags;
        m_model.model->tournaments().updateTournamentInfoEx(tournament);
        open(wintest::table(kSpotTable, 72, tournament.id));
        press(QPoint(240, 170));
        release(QPoint(240, 170));
        EXPECT_EQ(m_window->added, flags != 0 ? std::vector<std::string>{"rebuy"} : std::vector<std::string>{})
            << flags;
    }
}

TEST_F(CommonWindowPointerSpot, TheHooksHearWhereThePointerWas) {
    const QPoint from(420, 260);
    const QPoint to(430, 275);
    press(from);
    move(to, Qt::LeftButton);
    release(to);
    EXPECT_EQ(m_window->hooks, (std::vector<std::string>{"4 420,260 left", "3 430,275", "1 430,275"}));
    // A watcher's press is no seated press.
    m_window->hooks.clear();
    m_window->seat(255);
    press(from);
    release(from);
    EXPECT_EQ(m_window->hooks, std::vector<std::string>{"1 420,260"});
}

TEST_F(CommonWindowPointerSpot, TheTableUnderThePointerBecomesActiveUnlessItsOwnWindowIsInFront) {
    const QPoint inside(420, 260);
    m_window->m_tableHotKeys.m_activateTableOnMouseMove = false;
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other)) GTEST_SKIP() << "the X server activates no window";
    move(inside);
    EXPECT_TRUE(m_window->activations.empty()) << "the option is off";

    m_window->m_tableHotKeys.m_activateTableOnMouseMove = true;
    m_window->m_tableHotKeys.m_useMoveCursorOnActiveTable = true;
    move(inside);
    EXPECT_EQ(m_window->activations, std::vector<bool>{true});
    EXPECT_TRUE(QTest::qWaitForWindowActive(form()));

    // A dialog of the table in front keeps its place.
    QDialog own(form());
    own.resize(200, 100);
    own.show();
    own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    m_window->activations.clear();
    move(inside);
    EXPECT_TRUE(m_window->activations.empty());
}

TEST_F(CommonWindowPointerSpot, AChatWebViewWithTheFocusKeepsItsOwnContextMenu) {
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* view = Poker::scl::WIN(common.m_reChatEdit.get());
    if (!view->isWindow() || view->isHidden()) GTEST_SKIP() << "the base skin shows no chat input";
    m_window->chatView = view;
    // The popup menu path answers false while a right-click sit-down runs,
    // so that a true answer is the chat view's.
    common.m_rightClickSitDown = true;
    QWidget* widget = qobject_cast<QWidget*>(view->qObject());
    const QPoint inView = widget->mapTo(form(), widget->rect().center());
    const QPoint outside(5, 5);
    ASSERT_FALSE(widget->geometry().contains(widget->parentWidget()->mapFrom(form(), outside)));
    const auto menuAt = [&](const QPoint& p, QContextMenuEvent::Reason reason) {
        QContextMenuEvent event(reason, p, form()->mapToGlobal(p));
        QApplication::sendEvent(form(), &event);
        return event.isAccepted();
    };
    form()->window()->raise();
    form()->window()->activateWindow();
    view->setFocus();
    // The X server is shared by the programs of a test run: another
    // program's window may hold the keyboard focus for a while.
    if (!dlgtest::waitFor([&] { return Poker::scl::IWindow::getFocusWindow() == view; }, 5000))
        GTEST_SKIP() << "the keyboard focus is elsewhere";
    EXPECT_TRUE(m_window->formContextMenu(form()->mapToGlobal(outside), outside, false)) << "by keyboard";
    EXPECT_TRUE(m_window->formContextMenu(form()->mapToGlobal(inView), inView, true));
    EXPECT_FALSE(m_window->formContextMenu(form()->mapToGlobal(outside), outside, true));
    // As the X server's right click reports them.
    EXPECT_TRUE(menuAt(inView, QContextMenuEvent::Mouse));
    // Without the focus the view keeps nothing.
    m_window->chatView = nullptr;
    EXPECT_FALSE(m_window->formContextMenu(form()->mapToGlobal(inView), inView, true));
}

}  // namespace
