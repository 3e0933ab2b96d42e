#include "scl/ui/widgets/scledit.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtGui/QValidator>
#include <QtWidgets/QComboBox>

#include "common/config/QtHelpers.h"
#include "common/config/StringBundle.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetEdit::CWidgetEdit(IEditEvents* events, bool passwordMode) : CEditImpl<CWidgetControl>(events, passwordMode) {}

CWidgetEdit::~CWidgetEdit() {
    if (isWindow()) {
        if (auto* edit = qobject_cast<QtCustomLineEdit*>(qObject())) edit->detachOwner();
    }
}

QLineEdit* CWidgetEdit::lineEdit() const { return qobject_cast<QLineEdit*>(qObject()); }

void CWidgetEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont&,
                                std::uint32_t flags, int ctrlId) {
    m_defaultDrawing = m_images.isEmpty();
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    // The initial text is a text key of the client's own texts.
    const CStringUtf8 initial = text.empty() ? text : Poker::CStringsBundle::instance().getString(text);
    auto* edit = new QtCustomLineEdit(this, Poker::common::toQString(initial), parentWidget);
    postCreateControlAndRestoreParams(edit, ctrlId, params);
    if (!isWindow()) return;
    edit->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_passwordMode) edit->setEchoMode(QLineEdit::Password);
    edit->setFrame(false);
}

void CWidgetEdit::setPasswordMode(bool on) {
    IEdit::setPasswordMode(on);
    if (isWindow()) lineEdit()->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

CStringUtf8 CWidgetEdit::getPlaceholderText() const { return Poker::common::fromQString(lineEdit()->placeholderText()); }

void CWidgetEdit::setPlaceholderText(const CStringUtf8& text) {
    {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setPlaceholderText(Poker::common::toQString(text));
    }
    repaint();
}

bool CWidgetEdit::isReadOnly() const { return lineEdit()->isReadOnly(); }

void CWidgetEdit::setReadOnly(bool readOnly) {
    const QSignalBlocker block(lineEdit());
    lineEdit()->setReadOnly(readOnly);
}

void CWidgetEdit::setInputMask(const CStringUtf8& mask) {
    onInputMaskChanged(mask.empty());
    lineEdit()->setInputMask(Poker::common::toQString(mask));
}

int CWidgetEdit::getMaxLength() const { return lineEdit()->maxLength(); }
void CWidgetEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

void CWidgetEdit::appendText(const CStringUtf8& text) {
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(lineEdit()->text() + Poker::common::toQString(text));
}

void CWidgetEdit::clear() { lineEdit()->clear(); }
int CWidgetEdit::getSelectionStart() const { return lineEdit()->selectionStart(); }
int CWidgetEdit::getSelectionLength() const { return lineEdit()->selectedText().length(); }
void CWidgetEdit::setSelection(int start, int length) { lineEdit()->setSelection(start, length); }

void CWidgetEdit::selectAll() {
    const QSignalBlocker block(lineEdit());
    lineEdit()->selectAll();
}

void CWidgetEdit::deselect() {
    const QSignalBlocker block(lineEdit());
    lineEdit()->deselect();
}

void CWidgetEdit::applyValidator() {
    if (!isWindow()) return;
    QLineEdit* edit = lineEdit();
    edit->setValidator(m_validator.get());
    Qt::InputMethodHints hints = Qt::ImhNone;
    const Qt::Alignment anchors = toQtAlignment(m_position.hAnchor, m_position.vAnchor);
    switch (m_maskKind) {
        case mkCurrency:
            if (m_position.hAnchor == 1) edit->setAlignment(Qt::AlignRight | toQtVerticalAlignment(m_position.vAnchor));
            break;
        case mkInteger:
            hints = Qt::ImhPreferNumbers;
            break;
        case mkDouble:
            hints = Qt::ImhFormattedNumbersOnly;
            break;
        default:
            if (edit->alignment() != anchors) edit->setAlignment(anchors);
            break;
    }
    edit->setInputMethodHints(hints);
}

void CWidgetEdit::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(lineEdit()->text()) : CStringUtf8();
}

void CWidgetEdit::setTextOffsets(const CTextOffsets& offsets) {
    CWidgetControl::setTextOffsets(offsets);
    if (isWindow()) lineEdit()->setTextMargins(offsets.left, offsets.top, offsets.right, offsets.bottom);
}

void CWidgetEdit::onTextStyleChanged(const CStringUtf8& text) {
    if (!isWindow()) return;
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(Poker::common::toQString(text));
}

CStringUtf8 CWidgetEdit::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    const bool comboParent = qWidget()->parentWidget() != nullptr &&
                             qobject_cast<QComboBox*>(qWidget()->parentWidget()) != nullptr;
    if ((m_backgroundColor >> 24) != 0) {
        sheet.append(tvl::base::formatArg(CStringUtf8("background-color: %1; }"),
                                          Poker::utils::colorToCss(m_backgroundColor, true)));
    } else if (!m_images.isEmpty() || comboParent) {
        sheet.append("background-color: transparent; }");
    } else {
        sheet.append(" }");
    }
    const std::uint32_t disabled = (getFont().getColor() & 0x00FFFFFFu) | 0x90000000u;
    sheet.append(tvl::base::formatArg(CStringUtf8(" #%1:disabled { color: %2; }"),
                                      Poker::common::fromQString(qWidget()->objectName()),
                                      Poker::utils::colorToCss(disabled, true)));
    return sheet;
}

QtCustomLineEdit::QtCustomLineEdit(IEdit* owner, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), m_owner(owner) {
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, SIGNAL(textChanged(QString)), this, SLOT(onTextChanged(QString)));
}

QtCustomLineEdit::~QtCustomLineEdit() { disconnect(this, nullptr, this, nullptr); }

void QtCustomLineEdit::onTextChanged(const QString&) {
    if (m_owner != nullptr) m_owner->notifyTextChanged();
}

void QtCustomLineEdit::focusInEvent(QFocusEvent* event) {
    if (m_owner != nullptr) m_owner->onFocusIn();
    QLineEdit::focusInEvent(event);
}

void QtCustomLineEdit::focusOutEvent(QFocusEvent* event) {
    if (m_owner != nullptr) m_owner->onFocusOut();
    QLineEdit::focusOutEvent(event);
}

void QtCustomLineEdit::keyPressEvent(QKeyEvent* event) {
    if (m_owner == nullptr || !m_owner->m_hotKeyMode || m_owner->m_hotKeyFlags == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const std::uint32_t mask = m_owner->m_hotKeyFlags;
    const int key = event->key();
    if (key == Qt::Key_unknown) return;
    if (!(mask & 0x1)) {
        const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
        const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
        const bool sign = key == Qt::Key_Minus || key == Qt::Key_Plus;
        if ((letter && !(mask & 0x2)) || (digit && !(mask & 0x4)) || (arrow && !(mask & 0x8)) ||
            (sign && !(mask & 0x10))) {
            clear();
            return;
        }
    }
    if (key == Qt::Key_Backspace || (key == Qt::Key_Escape && !(mask & 0x1))) {
        clear();
        return;
    }
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt) {
        if (mask & 0x20) {
            setText(QKeySequence(key).toString(QKeySequence::NativeText));
        } else {
            clear();
        }
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                    Qt::MetaModifier);
    if (held != Qt::NoModifier && !(modifiers & Qt::KeypadModifier) && !(mask & 0x20)) {
        clear();
        return;
    }
    setText(QKeySequence(key | static_cast<int>(held)).toString(QKeySequence::NativeText));
    if (!hasAcceptableInput()) clear();
}

void QtCustomLineEdit::paintEvent(QPaintEvent* event) {
    if (m_owner != nullptr && !CTRL(*m_owner).m_defaultDrawing && !m_owner->m_images.isEmpty()) {
        QPainter painter(this);
        if (CTRL(*m_owner).hitTest() & htDisabled) painter.setOpacity(painter.opacity() * (144.0 / 255.0));
        painter.drawPixmap(rect(), m_owner->m_images.imageAt(0, 0).getPixmap());
    }
    QLineEdit::paintEvent(event);
}

}  // namespace scl
}  // namespace Poker
