#include "gui/guiplayerrating.h"

#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "scl/ui/sclassert.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

CPlayerRating::CPlayerRating() = default;

CPlayerRating::~CPlayerRating() = default;

bool CPlayerRating::loadImages(const CResLoader& loader, const CStringUtf8& nodePath) {
    if (!loader.hasNode(nodePath)) return false;
    return loader.readImageMatrix(nodePath, m_ratingImages, CStringUtf8("imgm"));
}

bool CPlayerRating::hasImages() const {
    return !m_ratingImages.isEmpty() && m_ratingImages.cols() > 0 && m_ratingImages.rows() > 0;
}

std::pair<int, int> CPlayerRating::imageCell(std::uint64_t rating, std::int32_t subRating) const {
    const std::uint64_t rows = static_cast<std::uint64_t>(m_ratingImages.rows());
    const std::uint64_t columns = static_cast<std::uint64_t>(m_ratingImages.cols());
    const std::uint64_t r = rating - 1;  // rating 0 wraps round and is clamped below
    std::uint64_t row = 0;
    std::uint64_t column = 0;
    if (subRating >= 0) {
        row = r;
        column = static_cast<std::uint64_t>(subRating);
    } else if (columns > 0) {
        row = r / columns;
        column = r - columns * row;
    }
    if (row >= rows) row = rows - 1;
    if (column >= columns) column = columns - 1;
    return {static_cast<int>(column), static_cast<int>(row)};
}

const scl::CImage& CPlayerRating::getImage(std::uint64_t rating, std::int32_t subRating) const {
    SCL_ASSERT(!m_ratingImages.isEmpty(), "client_cpp/gui/guiplayerrating", "!m_ratingImages.isEmpty()");
    const std::pair<int, int> cell = imageCell(rating, subRating);
    return m_ratingImages.imageAt(cell.first, cell.second);
}

void CPlayerRating::loadLevelNames(const CSkinLSBase& texts) {
    m_levelNames.clear();
    m_levelNames.emplace_back();
    for (std::uint32_t n = 1;; ++n) {
        const CStringUtf8 key = CStringUtf8("common-value.rating_") + CStringUtf8::fromUInt32(n, 10);
        if (!texts.hasText(key)) break;
        m_levelNames.push_back(texts.getText(key));
    }
}

CStringUtf8 CPlayerRating::subRatingName(std::uint64_t rating, std::int32_t subRating, const CSkinLSBase* texts) const {
    const CStringUtf8 name = rating < m_levelNames.size() ? m_levelNames[static_cast<std::size_t>(rating)]
                             : m_levelNames.empty()      ? CStringUtf8()
                                                         : m_levelNames.front();
    if (texts == nullptr || subRating < 0) return name;
    const CStringUtf8 key = CStringUtf8("common-value.subrating_") + CStringUtf8::fromInt32(subRating);
    if (!texts->hasText(key)) return name;
    return tvl::base::formatArg(texts->getString(key), name);
}

}  // namespace gui
}  // namespace Poker
