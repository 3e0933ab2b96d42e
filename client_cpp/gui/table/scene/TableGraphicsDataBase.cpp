#include "gui/table/scene/TableGraphicsDataBase.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "common/config/GameTypeLists.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/GameParameters.h"
#include "common/game/Seat.h"
#include "gui/base/guiskinls.h"
#include "scl/ui/sclassert.h"

namespace Poker {
namespace gui {

bool isChineseGameType(std::uint32_t gameType) {
    return gameType <= 0x7FFFFFFFu && common::isChineseGameType(static_cast<std::int32_t>(gameType));
}

bool isOpenFaceChineseGameType(std::uint32_t gameType) { return isChineseGameType(gameType) && gameType != 78; }

bool isRummyGameType(std::uint32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

bool isStudLikeGameType(std::uint32_t gameType) {
    return gameType == 82 || gameType == 83 || gameType == 84 || gameType == 92 || gameType == 95 || gameType == 96 ||
           gameType == 97;
}

std::uint32_t ITableGraphicsHelper::playerCardsCount() const {
    const CGameParameters* rules = CGameParameters::findEvaluationDefaults(gameType());
    return rules != nullptr ? static_cast<std::uint32_t>(rules->m_holeCards) : 0;
}

CTableGraphicsDataBase::CTableGraphicsDataBase(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode)
    : m_allInText("dlg.table.tablegraphics.player.allintext"),
      m_noCashText("dlg.table.tablegraphics.player.nocashtext"),
      m_dataHelper(dataHelper),
      m_helperMode(helperMode),
      m_maxPlayers(dataHelper.maxPlayers()) {
    m_combinationWinners.assign(m_maxPlayers, false);
    m_seats.resize(m_maxPlayers);
    for (auto& list : m_seatTexts) list.resize(m_maxPlayers);
    m_seatColors.assign(m_maxPlayers, 0);
    m_seatColorImages.resize(m_maxPlayers);
    m_seatPopupImages.resize(m_maxPlayers);
    const std::uint32_t gameType = dataHelper.gameType();
    m_animateSeatShift = isChineseGameType(gameType) || isRummyGameType(gameType)
                             ? false
                             : (dataHelper.tableFlags() & 1u) == 0;
    for (auto& info : m_chipCreationInfos) info.creationChipsInfo = &m_chipSetInfo;
}

CTableGraphicsDataBase::~CTableGraphicsDataBase() { deleteChipsImages(); }

std::int32_t CTableGraphicsDataBase::mapSeatIndex(std::int32_t idx) const {
    const auto n = static_cast<std::int32_t>(m_maxPlayers);
    std::int32_t r = idx + m_seatRotation;
    if (r < 0) {
        r += n;
    } else if (r >= n) {
        r -= n;
    }
    SCL_ASSERT(r >= 0 && r < n, "mapSeatIndex", "( idx >= 0 ) && ( idx < (int)m_dataHelper.tableInfo().maxPlayers )");
    return r;
}

std::int32_t CTableGraphicsDataBase::unmapSeatIndex(std::int32_t idx) const {
    const auto n = static_cast<std::int32_t>(m_maxPlayers);
    std::int32_t r = idx - m_seatRotation;
    if (r < 0) {
        r += n;
    } else if (r >= n) {
        r -= n;
    }
    SCL_ASSERT(r >= 0 && r < n, "unmapSeatIndex",
               "( idx >= 0 ) && ( idx < (int)m_dataHelper.tableInfo().maxPlayers )");
    return r;
}

const CSeatGraphicsData& CTableGraphicsDataBase::seatAt(std::int32_t serverSeat) const {
    return m_seats.at(static_cast<std::size_t>(mapSeatIndex(serverSeat)));
}

void CTableGraphicsDataBase::copyStateFrom(const CTableGraphicsDataBase& other) {
    m_seatRotation = other.m_seatRotation;
    if (&other != this) m_selectedCards = other.m_selectedCards;
}

void CTableGraphicsDataBase::setSelectedCards(const std::set<std::int32_t>& cards) {
    if (&cards != &m_selectedCards) m_selectedCards = cards;
}

bool CTableGraphicsDataBase::hasSelectedCards() const { return !m_selectedCards.empty(); }
std::uint64_t CTableGraphicsDataBase::selectedCardsCount() const { return m_selectedCards.size(); }
void CTableGraphicsDataBase::clearSelectedCards(std::int32_t, const scl::CPoint&) { m_selectedCards.clear(); }

void CTableGraphicsDataBase::startDrag(std::int32_t cardIndex, const scl::CPoint& start) {
    m_draggedCard = cardIndex;
    m_dragStart = start;
    clearSelectedCards(cardIndex, start);
}

void CTableGraphicsDataBase::cancelDrag() { m_draggedCard = -1; }

namespace {

// A place the skin gave with an area; a place it did not give, or one
// without width or height, holds no point.
bool placeContains(const scl::CPosition& place, const scl::CPoint& point) {
    if (place.x == kPositionNotGiven || place.y == kPositionNotGiven || place.width <= 0 || place.height <= 0)
        return false;
    return place.contains(point);
}

}  // namespace

bool CTableGraphicsDataBase::seatContains(std::uint64_t drawnSeat, const scl::CPoint& point, bool occupied,
                                          bool ownSeat, bool clientSeated) const {
    if (drawnSeat >= m_seats.size()) return false;
    const CSeatGraphicsData& seat = m_seats[drawnSeat];
    if (!occupied) return placeContains(clientSeated ? seat.m_emptySeatAltPos : seat.m_emptySeatPos, point);
    const SeatLayout& layout = seat.layout(ownSeat);
    return placeContains(seat.m_pos, point) || placeContains(layout.avatarPos, point) ||
           placeContains(layout.hiddenCardsPos, point);
}

bool CTableGraphicsDataBase::isClientSeat(std::int32_t serverSeat) const {
    return static_cast<std::uint32_t>(serverSeat) == m_dataHelper.clientSeat();
}

CCardsSet CTableGraphicsDataBase::ownCards() const {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return CCardsSet();
    return m_dataHelper.playerCards(seat);
}

const scl::CImage& CTableGraphicsDataBase::cardImage(std::int32_t card) const {
    if (card == -1) return m_cardBack;
    static const scl::CImage none;
    const int column = card >> 2;
    const int row = card & 3;
    if (m_ownSeatCards.isEmpty() || column >= m_ownSeatCards.cols() || row >= m_ownSeatCards.rows()) return none;
    return m_ownSeatCards.imageAt(column, row);
}

scl::CSize CTableGraphicsDataBase::cardSize(bool own) const {
    const scl::CImageMatrix& set = own ? m_ownSeatCards : m_seatCards;
    return scl::CSize(set.cellWidth(), set.cellHeight());
}

void CTableGraphicsDataBase::seatCardsSize(const CCardsSet& cards, std::int32_t seat, scl::CPosition& out) const {
    const bool own = isClientSeat(seat);
    const scl::CSize card = cardSize(own);
    const auto n = static_cast<std::int32_t>(std::max<std::size_t>(1, cards.count()));
    out.width = m_upCardSpace[own] * (n - 1) + card.width;
    // A fan keeps the row one card high.
    out.height = m_upCardAngleBetween[own] == 0 ? m_upCardSpaceV[own] * (n - 1) + card.height : card.height;
    // Unless the skin asks for whole cards, only their upper half shows.
    if (!m_drawFullHeight) out.height /= 2;
}

scl::CPosition CTableGraphicsDataBase::seatCardRect(std::int32_t seat, std::size_t k) const {
    const bool own = isClientSeat(seat);
    const CCardsSet cards = own ? ownCards() : m_dataHelper.playerCards(static_cast<std::uint32_t>(seat));
    if (k >= cards.count()) return scl::CPosition(0, 0, 0, 0, 0, 0);
    const SeatLayout& layout = seatAt(seat).layout(own);
    const scl::CSize card = cardSize(own);
    scl::CPosition row = layout.shownCardsPos;
    seatCardsSize(cards, seat, row);
    const auto index = static_cast<std::int32_t>(k);
    scl::CPosition rect(row.left() + m_upCardSpace[own] * index, row.top() + m_upCardSpaceV[own] * index,
                        card.width, row.height, 0, 0);
    if (m_selectedCards.count(cards.at(k)) != 0) {
        rect.y -= m_selectedCardRaise;
        rect.height = std::min(rect.height, card.height);
    }
    return rect;
}

const scl::CImage& CTableGraphicsDataBase::hiddenCardImage() const {
    if (m_divideHidden && m_useTableHiddenCard) return m_cardBack;
    static const scl::CImage none;
    if (m_seatCards.isEmpty() || m_seatCards.cols() < 1 || m_seatCards.rows() < 1) return none;
    return m_seatCards.imageAt(m_seatCards.cols() - 1, 0);
}

scl::CPoint CTableGraphicsDataBase::seatCardPoint(std::int32_t seat, std::size_t k) const {
    const bool own = isClientSeat(seat);
    scl::CPosition pile = seatAt(seat).layout(own).hiddenCardsPos;
    const CCardsSet cards = m_dataHelper.playerCards(static_cast<std::uint32_t>(seat));
    const scl::CImage& hidden = hiddenCardImage();
    if (isChineseGameType(m_dataHelper.gameType()) || m_studCardsAtShownPos || cards.empty()) {
        pile.width = hidden.width();
        pile.height = hidden.height();
    } else {
        // The pile is as wide as the face-down cards it spreads, plus the
        // known ones when they share the row.
        std::int32_t width = 0;
        std::int32_t height = 0;
        for (std::size_t i = 0; i < cards.count(); ++i) {
            if (cards.at(i) == CCardsSet::HIDDEN_CARD) {
                width += m_downCardSpace;
            } else if (!m_divideHidden) {
                width += m_upCardSpace[own];
            }
        }
        if (cards.at(cards.count() - 1) == CCardsSet::HIDDEN_CARD) {
            width += hidden.width();
            height = hidden.height();
        } else if (m_divideHidden) {
            const scl::CSize face = !m_cardSet.isEmpty() ? scl::CSize(m_cardSet.cellWidth(), m_cardSet.cellHeight())
                                                         : scl::CSize(m_cardFaces[0][0].width(), m_cardFaces[0][0].height());
            width += face.width;
            height = face.height;
        }
        pile.width = width;
        pile.height = height;
    }
    const scl::CPoint p = pile.topLeft();
    // A skin that sets both spacings to 0 still spreads the pile.
    const std::int32_t step = m_downCardSpace > 0 ? m_downCardSpace : m_tableCardSpace > 0 ? m_tableCardSpace : 8;
    return scl::CPoint(p.x + static_cast<std::int32_t>(k) * step, p.y);
}

scl::CPoint CTableGraphicsDataBase::nextTableCardPoint(std::uint32_t extra, bool secondRun) const {
    const std::int32_t cw = !m_cardSet.isEmpty() ? m_cardSet.cellWidth() : m_cardFaces[0][0].width();
    const auto c = static_cast<std::int32_t>(m_dataHelper.tableCardsCount());
    const std::int32_t x0 = m_tableCardsPoint.x - ((c - 1) * m_tableCardSpace + cw * c) / 2;
    const auto m = static_cast<std::int32_t>(m_dataHelper.boardCardsCount(secondRun) + extra);
    return scl::CPoint(x0 + m * (cw + m_tableCardSpace), m_tableCardsPoint.y);
}

std::int32_t CTableGraphicsDataBase::hitClientCard(const CCardsSet& cards, const scl::CPoint& point) const {
    const auto seat = static_cast<std::int32_t>(m_dataHelper.clientSeat());
    for (std::size_t k = cards.count(); k-- > 0;) {
        if (seatCardRect(seat, k).contains(point)) return cards.at(k);
    }
    return -1;
}

bool CTableGraphicsDataBase::selectCardAt(const scl::CPoint& point, std::uint64_t maxCount) {
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat) return false;
    const CCardsSet cards = ownCards();
    if (!m_dataHelper.seatHasCards(seat) && !m_dataHelper.canSelectCards(seat, false)) return false;
    if (cards.empty()) return false;
    const std::int32_t hit = hitClientCard(cards, point);
    if (hit == -1) return false;
    if (m_selectedCards.erase(hit) != 0) return true;
    if (m_selectedCards.size() >= maxCount) return false;
    m_selectedCards.insert(hit);
    return true;
}

bool CTableGraphicsDataBase::toggleTurnedDownCardAt(const scl::CPoint& point) {
    // Only a seated client has cards to turn down.
    const std::uint32_t seat = m_dataHelper.clientSeat();
    if (seat == ITableGraphicsHelper::kNoSeat || seat >= m_maxPlayers) return false;
    if (!m_dataHelper.seatHasCards(seat)) return false;
    const CCardsSet cards = m_dataHelper.playerCards(seat);
    if (cards.empty()) return false;
    const std::int32_t hit = hitClientCard(cards, point);
    if (hit == -1) return false;
    if (m_turnedDownCards.erase(hit) == 0) m_turnedDownCards.insert(hit);
    return true;
}

void CTableGraphicsDataBase::setPlacedText(ETableText which, const CStringUtf8& text) {
    scl::CGraphicsText& item = m_tableTexts[which];
    if (item.m_position.width >= 0 && item.m_position.height >= 0) item.setText(text);
}

void CTableGraphicsDataBase::setGameTypeText(const CStringUtf8& text) {
    setPlacedText(kGameType, text);
    setPlacedText(kTournamentGameType, text);
}

void CTableGraphicsDataBase::setPotValue(std::int64_t amount) {
    m_tableTexts[kPotValue].setText(m_dataHelper.formatTableFunds(amount));
}

void CTableGraphicsDataBase::setSeatText(ESeatTextKind kind, std::size_t seat, const CStringUtf8& text) {
    m_seatTexts[kind].at(seat).text = text;
}

void CTableGraphicsDataBase::setSeatTextColor(ESeatTextKind kind, std::size_t seat, std::uint32_t colour) {
    m_seatTexts[kind].at(seat).colour = colour;
}

void CTableGraphicsDataBase::setSeatActionText(std::size_t seat, std::uint32_t code, const CStringUtf8& text) {
    CSeatText& entry = m_seatTexts[kActionText].at(seat);
    entry.code = code;
    entry.text = text;
    if (!text.empty()) m_seatTexts[kStatusText].at(seat).text.clear();
}

void CTableGraphicsDataBase::setSeatColor(std::size_t seat, std::uint32_t colour) {
    scl::CImage& label = m_seatColorImages.at(seat);
    if (m_seatColors.at(seat) == colour && !label.isNull()) return;
    m_seatColors[seat] = colour;
    const auto server = static_cast<std::int32_t>(seat);
    const PlayerSeatDesc& look = playerSeatDesc(static_cast<std::int32_t>(seatAt(server).m_playerId));
    const PlayerSeatDesc::Appearance& appearance = look.appearance(isClientSeat(server));
    if (colour == 0) {
        label = appearance.pictures[PlayerSeatDesc::kFrameDefault];
        return;
    }
    const scl::CImage& frame = look.pictures[PlayerSeatDesc::kFrameColored];
    if (frame.isNull()) return;
    QPixmap tinted = frame.getPixmap().copy();
    {
        QPainter painter(&tinted);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.setBrush(QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                                static_cast<int>((colour >> 16) & 0xFFu), static_cast<int>(colour >> 24)));
        painter.drawRect(tinted.rect());
        const scl::CImage& shadow = look.pictures[PlayerSeatDesc::kFrameShadow];
        if (!shadow.isNull()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.drawPixmap(tinted.rect(), shadow.getPixmap());
        }
    }
    label = scl::CImage();
    label.setPixmap(tinted);
}

const PlayerSeatDesc& CTableGraphicsDataBase::playerSeatDesc(std::int32_t id) const {
    SCL_ASSERT(!m_playerSeats.empty(), "playerSeatDesc", "!m_playerSeats.empty()");
    const auto it = m_playerSeats.find(id);
    if (it != m_playerSeats.end()) return it->second;
    // An unknown look falls back to the lowest id, the same one every time.
    const auto lowest = std::min_element(m_playerSeats.begin(), m_playerSeats.end(),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
    return lowest->second;
}

PlayerSeatDesc& CTableGraphicsDataBase::playerSeatDesc(std::int32_t id) {
    return const_cast<PlayerSeatDesc&>(static_cast<const CTableGraphicsDataBase&>(*this).playerSeatDesc(id));
}

void CTableGraphicsDataBase::setCombinationBarsShown(bool shown) {
    if (!shown) clearCombinationWinners();
    m_combinationBarsShown = shown;
}

void CTableGraphicsDataBase::clearCombinationWinners() {
    std::fill(m_combinationWinners.begin(), m_combinationWinners.end(), false);
    m_combinationBarsMode = 0;
}

void CTableGraphicsDataBase::setCombinationWinner(std::uint64_t seat, bool winner) {
    m_combinationWinners.at(seat) = winner;
}

bool CTableGraphicsDataBase::shouldMarkCombination() const {
    return m_markCombination && m_dataHelper.canShowCombination();
}

void CTableGraphicsDataBase::addPotPlace(const scl::CPosition& position, std::int32_t textPlacement) {
    m_potPositions.push_back(position);
    m_potTextPlacements.push_back(textPlacement);
}

namespace {
bool pileMatches(const std::unique_ptr<CChipGraphicsData>& pile, std::int64_t funds, std::uint32_t moneyType,
                 std::int64_t smallBlind, bool drawText) {
    return pile && pile->funds() == funds && pile->moneyType() == moneyType && pile->smallBlind() == smallBlind &&
           pile->drawText() == drawText;
}
}  // namespace

void CTableGraphicsDataBase::updateRakePile(std::int64_t rake, bool force) {
    const std::uint32_t money = m_dataHelper.moneyType();
    const std::int64_t blind = m_dataHelper.smallBlind();
    if (!force && pileMatches(m_rakePile, rake, money, blind, m_showChipAmounts)) return;
    m_rakePile = std::make_unique<CChipGraphicsData>(rake, money, blind, m_dataHelper.formatTableFunds(rake),
                                                     &m_chipCreationInfos[kRakeChips], m_showChipAmounts,
                                                     static_cast<std::uint32_t>(m_rakeTextPlacement), true);
}

bool CTableGraphicsDataBase::hasAntePiles(std::uint32_t gameType) {
    static const std::set<std::uint32_t> kAnteGames = {54, 66, 67, 68, 69, 71, 72, 74, 75,
                                                       79, 80, 81, 88, 89, 90, 91, 93, 94};
    return kAnteGames.count(gameType) != 0;
}

void CTableGraphicsDataBase::recreateChipsImages(std::int64_t rake, const std::vector<std::int64_t>& bets,
                                                 const std::vector<std::int64_t>& antes, bool force) {
    if (force) deleteChipsImages();
    updateRakePile(rake, force);
    updateSidePots(force);
    updateSeatChips(bets, antes, force);
}

void CTableGraphicsDataBase::updateSeatChips(const std::vector<std::int64_t>& bets,
                                             const std::vector<std::int64_t>& antes, bool force) {
    const std::uint32_t money = m_dataHelper.moneyType();
    const std::int64_t blind = m_dataHelper.smallBlind();
    const std::size_t n = std::min<std::size_t>(bets.size(), m_maxPlayers);
    if (m_betsChips.size() > n) m_betsChips.resize(n);
    if (m_anteChips.size() > n) m_anteChips.resize(n);
    auto update = [&](std::vector<std::unique_ptr<CChipGraphicsData>>& piles, std::size_t i, std::int64_t amount,
                      EChipKind kind, std::uint32_t placement) {
        if (i < piles.size() && !force && pileMatches(piles[i], amount, money, blind, m_showChipAmounts)) return;
        auto pile = std::make_unique<CChipGraphicsData>(amount, money, blind, m_dataHelper.formatTableFunds(amount),
                                                        &m_chipCreationInfos[kind], m_showChipAmounts, placement,
                                                        true);
        if (i < piles.size()) {
            piles[i] = std::move(pile);
        } else {
            piles.push_back(std::move(pile));
        }
    };
    const bool antePiles = hasAntePiles(m_dataHelper.gameType()) && m_dataHelper.tournamentId() == 0;
    bool merged = false;
    for (std::size_t i = 0; i < n; ++i) {
        const auto seat = static_cast<std::int32_t>(i);
        const SeatLayout& layout = seatAt(seat).layout(isClientSeat(seat));
        std::int64_t amount = bets[i];
        const std::int64_t ante = i < antes.size() ? antes[i] : 0;
        const bool antePlaced =
            layout.anteChipsPos.x != kPositionNotGiven || layout.anteChipsPos.y != kPositionNotGiven;
        if (antePiles && !antePlaced) {
            amount += ante;
            merged = true;
        }
        update(m_betsChips, i, amount, kBetChips, layout.chipsTextPlacement);
        if (antePiles && !merged) update(m_anteChips, i, ante, kAnteChips, layout.anteTextPlacement);
    }
    if (!antePiles || merged) m_anteChips.clear();
}

void CTableGraphicsDataBase::deleteChipsImages() {
    m_rakePile.reset();
    m_sidePotPiles.clear();
    m_multiPotGroup.clearChips();
    m_betsChips.clear();
    m_anteChips.clear();
}

// --- what the table window asks of its graphics ---------------------------------

void CTableGraphicsDataBase::setSeatRotation(std::uint32_t rotation) {
    m_seatRotation = m_maxPlayers == 0 ? 0 : static_cast<std::int32_t>(rotation % m_maxPlayers);
}

void CTableGraphicsDataBase::setDisplayBetAmounts(bool on) {
    if (m_showChipAmounts == on) return;
    m_showChipAmounts = on;
    refreshItems();
}

void CTableGraphicsDataBase::refreshItems() { recreateChipsImages(m_lastRake, m_lastBets, m_lastAntes, true); }

void CTableGraphicsDataBase::refreshFromState(const Poker::CClientGameStateBase& state) {
    m_lastBets.clear();
    m_lastAntes.clear();
    for (const Poker::CClientSeat& seat : state.seats) {
        m_lastBets.push_back(seat.bet);
        m_lastAntes.push_back(seat.ante);
    }
    m_lastRake = 0;
    for (const std::int64_t rake : state.seatRakes) m_lastRake += rake;
    // A state of another seat count than the piles held starts them afresh.
    const bool resized = (!m_betsChips.empty() && m_betsChips.size() != m_lastBets.size()) ||
                         (!m_anteChips.empty() && m_anteChips.size() != m_lastAntes.size());
    recreateChipsImages(m_lastRake, m_lastBets, m_lastAntes, resized);
}

void CTableGraphicsDataBase::setSeatHighlighted(std::uint64_t drawnSeat, bool on) {
    m_seats.at(drawnSeat).m_highlightAllowed = on;
}

void CTableGraphicsDataBase::setSeatMarked(std::uint64_t drawnSeat, bool on) {
    m_seats.at(drawnSeat).m_turnMarkShown = on;
}

void CTableGraphicsDataBase::setSeatWinner(std::uint64_t drawnSeat) {
    static_cast<void>(m_seats.at(drawnSeat));
    m_winnerSeat = static_cast<std::int64_t>(drawnSeat);
}

// --- seat states the scene draws ------------------------------------------------

namespace {

constexpr std::uint32_t kOpenFaceChineseGame = 78;

// A seat taking part in open-face Chinese poker's common arranging phase:
// dealt, not folded, not yet done (flag 16).
bool arrangesTogether(const Poker::CClientGameStateBase& state, std::uint64_t seat) {
    if (static_cast<std::uint32_t>(state.gameType) != kOpenFaceChineseGame || state.tableState != 1) return false;
    if (seat >= state.seats.size()) return false;
    const std::uint32_t flags = state.seats[seat].status;
    return (flags & Poker::SEAT_DEALT) != 0 && (flags & Poker::SEAT_FOLDED) == 0 && (flags & Poker::SEAT_Y) == 0;
}

}  // namespace

bool CTableGraphicsDataBase::isSeatActive(const Poker::CClientGameStateBase& state, std::uint64_t seat) const {
    return seat == state.activeIdx || arrangesTogether(state, seat);
}

bool CTableGraphicsDataBase::isSeatHighlighted(const Poker::CClientGameStateBase& /*state*/, std::uint64_t seat) const {
    // The product has no switch that highlights the acting seat by itself, so
    // the highlight is the one the window allowed for the seat.
    const auto server = static_cast<std::int32_t>(seat);
    const CSeatGraphicsData& drawn = seatAt(server);
    if (!drawn.m_highlightAllowed || m_playerSeats.empty()) return false;
    const PlayerSeatDesc& look = playerSeatDesc(static_cast<std::int32_t>(drawn.m_playerId));
    return !look.appearance(isClientSeat(server)).pictures[PlayerSeatDesc::kActiveHighlighted].isNull();
}

bool CTableGraphicsDataBase::showsTurnMark(const Poker::CClientGameStateBase& state, std::uint64_t seat) const {
    const bool client = seat == state.clientIdx;
    if (isSeatActive(state, seat) && (!client || m_highlightOwnTurn)) return true;
    return seatAt(static_cast<std::int32_t>(seat)).m_turnMarkShown;
}

CTableGraphicsDataBase::CStringUtf8 CTableGraphicsDataBase::allInText(const CSkinLSBase& texts) const {
    return texts.getText(m_allInText);
}

CTableGraphicsDataBase::CStringUtf8 CTableGraphicsDataBase::noCashText(const CSkinLSBase& texts) const {
    return texts.getText(m_noCashText);
}

}  // namespace gui
}  // namespace Poker
