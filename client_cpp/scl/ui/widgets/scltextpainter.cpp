#include "scl/ui/widgets/scltextpainter.h"

#include <cmath>

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsBlurEffect>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclcontroltext.h"
#include "scl/base/sclfont.h"

namespace Poker {
namespace scl {

namespace detail_textpainter {

int hFlag(int code) {
    if (code == 0) return Qt::AlignLeft;
    if (code == 2) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

int vFlag(int code) {
    if (code == 0) return Qt::AlignTop;
    if (code == 2) return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

// Qt's own blur routine is private; a blur effect rendered into an image
// gives the same soft shadow with public calls only.
QImage blurred(const QImage& source, qreal radius) {
    if (radius <= 0) return source;
    QGraphicsScene scene;
    QGraphicsPixmapItem item(QPixmap::fromImage(source));
    auto* effect = new QGraphicsBlurEffect();
    effect->setBlurRadius(radius);
    effect->setBlurHints(QGraphicsBlurEffect::PerformanceHint);
    item.setGraphicsEffect(effect);
    scene.addItem(&item);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        scene.render(&painter, QRectF(), QRectF(0, 0, source.width(), source.height()));
    }
    scene.removeItem(&item);
    return result;
}

template <class Draw>
void drawShadow(QPainter& painter, const CFont& font, int width, int height, const QPoint& at, Draw draw) {
    const CPoint offset = font.getShadowOffset();
    if (font.getShadowBlurRadius() == 0 && offset.x == 0 && offset.y == 0) return;
    QImage image(width + offset.x, height + offset.y, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(Qt::transparent);
    {
        QPainter shadowPainter(&image);
        shadowPainter.setCompositionMode(QPainter::CompositionMode_Source);
        shadowPainter.setOpacity(painter.opacity());
        shadowPainter.setPen(painter.pen());
        shadowPainter.setBrush(painter.brush());
        shadowPainter.setFont(painter.font());
        draw(shadowPainter);
    }
    QImage shadow = blurred(image, font.getShadowBlurRadius());
    {
        QPainter colourPainter(&shadow);
        colourPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        colourPainter.fillRect(shadow.rect(), toQColor(font.getShadowColor()));
    }
    painter.drawImage(at, shadow);
}

}  // namespace detail_textpainter

void drawControlText(const QString& text, const CFont& font, const QPoint& topLeft, const QPoint& bottomRight,
                     int alignH, int alignV, const CControlText& measurer, QPainter& painter, bool adjustFont,
                     bool richText) {
    using namespace detail_textpainter;
    int left = topLeft.x();
    int top = topLeft.y();
    const int right = bottomRight.x();
    const int bottom = bottomRight.y();
    int flags = hFlag(alignH);
    QString s = text;
    const bool hadLineFeed = text.contains(QLatin1Char('\n'));
    bool severalLines = true;
    if (hadLineFeed) {
        if (s.endsWith(QLatin1Char('\n'))) s.chop(1);
        if (s.isEmpty()) return;
        severalLines = s.contains(QLatin1Char('\n'));
    }
    const QColor textColour = toQColor(font.getColor());
    if (richText && CControlText::isMarkup(s)) {
        QTextDocument document;
        if (hadLineFeed) {
            document.setTextWidth(right - left + 1);
            if (s.endsWith(QLatin1Char('\n'))) s.chop(1);
            s.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        }
        if (alignH == 1) s = QStringLiteral("<div style=\"text-align: center;\">") + s + QStringLiteral("</div>");
        if (alignH == 2) s = QStringLiteral("<div style=\"text-align: right;\">") + s + QStringLiteral("</div>");
        document.setDocumentMargin(1.0);
        document.setDefaultFont(font.getQFont());
        document.setHtml(s);
        QAbstractTextDocumentLayout::PaintContext context;
        context.cursorPosition = -1;
        context.palette.setBrush(QPalette::All, QPalette::Text, QBrush(textColour, Qt::SolidPattern));
        painter.save();
        QRectF bounds;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            bounds = bounds.united(document.documentLayout()->blockBoundingRect(block));
        }
        const int width = static_cast<int>(std::round(bounds.width()));
        const int height = static_cast<int>(std::round(bounds.height()));
        if (alignV == 1) top = top + (bottom + 1 - (height + top)) / 2;
        if (alignV == 2) top = bottom + 1 - height;
        if (alignH == 1) left = left + (right + 1 - (width + left)) / 2;
        if (alignH == 2) left = right + 1 - width;
        painter.translate(left, top);
        painter.setClipRect(QRect(QPoint(0, 0), QPoint(right - left, bottom - top)), Qt::ReplaceClip);
        const CPoint offset = font.getShadowOffset();
        drawShadow(painter, font, right + 1 - left, bottom + 1 - top, QPoint(0, 0), [&](QPainter& p) {
            p.translate(offset.x, offset.y);
            document.documentLayout()->draw(&p, context);
        });
        painter.setOpacity(painter.opacity() * 0.95);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        return;
    }
    CFont copy(font);
    const QRect rect(QPoint(left, top), QPoint(right, bottom));
    if (adjustFont) {
        int fitFlags = Qt::TextSingleLine | Qt::TextDontClip | flags | vFlag(alignV);
        if (hadLineFeed) fitFlags |= Qt::TextWordWrap;
        QFont qfont = font.getQFont();
        int pixels = qfont.pixelSize();
        while (pixels >= 6) {
            qfont.setPixelSize(pixels);
            if (rect.contains(QFontMetrics(qfont).boundingRect(rect, fitFlags, s))) break;
            --pixels;
        }
        if (pixels < 6) pixels = 6;
        copy.setSize(CFont::pixelsToPoints(pixels));
    }
    QString drawn = s;
    if (!(severalLines && hadLineFeed)) {
        drawn = Poker::common::toQString(
            CControlText::elideText(Poker::common::fromQString(s), copy, right - left + 1, Qt::TextShowMnemonic));
        severalLines = drawn != s;
    }
    if (severalLines && hadLineFeed) {
        flags |= Qt::TextWordWrap | Qt::TextShowMnemonic;
        drawn = text;
        if (alignV == 1 || alignV == 2) {
            const int height = measurer.getTextSize(Poker::common::fromQString(text), right - left + 1, &copy).height;
            if (alignV == 1) top = top + (bottom + 1 - (height + top)) / 2;
            if (alignV == 2) top = bottom + 1 - height;
        }
    } else {
        flags |= vFlag(alignV) | Qt::TextShowMnemonic;
    }
    painter.setPen(textColour);
    painter.setFont(copy.getQFont());
    const CPoint offset = font.getShadowOffset();
    drawShadow(painter, font, rect.width(), rect.height(), QPoint(left, top), [&](QPainter& p) {
        p.drawText(QRect(QPoint(offset.x, offset.y), QPoint(right - left + offset.x, bottom - top + offset.y)), flags,
                   drawn);
    });
    painter.setOpacity(painter.opacity() * 0.95);
    painter.drawText(QRect(QPoint(left, top), QPoint(right, bottom)), flags, drawn);
}

}  // namespace scl
}  // namespace Poker
