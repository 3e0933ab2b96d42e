// The seat and wait-list buttons of the common table window: back from away,
// sit down, a random seat, stand up, and joining or leaving the wait list.

#include <chrono>
#include <thread>

#include "cdm/ClientDataModel.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

bool ITableDialogCommon::isLoggedIn() {
    cdm::CClientDataModel* model = dataModel();
    return model != nullptr && model->playerData().getPlayerId() != 0;
}

void ITableDialogCommon::forceControlsUpdate() {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) dialog->forceEnableControls();
}

void ITableDialogCommon::backButtonClicked(int controlId) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || model->isTableEntryRequestPending(kRequestReturnFromAway, tableId(), entryIdx())) return;
    if (controlId == kBackAnywhereButtonId) {
        sitInOnAllTablesMenuItemClicked();
        return;
    }
    model->requestReturnFromAway(tableId(), entryIdx(), requester());
}

void ITableDialogCommon::sitDownButtonClicked(std::uint64_t seat) {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    if (seat != kNoSeat && data != nullptr && seat < data->drawingState().seats.size() && data->canTakeSeat(seat)) {
        if (isLoggedIn()) {
            takeSeat(seat, false);
            const Poker::CTableInfoPermanent& table = commonTableRecord();
            if ((table.tableFlags & kTableFlagTimeBased) != 0) m_leaveMethod = table.tbtRakeSchema == 'W' ? 'N' : 'C';
        } else {
            m_sittingDown = true;
            requestLogin([this, seat] { sitDownButtonClicked(seat); });
            m_sittingDown = false;
        }
    }
    m_sitDownDialogPending = false;
}

void ITableDialogCommon::takeRandomSeatButtonClicked(int attempt) {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.seats.empty()) {
        // The seats are not known yet: try again shortly, a hundred times.
        if (++attempt > kRandomSeatAttempts) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        queueCall([this, attempt] { takeRandomSeatButtonClicked(attempt); });
        return;
    }
    if (state.clientIdx != kNoSeat) return;
    if (!isLoggedIn()) {
        requestLogin([this, attempt] { takeRandomSeatButtonClicked(attempt); });
        return;
    }
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t playerId = model ? model->playerData().getPlayerId() : 0;
    for (std::size_t i = 0; i < state.seats.size(); ++i)
        if (state.seats[i].playerId == playerId) {
            sitDownButtonClicked(i);
            return;
        }
    for (std::size_t i = 0; i < state.seats.size(); ++i)
        if (state.seats[i].playerId == 0) {
            sitDownButtonClicked(i);
            return;
        }
    forceControlsUpdate();
}

void ITableDialogCommon::standUpButtonClicked(char leaveMethod) {
    switch (commonTableRecord().GT) {
        case 70: case 73: case 76: case 77: case 78: case 85:
            if (isStandUpButtonEnabled()) standUpFromTable(leaveMethod);
            return;
        default:
            break;
    }
    const CStepGuard guard = stepGuard();
    askTableQuestion(commonText("confirmation-message.table.standup"), windowCaption(), CStringUtf8(), CStringUtf8(),
                     [this, guard, leaveMethod](int result) {
                         if (!guard.exists()) return;
                         if (isAccepted(result) && isStandUpButtonEnabled()) standUpFromTable(leaveMethod);
                     });
}

void ITableDialogCommon::joinWaitListButtonClicked() {
    if (commonTableRecord().tour != 0) return;
    if (!isLoggedIn()) {
        requestLogin([this] { joinWaitListButtonClicked(); });
        return;
    }
    if ((commonTableRecord().tableFlags & kTableFlagPassword) != 0) {
        const CStepGuard guard = stepGuard();
        requestTablePassword([this, guard](const CStringUtf8& password) {
            if (!guard.alive()) return;
            joinWaitList(password);
        });
        return;
    }
    joinWaitList(CStringUtf8());
}

void ITableDialogCommon::joinWaitList(const CStringUtf8& password) {
    cdm::CClientDataModel* model = dataModel();
    if (!model || model->tables().isPlayerInWaitList(tableId(), model->playerData().getPlayerId())) return;
    model->requestJoinWaitList(tableId(), password, requester());
    forceControlsUpdate();
}

void ITableDialogCommon::leaveWaitList() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || commonTableRecord().tour != 0 || !isLoggedIn()) return;
    if (!model->tables().isPlayerInWaitList(tableId(), model->playerData().getPlayerId())) return;
    model->requestLeaveWaitList(tableId(), requester());
    forceControlsUpdate();
}

// --- closing ----------------------------------------------------------------------------------

void ITableDialogCommon::onTableWindowClosing(bool minimised) {
    // The server's closing of the table is forgotten with the window.
    m_tableClosedHandled = false;
    m_closedByPlayTimeLimit = false;
    if (gui::IPokerDialog* games = m_miniGamesWindow) {
        m_miniGamesWindow = nullptr;
        closeMiniGamesWindow(games);
    }
    std::vector<SChildPanel> panels;
    panels.swap(m_childPanelList);
    for (SChildPanel& entry : panels) gui::destroyPanel(entry.panel);
    closeTableCompanionDialog();
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    cdm::CClientDataModel* model = dataModel();
    // A window that hands its seat over to another one (a tournament's new
    // table) keeps the table; every other window leaves it.
    if (table.tableId != 0 && !m_keepSubscription && model != nullptr) {
        model->requestUnsubscribeTable(table.tableId, entryIdx(), static_cast<std::uint8_t>(m_leaveMethod),
                                       requester());
        // Each window withdraws its own subscription of the tournament; the
        // data model tells the server once the last window of it is gone.
        if (table.tour != 0) model->requestUnsubscribeTournament(table.tour, requester());
    }
    if (scl::IWindow* input = scl::WIN(m_reChatEdit.get()); input != nullptr && input->isWindow()) input->setText({});
    destroySitOutPanel();
    bringLobbyForwardAfterLastTable(minimised);
}

}  // namespace forms
}  // namespace Poker
