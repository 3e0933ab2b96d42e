// The table buttons and money items of the common table window beyond the
// seat and wait-list buttons: going away, the side tab buttons, adding and
// returning money, rebuys, the club table's resume, the rabbit hunt, and
// the click outside the floating panels.

#include "cdm/ClientDataModel.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

void ITableDialogCommon::showTableWarning(const CStringUtf8& text, const CStringUtf8& caption) {
    if (scl::IForm* form = tableForm()) form->showWarningMessageAsync(text, caption, scl::IForm::noCompletion);
}

void ITableDialogCommon::sendSitOutCommand() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || model->isTableEntryRequestPending(kRequestGoToAway, tableId(), entryIdx())) return;
    model->requestGotoAway(tableId(), entryIdx(), requester());
    forceControlsUpdate();
}

void ITableDialogCommon::sideTabButtonPushed(scl::IButton* button) {
    if (button == nullptr || m_tabButtons.pushedButton() == button) return;
    m_tabButtons.pushByDlgCtlId(controlId(button));
    selectSideTab(m_tabButtons.pushedButtonDlgCtlId());
}

void ITableDialogCommon::addMoneyButtonClicked() {
    if (commonTableRecord().tour == 0)
        addMoneyMenuItemClicked();
    else
        rebuyMenuItemClicked();
}

void ITableDialogCommon::addMoneyMenuItemClicked() {
    if (!canAddMoney()) {
        showTableWarning(commonText("error-message.table.maynot-get-money-out"), windowCaption());
        return;
    }
    m_seatCashDialogOpen = true;
    m_sittingDown = false;
    m_seatCashDialog = createAddMoneyDialog();
    // Without the dialog nothing comes back to clear the flag.
    if (m_seatCashDialog == nullptr) m_seatCashDialogOpen = false;
}

void ITableDialogCommon::returnMoneyMenuItemClicked() {
    if (!canReturnMoney()) {
        showTableWarning(commonText("error-message.table.maynot-return-money"), windowCaption());
        return;
    }
    m_returnCashDialogOpen = true;
    if (createReturnCashDialog() == nullptr) m_returnCashDialogOpen = false;
}

bool ITableDialogCommon::isRebuyAvailableNow() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data != nullptr && data->isRebuyAvailable();
}

bool ITableDialogCommon::isDoubleRebuyAvailableNow() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data != nullptr && data->isDoubleRebuyAvailable();
}

void ITableDialogCommon::rebuyMenuItemClicked() {
    if (!isRebuyAvailableNow()) {
        showTableWarning(commonText("error-message.table.maynot-make-rebuy"), windowCaption());
        return;
    }
    QPointer<QObject> guard = m_windowGuard;
    const bool guarded = !guard.isNull();
    askTableQuestion(commonText("confirmation-message.tournament.rebuy"), windowCaption(), CStringUtf8(), CStringUtf8(),
                     [this, guard, guarded](int result) {
                         if ((guarded && guard.isNull()) || !isAccepted(result) || !isWindowAlive()) return;
                         m_rebuyPromptArmed = false;
                         if (cdm::CClientDataModel* model = dataModel())
                             model->requestRebuy(commonTableRecord().tour, entryIdx(), 'R', requester());
                     });
}

void ITableDialogCommon::rebuy2xMenuItemClicked() {
    const auto text = [this](const char* own, const char* plain) {
        return hasCommonText(own) ? commonText(own) : commonText(plain);
    };
    if (!isDoubleRebuyAvailableNow()) {
        showTableWarning(text("error-message.table.maynot-make-rebuy-2x", "error-message.table.maynot-make-rebuy"),
                         windowCaption());
        return;
    }
    QPointer<QObject> guard = m_windowGuard;
    const bool guarded = !guard.isNull();
    askTableQuestion(text("confirmation-message.tournament.rebuy-2x", "confirmation-message.tournament.rebuy"),
                     windowCaption(), CStringUtf8(), CStringUtf8(), [this, guard, guarded](int result) {
                         if ((guarded && guard.isNull()) || !isAccepted(result) || !isWindowAlive()) return;
                         m_rebuyPromptArmed = false;
                         if (cdm::CClientDataModel* model = dataModel())
                             model->requestRebuy(commonTableRecord().tour, entryIdx(), '2', requester());
                     });
}

void ITableDialogCommon::rebuyAddonButtonClicked(scl::IButton* button) {
    scl::IWindow* window = liveWindow(button);
    if (window == nullptr) return;
    confirmRebuyOrAddon(window->getCtrlTag(), window->getText());
}

void ITableDialogCommon::resumeClubTableButtonClicked() {
    if (cdm::CClientDataModel* model = dataModel())
        model->requestResumeClubTableByOwner(commonTableRecord().club, tableId(), requester());
}

void ITableDialogCommon::rabbitHuntingButtonClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    Poker::CClientGameStateBase state;
    const bool haveSeat = readCurrentState(state) && state.clientIdx < state.seats.size();
    const bool bought = haveSeat && (state.seats[state.clientIdx].status & kSeatFlagRabbitBought) != 0;
    std::uint32_t price = 0;
    if (!bought && isFastRabbitHuntPurchase()) price = rabbitHuntPrice();
    if (price == 0 && model->isTableRequestPending(kRequestActivateRabbitHunting, tableId())) return;
    showControl(m_btnRabbitHunting, false);
    m_rabbitHuntingRequested = true;
    model->requestActivateRabbitHunting(tableId(), entryIdx(), price, requester());
}

void ITableDialogCommon::notImplementedButtonClicked() {
    showTableWarning("Not implmented yet!", "tarvoline");
}

void ITableDialogCommon::closeChildPanelsOutside(const scl::CPoint& point, int, int, bool& handled) {
    // A copy: closing a panel takes it out of the list.
    const std::vector<gui::IPokerPanel*> panels = m_floatingPanels;
    for (gui::IPokerPanel* panel : panels) {
        if (panel == nullptr || !panel->hasWindow() || panel->dialogWindow()->isHidden()) continue;
        // The panels lie on the table window, where the point is given.
        if (panel->dialogWindow()->getFramePosition().contains(point)) {
            handled = true;
            continue;
        }
        if (isInsuranceMiniPanel(panel)) {
            handled = true;
            continue;
        }
        if (auto* machine = dynamic_cast<ISpinAndGoSlotMachinePanel*>(panel)) machine->stopRolling();
        panel->closePanel(0);
    }
}

}  // namespace forms
}  // namespace Poker
