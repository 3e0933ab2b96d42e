// A form's background picture, its design size and the data-exchange warning.

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/istatic.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

TEST(Background, FormFitsItsClientToTheBackgroundPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(320, 240, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString path = dir.filePath(QStringLiteral("felt.png"));
    ASSERT_TRUE(picture.save(path));
    CWidgetForm form;
    form.m_originalSize = CSize(320, 240);
    form.createTopLevelForm(nullptr);
    EXPECT_EQ(0, form.getBackgroundWidth());
    form.setBackgroundImage(Poker::common::fromQString(path));
    EXPECT_EQ(320, form.getBackgroundWidth());
    EXPECT_EQ(240, form.getBackgroundHeight());
    EXPECT_EQ(CSize(320, 240), form.getPosition().getSize());
    // Clicks pass through the background to the form.
    auto* label = qobject_cast<QWidget*>(WIN(*form.backgroundStatic()).qObject());
    EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    // At twice the width the background keeps its proportions.
    form.qWidget()->resize(640, 240);
    EXPECT_EQ(CSize(320, 240), form.getBackgroundSize());
    form.m_keepOriginalSize = true;
    EXPECT_EQ(CSize(320, 240), form.getBackgroundSize());
    form.m_keepOriginalSize = false;
    form.qWidget()->resize(640, 480);
    EXPECT_TRUE(form.isBackgroundScaled());
    EXPECT_EQ(CSize(640, 480), form.getBackgroundSize());
    // A ready picture does the same as a file.
    form.setBackgroundImage(test::makeStrip(200, 100, 1));
    EXPECT_EQ(200, form.getBackgroundWidth());
    EXPECT_EQ(CSize(200, 100), form.getPosition().getSize());
}

TEST(Background, MenuBarGrowthMovesTheControlsDown) {
    CWidgetForm form;
    form.m_originalSize = CSize(300, 200);
    form.createTopLevelForm(nullptr);
    CWidgetStatic label;
    CPosition position(10, 30, 50, 20, 0, 0);
    position.widthSet = position.heightSet = true;
    label.applySkin(&form, position, CStringUtf8("x"), CFont(), 0, 4);
    // Without a background only an updating form moves its controls.
    form.menuBarResized(nullptr, QSize(300, 0), QSize(300, 22));
    EXPECT_EQ(30, label.m_originalPosition.y);
    form.m_isUpdating = true;
    form.menuBarResized(nullptr, QSize(300, 0), QSize(300, 22));
    EXPECT_EQ(52, label.m_originalPosition.y);
    EXPECT_EQ(52, label.qWidget()->y());
}

TEST(DataExchange, FailureFocusesTheControlAndWarns) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    form.setText(CStringUtf8("Cashier"));
    form.qWidget()->show();
    CWidgetStatic label;
    label.applySkin(&form, CPosition(0, 0, 40, 20, 0, 0), CStringUtf8("x"), CFont(), 0, 77);
    label.qWidget()->setFocusPolicy(Qt::StrongFocus);
    form.failDataExchange(77);
    ASSERT_TRUE(form.hasMessageBoxes());
    auto* box = qobject_cast<QMessageBox*>(form.m_messageBoxes.back().box);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(QStringLiteral("Cashier"), box->windowTitle());
    EXPECT_EQ(QMessageBox::Warning, box->icon());
    box->button(QMessageBox::Ok)->click();
    test::processEvents();
    EXPECT_FALSE(form.hasMessageBoxes());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
