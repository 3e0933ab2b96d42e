#include "scl/base/sclcontroltext.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

CControlText::~CControlText() = default;

CStringUtf8 CControlText::getText() const {
    CStringUtf8 text;
    getText(text);
    return text;
}

void CControlText::setTextOffsets(int left, int top, int right, int bottom) {
    CTextOffsets offsets;
    offsets.left = left;
    offsets.top = top;
    offsets.right = right;
    offsets.bottom = bottom;
    setTextOffsets(offsets);
}

void CControlText::setTextArea(int x, int y, int width, int height) {
    CTextArea area;
    area.x = x;
    area.y = y;
    area.width = width;
    area.height = height;
    setTextArea(area);
}

const CFont& CControlText::getActiveFont() const {
    if (isFontAltActive()) return getFontAlt();
    if (isFontHoverActive()) return getFontHover();
    return getFont();
}

CSize CControlText::getTextSize(const CStringUtf8& text, int maxWidth, const CFont* font) const {
    int lines = 0;
    return calcTextSize(text, maxWidth, lines, font);
}

CSize CControlText::calcTextSize(const CStringUtf8& text, int maxWidth, int& lines, const CFont* font) const {
    lines = 0;
    if (text.empty()) return CSize(0, 0);
    const int limit = maxWidth == 0 ? INT_MAX : maxWidth;
    const QFontMetrics metrics((font != nullptr ? *font : getActiveFont()).getQFont());

    QString body = common::toQString(text);
    const bool hasLineFeed = body.contains(QLatin1Char('\n'));
    if (hasLineFeed && body.endsWith(QLatin1Char('\n'))) body.chop(1);
    if (body.isEmpty()) return CSize(0, 0);

    const int flags = hasLineFeed ? (Qt::AlignLeft | Qt::TextExpandTabs | Qt::TextWordWrap)
                                  : (Qt::AlignLeft | Qt::TextExpandTabs);
    const QRect everywhere(QPoint(0, 0), QPoint(2147483646, 2147483646));
    const int lineHeight = std::max(1, metrics.boundingRect(everywhere, flags, QStringLiteral("W")).height());
    const QRect within(QPoint(0, 0), QPoint(limit - 1, 2147483646));

    CSize result;
    for (const QString& line : body.split(QLatin1Char('\n'))) {
        const QRect box = metrics.boundingRect(within, flags, line);
        const int widened = static_cast<int>(std::round(box.width() * 1.25));
        result.width = std::max(result.width, std::min(limit, widened));
        result.height += box.height();
        lines += static_cast<int>(std::round(static_cast<double>(box.height()) / lineHeight));
    }
    return result;
}

CStringUtf8 CControlText::getDisplayText(const CStringUtf8& text) const {
    if (!isUpperCase()) return text;
    return common::fromQString(common::toQString(text).toUpper());
}

bool CControlText::isMarkup(const CStringUtf8& text) {
    if (text.empty()) return false;
    return isMarkup(common::toQString(text));
}

bool CControlText::isMarkup(const QString& text) {
    if (!text.contains(QLatin1Char('<'))) return false;
    return text.contains(QLatin1String("</")) || text.contains(QLatin1String("/>")) ||
           text.contains(QLatin1String("/ >"));
}

CStringUtf8 CControlText::elideText(const CStringUtf8& text, const CFont& font, int width, int flags) {
    if (text.empty()) return text;
    const QFontMetrics metrics(font.getQFont());
    return common::fromQString(metrics.elidedText(common::toQString(text), Qt::ElideRight, width, flags));
}

}  // namespace scl
}  // namespace Poker
