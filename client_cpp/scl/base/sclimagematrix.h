#pragma once

// One picture cut into rows x columns equal cells (the state images of a
// control, icon tables, card decks), and pictures of texts put together from
// one picture per character.

#include <cstdint>
#include <map>
#include <vector>

#include "scl/base/sclimage.h"
#include "tvl/Core/StringUtf8.h"

class QRegion;

namespace Poker {
namespace scl {

class CImageMatrix {
public:
    CImageMatrix();
    ~CImageMatrix();

    bool loadImage(const tvl::base::CStringUtf8& path, int nCols, int nRows);
    bool loadImage(const CImage& picture, int nCols, int nRows);
    void setImage(const CImage& picture);
    void clear();
    void resize(int cellWidth, int cellHeight);
    void trimCell(int column, int row, int left, int top, int right, int bottom);
    void updateCellSize();
    void prepareImages();
    // Cells are at index row * columns + column; an index outside the cells
    // is refused with tvl::base::ELogicError.
    CImage& imageAt(int column, int row);
    const CImage& imageAt(int column, int row) const;
    QRegion regionAt(int column, int row) const;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int cellWidth() const { return m_cellWidth; }
    int cellHeight() const { return m_cellHeight; }
    const CImage& image() const { return m_image; }
    bool isEmpty() const { return m_imgs.empty(); }
    std::size_t cellCount() const { return m_imgs.size(); }

private:
    int indexOf(int column, int row) const;

    std::int32_t m_rows = 0;
    std::int32_t m_cols = 0;
    std::int32_t m_cellWidth = 0;
    std::int32_t m_cellHeight = 0;
    CImage m_image;
    std::vector<CImage> m_imgs;
};

class CCharImageSet {
public:
    CCharImageSet() = default;

    void setCharImage(const tvl::base::CStringUtf8& character, const CImage& image);
    void clear() { m_images.clear(); }
    bool isEmpty() const { return m_images.empty(); }
    // The pictures of the text's characters side by side, top-aligned;
    // characters without a picture are skipped.
    CImage makeTextImage(const tvl::base::CStringUtf8& text) const;

private:
    std::map<tvl::base::CStringUtf8, CImage> m_images;
};

}  // namespace scl
}  // namespace Poker
