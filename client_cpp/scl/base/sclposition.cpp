#include "scl/base/sclposition.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QRect>

namespace Poker {
namespace scl {

namespace detail_position {

std::int32_t scaleValue(std::int32_t value, double factor, bool round) {
    const double scaled = static_cast<double>(value) * factor;
    return static_cast<std::int32_t>(round ? std::round(scaled) : std::trunc(scaled));
}

// Where the lower edge of an extent lies for the anchor; the others follow.
std::int32_t lowEdge(std::int32_t ref, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return ref;
    if (anchor == 1) return ref - halfExtent(extent);
    return ref - extent;
}

std::int32_t middle(std::int32_t ref, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return ref + halfExtent(extent);
    if (anchor == 1) return ref;
    return ref - extent + halfExtent(extent);
}

std::int32_t highEdge(std::int32_t ref, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return ref + extent;
    if (anchor == 1) return ref + extent - halfExtent(extent);
    return ref;
}

// The reference value that puts the named edge on a.
std::int32_t refForLow(std::int32_t a, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return a;
    if (anchor == 1) return a + halfExtent(extent);
    return a + extent;
}

std::int32_t refForMiddle(std::int32_t a, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return a - halfExtent(extent);
    if (anchor == 1) return a;
    return a + extent - halfExtent(extent);
}

std::int32_t refForHigh(std::int32_t a, std::int32_t extent, std::uint32_t anchor) {
    if (anchor == 0) return a - extent;
    if (anchor == 1) return a - extent + halfExtent(extent);
    return a;
}

}  // namespace detail_position

std::int32_t halfExtent(std::int32_t extent) { return static_cast<std::int32_t>(std::round(extent * 0.5)); }

CPosition::CPosition(const CPoint& point, const CSize& sz, std::uint32_t h, std::uint32_t v)
    : CPoint(point), CSize(sz), hAnchor(h), vAnchor(v) {}

CPosition::CPosition(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t hgt, std::uint32_t h,
                     std::uint32_t v)
    : CPoint(px, py), CSize(w, hgt), hAnchor(h), vAnchor(v) {}

CPosition::CPosition(const QRect& rect, std::uint32_t h, std::uint32_t v)
    : CPoint(rect.left(), rect.top()),
      CSize(rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1),
      hAnchor(h),
      vAnchor(v) {}

CPosition CPosition::fromQRect(const QRect& rect) { return CPosition(rect, 0, 0); }

std::int32_t CPosition::left() const { return detail_position::lowEdge(x, width, hAnchor); }
std::int32_t CPosition::centerX() const { return detail_position::middle(x, width, hAnchor); }
std::int32_t CPosition::right() const { return detail_position::highEdge(x, width, hAnchor); }
std::int32_t CPosition::top() const { return detail_position::lowEdge(y, height, vAnchor); }
std::int32_t CPosition::centerY() const { return detail_position::middle(y, height, vAnchor); }
std::int32_t CPosition::bottom() const { return detail_position::highEdge(y, height, vAnchor); }

void CPosition::moveLeft(std::int32_t a) { x = detail_position::refForLow(a, width, hAnchor); }
void CPosition::moveCenterX(std::int32_t a) { x = detail_position::refForMiddle(a, width, hAnchor); }
void CPosition::moveRight(std::int32_t a) { x = detail_position::refForHigh(a, width, hAnchor); }
void CPosition::moveTop(std::int32_t a) { y = detail_position::refForLow(a, height, vAnchor); }
void CPosition::moveCenterY(std::int32_t a) { y = detail_position::refForMiddle(a, height, vAnchor); }
void CPosition::moveBottom(std::int32_t a) { y = detail_position::refForHigh(a, height, vAnchor); }

bool CPosition::contains(const CPoint& p) const {
    const std::int32_t l = left();
    const std::int32_t t = top();
    return l <= p.x && p.x < l + width && t <= p.y && p.y < t + height;
}

QRect CPosition::toQRect() const { return QRect(left(), top(), width, height); }

CPosition CPosition::united(const CPosition& other) const {
    if (isNull()) return other;
    if (other.isNull()) return *this;
    const std::int32_t ux = std::min(left(), other.left());
    const std::int32_t uy = std::min(top(), other.top());
    return CPosition(ux, uy, std::max(right(), other.right()) - ux, std::max(bottom(), other.bottom()) - uy, 0, 0);
}

CPosition CPosition::intersected(const CPosition& other) const {
    const QRect common = toQRect().intersected(other.toQRect());
    if (common.isEmpty()) return CPosition();
    return fromQRect(common);
}

CPosition CPosition::scaled(bool round, double factor) const {
    return CPosition(detail_position::scaleValue(x, factor, round), detail_position::scaleValue(y, factor, round),
                     detail_position::scaleValue(width, factor, round),
                     detail_position::scaleValue(height, factor, round), hAnchor, vAnchor);
}

bool CPosition::operator==(const CPosition& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height &&
           hAnchor == other.hAnchor && vAnchor == other.vAnchor;
}

}  // namespace scl
}  // namespace Poker
