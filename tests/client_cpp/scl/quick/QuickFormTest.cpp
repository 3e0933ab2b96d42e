// The QML form: its objects, the scroll view of a panel that does not fit,
// and the tap-and-hold gesture of its event watcher.

#include <memory>

#include <QtGui/QMouseEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/private/Quick/QtQuickFormEventWatcher.h"
#include "scl/base/sclfont.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iform.h"
#include "scl/ui/quick/sclquickform.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CTestQuickForm : public CQuickForm {
public:
    void formTapAndHold(const CPoint& pos) override {
        ++taps;
        lastTap = pos;
    }
    int taps = 0;
    CPoint lastTap;
};

class QuickFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_top = std::make_unique<CTestQuickForm>();
        m_top->createTopLevelForm(nullptr);
        ASSERT_TRUE(m_top->isWindow());
        m_top->setClientSize(100, 100);
    }
    void TearDown() override {
        m_panel.reset();
        m_top.reset();
        quicktest::processEvents();
    }
    CQuickForm& panel(int width, int height) {
        m_panel = std::make_unique<CQuickForm>();
        m_panel->createPanel(m_top.get());
        m_panel->setPosition(CPosition(0, 0, width, height, 0, 0));
        m_panel->showWindowImmediately(true);
        return *m_panel;
    }

    std::unique_ptr<CTestQuickForm> m_top;
    std::unique_ptr<CQuickForm> m_panel;
};

TEST_F(QuickFormTest, TheFactoryMakesQuickFormsWithTheirWindowFlags) {
    std::unique_ptr<IForm> form(IForm::createInstance(WindowingSubsystem::wsQuick));
    ASSERT_NE(dynamic_cast<CQuickForm*>(form.get()), nullptr);
    form->createDialog(nullptr);
    auto* window = qobject_cast<QQuickWindow*>(WIN(form.get())->qObject());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags().testFlag(Qt::Dialog));
    EXPECT_FALSE(window->flags().testFlag(Qt::WindowMinMaxButtonsHint));
    auto* top = qobject_cast<QQuickWindow*>(m_top->qObject());
    EXPECT_TRUE(top->flags().testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_TRUE(top->flags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(top->property("ownerScreen").isValid());
    EXPECT_EQ(top->color(), QColor(Qt::black));
}

TEST_F(QuickFormTest, APanelIsWrappedOnlyWhenItOverflowsItsParentByMoreThanTwoPixels) {
    CQuickForm& fits = panel(102, 50);
    EXPECT_EQ(qobject_cast<QtCustomQuickItem*>(fits.qObject()) != nullptr, true);
    fits.checkForScrollable(true);
    EXPECT_EQ(fits.getContentObject(), nullptr);

    CQuickForm& wide = panel(103, 50);
    wide.checkForScrollable(true);
    QQuickItem* view = wide.scrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("scrollView"));
    EXPECT_EQ(view->property("contentWidth").toReal(), 103.0);
    EXPECT_TRUE(view->isVisible());
    // The panel lives in the view's content; its parent is still the form.
    EXPECT_EQ(wide.getParent(true), m_top.get());
    // Growing the panel grows the view by as much; moving it moves the view.
    wide.setPosition(CPosition(0, 0, 123, 50, 0, 0));
    EXPECT_EQ(view->property("contentWidth").toReal(), 123.0);
    EXPECT_EQ(static_cast<int>(view->width()), 120);
    wide.setPosition(CPosition(4, 6, 123, 50, 0, 0));
    EXPECT_EQ(view->x(), 4.0);
    EXPECT_EQ(static_cast<QQuickItem*>(wide.qObject())->x(), 0.0);
    // Back within bounds: unwrapped at the view's place.
    wide.setPosition(CPosition(4, 6, 90, 50, 0, 0));
    wide.checkForScrollable(true);
    EXPECT_EQ(wide.getContentObject(), nullptr);
    EXPECT_EQ(static_cast<QQuickItem*>(wide.qObject())->x(), 4.0);
}

TEST_F(QuickFormTest, TheFormsContextMenuOpensOnlyForItsFocusedTextControls) {
    auto* window = qobject_cast<QQuickWindow*>(m_top->qObject());
    window->show();
    window->requestActivate();
    ASSERT_TRUE(quicktest::waitFor([&]() { return window->isExposed(); }));
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    label->applySkin(m_top.get(), CPosition(0, 0, 60, 20, 0, 0), CStringUtf8("label"), CFont(), 0, 1);
    struct CEditEvents : IEditEvents {
    } events;
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsQuick, &events));
    edit->applySkin(m_top.get(), CPosition(0, 30, 80, 20, 0, 0), CStringUtf8("text"), CFont(), 0, 2);
    WIN(label.get())->setFocus();
    EXPECT_FALSE(m_top->showContextMenu(CPoint(5, 5), CPoint(5, 5), false));
    WIN(edit.get())->setFocus();
    ASSERT_TRUE(quicktest::waitFor([&]() { return IWindow::getFocusWindow() == WIN(edit.get()); }));
    EXPECT_TRUE(m_top->showContextMenu(WIN(edit.get())->mapToGlobal(CPoint(5, 5)), CPoint(5, 35), false));
    // Another form's focus is not this form's.
    CQuickForm other;
    other.createTopLevelForm(nullptr);
    EXPECT_FALSE(other.showContextMenu(CPoint(5, 5), CPoint(5, 5), false));
}

TEST_F(QuickFormTest, APanelOutsideItsParentIsNeverWrapped) {
    CQuickForm& outside = panel(300, 50);
    outside.setPosition(CPosition(100, 0, 300, 50, 0, 0));
    outside.checkForScrollable(true);
    EXPECT_EQ(outside.getContentObject(), nullptr);
}

TEST_F(QuickFormTest, AHoldOfSevenHundredMillisecondsWithinFortyPixelsIsATapAndHold) {
    m_top->setGestureFlags(1);
    auto* watcher = qobject_cast<QtQuickFormEventWatcher*>(m_top->m_eventWatcher);
    ASSERT_NE(watcher, nullptr);
    watcher->grabTapAndHoldGesture(true);
    watcher->grabTapAndHoldGesture(true);
    EXPECT_EQ(watcher->recognizerCount(), 1);
    QObject* window = m_top->qObject();
    struct CMove {
        int dx;
        int dy;
        int taps;
    };
    const CMove moves[] = {{0, 0, 1}, {30, 10, 1}, {30, 11, 0}};
    for (const CMove& move : moves) {
        SCOPED_TRACE(move.dx * 100 + move.dy);
        m_top->taps = 0;
        const QPointF start(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, start, start, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        ASSERT_NE(watcher->activeGesture(Qt::TapAndHoldGesture), nullptr);
        const QPointF to(20 + move.dx, 20 + move.dy);
        QMouseEvent drag(QEvent::MouseMove, to, to, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &drag);
        quicktest::waitFor([&]() { return m_top->taps > 0; }, 1200);
        EXPECT_EQ(m_top->taps, move.taps);
        EXPECT_EQ(watcher->activeGesture(Qt::TapAndHoldGesture), nullptr);
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
    // Switching the recognizer off forgets a gesture in progress without a report.
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    m_top->taps = 0;
    watcher->grabTapAndHoldGesture(false);
    EXPECT_EQ(watcher->activeGesture(Qt::TapAndHoldGesture), nullptr);
    EXPECT_FALSE(quicktest::waitFor([&]() { return m_top->taps > 0; }, 900));
}

}  // namespace
}  // namespace scl
}  // namespace Poker

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CDialogForm : public CQuickForm, public IButtonEvents {
public:
    void endModal(int result) override { ended.push_back(result); }
    void buttonClicked(IButton*) override { ++clicks; }
    std::vector<int> ended;
    int clicks = 0;
};

TEST(QuickDialogButtons, ButtonsWithADialogResultIdEndTheDialogInsteadOfReportingAClick) {
    CDialogForm dialog;
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isWindow());
    dialog.setClientSize(200, 100);
    struct CCase {
        int id;
        bool ends;
    };
    const CCase cases[] = {{1, true}, {6, true}, {2, false}};
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.id);
        dialog.ended.clear();
        dialog.clicks = 0;
        std::unique_ptr<IButton> button(IButton::createInstance(WindowingSubsystem::wsQuick, &dialog));
        button->applySkin(quicktest::makeStrip(30, 10, 2), &dialog, CPosition(0, 0, 30, 10, 0, 0), CStringUtf8("B"),
                          CFont(), 0, c.id);
        button->click();
        // The dialog ends once the event loop has turned.
        EXPECT_TRUE(dialog.ended.empty());
        quicktest::processEvents();
        if (c.ends) {
            EXPECT_EQ(dialog.ended, std::vector<int>{c.id});
            EXPECT_EQ(dialog.clicks, 0);
        } else {
            EXPECT_TRUE(dialog.ended.empty());
            EXPECT_EQ(dialog.clicks, 1);
        }
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker
