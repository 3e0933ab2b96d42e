#include "scl/base/sclgradient.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

#include "scl/base/sclcolor.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

CGradient::CGradient(QGradient* gradient, std::uint32_t type) : m_gradient(gradient), m_type(type) {}

CGradient::~CGradient() = default;

void CGradient::setColorAt(std::uint32_t colour, double position) {
    m_gradient->setColorAt(position, toQColor(colour));
    m_empty = false;
}

bool CGradient::applyTo(QObject* windowObject) const {
    if (m_empty) return false;
    if (auto* widget = qobject_cast<QWidget*>(windowObject)) {
        QPalette palette;
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(*m_gradient));
        widget->setPalette(palette);
    }
    return true;
}

CStringUtf8 CGradient::getStopsText() const {
    CStringUtf8 text;
    // Qt answers black to white for a gradient without stops.
    if (m_empty) return text;
    for (const QGradientStop& stop : m_gradient->stops()) {
        if (!text.empty()) text += ", ";
        text += tvl::base::formatArg(CStringUtf8("stop: %1 %2"), CStringUtf8::fromDouble(stop.first),
                                     utils::colorToCss(fromQColor(stop.second), true));
    }
    return text;
}

CLinearGradient::CLinearGradient(const CPoint& start, const CPoint& end)
    : CGradient(new QLinearGradient(QPointF(start.x, start.y), QPointF(end.x, end.y)), gtLinear),
      m_start(start),
      m_end(end) {}

CStringUtf8 CLinearGradient::toStyleSheet() const {
    return tvl::base::formatArg(CStringUtf8("qlineargradient(%1, %2, %3)"),
                                tvl::base::formatArg(CStringUtf8("x1:%1, y1:%2"), m_start.x, m_start.y),
                                tvl::base::formatArg(CStringUtf8("x2:%1, y2:%2"), m_end.x, m_end.y), getStopsText());
}

}  // namespace scl
}  // namespace Poker
