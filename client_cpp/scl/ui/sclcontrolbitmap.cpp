#include "scl/ui/sclcontrolbitmap.h"

#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

CControlBitmap::~CControlBitmap() = default;

void CControlBitmap::unloadImages() {
    for (int row = 0; row < m_images.rows(); ++row) {
        for (int column = 0; column < m_images.cols(); ++column) m_images.imageAt(column, row).unload();
    }
}

void CControlBitmap::reloadImages() {
    for (int row = 0; row < m_images.rows(); ++row) {
        for (int column = 0; column < m_images.cols(); ++column) m_images.imageAt(column, row).reload();
    }
}

void CControlBitmap::fitImagesToPosition(CImageMatrix& images, const CPosition& position) {
    if (images.isEmpty() || !images.image().isVector()) return;
    const bool widthDiffers = position.widthSet && position.width != images.cellWidth();
    const bool heightDiffers = position.heightSet && position.height != images.cellHeight();
    if (!widthDiffers && !heightDiffers) return;
    const int cellWidth = position.widthSet ? position.width : images.cellWidth();
    const int cellHeight = position.heightSet ? position.height : images.cellHeight();
    if (cellWidth <= 0 || cellHeight <= 0) return;
    CImage rendered;
    images.image().resize(images.cols() * cellWidth, images.rows() * cellHeight, rendered);
    const int cols = images.cols();
    const int rows = images.rows();
    images.loadImage(rendered, cols, rows);
}

}  // namespace scl
}  // namespace Poker
