// The seat's pictures and texts beyond its box: avatar and flag, rating and
// level, stickers, the player's chat bubble, the chance to win and the name
// of the combination.

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTextLayout>

#include <algorithm>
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

constexpr std::int32_t kSeatPictureZ = 7000;
constexpr std::int32_t kSeatTextLayerZ = 7003;
constexpr std::int32_t kStickerZ = 7109;
constexpr std::int32_t kCombinationZ = 7113;
constexpr std::int32_t kChatImageZ = INT32_MAX - 1;
constexpr std::int32_t kChatTextZ = INT32_MAX;

bool isPlaced(const scl::CPosition& place) {
    return place.x != kPositionNotGiven || place.y != kPositionNotGiven;
}

bool isSeatDisconnected(const Poker::CClientSeat& seat) {
    return (seat.status & Poker::SEAT_T) != 0 && (seat.status & Poker::SEAT_I) != 0;
}

// Halves away from zero, as a percentage.
std::int64_t percent(double value) { return static_cast<std::int64_t>(std::llround(value * 100.0)); }

QString toQ(const CStringUtf8& text) { return QString::fromUtf8(text.c_str(), static_cast<int>(text.size())); }

}  // namespace

// --- avatar and flag -------------------------------------------------------------------------------

void CTableQuickSceneBase::updateSeatAvatar(std::uint64_t seat, bool withTooltip) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const auto& config = common::CPokerConfiguration::instance();
    const scl::CImageWithPoint avatar = entry.isOccupied() ? m_host.seatAvatar(seat, own) : scl::CImageWithPoint();
    if (!entry.isOccupied() || avatar.isNull() ||
        (isSeatDisconnected(entry) && !m_host.isTournamentTable() &&
         !config->displayAvatarOnDisconnectedCashTables())) {
        group.removeItem("playersAvatarImage");
        group.removeItem("playersFlagImage");
        if (withTooltip) updateSeatTooltip(seat);
        return;
    }
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const auto& opacity = m_graphicsData.m_opacities;
    const double awayShadow = opacity[CTableGraphicsDataBase::kSittingOutAvatarShadowOpacity];
    const double actionShadow = opacity[CTableGraphicsDataBase::kActionAvatarShadowOpacity];
    const bool away = (entry.status & Poker::SEAT_AWAY) != 0;
    const bool acting = config->useActionInfoBalloons() && (config->displayOwnPerformedActions() || !own) &&
                        m_graphicsData.seatText(CTableGraphicsDataBase::kActionText, seat).code != 0;
    scl::CImage picture = avatar;
    if ((away && awayShadow < 1.0) || (acting && actionShadow < 1.0)) {
        // A black veil of the avatar's shape (through the look's mask) over
        // a copy of the avatar.
        const QPixmap& source = avatar.getPixmap();
        QImage veil(source.size(), QImage::Format_ARGB32_Premultiplied);
        veil.fill(Qt::black);
        const scl::CImage& mask = variant.pictures[PlayerSeatDesc::kAvatarMask];
        if (!mask.isNull()) {
            QPainter painter(&veil);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawPixmap(veil.rect(), mask.getPixmap());
        }
        QPixmap shaded = source.copy();
        {
            QPainter painter(&shaded);
            painter.setOpacity(std::lround(255.0 * (away ? awayShadow : actionShadow)) / 255.0);
            painter.drawImage(0, 0, veil);
        }
        picture = scl::CImage();
        picture.setPixmap(shaded);
    }
    group.updateImageItem("playersAvatarImage", scl::CImageWithPoint(static_cast<const scl::CPoint&>(avatar), picture), avatarZ(variant), 255);
    const scl::CImageWithPoint flag = m_host.seatFlag(seat, own);
    if (!flag.isNull()) {
        group.updateImageItem("playersFlagImage", flag, (variant.topOnSeat ? 7099 : seatBaseZ()) + 3, 255);
    } else {
        group.removeItem("playersFlagImage");
    }
    if (withTooltip) updateSeatTooltip(seat);
}

void CTableQuickSceneBase::updateAvatars(bool withTooltip) {
    const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
    for (std::size_t seat = 0; seat < seats; ++seat) updateSeatAvatar(seat, withTooltip);
}

// --- rating, level, stickers ------------------------------------------------------------------------

void CTableQuickSceneBase::updateSeatRating(std::uint64_t seat) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const std::int64_t rating = common::CPokerConfiguration::instance()->usePlayerLevelAsRaiting()
                                    ? static_cast<std::int64_t>(entry.level) + 1
                                    : m_host.seatRating(seat);
    const scl::CPosition place = seatGraphics(seat).layout(own).badgePositions[kRatingBadge];
    if (rating < 1 || !variant.ratings.hasImages() || !isPlaced(place)) {
        group.removeItem("seatRatingImage");
        return;
    }
    group.updateImageItem("seatRatingImage", CStringUtf8(),
                          variant.ratings.getImage(static_cast<std::uint64_t>(rating), 0), place.topLeft(),
                          kSeatPictureZ, 255);
}

void CTableQuickSceneBase::updateSeatLevel(std::uint64_t seat) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const bool own = isOwnSeat(seat);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const auto icon = variant.levelPictures.find(m_host.seatLevelCode(seat));
    const scl::CPosition place = seatGraphics(seat).layout(own).badgePositions[kLevelBadge];
    if (icon == variant.levelPictures.end() || !icon->second || (entry.status & Poker::SEAT_RESERVED) != 0 ||
        !isPlaced(place)) {
        group.removeItem("seatLevelImage");
        return;
    }
    group.updateImageItem("seatLevelImage", CStringUtf8(), *icon->second, place.topLeft(), kSeatPictureZ, 255);
}

void CTableQuickSceneBase::updateSeatStickers(std::uint64_t seat) {
    std::vector<scl::CImage> stickers;
    if (!drawnSeat(seat).isOccupied() || !m_host.seatStickers(seat, stickers)) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const std::vector<scl::CPosition>& places = seatGraphics(seat).m_stickerPositions;
    const std::size_t drawn = std::min(stickers.size(), places.size());
    for (std::size_t i = 0; i < drawn; ++i) {
        const scl::CImage& image = stickers[i].isNull() ? m_graphicsData.m_defaultPlayerSticker : stickers[i];
        group.updateImageItem(CStringUtf8("seatPlayerStickerImage") + CStringUtf8::fromUInt64(i + 1), CStringUtf8(), image,
                              places[i].topLeft(), kStickerZ, 255);
    }
    for (std::size_t i = drawn; i < places.size(); ++i) {
        group.removeItem(CStringUtf8("seatPlayerStickerImage") + CStringUtf8::fromUInt64(i + 1));
    }
}

void CTableQuickSceneBase::updateSeatBounty(std::uint64_t seat) {
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    CStringUtf8 tip;
    const bool bounty = entry.isOccupied() && m_host.playerBounty(entry.playerId, tip);
    const bool own = isOwnSeat(seat);
    const SeatLayout& layout = seatGraphics(seat).layout(own);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    // The tip is the table's text about another player: shown as plain text.
    const QString tooltip = toQ(CStringUtf8::escapeXml(tip));
    const struct {
        const char* name;
        ESeatBadge badge;
        std::int32_t z;
    } kMarks[] = {{"seatBountyBgImage", kBountyBackground, 7108}, {"seatBountyImage", kBountyBadge, 7109}};
    for (const auto& mark : kMarks) {
        const scl::CPosition place = layout.badgePositions[mark.badge];
        scl::CQuickStatic* item = nullptr;
        if (bounty && isPlaced(place)) {
            item = group.updateImageItem(mark.name, CStringUtf8(), variant.badgePictures[mark.badge], place.topLeft(),
                                         mark.z, 255);
        } else {
            group.removeItem(mark.name);
        }
        if (item != nullptr && item->qItem() != nullptr) item->qItem()->setProperty("toolTip", tooltip);
    }
    const scl::CPosition rewardPlace = layout.badgePositions[kBountyRewardText];
    if (bounty && isPlaced(rewardPlace)) {
        scl::CGraphicsText reward(rewardPlace);
        reward.setFont(variant.badgeFonts[kBountyRewardText]);
        reward.setText(m_graphicsData.seatText(CTableGraphicsDataBase::kBountyText, seat).text);
        group.updateTextItem("seatBountyRewardText", CStringUtf8(), reward, 7112);
    } else {
        group.removeItem("seatBountyRewardText");
    }
}

// --- chat bubble ----------------------------------------------------------------------------------------

void CTableQuickSceneBase::updatePlayerChatPopup(std::uint64_t drawnSeat) {
    const CSeatGraphicsData& graphics = m_graphicsData.m_seats.at(drawnSeat);
    const std::uint64_t seat =
        static_cast<std::uint64_t>(m_graphicsData.unmapSeatIndex(static_cast<std::int32_t>(drawnSeat)));
    const Poker::CClientSeat& entry = this->drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const PlayerSeatDesc& desc = m_graphicsData.playerSeatDesc(static_cast<std::int32_t>(graphics.m_playerId));
    const CStringUtf8& chat = m_graphicsData.seatText(CTableGraphicsDataBase::kChatText, drawnSeat).text;
    const auto removeBubble = [&group] {
        group.removeItem("playerChatMsgPopupText");
        group.removeItem("playerChatMsgPopupImage");
    };
    // A bubble needs its picture and its text place; the two lists may
    // differ in length, so only bubbles with both count.
    const std::size_t bubbles = std::min({desc.chatPopupImages.size(), graphics.m_chatTextPositions.size(),
                                          graphics.m_chatImagePositions.size()});
    if ((!common::CPokerConfiguration::instance()->displayOwnPopupChatMessages() && isOwnSeat(seat)) ||
        bubbles == 0 || chat.empty() || !entry.isOccupied() || !m_host.showsPopupChat(entry.playerId)) {
        removeBubble();
        return;
    }
    QString text = toQ(chat);
    text.replace(QLatin1Char('\n'), QChar(0x2028));
    if (text.endsWith(QChar(0x2028))) text.chop(1);

    QFont font = desc.chatPopupFont.getQFont();
    double size = font.pointSizeF() > 0 ? font.pointSizeF() : desc.chatPopupFont.getSize();
    const scl::CPosition largest = graphics.m_chatTextPositions[bubbles - 1];
    std::size_t lines = 0;
    qreal height = 0;
    scl::CPosition place;
    for (;;) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        lines = 0;
        height = 0;
        while (lines < bubbles) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(largest.width);
            if (height + line.height() > largest.height && lines > 0) break;
            height += line.height();
            ++lines;
            if (height > largest.height) break;
        }
        layout.endLayout();
        if (lines == 0) break;
        place = graphics.m_chatTextPositions[std::min(lines, bubbles) - 1];
        if (place.height < height && size - 0.25 > 1.0) {
            size -= 0.25;
            font.setPointSizeF(size);
            continue;
        }
        break;
    }
    if (lines == 0) {
        removeBubble();
        return;
    }
    const std::size_t index = std::min(lines, bubbles) - 1;
    const std::int32_t laidOut = static_cast<std::int32_t>(std::ceil(height));
    if (place.height < laidOut) place.height = laidOut;
    if (index == 0) {
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(0, 0, place.width - 1, place.height),
                                                             Qt::AlignLeft | Qt::TextExpandTabs, text);
        const std::int32_t width = bounds.width();
        if (width <= place.width && width != place.width) place.x += (place.width - width) / 2 - 1;
    }
    scl::CFont fitted = desc.chatPopupFont;
    fitted.setSize(size);
    scl::CGraphicsText item(place);
    item.setFont(fitted);
    item.setText(common::fromQString(text));
    group.updateTextItem("playerChatMsgPopupText", CStringUtf8(), item, kChatTextZ);
    group.updateImageItem("playerChatMsgPopupImage", CStringUtf8(), desc.chatPopupImages[index],
                          graphics.m_chatImagePositions[index].topLeft(), kChatImageZ, 255);
}

void CTableQuickSceneBase::updateDealerChatPopup() {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    const std::vector<scl::CImageWithPoint>& images = m_graphicsData.m_dealerChatImages;
    const std::vector<scl::CPosition>& places = m_graphicsData.m_dealerChatTextPositions;
    const CStringUtf8& chat = m_graphicsData.dealerChatText();
    if (chat.empty() || images.empty() || places.empty()) {
        table.removeItem("dealerChatMsgPopupImage");
        table.removeItem("dealerChatMsgPopupText");
        return;
    }
    const std::size_t bubbles = std::min(images.size(), places.size());
    const CStringUtf8 text = chat + CStringUtf8("\n");
    const QString shown = toQ(text);
    // The place of bubble i, its size taken from the bubble's picture where
    // the skin leaves it open.
    const auto placeOf = [&](std::size_t i, bool unboundedHeight) {
        scl::CPosition place = places[i];
        if (place.width <= 0) place.width = images[i].width();
        if (unboundedHeight) {
            place.height = INT32_MAX;
        } else if (place.height <= 0) {
            place.height = images[i].height();
        }
        place.widthSet = true;
        place.heightSet = true;
        return place;
    };
    std::size_t chosen = bubbles - 1;
    for (std::size_t i = 0; i < bubbles; ++i) {
        const scl::CPosition place = placeOf(i, true);
        // The lines the text takes at the bubble's width; the feed that
        // ends it adds none.
        QString body = shown;
        body.chop(1);
        body.replace(QLatin1Char('\n'), QChar(0x2028));
        QTextLayout layout(body, m_graphicsData.m_dealerChatFont.getQFont());
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(place.width);
            ++lines;
        }
        layout.endLayout();
        if (static_cast<std::size_t>(lines) <= i + 1) {
            chosen = i;
            break;
        }
    }
    table.updateImageItem("dealerChatMsgPopupImage", images[chosen], 7001, 255);
    scl::CGraphicsText item(placeOf(chosen, false));
    item.setFont(m_graphicsData.m_dealerChatFont);
    item.setText(text);
    table.updateTextItem("dealerChatMsgPopupText", CStringUtf8(), item, 7002);
}

// --- win chance and combination -----------------------------------------------------------------------

CStringUtf8 CTableQuickSceneBase::formatWinChance(const CStringUtf8& pattern, std::int64_t high, std::int64_t low,
                                                  std::int64_t mean) {
    // One pass, so that a number put in is never read as a marker.
    const QString source = toQ(pattern);
    QString out;
    for (int i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('%') && i + 1 < source.size()) {
            const QChar next = source[i + 1];
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (next == QLatin1Char('1') || next == QLatin1Char('2') || next == QLatin1Char('3')) {
                const std::int64_t value = next == QLatin1Char('1') ? high : next == QLatin1Char('2') ? low : mean;
                out += QString::number(static_cast<qlonglong>(value));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return common::fromQString(out);
}

void CTableQuickSceneBase::updateSeatWinChance(std::uint64_t seat) {
    if (!common::CPokerConfiguration::instance()->showWinChance()) return;
    const Poker::CClientSeat& entry = drawnSeat(seat);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    if ((drawingState().flags & Poker::STATE_FLAG_F) == 0 || (entry.status & Poker::SEAT_DEALT) == 0 ||
        (entry.winChance < 0 && entry.winChanceLow < 0)) {
        group.removeItem("seatWinChanceBarText");
        return;
    }
    const std::int64_t high = percent(entry.winChance);
    CStringUtf8 text;
    if (entry.winChanceLow < 0) {
        CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.winchance");
        if (pattern.empty()) pattern = "%1%%";
        text = formatWinChance(pattern, high, 0, high);
    } else {
        CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.winchance.two-row");
        if (pattern.empty()) pattern = "%1%% / %2%%";
        const std::int64_t mean = percent((static_cast<double>(entry.winChance) + entry.winChanceLow) * 0.5);
        text = formatWinChance(pattern, high, percent(entry.winChanceLow), mean);
    }
    const bool own = isOwnSeat(seat);
    scl::CGraphicsText item(seatGraphics(seat).layout(own).winChanceTextPos);
    item.setFont(seatDesc(seat).appearance(own).barFonts[PlayerSeatDesc::kWinChanceBar]);
    item.setText(text);
    group.updateTextItem("seatWinChanceBarText", CStringUtf8(), item, kSeatTextLayerZ);
}

void CTableQuickSceneBase::updateSeatCombination(std::uint64_t seat) {
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const CStringUtf8& name = m_graphicsData.seatText(CTableGraphicsDataBase::kCombinationText, seat).text;
    const std::int32_t mode = m_graphicsData.m_combinationBarsMode;
    if (!m_graphicsData.m_combinationBarsShown || mode == 0 || name.empty()) {
        group.removeItem("seatCombinationBarText");
        return;
    }
    // Mode 1 one bar, 2 and 3 two bars, 4 four bars; no other mode has a
    // place for the text.
    if (mode < 1 || mode > 4) {
        group.removeItem("seatCombinationBarText");
        return;
    }
    const std::size_t bar = mode == 1 ? 0 : mode == 4 ? 2 : 1;
    const bool own = isOwnSeat(seat);
    const PlayerSeatDesc::Appearance& variant = seatDesc(seat).appearance(own);
    const bool winner = m_graphicsData.isCombinationWinner(seat);
    scl::CGraphicsText item(seatGraphics(seat).layout(own).combinationTextPos[bar]);
    item.setFont(variant.barFonts[(winner ? PlayerSeatDesc::kWinCombinationOneBar : PlayerSeatDesc::kCombinationOneBar) +
                                  bar]);
    item.setText(name);
    group.updateTextItem("seatCombinationBarText", CStringUtf8(), item, kCombinationZ);
}

}  // namespace gui
}  // namespace Poker
