// Chinese poker in the poker table scene: each seat's three rows with the
// names of their combinations and the units won or lost per row, the
// client's own arrangement while it places its cards, the unplaced and the
// discarded cards, the cards still left in the deck, the grid behind the
// rows, the seat's units text and the head-to-head results after a hand.

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "common/game/ClientGameState.h"
#include "gui/table/scene/TableQuickScene.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace gui {

namespace {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kSeatInHand = 0x2;
constexpr std::uint32_t kSeatFolded = 0x8;
constexpr std::uint32_t kSeatNoUnitsText = 0x80;
constexpr std::uint32_t kSeatArrangementFixed = 0x10000;
constexpr std::uint32_t kSeatShowsCombinations = 0x40000;
constexpr std::int32_t kCardsPerPlayer = static_cast<std::int32_t>(CTableGraphicsData::kChineseCardsPerPlayer);
constexpr std::int32_t kDeckDisplayZ = 4000;
constexpr std::int32_t kSeatTextZ = 7003;
constexpr std::int32_t kResultsZ = 8000;
constexpr std::int32_t kResultsTotalZ = 8010;
constexpr std::int32_t kDraggedZ = INT32_MAX;
constexpr int kClassicChinese = 78;
constexpr std::size_t kThirdRowSize = CTableGraphicsData::kRowCapacity[2];

// Every Chinese item of a seat's rows.
const char* const kChineseSeatItems[] = {
    "playersMixedCards",
    "playerChineseCombinationImages",
    "playerChineseCombinationTexts",
    "playerChineseCombinationUnitsImages",
    "playerChineseCombinationUnitsTexts",
    "playerChineseCombinationBonusUnitsImages",
    "playerChineseCombinationBonusUnitsTexts",
    "playerChineseCombinationExtraUnitsImages",
    "playerChineseCombinationExtraUnitsTexts",
    "seatChineseDiscardedCardImages",
};

bool isInHand(const Poker::CClientSeat& seat) {
    return (seat.status & kSeatInHand) != 0 && (seat.status & kSeatFolded) == 0;
}

bool isOpenFace(std::int32_t gameType) {
    return CTableQuickScene::isChineseFamily(gameType) && gameType != kClassicChinese;
}

scl::CSize measured(const CStringUtf8& text, const scl::CFont& font) {
    scl::CGraphicsText item(text);
    item.setFont(font);
    scl::CSize size;
    item.getControlSize(size);
    return size;
}

// A text in a box of its own: a box narrower than the text cuts it rather
// than growing to the text's width.
scl::CGraphicsText placedText(const CStringUtf8& text, const scl::CFont& font, scl::CPosition place) {
    if (place.width > 0) place.widthSet = true;
    if (place.height > 0) place.heightSet = true;
    scl::CGraphicsText item(text, place);
    item.setFont(font);
    return item;
}

// The top-left of a box anchored at a point by its anchors.
scl::CPoint anchoredTopLeft(const scl::CPosition& place, std::int32_t width, std::int32_t height) {
    scl::CPoint at(place.x, place.y);
    if (place.hAnchor == 1) at.x -= width / 2;
    if (place.hAnchor == 2) at.x -= width;
    if (place.vAnchor == 1) at.y -= height / 2;
    if (place.vAnchor == 2) at.y -= height;
    return at;
}

CStringUtf8 signedUnits(std::int32_t value) {
    return value > 0 ? "+" + CStringUtf8::fromInt64(value) : CStringUtf8::fromInt64(value);
}

}  // namespace

CStringUtf8 CTableQuickScene::fillResultTemplate(const CStringUtf8& pattern, const CStringUtf8& first,
                                                 const CStringUtf8& second) {
    const std::string source(pattern.c_str(), pattern.size());
    std::string out;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '%' && i + 1 < source.size() && (source[i + 1] == '1' || source[i + 1] == '2')) {
            const CStringUtf8& value = source[i + 1] == '1' ? first : second;
            out.append(value.c_str(), value.size());
            ++i;
            continue;
        }
        out += source[i];
    }
    return CStringUtf8(out.c_str(), out.size());
}

bool CTableQuickScene::isClientArrangingChinese() const {
    const Poker::CClientGameStateBase& state = drawingState();
    if (m_host.isReplay() || state.clientIdx == kNoSeat || state.clientIdx >= state.seats.size()) return false;
    return (state.seats[state.clientIdx].status & kSeatArrangementFixed) == 0 && state.activeIdx == state.clientIdx;
}

const scl::CImage& CTableQuickScene::chineseCardImage(int card, bool own) const {
    if (card >= 0) return faceImage(card, own);
    const scl::CImageMatrix& set = m_graphicsData.seatCardImages(own);
    if (!set.isEmpty() && set.cols() > 13) return set.imageAt(13, 0);
    return m_graphicsData.cardBack();
}

const scl::CImage& CTableQuickScene::selectorMarkedImage(const scl::CImage& card) {
    const scl::CImage& mark = m_graphicsData.m_undistributedCardSelector;
    if (mark.isNull() || card.isNull()) return card;
    const qint64 key = card.getPixmap().cacheKey();
    auto it = m_selectorMarkedImages.find(key);
    if (it != m_selectorMarkedImages.end()) return it->second;
    QPixmap marked = card.getPixmap().copy();
    {
        QPainter painter(&marked);
        painter.drawPixmap((card.width() - mark.width()) / 2, (card.height() - mark.height()) / 2,
                           mark.getPixmap().scaled(mark.width(), mark.height()));
    }
    scl::CImage made;
    made.setPixmap(marked);
    return m_selectorMarkedImages.emplace(key, made).first->second;
}

void CTableQuickScene::removeChineseSeatItems(std::uint64_t seat) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    for (const char* name : kChineseSeatItems) group.removeItemsWithName(name);
}

void CTableQuickScene::updateSeatCards(std::uint64_t seat, bool animate) {
    if (!isChineseFamily(drawingState().gameType)) {
        CTableQuickSceneBase::updateSeatCards(seat, animate);
        return;
    }
    const Poker::CClientSeat& entry = drawnSeat(seat);
    if (!entry.isOccupied() || !isInHand(entry)) {
        removeChineseSeatItems(seat);
        return;
    }
    if (isOwnSeat(seat) && isClientArrangingChinese()) {
        updateClientChineseCards();
    } else {
        updateSeatChineseCards(seat, entry.cards);
    }
    if (animate) updateSeatTooltip(seat);
}

void CTableQuickScene::updateClientChineseCards() {
    const Poker::CClientGameStateBase& state = drawingState();
    const std::uint64_t client = state.clientIdx;
    if (client == kNoSeat) return;
    if (!isClientArrangingChinese()) {
        updateSeatChineseCards(client, drawnSeat(client).cards);
        return;
    }
    if (m_pokerGraphics.undistributedCards().empty() && m_pokerGraphics.placedCardsCount() == 0) {
        removeChineseSeatItems(client);
        return;
    }
    CTableQuickSceneItemGroup& group = *seatItemGroup(client);
    std::size_t next = drawChineseRows(client, m_pokerGraphics.getChineseRowsCards());
    next = drawClientUnplacedCards(m_pokerGraphics.undistributedCards(), next);
    const int dragged = m_pokerGraphics.m_draggedCard;
    if (dragged != -1) {
        // The card follows the cursor, held where it was grabbed.
        const QPoint cursor = QCursor::pos();
        scl::CPoint at = mapFromGlobal(scl::CPoint(cursor.x(), cursor.y()));
        at.x -= m_pokerGraphics.m_dragStart.x;
        at.y -= m_pokerGraphics.m_dragStart.y;
        setCardItem(group, dragged, "playersMixedCards", next, at, chineseCardImage(dragged, true), 255, kDraggedZ);
        ++next;
    }
    trimFamily(group, "playersMixedCards", next);
}

void CTableQuickScene::updateSeatChineseCards(std::uint64_t seat, const CCardsSet& cards) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    std::size_t next = drawChineseRows(seat, cards);
    const Poker::CClientGameStateBase& state = drawingState();
    if (isOpenFace(state.gameType) && (drawnSeat(seat).status & kSeatArrangementFixed) == 0 &&
        state.tableState <= 1) {
        const CCards unplaced = cards.getFreeCards();
        const bool known = !cards.getKnownCards().empty();
        if (known && (!isOwnSeat(seat) || unplaced.size() <= kThirdRowSize)) {
            next = drawSeatUnplacedCards(seat, unplaced, seatGraphics(seat).m_cardsOpenFacePos, next);
        }
        updateChineseDiscardedCards();
    }
    trimFamily(group, "playersMixedCards", next);
}

std::size_t CTableQuickScene::drawChineseRows(std::uint64_t seat, const CCardsSet& cards) {
    const Poker::CClientGameStateBase& state = drawingState();
    const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&state);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const Poker::CClientSeat& entry = drawnSeat(seat);
    const bool own = isOwnSeat(seat);
    const scl::CSize cell = m_graphicsData.cardSize(own);
    const std::int32_t w = cell.width;
    const std::int32_t h = cell.height;
    const std::int32_t z = seatBaseZ();
    const bool showCombinations = state.tableState >= 2 || (entry.status & kSeatShowsCombinations) != 0;
    scl::CPosition box = seatGraphics(seat).layout(own).shownCardsPos;
    box.width = static_cast<std::int32_t>(kThirdRowSize) * w;
    box.height = 3 * h;
    const scl::CPoint origin = box.topLeft();
    const int dragged = own ? m_pokerGraphics.m_draggedCard : -1;
    const bool clientArranging = own && isClientArrangingChinese();
    const CCards unplaced = cards.getFreeCards();
    const bool fills =
        showCombinations ||
        (!clientArranging && (state.gameType == kClassicChinese || cards.getKnownCards().empty() ||
                              (m_host.isReplay() && own && unplaced.size() > kThirdRowSize)));
    // Row r takes its missing cards after those that the rows below it took.
    std::array<CCards, 3> rows;
    std::size_t taken = 0;
    for (int r = 2; r >= 0; --r) {
        CCards& row = rows[static_cast<std::size_t>(r)];
        row = cards.getHandCards(r);
        const std::size_t size = CTableGraphicsData::kRowCapacity[static_cast<std::size_t>(r)];
        if (row.size() >= size || !fills) continue;
        const std::size_t missing = size - row.size();
        for (std::size_t k = 0; k < missing && taken + k < unplaced.size(); ++k) {
            row.push_back(own ? -1 : unplaced[taken + k]);
        }
        taken += missing;
    }
    // Cards of the client's own set already in rows: the undistributed ones
    // may then carry the mark on its turn.
    const bool marks = own && m_host.isClientTurnWithTimeLeft() && !m_graphicsData.m_undistributedCardSelector.isNull() &&
                       entry.cards.getCardsInHandsCount() > 0;
    const CCards& undistributed = m_pokerGraphics.undistributedCards();
    std::size_t index = 0;
    for (int r = 2; r >= 0; --r) {
        const std::int32_t y = origin.y + r * h;
        std::int32_t x = r == 0 ? origin.x + w : origin.x;
        for (const int card : rows[static_cast<std::size_t>(r)]) {
            const std::int32_t at = x;
            x += w;
            if (card == dragged && dragged != -1) continue;
            const scl::CImage* image = &chineseCardImage(card, own);
            if (marks && std::find(undistributed.begin(), undistributed.end(), card) != undistributed.end()) {
                image = &selectorMarkedImage(*image);
            }
            setCardItem(group, card, "playersMixedCards", index++, scl::CPoint(at, y), *image, 255, z);
        }
        if (!showCombinations || poker == nullptr) continue;
        const CStringUtf8 name = poker->getHighCombinationName(seat, r);
        if (name.empty()) {
            group.removeItem("playerChineseCombinationImages", static_cast<std::int32_t>(r));
            group.removeItem("playerChineseCombinationTexts", static_cast<std::int32_t>(r));
            continue;
        }
        const scl::CImage& badge = own ? m_pokerGraphics.m_ownCombinationImage : m_pokerGraphics.m_combinationImage;
        const std::int32_t top = y + h - badge.height();
        group.updateImageItem("playerChineseCombinationImages", static_cast<std::int32_t>(r), badge,
                              scl::CPoint(origin.x, top), z + kCardsPerPlayer, 255);
        const scl::CPosition place(origin.x + badge.width() / 2, y + h - badge.height() / 2, badge.width(),
                                   badge.height(), 1, 1);
        group.updateTextItem("playerChineseCombinationTexts", static_cast<std::int32_t>(r),
                             placedText(name, m_pokerGraphics.m_chineseCombTextFont, place), z + kCardsPerPlayer);
    }
    if (!showCombinations) {
        group.removeItemsWithName("playerChineseCombinationImages");
        group.removeItemsWithName("playerChineseCombinationTexts");
    }
    drawChineseUnits(seat, own);
    return index;
}

void CTableQuickScene::drawChineseUnits(std::uint64_t seat, bool own) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    static const char* const kUnits[] = {
        "playerChineseCombinationUnitsImages",      "playerChineseCombinationUnitsTexts",
        "playerChineseCombinationBonusUnitsImages", "playerChineseCombinationBonusUnitsTexts",
        "playerChineseCombinationExtraUnitsImages", "playerChineseCombinationExtraUnitsTexts",
    };
    const Poker::CClientGameStateBase& state = drawingState();
    const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&state);
    if (state.tableState < 2 || poker == nullptr) {
        for (const char* name : kUnits) group.removeItemsWithName(name);
        return;
    }
    const Poker::CChinesePlayerHandResults results = poker->getPlayerHandResults(seat);
    const PlayerChineseSeatDesc& descs = m_pokerGraphics.playerChineseSeatDesc(
        static_cast<std::int32_t>(seatGraphics(seat).m_playerId));
    const ChineseSeatDesc& desc = own ? descs.own : descs.other;
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    // One kind of units: its positive and negative badges, where it goes and
    // which items show it.
    auto draw = [&](std::size_t positive, std::int32_t value, const scl::CPosition& place, std::size_t names,
                    std::int32_t index) {
        const ChineseHandPointsDesc& up = desc.handPoints[positive];
        const ChineseHandPointsDesc& down = desc.handPoints[positive + 1];
        if (up.image.isNull() || down.image.isNull()) return;
        if (value == 0) {
            group.removeItem(kUnits[names], index);
            group.removeItem(kUnits[names + 1], index);
            return;
        }
        drawUnitsBadge(group, value > 0 ? up : down, place, signedUnits(value), kUnits[names], kUnits[names + 1],
                       index);
    };
    for (std::size_t r = 0; r < 3; ++r) {
        const Poker::CChinesePlayerHandResult row =
            r < results.rowResults.size() ? results.rowResults[r] : Poker::CChinesePlayerHandResult();
        const auto index = static_cast<std::int32_t>(r);
        draw(ChineseSeatDesc::kPositiveHand, row.points, layout.chineseHandPointsPos[r], 0, index);
        draw(ChineseSeatDesc::kPositiveBonus, row.bonusPoints, layout.chineseBonusPointsPos[r], 2, index);
    }
    draw(ChineseSeatDesc::kPositiveExtra, results.extraPoints, layout.chineseExtraPointsPos, 4, -1);
}

void CTableQuickScene::drawUnitsBadge(CTableQuickSceneItemGroup& group, const ChineseHandPointsDesc& badge,
                                      const scl::CPosition& position, const CStringUtf8& text,
                                      const CStringUtf8& imagesName, const CStringUtf8& textsName,
                                      std::int32_t index) {
    const std::int32_t z = seatBaseZ() + kCardsPerPlayer + 10 + (index == -1 ? 3 : index);
    scl::CPosition place = position;
    place.width = badge.image.width();
    place.height = badge.image.height();
    const scl::CPoint at = place.topLeft();
    group.updateImageItem(imagesName, index, badge.image, at, z, 255);
    const scl::CPosition& offset = badge.position;
    const scl::CPosition box(at.x + offset.x, at.y + offset.y, offset.width, offset.height, offset.hAnchor,
                             offset.vAnchor);
    group.updateTextItem(textsName, index, placedText(text, badge.font, box), z);
}

std::size_t CTableQuickScene::drawClientUnplacedCards(const CCards& cards, std::size_t firstIndex) {
    const std::uint64_t client = drawingState().clientIdx;
    CTableQuickSceneItemGroup& group = *seatItemGroup(client);
    // The places are those the hit tests use: the slots keep their places
    // while cards go to the rows and come back.
    const std::vector<scl::CPosition> places = m_pokerGraphics.handSlotRects();
    const CCards& slotCards = m_pokerGraphics.handSlotCards();
    const int dragged = m_pokerGraphics.m_draggedCard;
    std::size_t index = firstIndex;
    for (std::size_t k = 0; k < places.size() && k < slotCards.size(); ++k) {
        const int card = slotCards[k];
        if (card == dragged || std::find(cards.begin(), cards.end(), card) == cards.end()) continue;
        setCardItem(group, card, "playersMixedCards", index++, places[k].topLeft(), chineseCardImage(card, true), 255,
                    seatBaseZ());
    }
    return index;
}

std::size_t CTableQuickScene::drawSeatUnplacedCards(std::uint64_t seat, const CCards& cards,
                                                    const scl::CPosition& position, std::size_t firstIndex) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const scl::CSize cell = m_graphicsData.cardSize(own);
    scl::CPosition box = position;
    box.width = cell.width * static_cast<std::int32_t>(std::min(cards.size(), kThirdRowSize));
    box.height = cell.height;
    scl::CPoint at = box.topLeft();
    std::size_t index = firstIndex;
    for (const int card : cards) {
        setCardItem(group, card, "playersMixedCards", index++, at, chineseCardImage(card, own), 255, seatBaseZ());
        at.x += cell.width;
    }
    return index;
}

void CTableQuickScene::updateChineseDiscardedCards() {
    const Poker::CClientGameStateBase& state = drawingState();
    const std::size_t seats = std::min(state.seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) {
        CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
        const bool own = isOwnSeat(seat);
        scl::CPosition place = seatGraphics(seat).m_discardCardsPos;
        std::uint8_t opacity = 255;
        if (own && place.isNull()) {
            place = m_pokerGraphics.m_chineseDiscardCardsPos;
            opacity = m_graphicsData.m_combinationAlpha;
        }
        const CCards& cards = state.seats[seat].secondCards.cards();
        if (cards.empty() || place.isNull()) {
            group.removeItemsWithName("seatChineseDiscardedCardImages");
            continue;
        }
        const scl::CSize cell = m_graphicsData.cardSize(own);
        place.width = cell.width * static_cast<std::int32_t>(cards.size());
        place.height = cell.height;
        scl::CPoint at = place.topLeft();
        for (std::size_t k = 0; k < cards.size(); ++k) {
            setCardItem(group, cards[k], "seatChineseDiscardedCardImages", k, at, chineseCardImage(cards[k], own),
                        opacity, seatBaseZ() + 2);
            at.x += cell.width;
        }
        trimFamily(group, "seatChineseDiscardedCardImages", cards.size());
    }
}

void CTableQuickScene::updateChineseLeavedCards() {
    const Poker::CClientGameStateBase& state = drawingState();
    if (state.seats.size() == 4 && m_pokerGraphics.m_chineseLeavedCardsHideOnFourSeats) return;
    if (!isOpenFace(state.gameType) || m_host.isReplay()) return;
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    const scl::CImageMatrix& small = m_pokerGraphics.m_chineseLeavedCards;
    if (m_pokerGraphics.m_chineseLeavedCardsDisplayOption == 0 || state.tableState == 0 || small.isEmpty()) {
        table.removeItem("chineseLeavedCardsBgImage");
        table.removeItem("chineseLeavedCardsSuitBgImage");
        table.removeItemsWithName("chineseLeavedCardsBgImages");
        table.removeItemsWithName("chineseLeavedCardsImages");
        return;
    }
    m_pokerGraphics.updateSeenCards(state.gameId);
    const scl::CImageMatrix& cells = m_pokerGraphics.m_chineseLeavedCardsBackgroundMatrix;
    if (m_pokerGraphics.m_chineseLeavedCardsBackground.isNull() && !cells.isEmpty()) {
        table.removeItem("chineseLeavedCardsBgImage");
        scl::CPosition place = m_pokerGraphics.m_chineseLeavedCardsBackgroundMatrixPos;
        place.width = cells.cellWidth() * cells.cols();
        place.height = cells.cellHeight() * cells.rows();
        const scl::CPoint origin = place.topLeft();
        for (int suit = 0; suit < 4 && suit < cells.rows(); ++suit) {
            for (int rank = 0; rank < 13 && rank < cells.cols(); ++rank) {
                const scl::CPoint at(origin.x + rank * cells.cellWidth(), origin.y + suit * cells.cellHeight());
                table.updateImageItem("chineseLeavedCardsBgImages", static_cast<std::int32_t>(suit + 4 * rank),
                                      cells.imageAt(rank, suit), at, kDeckDisplayZ, 255);
            }
        }
    } else {
        table.removeItemsWithName("chineseLeavedCardsBgImages");
        table.updateImageItem("chineseLeavedCardsBgImage", m_pokerGraphics.m_chineseLeavedCardsBackground,
                              kDeckDisplayZ, 255);
    }
    table.updateImageItem("chineseLeavedCardsSuitBgImage", m_pokerGraphics.m_chineseLeavedCardsSuitBackground,
                          kDeckDisplayZ, 255);
    scl::CPosition place = m_pokerGraphics.m_chineseLeavedCardsPos;
    place.width = small.cellWidth() * small.cols();
    place.height = small.cellHeight() * small.rows();
    const scl::CPoint origin = place.topLeft();
    for (int suit = 0; suit < 4 && suit < small.rows(); ++suit) {
        for (int rank = 0; rank < 13 && rank < small.cols(); ++rank) {
            const std::int32_t code = 4 * rank + suit;
            if (m_pokerGraphics.isCardSeen(code)) {
                table.removeItem("chineseLeavedCardsImages", code);
                continue;
            }
            const scl::CPoint at(origin.x + rank * small.cellWidth(), origin.y + suit * small.cellHeight());
            table.updateImageItem("chineseLeavedCardsImages", code, small.imageAt(rank, suit), at,
                                  kDeckDisplayZ + 1 + rank + 13 * suit, 255);
        }
    }
}

void CTableQuickScene::updateSeatChineseGrid(bool own, std::uint64_t seat, const SeatLayout& layout) {
    const bool second = drawingState().gameType == 76;
    const CTableGraphicsData& g = m_pokerGraphics;
    const scl::CImage* image = second ? &g.m_opponentGrid27 : &g.m_opponentGrid;
    if (own && isClientArrangingChinese()) {
        image = second ? &g.m_ownGrid27 : &g.m_ownGrid;
    } else if (own) {
        image = second ? &g.m_ownGridInactive27 : &g.m_ownGridInactive;
    }
    scl::CPosition place = layout.chineseGridPos;
    place.width = image->width();
    place.height = image->height();
    seatItemGroup(seat)->updateImageItem("seatChineseGridImage", CStringUtf8(), *image, place.topLeft(),
                                         seatBaseZ() - 1, 255);
}

void CTableQuickScene::updatePlayerTexts(std::uint64_t seat, bool withTooltip) {
    CTableQuickSceneBase::updatePlayerTexts(seat, withTooltip);
    if (isChineseFamily(drawingState().gameType) && drawnSeat(seat).isOccupied()) updateSeatChineseUnitsText(seat);
}

void CTableQuickScene::updateSeatChineseUnitsText(std::uint64_t seat) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    if ((drawnSeat(seat).status & kSeatNoUnitsText) != 0) {
        group.removeItem("seatChineseUnitsText");
        return;
    }
    const bool own = isOwnSeat(seat);
    const PlayerChineseSeatDesc& descs = m_pokerGraphics.playerChineseSeatDesc(
        static_cast<std::int32_t>(seatGraphics(seat).m_playerId));
    const CSeatText& units = m_graphicsData.seatText(CTableGraphicsDataBase::kPointsText, seat);
    scl::CFont font = (own ? descs.own : descs.other).pointsFont;
    if (units.colour != 0) font.setColor(units.colour);
    group.updateTextItem("seatChineseUnitsText",
                         placedText(units.text, font, seatGraphics(seat).layout(own).chinesePointsPos), kSeatTextZ);
}

void CTableQuickScene::updateSeatAll(std::uint64_t seat, bool withTooltip) {
    CTableQuickSceneBase::updateSeatAll(seat, withTooltip);
    updateSeatChineseP2PResults(seat);
}

void CTableQuickScene::updateSeatChineseP2PResults(std::uint64_t seat) {
    const Poker::CClientGameStateBase& state = drawingState();
    if (!isChineseFamily(state.gameType)) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    for (const char* name :
         {"seatChineseP2PResultsRight", "seatChineseP2PResultsLeft", "seatChineseP2PResultsLeftSuffix"}) {
        group.removeItemsWithName(name);
    }
    const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&state);
    std::vector<std::uint64_t> opponents;
    const bool shown = poker != nullptr && state.tableState > 1 && isInHand(drawnSeat(seat));
    for (std::uint64_t k = 0; shown && k < state.seats.size(); ++k) {
        if (k != seat && state.seats[k].isOccupied() && isInHand(state.seats[k])) opponents.push_back(k);
    }
    if (opponents.empty()) {
        group.removeItem("seatChineseP2PResultsBgImage");
        group.removeItem("seatChineseP2PResultsTotalLeft");
        group.removeItem("seatChineseP2PResultsTotalRight");
        return;
    }
    const CTableGraphicsData& g = m_pokerGraphics;
    const scl::CImage& background = g.m_chineseResultsImages[std::min<std::size_t>(opponents.size(), 3) - 1];
    const bool own = isOwnSeat(seat);
    const scl::CPoint topLeft =
        anchoredTopLeft(seatGraphics(seat).layout(own).chineseResultsPos, background.width(), background.height());
    group.updateImageItem("seatChineseP2PResultsBgImage", CStringUtf8(), background, topLeft, kResultsZ, 255);
    const std::int32_t left = topLeft.x + g.m_chineseResultsMargin.width;
    const std::int32_t right = topLeft.x + background.width() - g.m_chineseResultsMargin.width;
    const auto lines = static_cast<std::int32_t>(opponents.size() + 1);
    const std::int32_t inner = background.height() - 2 * g.m_chineseResultsMargin.height;
    auto lineHeight = [&](std::int32_t line) { return inner / lines + (line < inner % lines ? 1 : 0); };
    std::int32_t y = topLeft.y + g.m_chineseResultsMargin.height;
    const scl::CFont& font = g.m_chineseP2pResultTextFont;
    const CStringUtf8 suffix = m_host.skinText("dlg.table.chinese-p2p-result-left-suffix");
    const std::int32_t suffixWidth = suffix.empty() ? 0 : measured(suffix, font).width;
    for (std::size_t line = 0; line < opponents.size(); ++line) {
        const std::uint64_t k = opponents[line];
        const std::int32_t h = lineHeight(static_cast<std::int32_t>(line));
        const std::int32_t points = poker->getP2PResult(seat, k).points;
        const auto z = static_cast<std::int32_t>(kResultsZ + k);
        const CStringUtf8 pointsText =
            fillResultTemplate(m_host.skinText("dlg.table.chinese-p2p-result-right"), points >= 0 ? "+" : "-",
                               CStringUtf8::fromInt64(std::abs(static_cast<std::int64_t>(points))));
        const scl::CSize pointsSize = measured(pointsText, font);
        const std::int32_t pointsX = right - pointsSize.width;
        const std::int32_t textY = y + h / 2 - pointsSize.height / 2;
        group.updateTextItem("seatChineseP2PResultsRight", k,
                             placedText(pointsText, font,
                                        scl::CPosition(pointsX, textY, pointsSize.width, pointsSize.height)),
                             z);
        const Poker::CClientSeat& opponent = state.seats[k];
        const CStringUtf8 name = fillResultTemplate(m_host.skinText("dlg.table.chinese-p2p-result-left"),
                                                    utils::nickOrDisplayName(opponent.nick, opponent.displayName),
                                                    CStringUtf8());
        const scl::CSize nameSize = measured(name, font);
        std::int32_t nameWidth = nameSize.width;
        if (left + 4 + suffixWidth + nameWidth > pointsX) nameWidth = pointsX - 4 - left - suffixWidth;
        const std::int32_t nameHeight = std::max(nameSize.height, pointsSize.height);
        group.updateTextItem("seatChineseP2PResultsLeft", k,
                             placedText(name, font, scl::CPosition(left, textY, nameWidth, nameHeight)), z);
        if (suffixWidth > 0) {
            group.updateTextItem(
                "seatChineseP2PResultsLeftSuffix", k,
                placedText(suffix, font, scl::CPosition(left + nameWidth, textY, suffixWidth, nameHeight)), z);
        }
        y += h;
    }
    const std::int32_t lastHeight = lineHeight(lines - 1);
    const std::int32_t total = poker->getPlayerTotalPoints(seat).points;
    const scl::CFont& totalFont = total < 0   ? g.m_chineseLostResultTextFont
                                  : total > 0 ? g.m_chineseWonResultTextFont
                                              : font;
    const CStringUtf8 word = m_host.skinText(total < 0 ? "dlg.table.chinese-lose-text" : "dlg.table.chinese-win-text");
    const CStringUtf8 totalLeft =
        fillResultTemplate(m_host.skinText("dlg.table.chinese-total-result-left"), word, CStringUtf8());
    const CStringUtf8 totalRight =
        fillResultTemplate(m_host.skinText("dlg.table.chinese-total-result-right"),
                           CStringUtf8::fromInt64(std::abs(static_cast<std::int64_t>(total))), CStringUtf8());
    // Boxes of the panel's size, centred on the line: the left text starts
    // at the left margin, the right one ends at the right margin.
    const std::int32_t middle = y + lastHeight / 2;
    group.updateTextItem(
        "seatChineseP2PResultsTotalLeft",
        placedText(totalLeft, totalFont, scl::CPosition(left, middle, background.width(), background.height(), 0, 1)),
        kResultsTotalZ);
    group.updateTextItem(
        "seatChineseP2PResultsTotalRight",
        placedText(totalRight, totalFont, scl::CPosition(right, middle, background.width(), background.height(), 2, 1)),
        kResultsTotalZ);
}

}  // namespace gui
}  // namespace Poker
