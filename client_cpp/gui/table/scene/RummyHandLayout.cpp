// The geometry of the rummy hand: where each card of the client's hand is
// drawn, what lies under a point, and dragging a card to another place, into
// another group or into a new one.

#include "gui/table/scene/TableGraphicsDataRummy.h"

namespace Poker {
namespace gui {

namespace {

scl::CPosition plainRect(const scl::CPosition& p) { return scl::CPosition(p.left(), p.top(), p.width, p.height); }

}  // namespace

void CTableGraphicsDataRummy::layoutClientCards() {
    const scl::CSize cardSize = this->cardSize(true);
    const std::int32_t w = cardSize.width;
    const std::int32_t h = cardSize.height;
    const auto n = static_cast<std::int32_t>(m_clientCards.size());
    const auto g = static_cast<std::int32_t>(m_groupSizes.size());

    scl::CPosition area = m_cardsExpandPos;
    // Cards of a group overlap, each showing its left half; the last card of
    // each group shows whole and groups stand `gap` apart.
    std::int32_t step = w / 2;
    std::int32_t gap = w / 4;
    const std::int32_t total = (w - step + gap) * g + n * step;
    if (area.widthSet && area.width < total) {
        if (n > 0) {
            const std::int32_t shrink = (total - area.width) / (g + n);
            step -= shrink;
            gap -= shrink;
            area.width = step * n + (w - step + gap) * g;
        }
    } else {
        area.width = total;
    }
    if (!area.heightSet) area.height = h;

    const scl::CPoint origin = area.topLeft();
    for (std::int32_t i = 0; i < n; ++i) {
        CClientCard& card = m_clientCards[static_cast<std::size_t>(i)];
        const auto group = static_cast<std::int32_t>(card.groupIndex);
        card.position.x = origin.x + group * (w - step + gap) + i * step;
        card.position.y = card.selected ? origin.y - m_selectedCardRaise : origin.y;
        card.position.width = w;
        card.position.height = h;
    }
    m_newGroupArea = scl::CPosition(area.right() + gap, area.top(), w, h);
}

bool CTableGraphicsDataRummy::hitTestClientCard(const scl::CPoint& point, std::uint64_t& index,
                                                scl::CPosition* position) const {
    for (std::size_t i = m_clientCards.size(); i-- > 0;) {
        if (!m_clientCards[i].position.contains(point)) continue;
        index = i;
        if (position != nullptr) *position = m_clientCards[i].position;
        return true;
    }
    return false;
}

bool CTableGraphicsDataRummy::findDropPosition(const scl::CPoint& point, std::uint64_t& index,
                                               std::uint64_t& group) const {
    if (m_clientCards.empty()) return false;
    scl::CPosition before = plainRect(m_clientCards.front().position);
    before.x -= before.width;
    if (before.contains(point)) {
        index = 0;
        group = 0;
        return true;
    }
    // Half a card height above and as much below a card still count.
    for (std::size_t k = m_clientCards.size(); k-- > 0;) {
        scl::CPosition grown = plainRect(m_clientCards[k].position);
        grown.y -= static_cast<std::int32_t>(grown.height * 0.5);
        grown.height *= 2;
        if (!grown.contains(point)) continue;
        const scl::CPosition rightHalf(grown.x + grown.width / 2, grown.y, grown.width / 2, grown.height);
        const bool endsGroup =
            k + 1 == m_clientCards.size() || m_clientCards[k + 1].groupIndex != m_clientCards[k].groupIndex;
        index = endsGroup && rightHalf.contains(point) ? k + 1 : k;
        group = m_clientCards[k].groupIndex;
        return true;
    }
    return false;
}

bool CTableGraphicsDataRummy::isInClosedDeck(const scl::CPoint& point) const {
    return m_closedDeckPos.contains(point);
}

bool CTableGraphicsDataRummy::isInOpenedDeck(const scl::CPoint& point) const {
    const scl::CSize& size = m_openedDeck.size();
    return scl::CPosition(m_openedDeck.x, m_openedDeck.y, size.width, size.height).contains(point);
}

bool CTableGraphicsDataRummy::isInFinishSlot(const scl::CPoint& point) const {
    const scl::CSize& size = m_finishSlot.size();
    return scl::CPosition(m_finishSlot.x, m_finishSlot.y, size.width, size.height).contains(point);
}

bool CTableGraphicsDataRummy::isInNewGroupArea(const scl::CPoint& point) const {
    return m_newGroupArea.contains(point);
}

void CTableGraphicsDataRummy::startClientCardDrag(std::uint64_t index, const scl::CPoint& grabPoint) {
    if (index >= m_clientCards.size()) return;
    // Starting a drag clears the selection of every card.
    startDrag(m_clientCards[index].card, grabPoint);
    m_draggedCardIndex = index;
    m_discardedWhileDragging = false;
    m_dragStartCards = m_clientCards;
    m_dragStartGroupSizes = m_groupSizes;
    m_dragStartCardIndex = index;
    m_dragStartGroupIndex = m_clientCards[index].groupIndex;
}

std::uint64_t CTableGraphicsDataRummy::placeDraggedCard(std::uint64_t t, std::uint64_t g) {
    const std::uint64_t d = m_draggedCardIndex;
    CClientCard card = m_clientCards[d];
    if (card.groupIndex < m_groupSizes.size() && m_groupSizes[card.groupIndex] > 0) --m_groupSizes[card.groupIndex];
    card.groupIndex = g;
    ++m_groupSizes[g];
    std::uint64_t result = d;
    if (t == d) {
        m_clientCards[d] = card;
    } else {
        if (t >= m_clientCards.size()) {
            m_clientCards.push_back(card);
            result = m_clientCards.size() - 2;
        } else {
            m_clientCards.insert(m_clientCards.begin() + static_cast<std::ptrdiff_t>(t), card);
            result = d < t ? t - 1 : t;
        }
        const std::uint64_t old = d > t ? d + 1 : d;
        m_clientCards.erase(m_clientCards.begin() + static_cast<std::ptrdiff_t>(old));
    }
    removeEmptyGroups();
    return result;
}

std::uint64_t CTableGraphicsDataRummy::moveDraggedCard(std::uint64_t index, std::uint64_t group) {
    if (group == kNone || index == kNone || !isDragging()) return kNone;
    const std::uint64_t d = m_draggedCardIndex;
    if (d >= m_clientCards.size() || m_groupSizes.empty()) return kNone;
    if (index == d && m_clientCards[d].groupIndex == group) return kNone;
    if (group >= m_groupSizes.size()) group = m_groupSizes.size() - 1;
    const std::uint64_t result = placeDraggedCard(index, group);
    // The dragged card follows its move; callers that store the result
    // themselves store the same value.
    m_draggedCardIndex = result;
    return result;
}

std::uint64_t CTableGraphicsDataRummy::dragCardTo(const scl::CPoint& point) {
    std::uint64_t index = kNone;
    std::uint64_t group = kNone;
    if (!findDropPosition(point, index, group)) {
        index = m_dragStartCardIndex;
        group = m_dragStartGroupIndex;
    }
    return moveDraggedCard(index, group);
}

void CTableGraphicsDataRummy::moveDraggedCardBefore(std::uint64_t index) {
    const std::uint64_t d = m_draggedCardIndex;
    if (!isDragging() || index == d || d >= m_clientCards.size() || index >= m_clientCards.size()) return;
    CClientCard card = m_clientCards[d];
    if (card.groupIndex < m_groupSizes.size() && m_groupSizes[card.groupIndex] > 0) --m_groupSizes[card.groupIndex];
    card.groupIndex = m_clientCards[index].groupIndex;
    ++m_groupSizes[card.groupIndex];
    m_clientCards.insert(m_clientCards.begin() + static_cast<std::ptrdiff_t>(index), card);
    m_clientCards.erase(m_clientCards.begin() + static_cast<std::ptrdiff_t>(d > index ? d + 1 : d));
    removeEmptyGroups();
}

void CTableGraphicsDataRummy::moveDraggedCardToNewGroup() {
    const std::uint64_t d = m_draggedCardIndex;
    if (!isDragging() || d >= m_clientCards.size()) return;
    CClientCard card = m_clientCards[d];
    if (card.groupIndex < m_groupSizes.size() && m_groupSizes[card.groupIndex] > 0) --m_groupSizes[card.groupIndex];
    m_clientCards.erase(m_clientCards.begin() + static_cast<std::ptrdiff_t>(d));
    card.groupIndex = m_groupSizes.size();
    m_groupSizes.push_back(1);
    m_clientCards.push_back(card);
    m_draggedCardIndex = m_clientCards.size() - 1;
    removeEmptyGroups();
}

void CTableGraphicsDataRummy::dropCard(const scl::CPoint& point) {
    if (!isDragging()) return;
    std::uint64_t index = kNone;
    std::uint64_t group = kNone;
    if (canAddGroup() && m_newGroupArea.contains(point)) {
        moveDraggedCardToNewGroup();
    } else if (!findDropPosition(point, index, group)) {
        // Let go outside the hand: the arrangement of the drag's start returns.
        m_clientCards = m_dragStartCards;
        m_groupSizes = m_dragStartGroupSizes;
    }
    endCardDrag();
}

void CTableGraphicsDataRummy::endCardDrag() {
    CTableGraphicsDataBase::cancelDrag();
    m_draggedCardIndex = kNone;
    m_dragStartCardIndex = kNone;
    m_dragStartGroupIndex = kNone;
    m_dragStartCards.clear();
    m_dragStartGroupSizes.clear();
}

}  // namespace gui
}  // namespace Poker
