#include "gui/table/scene/TimeBar.h"

#include <QPainter>
#include <QPixmap>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "gui/base/guiskinls.h"

namespace Poker {
namespace gui {

CTimeBar::CTimeBar() = default;
CTimeBar::~CTimeBar() = default;

tvl::base::CStringUtf8 CTimeBar::secondsText(const CSkinLSBase& skin, std::int32_t remainingMs) {
    const std::int32_t s = remainingMs / 1000;
    if (remainingMs < 60000) {
        return tvl::base::formatArg(skin.getString("dlg.table.tablegraphics.player.turn-seconds"), s);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%.2d", s / 60, s % 60);
    return tvl::base::CStringUtf8(buffer);
}

std::int32_t CTimeBar::remainingWidth(std::int32_t width, std::int32_t remainingMs, std::int32_t totalMs) {
    if (totalMs <= 0) return 0;
    // 64-bit product: a 2000-pixel bar with a turn time of some hours would
    // overflow 32 bits.
    const std::int64_t product = static_cast<std::int64_t>(width) * remainingMs;
    return static_cast<std::int32_t>(std::lround(static_cast<double>(product) / totalMs));
}

scl::CPosition CTimeBar::canvasRect(bool withBar) const {
    bool any = false;
    scl::CPosition rect;
    if (!background.isNull()) {
        scl::CPosition bg(backgroundPos);
        const scl::CPoint tl = bg.topLeft();
        rect = scl::CPosition(tl.x, tl.y, background.width(), background.height(), 0, 0);
        any = true;
    }
    if (withBar) {
        const scl::CPoint tl = barPos.topLeft();
        const scl::CPosition bar(tl.x, tl.y, barImages.cellWidth(), barImages.cellHeight(), 0, 0);
        rect = any ? rect.united(bar) : bar;
        any = true;
    }
    return any ? rect : scl::CPosition(0, 0, 0, 0, 0, 0);
}

void CTimeBar::makeTextOutputs(const CSkinLSBase& skin, scl::CGraphicsText& text,
                               scl::CImageWithPoint& textBackgroundOut) const {
    if (!showText) {
        text = scl::CGraphicsText();
        textBackgroundOut = scl::CImageWithPoint();
        return;
    }
    text = scl::CGraphicsText(secondsText(skin, remaining), textPos);
    text.setFont(textFont);
    textBackgroundOut = scl::CImageWithPoint(textBackgroundPos.topLeft(), textBackground);
}

void CTimeBar::draw(const CSkinLSBase& skin, scl::CImageWithPoint& image, scl::CGraphicsText& text,
                    scl::CImageWithPoint& textBackgroundOut) {
    if (!backgroundPos.widthSet && !background.isNull()) backgroundPos.width = background.width();
    if (!barPos.widthSet && !barImages.isEmpty()) barPos.width = barImages.cellWidth();
    if (!textBackgroundPos.widthSet && !textBackground.isNull()) textBackgroundPos.width = textBackground.width();

    const bool withBar = !barImages.isEmpty() && remaining >= 1 && total >= 1;
    const scl::CPosition canvas = canvasRect(withBar);
    scl::CImage picture(std::max(1, canvas.width), std::max(1, canvas.height));
    if (!background.isNull()) {
        const scl::CPoint tl = backgroundPos.topLeft();
        background.drawTo(tl.x - canvas.x, tl.y - canvas.y, picture);
    }
    if (withBar) {
        const scl::CImage& cell = barImages.imageAt(0, 0);
        const scl::CPoint tl = barPos.topLeft();
        if (remaining >= total) {
            cell.drawTo(tl.x - canvas.x, tl.y - canvas.y, picture);
        } else {
            const std::int32_t keep = remainingWidth(cell.width(), remaining, total);
            if (keep > 0) {
                cell.drawInto(scl::CPosition(0, 0, keep, cell.height()), tl.x - canvas.x, tl.y - canvas.y, picture,
                              255, false);
            }
        }
    }
    image = scl::CImageWithPoint(scl::CPoint(canvas.x, canvas.y), picture);
    makeTextOutputs(skin, text, textBackgroundOut);
}

CRoundedTimeBar::CRoundedTimeBar(double range, double angleStart, double angleStep)
    : m_range(range <= 0 || range > 360 ? 360 : range), m_angleStart(angleStart), m_angleStep(angleStep) {}

double CRoundedTimeBar::elapsedAngle() const {
    if (total < 1) return -1;
    // Products in 64 bits / double: a long turn never wraps.
    double elapsed = static_cast<double>(static_cast<std::int64_t>(total) - remaining) / total * m_range;
    if (m_angleStep > 0) elapsed = std::trunc(elapsed / m_angleStep) * m_angleStep;
    return elapsed;
}

namespace {
double normaliseAngle(double a) {
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a;
}

QPoint boundaryPoint(double a, double halfW, double halfH, const QPoint& c) {
    a = normaliseAngle(a);
    double t;
    if (a == 270) {
        t = -32768;
    } else if (a == 90) {
        t = 32767;
    } else {
        t = std::tan(a * 0.017453292519943295);
    }
    double dx = t == 0 ? halfW : std::min(std::fabs(halfH / t), halfW);
    if (a > 90 && a < 270) dx = -dx;
    double dy = std::min(std::fabs(t * halfW), halfH);
    if (a > 180) dy = -dy;
    return QPoint(static_cast<int>(std::lround(dx)) + c.x(), static_cast<int>(std::lround(dy)) + c.y());
}
}  // namespace

void CRoundedTimeBar::draw(const CSkinLSBase& skin, scl::CImageWithPoint& image, scl::CGraphicsText& text,
                           scl::CImageWithPoint& textBackgroundOut) {
    image = scl::CImageWithPoint();
    text = scl::CGraphicsText();
    textBackgroundOut = scl::CImageWithPoint();
    if (barImages.isEmpty() || total < 1 || remaining < 0) return;
    const bool warning = warningDivisor > 0 && remaining <= total / warningDivisor;
    const scl::CImage& cell = barImages.imageAt(0, warning && barImages.rows() > 1 ? 1 : 0);

    const scl::CPosition canvas = canvasRect(true);
    scl::CImage picture(std::max(1, canvas.width), std::max(1, canvas.height));
    if (!background.isNull()) {
        const scl::CPoint tl = backgroundPos.topLeft();
        background.drawTo(tl.x - canvas.x, tl.y - canvas.y, picture);
    }
    const double elapsed = elapsedAngle();
    if (elapsed >= 0 && elapsed < m_range) {
        const scl::CPoint tl = barPos.topLeft();
        const QPoint offset(tl.x - canvas.x, tl.y - canvas.y);
        if (elapsed == 0) {
            cell.drawTo(offset.x(), offset.y(), picture);
        } else {
            const double w = cell.width();
            const double h = cell.height();
            const double halfW = w * 0.5;
            const double halfH = h * 0.5;
            const QPoint c(static_cast<int>(halfW) + offset.x(), static_cast<int>(halfH) + offset.y());
            const double theta = std::atan(h / std::max(1.0, w)) * 180 / M_PI;
            const double start = normaliseAngle(m_angleStart);
            const double end = start + elapsed;
            QPolygon polygon;
            polygon << c << boundaryPoint(start, halfW, halfH, c);
            std::vector<double> corners = {theta, 180 - theta, 180 + theta, 360 - theta};
            std::vector<double> passed;
            for (double corner : corners) {
                for (double a : {corner, corner + 360}) {
                    if (a > start && a < end) passed.push_back(a);
                }
            }
            std::sort(passed.begin(), passed.end());
            for (double a : passed) polygon << boundaryPoint(a, halfW, halfH, c);
            polygon << boundaryPoint(end, halfW, halfH, c);
            QRegion clip(QRect(0, 0, picture.width(), picture.height()));
            clip = clip.subtracted(QRegion(polygon, Qt::OddEvenFill));
            QPainter painter(&picture.getPixmap());
            painter.setClipRegion(clip);
            QPixmap source = cell.getPixmap();
            painter.drawPixmap(QRect(offset.x(), offset.y(), cell.width(), cell.height()), source);
        }
    }
    image = scl::CImageWithPoint(scl::CPoint(canvas.x, canvas.y), picture);
    makeTextOutputs(skin, text, textBackgroundOut);
}

}  // namespace gui
}  // namespace Poker
