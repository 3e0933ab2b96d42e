#include "scl/base/sclimagematrix.h"

#include <algorithm>

#include <QtGui/QRegion>

#include "scl/base/sclbaseassert.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace scl {

CImageMatrix::CImageMatrix() = default;
CImageMatrix::~CImageMatrix() = default;

bool CImageMatrix::loadImage(const CStringUtf8& path, int nCols, int nRows) {
    CImage picture;
    if (!picture.load(path, CPosition())) return false;
    return loadImage(picture, nCols, nRows);
}

bool CImageMatrix::loadImage(const CImage& picture, int nCols, int nRows) {
    SCL_BASE_ASSERT(nRows > 0, "IMGM");
    SCL_BASE_ASSERT(nCols > 0, "IMGM");
    if (picture.isNull()) return false;
    m_image.clear();
    m_imgs.clear();
    m_rows = nRows;
    m_cols = nCols;
    m_imgs.resize(static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nCols));
    m_cellWidth = static_cast<int>(static_cast<float>(picture.width()) / static_cast<float>(nCols));
    m_cellHeight = static_cast<int>(static_cast<float>(picture.height()) / static_cast<float>(nRows));
    setImage(picture);
    return true;
}

void CImageMatrix::setImage(const CImage& picture) {
    if (m_image.isNull()) {
        m_image = picture;
    } else if (picture.size() != m_image.size()) {
        CImage stretched;
        picture.resize(m_image.width(), m_image.height(), stretched);
        m_image = stretched;
    } else {
        m_image = picture;
    }
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_cols; ++column) {
            CImage& cell = m_imgs[static_cast<std::size_t>(row * m_cols + column)];
            cell.clear();
            m_image.copyTo(CPosition(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight, 0, 0), cell,
                           CPoint(-1, -1));
        }
    }
}

void CImageMatrix::clear() {
    m_rows = 0;
    m_cols = 0;
    m_cellWidth = 0;
    m_cellHeight = 0;
    m_imgs.clear();
}

void CImageMatrix::resize(int cellWidth, int cellHeight) {
    if (m_imgs.empty()) return;
    for (CImage& cell : m_imgs) {
        const int newWidth = cell.width() == m_cellWidth ? cellWidth
                             : m_cellWidth != 0      ? cell.width() * cellWidth / m_cellWidth
                                                     : cell.width();
        const int newHeight = cell.height() == m_cellHeight ? cellHeight
                              : m_cellHeight != 0      ? cell.height() * cellHeight / m_cellHeight
                                                       : cell.height();
        CImage stretched;
        cell.resize(newWidth, newHeight, stretched);
        cell = stretched;
    }
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    const CSize whole(m_cols * m_cellWidth, m_rows * m_cellHeight);
    if (m_image.size() != whole) {
        CImage stretched;
        m_image.resize(whole.width, whole.height, stretched);
        m_image = stretched;
    }
}

int CImageMatrix::indexOf(int column, int row) const {
    const int idx = row * m_cols + column;
    // A negative index is refused as well as one past the cells.
    if (idx < 0 || idx >= (int)m_imgs.size()) baseAssertionFailed("IMGM", "idx < (int)m_imgs.size()");
    return idx;
}

void CImageMatrix::trimCell(int column, int row, int left, int top, int right, int bottom) {
    if (m_imgs.empty() || (left == 0 && top == 0 && right == 0 && bottom == 0)) return;
    CImage& cell = m_imgs[static_cast<std::size_t>(indexOf(column, row))];
    CImage part;
    cell.copyTo(CPosition(left, top, cell.width() - (left + right), cell.height() - (top + bottom), 0, 0), part,
                CPoint(-1, -1));
    cell = part;
}

void CImageMatrix::updateCellSize() {
    m_cellWidth = 0;
    m_cellHeight = 0;
    for (const CImage& cell : m_imgs) {
        m_cellWidth = std::max(m_cellWidth, cell.width());
        m_cellHeight = std::max(m_cellHeight, cell.height());
    }
}

void CImageMatrix::prepareImages() {
    for (CImage& cell : m_imgs)
        if (!cell.isAnimated()) cell.getPixmap();
}

CImage& CImageMatrix::imageAt(int column, int row) { return m_imgs[static_cast<std::size_t>(indexOf(column, row))]; }

const CImage& CImageMatrix::imageAt(int column, int row) const {
    return m_imgs[static_cast<std::size_t>(indexOf(column, row))];
}

QRegion CImageMatrix::regionAt(int column, int row) const {
    if (m_imgs.empty()) return QRegion();
    return imageAt(column, row).getRegion();
}

void CCharImageSet::setCharImage(const CStringUtf8& character, const CImage& image) { m_images[character] = image; }

CImage CCharImageSet::makeTextImage(const CStringUtf8& text) const {
    CImage result;
    for (const char* p = text.begin(); p != text.end(); p = CStringUtf8::nextChar(p)) {
        const CStringUtf8 character(p, CStringUtf8::nextChar(p));
        auto found = m_images.find(character);
        if (found == m_images.end()) continue;
        const CImage& glyph = found->second;
        const int w = result.width();
        result.placeOnCanvas(0, w + glyph.width(), 0, std::max(result.height(), glyph.height()), result);
        glyph.copyTo(glyph.getRect(), result, CPoint(w, 0));
    }
    return result;
}

}  // namespace scl
}  // namespace Poker
