#include "scl/ui/sclgraphicstext.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_graphicstext {

int graphicsTextOffset(int anchor, int box, int text) {
    if (anchor == 1) return (box - text) / 2;
    if (anchor == 2) return box - text;
    return 0;
}

// A vector image re-renders its pixmap from the drawing; keeping the painted
// pixmap as the image's own keeps the text on it.
void keepPaintedPixmap(CImage& image) {
    if (!image.isVector()) return;
    const QPixmap painted = image.getPixmap();
    image.setPixmap(painted);
}

}  // namespace detail_graphicstext

CGraphicsText::CGraphicsText() = default;

CGraphicsText::CGraphicsText(const CStringUtf8& text) : m_text(text) { updatePosition(); }

CGraphicsText::CGraphicsText(const CPosition& position) { CControlPosition<CGraphicsText>::setPosition(position); }

CGraphicsText::CGraphicsText(const CStringUtf8& text, const CPosition& position) : m_text(text) {
    CControlPosition<CGraphicsText>::setPosition(position);
}

CGraphicsText::CGraphicsText(const CGraphicsText& other) : CControlText(), CControlPosition<CGraphicsText>() {
    *this = other;
}

CGraphicsText& CGraphicsText::operator=(const CGraphicsText& other) {
    if (this == &other) return *this;
    CStringUtf8 text;
    other.getText(text);
    m_text = text;
    m_adjustFont = other.m_adjustFont;
    m_lineCount = other.m_lineCount;
    CControlText::setFont(other.getFont());
    CControlText::setFontAlt(other.getFontAlt());
    CControlText::setFontHover(other.getFontHover());
    CControlText::setUpperCase(other.isUpperCase());
    CControlText::setTextOffsets(other.getTextOffsets());
    CControlText::setTextArea(other.getTextArea());
    setPosition(other.m_position);
    return *this;
}

CGraphicsText::~CGraphicsText() = default;

void CGraphicsText::setFont(const CFont& font) {
    CControlText::setFont(font);
    m_lineCount = -1;
    updatePosition();
}

CPoint CGraphicsText::getTopLeftTextOffset() const {
    if (m_position.hAnchor == 0 && m_position.vAnchor == 0) return CPoint(0, 0);
    const CSize text = getTextSize(m_text, textWidthLimit());
    return CPoint(detail_graphicstext::graphicsTextOffset(static_cast<int>(m_position.hAnchor), m_position.width,
                                                         text.width),
                  detail_graphicstext::graphicsTextOffset(static_cast<int>(m_position.vAnchor), m_position.height,
                                                         text.height));
}

void CGraphicsText::setText(const CStringUtf8& text) {
    m_text = getDisplayText(text);
    m_lineCount = -1;
    updatePosition();
}

void CGraphicsText::setTextRaw(const CStringUtf8& text) {
    m_text = text;
    m_lineCount = -1;
    updatePosition();
}

void CGraphicsText::invalidateSize() {
    m_lineCount = -1;
    updatePosition();
}

bool CGraphicsText::getControlSize(CSize& size) {
    int lines = 0;
    size = calcTextSize(m_text, textWidthLimit(), lines);
    m_lineCount = lines;
    return true;
}

void CGraphicsText::drawTo(CImage& image) {
    if (m_text.empty() || image.isNull()) return;
    {
        QPainter painter(&image.getPixmap());
        const QRect rect = m_position.toQRect();
        drawControlText(Poker::common::toQString(m_text), getFont(), rect.topLeft(), rect.bottomRight(),
                        static_cast<int>(m_position.hAnchor), static_cast<int>(m_position.vAnchor), *this, painter,
                        false, showsAsMarkup(m_text));
    }
    detail_graphicstext::keepPaintedPixmap(image);
}

void CGraphicsText::drawTo(CImage& image, const CPosition& position) {
    if (m_text.empty() || image.isNull()) return;
    {
        QPainter painter(&image.getPixmap());
        painter.setPen(toQColor(getFont().getColor()));
        painter.setFont(getFont().getQFont());
        int flags = position.hAnchor == 0 ? Qt::AlignLeft : position.hAnchor == 2 ? Qt::AlignRight : Qt::AlignHCenter;
        flags |= position.vAnchor == 0 ? Qt::AlignTop : position.vAnchor == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
        painter.drawText(position.toQRect(), flags, Poker::common::toQString(m_text));
    }
    detail_graphicstext::keepPaintedPixmap(image);
}

}  // namespace scl
}  // namespace Poker
