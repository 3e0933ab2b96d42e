// A table window's activation, bringing to the front and geometry, on both
// back ends: the popup panels close when another window becomes active (not
// when a window of the table itself does); an activated window tells the
// application manager it is the active table of a hand the client plays,
// and gives the focus to the chat input that waited for it; a window
// brought to the front while another is active brings the pointer in when
// its option says so; the mini-games window stays beside the table.

#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"
#include "forms/table/TableEmoticonPicker.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace activationtest {

using Poker::forms::ETableCommand;
using Poker::forms::ITableDialogCommon;
using Poker::scl::WIN;

constexpr std::uint32_t kTable = 2640;
constexpr std::uint32_t kClient = 4242;

class CActivationManager : public Poker::cc::CAppManager {
public:
    explicit CActivationManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
};

// The window's side panel buttons open their panels.
template <class TBase>
class CActivationWindow : public wintest::CCommonWindowOf<TBase> {
public:
    using wintest::CCommonWindowOf<TBase>::CCommonWindowOf;
    bool onTableCommand(ETableCommand command, std::uint64_t value) override {
        return this->runSidePanelCommand(command, value);
    }
};

using Windows = ::testing::Types<CActivationWindow<Poker::forms::CWidgetTableDialogCommon>,
                                 CActivationWindow<Poker::forms::CQuickTableDialogCommon>>;

struct BackendName {
    template <class T>
    static std::string GetName(int) {
        return std::is_base_of<Poker::forms::CQuickTableDialogCommon, T>::value ? "Quick" : "Widgets";
    }
};

template <class TWindow>
class CommonWindowActivation : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        m_manager = std::make_unique<CActivationManager>(&m_helper);
        Poker::cc::g_appManager = m_manager.get();
    }
    void TearDown() override {
        // The other window goes first, and the window system's activations
        // are handled before the next window is deleted.
        other.reset();
        dlgtest::spin(100);
        for (auto* w : {&window, &second})
            if (*w && (*w)->isWindow()) (*w)->destroy();
        dlgtest::spin(100);
        window.reset();
        second.reset();
        Poker::cc::g_appManager = nullptr;
        m_manager.reset();
    }
    std::unique_ptr<TWindow> openTable(std::uint32_t tableId) {
        wintest::useCheckoutSkins(tableId);
        auto opened = wintest::openWindow<TWindow>(m, wintest::table(tableId));
        opened->m_deleteOnClose = false;
        EXPECT_TRUE(opened->waitShown());
        return opened;
    }
    void open() {
        window = openTable(kTable);
        dlgtest::spin(100);
    }
    // Activates the table window; false when the server activates nothing.
    bool activateTable(TWindow& w) {
        if (QWidget* widget = w.widget()) {
            widget->window()->raise();
            widget->window()->activateWindow();
            return QTest::qWaitForWindowActive(widget->window());
        }
        w.quickWindow()->requestActivate();
        return QTest::qWaitForWindowActive(w.quickWindow());
    }
    bool isActive(TWindow& w) {
        return w.widget() != nullptr ? w.widget()->window()->isActiveWindow() : w.quickWindow()->isActive();
    }
    // Another application window becomes the active one.
    bool activateOther() {
        if (!other) other = std::make_unique<QWidget>();
        other->resize(200, 100);
        other->move(0, 0);
        other->show();
        other->activateWindow();
        return QTest::qWaitForWindowActive(other.get());
    }
    Poker::gui::IPokerPanel* shownPanel() {
        Poker::gui::IPokerPanel* found = nullptr;
        dlgtest::waitFor([&] {
            for (Poker::gui::IPokerPanel* panel : window->m_floatingPanels)
                if (dynamic_cast<Poker::forms::IEmoticonsPanel*>(panel) != nullptr && panel->hasWindow() &&
                    panel->dialogWindow()->isVisible() && !panel->isViewStackAnimating())
                    found = panel;
            return found != nullptr;
        });
        return found;
    }
    CActivationManager& manager() { return *m_manager; }

    dlgtest::CModel m;
    std::unique_ptr<TWindow> window;
    std::unique_ptr<TWindow> second;
    std::unique_ptr<QWidget> other;

private:
    Poker::main::CAppManagerHelper m_helper;
    std::unique_ptr<CActivationManager> m_manager;
};
TYPED_TEST_SUITE(CommonWindowActivation, Windows, BackendName);

TYPED_TEST(CommonWindowActivation, PopupPanelsCloseWhenAnotherWindowBecomesActive) {
    this->open();
    if (!this->activateTable(*this->window)) GTEST_SKIP() << "the X server activates no window";
    ASSERT_TRUE(this->window->runSidePanelCommand(ETableCommand::emoticons, 0));
    Poker::gui::IPokerPanel* panel = this->shownPanel();
    ASSERT_NE(panel, nullptr) << "the picker opened";
    const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
    if (!this->activateOther()) GTEST_SKIP() << "the X server activates no other window";
    EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000))
        << "another window became active: the popup panel closed";
}

TYPED_TEST(CommonWindowActivation, AnActivatedWindowOfAHandInPlayIsTheApplicationsActiveTable) {
    this->open();
    // The client is dealt in at seat 1.
    Poker::CClientGameState state =
        tabletest::stateWith(kTable, {{777, Poker::SEAT_DEALT}, {kClient, Poker::SEAT_DEALT}}, 1);
    state.tableState = 2;
    this->window->gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
    if (!this->activateOther()) GTEST_SKIP() << "the X server activates no window";
    // The chat input waits for the window's activation.
    ITableDialogCommon& common = *this->window;
    Poker::scl::IWindow* input = WIN(common.m_reChatEdit.get());
    const bool hasInput = input != nullptr && input->isWindow() && !input->isHidden();
    if (hasInput) common.m_focusTarget = input;
    ASSERT_EQ(this->manager().actingTableId(), 0u);

    ASSERT_TRUE(this->activateTable(*this->window));
    EXPECT_TRUE(dlgtest::waitFor([&] { return this->manager().actingTableId() == kTable; }, 5000))
        << "the manager learns the active table";
    if (hasInput) {
        EXPECT_TRUE(dlgtest::waitFor([&] { return common.m_focusTarget == nullptr; }, 5000));
        EXPECT_TRUE(dlgtest::waitFor([&] { return Poker::scl::IWindow::getFocusWindow() == input; }, 5000))
            << "the chat input has the focus";
    }
}

TYPED_TEST(CommonWindowActivation, AWindowBroughtToTheFrontBringsThePointerInWhenItsOptionIsOn) {
    this->open();
    if (!this->activateOther()) GTEST_SKIP() << "the X server activates no window";
    QWindow* handle = this->window->widget() != nullptr ? this->window->widget()->window()->windowHandle()
                                                        : static_cast<QWindow*>(this->window->quickWindow());
    // Room above and left of the window for the pointer.
    handle->setFramePosition(QPoint(100, 100));
    dlgtest::waitFor([&] { return handle->framePosition() == QPoint(100, 100); }, 2000);
    const QRect frame = handle->frameGeometry();
    const QPoint outside(frame.left() - 40, frame.top() - 40);
    if (!handle->screen()->geometry().contains(outside) || frame.contains(outside))
        GTEST_SKIP() << "no room beside the window";

    // The option off: the pointer stays.
    this->window->m_tableHotKeys.m_useMoveCursorOnActiveTable = false;
    QCursor::setPos(outside);
    if (QCursor::pos() != outside) GTEST_SKIP() << "the pointer cannot be placed here";
    this->window->bringToFront();
    EXPECT_EQ(QCursor::pos(), outside);

    ASSERT_TRUE(this->activateOther());
    this->window->m_tableHotKeys.m_useMoveCursorOnActiveTable = true;
    QCursor::setPos(outside);
    this->window->bringToFront();
    EXPECT_EQ(QCursor::pos(), handle->frameGeometry().center()) << "the pointer comes to the window's centre";

    // A pointer over the window already stays where it is.
    ASSERT_TRUE(this->activateOther());
    const QPoint inside = frame.topLeft() + QPoint(10, 10);
    QCursor::setPos(inside);
    this->window->bringToFront();
    EXPECT_EQ(QCursor::pos(), inside);
}

TYPED_TEST(CommonWindowActivation, TheMiniGamesWindowStaysBesideTheTable) {
    this->open();
    // Another window stands for the mini-games window.
    this->second = this->openTable(kTable + 1);
    ITableDialogCommon& common = *this->window;
    common.m_miniGamesWindow = this->second.get();
    QWindow* table = this->window->widget() != nullptr ? this->window->widget()->window()->windowHandle()
                                                       : static_cast<QWindow*>(this->window->quickWindow());
    QWindow* games = this->second->widget() != nullptr ? this->second->widget()->window()->windowHandle()
                                                       : static_cast<QWindow*>(this->second->quickWindow());
    const auto besideTable = [&] {
        const QRect frame = table->frameGeometry();
        return games->framePosition() == QPoint(frame.right() + 1, frame.top());
    };
    const QPoint from = table->framePosition();
    if (QWidget* widget = this->window->widget())
        widget->window()->move(from + QPoint(30, 20));
    else
        this->window->quickWindow()->setFramePosition(from + QPoint(30, 20));
    EXPECT_TRUE(dlgtest::waitFor(besideTable, 5000)) << "after a move";

    const QSize size = table->size();
    if (QWidget* widget = this->window->widget())
        widget->window()->resize(size + QSize(40, 0));
    else
        this->window->quickWindow()->resize(size + QSize(40, 0));
    EXPECT_TRUE(dlgtest::waitFor(besideTable, 5000)) << "after a resize";
    common.m_miniGamesWindow = nullptr;
}

}  // namespace activationtest
