// The keyboard focus of the QML back end's controls, as the widget back
// end has it: a control takes the window's keys once it is asked to
// (setFocus), wherever its item lies, answers hasFocus then, and no control
// takes them just by being made.

#include <memory>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iform.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/quick/sclquickform.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// The slider's moves as its owner hears of them.
struct CEvents : IEditEvents, ITrackBarEvents, IRichEditEvents {
    void trackBarChanged(ITrackBar*, std::int32_t value) override {
        ++moves;
        lastMove = value;
    }
    int moves = 0;
    int lastMove = -1;
};

QQuickItem* itemOf(IWindow* window) { return qobject_cast<QQuickItem*>(window->qObject()); }

// A shown top-level Qt Quick form with the window's keyboard.
class QuickFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form = std::make_unique<CQuickForm>();
        m_form->createTopLevelForm(nullptr);
        ASSERT_TRUE(m_form->isWindow());
        m_form->setClientSize(320, 240);
        m_window = qobject_cast<QQuickWindow*>(m_form->qObject());
        ASSERT_NE(nullptr, m_window);
        m_window->show();
        m_window->requestActivate();
        m_active = QTest::qWaitForWindowActive(m_window, 10000);
    }
    void TearDown() override {
        m_slider.reset();
        m_edit.reset();
        m_rich.reset();
        m_form.reset();
        quicktest::processEvents();
    }

    IEdit& makeEdit(IWindow* parent, int y) {
        m_edit.reset(IEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
        m_edit->applySkin(parent, CPosition(10, y, 120, 24, 0, 0), CStringUtf8(""), CFont(), 0, 1);
        return *m_edit;
    }
    ITrackBar& makeSlider(IWindow* parent, int y) {
        m_slider.reset(ITrackBar::createInstance(WindowingSubsystem::wsQuick, &m_events));
        m_slider->applySkin(parent, CPosition(10, y, 160, 24, 0, 0), 0, 2);
        m_slider->setMinimum(0);
        m_slider->setMaximum(10);
        m_slider->setSingleStep(1);
        m_slider->setValue(5);
        return *m_slider;
    }
    IRichEdit& makeRichEdit(IWindow* parent, int y) {
        m_rich.reset(IRichEdit::createInstance(WindowingSubsystem::wsQuick, &m_events));
        m_rich->applySkin(parent, CPosition(10, y, 200, 60, 0, 0), CStringUtf8(""), CFont(), 0, 3);
        return *m_rich;
    }

    // Keys as the windowing system delivers them: to the window.
    void type(Qt::Key key) {
        QTest::keyClick(m_window, key);
        quicktest::processEvents();
    }

    std::unique_ptr<CQuickForm> m_form;
    QQuickWindow* m_window = nullptr;
    bool m_active = false;
    CEvents m_events;
    std::unique_ptr<IEdit> m_edit;
    std::unique_ptr<ITrackBar> m_slider;
    std::unique_ptr<IRichEdit> m_rich;
};

TEST_F(QuickFocusTest, SetFocusMovesTheKeysBetweenTwoControlsOfTheForm) {
    if (!m_active) GTEST_SKIP() << "the X server activates no window";
    IWindow* edit = WIN(&makeEdit(m_form.get(), 10));
    ITrackBar& slider = makeSlider(m_form.get(), 50);

    WIN(&slider)->setFocus();
    EXPECT_TRUE(WIN(&slider)->hasFocus());
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(itemOf(WIN(&slider)), m_window->activeFocusItem());
    type(Qt::Key_Right);
    EXPECT_EQ(6, slider.getValue()) << "the arrow key reaches the slider";
    EXPECT_EQ(1, m_events.moves);
    EXPECT_EQ(6, m_events.lastMove) << "and its owner hears of the move";

    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(WIN(&slider)->hasFocus());
    type(Qt::Key_4);
    type(Qt::Key_2);
    type(Qt::Key_Right);
    EXPECT_STREQ("42", edit->getText().c_str()) << "typed into the edit";
    EXPECT_EQ(6, slider.getValue()) << "the slider without the focus takes no key";
    EXPECT_EQ(1, m_events.moves);

    WIN(&slider)->setFocus();
    type(Qt::Key_Left);
    type(Qt::Key_Left);
    EXPECT_EQ(4, slider.getValue());
    EXPECT_STREQ("42", edit->getText().c_str());
}

TEST_F(QuickFocusTest, AControlInsideAFocusScopeTakesTheKeysWhenAsked) {
    if (!m_active) GTEST_SKIP() << "the X server activates no window";
    IWindow* edit = WIN(&makeEdit(m_form.get(), 10));
    // An item that keeps the focus of its own children (a panel in a scroll
    // view, a pane), while another control has the window's focus.
    QQuickItem scope;
    scope.setFlag(QQuickItem::ItemIsFocusScope);
    scope.setParentItem(m_window->contentItem());
    scope.setPosition(QPointF(0, 40));
    scope.setSize(QSizeF(320, 100));
    CQuickWindow scopeWindow(&scope, false);
    ITrackBar& slider = makeSlider(&scopeWindow, 10);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    WIN(&slider)->setFocus();
    EXPECT_TRUE(WIN(&slider)->hasFocus()) << "the slider holds the window's focus";
    EXPECT_FALSE(edit->hasFocus());
    type(Qt::Key_Right);
    EXPECT_EQ(6, slider.getValue());
    type(Qt::Key_7);
    EXPECT_STREQ("", edit->getText().c_str());

    edit->setFocus();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(WIN(&slider)->hasFocus()) << "and gives it up when another control takes it";
    scope.setParentItem(nullptr);
}

TEST_F(QuickFocusTest, ARichEditTakesNoKeysUntilItIsAsked) {
    if (!m_active) GTEST_SKIP() << "the X server activates no window";
    struct CCase {
        const char* name;
        bool editFocusedFirst;
    };
    for (const CCase& c : {CCase{"made with no control focused", false}, CCase{"made while the edit types", true}}) {
        SCOPED_TRACE(c.name);
        IWindow* edit = WIN(&makeEdit(m_form.get(), 10));
        if (c.editFocusedFirst) edit->setFocus();
        IRichEdit& rich = makeRichEdit(m_form.get(), 50);
        EXPECT_FALSE(WIN(&rich)->hasFocus()) << "the rich edit does not take the focus by being made";
        EXPECT_EQ(c.editFocusedFirst, edit->hasFocus());
        type(Qt::Key_1);
        EXPECT_STREQ("", rich.getPlainText().c_str());
        EXPECT_STREQ(c.editFocusedFirst ? "1" : "", edit->getText().c_str());

        WIN(&rich)->setFocus();
        EXPECT_TRUE(WIN(&rich)->hasFocus());
        EXPECT_FALSE(edit->hasFocus());
        type(Qt::Key_2);
        EXPECT_STREQ("2", rich.getPlainText().c_str()) << "typed into the rich edit once asked";
        m_rich.reset();
        m_edit.reset();
    }
}

TEST_F(QuickFocusTest, AKineticListMadeInTheFormLeavesTheKeysWhereTheyWere) {
    if (!m_active) GTEST_SKIP() << "the X server activates no window";
    struct CEmptyList : ITouchedListViewEvents {
        int listViewCellCount(ITouchedListView*) override { return 0; }
    } owner;
    for (bool editFocusedFirst : {false, true}) {
        SCOPED_TRACE(editFocusedFirst ? "made while the edit types" : "made with no control focused");
        IWindow* edit = WIN(&makeEdit(m_form.get(), 10));
        if (editFocusedFirst) edit->setFocus();
        std::unique_ptr<ITouchedListView> list(
            ITouchedListView::createInstance(WindowingSubsystem::wsQuick, &owner, false));
        ASSERT_NE(nullptr, list);
        list->create(m_form.get(), CPosition(10, 50, 200, 120, 0, 0), CFont(), 0, 4);
        QQuickItem* listItem = itemOf(WIN(list.get()));
        ASSERT_NE(nullptr, listItem);
        QQuickItem* focused = m_window->activeFocusItem();
        EXPECT_FALSE(focused == listItem || listItem->isAncestorOf(focused)) << "the list takes no keys";
        EXPECT_EQ(editFocusedFirst, edit->hasFocus());
        type(Qt::Key_1);
        EXPECT_STREQ(editFocusedFirst ? "1" : "", edit->getText().c_str());
        list.reset();
        m_edit.reset();
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker
