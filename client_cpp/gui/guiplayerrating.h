#pragma once

// The images and names of the player rating levels: an image matrix read
// from a skin node, the level names from the skin texts.

#include <cstdint>
#include <vector>

#include "scl/base/sclimagematrix.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

class CResLoader;
class CSkinLSBase;

class CPlayerRating {
public:
    CPlayerRating();
    ~CPlayerRating();

    bool loadImages(const CResLoader& loader, const tvl::base::CStringUtf8& nodePath);
    bool hasImages() const;
    const scl::CImage& getImage(std::uint64_t rating, std::int32_t subRating) const;
    // The image's place in the matrix (column, row).
    std::pair<int, int> imageCell(std::uint64_t rating, std::int32_t subRating) const;
    void loadLevelNames(const CSkinLSBase& texts);
    tvl::base::CStringUtf8 subRatingName(std::uint64_t rating, std::int32_t subRating, const CSkinLSBase* texts) const;
    const std::vector<tvl::base::CStringUtf8>& levelNames() const { return m_levelNames; }
    scl::CImageMatrix& images() { return m_ratingImages; }

private:
    scl::CImageMatrix m_ratingImages;
    std::vector<tvl::base::CStringUtf8> m_levelNames;
};

}  // namespace gui
}  // namespace Poker
