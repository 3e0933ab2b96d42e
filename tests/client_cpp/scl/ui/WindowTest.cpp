// The window binding, the control protocol and the widget window base.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatic.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// A widget window that counts its placements.
class CCountingWindow : public CWidgetWindow {
public:
    using CWidgetWindow::CWidgetWindow;
    void setWindowPosition(const CPosition& frame) override {
        ++placements;
        CWidgetWindow::setWindowPosition(frame);
    }
    int placements = 0;
};

TEST(Window, BindingNamesTheObjectByItsAddressAndFindsTheWindowBack) {
    auto* widget = new QWidget();
    CWidgetWindow window(widget, true);
    const QString expected =
        QStringLiteral("TVL") + QString::number(reinterpret_cast<quintptr>(widget), 16).toUpper();
    EXPECT_EQ(expected, widget->objectName());
    EXPECT_EQ(&window, IWindow::fromQObject(widget));
    EXPECT_EQ(nullptr, IWindow::fromQObject(nullptr));
    EXPECT_EQ(-1, window.getCtrlId());
    window.setCtrlId(42);
    EXPECT_EQ(42, window.getCtrlId());
    window.setCtrlTag("seat");
    EXPECT_EQ(CStringUtf8("seat"), window.getCtrlTag());
}

TEST(Window, TwoWindowsOnOneObjectAndDetach) {
    QWidget widget;
    CWidgetWindow first(&widget, false);
    CWidgetWindow second(&widget, false);
    EXPECT_EQ(&second, IWindow::fromQObject(&widget));
    second.detach();
    // Detaching the last one clears the address although the first still wraps it.
    EXPECT_EQ(nullptr, IWindow::fromQObject(&widget));
    EXPECT_TRUE(first.isWindow());
    EXPECT_FALSE(second.isWindow());
}

TEST(Window, ObjectDeletedElsewhereLeavesTheWindowDetached) {
    CWidgetWindow window;
    auto* widget = new QWidget();
    window.postCreateWindow(widget, 5);
    EXPECT_EQ(5, window.getCtrlId());
    delete widget;
    EXPECT_FALSE(window.isWindow());
    EXPECT_EQ(-1, window.getCtrlId());
    EXPECT_THROW(window.qObject(), tvl::base::ELogicError);
}

TEST(Window, PostCreateOnALiveWindowIsAProgrammingError) {
    CWidgetWindow window;
    window.postCreateWindow(new QWidget(), -1);
    QWidget other;
    try {
        window.postCreateWindow(&other, -1);
        FAIL() << "no assertion";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ("Assertion failed [postCreateWindow]: m_window == nullptr && qObject != nullptr", e.what());
    }
}

TEST(Window, ChildWindowsLookThroughScrollAreasButNotIntoContainers) {
    QWidget parent;
    CWidgetWindow parentWindow(&parent, false);
    auto* area = new QScrollArea(&parent);
    auto* inner = new QWidget();
    area->setWidget(inner);
    CWidgetWindow innerWindow(inner, false);
    innerWindow.setCtrlId(7);
    auto* container = new QWidget(&parent);
    auto* grandChild = new QWidget(container);
    CWidgetWindow grandChildWindow(grandChild, false);
    grandChildWindow.setCtrlId(8);
    EXPECT_EQ(&innerWindow, parentWindow.getChildWindowById(7));
    EXPECT_EQ(nullptr, parentWindow.getChildWindowById(8));
}

TEST(Window, SetClientSizeWithTheCurrentSizePlacesNothing) {
    CCountingWindow window(new QWidget(), true);
    window.qWidget()->resize(120, 80);
    window.setClientSize(120, 80);
    EXPECT_EQ(0, window.placements);
    window.setClientSize(150, 90);
    EXPECT_EQ(1, window.placements);
    EXPECT_EQ(150, window.getPosition().width);
    EXPECT_EQ(90, window.getPosition().height);
}

TEST(Window, StyleSheetIsClosedOnlyWhenOpen) {
    struct CSheetWindow : CWidgetWindow {
        using CWidgetWindow::CWidgetWindow;
        CStringUtf8 buildStyleSheet() const override { return sheet; }
        CStringUtf8 sheet;
    };
    struct {
        const char* built;
        const char* applied;
    } const cases[] = {
        {"*#x { color: red;", "*#x { color: red; }"},
        {"*#x { color: red; }", "*#x { color: red; }"},
        {"  ", "kept"},
    };
    for (const auto& c : cases) {
        CSheetWindow window(new QWidget(), true);
        window.qWidget()->setStyleSheet(QStringLiteral("kept"));
        window.sheet = c.built;
        window.applyTextStyle();
        EXPECT_EQ(QString::fromUtf8(c.applied), window.qWidget()->styleSheet()) << c.built;
    }
    // The default rule carries the active font's colour, opaque red as rgba( 255, 0, 0, 1 ).
    CWidgetWindow window(new QWidget(), true);
    CFont font;
    font.setColor(0xFF0000FFu);
    window.setFont(font);
    EXPECT_TRUE(window.qWidget()->styleSheet().endsWith(QStringLiteral("{ color: rgba( 255, 0, 0, 1 ); }")))
        << window.qWidget()->styleSheet().toStdString();
}

TEST(Window, UpdatesAndVisibilityFollowTheWidgetsOwnFlags) {
    QWidget parent;
    auto* child = new QWidget(&parent);
    CWidgetWindow window(child, false);
    // A child of a hidden parent counts as visible until it is hidden itself.
    EXPECT_TRUE(window.isVisible());
    window.showWindowImmediately(false);
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(window.isVisible());
    window.lockUpdates(true);
    window.lockUpdates(true);
    EXPECT_FALSE(child->updatesEnabled());
    window.lockUpdates(false);
    EXPECT_TRUE(child->updatesEnabled());
}

TEST(Window, SetPositionSizesTheFrameNotTheClient) {
    CWidgetWindow window(new QWidget(), true);
    window.qWidget()->show();
    window.setPosition(CPosition(200, 100, 300, 500, 2, 0));
    // Right-anchored at 200: the frame's left edge lands at -100.
    const CPosition frame = window.getFramePosition();
    const CPosition client = window.getPosition();
    EXPECT_EQ(300, frame.width);
    EXPECT_EQ(500, frame.height);
    EXPECT_EQ(300 - (frame.width - client.width), client.width);
    EXPECT_EQ(-100, window.qWidget()->pos().x());
}

TEST(Window, DestroyClosesChildFormsAndDestroysPlainChildren) {
    struct CClosingPanel : CWidgetForm {
        void closeForm(int result) override {
            closedWith = result;
            CWidgetForm::closeForm(result);
        }
        int closedWith = 0;
    };
    CWidgetForm dialog;
    dialog.createDialog(nullptr);
    ASSERT_TRUE(dialog.isWindow());
    CClosingPanel panel;
    panel.createPanel(&dialog);
    ASSERT_TRUE(panel.isWindow());
    CWidgetStatic label;
    label.applySkin(&dialog, CPosition(0, 0, 10, 10, 0, 0), CStringUtf8("x"), CFont(), 0, 3);
    ASSERT_TRUE(label.isWindow());
    dialog.destroy();
    EXPECT_EQ(-1, panel.closedWith);
    EXPECT_FALSE(panel.isWindow());
    EXPECT_FALSE(label.isWindow());
    test::processEvents();
}

// A control kind without extras, to drive the control protocol.
class CPlainControl : public CWidgetControl {
public:
    void create(QWidget* parent, std::uint32_t flags) {
        TSavedParams params = saveParams(flags);
        auto* widget = new QLabel(parent);
        postCreateControlAndRestoreParams(widget, 4, params);
    }
    void getText(CStringUtf8& out) const override {
        out = isWindow() ? CStringUtf8(qobject_cast<QLabel*>(qObject())->text().toUtf8().constData()) : CStringUtf8();
    }
    void setText(const CStringUtf8& text) override { qobject_cast<QLabel*>(qObject())->setText(text.c_str()); }
    using CControlText::getText;
    bool getControlSize(CSize& size) override {
        ++sizeQueries;
        size = CSize(33, 11);
        return true;
    }
    int sizeQueries = 0;
};

TEST(Control, SavedStateSurvivesRecreation) {
    QWidget parent;
    CPlainControl control;
    // Without an object the list is empty but the flags are kept: 0x40 hides.
    control.create(&parent, cfHidden);
    EXPECT_TRUE(control.isHidden());
    EXPECT_EQ(std::uint32_t(cfHidden), control.m_flags);
    control.showWindowImmediately(true);
    control.setText(CStringUtf8("Fold"));
    control.setEnabled(false);
    control.showWindowImmediately(false);
    // Disabled and hidden come back even though the new flags lack 0x40.
    control.create(&parent, cfNoTabStop);
    EXPECT_FALSE(control.isEnabled());
    EXPECT_TRUE(control.isHidden());
    EXPECT_FALSE(control.isTabStop());
    EXPECT_EQ(CStringUtf8("Fold"), control.getText());
}

TEST(Control, SavedListContractIsChecked) {
    TSavedParams empty;
    EXPECT_THROW(IControl::extractFrontSavedParam(empty), tvl::base::ELogicError);
    QWidget parent;
    CPlainControl control;
    control.create(&parent, 0);
    TSavedParams extra;
    extra.emplace_back(true);
    extra.emplace_back(false);
    extra.emplace_back(CStringUtf8());
    extra.emplace_back(1);
    control.destroy();
    EXPECT_THROW(control.postCreateControlAndRestoreParams(new QLabel(&parent), 1, extra), tvl::base::ELogicError);
}

TEST(Control, AutoSizeOnlyWhenAnExtentIsMissing) {
    QWidget parent;
    CPlainControl control;
    control.create(&parent, 0);
    CPosition given(10, 10, 50, 20, 0, 0);
    given.widthSet = true;
    given.heightSet = true;
    control.IControl::setPosition(given);
    EXPECT_EQ(0, control.sizeQueries);
    // Right-anchored, no size given: measured, and the measured size becomes the design size.
    control.IControl::setPosition(CPosition(100, 10, 0, 0, 2, 0));
    EXPECT_EQ(1, control.sizeQueries);
    EXPECT_EQ(33, control.m_position.width);
    EXPECT_EQ(33, control.m_originalPosition.width);
    // The anchored position is kept; the widget sits at the resolved rectangle.
    EXPECT_EQ(100, control.m_position.x);
    EXPECT_EQ(67, control.qWidget()->x());
}

TEST(Control, ResizeRulesAndAlignments) {
    CPlainControl control;
    CResizeInfo rule(2, 2, 2, 2);
    control.setResizeInfo(rule);
    EXPECT_EQ(2u, control.m_resizeInfoAlt.m_widthMode);
    control.setResizeInfoAlt(CResizeInfo(1, 1, 1, 1));
    EXPECT_EQ(2u, control.m_resizeInfo.m_widthMode);
    EXPECT_EQ(1u, control.m_resizeInfoAlt.m_widthMode);
    struct {
        unsigned h;
        unsigned v;
        int flags;
    } const cases[] = {{0, 0, 0x21}, {1, 1, 0x84}, {2, 2, 0x42}, {7, 9, 0x84}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.flags, static_cast<int>(IControl::toQtAlignment(c.h, c.v))) << c.h << "," << c.v;
    }
}

TEST(Control, HitTestReportsDisabledAndHover) {
    QWidget parent;
    parent.resize(200, 200);
    parent.show();
    CPlainControl control;
    control.create(&parent, 0);
    control.applyPosition(CPosition(10, 10, 50, 50, 0, 0));
    control.showWindowImmediately(true);
    control.setEnabled(false);
    QCursor::setPos(control.qWidget()->mapToGlobal(QPoint(5, 5)));
    if (QCursor::pos() != control.qWidget()->mapToGlobal(QPoint(5, 5))) GTEST_SKIP() << "no cursor";
    EXPECT_EQ(6u, control.hitTest());
    // The far edge is outside for widgets.
    QCursor::setPos(control.qWidget()->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(2u, control.hitTest());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
