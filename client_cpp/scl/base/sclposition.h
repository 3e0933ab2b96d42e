#pragma once

// Points, sizes and anchored rectangles in logical units. A position holds a
// reference point, a size and per axis an anchor telling which part of the
// rectangle the point marks: 0 left/top, 1 centre, 2 (or any other value)
// right/bottom. Right and bottom edges are exclusive.

#include <cstdint>

class QRect;

namespace Poker {
namespace scl {

struct CPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr CPoint() = default;
    constexpr CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
};

struct CSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    constexpr CSize() = default;
    constexpr CSize(std::int32_t w, std::int32_t h) : width(w), height(h) {}
    bool operator==(const CSize& other) const { return width == other.width && height == other.height; }
    bool operator!=(const CSize& other) const { return !(*this == other); }
};

// round(e * 0.5), halves away from zero: the one rule every centre uses.
std::int32_t halfExtent(std::int32_t extent);

class CPosition : public CPoint, public CSize {
public:
    std::uint32_t hAnchor = 0;
    std::uint32_t vAnchor = 0;
    bool widthSet = false;
    bool heightSet = false;

    CPosition() = default;
    CPosition(const CPoint& point, const CSize& size, std::uint32_t hAnchor, std::uint32_t vAnchor);
    CPosition(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t hAnchor = 0,
              std::uint32_t vAnchor = 0);
    CPosition(const QRect& rect, std::uint32_t hAnchor, std::uint32_t vAnchor);
    static CPosition fromQRect(const QRect& rect);

    std::int32_t left() const;
    std::int32_t centerX() const;
    std::int32_t right() const;
    std::int32_t top() const;
    std::int32_t centerY() const;
    std::int32_t bottom() const;

    CPoint topLeft() const { return CPoint(left(), top()); }
    CPoint topCenter() const { return CPoint(centerX(), top()); }
    CPoint topRight() const { return CPoint(right(), top()); }
    CPoint leftCenter() const { return CPoint(left(), centerY()); }
    CPoint center() const { return CPoint(centerX(), centerY()); }
    CPoint rightCenter() const { return CPoint(right(), centerY()); }
    CPoint bottomLeft() const { return CPoint(left(), bottom()); }
    CPoint bottomCenter() const { return CPoint(centerX(), bottom()); }
    CPoint bottomRight() const { return CPoint(right(), bottom()); }

    void moveLeft(std::int32_t a);
    void moveCenterX(std::int32_t a);
    void moveRight(std::int32_t a);
    void moveTop(std::int32_t a);
    void moveCenterY(std::int32_t a);
    void moveBottom(std::int32_t a);

    CSize& size() { return *this; }
    const CSize& size() const { return *this; }
    CSize getSize() const { return CSize(width, height); }

    bool isNull() const { return x == 0 && y == 0 && width == 0 && height == 0; }
    bool contains(const CPoint& p) const;
    QRect toQRect() const;

    CPosition united(const CPosition& other) const;
    CPosition intersected(const CPosition& other) const;
    CPosition scaled(bool round, double factor) const;

    // Anchors are compared, the width and height flags are not.
    bool operator==(const CPosition& other) const;
    bool operator!=(const CPosition& other) const { return !(*this == other); }
};

}  // namespace scl
}  // namespace Poker
