// The skinned message box as the toolkit's boxes: OK and Yes/No answered by
// real mouse clicks, the check box carried back, the default and focused
// button, the line placeholders that collapse to the rows the text needs,
// and the box drawn with the skin's background and readable text.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include "DialogTestSupport.h"
#include "gui/guimessagebox.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/sclstatic.h"

namespace messageboxtest {

using Poker::gui::CMessageBoxDialog;
using tvl::base::CStringUtf8;

CMessageBoxDialog* visibleBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) continue;
        if (auto* box = dynamic_cast<CMessageBoxDialog*>(Poker::scl::IWindow::fromQObject(widget))) return box;
    }
    return nullptr;
}

void clickOn(Poker::scl::IWindow* control) {
    auto* widget = qobject_cast<QWidget*>(control->qObject());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::scl::IForm::TMessageBoxFactory factory =
            [this](int kind, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                   const CStringUtf8& checkText, bool checked, const CStringUtf8& yes, const CStringUtf8& no) {
                return new CMessageBoxDialog(m.model.get(), m.pump.get(), kind, text, caption, question, checkText,
                                             checked, yes, no);
            };
        Poker::scl::IForm::messageBoxFactory.swap(factory);
        owner.reset(new dlgtest::CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get()));
        owner->m_deleteOnClose = false;
        owner->createTopLevelForm(nullptr);
        owner->show(true);
    }
    void TearDown() override {
        owner.reset();
        Poker::scl::IForm::messageBoxFactory = nullptr;
        dlgtest::spin(20);
    }

    // Shows a box over the owner and waits for it.
    CMessageBoxDialog* ask(bool question, const char* checkText, bool checked, const char* yes = "") {
        owner->showMessageBoxAsync(question ? 4 : 1, CStringUtf8("First line\nSecond line"), CStringUtf8("dlg.sample.title"),
                                   question, false, CStringUtf8(checkText), checked,
                                   [this](int r, bool c) {
                                       result = r;
                                       resultChecked = c;
                                       answered = true;
                                   },
                                   CStringUtf8(yes), CStringUtf8());
        CMessageBoxDialog* box = nullptr;
        dlgtest::waitFor([&] { return (box = visibleBox()) != nullptr; }, 5000);
        return box;
    }

    dlgtest::CModel m;
    std::unique_ptr<dlgtest::CWidgetTestDialog> owner;
    int result = -1;
    bool resultChecked = false;
    bool answered = false;
};

TEST_F(MessageBoxTest, OkShowsOneFocusedDefaultButtonAndAClickEndsWithOne) {
    CMessageBoxDialog* box = ask(false, "", false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getWindowTitle(), "Sample") << "the caption is a text key";
    auto* ok = box->button(CMessageBoxDialog::btOk);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(box->button(CMessageBoxDialog::btYes)->isVisible());
    EXPECT_FALSE(box->button(CMessageBoxDialog::btNo)->isVisible());
    EXPECT_TRUE(qobject_cast<QPushButton*>(ok->qObject())->isDefault());
    EXPECT_EQ(ok->getText(), "OK") << "an empty button text falls back to common-string.button.ok";
    clickOn(ok);
    ASSERT_TRUE(dlgtest::waitFor([&] { return answered; }));
    EXPECT_EQ(result, 1);
}

TEST_F(MessageBoxTest, YesAndNoEndWithFiveAndSixAndTheCheckBoxStateComesBack) {
    struct Case {
        CMessageBoxDialog::EButton press;
        int expected;
    };
    for (const Case& c : {Case{CMessageBoxDialog::btYes, 5}, Case{CMessageBoxDialog::btNo, 6}}) {
        answered = false;
        CMessageBoxDialog* box = ask(true, "Do not ask again", false, "Sure");
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->button(CMessageBoxDialog::btOk)->isVisible());
        EXPECT_EQ(box->button(CMessageBoxDialog::btYes)->getText(), "Sure");
        EXPECT_EQ(box->button(CMessageBoxDialog::btNo)->getText(), "No");
        EXPECT_TRUE(qobject_cast<QPushButton*>(box->button(CMessageBoxDialog::btYes)->qObject())->isDefault());
        clickOn(box->checkBox());
        EXPECT_TRUE(box->isChecked()) << "a click on the check box is kept";
        clickOn(box->button(c.press));
        ASSERT_TRUE(dlgtest::waitFor([&] { return answered; }));
        EXPECT_EQ(result, c.expected);
        EXPECT_TRUE(resultChecked);
        dlgtest::waitFor([&] { return visibleBox() == nullptr; }, 3000);
    }
}

TEST_F(MessageBoxTest, TheRowsTheTextDoesNotNeedCollapseAndTheBoxIsDrawnFromTheSkin) {
    CMessageBoxDialog* box = ask(false, "", false);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lineCount(), 5u) << "the skin gives five line placeholders";
    // Two rows of text: three spare rows and the unused check box collapse.
    EXPECT_EQ(box->expandingControls().size(), 4u);
    EXPECT_TRUE(box->isCollapsed());
    EXPECT_EQ(box->expandingHeight(), 172 - (56 + 2 * 18));
    const Poker::scl::CPosition frame = box->getPosition();
    EXPECT_EQ(frame.height, 224 - box->expandingHeight());
    EXPECT_EQ(box->button(CMessageBoxDialog::btOk)->m_position.y, 184 - box->expandingHeight());

    const QImage shot = qobject_cast<QWidget*>(box->qObject())->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::tempPath() + "/tvl-dialogs-messagebox.png");
    const QRgb skin = qRgb(0xee, 0xf2, 0xee);
    const QRgb corner = shot.pixel(shot.width() - 4, 60);
    EXPECT_LT(std::abs(qGreen(corner) - qGreen(skin)) + std::abs(qRed(corner) - qRed(skin)), 16)
        << "the skin's background is drawn";
    const Poker::scl::CPosition text = box->textStatic()->m_position;
    const QImage textArea = shot.copy(text.x, text.y, text.width, 36);
    EXPECT_GT(dlgtest::shareDiffering(textArea, skin), 0.01) << "the text is drawn in a colour of its own";
    EXPECT_LT(dlgtest::shareDiffering(textArea, skin), 0.6);
    const QImage icon = shot.copy(16, 56, 32, 32);
    EXPECT_GT(dlgtest::shareDiffering(icon, skin), 0.2) << "the kind's icon is drawn";
    clickOn(box->button(CMessageBoxDialog::btOk));
    ASSERT_TRUE(dlgtest::waitFor([&] { return answered; }));
}

TEST_F(MessageBoxTest, TheBlockingBoxReturnsTheToolkitCodesAndTheCheckedState) {
    // A box that starts checked gives its state back through the blocking routine.
    bool checked = true;
    QTimer::singleShot(200, [&] {
        CMessageBoxDialog* box = visibleBox();
        if (box == nullptr) return;
        dlgtest::spin(100);
        clickOn(box->button(CMessageBoxDialog::btYes));
    });
    const int code = owner->showMessageBox(4, CStringUtf8("Sure?"), CStringUtf8("dlg.sample.title"), true, false,
                                           CStringUtf8("Remember"), &checked, CStringUtf8(), CStringUtf8());
    EXPECT_EQ(code, 0x4000) << "Yes";
    EXPECT_TRUE(checked);
    checked = true;
    QTimer::singleShot(200, [&] {
        CMessageBoxDialog* box = visibleBox();
        if (box == nullptr) return;
        dlgtest::spin(100);
        clickOn(box->button(CMessageBoxDialog::btNo));
    });
    EXPECT_EQ(owner->showMessageBox(4, CStringUtf8("Sure?"), CStringUtf8("dlg.sample.title"), true, false,
                                    CStringUtf8("Remember"), &checked, CStringUtf8(), CStringUtf8()),
              0x10000)
        << "No";
}

}  // namespace messageboxtest
