#include "gui/table/GameDataHelper.h"

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "common/config/StringBundle.h"
#include "common/game/ClientGameState.h"
#include "common/game/Money.h"
#include "common/game/Seat.h"
#include "gui/base/guiskinls.h"

namespace Poker {
namespace gui {

bool CGameDataHelper::isChineseGameType(std::int32_t gameType) { return common::isChineseGameType(gameType); }

tvl::base::CStringUtf8 CGameDataHelper::formatStakes(const CSkinLS& skin) const {
    if (!isChineseGameType(m_tableInfo.GT))
        return CGameDataHelperBase::formatStakes(skin);
    const Poker::CStringsBundle& bundle = Poker::CStringsBundle::instance();
    tvl::base::CStringUtf8 text = tvl::base::formatArg(
        bundle.getString("common-string.table-stakes-chinese-fmt-ext"),
        Poker::formatMoney(m_tableInfo.blindsSmall, m_tableInfo.MT, true, true, false, Poker::MONEY_TYPE_NONE));
    // The unit limit counts small blinds; without a small blind there is
    // nothing to count and the text goes without it.
    if (m_tableInfo.blindsSmall <= 0 || m_dataModel == nullptr)
        return text;
    const std::int64_t minBuyIn = m_dataModel->tables().getTableBuyInRange(m_tableInfo.tableId).first;
    text += tvl::base::formatArg(bundle.getString("dlg.table.window-caption.chinese-unit-limit"),
                                 tvl::base::CStringUtf8::fromInt64(minBuyIn / m_tableInfo.blindsSmall));
    return text;
}

bool CGameDataHelper::showCardsAnswer(std::uint64_t seatIdx, bool query) const {
    const bool inDelay = m_delayArmed && static_cast<double>(nowMicroseconds() - m_delayStart) / 1e6 <
                                             static_cast<double>(m_delaySeconds);
    if (isChineseGameType(static_cast<std::int32_t>(m_gameParameters.m_gameType)) ||
        !(query || m_showCardsFlagA || inDelay))
        return false;
    const Poker::CClientGameStateBase& state = drawingState();
    if (state.clientIdx >= state.seats.size() || !isClientSeat(seatIdx))
        return false;
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    if ((seat.status & Poker::SEAT_DEALT) != 0)
        return false;
    return seat.cards.empty() || hasClientGameSeatAction(state.clientIdx, 1);
}

bool CGameDataHelper::isShowCardsAvailable(std::uint64_t seatIdx, bool query) {
    const bool available = showCardsAnswer(seatIdx, query);
    if (query)
        return available;
    // The pointer's while: the answer turning false after it was true under
    // the pointer arms the short delay during which the check still runs.
    if (!available) {
        if (m_showCardsFlagC && !m_delayArmed) {
            m_delayArmed = true;
            m_delayStart = nowMicroseconds();
        }
        m_showCardsFlagC = false;
    } else if (m_showCardsFlagA && !m_showCardsFlagB) {
        m_showCardsFlagC = true;
    }
    m_showCardsFlagB = available;
    return available;
}

std::pair<std::uint64_t, std::uint64_t> CGameDataHelper::mixedBatch() const {
    const auto* state = dynamic_cast<const Poker::CClientGameState*>(&drawingState());
    if (state == nullptr)
        return {0, 0};
    return {state->mixedBatchCurrent, state->mixedBatchTotal};
}

tvl::base::CStringUtf8 CGameDataHelper::adjustWindowCaption(const CSkinLS& skin,
                                                            const tvl::base::CStringUtf8& caption) const {
    const auto batch = mixedBatch();
    return tvl::base::formatArg(skin.getText("dlg.table.window-caption.base.mixed-table"), caption, formatStakes(skin),
                                batch.first, batch.second);
}

tvl::base::CStringUtf8 CGameDataHelper::adjustGameTypeLabel(const CSkinLS& skin,
                                                            const tvl::base::CStringUtf8& label) const {
    if (!skin.hasText("dlg.table.label-table-game-type.mixed-game"))
        return label;
    const auto batch = mixedBatch();
    return tvl::base::formatArg(skin.getText("dlg.table.label-table-game-type.mixed-game"), label, batch.first,
                                batch.second);
}

tvl::base::CStringUtf8 CGameDataHelper::formatHandNumber(const CSkinLS& skin) const {
    const tvl::base::CStringUtf8 text = CGameDataHelperBase::formatHandNumber(skin);
    if (!isChineseGameType(m_tableInfo.GT))
        return text;
    // The newest stored state as the poker state it is (a copy through the
    // base type would lose the batch numbers); without one the drawing state.
    std::shared_ptr<const Poker::CClientGameStateBase> storedState;
    if (m_dataModel != nullptr)
        storedState = m_dataModel->games().getLatestGameState(newestGameId(), m_isReplay);
    const auto* newest = dynamic_cast<const Poker::CClientGameState*>(storedState.get());
    if (newest == nullptr)
        newest = dynamic_cast<const Poker::CClientGameState*>(&drawingState());
    if (newest == nullptr || newest->chineseBatchCurrent == 0)
        return text;
    return tvl::base::formatArg(tvl::base::CStringUtf8("%1 (%2/%3)"), text, newest->chineseBatchCurrent,
                                newest->chineseBatchTotal);
}

tvl::base::CStringUtf8 CGameDataHelper::getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                                        bool* verticalFound) const {
    return skinNodeWithPreview(loader, "/table_preview", "/table", orientation, verticalFound,
                               m_chineseLayout ? "_chinese" : "",
                               isChineseGameType(m_tableInfo.GT) ? "table_chinese" : "table");
}

}  // namespace gui
}  // namespace Poker
