#include "scl/ui/iedit.h"

#include <QtCore/QLocale>
#include <QtCore/QRegExp>
#include <QtGui/QValidator>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/quick/sclquickedit.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

void IEditEvents::editTextChanged(IEdit*) {}
void IEditEvents::editFocusIn(IEdit*) {}
void IEditEvents::editFocusOut(IEdit*) {}

const char* const IEdit::kHotKeyPattern =
    "Ctrl\\+(Right|Left|Up|Down|Del|PgUp|PgDown|Ins|End|Home|[a-zA-Z\\+\\-\\*\\/';\\.,`\\\\=])";

namespace detail_iedit {

QLocale validatorLocale(const CStringUtf8& name) {
    QLocale locale(name.empty() ? QStringLiteral("en") : Poker::common::toQString(name));
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QValidator* regExpValidator(const QString& pattern, const QLocale& locale) {
    auto* validator = new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp));
    validator->setLocale(locale);
    return validator;
}

}  // namespace detail_iedit

IEdit::IEdit(IEditEvents* events, bool passwordMode) : m_passwordMode(passwordMode), m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "IEdit", "m_eventProcessor != nullptr");
}

IEdit::~IEdit() = default;

IEdit* IEdit::createInstance(WindowingSubsystem kind, IEditEvents* events, bool passwordMode) {
    return createForSubsystem<IEdit, CWidgetEdit, CQuickEdit>(kind, events, passwordMode);
}

IWindow& IEdit::editWindow() const { return WIN(*const_cast<IEdit*>(this)); }
IControl& IEdit::editControl() const { return CTRL(*const_cast<IEdit*>(this)); }

void IEdit::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                      std::uint32_t flags, int ctrlId) {
    editControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, text, font, flags, ctrlId);
    if (!editWindow().isWindow()) return;
    editWindow().setFont(font);
    editControl().setPosition(position);
}

void IEdit::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                      const CImage& background, std::uint32_t flags, int ctrlId) {
    if (!background.isNull()) m_images.loadImage(background, 1, 1);
    applySkin(parent, position, text, font, flags, ctrlId);
}

void IEdit::onInputMaskChanged(bool empty) {
    m_validator.reset();
    m_maskKind = empty ? mkNone : mkInputMask;
    applyValidator();
}

void IEdit::setNumberMaskAsDouble(bool enable, const CStringUtf8& localeName, int decimals) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        auto* validator = new QDoubleValidator();
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(decimals);
        validator->setLocale(detail_iedit::validatorLocale(localeName));
        m_validator.reset(validator);
        m_maskKind = mkDouble;
        m_localeName = localeName;
        m_decimals = decimals;
    }
    applyValidator();
}

void IEdit::setNumberMaskAsInteger(bool enable, const CStringUtf8& localeName, std::int32_t minValue,
                                   std::int32_t maxValue) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        auto* validator = new QIntValidator();
        if (minValue != -2147483647 - 1) validator->setBottom(minValue);
        if (maxValue != 2147483647) validator->setTop(maxValue);
        validator->setLocale(detail_iedit::validatorLocale(localeName));
        m_validator.reset(validator);
        m_maskKind = mkInteger;
        m_localeName = localeName;
        m_minValue = minValue;
        m_maxValue = maxValue;
    }
    applyValidator();
}

QString IEdit::currencyPattern(const CStringUtf8& groupSeparator, const CStringUtf8& decimalSeparator,
                               int decimals) {
    const CStringUtf8 pattern = tvl::base::formatArg(
        CStringUtf8(decimals > 0 ? "^[0-9\\%1\\%2]*$" : "^[0-9\\%1]*$"), groupSeparator, decimalSeparator);
    return Poker::common::toQString(pattern);
}

void IEdit::setNumberMaskAsCurrency(bool enable, const CStringUtf8& localeName, IEditCurrencyFormatter* formatter,
                                    int decimals) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        SCL_ASSERT(formatter != nullptr, "setNumberMaskAsCurrency", "currencyFormatter != nullptr");
        m_maskKind = mkCurrency;
        m_localeName = localeName;
        m_decimals = decimals;
        m_currencyFormatter = formatter;
        m_validator.reset(detail_iedit::regExpValidator(
            currencyPattern(formatter->getGroupSeparator(), formatter->getDecimalSeparator(), decimals),
            detail_iedit::validatorLocale(localeName)));
    }
    applyValidator();
}

void IEdit::setEmailMask(bool enable, const CStringUtf8& localeName) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        m_validator.reset(detail_iedit::regExpValidator(
            QStringLiteral("\\b[a-zA-Z0-9+._-]+@[a-zA-Z0-9._-]+\\.[a-zA-Z]{2,4}\\b"),
            detail_iedit::validatorLocale(localeName)));
        m_maskKind = mkEmail;
        m_localeName = localeName;
    }
    applyValidator();
}

void IEdit::setDashedNumberMask(bool enable, const CStringUtf8& localeName) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        m_validator.reset(detail_iedit::regExpValidator(QStringLiteral("\\b[0-9]+-[0-9]+-[0-9]+\\b"),
                                                        detail_iedit::validatorLocale(localeName)));
        m_maskKind = mkDashedNumber;
        m_localeName = localeName;
    }
    applyValidator();
}

void IEdit::setAsciiTextMask(bool enable) {
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        m_validator.reset(detail_iedit::regExpValidator(
            QStringLiteral("^[a-zA-Z0-9 ~!@#$%^&*()_+|=;:?/,.\\-`\"']*$"), detail_iedit::validatorLocale("en")));
        m_maskKind = mkAsciiText;
        m_localeName = CStringUtf8("en");
    }
    applyValidator();
}

void IEdit::setHotKeyMode(bool enable, std::uint32_t keyClassFlags) {
    m_hotKeyMode = enable;
    m_hotKeyFlags = keyClassFlags;
    m_validator.reset();
    m_maskKind = mkNone;
    if (enable) {
        m_validator.reset(detail_iedit::regExpValidator(QString::fromLatin1(kHotKeyPattern),
                                                        detail_iedit::validatorLocale("en")));
        m_maskKind = mkHotKey;
        m_localeName = CStringUtf8("en");
    }
    applyValidator();
}

void IEdit::setBackgroundColor(std::uint32_t colour) {
    m_backgroundColor = colour;
    if (editWindow().isWindow()) editWindow().applyTextStyle();
}

void IEdit::notifyTextChanged() { m_eventProcessor->editTextChanged(this); }

void IEdit::onFocusIn() {
    IWindow& window = editWindow();
    if (!window.isWindow()) return;
    if (m_swapPlaceholderOnFocus) {
        const CStringUtf8 text = window.getText();
        if (!text.empty()) {
            m_savedPlaceholder = getPlaceholderText();
            setPlaceholderText(text);
            window.setText(CStringUtf8());
        }
    }
    m_eventProcessor->editFocusIn(this);
}

void IEdit::onFocusOut() {
    IWindow& window = editWindow();
    if (!window.isWindow()) return;
    if (m_swapPlaceholderOnFocus) {
        const CStringUtf8 text = window.getText();
        bool empty = text.empty();
        if (!empty && m_maskKind == mkCurrency && m_currencyFormatter != nullptr) {
            const CStringUtf8 formatted = m_currencyFormatter->formatAmountText(text);
            if (!formatted.empty()) {
                window.setText(formatted);
            } else {
                empty = true;
            }
        }
        if (empty) window.setText(getPlaceholderText());
        setPlaceholderText(m_savedPlaceholder);
        m_savedPlaceholder.clear();
    }
    m_eventProcessor->editFocusOut(this);
}

CStringUtf8 IEdit::fixDecimalPoint(const CStringUtf8& text) const {
    if (m_maskKind != mkDouble || m_validator == nullptr) return text;
    QString qtext = Poker::common::toQString(text);
    const int at = std::max(qtext.lastIndexOf(QLatin1Char('.')), qtext.lastIndexOf(QLatin1Char(',')));
    if (at < 0) return text;
    qtext.replace(at, 1, m_validator->locale().decimalPoint());
    return Poker::common::fromQString(qtext);
}

bool IEdit::editGetControlSize(CSize& size) {
    IControl& control = editControl();
    if (control.m_defaultDrawing) {
        size = CSize(control.m_position.width, control.m_position.height);
        return true;
    }
    size = control.stretchedCellSize(m_images);
    return true;
}

void IEdit::editAfterRestore(int start, int length, int maxLength) {
    IWindow& window = editWindow();
    if (!window.isWindow()) return;
    if (m_validator != nullptr) applyValidator();
    // The length first: a line edit sets its text again when its maximum
    // length changes, which would drop the selection just restored.
    if (getMaxLength() != maxLength) setMaxLength(maxLength);
    if (start >= 0 && (getSelectionStart() != start || getSelectionLength() != length)) setSelection(start, length);
    const CTextOffsets offsets = window.getTextOffsets();
    window.setTextOffsets(offsets);
}

}  // namespace scl
}  // namespace Poker
