#pragma once

// A picture together with the point where it is drawn (table graphics, list
// painters, lobby pictures).

#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"

namespace Poker {
namespace scl {

class CImageWithPoint : public CImage, public CPoint {
public:
    CImageWithPoint() = default;
    // A new transparent canvas of the size, at (x, y).
    CImageWithPoint(int x, int y, int width, int height) : CImage(width, height), CPoint(x, y) {}
    explicit CImageWithPoint(const CPoint& point) : CPoint(point) {}
    CImageWithPoint(const CPoint& point, const CImage& image) : CImage(image), CPoint(point) {}
    CImageWithPoint(const CImageWithPoint&) = default;
    CImageWithPoint& operator=(const CImageWithPoint&) = default;
    // The picture only; the point stays.
    CImageWithPoint& operator=(const CImage& image) {
        CImage::operator=(image);
        return *this;
    }

    void setPoint(const CPoint& point) { static_cast<CPoint&>(*this) = point; }
    const CPoint& getPoint() const { return *this; }
};

}  // namespace scl
}  // namespace Poker
