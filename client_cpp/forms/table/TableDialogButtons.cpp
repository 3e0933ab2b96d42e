// The poker window's handling of a button click after the common part: its
// own buttons, the report of an action button's use, and the quick
// bet-amount buttons on the table, which set the amount and bet or raise at
// once. And two small displays: the jackpot label, and the bank-up display
// that holds back the end-of-tournament message while it is up.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/ichangecashbutton.h"
#include "scl/ui/scltimer.h"
#include "utils/PokerFormatter.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace forms {

namespace {

enum : std::int32_t { kQuickBet = 8, kQuickRaise = 9 };
enum : int { kConfirmPlayingButton = 11705, kBankUpInfoButton = 11728 };

// The usage event of each move an action button reports.
struct SActionEvent {
    std::int32_t action;
    const char* name;
};
const SActionEvent kActionEvents[] = {{1, "Fold"}, {2, "Check"}, {3, "Call"}, {28, "All-in"}};

}  // namespace

void ITableDialog::openBankUpInfo() {
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (model == nullptr) return;
    const tvl::base::CStringUtf8 url = model->miniConfig().getEndpointUrl(tvl::base::CStringUtf8("BankUpInfoURL"), false);
    if (url.empty()) return;
    // The page opens with the player's session: only an https page of a
    // host the room trusts.
    if (!model->miniConfig().isTrustedUrl(url)) {
        TVL_LOG_WARN(tableCommonLogger(),
                     tvl::base::CStringUtf8("The bank-up page ") + url + " is not an https page of a trusted host");
        return;
    }
    m_common.openWebPage(url);
}

void ITableDialog::onButtonAfterCommon(scl::IButton* button) {
    scl::IWindow* window = scl::WIN(button);
    if (window == nullptr || !window->isWindow()) return;
    switch (window->getCtrlId()) {
        case kConfirmPlayingButton: sendCommand(); return;
        case kBankUpInfoButton: openBankUpInfo(); return;
        case kClearFrontId: case kClearMiddleId: case kClearBackId: updateChineseCards(button); return;
        case kToggleSortCardsId: toggleCardsOrder(); return;
        case kShowChineseCombId: showChineseCombinationsPanel(true); return;
        case kHideChineseCombId: showChineseCombinationsPanel(false); return;
        default: break;
    }
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    auto* quick = dynamic_cast<gui::IChangeCashButton*>(button);
    if (!config.useAdvancedBetSliderLogic() || quick == nullptr) return;
    const CClientGameState* state = gameState();
    CTableStakeControlsContainer* container = stakeControls();
    if (state == nullptr || container == nullptr || state->clientIdx >= state->seats.size()) return;
    const Poker::CClientSeat& seat = state->seats[state->clientIdx];
    if (config.useChangeCashButtonsOnTable()) {
        switch (quick->getType()) {
            case gui::cbtMin:
                container->setAmount(state->availableActions.count(kQuickRaise) != 0 ? state->minRaiseFunds
                                                                                : state->stepFunds,
                                     seat.bet);
                break;
            case gui::cbtBank: container->setPotFraction(1.0); break;
            case gui::cbtAllIn: container->setAmount(std::min(state->maxRaiseFunds, seat.stack), seat.bet); break;
            case gui::cbtBB: container->setBigBlinds(quick->m_bigBlinds); break;
            case gui::cbt13: container->setPotFraction(1.0 / 3.0); break;
            case gui::cbt12: container->setPotFraction(0.5); break;
            case gui::cbt23: container->setPotFraction(2.0 / 3.0); break;
            case gui::cbt34: container->setPotFraction(0.75); break;
            case gui::cbtPercent: container->setPotFraction(static_cast<double>(quick->m_percent) / 100.0); break;
            default: return;  // a button without an amount is never shown
        }
    }
    if (state->availableActions.count(kQuickRaise) != 0)
        performPlayerAction(kQuickRaise, false, false);
    else if (state->availableActions.count(kQuickBet) != 0)
        performPlayerAction(kQuickBet, false, false);
}

void ITableDialog::reportActionEvent(std::int32_t action) {
    gui::CGameDataHelper* helper = dataHelper();
    if (cc::g_appManager == nullptr || helper == nullptr) return;
    for (const SActionEvent& row : kActionEvents)
        if (row.action == action) {
            cc::g_appManager->sendTableEvent(helper->tableInfo().tableId, helper->drawingState().gameId,
                                             tvl::base::CStringUtf8(row.name));
            return;
        }
}

void ITableDialog::updateJackpotLabel() {
    scl::IWindow* label = controlWindow(EControl::JackpotLabel);
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    gui::CGameDataHelper* helper = dataHelper();
    if (label == nullptr || !label->isWindow() || model == nullptr || helper == nullptr) return;
    // A copy of the figures, taken under the store's lock.
    const cdm::CLobbyState figures = model->credentials().getLobbyState();
    label->setText(PokerFormatter::formatMoney(figures.badBeatJackpot, helper->tableInfo().MT, true, true, false));
}

bool ITableDialog::isBankUpDisplayShown() const {
    scl::CTimersHolder* timers = m_base.tableTimers();
    scl::CTimer* timer = timers != nullptr ? timers->getTimer(kBankUpDisplayTimer) : nullptr;
    return timer != nullptr && timer->isActive();
}

bool ITableDialog::holdTournamentEndMessage(bool proposeRematch) {
    if (!isBankUpDisplayShown()) return false;
    // The common part keeps the message's text until it is shown.
    m_heldTournamentEndRematch = proposeRematch;
    return true;
}

void ITableDialog::hideBankUpDisplay() {
    if (scl::CTimersHolder* timers = m_base.tableTimers()) timers->stopTimer(kBankUpDisplayTimer);
    for (EControl control : {EControl::BankUpBackground, EControl::BankUpMultiplier, EControl::BankUpJackpot}) {
        scl::IWindow* window = controlWindow(control);
        if (window != nullptr && window->isWindow()) window->show(false);
    }
    if (!m_common.m_prizeMessageText.empty()) m_common.showTournamentEndWithPrizeMessage(m_heldTournamentEndRematch);
}

}  // namespace forms
}  // namespace Poker
