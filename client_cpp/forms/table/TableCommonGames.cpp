// A new hand and a new betting round at the table window.

#include "cdm/ClientDataModel.h"
#include "clientcore/app/LocalData.h"
#include "common/game/ClientGameStateBase.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/scltimer.h"

namespace Poker {
namespace forms {

void CTableGameStart::onGameNew(ITableDialogCommon& common, gui::ITableDialogBase& base) {
    base.updateSeats(true, true);
    gui::CGameDataHelperBase* helper = base.gameDataHelper();
    Poker::CClientGameStateBase state;
    if (helper != nullptr && common.readCurrentState(state) && state.gameId != 0) {
        // The hand history proposes the last game that started anywhere.
        cc::CSettings().setUInt(kLastGameIdKey, state.gameId);
        helper->m_clientGameId = helper->isClientInHand(false) ? state.gameId : 0;
        helper->m_clientTurnNoticed = false;
    }
    if (common.m_statProcessor) common.m_statProcessor->update();
    const Poker::CTableInfoPermanent& table = common.commonTableRecord();
    // A tournament table renews its copy of the level block with each hand.
    if (table.tour != 0) common.refreshTournamentExtraInfo(true);
    if (table.tour == 0) {
        cdm::CClientDataModel* model = common.dataModel();
        scl::CTimersHolder* timers = common.commonTimers();
        const bool waiting = common.isLoggedIn() && model != nullptr &&
                             model->tables().isPlayerInWaitList(table.tableId, common.ownPlayerId());
        if (timers != nullptr) {
            if (!waiting)
                timers->stopTimer(ITableDialogCommon::kTimerTableState);
            else if (timers->getTimer(ITableDialogCommon::kTimerTableState) == nullptr)
                timers->startTimer(ITableDialogCommon::kTimerTableState, kTableStatePollMs, true);
        }
    }
    common.m_rabbitHuntingRequested = false;
}

void ITableDialogCommon::renewStatProcessor() {
    gui::ITableDialogBase* base = getTableBase();
    gui::IPokerDialog* dialog = pokerDialog();
    // The old processor lets go of the list before the new one takes it.
    m_statProcessor.reset();
    m_statProcessor = std::make_unique<utils::CTableStatProcessor>(
        base != nullptr ? base->gameDataHelper() : nullptr, dialog, m_reStatistics.get(), m_lvStatistics.get());
}

void ITableDialogCommon::renewInfoTextBuilder() {
    gui::ITableDialogBase* base = getTableBase();
    gui::IPokerDialog* dialog = pokerDialog();
    m_infoTextBuilder = std::make_unique<utils::CTableInfoTextBuilder>(
        base != nullptr ? base->gameDataHelper() : nullptr, dialog != nullptr ? &dialog->getResLoader() : nullptr,
        dialog, m_reInfo.get());
}

void ITableDialogCommon::buildTableInfoText() {
    if (!m_infoTextBuilder) return;
    // A skin applied to this table after it was set up has a loader of its
    // own (and the one the builder was made with may be gone): the text is
    // read from the skin the window shows now.
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog != nullptr && m_infoTextBuilder->resLoader() != &dialog->getResLoader()) renewInfoTextBuilder();
    m_infoTextBuilder->buildTableInfoText();
}

void CTableGameStart::onGameNewRound(ITableDialogCommon& common, gui::ITableDialogBase& base) {
    base.updateSeats(false, false);
    common.updateBetControls();
}

}  // namespace forms
}  // namespace Poker
