// The windows that live beside a table window (a tournament table's
// companion dialog, the tournament's lobby), the window's answer to a change
// of the log-in state, and the resynchronisation of its game state.

#include "clientcore/app/AppManager.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

cc::CAppManager* companionsManager() { return dynamic_cast<cc::CAppManager*>(cc::g_appManager); }

// Shown when hidden, then brought to the front; false without a window.
bool bringDialogForward(gui::IPokerDialog* dialog) {
    if (dialog == nullptr || !dialog->hasWindow()) return false;
    if (dialog->dialogWindow()->isHidden()) dialog->dialogWindow()->show(true);
    if (scl::IForm* form = dialog->dialogForm()) form->bringToFront();
    return true;
}

}  // namespace

void ITableDialogCommon::closeTableCompanionDialog() {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    cc::CAppManager* manager = companionsManager();
    if (table.tour == 0 || table.tableId == 0 || manager == nullptr) return;
    gui::IPokerDialog* companion = manager->findPokerDialog(gui::toDecimalString(table.tableId), false);
    // Another table's window never counts as this table's companion.
    if (companion == nullptr || companion == pokerDialog() ||
        dynamic_cast<gui::ITableDialogBase*>(companion) != nullptr)
        return;
    companion->closeDialog(-1);
}

gui::IPokerDialog* ITableDialogCommon::openTournamentLobbyDialog() {
    const std::uint32_t tournament = commonTableRecord().tour;
    cc::CAppManager* manager = companionsManager();
    if (tournament == 0 || manager == nullptr) return nullptr;
    gui::IPokerDialog* lobby = manager->findPokerDialog(gui::toDecimalString(tournament), false);
    if (lobby == nullptr || lobby == pokerDialog() || dynamic_cast<gui::ITableDialogBase*>(lobby) != nullptr)
        return nullptr;
    return lobby;
}

void ITableDialogCommon::bringLobbyForwardAfterLastTable(bool minimised) {
    if (minimised || openTableWindows().size() > 1) return;
    if (bringDialogForward(openTournamentLobbyDialog())) return;
    bringMainLobbyToFront();
}

void ITableDialogCommon::followLogInState(bool loggedIn) {
    if (loggedIn) {
        resyncGameState();
        return;
    }
    clearAntiBotStamp();
    m_antiBotAttemptsLeft = 3;
}

void ITableDialogCommon::resyncGameState() { checkSeatReconnect(); }

void ITableDialogCommon::onTableGameUpdated() {
    if (commonTableRecord().tour != 0) updateTournamentTexts();
    resyncGameState();
    if (gui::ITableDialogBase* base = tableBase()) base->CheckAnimationNeeded(false);
}

}  // namespace forms
}  // namespace Poker
