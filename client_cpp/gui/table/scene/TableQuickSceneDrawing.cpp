// The table scene's drawing from the drawing state: the seats with their
// texts, marks and cards, and the table's centre (widow, board, pot, bets,
// dealer button).

#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QString>

#include <cmath>

#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "common/game/Seat.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

namespace {

// Seat layers: seat pictures, texts, status texts.
constexpr std::int32_t kSeatBgZ = 6999;
constexpr std::int32_t kSeatImageZ = 7000;
constexpr std::int32_t kSeatTextZ = 7003;
constexpr std::int32_t kStatusTextZ = 7102;
constexpr std::int32_t kBadgeZ = 7109;
constexpr std::int32_t kBoardZ = 4000;
constexpr std::int32_t kPotZ = 5000;
constexpr std::int32_t kChipsZ = 6000;

bool isGiven(const scl::CPosition& place) { return place.x != kPositionNotGiven || place.y != kPositionNotGiven; }

bool isDisconnected(const Poker::CClientSeat& seat) {
    return (seat.status & Poker::SEAT_T) != 0 && (seat.status & Poker::SEAT_I) != 0;
}
bool isInHand(const Poker::CClientSeat& seat) {
    return (seat.status & Poker::SEAT_DEALT) != 0 && (seat.status & Poker::SEAT_FOLDED) == 0;
}

CStringUtf8 upper(const CStringUtf8& text) {
    return common::fromQString(common::toQString(text).toUpper());
}

CStringUtf8 escaped(const CStringUtf8& text) { return CStringUtf8::escapeXml(text); }

// A skin text with %1 replaced, or the fallback when the skin has none.
CStringUtf8 filled(const CStringUtf8& pattern, const CStringUtf8& value) {
    return tvl::base::formatArg(pattern, value);
}

}  // namespace

// --- helpers ------------------------------------------------------------------------------------

scl::CGraphicsText CTableQuickSceneBase::skinTextOf(const scl::CGraphicsText& text) const {
    // A caption the skin names by a key shows the skin's text for it.
    const CStringUtf8 resolved = m_host.skinText(text.getText());
    if (resolved.empty()) return text;
    scl::CGraphicsText copy(text);
    copy.setText(resolved);
    return copy;
}

const scl::CImage& CTableQuickSceneBase::fittedImage(const scl::CImage& image, const scl::CPosition& place) {
    if (image.isNull() || place.width <= 0 || place.height <= 0 ||
        (image.width() == place.width && image.height() == place.height)) {
        return image;
    }
    // Kept per picture and size, so that a redraw reuses the same pixmap.
    const std::tuple<qint64, std::int32_t, std::int32_t> key(image.getPixmap().cacheKey(), place.width, place.height);
    auto it = m_fittedImages.find(key);
    if (it == m_fittedImages.end()) {
        scl::CImage fitted;
        image.resize(place.width, place.height, fitted);
        it = m_fittedImages.emplace(key, fitted).first;
    }
    return it->second;
}

bool CTableQuickSceneBase::isOwnSeat(std::uint64_t seat) const {
    return seat != kNoSeat && seat == drawingState().clientIdx;
}

const CSeatGraphicsData& CTableQuickSceneBase::seatGraphics(std::uint64_t seat) const {
    const std::int32_t drawn = m_graphicsData.mapSeatIndex(static_cast<std::int32_t>(seat));
    return m_graphicsData.m_seats.at(static_cast<std::size_t>(drawn));
}

const PlayerSeatDesc& CTableQuickSceneBase::seatDesc(std::uint64_t seat) const {
    return m_graphicsData.playerSeatDesc(static_cast<std::int32_t>(seatGraphics(seat).m_playerId));
}

std::int32_t CTableQuickSceneBase::seatBaseZ() const {
    const CTableGraphicsDataBase& g = m_graphicsData;
    // The skin's card switches lift the seat's cards above the seat's
    // pictures; divided hidden cards otherwise lie below the bet chips.
    if (g.m_topOnSeat) return 7110;
    if (g.m_shownTopOnSeat) return g.m_divideHidden ? 7110 : 6510;
    return g.m_divideHidden ? 5510 : 6510;
}

std::int32_t CTableQuickSceneBase::avatarZ(const PlayerSeatDesc::Appearance& variant) const {
    return variant.topOnSeat ? 7099 : seatBaseZ() - 110;
}

CStringUtf8 CTableQuickSceneBase::nickText(std::uint64_t seat) const {
    const CSeatText& prepared = m_graphicsData.seatText(CTableGraphicsDataBase::kNameText, seat);
    return !prepared.text.empty() ? prepared.text : drawnSeat(seat).nick;
}

CStringUtf8 CTableQuickSceneBase::moneyText(std::uint64_t seat) const {
    const CSeatText& prepared = m_graphicsData.seatText(CTableGraphicsDataBase::kStackText, seat);
    if (!prepared.text.empty()) return prepared.text;
    return m_graphicsData.dataHelper().formatTableFunds(drawnSeat(seat).stack);
}

const scl::CImage& CTableQuickSceneBase::faceImage(int card, bool own) const {
    static const scl::CImage none;
    if (card < 0) return m_graphicsData.cardBack();
    const scl::CImageMatrix& set = m_graphicsData.seatCardImages(own);
    const int column = card >> 2;
    const int row = card & 3;
    if (set.isEmpty() || column >= set.cols() || row >= set.rows()) return none;
    return set.imageAt(column, row);
}

const scl::CImage& CTableQuickSceneBase::boardCardImage(int card) const {
    static const scl::CImage none;
    const CTableGraphicsDataBase& g = m_graphicsData;
    if (card < 0) return g.cardBack();
    const int column = card >> 2;
    const int row = card & 3;
    if (!g.m_cardSet.isEmpty() && column < g.m_cardSet.cols() && row < g.m_cardSet.rows()) {
        return g.m_cardSet.imageAt(column, row);
    }
    if (row < 4 && column < 13) return g.m_cardFaces[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return none;
}

scl::CSize CTableQuickSceneBase::boardCardSize() const {
    const CTableGraphicsDataBase& g = m_graphicsData;
    if (!g.m_cardSet.isEmpty()) return scl::CSize(g.m_cardSet.cellWidth(), g.m_cardSet.cellHeight());
    return scl::CSize(g.m_cardFaces[0][0].width(), g.m_cardFaces[0][0].height());
}

scl::CPoint CTableQuickSceneBase::boardCardPoint(std::size_t index) const {
    const CTableGraphicsDataBase& g = m_graphicsData;
    const std::int32_t width = boardCardSize().width;
    const auto places = static_cast<std::int32_t>(g.dataHelper().tableCardsCount());
    const std::int32_t x0 = g.m_tableCardsPoint.x - ((places - 1) * g.m_tableCardSpace + width * places) / 2;
    return scl::CPoint(x0 + static_cast<std::int32_t>(index) * (width + g.m_tableCardSpace), g.m_tableCardsPoint.y);
}

std::unique_ptr<CChipGraphicsData> CTableQuickSceneBase::makeChips(std::int64_t amount, std::uint32_t placement,
                                                                   bool ante) const {
    const CTableGraphicsDataBase& g = m_graphicsData;
    const ITableGraphicsHelper& table = g.dataHelper();
    const bool withAmount = g.m_showChipAmounts && g.m_animateChipsWithAmounts;
    return std::make_unique<CChipGraphicsData>(
        amount, table.moneyType(), table.smallBlind(), table.formatTableFunds(amount),
        &g.chipCreationInfo(ante ? CTableGraphicsDataBase::kAnteChips : CTableGraphicsDataBase::kBetChips),
        withAmount, placement, true);
}

scl::CPosition CTableQuickSceneBase::potPosition(std::uint32_t potIndex) const {
    const CTableGraphicsDataBase& g = m_graphicsData;
    if (potIndex < g.m_potPositions.size()) return g.m_potPositions[potIndex];
    if (!g.m_potPositions.empty()) return g.m_potPositions.front();
    return scl::CPosition(g.m_tableCardsPoint.x, g.m_tableCardsPoint.y, 0, 0, 0, 0);
}

// --- the whole table ---------------------------------------------------------------------------

void CTableQuickSceneBase::updateTableItems() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    // Seats that changed between empty and occupied lose their old drawing
    // before anything of the new one (cards, chips) is drawn.
    {
        const std::size_t count = std::min(m_graphicsData.m_seats.size(), drawingState().seats.size());
        for (std::size_t seat = 0; seat < count; ++seat) setSeatMode(seat, drawnSeat(seat).isOccupied());
    }
    table.updateImageItem("widowImage", m_graphicsData.m_widowImage, kSeatImageZ, 255);
    updatePotBackground();
    updateSharePrize();
    updateRakeInfo();
    if (common::CPokerConfiguration::instance()->useTableMessages()) updateTableMessage();
    updateTableInfoTexts();
    updateBoardCards();
    updatePot();
    updateCommonTimeBar();
    updateBets();
    const std::size_t drawn = m_graphicsData.m_seats.size();
    const std::size_t seats = std::min(drawn, drawingState().seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatCards(seat, false);
    refreshSeats(false);
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatAll(seat, false);
    updateDealerChip();
    updateDealerChatPopup();
    updateCongratulation();
    updateSeatsTooltips();
}

void CTableQuickSceneBase::updatePot() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const Poker::CClientGameStateBase& state = drawingState();
    if (state.gameId == 0) {
        table.removeItem("potSizeCaptionText");
        table.removeItem("potSizeText");
        return;
    }
    scl::CGraphicsText value = m_graphicsData.tableText(CTableGraphicsDataBase::kPotValue);
    value.setText(m_graphicsData.dataHelper().formatTableFunds(state.desk.m_pot));
    table.updateTextItem("potSizeCaptionText", skinTextOf(m_graphicsData.tableText(CTableGraphicsDataBase::kPotLabel)),
                         kPotZ);
    table.updateTextItem("potSizeText", value, kPotZ);
}

void CTableQuickSceneBase::updateBoardCards() {
    const Poker::CDesk& desk = drawingState().desk;
    const std::vector<int>& first = desk.getBoard(0);
    const std::vector<int>& second = desk.getBoard(1);
    const scl::CPoint start = boardCardPoint(0);
    const std::int32_t spacing = m_graphicsData.m_tableCardSpace;
    drawBoardCardRow(start, spacing, 0, first, second.empty() ? std::vector<int>() : second, false,
                     "tableCardImages");
    if (second.empty()) {
        m_tableItemGroup->removeItemsWithName("lowerRowTableCardImages");
    } else {
        drawBoardCardRow(start, spacing, 0, second, first, true, "lowerRowTableCardImages");
    }
}

void CTableQuickSceneBase::drawBoardCardRow(const scl::CPoint& start, std::int32_t spacing, std::int32_t offset,
                                            const std::vector<int>& cards, const std::vector<int>& compareWith,
                                            bool lowerRow, const CStringUtf8& itemName) {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const scl::CSize size = boardCardSize();
    scl::CPoint at = start;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        at.y = start.y;
        const bool differs = i < compareWith.size() ? compareWith[i] != cards[i] : offsetsUnmatchedBoardCards();
        if (differs) {
            const std::int32_t shift = (size.height + offset) / 2;
            at.y += lowerRow ? shift : -shift;
        }
        table.updateImageItem(itemName, static_cast<std::uint64_t>(i), boardCardImage(cards[i]), at, kBoardZ, 255);
        at.x += size.width + spacing;
    }
    for (std::size_t i = cards.size(); table.findItem(itemName, static_cast<std::uint64_t>(i)) != nullptr; ++i) {
        table.removeItem(itemName, static_cast<std::uint64_t>(i));
    }
}

void CTableQuickSceneBase::updateBets() {
    const Poker::CClientGameStateBase& state = drawingState();
    for (std::size_t seat = 0; seat < state.seats.size() && seat < m_graphicsData.m_seats.size(); ++seat) {
        CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
        const SeatLayout& layout = seatGraphics(seat).layout(isOwnSeat(seat));
        auto draw = [&](const char* name, const std::vector<std::unique_ptr<CChipGraphicsData>>& piles,
                        const scl::CPosition& place) {
            const CChipGraphicsData* pile = seat < piles.size() ? piles[seat].get() : nullptr;
            if (pile == nullptr || pile->isEmpty() || pile->funds() <= 0 || !isGiven(place)) {
                group.removeItem(name);
                return;
            }
            group.updateImageItem(name, scl::CImageWithPoint(pile->getTopLeft(place), pile->image()), kChipsZ, 255);
        };
        draw("playersChipImage", m_graphicsData.m_betsChips, layout.chipsPos);
        draw("playersAnteChipImage", m_graphicsData.m_anteChips, layout.anteChipsPos);
    }
}

void CTableQuickSceneBase::updateDealerChip() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const Poker::CClientGameStateBase& state = drawingState();
    const std::uint64_t dealer = state.dealerIdx;
    if (dealer == kNoSeat || dealer >= state.seats.size() || dealer >= m_graphicsData.m_seats.size()) {
        table.removeItem("dealerChipImage");
        return;
    }
    const SeatLayout& layout = seatGraphics(dealer).layout(isOwnSeat(dealer));
    const scl::CPosition place = state.seats[dealer].isFree() ? layout.dealerButtonPos : layout.dealerButtonActivePos;
    table.updateImageItem("dealerChipImage", scl::CImageWithPoint(place.topLeft(), m_graphicsData.m_dealerButton),
                          kSeatImageZ, 255);
}

// --- seats -----------------------------------------------------------------------------------------

void CTableQuickSceneBase::setSeatMode(std::uint64_t seat, bool occupied) {
    // A seat that changes between empty and occupied loses all its items
    // first: the two drawings share no item.
    if (m_seatModes.size() <= seat) m_seatModes.resize(seat + 1, 0);
    const std::int8_t mode = occupied ? 1 : 2;
    if (m_seatModes[seat] != mode && m_seatModes[seat] != 0) seatItemGroup(seat)->clearItems();
    m_seatModes[seat] = mode;
}

void CTableQuickSceneBase::refreshSeats(bool withTooltips) {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) refreshSeat(seat, withTooltips);
}

void CTableQuickSceneBase::updateSeatsStatusTexts(bool withTooltips) {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatStatusTexts(seat, withTooltips);
}

void CTableQuickSceneBase::updateAllPlayersCards(bool withTooltips) {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatCards(seat, withTooltips);
}

void CTableQuickSceneBase::updateAllSeats() {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatAll(seat, false);
}

void CTableQuickSceneBase::refreshSeat(std::uint64_t seat, bool withTooltip) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    const CSeatGraphicsData& graphics = seatGraphics(seat);
    const PlayerSeatDesc& desc = seatDesc(seat);
    const bool own = isOwnSeat(seat);
    if (entry.isOccupied()) {
        updateSeat(own, seat, graphics, graphics.layout(own), desc, desc.appearance(own));
    } else {
        updateEmptySeat(seat, graphics, desc, desc.other);
    }
    updateSeatAvatar(seat, false);
    updateSeatStickers(seat);
    if (withTooltip) updateSeatTooltip(seat);
}

void CTableQuickSceneBase::updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphicsData,
                                      const SeatLayout& layout, const PlayerSeatDesc& desc,
                                      const PlayerSeatDesc::Appearance& variant) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    setSeatMode(seat, true);
    const Poker::CClientSeat& entry = drawnSeat(seat);
    const bool tournament = m_host.isTournamentTable();
    const std::int32_t zAvatar = avatarZ(variant);

    // Player note and pro player badges.
    const CStringUtf8 note =
        ownSeat || m_host.hidePlayerNames() ? CStringUtf8() : m_host.playerNote(entry.playerId);
    const scl::CPosition notePlace = layout.badgePositions[kNoteBadge];
    if (!note.empty() && isGiven(notePlace)) {
        group.updateImageItem("seatPlayerNoteImage", CStringUtf8(), variant.badgePictures[kNoteBadge],
                              notePlace.topLeft(), kBadgeZ, 255);
    } else {
        group.removeItem("seatPlayerNoteImage");
    }
    const scl::CPosition sharePlace = layout.badgePositions[kSharePrizeBadge];
    if ((entry.status & Poker::SEAT_H) != 0 && isGiven(sharePlace)) {
        group.updateImageItem("seatSharePrizeImage", CStringUtf8(), variant.badgePictures[kSharePrizeBadge],
                              sharePlace.topLeft(), kBadgeZ, 255);
    } else {
        group.removeItem("seatSharePrizeImage");
    }
    const scl::CPosition proPlace = layout.badgePositions[kProPlayerBadge];
    if ((entry.status & Poker::SEAT_PRO) != 0 && isGiven(proPlace)) {
        group.updateImageItem("seatProPlayerImage", CStringUtf8(), variant.badgePictures[kProPlayerBadge],
                              proPlace.topLeft(), kBadgeZ, 255);
    } else {
        group.removeItem("seatProPlayerImage");
    }

    updateSeatBounty(seat);

    // Call time: its background, mark and text while it runs.
    const CSeatText& callTime = m_graphicsData.seatText(CTableGraphicsDataBase::kTimerText, seat);
    if (!m_host.isCallTimeRunning(entry) || callTime.text.empty()) {
        group.removeItem("seatCallTimeBgImage");
        group.removeItem("seatCallTimeImage");
        group.removeItem("seatCallTimeText");
    } else {
        const QString tip = common::toQString(CStringUtf8::escapeXml(m_host.callTimeTooltip(entry.playerId)));
        const struct {
            const char* name;
            ESeatBadge badge;
            std::int32_t z;
        } kMarks[] = {{"seatCallTimeBgImage", kCallTimeBackground, 7108}, {"seatCallTimeImage", kCallTimeBadge, 7109}};
        for (const auto& mark : kMarks) {
            const scl::CPosition place = layout.badgePositions[mark.badge];
            scl::CQuickStatic* item = nullptr;
            if (isGiven(place)) {
                item = group.updateImageItem(mark.name, CStringUtf8(), variant.badgePictures[mark.badge],
                                             place.topLeft(), mark.z, 255);
            } else {
                group.removeItem(mark.name);
            }
            if (item != nullptr && item->qItem() != nullptr) item->qItem()->setProperty("toolTip", tip);
        }
        const scl::CPosition textPlace = layout.badgePositions[kCallTimeText];
        if (isGiven(textPlace)) {
            scl::CGraphicsText text(callTime.text, textPlace);
            text.setFont(variant.badgeFonts[kCallTimeText]);
            group.updateTextItem("seatCallTimeText", CStringUtf8(), text, 7112);
        } else {
            group.removeItem("seatCallTimeText");
        }
    }

    // Seat and avatar backgrounds, frame, turn mark and disconnected text.
    PlayerSeatDesc::EPicture background = PlayerSeatDesc::kActive;
    PlayerSeatDesc::EPicture avatarBackground = PlayerSeatDesc::kActiveAvatarBg;
    const scl::CImage* frame = &m_graphicsData.seatColorImage(seat);
    bool turnMark = false;
    bool disconnectedText = false;
    if (isDisconnected(entry)) {
        background = tournament ? PlayerSeatDesc::kAbsent : PlayerSeatDesc::kDisconnected;
        avatarBackground = tournament ? PlayerSeatDesc::kAbsentAvatarBg : PlayerSeatDesc::kDisconnectedAvatarBg;
        const auto& config = common::CPokerConfiguration::instance();
        const bool balloon = config->useActionInfoBalloons() &&
                             (config->displayOwnPerformedActions() || !ownSeat) &&
                             m_graphicsData.seatText(CTableGraphicsDataBase::kActionText, seat).code != 0;
        disconnectedText = !balloon;
    } else if (!isInHand(entry)) {
        background = PlayerSeatDesc::kFolded;
        avatarBackground = PlayerSeatDesc::kFoldedAvatarBg;
    } else {
        const bool highlighted = m_graphicsData.isSeatHighlighted(drawingState(), seat);
        if (highlighted) {
            background = PlayerSeatDesc::kActiveHighlighted;
            avatarBackground = PlayerSeatDesc::kActiveHighlightedAvatarBg;
            frame = &variant.pictures[PlayerSeatDesc::kFrameHighlighted];
        }
        turnMark = m_graphicsData.showsTurnMark(drawingState(), seat);
    }
    if (frame->isNull()) frame = &variant.pictures[PlayerSeatDesc::kFrameDefault];
    group.updateImageItem("seatBgImage", CStringUtf8(), variant.pictures[background], layout.infoPos.topLeft(),
                          kSeatBgZ, 255);
    group.updateImageItem("seatAvatarBgImage", CStringUtf8(),
                          fittedImage(variant.pictures[avatarBackground], layout.avatarPos),
                          layout.avatarPos.topLeft(), zAvatar - 1, 255);
    group.updateImageItem("seatFrameImage", CStringUtf8(), fittedImage(*frame, layout.avatarPos),
                          layout.avatarPos.topLeft(), zAvatar + 2, 255);
    if (turnMark && isGiven(layout.turnMarkPos)) {
        group.updateImageItem("seatTurnMarkImage", CStringUtf8(), variant.pictures[PlayerSeatDesc::kTurnMark],
                              layout.turnMarkPos.topLeft(), zAvatar, 255);
    } else {
        group.removeItem("seatTurnMarkImage");
    }
    if (disconnectedText) {
        const scl::CGraphicsText& text = tournament ? variant.absentSeatText : variant.disconnectedSeatText;
        group.updateTextItemAt("seatDisconnectedText", CStringUtf8(), layout.avatarPos.topLeft(), text, zAvatar);
    } else {
        group.removeItem("seatDisconnectedText");
    }
    static_cast<void>(desc);
    static_cast<void>(seatGraphicsData);
}

void CTableQuickSceneBase::updateEmptySeat(std::uint64_t seat, const CSeatGraphicsData& graphics,
                                           const PlayerSeatDesc& desc, const PlayerSeatDesc::Appearance& variant) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    setSeatMode(seat, false);
    const bool seated = drawingState().clientIdx != kNoSeat;
    const scl::CPosition seatPlace = seated ? graphics.m_emptySeatAltPos : graphics.m_emptySeatPos;
    const scl::CPosition avatarPlace = seated ? graphics.m_emptySeatAvatarAltPos : graphics.m_emptySeatAvatarPos;
    const scl::CImage& image =
        desc.pictures[seated ? PlayerSeatDesc::kEmptySeatAlt : PlayerSeatDesc::kEmptySeat];
    group.updateImageItem("seatBgImage", CStringUtf8(), image, seatPlace.topLeft(), kSeatBgZ, 255);
    scl::CGraphicsText text = seated ? desc.emptySeatTextAlt : desc.emptySeatText;
    const bool capitalize = seated ? desc.emptySeatAltCapitalize : desc.emptySeatCapitalize;
    // The information text also invites a watching player to take a random
    // seat where the skin has that button.
    const bool infoText = seated || m_graphicsData.m_takeRandomSeat;
    const CStringUtf8 key = infoText ? CStringUtf8("dlg.table.tablegraphics.empty-seat-info-text")
                                     : CStringUtf8("dlg.table.tablegraphics.empty-seat-text");
    CStringUtf8 caption = m_host.skinText(key);
    if (capitalize) caption = upper(caption);
    text.setText(caption);
    const bool atSeat = seated ? desc.altDrawAtSeatPosition : desc.drawAtSeatPosition;
    group.updateTextItemAt("seatEmptyText", CStringUtf8(), atSeat ? seatPlace.topLeft() : avatarPlace.topLeft(),
                           text, 7099);
    const scl::CImage& avatarBg =
        desc.pictures[seated ? PlayerSeatDesc::kEmptySeatAvatarBgAlt : PlayerSeatDesc::kEmptySeatAvatarBg];
    if (!avatarBg.isNull()) {
        const std::int32_t z = avatarZ(variant);
        group.updateImageItem("seatAvatarBgImage", CStringUtf8(), fittedImage(avatarBg, avatarPlace),
                              avatarPlace.topLeft(), z - 1, 255);
        group.updateImageItem("seatFrameImage", CStringUtf8(),
                              fittedImage(m_graphicsData.seatColorImage(seat), avatarPlace), avatarPlace.topLeft(),
                              z + 1, 255);
    } else {
        group.removeItem("seatAvatarBgImage");
        group.removeItem("seatFrameImage");
    }
}

void CTableQuickSceneBase::updateSeatAll(std::uint64_t seat, bool withTooltip) {
    refreshSeat(seat, withTooltip);
    if (drawnSeat(seat).isOccupied()) {
        updateSeatRating(seat);
        updatePlayerTexts(seat, false);
        updateSeatStatusTexts(seat, false);
        updateSeatTimeBar(seat);
        updateSeatLevel(seat);
        updateSeatEmoji(seat);
    }
    double item = 1.0;
    double avatar = 1.0;
    getSeatOpacity(seat, item, avatar);
    applySeatItemsOpacity(seat, item, avatar);
}

void CTableQuickSceneBase::updatePlayerTexts(std::uint64_t seat, bool withTooltip) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    if (!entry.isOccupied()) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const auto& config = common::CPokerConfiguration::instance();
    if ((config->displayOwnNickAtTableSeat() || !own) &&
        !(config->hideNickTextWhileTurnTimeBar() && group.findItem("seatTimeBarText") != nullptr)) {
        drawSeatNick(seat);
    }
    updateSeatWinChance(seat);
    updateSeatCombination(seat);
    scl::CGraphicsText money(layout.textPositions[PlayerSeatDesc::kMoneyText]);
    scl::CFont font = variant.fonts[PlayerSeatDesc::kMoneyText];
    const std::uint32_t colour = m_graphicsData.seatText(CTableGraphicsDataBase::kStackText, seat).colour;
    if (colour != 0) font.setColor(colour);
    money.setFont(font);
    money.setText(moneyText(seat));
    group.updateTextItem("seatMoneyText", CStringUtf8(), money, kSeatTextZ);
    const scl::CPosition blindsPlace = layout.textPositions[PlayerSeatDesc::kStackInBlindsText];
    if (isGiven(blindsPlace)) {
        const CSeatText& blinds = m_graphicsData.seatText(CTableGraphicsDataBase::kStackInBlindsText, seat);
        scl::CGraphicsText text(blindsPlace);
        scl::CFont blindsFont = variant.fonts[PlayerSeatDesc::kStackInBlindsText];
        if (blinds.colour != 0) blindsFont.setColor(blinds.colour);
        text.setFont(blindsFont);
        text.setText(blinds.text);
        // An empty text removes the item.
        group.updateTextItem("stackInBlinds", CStringUtf8(), text, kSeatTextZ);
    }
    applySeatOpacity(seat);
    if (withTooltip) updateSeatTooltip(seat);
}

void CTableQuickSceneBase::drawSeatNick(std::uint64_t seat) {
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    scl::CGraphicsText nick(layout.textPositions[PlayerSeatDesc::kNickText]);
    nick.setFont(variant.fonts[PlayerSeatDesc::kNickText]);
    nick.setAdjustFont(variant.adjustNickFont);
    const CStringUtf8 name = nickText(seat);
    nick.setText(variant.capitalize[PlayerSeatDesc::kNickText] ? upper(name) : name);
    seatItemGroup(seat)->updateTextItem("seatNickText", CStringUtf8(), nick, kSeatTextZ);
}

void CTableQuickSceneBase::updateSeatEmoji(std::uint64_t seat) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const scl::CImage& emoji = m_graphicsData.seatPopupImage(seat);
    if (emoji.isNull()) {
        group.removeItem("seatEmojiAnimation");
        return;
    }
    const bool own = isOwnSeat(seat) && drawnSeat(seat).isOccupied();
    const scl::CPosition place = seatGraphics(seat).layout(own).emojiPos;
    group.updateImageItem("seatEmojiAnimation", CStringUtf8(), fittedImage(emoji, place), place.topLeft(), INT32_MAX,
                          255);
}

void CTableQuickSceneBase::updateSeatStatusTexts(std::uint64_t seat, bool withTooltip) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    if (!entry.isOccupied()) return;
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const auto& config = common::CPokerConfiguration::instance();
    const CSeatText& action = m_graphicsData.seatText(CTableGraphicsDataBase::kActionText, seat);
    if (config->displayOwnPerformedActions() || !own || action.code == 0) {
        const CSeatText& status = m_graphicsData.seatText(CTableGraphicsDataBase::kStatusText, seat);
        if (!config->useSittingOutText() || (config->hideSittingOutTextWhileDisconnected() && isDisconnected(entry)) ||
            action.code != 0 || status.text.empty()) {
            group.removeItem("seatSittingOutText");
        } else {
            scl::CGraphicsText text(layout.textPositions[PlayerSeatDesc::kSittingOutText]);
            text.setFont(variant.fonts[PlayerSeatDesc::kSittingOutText]);
            text.setText(variant.capitalize[PlayerSeatDesc::kSittingOutText] ? upper(status.text) : status.text);
            group.updateTextItem("seatSittingOutText", CStringUtf8(), text, kStatusTextZ);
            if (config->hideMoneyTextWhileSittingOut()) group.removeItem("seatMoneyText");
        }
        // The avatar's shade follows the action balloon.
        if (m_graphicsData.m_opacities[CTableGraphicsDataBase::kActionAvatarShadowOpacity] < 1.0) {
            updateSeatAvatar(seat, false);
        }
        if (!config->useActionInfoBalloons() || action.code == 0) {
            group.removeItem("seatActionImage");
            group.removeItem("seatActionText");
        } else {
            const scl::CPosition place = layout.textPositions[PlayerSeatDesc::kActionText];
            auto balloon = m_graphicsData.m_infoBalloons.find(action.code);
            if (balloon == m_graphicsData.m_infoBalloons.end()) balloon = m_graphicsData.m_infoBalloons.find(0);
            if (balloon != m_graphicsData.m_infoBalloons.end() && isGiven(place)) {
                group.updateImageItem("seatActionImage", CStringUtf8(), balloon->second, place.topLeft(),
                                      kSeatImageZ, 255);
            } else {
                group.removeItem("seatActionImage");
            }
            scl::CGraphicsText text(place);
            text.setFont(variant.fonts[PlayerSeatDesc::kActionText]);
            text.setText(variant.capitalize[PlayerSeatDesc::kActionText] ? upper(action.text) : action.text);
            group.updateTextItem("seatActionText", CStringUtf8(), text, kStatusTextZ);
        }
    }
    const CSeatText& persistent = m_graphicsData.seatText(CTableGraphicsDataBase::kPersistentActionText, seat);
    const scl::CPosition persistentPlace = layout.textPositions[PlayerSeatDesc::kPersistentActionText];
    if (!isGiven(persistentPlace) || persistent.code == 0 || (!config->displayOwnPerformedActions() && own)) {
        group.removeItem("seatPersistentActionText");
    } else {
        scl::CGraphicsText text(persistentPlace);
        text.setFont(variant.fonts[PlayerSeatDesc::kPersistentActionText]);
        text.setText(variant.capitalize[PlayerSeatDesc::kActionText] ? upper(persistent.text) : persistent.text);
        group.updateTextItem("seatPersistentActionText", CStringUtf8(), text, kStatusTextZ);
    }
    applySeatOpacity(seat);
    if (withTooltip) updateSeatTooltip(seat);
}

void CTableQuickSceneBase::updateSeatTimeBar(std::uint64_t seat) {
    const Poker::CClientGameStateBase& state = drawingState();
    if (state.gameType == 78) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& graphics = seatGraphics(seat);
    const std::shared_ptr<CTimeBar>& bar = own ? graphics.m_ownTimeBar : graphics.m_timeBar;
    const std::int32_t total = m_host.turnTimeTotal();
    const bool acting = m_graphicsData.isSeatActive(state, seat);
    const CSkinLSBase* skin = m_host.timeBarSkin();
    const auto& config = common::CPokerConfiguration::instance();
    if (acting && total > 0 && bar && skin != nullptr) {
        bar->total = total;
        bar->remaining = m_host.seatTurnTimeLeft(seat);
        scl::CImageWithPoint image;
        scl::CGraphicsText text;
        scl::CImageWithPoint textImage;
        bar->draw(*skin, image, text, textImage);
        const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
        // The bar's own top-on-seat flag puts it just above the seat's
        // pictures; without it the bar lies just above the avatar.
        const std::int32_t z = (variant.timeBarTopOnSeat ? kSeatImageZ : avatarZ(variant)) + 1;
        group.updateImageItem("seatTimeBarImage", image, z, 255);
        group.updateImageItem("seatTimeBarTextImage", textImage, z, 255);
        group.updateTextItem("seatTimeBarText", text, z);
        if (config->hideNickTextWhileTurnTimeBar()) group.removeItem("seatNickText");
    } else {
        group.removeItem("seatTimeBarImage");
        group.removeItem("seatTimeBarTextImage");
        group.removeItem("seatTimeBarText");
        // The nick comes back in the bar's place.
        if (config->hideNickTextWhileTurnTimeBar() && (config->displayOwnNickAtTableSeat() || !own) &&
            drawnSeat(seat).isOccupied()) {
            drawSeatNick(seat);
        }
    }
    applySeatOpacity(seat);
}

void CTableQuickSceneBase::updateTimeBars() {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) {
        if (drawnSeat(seat).isOccupied()) updateSeatTimeBar(seat);
    }
}

void CTableQuickSceneBase::getSeatOpacity(std::uint64_t seat, double& itemOpacity, double& avatarOpacity) const {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    const auto& opacity = m_graphicsData.m_opacities;
    if (!entry.isOccupied()) {
        if (m_host.isTournamentTable()) itemOpacity = opacity[CTableGraphicsDataBase::kEmptyTournamentOpacity];
        return;
    }
    if (isOwnSeat(seat)) return;
    if (isDisconnected(entry)) {
        itemOpacity = opacity[CTableGraphicsDataBase::kDisconnectedOpacity];
        avatarOpacity = opacity[CTableGraphicsDataBase::kDisconnectedAvatarOpacity];
    } else if ((entry.status & Poker::SEAT_AWAY) != 0) {
        itemOpacity = opacity[CTableGraphicsDataBase::kSittingOutOpacity];
        avatarOpacity = opacity[CTableGraphicsDataBase::kSittingOutAvatarOpacity];
    } else if (!isInHand(entry)) {
        itemOpacity = opacity[CTableGraphicsDataBase::kFoldedOpacity];
        avatarOpacity = opacity[CTableGraphicsDataBase::kFoldedAvatarOpacity];
    }
}

void CTableQuickSceneBase::applySeatOpacity(std::uint64_t seat) {
    double item = 1.0;
    double avatar = 1.0;
    getSeatOpacity(seat, item, avatar);
    applySeatItemsOpacity(seat, item, avatar);
}

void CTableQuickSceneBase::applySeatItemsOpacity(std::uint64_t seat, double itemOpacity, double avatarOpacity) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    for (const CTableQuickSceneItemGroup::CEntry& entry : group.itemList()) {
        if (group.itemOpacity(entry.control) >= 0.0 || entry.control->qItem() == nullptr) continue;
        const bool avatar = entry.name == CStringUtf8("seatAvatarBgImage") ||
                            entry.name == CStringUtf8("playersAvatarImage") ||
                            entry.name == CStringUtf8("playersFlagImage");
        entry.control->qItem()->setOpacity(avatar ? avatarOpacity : itemOpacity);
    }
}

void CTableQuickSceneBase::removeSeatCardItems(std::uint64_t seat, bool removeWinChance, bool removeCards) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool keepWinChance = !removeWinChance && common::CPokerConfiguration::instance()->showWinChance();
    for (const CTableQuickSceneItemGroup::CEntry& entry : group.itemList()) {
        const CStringUtf8& name = entry.name;
        const bool card = name.find("HiddenCards") != nullptr || name.find("ShownCards") != nullptr ||
                          name.find("MixedCards") != nullptr;
        if (card && !removeCards) continue;
        if (keepWinChance && name.find("WinChance") != nullptr) continue;
        group.removeItem(entry.name, entry.index);
    }
}

void CTableQuickSceneBase::updateSeatCards(std::uint64_t seat, bool animate) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    if (!entry.isOccupied()) {
        CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
        for (const char* family : {"playersHiddenCards", "playersShownCards", "playersMixedCards"}) {
            group.removeItemsWithName(family);
        }
        return;
    }
    updatePlayerCards(seat, animate, entry.cards);
}

void CTableQuickSceneBase::updatePlayerCards(std::uint64_t seat, bool withTooltip, const CCardsSet& cards) {
    if (!m_graphicsData.m_divideHidden) {
        updateMixedCards(seat, cards);
    } else {
        CCardsSet hidden;
        CCardsSet shown;
        for (std::size_t k = 0; k < cards.count(); ++k) {
            if (cards.at(k) == -1) {
                hidden.addCard(-1);
            } else {
                shown.addCard(cards.at(k));
            }
        }
        updateHiddenCards(seat, hidden);
        updateShownCards(seat, shown);
    }
    if (withTooltip) updateSeatTooltip(seat);
}

void CTableQuickSceneBase::trimFamily(CTableQuickSceneItemGroup& group, const CStringUtf8& family,
                                      std::size_t count) {
    if (count == 0) {
        group.removeItemsWithName(family);
        return;
    }
    for (std::size_t k = count; group.findItem(family, static_cast<std::uint64_t>(k)) != nullptr; ++k) {
        group.removeItem(family, static_cast<std::uint64_t>(k));
    }
}

scl::CQuickStatic* CTableQuickSceneBase::setCardItem(CTableQuickSceneItemGroup& group, int card,
                                                     const CStringUtf8& family, std::uint64_t index,
                                                     const scl::CPoint& point, const scl::CImage& image,
                                                     std::uint8_t alpha, std::int32_t z) {
    // The tag is the card: a card that stays at its place keeps its item.
    const CStringUtf8 tag = CStringUtf8::fromInt64(card);
    return group.updateImageItem(family, index, scl::CImageWithPoint(point, derivedImage(image, 0, 0, alpha)), tag,
                                 z, 255);
}

scl::CSize CTableQuickSceneBase::cardCrop(bool own) const {
    const scl::CSize cell = m_graphicsData.cardSize(own);
    return scl::CSize(cell.width, m_graphicsData.m_drawFullHeight ? cell.height : cell.height / 2);
}

void CTableQuickSceneBase::updateHiddenCards(std::uint64_t seat, const CCardsSet& cards) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    trimFamily(group, "playersHiddenCards", cards.count());
    const bool own = isOwnSeat(seat);
    const CSeatGraphicsData& graphics = seatGraphics(seat);
    const std::int32_t z = hiddenCardsZ();
    const std::int32_t step = m_graphicsData.m_downCardAngleBetween;
    const std::int32_t stepY = m_graphicsData.m_downCardSpaceV;
    double fan = fanStartAngle(cards.count(), m_graphicsData.m_cardsAngleAlignment[own ? 1 : 0], step);
    scl::CPoint at = graphics.layout(own).hiddenCardsPos.topLeft();
    for (std::size_t k = 0; k < cards.count(); ++k) {
        scl::CQuickStatic* item = setCardItem(group, -1, "playersHiddenCards", k, at, m_graphicsData.cardBack(), 255, z);
        setItemRotation(graphics.m_downCardAngle + 90 + fan, item, stepY, QQuickItem::Bottom);
        fan += step;
        at.x += m_graphicsData.m_downCardSpace;
        if (step == 0) at.y += stepY;
    }
}

void CTableQuickSceneBase::updateShownCards(std::uint64_t seat, const CCardsSet& cards) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    trimFamily(group, "playersShownCards", cards.count());
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const std::size_t kind = own ? 1 : 0;
    const scl::CSize cell = m_graphicsData.cardSize(own);
    const std::int32_t step = m_graphicsData.m_upCardAngleBetween[kind];
    const std::int32_t stepY = m_graphicsData.m_upCardSpaceV[kind];
    const bool fanned = static_cast<std::int64_t>(m_host.cardsPerHand()) <= m_graphicsData.m_upCardsMaxForRotation[kind];
    const std::int32_t type = drawingState().gameType;
    const bool marks = type == 54 || type == 71 || type == 72 || type == 74 || type == 79 || type == 80 || type == 88 ||
                       type == 89 || type == 90 || type == 91 || type == 93;
    double fan = fanStartAngle(cards.count(), m_graphicsData.m_cardsAngleAlignment[kind], step);
    scl::CPoint at = layout.shownCardsPos.topLeft();
    for (std::size_t k = 0; k < cards.count(); ++k) {
        const int card = cards.at(k);
        const bool selected = own && m_graphicsData.selectedCards().count(card) != 0;
        const bool winning = isCardInWinningCombination(seat, card);
        scl::CSize crop = cardCrop(own);
        scl::CPoint point = at;
        const std::int32_t raise = selected  ? m_graphicsData.m_selectedCardRaise
                                   : winning ? m_graphicsData.m_winningCombinationCardsLedge
                                             : 0;
        point.y -= raise;
        crop.height = std::min(cell.height, crop.height + raise);
        const bool asBack = own && m_graphicsData.isCardTurnedDown(card);
        const scl::CImage& face = asBack ? m_graphicsData.cardBack() : faceImage(card, own);
        const scl::CImage* image = &derivedImage(face, crop.width, crop.height, 255, asBack);
        if (selected && marks) image = &markedImage(*image);
        scl::CQuickStatic* item =
            setCardItem(group, card, "playersShownCards", k, point, *image, getSeatCardOpacity(seat, card), seatBaseZ());
        setItemRotation(fanned ? layout.upCardAngle + 90 + fan : 0.0, item, stepY, QQuickItem::Bottom);
        fan += step;
        at.x += m_graphicsData.m_upCardSpace[kind];
        if (step == 0) at.y += stepY;
    }
}

void CTableQuickSceneBase::updateMixedCards(std::uint64_t seat, const CCardsSet& cards) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    trimFamily(group, "playersMixedCards", cards.count());
    if (cards.count() == 0) return;
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const std::int32_t type = drawingState().gameType;
    const bool stud = type == 82 || type == 83 || type == 84 || type == 92 || type == 95 || type == 96 || type == 97;
    const bool atHidden = (!own || stud) && !m_graphicsData.m_studCardsAtShownPos;
    scl::CPoint at = (atHidden ? layout.hiddenCardsPos : layout.shownCardsPos).topLeft();
    if (stud && !m_graphicsData.m_studCardsAtShownPos) {
        bool hiddenBeforeLast = false;
        for (std::size_t k = 0; k + 1 < cards.count(); ++k) hiddenBeforeLast = hiddenBeforeLast || cards.at(k) == -1;
        if (!hiddenBeforeLast) at.y -= m_graphicsData.m_selectedCardRaise;
    }
    const scl::CSize cell = m_graphicsData.cardSize(own);
    const scl::CSize crop = cardCrop(own);
    const std::int32_t downStep = m_graphicsData.m_downCardSpace >= 1 ? m_graphicsData.m_downCardSpace
                                                                     : crop.height / 8 * 2;
    const std::int32_t upSpace = m_graphicsData.m_upCardSpace[own ? 1 : 0];
    const std::int32_t upStep = upSpace >= 1 ? upSpace : crop.height / 6;
    for (std::size_t k = 0; k < cards.count(); ++k) {
        const int card = cards.at(k);
        const std::int32_t z = seatBaseZ() + static_cast<std::int32_t>(k);
        if (card == -1) {
            setCardItem(group, -1, "playersMixedCards", k, at,
                        derivedImage(faceImage(-1, own), crop.width, crop.height, 255), 255, z);
            at.x += downStep;
            continue;
        }
        const bool selected = own && m_graphicsData.selectedCards().count(card) != 0;
        const bool winning = isCardInWinningCombination(seat, card);
        const std::int32_t raise = selected  ? m_graphicsData.m_selectedCardRaise
                                   : winning ? m_graphicsData.m_winningCombinationCardsLedge
                                             : 0;
        scl::CPoint point = at;
        point.y -= raise;
        const std::int32_t height = std::min(cell.height, crop.height + raise);
        const bool asBack = own && m_graphicsData.isCardTurnedDown(card);
        const scl::CImage& face = asBack ? m_graphicsData.cardBack() : faceImage(card, own);
        setCardItem(group, card, "playersMixedCards", k, point, derivedImage(face, crop.width, height, 255, asBack),
                    getSeatCardOpacity(seat, card), z);
        at.x += upStep;
    }
}

std::uint8_t CTableQuickSceneBase::getSeatCardOpacity(std::uint64_t seat, int card) const {
    return m_graphicsData.m_combinationAlpha;
}

const scl::CImage& CTableQuickSceneBase::derivedImage(const scl::CImage& image, std::int32_t width,
                                                      std::int32_t height, std::uint8_t alpha, bool scale) {
    if (image.isNull()) return image;
    const bool cropped = width > 0 && height > 0 && (width != image.width() || height != image.height());
    if (!cropped && alpha == 255) return image;
    // Kept per picture, size and alpha, so that a redraw reuses the pixmap.
    const CDerivedKey key{image.getPixmap().cacheKey(), width, height, alpha, scale};
    auto it = m_derivedImages.find(key);
    if (it != m_derivedImages.end()) return it->second;
    QPixmap source = image.getPixmap();
    if (cropped) {
        source = scale ? source.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : source.copy(0, 0, width, height);
    }
    if (alpha != 255) {
        QPixmap faded(source.size());
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.setOpacity(alpha / 255.0);
        painter.drawPixmap(0, 0, source);
        painter.end();
        source = faded;
    }
    scl::CImage made;
    made.setPixmap(source);
    return m_derivedImages.emplace(key, made).first->second;
}

// --- tooltips ---------------------------------------------------------------------------------------

std::set<CStringUtf8> CTableQuickSceneBase::getTooltipItemNames() const {
    // The call-time marks carry the call-time tip.
    return {CStringUtf8("seatBountyBgImage"), CStringUtf8("seatBountyImage"), CStringUtf8("seatCallTimeBgImage"),
            CStringUtf8("seatCallTimeImage")};
}

CStringUtf8 CTableQuickSceneBase::seatTooltip(std::uint64_t seat) const {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    if (!entry.isOccupied()) return CStringUtf8();
    // Names, countries and notes come from other players: each part is
    // escaped before the parts are joined, so that none of them can carry
    // markup into the tip.
    std::vector<CStringUtf8> parts;
    if (!m_host.hidePlayerNames()) {
        QString name = QString::fromUtf8(entry.displayName.c_str(), static_cast<int>(entry.displayName.size()));
        if (name.isEmpty()) name = QString::fromUtf8(entry.nick.c_str(), static_cast<int>(entry.nick.size()));
        name = name.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
        CStringUtf8 shown = escaped(common::fromQString(name));
        const CStringUtf8 country = m_host.countryName(entry.countryId);
        if (!shown.empty() && !country.empty()) shown += filled(CStringUtf8(" (%1)"), escaped(country));
        if (!shown.empty()) {
            CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.nick-tooltip");
            parts.push_back(filled(pattern.empty() ? CStringUtf8("%1") : pattern, shown));
        }
    }
    if (entry.stack >= 1 || (entry.status & Poker::SEAT_DEALT) != 0) {
        const CStringUtf8 stack = m_graphicsData.dataHelper().formatTableFunds(entry.stack);
        if (!stack.empty()) {
            CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.stack-tooltip");
            parts.push_back(filled(pattern.empty() ? CStringUtf8("%1") : pattern, escaped(stack)));
        }
    }
    CStringUtf8 tip;
    for (const CStringUtf8& part : parts) {
        if (!tip.empty()) tip += CStringUtf8("<br>");
        tip += part;
    }
    if (!isOwnSeat(seat) && !m_host.hidePlayerNames()) {
        const CStringUtf8 note = m_host.playerNote(entry.playerId);
        if (!note.empty()) {
            QString text = QString::fromUtf8(note.c_str(), static_cast<int>(note.size()));
            text = text.toHtmlEscaped();
            text.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
            text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            text.replace(QChar(0x2029), QStringLiteral("<br>"));
            if (!tip.empty()) tip += CStringUtf8("<br><br>");
            tip += common::fromQString(text);
        }
    }
    return tip;
}

void CTableQuickSceneBase::updateSeatTooltip(std::uint64_t seat) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const CStringUtf8 tip = seatTooltip(seat);
    const std::set<CStringUtf8> own = getTooltipItemNames();
    const QString text = QString::fromUtf8(tip.c_str(), static_cast<int>(tip.size()));
    for (const CTableQuickSceneItemGroup::CEntry& entry : group.itemList()) {
        if (own.count(entry.name) != 0 || entry.control->qItem() == nullptr) continue;
        // The tip is already HTML with every outside part escaped.
        if (entry.control->qItem()->property("toolTip").toString() != text) {
            entry.control->qItem()->setProperty("toolTip", text);
        }
    }
}

void CTableQuickSceneBase::updateSeatsTooltips() {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatTooltip(seat);
}

}  // namespace gui
}  // namespace Poker
