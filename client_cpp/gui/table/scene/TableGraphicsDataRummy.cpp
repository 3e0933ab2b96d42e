#include "gui/table/scene/TableGraphicsDataRummy.h"

#include <algorithm>
#include <array>

#include "common/game/RummyMelds.h"
#include "gui/base/guiskinls.h"

namespace Poker {
namespace gui {

namespace {

bool isPrintedJoker(std::int32_t card) { return card >= 52 && card <= 55; }

void sortByCode(std::vector<CTableGraphicsDataRummy::CClientCard>::iterator first,
                std::vector<CTableGraphicsDataRummy::CClientCard>::iterator last) {
    std::stable_sort(first, last, [](const CTableGraphicsDataRummy::CClientCard& a,
                                     const CTableGraphicsDataRummy::CClientCard& b) { return a.card < b.card; });
}

}  // namespace

CTableGraphicsDataRummy::CTableGraphicsDataRummy(const IRummyTableGraphicsHelper& dataHelper,
                                                 std::uint8_t helperMode)
    : CTableGraphicsDataBase(dataHelper, helperMode), m_rummyHelper(dataHelper) {}

CTableGraphicsDataRummy::~CTableGraphicsDataRummy() = default;

void CTableGraphicsDataRummy::copyStateFrom(const CTableGraphicsDataBase& other) {
    CTableGraphicsDataBase::copyStateFrom(other);
    const auto* rummy = dynamic_cast<const CTableGraphicsDataRummy*>(&other);
    if (rummy == nullptr || rummy == this) return;
    m_clientCards = rummy->m_clientCards;
    m_groupSizes = rummy->m_groupSizes;
}

bool CTableGraphicsDataRummy::hasSelectedCards() const {
    return std::any_of(m_clientCards.begin(), m_clientCards.end(), [](const CClientCard& c) { return c.selected; });
}

std::uint64_t CTableGraphicsDataRummy::selectedCardsCount() const {
    return static_cast<std::uint64_t>(
        std::count_if(m_clientCards.begin(), m_clientCards.end(), [](const CClientCard& c) { return c.selected; }));
}

void CTableGraphicsDataRummy::clearSelectedCards(std::int32_t draggedCard, const scl::CPoint& dragStart) {
    CTableGraphicsDataBase::clearSelectedCards(draggedCard, dragStart);
    for (CClientCard& card : m_clientCards) card.selected = false;
}

const scl::CImage& CTableGraphicsDataRummy::cardImage(std::int32_t card) const {
    if (isPrintedJoker(card)) return m_jokerCardImage;
    return CTableGraphicsDataBase::cardImage(card);
}

// --- editing -------------------------------------------------------------------

CTableGraphicsDataRummy::CClientCard CTableGraphicsDataRummy::eraseCard(std::size_t index) {
    CClientCard card = m_clientCards[index];
    // A server grouping whose sizes do not cover the cards may leave a card
    // in a group already counted out; never let a size wrap.
    if (card.groupIndex < m_groupSizes.size() && m_groupSizes[card.groupIndex] > 0) --m_groupSizes[card.groupIndex];
    m_clientCards.erase(m_clientCards.begin() + static_cast<std::ptrdiff_t>(index));
    if (m_draggedCardIndex != kNone) {
        if (index < m_draggedCardIndex)
            --m_draggedCardIndex;
        else if (index == m_draggedCardIndex)
            m_draggedCardIndex = kNone;
    }
    return card;
}

void CTableGraphicsDataRummy::updateClientCards(const CCardsSet& cards) {
    const std::size_t n = cards.count();
    if (cards.valuesCount() > 0) {
        // The server gives the grouping: it replaces the client's.
        m_clientCards.assign(n, CClientCard());
        for (std::size_t j = 0; j < n; ++j) {
            m_clientCards[j].serverIndex = j;
            m_clientCards[j].card = cards.at(j);
            m_clientCards[j].groupIndex = 0;
        }
        m_groupSizes.assign(cards.values().begin(), cards.values().end());
        std::size_t pos = 0;
        for (std::size_t g = 0; g < m_groupSizes.size() && pos < n; ++g) {
            for (std::uint64_t k = 0; k < m_groupSizes[g] && pos < n; ++k) m_clientCards[pos++].groupIndex = g;
        }
        return;
    }

    // Keep the arrangement; match the client's cards to the server's by code.
    std::vector<bool> matched(n, false);
    for (std::size_t i = 0; i < m_clientCards.size();) {
        std::size_t j = 0;
        while (j < n && (matched[j] || cards.at(j) != m_clientCards[i].card)) ++j;
        if (j < n) {
            matched[j] = true;
            m_clientCards[i].serverIndex = j;
            ++i;
        } else {
            eraseCard(i);
        }
    }
    removeEmptyGroups();

    const std::size_t groups = m_groupSizes.size();
    const std::size_t dealt = m_rummyHelper.dealtCardsCount();
    const bool drawn = n > dealt;
    std::uint64_t group = 0;
    if (drawn)
        group = groups >= kMaxGroups ? groups - 1 : groups;
    else
        group = groups == 0 ? 0 : groups - 1;
    std::uint64_t added = 0;
    for (std::size_t j = 0; j < n; ++j) {
        if (matched[j] || j == m_discardedCard.serverIndex) continue;
        CClientCard card;
        card.serverIndex = j;
        card.card = cards.at(j);
        card.groupIndex = group;
        m_clientCards.push_back(card);
        ++added;
    }
    if (added > 0) {
        if ((drawn && groups < kMaxGroups) || m_groupSizes.empty())
            m_groupSizes.push_back(added);
        else
            m_groupSizes.back() += added;
    }
    if (n == dealt) m_discardedCard.serverIndex = kNone;
}

void CTableGraphicsDataRummy::clearClientCards() {
    m_clientCards.clear();
    m_groupSizes.clear();
}

bool CTableGraphicsDataRummy::isCardSelected(std::uint64_t index) const {
    return index < m_clientCards.size() && m_clientCards[index].selected;
}

void CTableGraphicsDataRummy::selectCard(std::uint64_t index) {
    if (index < m_clientCards.size()) m_clientCards[index].selected = true;
}

bool CTableGraphicsDataRummy::deselectCard(std::uint64_t index) {
    if (index >= m_clientCards.size()) return false;
    const bool was = m_clientCards[index].selected;
    m_clientCards[index].selected = false;
    return was;
}

std::set<std::uint64_t> CTableGraphicsDataRummy::getSelectedServerIndexes() const {
    std::set<std::uint64_t> result;
    if (isDragging()) {
        if (m_draggedCardIndex < m_clientCards.size()) result.insert(m_clientCards[m_draggedCardIndex].serverIndex);
        return result;
    }
    for (const CClientCard& card : m_clientCards)
        if (card.selected) result.insert(card.serverIndex);
    return result;
}

std::set<std::uint64_t> CTableGraphicsDataRummy::getSelectedGroups() const {
    std::set<std::uint64_t> result;
    for (const CClientCard& card : m_clientCards)
        if (card.selected) result.insert(card.groupIndex);
    return result;
}

std::vector<CTableGraphicsDataRummy::CClientCard> CTableGraphicsDataRummy::takeSelectedCards(bool removeEmptied) {
    std::vector<CClientCard> taken;
    for (std::size_t i = 0; i < m_clientCards.size();) {
        if (m_clientCards[i].selected)
            taken.push_back(eraseCard(i));
        else
            ++i;
    }
    if (removeEmptied) removeEmptyGroups();
    return taken;
}

void CTableGraphicsDataRummy::removeSelectedCards() { takeSelectedCards(true); }

void CTableGraphicsDataRummy::removeCardByServerIndex(std::uint64_t serverIndex) {
    bool found = false;
    for (std::size_t i = 0; i < m_clientCards.size();) {
        CClientCard& card = m_clientCards[i];
        if (!found && card.serverIndex == serverIndex) {
            found = true;
            m_discardedWhileDragging = isDragging();
            m_discardedCard = eraseCard(i);
            continue;
        }
        // The server's list is about to lose card `serverIndex`.
        if (card.serverIndex != kNone && card.serverIndex > serverIndex) --card.serverIndex;
        ++i;
    }
}

void CTableGraphicsDataRummy::removeEmptyGroups() {
    for (std::size_t g = 0; g < m_groupSizes.size();) {
        if (m_groupSizes[g] != 0) {
            ++g;
            continue;
        }
        for (CClientCard& card : m_clientCards)
            if (card.groupIndex != kNone && card.groupIndex >= g) --card.groupIndex;
        m_groupSizes.erase(m_groupSizes.begin() + static_cast<std::ptrdiff_t>(g));
    }
}

void CTableGraphicsDataRummy::sortCards() {
    // Clubs, diamonds, hearts, spades, then the printed jokers.
    std::array<std::vector<CClientCard>, 5> lists;
    for (const CClientCard& card : m_clientCards) {
        const std::size_t list = isPrintedJoker(card.card) ? 4 : static_cast<std::size_t>(card.card & 3);
        lists[list].push_back(card);
    }
    m_clientCards.clear();
    m_groupSizes.clear();
    for (auto& list : lists) {
        if (list.empty()) continue;
        sortByCode(list.begin(), list.end());
        for (CClientCard& card : list) {
            card.groupIndex = m_groupSizes.size();
            m_clientCards.push_back(card);
        }
        m_groupSizes.push_back(list.size());
    }
}

void CTableGraphicsDataRummy::groupSelectedCards() {
    std::vector<CClientCard> taken = takeSelectedCards(true);
    if (taken.empty()) return;
    sortByCode(taken.begin(), taken.end());
    const std::uint64_t group = m_groupSizes.size();
    for (CClientCard& card : taken) {
        card.groupIndex = group;
        card.selected = false;
        m_clientCards.push_back(card);
    }
    m_groupSizes.push_back(taken.size());
}

void CTableGraphicsDataRummy::moveSelectedCardsToGroup(std::uint64_t group) {
    if (group >= m_groupSizes.size()) return;
    std::vector<CClientCard> taken = takeSelectedCards(false);
    if (taken.empty()) return;
    std::uint64_t start = 0;
    for (std::uint64_t g = 0; g < group; ++g) start += m_groupSizes[g];
    for (CClientCard& card : taken) {
        card.groupIndex = group;
        card.selected = false;
        m_clientCards.insert(m_clientCards.begin() + static_cast<std::ptrdiff_t>(start), card);
        ++m_groupSizes[group];
    }
    const auto first = m_clientCards.begin() + static_cast<std::ptrdiff_t>(start);
    sortByCode(first, first + static_cast<std::ptrdiff_t>(m_groupSizes[group]));
    removeEmptyGroups();
}

std::vector<std::int64_t> CTableGraphicsDataRummy::getGroupedServerIndexes() const {
    std::vector<std::int64_t> result;
    if (m_clientCards.empty()) return result;
    std::uint64_t previous = m_clientCards.front().groupIndex;
    for (const CClientCard& card : m_clientCards) {
        if (card.groupIndex != previous) {
            result.push_back(-1);
            previous = card.groupIndex;
        }
        result.push_back(static_cast<std::int64_t>(card.serverIndex));
    }
    return result;
}

void CTableGraphicsDataRummy::applyStoredCardIndexes(const std::vector<std::int32_t>& indexes) {
    // A stored list may name a card twice or miss some: a card is taken once,
    // and the cards it does not name stay in the hand as a last group, so that
    // a damaged list never duplicates nor loses a card.
    std::vector<CClientCard> cards;
    std::vector<std::uint64_t> sizes;
    std::vector<bool> used(m_clientCards.size(), false);
    std::uint64_t current = 0;
    for (const std::int32_t entry : indexes) {
        if (entry < 0) {
            if (current > 0) sizes.push_back(current);
            current = 0;
            continue;
        }
        const auto index = static_cast<std::size_t>(entry);
        if (index >= m_clientCards.size() || used[index]) continue;
        used[index] = true;
        CClientCard card = m_clientCards[index];
        card.groupIndex = sizes.size();
        cards.push_back(card);
        ++current;
    }
    if (current > 0) sizes.push_back(current);
    current = 0;
    for (std::size_t i = 0; i < m_clientCards.size(); ++i) {
        if (used[i]) continue;
        CClientCard card = m_clientCards[i];
        card.groupIndex = sizes.size();
        cards.push_back(card);
        ++current;
    }
    if (current > 0) sizes.push_back(current);
    m_clientCards = std::move(cards);
    m_groupSizes = std::move(sizes);
}

scl::CPosition CTableGraphicsDataRummy::getGroupRect(std::uint64_t group) const {
    scl::CPosition rect;
    for (const CClientCard& card : m_clientCards)
        if (card.groupIndex == group) rect = rect.united(card.position);
    return rect;
}

std::vector<std::uint32_t> CTableGraphicsDataRummy::getGroupsValidity() const {
    const std::int32_t wildJoker = m_rummyHelper.wildJoker();
    std::vector<std::uint32_t> result;
    result.reserve(m_groupSizes.size());
    std::size_t pos = 0;
    for (const std::uint64_t size : m_groupSizes) {
        std::vector<int> codes;
        for (std::uint64_t k = 0; k < size && pos < m_clientCards.size(); ++k) codes.push_back(m_clientCards[pos++].card);
        result.push_back(static_cast<std::uint32_t>(classifyRummyMeld(codes, wildJoker)));
    }
    return result;
}

tvl::base::CStringUtf8 CTableGraphicsDataRummy::getGroupValidityText(const CSkinLSBase& texts, std::uint32_t kind) {
    static const char* const keys[] = {
        "dlg.table.tablegraphics.rummy.practice.invalid-group",
        "dlg.table.tablegraphics.rummy.practice.valid-pure-seq",
        "dlg.table.tablegraphics.rummy.practice.valid-impure-seq",
        "dlg.table.tablegraphics.rummy.practice.valid-set",
    };
    if (kind >= sizeof(keys) / sizeof(keys[0])) return tvl::base::CStringUtf8();
    return texts.getText(keys[kind]);
}

std::int32_t CTableGraphicsDataRummy::getClientHandPoints() const {
    const std::uint32_t seat = m_rummyHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return 0;
    CCardsSet hand = m_rummyHelper.playerCards(seat);
    std::vector<int> indexes;
    for (const std::int64_t entry : getGroupedServerIndexes()) indexes.push_back(static_cast<int>(entry));
    hand.splitByIndexes(indexes);
    return calcRummyHandPoints(hand, m_rummyHelper.wildJoker());
}

tvl::base::CStringUtf8 CTableGraphicsDataRummy::cardsToString() const {
    tvl::base::CStringUtf8 text;
    std::uint64_t last = 0;
    for (const CClientCard& card : m_clientCards) {
        text += cardToString(card.card, false);
        text += ";";
        if (card.groupIndex != last) {
            text += " ";
            last = card.groupIndex;
        }
    }
    return text;
}

}  // namespace gui
}  // namespace Poker
