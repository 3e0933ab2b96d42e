// Window states of forms, the owner screen and the focus window.

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLineEdit>

#include "UiTestSupport.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

namespace Poker {
namespace scl {
namespace {

TEST(FormState, ShowNormalClearsOnlyTheSizeStatesAndFullScreenBlocksMaximise) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    QWidget* widget = form.qWidget();
    widget->setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    form.setMaximized();
    EXPECT_FALSE(widget->windowState() & Qt::WindowMaximized);
    form.showNormal();
    EXPECT_FALSE(widget->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(widget->windowState() & Qt::WindowActive);
    form.setMinimized();
    EXPECT_TRUE(form.isMinimized());
    CWidgetForm panel;
    panel.createPanel(&form);
    panel.setMinimized();
    EXPECT_FALSE(panel.isMinimized());
}

TEST(FormState, OwnerScreenIsConsumedOnce) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    QWidget* widget = form.qWidget();
    widget->show();
    IForm::applyOwnerScreen(widget);  // no property: nothing
    widget->setProperty("ownerScreen", QVariant::fromValue(QGuiApplication::primaryScreen()));
    IForm::applyOwnerScreen(widget);
    EXPECT_FALSE(widget->property("ownerScreen").isValid());
    EXPECT_EQ(QGuiApplication::primaryScreen(), form.getOwnerScreen());
}

TEST(FormState, FocusWindowIsNullWhileItsWindowIsHidden) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    auto* edit = new QLineEdit(form.qWidget());
    CWidgetWindow field(edit, false);
    form.qWidget()->show();
    form.qWidget()->activateWindow();
    edit->setFocus();
    QCoreApplication::processEvents();
    if (QGuiApplication::focusObject() != edit) GTEST_SKIP() << "no focus on this platform";
    EXPECT_EQ(&field, IWindow::getFocusWindow());
    edit->hide();
    if (QGuiApplication::focusObject() == edit) {
        EXPECT_EQ(nullptr, IWindow::getFocusWindow());
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker
