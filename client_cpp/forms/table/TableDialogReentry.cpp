// The poker window's part of three common operations: an insurance panel
// shown anew when the skin is loaded again, the re-entry at a fast-fold cash
// table, and the stake controls' kept amount after the client's funds moved.

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameStateBase.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/OfferRecords.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogOffers.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace Poker {
namespace forms {

bool ITableDialog::showInsurancePanelAgain(gui::IPokerPanel* panel) {
    auto* insurance = dynamic_cast<IInsuranceMiniPanel*>(panel);
    if (insurance == nullptr) return false;
    // The offer with the time it has left, and what the player chose so far.
    Poker::CInsuranceOffer offer = insurance->offer();
    offer.timeout = insurance->secondsLeft();
    const CInsuranceDecision decision = insurance->decision();
    showInsurancePanel(offer, insurance->isFull(), decision);
    return true;
}

void ITableDialog::reenterFastFoldTable() {
    gui::CGameDataHelper* helper = dataHelper();
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (helper == nullptr || model == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (table.tour != 0 || (table.tableFlags & ITableDialogCommon::kTableFlagFast) == 0) return;
    std::uint64_t entry = 0;
    if (!m_common.getClientFirstLeftEntryIndex(entry) && !m_common.getClientExtraEntryIndex(entry)) return;
    if (!(entry < table.ffMaxEntries)) return;
    model->requestSelectTable(table.tableId, static_cast<std::uint32_t>(entry), model->tables().getTableText(table.tableId),
                              m_common.requester());
}

void ITableDialog::onOwnFundsEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) {
    if (event.seatIdx == ITableDialogCommon::kNoSeat || event.seatIdx != state.clientIdx ||
        event.type == kTableMessageEvent)
        return;
    if (CTableStakeControlsContainer* container = stakeControls()) container->clearSavedAmount();
}

}  // namespace forms
}  // namespace Poker
