// A message box whose skin cannot be laid out still answers its caller: it
// ends with 0 instead of staying open without buttons or never answering.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <memory>

#include "DialogTestSupport.h"
#include "gui/guimessagebox.h"

namespace messageboxfailuretest {

using Poker::gui::CMessageBoxDialog;
using tvl::base::CStringUtf8;

// A box of another kind that reads its controls from its own node; the
// skin's node has none of them.
class CBoxWithoutControls : public CMessageBoxDialog {
public:
    using CMessageBoxDialog::CMessageBoxDialog;
    CStringUtf8 getFormNodePath() const override { return CStringUtf8("/placeholder_login"); }
};

bool anyBoxVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && dynamic_cast<CMessageBoxDialog*>(Poker::scl::IWindow::fromQObject(widget)))
            return true;
    }
    return false;
}

TEST(MessageBoxFailureTest, ABoxWhoseControlsAreMissingEndsWithZero) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::scl::IForm::TMessageBoxFactory factory = [&m](int kind, const CStringUtf8& text,
                                                         const CStringUtf8& caption, bool question,
                                                         const CStringUtf8& checkText, bool checked,
                                                         const CStringUtf8& yes, const CStringUtf8& no) {
        return new CBoxWithoutControls(m.model.get(), m.pump.get(), kind, text, caption, question, checkText, checked,
                                       yes, no);
    };
    Poker::scl::IForm::messageBoxFactory.swap(factory);
    struct Restore {
        ~Restore() { Poker::scl::IForm::messageBoxFactory = nullptr; }
    } restore;
    std::unique_ptr<dlgtest::CWidgetTestDialog> owner(
        new dlgtest::CWidgetTestDialog("/dlg_sample", m.model.get(), m.pump.get()));
    owner->m_deleteOnClose = false;
    owner->createTopLevelForm(nullptr);
    owner->show(true);

    bool answered = false;
    int result = -1;
    owner->showMessageBoxAsync(4, CStringUtf8("Sure?"), CStringUtf8("dlg.sample.title"), true, false,
                               CStringUtf8("Remember"), false,
                               [&](int r, bool) {
                                   result = r;
                                   answered = true;
                               },
                               CStringUtf8(), CStringUtf8());
    ASSERT_TRUE(dlgtest::waitFor([&] { return answered; }, 5000)) << "the box never answered";
    EXPECT_EQ(result, CMessageBoxDialog::rFailed);
    EXPECT_TRUE(dlgtest::waitFor([] { return !anyBoxVisible(); }, 3000)) << "the broken box stayed on screen";

    // The blocking routine: the failed box counts as cancelled. Should the
    // box stay, it is answered with OK after a while, so the case fails
    // instead of waiting for ever.
    QTimer::singleShot(5000, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* box = dynamic_cast<CMessageBoxDialog*>(Poker::scl::IWindow::fromQObject(widget)))
                box->closeForm(CMessageBoxDialog::rOk);
        }
    });
    EXPECT_EQ(owner->showMessageBox(1, CStringUtf8("Note"), CStringUtf8("dlg.sample.title"), false, false,
                                    CStringUtf8(), nullptr, CStringUtf8(), CStringUtf8()),
              0x400000);
    owner.reset();
    dlgtest::spin(20);
}

}  // namespace messageboxfailuretest
