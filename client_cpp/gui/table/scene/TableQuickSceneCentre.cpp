// The table scene's table-wide items: the table texts and message, the pot
// and share-prize backgrounds, the rake, the common time bar, the
// congratulation and the coloured frames.

#include <QPainter>
#include <QPixmap>

#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

namespace {

constexpr std::int32_t kTableTextZ = 1000;
constexpr std::int32_t kTableMessageZ = 3000;
constexpr std::int32_t kPotBackgroundZ = 1998;
constexpr std::int32_t kRakeBackgroundZ = 1999;
constexpr std::int32_t kRakeCaptionZ = 2001;
constexpr std::int32_t kRakeAmountZ = 2002;
constexpr std::int32_t kCongratulationZ = 2147482647;
constexpr std::int32_t kColoredFrameZ = 10;

bool hasPlace(const scl::CGraphicsText& text) { return text.m_position.width > 0 && text.m_position.height > 0; }

scl::CGraphicsText movedBy(const scl::CGraphicsText& text, const scl::CPoint& offset) {
    scl::CGraphicsText copy(text);
    scl::CPosition place = copy.m_position;
    place.x += offset.x;
    place.y += offset.y;
    copy.m_position = place;
    return copy;
}

}  // namespace

void CTableQuickSceneBase::updateTableInfoTexts() {
    using G = CTableGraphicsDataBase;
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const bool tournament = m_host.isTournamentTable();
    auto draw = [&](const char* name, G::ETableText text) {
        table.updateTextItem(name, skinTextOf(m_graphicsData.tableText(text)), kTableTextZ);
    };
    if (!tournament) {
        draw("tableInfoText", G::kTableInfo);
        draw("tableGameTypeText", G::kGameType);
    } else {
        draw("tableInfoTournamentText", G::kTournamentInfo);
        draw("tableGameTypeTextTournament", G::kTournamentGameType);
        draw("tablePlacePlrsText", G::kPlacePlayer);
        draw("tableNumPlrsAndPrizesText", G::kPlayersAndPrizes);
    }
    draw("tableNameText", G::kTableName);
    draw("clubNameText", G::kClubName);
    draw("tableRestrictionText", G::kRestriction);
    draw("tableStakesText", G::kStakes);
}

void CTableQuickSceneBase::updateTableMessage() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const CStringUtf8& message = drawingState().lastTableMessage;
    if (message.empty()) {
        table.removeItem("tableMessageText");
        return;
    }
    scl::CGraphicsText text = m_graphicsData.tableText(CTableGraphicsDataBase::kTableMessage);
    text.setText(message + CStringUtf8("\n"));
    table.updateTextItem("tableMessageText", text, kTableMessageZ);
}

void CTableQuickSceneBase::updatePotBackground() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const scl::CImageWithPoint& background = m_graphicsData.m_potBackground;
    if (!isRakeInfoShown() || background.isNull()) {
        table.removeItem("potBgImage");
        return;
    }
    // A background lower than twice the caption is fitted in width to the
    // pot texts, with equal margins, unless the amount has a fixed width.
    scl::CGraphicsText caption = skinTextOf(m_graphicsData.tableText(CTableGraphicsDataBase::kPotLabel));
    scl::CGraphicsText value = m_graphicsData.tableText(CTableGraphicsDataBase::kPotValue);
    value.setText(m_graphicsData.dataHelper().formatTableFunds(drawingState().desk.m_pot));
    caption.updatePosition();
    value.updatePosition();
    if (background.height() >= 2 * caption.m_position.height || value.m_position.widthSet) {
        table.updateImageItem("potBgImage", background, kPotBackgroundZ, 255);
        return;
    }
    const std::int32_t left = std::min(caption.m_position.left(), value.m_position.left());
    const std::int32_t right = std::max(caption.m_position.right(), value.m_position.right());
    const std::int32_t needed = (left - background.x) + (right - background.x);
    if (needed == background.width()) {
        table.updateImageItem("potBgImage", background, kPotBackgroundZ, 255);
        return;
    }
    if (needed < 1) {
        table.removeItem("potBgImage");
        return;
    }
    table.updateImageItem("potBgImage", scl::CImageWithPoint(background, fittedPotBackground(needed)),
                          kPotBackgroundZ, 255);
}

const scl::CImage& CTableQuickSceneBase::fittedPotBackground(std::int32_t width) {
    const scl::CImage& source = m_graphicsData.m_potBackground;
    const auto key = std::make_pair(source.getPixmap().cacheKey(), width);
    if (m_fittedPotBackground.first == key) return m_fittedPotBackground.second;
    const QPixmap& old = source.getPixmap();
    const int oldWidth = old.width();
    const int height = old.height();
    QPixmap made(width, height);
    made.fill(Qt::transparent);
    {
        QPainter painter(&made);
        // Both ends keep their columns; a wider picture repeats the middle.
        const int kept = std::min(oldWidth, width);
        const int half = kept / 2;
        painter.drawPixmap(0, 0, old, 0, 0, half, height);
        painter.drawPixmap(width - (kept - half), 0, old, oldWidth - (kept - half), 0, kept - half, height);
        const int gap = width - kept;
        if (gap > 0) {
            const int taken = std::min(gap, oldWidth);
            painter.drawPixmap(QRect(half, 0, gap, height), old, QRect((oldWidth - taken) / 2, 0, taken, height));
        }
    }
    scl::CImage fitted;
    fitted.setPixmap(made);
    m_fittedPotBackground = std::make_pair(key, fitted);
    return m_fittedPotBackground.second;
}

void CTableQuickSceneBase::updateSharePrize() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    if (!m_host.isSharePrizeAvailable() || m_graphicsData.m_sharePrizeBackground.isNull()) {
        table.removeItem("sharePrizeBgImage");
        return;
    }
    table.updateImageItem("sharePrizeBgImage", m_graphicsData.m_sharePrizeBackground, kPotBackgroundZ, 255);
}

void CTableQuickSceneBase::updateRakeInfo() {
    if (m_host.hidesRakeInfo()) return;
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    if (!isRakeInfoShown()) {
        table.removeItem("rakeInfoBgImage");
        table.removeItem("rakeSizeCaptionText");
        table.removeItem("rakeSizeText");
        return;
    }
    const std::int64_t rake = drawingState().desk.m_rake;
    const CStringUtf8 amount = m_graphicsData.dataHelper().formatTableFunds(rake);
    if (scl::CQuickStatic* background =
            table.updateImageItem("rakeInfoBgImage", m_graphicsData.m_rakeInfoImage, kRakeBackgroundZ, 255)) {
        CStringUtf8 tip;
        if (rake > 0) {
            const CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.rake-info");
            tip = tvl::base::formatArg(pattern.empty() ? CStringUtf8("%1") : pattern, CStringUtf8::escapeXml(amount));
        }
        if (background->qItem() != nullptr) background->qItem()->setProperty("toolTip", common::toQString(tip));
    }
    table.updateTextItem("rakeSizeCaptionText", skinTextOf(m_graphicsData.tableText(CTableGraphicsDataBase::kRakeLabel)),
                         kRakeCaptionZ);
    if (rake < 1) {
        table.removeItem("rakeSizeText");
        return;
    }
    scl::CGraphicsText text = m_graphicsData.tableText(CTableGraphicsDataBase::kRakeValue);
    text.setText(amount);
    table.updateTextItem("rakeSizeText", text, kRakeAmountZ);
}

void CTableQuickSceneBase::updateCommonTimeBar() {
    const Poker::CClientGameStateBase& state = drawingState();
    if (state.gameType != 78) return;
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const std::int32_t total = m_host.turnTimeTotal();
    const std::shared_ptr<CTimeBar>& bar = m_graphicsData.m_commonTimeBar;
    const CSkinLSBase* skin = m_host.timeBarSkin();
    if (state.tableState != 1 || total <= 0 || !bar || skin == nullptr) {
        table.removeItem("commonTimeBarImage");
        table.removeItem("commonTimeBarTextImage");
        table.removeItem("commonTimeBarText");
        return;
    }
    bar->total = total;
    bar->remaining = m_host.seatTurnTimeLeft(kNoSeat);
    scl::CImageWithPoint image;
    scl::CGraphicsText text;
    scl::CImageWithPoint textImage;
    bar->draw(*skin, image, text, textImage);
    table.updateImageItem("commonTimeBarImage", image, 5001, 255);
    table.updateImageItem("commonTimeBarTextImage", textImage, 5002, 255);
    table.updateTextItem("commonTimeBarText", text, 5003);
}

void CTableQuickSceneBase::updateCongratulation() {
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    const std::int64_t amount = m_host.congratulationAmount();
    if (amount < 1) {
        for (const char* name :
             {"congratulationImage", "congratulationText", "congratulationPotBgImage", "congratulationPotText"}) {
            table.removeItem(name);
        }
        return;
    }
    // Drawn once; it stays until the amount goes.
    if (table.findItem("congratulationImage") != nullptr) return;
    const scl::CImageWithPoint& image = m_graphicsData.m_congratulationImage;
    const scl::CPoint origin = image.isNull() ? scl::CPoint() : image.getPoint();
    if (!image.isNull()) table.updateImageItem("congratulationImage", image, kCongratulationZ, 255);
    const CStringUtf8 greeting = m_host.skinText("dlg.table.tablegraphics.player.congratulation");
    if (hasPlace(m_graphicsData.m_congratulationText) && !greeting.empty()) {
        scl::CGraphicsText text = movedBy(m_graphicsData.m_congratulationText, origin);
        text.setText(greeting);
        table.updateTextItem("congratulationText", text, kCongratulationZ + 1);
    }
    CStringUtf8 won;
    if (hasPlace(m_graphicsData.m_congratulationPotText)) {
        const CStringUtf8 money = m_graphicsData.dataHelper().formatTableFunds(amount);
        const CStringUtf8 pattern = m_host.skinText("dlg.table.tablegraphics.player.win");
        won = pattern.empty() ? money : tvl::base::formatArg(pattern, money);
        scl::CGraphicsText text = movedBy(m_graphicsData.m_congratulationPotText, origin);
        text.setText(won);
        table.updateTextItem("congratulationPotText", text, kCongratulationZ + 3);
    }
    const scl::CImageWithPoint& plate = m_graphicsData.m_congratulationPotImage;
    if (!plate.isNull()) {
        const scl::CPoint at(plate.getPoint().x + origin.x, plate.getPoint().y + origin.y);
        table.updateImageItem("congratulationPotBgImage", scl::CImageWithPoint(at, plate), kCongratulationZ + 2, 255);
    }
}

void CTableQuickSceneBase::updateColoredFrames(std::uint32_t colour) {
    if (colour == m_graphicsData.m_coloredFrameColor) return;
    m_graphicsData.setColoredFrameColor(colour);
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    if (!m_graphicsData.m_coloredFrameImages.empty()) table.removeItemsWithName("coloredFrameImages");
    if (colour == 0) return;
    const QColor paint(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                       static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 24) & 0xFF));
    std::uint64_t index = 0;
    for (const scl::CImageWithPoint& frame : m_graphicsData.m_coloredFrameImages) {
        if (frame.isNull()) {
            ++index;
            continue;
        }
        // The frame keeps its own transparency and takes the colour.
        QPixmap pixmap = frame.getPixmap().copy();
        {
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.setPen(Qt::NoPen);
            painter.setBrush(paint);
            painter.drawRect(pixmap.rect());
        }
        scl::CImage painted;
        painted.setPixmap(pixmap);
        table.updateImageItem("coloredFrameImages", index++, scl::CImageWithPoint(frame.getPoint(), painted),
                              CStringUtf8(), kColoredFrameZ, 255);
    }
}

}  // namespace gui
}  // namespace Poker
