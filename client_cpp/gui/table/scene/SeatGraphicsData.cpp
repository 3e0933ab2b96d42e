#include "gui/table/scene/SeatGraphicsData.h"

#include "gui/table/scene/TimeBar.h"

namespace Poker {
namespace gui {

CSeatGraphicsData::CSeatGraphicsData() {
    m_layout.shownCardsPos.hAnchor = 0;
}

namespace {
scl::CPosition positionAt(const std::vector<scl::CPosition>& list, std::size_t k) {
    if (k < list.size()) return list[k];
    return scl::CPosition(-1000, -1000, 0, 0, 0, 0);
}
}  // namespace

scl::CPosition CSeatGraphicsData::chatTextPosition(std::size_t k) const { return positionAt(m_chatTextPositions, k); }
scl::CPosition CSeatGraphicsData::chatImagePosition(std::size_t k) const {
    return positionAt(m_chatImagePositions, k);
}

}  // namespace gui
}  // namespace Poker
