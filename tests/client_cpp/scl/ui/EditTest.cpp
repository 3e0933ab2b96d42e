// The single-line edit on the widget back end.

#include <gtest/gtest.h>

#include <QtGui/QValidator>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CEditForm : public CWidgetForm, public IEditEvents {
public:
    CEditForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(400, 200);
        qWidget()->show();
    }
    void editTextChanged(IEdit*) override { ++changes; }
    void editFocusIn(IEdit*) override { ++focusIns; }
    void editFocusOut(IEdit*) override { ++focusOuts; }
    int changes = 0;
    int focusIns = 0;
    int focusOuts = 0;
};

// A formatter with a comma group separator and a full stop decimal point.
class CFormatter : public IEditCurrencyFormatter {
public:
    CStringUtf8 getGroupSeparator() const override { return CStringUtf8(","); }
    CStringUtf8 getDecimalSeparator() const override { return CStringUtf8("."); }
    CStringUtf8 normalizeAmountText(const CStringUtf8& text) const override { return text; }
    CStringUtf8 formatAmountText(const CStringUtf8& text) const override {
        CStringUtf8 out("$");
        out.append(text);
        out.append(".00");
        return out;
    }
};

std::unique_ptr<IEdit> makeEdit(CEditForm& form, bool password = false) {
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsWidgets, &form, password));
    CPosition position(10, 10, 200, 24, 1, 1);
    position.widthSet = position.heightSet = true;
    edit->applySkin(&form, position, CStringUtf8(), CFont(), test::makeStrip(200, 24, 1), 0, 11);
    return edit;
}

QLineEdit* lineEditOf(IEdit& edit) { return qobject_cast<QLineEdit*>(WIN(edit).qObject()); }

TEST(Edit, TypingIsReportedProgrammaticAppendIsNot) {
    CEditForm form;
    auto edit = makeEdit(form);
    EXPECT_EQ(nullptr, IEdit::createInstance(static_cast<WindowingSubsystem>(2), &form));
    QLineEdit* line = lineEditOf(*edit);
    line->setFocus();
    QTest::keyClicks(line, "abc");
    EXPECT_EQ(3, form.changes);
    edit->appendText(CStringUtf8("de"));
    EXPECT_EQ(3, form.changes);
    EXPECT_EQ(CStringUtf8("abcde"), WIN(*edit).getText());
    edit->setSelection(2, 3);
    EXPECT_EQ(2, edit->getSelectionStart());
    EXPECT_EQ(3, edit->getSelectionLength());
    edit->clear();
    EXPECT_EQ(4, form.changes);
}

TEST(Edit, MasksSetTheirValidatorsAndLocales) {
    CEditForm form;
    auto edit = makeEdit(form);
    edit->setNumberMaskAsDouble(true, CStringUtf8(), 2);
    EXPECT_EQ(int(IEdit::mkDouble), edit->m_maskKind);
    EXPECT_TRUE(edit->m_localeName.empty());
    EXPECT_EQ(QLocale::English, edit->m_validator->locale().language());
    EXPECT_EQ(Qt::ImhFormattedNumbersOnly, lineEditOf(*edit)->inputMethodHints());
    edit->setNumberMaskAsInteger(true, CStringUtf8("en"), -2147483647 - 1, 2147483647);
    auto* integer = dynamic_cast<QIntValidator*>(edit->m_validator.get());
    ASSERT_NE(nullptr, integer);
    EXPECT_EQ(std::numeric_limits<int>::min(), integer->bottom());
    edit->setAsciiTextMask(true);
    EXPECT_EQ(CStringUtf8("en"), edit->m_localeName);
    QString text = QStringLiteral("Fish & Chips 42!");
    int pos = 0;
    EXPECT_EQ(QValidator::Acceptable, edit->m_validator->validate(text, pos));
    text = QStringLiteral("Käse");
    EXPECT_EQ(QValidator::Invalid, edit->m_validator->validate(text, pos));
    edit->setInputMask(CStringUtf8());
    EXPECT_EQ(int(IEdit::mkNone), edit->m_maskKind);
    EXPECT_EQ(nullptr, edit->m_validator);
    CFormatter formatter;
    EXPECT_THROW(edit->setNumberMaskAsCurrency(true, CStringUtf8("en"), nullptr, 2), tvl::base::ELogicError);
    edit->setNumberMaskAsCurrency(true, CStringUtf8("en"), &formatter, 2);
    EXPECT_EQ(QStringLiteral("^[0-9\\,\\.]*$"), IEdit::currencyPattern(CStringUtf8(","), CStringUtf8("."), 2));
    text = QStringLiteral("1,234.50");
    EXPECT_EQ(QValidator::Acceptable, edit->m_validator->validate(text, pos));
    text = QStringLiteral("12a");
    EXPECT_EQ(QValidator::Invalid, edit->m_validator->validate(text, pos));
    // A currency field with a centred anchor shows its amount on the right.
    EXPECT_TRUE(lineEditOf(*edit)->alignment() & Qt::AlignRight);
}

TEST(Edit, DecimalPointFollowsTheMasksLocale) {
    CEditForm form;
    auto edit = makeEdit(form);
    edit->setNumberMaskAsDouble(true, CStringUtf8("de"), 2);
    WIN(*edit).setText(CStringUtf8("12.50"));
    EXPECT_EQ(CStringUtf8("12,50"), WIN(*edit).getText());
    edit->setNumberMaskAsInteger(true, CStringUtf8("de"), 0, 100);
    WIN(*edit).setText(CStringUtf8("12.50"));
    EXPECT_EQ(CStringUtf8("12.50"), WIN(*edit).getText());
}

TEST(Edit, AmountFieldShowsItsValueAsPlaceholderWhileFocused) {
    CEditForm form;
    auto edit = makeEdit(form);
    auto other = makeEdit(form);
    CFormatter formatter;
    edit->setNumberMaskAsCurrency(true, CStringUtf8("en"), &formatter, 2);
    edit->m_swapPlaceholderOnFocus = true;
    edit->setPlaceholderText(CStringUtf8("amount"));
    WIN(*edit).setText(CStringUtf8("2.50"));
    QLineEdit* line = lineEditOf(*edit);
    line->setFocus();
    QCoreApplication::processEvents();
    if (!line->hasFocus()) GTEST_SKIP() << "no focus on this platform";
    EXPECT_EQ(CStringUtf8(), WIN(*edit).getText());
    EXPECT_EQ(CStringUtf8("2.50"), edit->getPlaceholderText());
    lineEditOf(*other)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(CStringUtf8("2.50"), WIN(*edit).getText());
    EXPECT_EQ(CStringUtf8("amount"), edit->getPlaceholderText());
    line->setFocus();
    QTest::keyClicks(line, "3");
    lineEditOf(*other)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(CStringUtf8("$3.00"), WIN(*edit).getText());
    EXPECT_GE(form.focusIns, 2);
    EXPECT_GE(form.focusOuts, 2);
}

TEST(Edit, SelectionAndLengthSurviveASecondSkin) {
    CEditForm form;
    auto edit = makeEdit(form);
    WIN(*edit).setText(CStringUtf8("abcdefgh"));
    edit->setMaxLength(10);
    edit->setSelection(2, 3);
    WIN(*edit).setTextOffsets(4, 0, 4, 0);
    ASSERT_EQ(2, edit->getSelectionStart());
    CPosition position(10, 10, 200, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    edit->applySkin(&form, position, CStringUtf8(), CFont(), 0, 11);
    EXPECT_EQ(10, edit->getMaxLength());
    EXPECT_EQ(2, edit->getSelectionStart());
    EXPECT_EQ(3, edit->getSelectionLength());
    EXPECT_EQ(4, lineEditOf(*edit)->textMargins().left());
}

TEST(Edit, HotKeyCapture) {
    CEditForm form;
    auto edit = makeEdit(form);
    edit->setHotKeyMode(true, 0x6);
    QLineEdit* line = lineEditOf(*edit);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QString(), line->text());
    QTest::keyClick(line, Qt::Key_A);
    // "A" alone does not match the Ctrl+ expression, so it is cleared again.
    EXPECT_EQ(QString(), line->text());
    edit->setHotKeyMode(true, 0x22);
    QTest::keyClick(line, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText), line->text());
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(QString(), line->text());
}

TEST(Edit, StyleSheetClosesTheRuleAndAddsTheDisabledColour) {
    CEditForm form;
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsWidgets, &form, true));
    edit->applySkin(&form, CPosition(0, 0, 100, 20, 0, 0), CStringUtf8(), CFont(), 0, 1);
    EXPECT_EQ(QLineEdit::Password, lineEditOf(*edit)->echoMode());
    const std::string sheet(WIN(*edit).getStyleSheet().c_str());
    EXPECT_NE(std::string::npos, sheet.find("; } #TVL"));
    EXPECT_NE(std::string::npos, sheet.find(":disabled { color: rgba( 0, 0, 0, 0.5647058823529"));
    edit->setBackgroundColor(0xFF0000FFu);
    EXPECT_NE(std::string::npos,
              std::string(WIN(*edit).getStyleSheet().c_str()).find("background-color: rgba( 255, 0, 0, 1 ); }"));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
