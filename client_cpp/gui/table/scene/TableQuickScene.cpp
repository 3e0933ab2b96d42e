#include "gui/table/scene/TableQuickScene.h"

#include "common/config/GameTypeLists.h"
#include "common/game/ClientGameState.h"

namespace Poker {
namespace gui {

CTableQuickScene::CTableQuickScene(ITableQuickSceneHost& host, CTableGraphicsData& graphics)
    : CTableQuickSceneBase(host, graphics), m_pokerGraphics(graphics) {}

CTableQuickScene::~CTableQuickScene() {
    try {
        stopAnimations();
        if (rootItem() != nullptr) releaseSceneItems();
    } catch (...) {
        // Nothing escapes a destructor.
    }
}

bool CTableQuickScene::isChineseFamily(std::int32_t gameType) { return common::isChineseGameType(gameType); }

int CTableQuickScene::getCardDealSpeedFactor() const { return drawingState().gameType == 78 ? 3 : 1; }

void CTableQuickScene::updateTableInfoTexts() {
    CTableQuickSceneBase::updateTableInfoTexts();
    tableItemGroup()->updateTextItem("tableInsuranceEnableText", m_pokerGraphics.m_tableInsuranceText, 1000);
}

void CTableQuickScene::updateTableItems() {
    CTableQuickSceneBase::updateTableItems();
    const Poker::CClientGameStateBase& state = drawingState();
    if (isChineseFamily(state.gameType)) {
        updateChineseLeavedCards();
        updateChineseDiscardedCards();
    }
    const std::uint64_t client = state.clientIdx;
    const bool paid = client != kNoSeat && client < state.seats.size() && state.seats[client].insuranceFee != 0;
    if (!paid) {
        for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
            CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
            group.removeItem("insuranceBgImage");
            group.removeItem("insuranceSizeCaptionText");
            group.removeItem("insuranceSizeText");
        }
        return;
    }
    CTableQuickSceneItemGroup& group = *seatItemGroup(client);
    const bool background = !m_pokerGraphics.m_insuranceBackground.isNull();
    const bool caption = !m_pokerGraphics.m_insuranceLabel.getText().empty();
    if (background) group.updateImageItem("insuranceBgImage", m_pokerGraphics.m_insuranceBackground, 1998, 255);
    if (caption) group.updateTextItem("insuranceSizeCaptionText", m_pokerGraphics.m_insuranceLabel, 2001);
    if (background || caption) {
        scl::CGraphicsText amount = m_pokerGraphics.m_insuranceValue;
        amount.setText(m_pokerGraphics.dataHelper().formatTableFunds(state.seats[client].insuranceFee));
        group.updateTextItem("insuranceSizeText", amount, 2002);
    } else {
        group.removeItem("insuranceSizeText");
    }
}

bool CTableQuickScene::offsetsUnmatchedBoardCards() const {
    return (drawingState().flags & Poker::STATE_FLAG_TWO_BOARDS) != 0;
}

bool CTableQuickScene::isRakeInfoShown() const {
    const Poker::CClientGameStateBase& state = drawingState();
    if (!isChineseFamily(state.gameType)) return CTableQuickSceneBase::isRakeInfoShown();
    return CTableQuickSceneBase::isRakeInfoShown() && m_pokerGraphics.dataHelper().tournamentId() == 0 &&
           (state.tableState == 2 || state.tableState == 3) && state.desk.m_rake > 0;
}

std::uint8_t CTableQuickScene::getSeatCardOpacity(std::uint64_t seat, int card) const {
    if (!graphicsData().shouldMarkCombination() || isCardInWinningCombination(seat, card)) return 255;
    return graphicsData().m_combinationAlpha;
}

void CTableQuickScene::updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                                  const SeatLayout& layout, const PlayerSeatDesc& desc,
                                  const PlayerSeatDesc::Appearance& variant) {
    CTableQuickSceneBase::updateSeat(ownSeat, seat, seatGraphics, layout, desc, variant);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const scl::CPosition place = layout.badgePositions[kInsuranceShield];
    const bool insured = drawingState().seats.at(seat).getInsuranceState() == 2;
    if (insured && group.findItem("seatInsuranceAnimShieldImage") == nullptr &&
        (place.x != kPositionNotGiven || place.y != kPositionNotGiven)) {
        group.updateImageItem("seatInsuranceShieldImage", tvl::base::CStringUtf8(),
                              variant.badgePictures[kInsuranceShield], place.topLeft(), 7100, 255);
    } else {
        group.removeItem("seatInsuranceShieldImage");
    }
    if (isChineseFamily(drawingState().gameType)) updateSeatChineseGrid(ownSeat, seat, layout);
}

void CTableQuickScene::updatePot() {
    const Poker::CClientGameStateBase& state = drawingState();
    if (isChineseFamily(state.gameType)) return;
    CTableQuickSceneBase::updatePot();
    std::vector<std::int64_t> pots;
    if (const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&state)) pots = poker->sidePots;
    // A state that keeps its chips in the desk's pot alone shows them as one pile.
    std::int64_t inPots = 0;
    for (const std::int64_t pot : pots) inPots += pot;
    if (inPots == 0) pots.clear();
    if (pots.empty() && state.desk.m_pot > 0) pots.push_back(state.desk.m_pot);
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    if (m_pokerGraphics.m_multiPot) {
        updateMultiPot(pots);
        return;
    }
    table.removeItem("multiPotChipsImage");
    m_pokerGraphics.setSidePots(pots);
    m_pokerGraphics.updateSidePots(false);
    std::size_t drawn = 0;
    for (std::size_t k = 0; k < m_pokerGraphics.m_sidePotPiles.size() && k < pots.size(); ++k) {
        const CChipGraphicsData* pile = m_pokerGraphics.m_sidePotPiles[k].get();
        if (pile == nullptr || pile->isEmpty() || pile->funds() <= 0) {
            table.removeItem("potsChipImages", static_cast<std::uint64_t>(k));
            continue;
        }
        const scl::CPoint at = pile->getTopLeft(potPosition(static_cast<std::uint32_t>(k)));
        table.updateImageItem("potsChipImages", static_cast<std::uint64_t>(k), pile->image(), at, 5000, 255);
        drawn = k + 1;
    }
    for (std::size_t k = drawn; table.findItem("potsChipImages", static_cast<std::uint64_t>(k)) != nullptr; ++k) {
        table.removeItem("potsChipImages", static_cast<std::uint64_t>(k));
    }
}

void CTableQuickScene::updateMultiPot(const std::vector<std::int64_t>& pots) {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    table.removeItemsWithName("potsChipImages");
    // One pile per side pot; an unchanged pile keeps the composed picture.
    CMultiPotGraphicsData& multi = m_pokerGraphics.m_multiPotGroup;
    while (multi.chipsCount() > pots.size()) multi.removeLastChips();
    const ITableGraphicsHelper& helper = m_pokerGraphics.dataHelper();
    const auto* info = &m_pokerGraphics.chipCreationInfo(CTableGraphicsDataBase::kPotChips);
    for (std::size_t k = 0; k < pots.size(); ++k) {
        const std::uint32_t placement = k < m_pokerGraphics.m_potTextPlacements.size()
                                            ? static_cast<std::uint32_t>(m_pokerGraphics.m_potTextPlacements[k])
                                            : 1U;
        const tvl::base::CStringUtf8 text = helper.formatTableFunds(pots[k]);
        if (k < multi.chipsCount()) {
            const CChipGraphicsData* pile = multi.chipsAt(k);
            if (pile != nullptr && pile->funds() == pots[k]) continue;
            multi.replaceChips(k, pots[k], helper.moneyType(), helper.smallBlind(), text, info,
                               m_pokerGraphics.m_showChipAmounts, placement);
        } else {
            multi.addChips(pots[k], helper.moneyType(), helper.smallBlind(), text, info,
                           m_pokerGraphics.m_showChipAmounts, placement);
        }
    }
    const scl::CImage& image = multi.chipsCount() != 0 ? multi.getImage() : scl::CImage();
    if (image.isNull()) {
        table.removeItem("multiPotChipsImage");
        return;
    }
    table.updateImageItem("multiPotChipsImage", tvl::base::CStringUtf8(), image, potPosition(0).topLeft(), 5000, 255);
}

}  // namespace gui
}  // namespace Poker
