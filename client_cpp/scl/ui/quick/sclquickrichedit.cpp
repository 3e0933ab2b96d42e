#include "scl/ui/quick/sclquickrichedit.h"

#include <algorithm>

#include <QtCore/QSignalBlocker>
#include <QtCore/QVariant>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QTextTable>
#include <QtQuick/QQuickItem>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/private/Quick/QtQuickRichEdit.h"
#include "scl/ui/imenu.h"
#include "scl/ui/quick/sclquickedit.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

// Programmatic changes raise no text-changed event: each one blocks the
// area's signals with a QSignalBlocker, which restores them on every way out.
namespace detail_quickrichedit {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

int horizontalCode(unsigned anchor) { return anchor == 0 ? 1 : (anchor == 2 ? 2 : 4); }
int verticalCode(unsigned anchor) { return anchor == 0 ? 0x20 : (anchor == 2 ? 0x40 : 0x80); }

}  // namespace detail_quickrichedit

CQuickRichEdit::CQuickRichEdit(IRichEditEvents* events) : CRichEditImpl<CQuickControl>(events) {}

CQuickRichEdit::~CQuickRichEdit() { destroy(); }

QtQuickRichEdit* CQuickRichEdit::richControl() const { return static_cast<QtQuickRichEdit*>(m_quickControl); }

QQuickItem* CQuickRichEdit::qRichEditItem() const {
    QQuickItem* area = m_quickControl != nullptr ? richControl()->textArea() : nullptr;
    SCL_ASSERT(area != nullptr, "qRichEditItem", "qItem != nullptr");
    return area;
}

QTextDocument* CQuickRichEdit::document() const {
    return m_quickControl != nullptr ? richControl()->document() : nullptr;
}

void CQuickRichEdit::refreshContent() {
    if (m_quickControl != nullptr) richControl()->updateContentSize();
}

void CQuickRichEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8&, const CFont&,
                                   std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    if (!createQuickItem(new QtQuickRichEdit(this), parent, ctrlId, params)) return;
    QQuickItem* area = qRichEditItem();
    m_textColor = fromQColor(area->property("color").value<QColor>());
    area->setProperty("horizontalAlignment", detail_quickrichedit::horizontalCode(position.hAnchor));
    area->setProperty("verticalAlignment", detail_quickrichedit::verticalCode(position.vAnchor));
    setOpenLinks(false);
    setTextInteraction(true);
    for (const auto& entry : m_namedImages) addImage(entry.first, entry.second);
}

void CQuickRichEdit::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                               std::uint32_t flags, int ctrlId) {
    IRichEdit::applySkin(parent, position, text, font, flags, ctrlId);
    if (!isWindow()) return;
    qRichEditItem()->setProperty("sclObjAddress", qItem()->property("sclObjAddress"));
    if (QTextDocument* doc = document()) doc->setBaseUrl(QUrl());
}

void CQuickRichEdit::addImage(const CStringUtf8& name, const CImage& image) {
    IRichEdit::addImage(name, image);
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    doc->addResource(QTextDocument::ImageResource, QUrl(detail_quickrichedit::toQ(name)), image.getPixmap().toImage());
}

void CQuickRichEdit::updateImageResources() {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    for (const auto& entry : m_namedImages) {
        doc->addResource(QTextDocument::ImageResource, QUrl(detail_quickrichedit::toQ(entry.first)),
                         entry.second.getPixmap().toImage());
    }
    doc->markContentsDirty(0, doc->characterCount());
    refreshContent();
}

void CQuickRichEdit::applyRowBackground() {
    if ((m_oddRowColor != 0 || m_evenRowColor != 0) && document() != nullptr) {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        QTextBlockFormat format = cursor.blockFormat();
        format.setBackground(toQColor(m_nextRowOdd ? m_oddRowColor : m_evenRowColor));
        cursor.setBlockFormat(format);
    }
    IRichEdit::applyRowBackground();
}

bool CQuickRichEdit::isFontBold() const {
    return isWindow() && qRichEditItem()->property("font").value<QFont>().weight() >= QFont::Bold;
}

void CQuickRichEdit::setFontBold(bool bold) {
    if (!isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QMetaObject::invokeMethod(qRichEditItem(), "setFontBold", Qt::DirectConnection, Q_ARG(QVariant, bold));
    }
    refreshContent();
}

bool CQuickRichEdit::isFontItalic() const {
    return isWindow() && qRichEditItem()->property("font").value<QFont>().style() != QFont::StyleNormal;
}

void CQuickRichEdit::setFontItalic(bool italic) {
    if (!isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QMetaObject::invokeMethod(qRichEditItem(), "setFontItalic", Qt::DirectConnection, Q_ARG(QVariant, italic));
    }
    refreshContent();
}

bool CQuickRichEdit::isFontUnderline() const {
    return isWindow() && qRichEditItem()->property("font").value<QFont>().underline();
}

void CQuickRichEdit::setFontUnderline(bool underline) {
    if (!isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QMetaObject::invokeMethod(qRichEditItem(), "setFontUnderline", Qt::DirectConnection,
                                  Q_ARG(QVariant, underline));
    }
    refreshContent();
}

bool CQuickRichEdit::isReadOnly() const { return isWindow() && qRichEditItem()->property("readOnly").toBool(); }

void CQuickRichEdit::setReadOnly(bool readOnly) {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    qRichEditItem()->setProperty("readOnly", readOnly);
}

bool CQuickRichEdit::getOpenLinks() const { return m_quickControl != nullptr && richControl()->openLinks(); }

void CQuickRichEdit::setOpenLinks(bool open) {
    if (m_quickControl != nullptr) richControl()->setOpenLinks(open);
}

void CQuickRichEdit::setTextSelectable(bool on) {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    qRichEditItem()->setProperty("selectByMouse", on);
}

void CQuickRichEdit::setVerticalScrollBarPolicy(int policy) {
    if (m_quickControl != nullptr) richControl()->showScrollBar(true, policy == 1);
}

void CQuickRichEdit::setHorizontalScrollBarPolicy(int policy) {
    if (m_quickControl != nullptr) richControl()->showScrollBar(false, policy == 1);
}

int CQuickRichEdit::getCursorPosition() const {
    return isWindow() ? qRichEditItem()->property("cursorPosition").toInt() : 0;
}

void CQuickRichEdit::setCursorPosition(int position) {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    qRichEditItem()->setProperty("cursorPosition", position);
}

CStringUtf8 CQuickRichEdit::getFormattedText() const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    return doc != nullptr ? Poker::common::fromQString(doc->toHtml()) : CStringUtf8();
}

void CQuickRichEdit::setFormattedText(const CStringUtf8& html) {
    if (!isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        qRichEditItem()->setProperty("text", detail_quickrichedit::toQ(html));
    }
    refreshContent();
}

void CQuickRichEdit::setFontSize(bool newTextOnly, double points) {
    if (points <= 0 || !isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QMetaObject::invokeMethod(qRichEditItem(), "setFontPointSize", Qt::DirectConnection, Q_ARG(QVariant, points));
        QTextDocument* doc = document();
        if (!newTextOnly && doc != nullptr) {
            const std::pair<int, int> selection = getSelection();
            QTextCursor all(doc);
            all.select(QTextCursor::Document);
            if (all.hasSelection()) {
                QTextCharFormat format;
                format.setFontPointSize(points);
                all.mergeCharFormat(format);
            }
            select(selection.first, selection.first + selection.second);
        }
    }
    refreshContent();
}

void CQuickRichEdit::setDocumentMargin(double margin) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    doc->setDocumentMargin(margin);
    refreshContent();
}

void CQuickRichEdit::setBusy(bool busy) {
    if (!isWindow()) return;
    QMetaObject::invokeMethod(qItem(), "toggleBusyStatus", Qt::DirectConnection, Q_ARG(QVariant, busy));
}

int CQuickRichEdit::getTextLength() const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    return doc != nullptr ? doc->toPlainText().size() : 0;
}

CStringUtf8 CQuickRichEdit::getPlainText() const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return CStringUtf8();
    const QTextCursor cursor = richControl()->textCursor();
    return extractPlainText(cursor.hasSelection() ? cursor.selection().toHtml() : doc->toHtml());
}

CStringUtf8 CQuickRichEdit::getTextRange(int start, int end) const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return CStringUtf8();
    const int last = doc->characterCount() - 1;
    QTextCursor cursor(doc);
    cursor.setPosition(std::max(0, std::min(start, last)));
    cursor.setPosition(std::max(0, std::min(end, last)), QTextCursor::KeepAnchor);
    return Poker::common::fromQString(cursor.selectedText());
}

QTextCharFormat CQuickRichEdit::appendFormat() const {
    QTextCharFormat format;
    format.setForeground(toQColor(m_textColor));
    return format;
}

void CQuickRichEdit::moveCursorTo(const QTextCursor& cursor) {
    qRichEditItem()->setProperty("cursorPosition", cursor.position());
}

void CQuickRichEdit::insertText(int position, const CStringUtf8& text) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.setPosition(std::max(0, std::min(position, doc->characterCount() - 1)));
        cursor.insertText(detail_quickrichedit::toQ(text), appendFormat());
    }
    refreshContent();
}

void CQuickRichEdit::appendText(const CStringUtf8& text) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(detail_quickrichedit::toQ(text), appendFormat());
        moveCursorTo(cursor);
    }
    refreshContent();
}

void CQuickRichEdit::appendHtml(const CStringUtf8& html) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        cursor.insertHtml(detail_quickrichedit::toQ(html));
        moveCursorTo(cursor);
    }
    refreshContent();
}

void CQuickRichEdit::clear() {
    if (!isWindow()) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QMetaObject::invokeMethod(qRichEditItem(), "clear", Qt::DirectConnection);
    }
    setFontSize(true, getFont().getSize());
    refreshContent();
}

void CQuickRichEdit::placeImage(QTextCursor& cursor, const CStringUtf8& name) {
    QTextDocument* doc = cursor.document();
    const QUrl url(detail_quickrichedit::toQ(name));
    if (doc->resource(QTextDocument::ImageResource, url).isNull()) {
        const auto it = m_namedImages.find(name);
        if (it == m_namedImages.end()) return;
        doc->addResource(QTextDocument::ImageResource, url, it->second.getPixmap().toImage());
    }
    QTextImageFormat image;
    image.setName(detail_quickrichedit::toQ(name));
    cursor.insertImage(image);
}

void CQuickRichEdit::insertImage(int position, const CStringUtf8& name) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.setPosition(std::max(0, std::min(position, doc->characterCount() - 1)));
        placeImage(cursor, name);
    }
    refreshContent();
}

void CQuickRichEdit::appendImage(const CStringUtf8& name) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        placeImage(cursor, name);
        moveCursorTo(cursor);
    }
    refreshContent();
}

bool CQuickRichEdit::hasSelection() const {
    if (!isWindow()) return false;
    QQuickItem* area = qRichEditItem();
    return area->property("selectionEnd").toInt() > area->property("selectionStart").toInt();
}

std::pair<int, int> CQuickRichEdit::getSelection() const {
    if (!isWindow()) return {0, 0};
    QQuickItem* area = qRichEditItem();
    const int start = area->property("selectionStart").toInt();
    return {start, area->property("selectionEnd").toInt() - start};
}

void CQuickRichEdit::selectAll() {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    QMetaObject::invokeMethod(qRichEditItem(), "selectAll", Qt::DirectConnection);
}

void CQuickRichEdit::deselect() {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    QMetaObject::invokeMethod(qRichEditItem(), "deselect", Qt::DirectConnection);
}

void CQuickRichEdit::select(int start, int end) {
    if (!isWindow()) return;
    const QSignalBlocker guard(qRichEditItem());
    QMetaObject::invokeMethod(qRichEditItem(), "select", Qt::DirectConnection, Q_ARG(int, start), Q_ARG(int, end));
}

void CQuickRichEdit::replaceSelection(const CStringUtf8& text) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor = richControl()->textCursor();
        cursor.insertText(detail_quickrichedit::toQ(text), appendFormat());
        moveCursorTo(cursor);
    }
    refreshContent();
}

int CQuickRichEdit::getTableRowAt(const CPoint& point) const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr || doc->documentLayout() == nullptr) return -1;
    // The point is in the control's coordinates; the document scrolls under it.
    QQuickItem* area = qRichEditItem();
    const QPointF inArea = qItem()->mapToItem(area, QPointF(point.x, point.y));
    const QPointF inDocument(inArea.x() - area->property("leftPadding").toReal(),
                             inArea.y() - area->property("topPadding").toReal());
    const int position = doc->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    if (position < 0) return -1;
    QTextCursor cursor(doc);
    cursor.setPosition(position);
    QTextTable* table = cursor.currentTable();
    return table != nullptr ? table->cellAt(position).row() : -1;
}

bool CQuickRichEdit::isScrolledToBottom() const {
    if (!isWindow()) return true;
    QQuickItem* view = qItem();
    return view->property("contentY").toReal() + 5.0 >= view->property("contentHeight").toReal() - view->height();
}

void CQuickRichEdit::saveScrollPosition() {
    if (!isWindow()) return;
    m_scrollX = static_cast<int>(qItem()->property("contentX").toReal());
    m_scrollY = static_cast<int>(qItem()->property("contentY").toReal());
}

void CQuickRichEdit::restoreScrollPosition() {
    if (!isWindow()) return;
    QQuickItem* view = qItem();
    const qreal maxY = std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
    if (m_scrollY > maxY) m_scrollY = static_cast<int>(maxY);
    const qreal maxX = std::max<qreal>(0, view->property("contentWidth").toReal() - view->width());
    if (m_scrollX > maxX) m_scrollX = static_cast<int>(maxX);
    view->setProperty("contentX", static_cast<qreal>(m_scrollX));
    view->setProperty("contentY", static_cast<qreal>(m_scrollY));
}

void CQuickRichEdit::scrollToTop() {
    if (isWindow()) qItem()->setProperty("contentY", 0.0);
}

void CQuickRichEdit::scrollToBottom() {
    if (!isWindow()) return;
    QQuickItem* view = qItem();
    const qreal d = view->property("contentHeight").toReal() - view->height();
    if (d > 0) view->setProperty("contentY", d);
}

QObject* CQuickRichEdit::textChangeSource() const {
    return isWindow() && m_quickControl != nullptr ? richControl()->textArea() : nullptr;
}

void CQuickRichEdit::onTextChanged() {
    if (!isWindow()) return;
    IRichEdit::onTextChanged();
    refreshContent();
}

void CQuickRichEdit::checkTextColor() {
    if (!isWindow() || m_quickControl == nullptr) return;
    const QTextCursor cursor = richControl()->textCursor();
    if (cursor.isNull()) return;
    const QBrush background = cursor.charFormat().background();
    if (background.style() == Qt::NoBrush || fromQColor(background.color()) != m_textColor) return;
    if (m_textColors.empty()) {
        setTextColor(getFont().getColor());
    } else {
        setTextColorIndex(0);
    }
}

void CQuickRichEdit::insertTextAndImages(const CStringUtf8& text, const std::vector<CImagePlace>& places) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::End);
        const QTextCharFormat format = appendFormat();
        const std::u32string codePoints = detail_quickrichedit::toQ(text).toStdU32String();
        std::uint64_t next = 0;
        auto piece = [&](std::uint64_t from, std::uint64_t to) {
            if (to <= from) return;
            cursor.insertText(QString::fromStdU32String(codePoints.substr(from, to - from)), format);
        };
        for (const CImagePlace& place : places) {
            piece(next, place.position);
            placeImage(cursor, place.name);
            next = place.position + place.length;
        }
        if (next < codePoints.size()) piece(next, codePoints.size());
        moveCursorTo(cursor);
    }
    refreshContent();
}

void CQuickRichEdit::getText(CStringUtf8& out) const {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    out = doc != nullptr ? extractPlainText(doc->toHtml()) : CStringUtf8();
}

void CQuickRichEdit::setText(const CStringUtf8& text) {
    if (isWindow()) onTextStyleChanged(text);
}

void CQuickRichEdit::onTextStyleChanged(const CStringUtf8& text) {
    QTextDocument* doc = isWindow() ? document() : nullptr;
    if (doc == nullptr) return;
    {
        const QSignalBlocker guard(qRichEditItem());
        doc->clear();
    }
    if (!text.empty()) insertTextWithImages(text);
    refreshContent();
}

void CQuickRichEdit::destroy() {
    delete m_contextMenu;
    m_contextMenu = nullptr;
    if (isWindow() && m_quickControl != nullptr && richControl()->textArea() != nullptr) deselect();
    CQuickControl::destroy();
}

bool CQuickRichEdit::hasFocus() const { return isWindow() && qRichEditItem()->hasActiveFocus(); }

bool CQuickRichEdit::isTabStop() const { return isWindow() && qRichEditItem()->activeFocusOnTab(); }

void CQuickRichEdit::setTabStop(bool tabStop) {
    if (isWindow()) qRichEditItem()->setActiveFocusOnTab(tabStop);
}

void CQuickRichEdit::setFocus() {
    // As for every item: the text area and every enclosing focus scope.
    if (isWindow()) qRichEditItem()->forceActiveFocus(Qt::MouseFocusReason);
}

void CQuickRichEdit::setQFont(const QFont& font) {
    CQuickControl::setQFont(font);
    if (isWindow()) qRichEditItem()->setProperty("font", font);
}

void CQuickRichEdit::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* area = qRichEditItem();
    const CTextOffsets& offsets = getTextOffsets();
    const CSize space = getTextSize(CStringUtf8(" "), 0);
    const int horizontal = space.width / 3;
    const int vertical = space.height / 4;
    area->setProperty("leftPadding", static_cast<qreal>(offsets.left != 0 ? offsets.left : horizontal));
    area->setProperty("topPadding", static_cast<qreal>(offsets.top != 0 ? offsets.top : vertical));
    area->setProperty("rightPadding", static_cast<qreal>(offsets.right != 0 ? offsets.right : horizontal));
    area->setProperty("bottomPadding", static_cast<qreal>(offsets.bottom != 0 ? offsets.bottom : vertical));
    area->setProperty("color", qItem()->property("color"));
    if (m_quickControl != nullptr) m_quickControl->updateItem();
    refreshContent();
}

void CQuickRichEdit::updateContextMenu() {
    if (m_contextMenu == nullptr || !isWindow()) return;
    const int selected = getSelection().second;
    const int length = getTextLength();
    const bool readOnly = isReadOnly();
    m_contextMenu->enableMenuItem(tmCopy, selected > 0);
    m_contextMenu->enableMenuItem(tmPaste, !readOnly && qRichEditItem()->property("canPaste").toBool());
    // Delete removes the selection, so it needs one.
    m_contextMenu->enableMenuItem(tmDelete, !readOnly && selected > 0);
    m_contextMenu->enableMenuItem(tmSelectAll, selected < length);
}

bool CQuickRichEdit::showContextMenu(const CPoint& global, const CPoint& local) {
    if (!isWindow()) return false;
    CPoint globalPoint = global;
    CPoint localPoint = local;
    if (!getPosition().contains(local)) {
        localPoint = CPoint(0, 0);
        globalPoint = mapToGlobal(localPoint);
    }
    if (m_ownerMenu) {
        if (m_eventProcessor != nullptr) m_eventProcessor->richEditContextMenuRequested(this, globalPoint, localPoint);
        return true;
    }
    if (m_contextMenu == nullptr) {
        m_contextMenu = sclCreateQuickTextMenu(this);
        if (m_contextMenu == nullptr) return false;
    }
    updateContextMenu();
    m_contextMenu->popupAt(globalPoint);
    return true;
}

void CQuickRichEdit::menuItemClicked(IMenu* menu, IMenuItem*, int commandId) {
    if (menu == nullptr || menu != m_contextMenu || !isWindow()) return;
    QQuickItem* area = qRichEditItem();
    switch (commandId) {
        case tmCopy:
            QMetaObject::invokeMethod(area, "copy", Qt::DirectConnection);
            break;
        case tmPaste:
            QMetaObject::invokeMethod(area, "paste", Qt::DirectConnection);
            break;
        case tmDelete: {
            // Only the selected part goes, as in every other editor.
            const std::pair<int, int> selection = getSelection();
            if (selection.second > 0) {
                QMetaObject::invokeMethod(area, "remove", Qt::DirectConnection, Q_ARG(int, selection.first),
                                          Q_ARG(int, selection.first + selection.second));
            }
            break;
        }
        case tmSelectAll:
            QMetaObject::invokeMethod(area, "selectAll", Qt::DirectConnection);
            break;
        default:
            return;
    }
    refreshContent();
}

}  // namespace scl
}  // namespace Poker
