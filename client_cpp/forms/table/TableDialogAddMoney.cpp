// The add-money prompt: a player whose chips at a cash table have run down
// to what a hand needs is offered the add-money dialog by the window itself,
// once per game.

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameStateBase.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {

namespace detail_table_add_money {

// The table charges a fixed rake per hand.
constexpr std::uint32_t kTableFlagFixedRakePerHand = 0x400;

}  // namespace detail_table_add_money

using namespace detail_table_add_money;

std::int64_t ITableDialog::addMoneyThreshold() const {
    gui::CGameDataHelper* helper = dataHelper();
    std::int64_t threshold = tableMinimumAmount() - 1;
    if (helper == nullptr) return threshold;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // A table that takes a fixed rake from every hand needs a chip more
    // than the rake to deal the player in.
    if ((table.tableFlags & kTableFlagFixedRakePerHand) != 0 && table.fixedRakePerHandValue >= 1 &&
        table.useFixedRakePerHand == 'E' && table.fixedRakePerHandValue >= threshold)
        threshold = table.fixedRakePerHandValue + 1;
    return threshold;
}

void ITableDialog::checkToShowAddMoneyDlg(std::int64_t threshold) {
    gui::CGameDataHelper* helper = dataHelper();
    Poker::CClientGameStateBase state;
    if (helper == nullptr || !m_common.readCurrentState(state)) return;
    const bool seated = state.clientIdx != kNoSeatIndex;
    const Poker::CClientSeat* seat = seated ? &state.seats.at(state.clientIdx) : nullptr;
    const std::int64_t chips = seat != nullptr ? seat->stack + seat->bet : 0;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();

    // A club buy-in waits for the club owner: nothing until chips arrive.
    if (table.club != 0 && (m_common.m_moneyRuleFlag1 || m_common.m_moneyRuleFlag2)) {
        if (chips > 0) m_common.m_moneyRuleFlag1 = m_common.m_moneyRuleFlag2 = false;
        return;
    }
    if (seat == nullptr) return;
    const bool chinese =
        isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType));

    if (m_addMoneyPromptGameId != 0) {
        // The prompt of an earlier game stands until the player is dealt in
        // again with chips and present.
        if (m_addMoneyPromptGameId > state.gameId) return;
        const bool playing = state.tableState == 1 || state.tableState == 2 || (state.tableState == 3 && !chinese);
        if (!playing) return;
        if ((seat->status & Poker::SEAT_DEALT) != 0 && chips >= 1 && (seat->status & Poker::SEAT_AWAY) == 0)
            m_addMoneyPromptGameId = 0;
        return;
    }

    if (!m_common.canAddMoney() || m_common.m_sitDownFailed) return;
    if ((seat->status & Poker::SEAT_S) != 0 || (seat->status2 & Poker::SEAT2_P) != 0) return;
    if (state.tableState != 0 && state.tableState != 3) return;
    if (chinese && (seat->status & Poker::SEAT_C) != 0) {
        cdm::CClientDataModel* model = m_dialog.dataModelPtr();
        const std::int64_t minimumBuyIn = model != nullptr ? model->tables().getTableBuyInRange(table.tableId).first : 0;
        if (chips > threshold && seat->stack >= minimumBuyIn) return;
    } else if (chips > threshold) {
        return;
    }

    m_addMoneyPromptGameId = state.gameId;
    if (scl::IForm* form = m_dialog.dialogForm()) form->requestUserAttention(false);
    // The dialog opens after the update that decided it.
    ITableDialogCommon* common = &m_common;
    m_dialog.invokeLater([common] { common->addMoneyMenuItemClicked(); }, true);
}

}  // namespace forms
}  // namespace Poker
