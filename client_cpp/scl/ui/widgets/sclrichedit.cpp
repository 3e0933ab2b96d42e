#include "scl/ui/widgets/sclrichedit.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QTextTable>

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QScrollBar>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_richedit {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

}  // namespace detail_richedit

CWidgetRichEdit::CWidgetRichEdit(IRichEditEvents* events) : CRichEditImpl<CWidgetControl>(events) {}

CWidgetRichEdit::~CWidgetRichEdit() {
    if (isWindow()) {
        if (auto* edit = qobject_cast<QtCustomRichEdit*>(qObject())) edit->detachOwner();
    }
}

QTextBrowser* CWidgetRichEdit::browser() const { return qobject_cast<QTextBrowser*>(qObject()); }

void CWidgetRichEdit::createControl(IWindow* parent, const CPosition& position, const CStringUtf8&, const CFont&,
                                    std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* edit = new QtCustomRichEdit(this, parentWidget);
    postCreateControlAndRestoreParams(edit, ctrlId, params);
    if (!isWindow()) return;
    const QSignalBlocker block(edit);
    edit->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    edit->setTabChangesFocus(true);
    edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Every link goes through notifyLinkActivated.
    edit->setOpenExternalLinks(false);
    edit->setOpenLinks(false);
    for (const auto& entry : m_namedImages) {
        edit->document()->addResource(QTextDocument::ImageResource, QUrl(detail_richedit::toQ(entry.first)),
                                      entry.second.getPixmap().toImage());
    }
}

void CWidgetRichEdit::addImage(const CStringUtf8& name, const CImage& image) {
    IRichEdit::addImage(name, image);
    if (!isWindow()) return;
    const QSignalBlocker block(browser()->document());
    browser()->document()->addResource(QTextDocument::ImageResource, QUrl(detail_richedit::toQ(name)),
                                       image.getPixmap().toImage());
}

void CWidgetRichEdit::updateImageResources() {
    if (!isWindow()) return;
    const QSignalBlocker block(browser()->document());
    for (const auto& entry : m_namedImages) {
        browser()->document()->addResource(QTextDocument::ImageResource, QUrl(detail_richedit::toQ(entry.first)),
                                           entry.second.getPixmap().toImage());
    }
}

void CWidgetRichEdit::applyRowBackground() {
    if (m_oddRowColor == 0 && m_evenRowColor == 0) return;
    QTextCursor cursor = browser()->textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    format.setBackground(toQColor(m_nextRowOdd ? m_oddRowColor : m_evenRowColor));
    cursor.setBlockFormat(format);
    IRichEdit::applyRowBackground();
}

std::uint32_t CWidgetRichEdit::getTextColor() const { return fromQColor(browser()->textColor()); }

void CWidgetRichEdit::setTextColor(std::uint32_t colour) {
    const QSignalBlocker block(browser());
    browser()->setTextColor(toQColor(colour));
}

bool CWidgetRichEdit::isFontBold() const { return browser()->font().weight() > 74; }

void CWidgetRichEdit::setFontBold(bool bold) {
    QFont font = browser()->font();
    font.setWeight(bold ? 75 : 50);
    browser()->setFont(font);
}

bool CWidgetRichEdit::isFontItalic() const { return browser()->font().italic(); }

void CWidgetRichEdit::setFontItalic(bool italic) {
    QFont font = browser()->font();
    font.setItalic(italic);
    browser()->setFont(font);
}

bool CWidgetRichEdit::isFontUnderline() const { return browser()->font().underline(); }

void CWidgetRichEdit::setFontUnderline(bool underline) {
    QFont font = browser()->font();
    font.setUnderline(underline);
    browser()->setFont(font);
}

bool CWidgetRichEdit::getOpenLinks() const { return browser()->openLinks(); }
void CWidgetRichEdit::setOpenLinks(bool open) { browser()->setOpenLinks(open); }

void CWidgetRichEdit::setTextSelectable(bool selectable) {
    QTextBrowser* edit = browser();
    Qt::TextInteractionFlags flags = edit->textInteractionFlags();
    flags.setFlag(Qt::TextSelectableByMouse, selectable);
    edit->setTextInteractionFlags(flags);
}

void CWidgetRichEdit::setVerticalScrollBarPolicy(int mode) {
    browser()->setVerticalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(mode + 1));
}

void CWidgetRichEdit::setHorizontalScrollBarPolicy(int mode) {
    browser()->setHorizontalScrollBarPolicy(static_cast<Qt::ScrollBarPolicy>(mode + 1));
}

void CWidgetRichEdit::setDocumentMargin(double margin) { browser()->document()->setDocumentMargin(margin); }

void CWidgetRichEdit::setContextMenuEnabled(bool enabled) {
    browser()->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

void CWidgetRichEdit::setBusy(bool busy) { browser()->viewport()->setEnabled(!busy); }

void CWidgetRichEdit::clearContents() {
    {
        const QSignalBlocker block(browser()->document());
        browser()->document()->clear();
    }
    setFontSize(false, getFont().getSize());
}

void CWidgetRichEdit::deselect() {
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    browser()->setTextCursor(cursor);
}

void CWidgetRichEdit::replaceSelection(const CStringUtf8& text) {
    QTextCursor cursor = browser()->textCursor();
    cursor.insertText(Poker::common::toQString(text));
    browser()->setTextCursor(cursor);
}

bool CWidgetRichEdit::isScrolledToBottom() const {
    const QScrollBar* bar = browser()->verticalScrollBar();
    return bar != nullptr && bar->value() == bar->maximum();
}

void CWidgetRichEdit::saveScrollPosition() {
    const QScrollBar* horizontal = browser()->horizontalScrollBar();
    const QScrollBar* vertical = browser()->verticalScrollBar();
    m_scrollX = horizontal != nullptr ? horizontal->value() : 0;
    m_scrollY = vertical != nullptr ? vertical->value() : 0;
}

void CWidgetRichEdit::restoreScrollPosition() {
    if (QScrollBar* horizontal = browser()->horizontalScrollBar()) horizontal->setValue(m_scrollX);
    if (QScrollBar* vertical = browser()->verticalScrollBar()) vertical->setValue(m_scrollY);
}

void CWidgetRichEdit::scrollToTop() {
    if (QScrollBar* vertical = browser()->verticalScrollBar()) {
        vertical->setValue(vertical->minimum());
        return;
    }
    browser()->moveCursor(QTextCursor::Start);
}

void CWidgetRichEdit::scrollToBottom() {
    QScrollBar* vertical = browser()->verticalScrollBar();
    if (vertical != nullptr && vertical->isVisible() && vertical->maximum() > vertical->minimum()) {
        vertical->setValue(vertical->maximum());
        return;
    }
    browser()->moveCursor(QTextCursor::End);
}

int CWidgetRichEdit::getTableRowAt(const CPoint& point) const {
    const QTextCursor cursor = browser()->cursorForPosition(QPoint(point.x, point.y));
    const QTextTable* table = cursor.currentTable();
    return table != nullptr ? table->cellAt(cursor).row() : -1;
}

bool CWidgetRichEdit::isReadOnly() const { return browser()->isReadOnly(); }
void CWidgetRichEdit::setReadOnly(bool readOnly) { browser()->setReadOnly(readOnly); }
int CWidgetRichEdit::getCursorPosition() const { return browser()->textCursor().position(); }

void CWidgetRichEdit::setCursorPosition(int position) {
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(position);
    browser()->setTextCursor(cursor);
}

CStringUtf8 CWidgetRichEdit::getFormattedText() const { return Poker::common::fromQString(browser()->toHtml()); }

void CWidgetRichEdit::setFormattedText(const CStringUtf8& html) {
    const QSignalBlocker block(browser());
    browser()->setHtml(detail_richedit::toQ(html));
}

void CWidgetRichEdit::setFontSize(bool newTextOnly, double points) {
    if (points <= 0 || !isWindow()) return;
    QTextBrowser* edit = browser();
    const QSignalBlocker block(edit);
    if (!newTextOnly) {
        const QTextCursor kept = edit->textCursor();
        QTextCursor all(edit->document());
        all.select(QTextCursor::Document);
        QTextCharFormat format;
        format.setFontPointSize(getFont().getSize());
        all.mergeCharFormat(format);
        edit->setTextCursor(kept);
    }
    edit->setFontPointSize(points);
}

int CWidgetRichEdit::getTextLength() const { return browser()->toPlainText().size(); }

CStringUtf8 CWidgetRichEdit::selectionToText() const {
    const QTextCursor cursor = browser()->textCursor();
    const QString html = cursor.hasSelection() ? cursor.selection().toHtml() : browser()->toHtml();
    return extractPlainText(html);
}

CStringUtf8 CWidgetRichEdit::getPlainText() const { return selectionToText(); }

CStringUtf8 CWidgetRichEdit::getTextRange(int start, int end) const {
    QTextCursor cursor(browser()->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return Poker::common::fromQString(cursor.selectedText());
}

void CWidgetRichEdit::insertText(int position, const CStringUtf8& text) {
    const QSignalBlocker block(browser());
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    cursor.setPosition(position);
    cursor.insertText(detail_richedit::toQ(text));
}

QTextCharFormat CWidgetRichEdit::appendFormat() const {
    QTextCharFormat format = browser()->textCursor().charFormat();
    const QFont& font = getFont().getQFont();
    if (font.pixelSize() > 0) {
        QFont converted = font;
        converted.setPointSizeF(CFont::pixelsToPoints(font.pixelSize()));
        format.setFont(converted);
    }
    return format;
}

void CWidgetRichEdit::appendText(const CStringUtf8& text) {
    QTextBrowser* edit = browser();
    const QSignalBlocker block(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    edit->setTextCursor(cursor);
    const QTextCharFormat format = appendFormat();
    cursor.insertText(detail_richedit::toQ(text), format);
    edit->setTextCursor(cursor);
}

void CWidgetRichEdit::appendHtml(const CStringUtf8& html) {
    QTextBrowser* edit = browser();
    const QSignalBlocker block(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertHtml(detail_richedit::toQ(html));
    edit->setTextCursor(cursor);
}

void CWidgetRichEdit::clear() {
    {
        const QSignalBlocker block(browser());
        browser()->clear();
    }
    setFontSize(true, getFont().getSize());
}

void CWidgetRichEdit::placeImage(QTextCursor& cursor, const CStringUtf8& name) {
    QTextDocument* document = browser()->document();
    const QUrl url(detail_richedit::toQ(name));
    if (document->resource(QTextDocument::ImageResource, url).isNull()) {
        const auto it = m_namedImages.find(name);
        if (it == m_namedImages.end()) return;
        document->addResource(QTextDocument::ImageResource, url, it->second.getPixmap().toImage());
    }
    QTextImageFormat image;
    image.setName(detail_richedit::toQ(name));
    cursor.insertImage(image);
}

void CWidgetRichEdit::insertImage(int position, const CStringUtf8& name) {
    const QSignalBlocker block(browser());
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    cursor.setPosition(position);
    placeImage(cursor, name);
}

void CWidgetRichEdit::appendImage(const CStringUtf8& name) {
    const QSignalBlocker block(browser());
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    placeImage(cursor, name);
    browser()->setTextCursor(cursor);
}

bool CWidgetRichEdit::hasSelection() const { return browser()->textCursor().hasSelection(); }

std::pair<int, int> CWidgetRichEdit::getSelection() const {
    const QTextCursor cursor = browser()->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void CWidgetRichEdit::selectAll() {
    const QSignalBlocker block(browser());
    browser()->selectAll();
}

void CWidgetRichEdit::select(int start, int end) {
    const QSignalBlocker block(browser());
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    browser()->setTextCursor(cursor);
}

QTextDocument* CWidgetRichEdit::editDocument() const { return isWindow() ? browser()->document() : nullptr; }

QObject* CWidgetRichEdit::textChangeSource() const { return isWindow() ? browser() : nullptr; }

void CWidgetRichEdit::checkTextColor() {
    if (!isWindow()) return;
    QTextBrowser* edit = browser();
    if (edit->textColor() != edit->textBackgroundColor()) return;
    if (m_textColors.empty()) {
        setTextColor(getFont().getColor());
    } else {
        setTextColorIndex(0);
    }
}

void CWidgetRichEdit::insertTextAndImages(const CStringUtf8& text, const std::vector<CImagePlace>& places) {
    QTextBrowser* edit = browser();
    const QSignalBlocker block(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    const QTextCharFormat format = appendFormat();
    const std::u32string codePoints = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toStdU32String();
    std::uint64_t next = 0;
    auto piece = [&](std::uint64_t from, std::uint64_t to) {
        if (to <= from) return;
        const std::u32string part = codePoints.substr(from, to - from);
        cursor.insertText(QString::fromStdU32String(part), format);
    };
    for (const CImagePlace& place : places) {
        piece(next, place.position);
        placeImage(cursor, place.name);
        next = place.position + place.length;
    }
    if (next < codePoints.size()) piece(next, codePoints.size());
    edit->setTextCursor(cursor);
}

void CWidgetRichEdit::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(browser()->toPlainText()) : CStringUtf8();
}

void CWidgetRichEdit::setText(const CStringUtf8& text) {
    if (!isWindow()) return;
    const QSignalBlocker block(browser());
    browser()->setPlainText(detail_richedit::toQ(text));
}

CStringUtf8 CWidgetRichEdit::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if ((m_backgroundColor >> 24) != 0) {
        sheet.append(tvl::base::formatArg(CStringUtf8("background-color: %1;"),
                                          Poker::utils::colorToCss(m_backgroundColor, true)));
    } else {
        sheet.append("background-color: transparent;");
    }
    const CTextOffsets& o = getTextOffsets();
    sheet.append(tvl::base::formatArg(
        CStringUtf8(" border: none; margin-left: %1px; margin-right: %2px; margin-top: %3px; margin-bottom: %4px;"),
        o.left, o.right, o.top, o.bottom));
    return sheet;
}

QtCustomRichEdit::QtCustomRichEdit(CWidgetRichEdit* owner, QWidget* parent) : QTextBrowser(parent), m_owner(owner) {
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
    connect(this, SIGNAL(anchorClicked(QUrl)), this, SLOT(onAnchorClicked(QUrl)));
    connect(this, SIGNAL(customContextMenuRequested(QPoint)), this, SLOT(onCustomContextMenuRequested(QPoint)));
}

QtCustomRichEdit::~QtCustomRichEdit() { disconnect(this, nullptr, this, nullptr); }

void QtCustomRichEdit::onTextChanged() {
    if (m_owner != nullptr) m_owner->onTextChanged();
}

void QtCustomRichEdit::onAnchorClicked(const QUrl& url) {
    if (m_owner != nullptr) m_owner->notifyLinkActivated(Poker::common::fromQString(url.url()));
}

void QtCustomRichEdit::onCustomContextMenuRequested(const QPoint& pos) {
    if (m_owner == nullptr) return;
    const QPoint global = mapToGlobal(pos);
    m_owner->onContextMenuRequested(CPoint(global.x(), global.y()), CPoint(pos.x(), pos.y()));
}

void QtCustomRichEdit::keyPressEvent(QKeyEvent* event) {
    if (m_owner != nullptr && !m_owner->m_acceptReturn &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(event);
    if (m_owner != nullptr) m_owner->checkTextColor();
}

QMimeData* QtCustomRichEdit::createMimeDataFromSelection() const {
    QMimeData* data = QTextBrowser::createMimeDataFromSelection();
    if (data == nullptr || m_owner == nullptr) return data;
    data->clear();
    data->setText(Poker::common::toQString(m_owner->selectionToText()));
    return data;
}

void QtCustomRichEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr) return;
    if (source->formats().contains(QStringLiteral("text/plain"))) textCursor().insertText(source->text());
}

}  // namespace scl
}  // namespace Poker
