#include "gui/table/scene/TableGraphicsData.h"

#include <algorithm>

#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"

#include "scl/ui/sclassert.h"

namespace Poker {
namespace gui {

constexpr std::array<std::size_t, 3> CTableGraphicsData::kRowCapacity;

namespace {

// The top-left of the client's three Chinese rows: the shown-cards place
// sized to the longest row and three cards high.
scl::CPoint rowsTopLeft(scl::CPosition area, const scl::CSize& card) {
    area.width = static_cast<std::int32_t>(CTableGraphicsData::kRowCapacity[2]) * card.width;
    area.height = 3 * card.height;
    return area.topLeft();
}

}  // namespace

CTableGraphicsData::CTableGraphicsData(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode)
    : CTableGraphicsDataBase(dataHelper, helperMode) {
    m_insuranceLabel.setTextRaw("dlg.table.tablegraphics.insurance-label");
    m_playerChineseSeats.max_load_factor(1.0f);
    resetTableInsuranceText();
}

std::uint32_t ChineseSeatDesc::pointsColor(std::int64_t points) const {
    if (points > 0) return positivePointsColor;
    if (points < 0) return negativePointsColor;
    return pointsFont.getColor();
}

const PlayerChineseSeatDesc& CTableGraphicsData::playerChineseSeatDesc(std::int32_t id) const {
    SCL_ASSERT(!m_playerSeats.empty(), "playerChineseSeatDesc", "!m_playerSeats.empty()");
    SCL_ASSERT(!m_playerChineseSeats.empty(), "playerChineseSeatDesc", "!m_playerChineseSeats.empty()");
    const auto it = m_playerChineseSeats.find(id);
    if (it != m_playerChineseSeats.end()) return it->second;
    // The same fallback as the seat templates: the lowest id, every time.
    const auto lowest = std::min_element(m_playerChineseSeats.begin(), m_playerChineseSeats.end(),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return lowest->second;
}

PlayerChineseSeatDesc& CTableGraphicsData::playerChineseSeatDesc(std::int32_t id) {
    return const_cast<PlayerChineseSeatDesc&>(static_cast<const CTableGraphicsData&>(*this).playerChineseSeatDesc(id));
}

void CTableGraphicsData::resetTableInsuranceText() {
    scl::CPosition unplaced(-1, -1, -1, -1);
    unplaced.widthSet = true;
    unplaced.heightSet = true;
    m_tableInsuranceText.setTextPosition(unplaced);
}

void CTableGraphicsData::setTableInsuranceText(const CStringUtf8& text) {
    const scl::CPosition& place = m_tableInsuranceText.m_position;
    if (place.width < 0 || place.height < 0) return;
    m_tableInsuranceText.setText(text);
}

CTableGraphicsData::~CTableGraphicsData() = default;

void CTableGraphicsData::copyStateFrom(const CTableGraphicsDataBase& other) {
    CTableGraphicsDataBase::copyStateFrom(other);
    const auto* poker = dynamic_cast<const CTableGraphicsData*>(&other);
    if (poker == nullptr || poker == this) return;
    m_chineseRows = poker->m_chineseRows;
    m_undistributedCards = poker->m_undistributedCards;
    m_handSlots = poker->m_handSlots;
    m_keepHandSlots = poker->m_keepHandSlots;
    // The list belongs to its game: its game id is not carried over, so the
    // next update starts it anew.
    m_seenCards = poker->m_seenCards;
    m_chineseLeavedCardsDisplayOption = poker->m_chineseLeavedCardsDisplayOption;
}

void CTableGraphicsData::updateSidePots(bool force) {
    const std::uint32_t money = m_dataHelper.moneyType();
    const std::int64_t blind = m_dataHelper.smallBlind();
    if (m_sidePotPiles.size() > m_sidePots.size()) m_sidePotPiles.resize(m_sidePots.size());
    for (std::size_t i = 0; i < m_sidePots.size(); ++i) {
        const std::int64_t amount = m_sidePots[i];
        if (!force && i < m_sidePotPiles.size()) {
            const auto& pile = m_sidePotPiles[i];
            if (pile->funds() == amount && pile->moneyType() == money && pile->smallBlind() == blind &&
                pile->drawText() == m_showChipAmounts) {
                continue;
            }
        }
        const std::uint32_t placement =
            i < m_potTextPlacements.size() ? static_cast<std::uint32_t>(m_potTextPlacements[i]) : 1u;
        auto pile = std::make_unique<CChipGraphicsData>(amount, money, blind, m_dataHelper.formatTableFunds(amount),
                                                        &m_chipCreationInfos[kPotChips], m_showChipAmounts,
                                                        placement, true);
        if (i < m_sidePotPiles.size()) {
            m_sidePotPiles[i] = std::move(pile);
        } else {
            m_sidePotPiles.push_back(std::move(pile));
        }
    }
}

void CTableGraphicsData::sortByCodeDescending(CCards& cards) { std::sort(cards.rbegin(), cards.rend()); }

std::size_t CTableGraphicsData::placedCardsCount() const {
    return m_chineseRows[0].size() + m_chineseRows[1].size() + m_chineseRows[2].size();
}

bool CTableGraphicsData::placeCardInRow(int card, std::size_t row) {
    CCards& target = m_chineseRows.at(row);
    if (target.size() >= kRowCapacity[row]) return false;
    const auto it = std::find(m_undistributedCards.begin(), m_undistributedCards.end(), card);
    if (it != m_undistributedCards.end()) m_undistributedCards.erase(it);
    target.push_back(card);
    sortByCodeDescending(target);
    clearSelectedCards();
    const std::uint32_t seat = m_dataHelper.clientSeat();
    const CCardsSet cards = seat == ITableGraphicsHelper::kNoSeat ? CCardsSet() : m_dataHelper.playerCards(seat);
    m_keepHandSlots = cards.getFreeCards().size() >= kChineseCardsPerPlayer;
    return true;
}

bool CTableGraphicsData::isCardConfirmedInRows(int card) const {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return false;
    const CCardsSet cards = m_dataHelper.playerCards(seat);
    const CCards& all = cards.cards();
    const auto it = std::find(all.begin(), all.end(), card);
    return it != all.end() && static_cast<std::uint64_t>(it - all.begin()) < cards.getCardsInHandsCount();
}

bool CTableGraphicsData::rowHasUnconfirmedCards(std::size_t row) const {
    const CCards& cards = m_chineseRows.at(row);
    return std::any_of(cards.begin(), cards.end(), [this](int card) { return !isCardConfirmedInRows(card); });
}

void CTableGraphicsData::takeBackUnconfirmedCards(std::size_t row) {
    const CCards copy = m_chineseRows.at(row);
    for (int card : copy) {
        if (!isCardConfirmedInRows(card)) moveCardToHand(card);
    }
}

int CTableGraphicsData::placedCardAt(const scl::CPoint& point, scl::CPosition* rect) const {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return -1;
    const scl::CSize card = cardSize(true);
    const scl::CPoint tl = rowsTopLeft(seatAt(static_cast<std::int32_t>(seat)).layout(true).shownCardsPos, card);
    for (std::size_t r = 0; r < 3; ++r) {
        const std::int32_t start =
            tl.x + (static_cast<std::int32_t>(kRowCapacity[2] - kRowCapacity[r])) / 2 * card.width;
        for (std::size_t i = 0; i < m_chineseRows[r].size(); ++i) {
            const scl::CPosition cell(start + static_cast<std::int32_t>(i) * card.width,
                                      tl.y + static_cast<std::int32_t>(r) * card.height, card.width, card.height, 0,
                                      0);
            if (!cell.contains(point)) continue;
            if (rect != nullptr) *rect = cell;
            return m_chineseRows[r][i];
        }
    }
    return -1;
}

void CTableGraphicsData::placeCardInFreeRow(int card) {
    for (std::size_t row : {std::size_t{2}, std::size_t{1}, std::size_t{0}}) {
        if (placeCardInRow(card, row)) return;
    }
}

void CTableGraphicsData::moveCardToHand(int card) {
    if (std::find(m_handSlots.begin(), m_handSlots.end(), card) == m_handSlots.end()) {
        m_handSlots.push_back(card);
        m_keepHandSlots = false;
    }
    for (CCards& row : m_chineseRows) {
        const auto it = std::find(row.begin(), row.end(), card);
        if (it != row.end()) {
            row.erase(it);
            break;
        }
    }
    m_undistributedCards.push_back(card);
    clearSelectedCards();
    sortHandCards();
}

void CTableGraphicsData::sortHandCards() {
    if (m_undistributedCards.empty()) return;
    auto bySuit = [](int a, int b) {
        if ((a & 3) != (b & 3)) return (a & 3) < (b & 3);
        return a > b;
    };
    if (m_handSortMode == 2) {
        sortByCodeDescending(m_undistributedCards);
        sortByCodeDescending(m_handSlots);
    } else if (m_handSortMode == 1) {
        std::sort(m_undistributedCards.begin(), m_undistributedCards.end(), bySuit);
        std::sort(m_handSlots.begin(), m_handSlots.end(), bySuit);
    } else {
        const std::uint32_t seat = m_dataHelper.clientSeat();
        if (seat == ITableGraphicsHelper::kNoSeat) return;
        const CCards dealt = m_dataHelper.playerCards(seat).getFreeCards();
        auto rebuild = [&](CCards& list) {
            CCards ordered;
            for (int card : dealt) {
                if (std::find(list.begin(), list.end(), card) != list.end()) ordered.push_back(card);
            }
            list = ordered;
        };
        rebuild(m_undistributedCards);
        rebuild(m_handSlots);
    }
}

bool CTableGraphicsData::isCardInRows(int card) const {
    for (const CCards& row : m_chineseRows) {
        if (std::find(row.begin(), row.end(), card) != row.end()) return true;
    }
    return false;
}

bool CTableGraphicsData::updateSeenCards(std::uint32_t gameId) {
    if (gameId != m_seenCardsGameId) {
        m_seenCardsGameId = gameId;
        m_seenCards.clear();
    }
    bool added = false;
    auto see = [&](int card) {
        if (card == CCardsSet::HIDDEN_CARD || isCardSeen(card)) return;
        m_seenCards.push_back(card);
        added = true;
    };
    for (int card : m_dataHelper.boardCards()) see(card);
    for (std::uint32_t seat = 0; seat < m_maxPlayers; ++seat) {
        const CCardsSet cards = m_dataHelper.playerCards(seat);
        for (std::size_t i = 0; i < cards.count(); ++i) see(cards.at(i));
    }
    return added;
}

bool CTableGraphicsData::clearSeenCards() {
    const bool held = !m_seenCards.empty();
    m_seenCards.clear();
    return held;
}

bool CTableGraphicsData::isCardSeen(int card) const {
    return std::find(m_seenCards.begin(), m_seenCards.end(), card) != m_seenCards.end();
}

void CTableGraphicsData::sortCardsBySuit(CCards& cards, bool descending) {
    std::stable_sort(cards.begin(), cards.end(), [descending](int a, int b) {
        if ((a & 3) != (b & 3)) return (a & 3) < (b & 3);
        return descending ? (a >> 2) > (b >> 2) : (a >> 2) < (b >> 2);
    });
}

void CTableGraphicsData::sortCards(CCards& cards, bool descending) {
    std::stable_sort(cards.begin(), cards.end(), [descending](int a, int b) { return descending ? a > b : a < b; });
}

void CTableGraphicsData::clearChineseRows() {
    for (CCards& row : m_chineseRows) row.clear();
    m_undistributedCards.clear();
}

bool CTableGraphicsData::setChineseRowsFromCardsSet(const CCardsSet& cards) {
    const CCards free = cards.getFreeCards();
    auto contains = [](const CCards& list, int card) { return std::find(list.begin(), list.end(), card) != list.end(); };
    bool match = placedCardsCount() + m_undistributedCards.size() == cards.count();
    for (std::size_t r = 0; match && r < 3; ++r) {
        for (int card : m_chineseRows[r]) match = match && cards.contains(card);
        const CCards group = r < cards.valuesCount() ? cards.getHandCards(static_cast<int>(r)) : CCards();
        for (int card : group) match = match && contains(m_chineseRows[r], card);
    }
    for (int card : m_undistributedCards) match = match && contains(free, card);
    if (match) return false;
    for (std::size_t r = 0; r < 3; ++r) {
        m_chineseRows[r] = r < cards.valuesCount() ? cards.getHandCards(static_cast<int>(r)) : CCards();
    }
    m_undistributedCards = free;
    return true;
}

bool CTableGraphicsData::syncChineseRowsFromGameState() {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return false;
    const CCardsSet cards = m_dataHelper.playerCards(seat);
    if (!setChineseRowsFromCardsSet(cards)) return false;
    clearSelectedCards();
    m_keepHandSlots = false;
    m_handSlots = cards.getFreeCards();
    if (m_handSortMode != 0) sortHandCards();
    return true;
}

CCardsSet CTableGraphicsData::getChineseRowsCards() const {
    CCards all;
    std::vector<std::uint64_t> sizes;
    for (const CCards& row : m_chineseRows) {
        all.insert(all.end(), row.begin(), row.end());
        sizes.push_back(row.size());
    }
    all.insert(all.end(), m_undistributedCards.begin(), m_undistributedCards.end());
    CCardsSet set(all);
    set.setSplitMode(CCardsSet::SPLIT_CHINESE);
    set.setValues(sizes);
    return set;
}

std::vector<std::int64_t> CTableGraphicsData::getChineseMoveIndexes() const {
    std::vector<std::int64_t> out;
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return out;
    const CCardsSet cards = m_dataHelper.playerCards(seat);
    const auto grouped = static_cast<std::int64_t>(cards.getCardsInHandsCount());
    const CCards rest = cards.getFreeCards();
    for (std::size_t r = 0; r < 3; ++r) {
        for (int card : m_chineseRows[r]) {
            const auto it = std::find(rest.begin(), rest.end(), card);
            if (it != rest.end()) out.push_back(grouped + (it - rest.begin()));
        }
        if (r < 2) out.push_back(-1);
    }
    return out;
}

void CTableGraphicsData::setKeepHandSlots(bool keep) {
    if (m_handSlots.empty() && !m_undistributedCards.empty()) m_handSlots = m_undistributedCards;
    if (keep == m_keepHandSlots) return;
    m_keepHandSlots = keep;
    if (!keep) m_handSlots = m_undistributedCards;
}

std::int32_t CTableGraphicsData::rowAtPoint(const scl::CPoint& point) const {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return -1;
    const scl::CSize card = cardSize(true);
    const scl::CPoint tl = rowsTopLeft(seatAt(static_cast<std::int32_t>(seat)).layout(true).shownCardsPos, card);
    for (std::size_t r = 0; r < 3; ++r) {
        const auto capacity = static_cast<std::int32_t>(kRowCapacity[r]);
        const std::int32_t start =
            tl.x + (static_cast<std::int32_t>(kRowCapacity[2]) - capacity) / 2 * card.width;
        const scl::CPosition band(start, tl.y + static_cast<std::int32_t>(r) * card.height, capacity * card.width,
                                  card.height, 0, 0);
        if (band.contains(point)) return static_cast<std::int32_t>(r);
    }
    return -1;
}

std::vector<scl::CPosition> CTableGraphicsData::handSlotRects() const {
    std::vector<scl::CPosition> rects;
    if (m_dataHelper.clientSeat() == ITableGraphicsHelper::kNoSeat) return rects;
    const CCards& slotCards = handSlotList();
    const auto n = static_cast<std::int32_t>(slotCards.size());
    if (n == 0) return rects;
    const scl::CSize card = cardSize(true);
    scl::CPosition area = m_chineseCardsExpandPos;
    std::int32_t step = card.width;
    if (!area.widthSet) {
        area.width = n * card.width;
        if (n >= 2 && m_chineseCardsExpandMaxWidth >= 1 && area.width > m_chineseCardsExpandMaxWidth) {
            area.width = m_chineseCardsExpandMaxWidth;
            step = (m_chineseCardsExpandMaxWidth - card.width) / (n - 1);
        }
    }
    // A width limit no wider than one card would make the step 0 (every card
    // on the same spot and a division by zero below): one pixel is the least.
    step = std::max(1, step);
    if (!area.heightSet) area.height = card.height;
    const scl::CPoint tl = area.topLeft();
    const std::int32_t perRow = area.widthSet ? std::max(1, area.width / step) : n;
    const bool fromBottom = area.heightSet && area.vAnchor == 2;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t column = i % perRow;
        const std::int32_t row = i / perRow;
        const std::int32_t y = fromBottom ? tl.y + area.height - (row + 1) * card.height : tl.y + row * card.height;
        scl::CPosition rect(tl.x + column * step, y, i == n - 1 ? card.width : step, card.height, 0, 0);
        const int cardCode = slotCards[static_cast<std::size_t>(i)];
        const bool inHand =
            std::find(m_undistributedCards.begin(), m_undistributedCards.end(), cardCode) != m_undistributedCards.end();
        if (inHand && m_selectedCards.count(cardCode) != 0) rect.y -= m_selectedCardRaise;
        rects.push_back(rect);
    }
    return rects;
}

int CTableGraphicsData::undistributedCardAt(const scl::CPoint& point, scl::CPosition* rect) const {
    const std::vector<scl::CPosition> rects = handSlotRects();
    const CCards& slotCards = handSlotList();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].contains(point)) continue;
        const int card = slotCards[i];
        if (std::find(m_undistributedCards.begin(), m_undistributedCards.end(), card) == m_undistributedCards.end()) {
            return -1;
        }
        if (rect != nullptr) *rect = rects[i];
        return card;
    }
    return -1;
}

bool CTableGraphicsData::selectCardAt(const scl::CPoint& point, std::uint64_t maxCount) {
    if (!isOpenFaceChineseGameType(m_dataHelper.gameType()) && !isChineseGameType(m_dataHelper.gameType())) {
        return CTableGraphicsDataBase::selectCardAt(point, maxCount);
    }
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return false;
    if (!m_dataHelper.seatHasCards(seat) && !m_dataHelper.canSelectCards(seat, false)) return false;
    const CCardsSet cards = ownCards();
    if (cards.empty()) return false;
    const int card = undistributedCardAt(point);
    if (card == -1) return false;
    if (m_selectedCards.erase(card) != 0) return true;
    // maxCount 1 is a single selection: a new card replaces the old one.
    if (maxCount == 1) m_selectedCards.clear();
    const std::size_t placed = placedCardsCount();
    if (placed + m_selectedCards.size() >= std::max<std::size_t>(cards.count(), kChineseCardsPerPlayer)) {
        return false;
    }
    m_selectedCards.insert(card);
    return true;
}

void CTableGraphicsData::dropDraggedCard(const scl::CPoint& point) {
    if (m_draggedCard == -1) return;
    const int card = m_draggedCard;
    const std::int32_t r = rowAtPoint(point);
    std::int32_t holding = -1;
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::find(m_chineseRows[i].begin(), m_chineseRows[i].end(), card) != m_chineseRows[i].end()) {
            holding = static_cast<std::int32_t>(i);
        }
    }
    if (r == -1) {
        if (holding != -1) moveCardToHand(card);
    } else if (m_chineseRows[static_cast<std::size_t>(r)].size() < kRowCapacity[static_cast<std::size_t>(r)] &&
               holding != r) {
        if (holding != -1) moveCardToHand(card);
        placeCardInRow(card, static_cast<std::size_t>(r));
    }
    cancelDrag();
}

namespace {

// The high-low split games: their pot is shared with the best low hand.
bool isSplitGameType(std::uint32_t gameType) {
    switch (gameType) {
    case 67: case 69: case 71: case 80: case 84: case 93:
        return true;
    default:
        return false;
    }
}

// The board games whose hands may be played out on a second run's board.
bool isRunItTwiceGameType(std::uint32_t gameType) {
    switch (gameType) {
    case 54: case 71: case 72: case 74: case 79: case 80: case 88: case 89: case 90: case 91: case 93: case 95: case 97:
        return true;
    default:
        return false;
    }
}

CCards knownCards(const CCards& cards) {
    CCards known;
    for (int card : cards) {
        if (card >= 0) known.push_back(card);
    }
    return known;
}

// A low hand only counts once all five of its cards are there: a partial
// one (too few cards yet) or one that does not qualify wins nothing.
bool isCompleteLow(const CCombination& low) {
    if (low.isEmpty() || low.m_kind >= 0) return false;
    const CCards cards = low.getCards();
    return !cards.empty() &&
           std::none_of(cards.begin(), cards.end(), [](int c) { return c == CCardsSet::HIDDEN_CARD; });
}

}  // namespace

bool CTableGraphicsData::isWinningCombinationCard(int card, std::uint32_t seat) const {
    if (card < 0) return false;  // face-down (CCardsSet::HIDDEN_CARD) or no card
    if (seat != ITableGraphicsHelper::kNoSeat) return isSeatCombinationCard(card, seat);
    for (std::uint32_t s = 0; s < m_dataHelper.maxPlayers(); ++s) {
        if (isSeatCombinationCard(card, s)) return true;
    }
    return false;
}

bool CTableGraphicsData::isSeatCombinationCard(int card, std::uint32_t seat) const {
    const std::uint32_t gameType = m_dataHelper.gameType();
    if (isChineseGameType(gameType) || isOpenFaceChineseGameType(gameType) || isRummyGameType(gameType)) {
        return false;
    }
    const CCards own = knownCards(m_dataHelper.playerCards(seat).cards());
    if (own.empty()) return false;
    const CCards board = knownCards(m_dataHelper.boardCards());
    if (isCardInSeatHand(card, own, board, false)) return true;
    const std::uint32_t potType = m_dataHelper.potType();
    // Until the second run's board is dealt there is no second hand: the
    // seat's own cards alone would make one.
    const CCards secondBoard = m_dataHelper.runItTwiceMode() != '_' && isRunItTwiceGameType(gameType) &&
                                       (potType == 'U' || potType == 'P')
                                   ? knownCards(m_dataHelper.secondBoardCards())
                                   : CCards();
    const bool secondRun = !secondBoard.empty();
    if (secondRun && isCardInSeatHand(card, own, secondBoard, false)) return true;
    if (!isSplitGameType(gameType)) return false;
    if (isCardInSeatHand(card, own, board, true)) return true;
    return secondRun && isCardInSeatHand(card, own, secondBoard, true);
}

bool CTableGraphicsData::isCardInSeatHand(int card, const CCards& own, const CCards& board, bool low) const {
    const std::uint32_t gameType = m_dataHelper.gameType();
    const CGameParameters* rules = CGameParameters::findEvaluationDefaults(gameType);
    if (rules == nullptr) return false;
    const CCards used = rules->m_boardCards == 0 ? CCards() : board;
    if (own.size() + used.size() > CEvaluationInput::kMaxEntries) return false;
    CEvaluationInput input(gameType, own, used, rules->m_maxHoleCardsUsed, rules->m_maxBoardCardsUsed, 0);
    if (!low) return findBestHigh(input).containsCard(card);
    const CCombination best = findBestLow(input);
    return isCompleteLow(best) && best.containsCard(card);
}

}  // namespace gui
}  // namespace Poker
