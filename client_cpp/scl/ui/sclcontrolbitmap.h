#pragma once

// The base of every control kind that shows state images: a matrix cut from
// one picture, rows for states and columns for alternatives.

#include "scl/base/sclimagematrix.h"
#include "scl/base/sclposition.h"

namespace Poker {
namespace scl {

class CControlBitmap {
public:
    CImageMatrix m_images;

    CControlBitmap() = default;
    CControlBitmap(const CControlBitmap&) = delete;
    CControlBitmap& operator=(const CControlBitmap&) = delete;

    virtual void unloadImages();
    virtual void reloadImages();
    virtual ~CControlBitmap();

    // Re-renders a vector picture at the size the position asks for, so that
    // its cells stay sharp; raster pictures are never rescaled here.
    static void fitImagesToPosition(CImageMatrix& images, const CPosition& position);
};

}  // namespace scl
}  // namespace Poker
