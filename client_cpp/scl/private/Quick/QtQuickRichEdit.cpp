#include "scl/private/Quick/QtQuickRichEdit.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QTextDocument>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickTextDocument>

#include "common/config/QtHelpers.h"
#include "scl/base/sclimage.h"
#include "scl/ui/iform.h"
#include "scl/ui/irichedit.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

QQmlComponent* QtQuickRichEdit::s_component = nullptr;

QtQuickRichEdit::QtQuickRichEdit(IRichEdit* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_richEdit(owner) {}

QtQuickRichEdit::~QtQuickRichEdit() = default;

bool QtQuickRichEdit::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    if (!createComponentItem(parent, s_component)) return false;
    QQuickItem* area = m_item->findChild<QQuickItem*>(QStringLiteral("textArea"));
    m_textArea = area != nullptr ? area : m_item.data();
    return true;
}

QQuickItem* QtQuickRichEdit::textArea() const { return m_textArea.data(); }

QTextDocument* QtQuickRichEdit::document() const {
    if (m_textArea.isNull()) return nullptr;
    auto* quickDocument = m_textArea->property("textDocument").value<QQuickTextDocument*>();
    return quickDocument != nullptr ? quickDocument->textDocument() : nullptr;
}

QTextCursor QtQuickRichEdit::textCursor() const {
    QTextDocument* doc = document();
    if (doc == nullptr) return QTextCursor();
    QTextCursor cursor(doc);
    const int start = m_textArea->property("selectionStart").toInt();
    const int end = m_textArea->property("selectionEnd").toInt();
    if (start != end) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(m_textArea->property("cursorPosition").toInt());
    }
    return cursor;
}

void QtQuickRichEdit::updateContentSize() {
    if (!m_item.isNull()) QMetaObject::invokeMethod(m_item.data(), "updateContentSize", Qt::DirectConnection);
}

void QtQuickRichEdit::showScrollBar(bool vertical, bool alwaysOn) {
    if (m_item.isNull()) return;
    QMetaObject::invokeMethod(m_item.data(), "showScrollBar", Qt::DirectConnection, Q_ARG(QVariant, vertical),
                              Q_ARG(QVariant, alwaysOn));
}

void QtQuickRichEdit::updateItem() {
    if (m_item.isNull()) return;
    const bool disabled = (m_control->hitTest() & htDisabled) != 0;
    m_item->setOpacity(disabled ? 144.0 / 255.0 : 1.0);
    if (m_textArea.isNull()) return;
    auto* background = m_textArea->property("background").value<QQuickItem*>();
    if (background == nullptr) return;
    const CImageMatrix& images = m_richEdit->m_images;
    if (images.isEmpty()) {
        background->setProperty("source", QUrl());
        return;
    }
    setImageSource(background, fitImageToControl(images.imageAt(0, 0)), CStringUtf8("bg"));
}

void QtQuickRichEdit::onTextChanged() {
    if (m_item.isNull()) return;
    if (WIN(m_richEdit)->hasFocus()) m_richEdit->onTextChanged();
}

void QtQuickRichEdit::onLinkActivated(const QString& link) {
    if (m_item.isNull() || !m_openLinks) return;
    if (!WIN(m_richEdit)->hasFocus()) return;
    m_richEdit->notifyLinkActivated(Poker::common::fromQString(link));
}

bool QtQuickRichEdit::onKeyPressed(int key, int modifiers, const QString&) {
    if (m_item.isNull()) return true;
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
        QTimer::singleShot(0, this, SLOT(checkTextColor()));
    }
    // Return without Shift ends the input unless the edit takes it.
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (isReturn && (modifiers & Qt::ShiftModifier) == 0 && !m_richEdit->isAcceptReturn()) return false;
    return true;
}

void QtQuickRichEdit::checkTextColor() {
    if (!m_item.isNull()) m_richEdit->checkTextColor();
}

}  // namespace scl
}  // namespace Poker
