#include "scl/ui/irichedit.h"

#include <algorithm>

#include <QtCore/QSignalBlocker>
#include <QtGui/QTextDocument>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclrichedit.h"
#include "scl/ui/quick/sclquickrichedit.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

bool IRichEditEvents::richEditLinkActivated(IRichEdit*, const CStringUtf8&) { return false; }
void IRichEditEvents::richEditTextChanged(IRichEdit*) {}
void IRichEditEvents::richEditContextMenuRequested(IRichEdit*, const CPoint&, const CPoint&) {}

IRichEdit::IRichEdit(IRichEditEvents* events) : m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "IRichEdit", "m_eventProcessor != nullptr");
}

IRichEdit::~IRichEdit() = default;

IRichEdit* IRichEdit::createInstance(WindowingSubsystem kind, IRichEditEvents* events) {
    return createForSubsystem<IRichEdit, CWidgetRichEdit, CQuickRichEdit>(kind, events);
}

IControl& IRichEdit::editControl() const { return CTRL(*const_cast<IRichEdit*>(this)); }

void IRichEdit::applySkin(IWindow* parent, const CPosition& position, const CStringUtf8& text, const CFont& font,
                          std::uint32_t flags, int ctrlId) {
    createControl(parent, position, text, font, flags, ctrlId);
    IWindow& window = WIN(*this);
    if (!window.isWindow()) return;
    window.setFont(font);
    if (m_restoredBold >= 0 && isFontBold() != (m_restoredBold == 1)) setFontBold(m_restoredBold == 1);
    m_restoredBold = -1;
    setTextColor(font.getColor());
    editControl().setPosition(position);
    if (!text.empty()) window.setText(text);
}

void IRichEdit::addImage(const CStringUtf8& name, const CImage& image) { m_namedImages[name] = image; }

void IRichEdit::applyRowBackground() { m_nextRowOdd = !m_nextRowOdd; }

void IRichEdit::setTextColorIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_textColors.size())) return;
    setTextColor(m_textColors[static_cast<std::size_t>(index)]);
}

void IRichEdit::setTextColorAt(int index, std::uint32_t colour) {
    if (index >= 0 && index < static_cast<int>(m_textColors.size())) m_textColors[static_cast<std::size_t>(index)] = colour;
}

std::uint32_t IRichEdit::getTextColorAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_textColors.size())) return 0;
    return m_textColors[static_cast<std::size_t>(index)];
}

void IRichEdit::setBackgroundColor(std::uint32_t colour) {
    m_backgroundColor = colour;
    if (WIN(*this).isWindow()) WIN(*this).applyTextStyle();
}

void IRichEdit::onTextChanged() {
    m_eventProcessor->richEditTextChanged(this);
    checkTextColor();
    cutToMaxLength();
}

void IRichEdit::cutToMaxLength() {
    QTextDocument* document = editDocument();
    if (m_maxLength <= 0 || document == nullptr) return;
    const QString text = document->toPlainText();
    if (text.size() <= m_maxLength) return;
    QString kept = text.left(safeCutLength(text, m_maxLength));
    // Pictures stand in the plain text as object characters; they go with the formatting.
    kept.remove(QChar::ObjectReplacementCharacter);
    {
        const QSignalBlocker guard(textChangeSource());
        document->setPlainText(kept);
    }
    setCursorPosition(kept.size());
    onTextChanged();
}

void IRichEdit::onContextMenuRequested(const CPoint& globalPos, const CPoint& localPos) {
    m_eventProcessor->richEditContextMenuRequested(this, globalPos, localPos);
}

void IRichEdit::notifyLinkActivated(const CStringUtf8& url) {
    if (m_eventProcessor != nullptr && m_eventProcessor->richEditLinkActivated(this, url)) return;
    // Links in chat come from other players: only web and mail links reach
    // the desktop.
    Poker::common::openUrl(url);
}

std::vector<CImagePlace> IRichEdit::findImagePlaces(const CStringUtf8& text) const {
    // Worked on as code points so that positions count characters, not bytes.
    std::u32string work;
    for (const char* p = text.begin(); p < text.end(); p = CStringUtf8::nextChar(p)) {
        work.push_back(static_cast<char32_t>(CStringUtf8::decodeChar(p)));
    }
    std::vector<CImagePlace> places;
    for (const auto& entry : m_namedImages) {
        std::u32string name;
        for (const char* p = entry.first.begin(); p < entry.first.end(); p = CStringUtf8::nextChar(p)) {
            name.push_back(static_cast<char32_t>(CStringUtf8::decodeChar(p)));
        }
        if (name.empty()) continue;
        for (std::size_t at = work.find(name); at != std::u32string::npos; at = work.find(name, at)) {
            places.push_back(CImagePlace{at, name.size(), entry.first});
            std::fill(work.begin() + static_cast<std::ptrdiff_t>(at),
                      work.begin() + static_cast<std::ptrdiff_t>(at + name.size()), U' ');
        }
    }
    std::sort(places.begin(), places.end(),
              [](const CImagePlace& a, const CImagePlace& b) { return a.position < b.position; });
    return places;
}

void IRichEdit::insertTextWithImages(const CStringUtf8& text) { insertTextAndImages(text, findImagePlaces(text)); }

void IRichEdit::removeTags(QString& html, const QString& open, const QString& close, bool removeImages) {
    int p = html.indexOf(open);
    if (p < 0) return;
    int from = 0;
    while (true) {
        const int image = html.indexOf(QStringLiteral("<img"), from);
        if (p == image && !removeImages) {
            const int end = html.indexOf(QLatin1Char('>'), from);
            if (end < 0) return;
            from = end + 1;
        } else {
            const int end = html.indexOf(close, p);
            // An unclosed tag leaves the rest as it is.
            if (end < 0) return;
            html.remove(p, end + close.size() - p);
            from = p;
        }
        p = html.indexOf(open, from);
        if (p < 0) return;
    }
}

CStringUtf8 IRichEdit::extractPlainText(const QString& source) {
    QString html = source;
    const int body = html.indexOf(QStringLiteral("<body"));
    if (body >= 0) html.remove(0, body);
    const int bodyEnd = html.indexOf(QStringLiteral("</body>"));
    if (bodyEnd >= 0) html.truncate(bodyEnd);
    html.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    const QString srcMarker = QStringLiteral("src=\"");
    removeTags(html, QStringLiteral("<"), QStringLiteral(">"), false);
    removeTags(html, QStringLiteral("<"), srcMarker, true);
    removeTags(html, QStringLiteral("\""), QStringLiteral(">"), false);
    while (html.contains(srcMarker)) html.remove(html.indexOf(srcMarker), srcMarker.size());
    removeTags(html, QStringLiteral("\""), QStringLiteral(">"), false);
    while (html.endsWith(QLatin1Char('\n'))) html.chop(1);
    while (html.startsWith(QLatin1Char('\n'))) html.remove(0, 1);
    // One pass: each entity is decoded once, so a typed "&amp;apos;" comes
    // back as "&apos;" and not as an apostrophe.
    static const std::pair<const char*, QChar> entities[] = {
        {"&quot;", QLatin1Char('"')}, {"&lt;", QLatin1Char('<')}, {"&gt;", QLatin1Char('>')},
        {"&amp;", QLatin1Char('&')},  {"&apos;", QLatin1Char('\'')}};
    QString out;
    out.reserve(html.size());
    for (int i = 0; i < html.size();) {
        bool decoded = false;
        if (html[i] == QLatin1Char('&')) {
            for (const auto& entity : entities) {
                const QLatin1String name(entity.first);
                if (html.midRef(i, name.size()) == name) {
                    out.append(entity.second);
                    i += name.size();
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) out.append(html[i++]);
    }
    return Poker::common::fromQString(out);
}

int IRichEdit::safeCutLength(const QString& text, int count) {
    if (count <= 0) return 0;
    if (count >= text.size()) return text.size();
    if (text[count - 1].isHighSurrogate() && text[count].isLowSurrogate()) return count - 1;
    return count;
}

bool IRichEdit::richGetControlSize(CSize& size) {
    IControl& control = editControl();
    if (m_images.isEmpty()) {
        size = CSize(control.m_position.width, control.m_position.height);
        return true;
    }
    size = control.stretchedCellSize(m_images);
    return true;
}

}  // namespace scl
}  // namespace Poker
