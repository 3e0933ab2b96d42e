// The table window's own record of whether its table is served by a live
// connection, kept by the data model's connection notifications and by a
// watch timer that compares it with the live connection every second.
//
// A lost connection is judged by the connection itself (the lobby server's
// connection is up and the client has been configured), never by a flag
// that stays set once the first connection was made: with such a flag a
// later loss would never show, and the action clock would run on.

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "cdm/ServerCB.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableForegroundQueue.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace forms {

namespace {

bool isRummyTableGame(std::int32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

const Poker::CTableInfoPermanent& connectionTableOf(ITableDialogCommon& common, gui::ITableDialogBase& base) {
    gui::CGameDataHelperBase* helper = base.gameDataHelper();
    return helper != nullptr ? helper->tableInfo() : common.commonTableRecord();
}

std::uint32_t connectionEntryOf(gui::ITableDialogBase& base) {
    gui::CGameDataHelperBase* helper = base.gameDataHelper();
    return helper != nullptr ? helper->m_playerEntryIdx : 0;
}

}  // namespace

tvl::base::logging::CLogger& tableCommonImplLogger() {
    static tvl::base::logging::CLogger logger("Client.TableCommonImpl");
    return logger;
}

bool CTableConnectionWatch::isServerConnected(ITableDialogCommon& common) {
    cdm::CClientDataModel* model = common.dataModel();
    return model != nullptr && model->isConfiguredOnce() && model->lobby().isConnected();
}

void CTableConnectionWatch::step(ITableDialogCommon& common, gui::IPokerDialog& dialog, gui::ITableDialogBase& base,
                                 scl::IForm& form) {
    const bool connected = isServerConnected(common);
    const std::uint32_t tableId = connectionTableOf(common, base).tableId;
    if (common.m_tableDisconnected && connected) {
        const cdm::CNotification made(cdm::ntConnected);
        TVL_LOG_INFO(tableCommonImplLogger(),
                     tvl::base::CStringUtf8("Reconnection detected by timer, table ID = ") +
                         tvl::base::CStringUtf8::fromUInt32(tableId));
        onConnected(common, dialog, base, made);
    } else if (common.m_tableConnected && !connected) {
        const cdm::CNotification made(cdm::ntDisconnected);
        TVL_LOG_INFO(tableCommonImplLogger(),
                     tvl::base::CStringUtf8("Disconnection detected by timer, table ID = ") +
                         tvl::base::CStringUtf8::fromUInt32(tableId));
        onDisconnected(common, dialog, base, form, made);
    }
}

void CTableConnectionWatch::onConnected(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                        gui::ITableDialogBase& base, const cdm::CNotification& notification) {
    static_cast<void>(notification);
    const Poker::CTableInfoPermanent& table = connectionTableOf(common, base);
    cdm::CClientDataModel* model = common.dataModel();
    if (table.tableId != 0 && model != nullptr && isServerConnected(common)) {
        common.m_tableConnected = true;
        common.m_tableDisconnected = false;
        common.m_disconnectReported = false;
        base.hideInfoTip();
        const std::uint32_t entry = connectionEntryOf(base);
        const std::uint64_t requester = common.requester();
        model->requestSubscribeTable(table.tableId, entry, model->tables().getTableText(table.tableId), requester);
        if (table.tour != 0) {
            model->requestSubscribeTournament(table.tour, requester, true);
            model->requestPlayerInTournamentStatus(table.tour, entry, requester);
        }
    }
    dialog.forceEnableControls();
}

void CTableConnectionWatch::onDisconnected(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                           gui::ITableDialogBase& base, scl::IForm& form,
                                           const cdm::CNotification& notification) {
    static_cast<void>(notification);
    const Poker::CTableInfoPermanent& table = connectionTableOf(common, base);
    if (table.tableId != 0 && !isServerConnected(common)) {
        if (!common.m_disconnectReported) {
            // Off unless the marketing service is configured; the event
            // carries the player and the table, nothing else.
            if (cc::g_appManager != nullptr) cc::g_appManager->sendCashGameNetworkHandlingEvent(table.tableId);
            common.m_disconnectReported = true;
        }
        common.m_tableConnected = false;
        common.m_tableDisconnected = true;
        common.stopCommonTimer(ITableDialogCommon::kTimerTableState);
        gui::CGameDataHelperBase* helper = base.gameDataHelper();
        if (helper != nullptr && !isRummyTableGame(table.GT)) {
            // A private copy of the shown state, without the client's seat.
            const Poker::CClientGameStateBase& shown = helper->drawingState();
            std::shared_ptr<Poker::CClientGameStateBase> copy;
            if (const auto* full = dynamic_cast<const Poker::CClientGameState*>(&shown))
                copy = std::make_shared<Poker::CClientGameState>(*full);
            else
                copy = std::make_shared<Poker::CClientGameStateBase>(shown);
            copy->clearClientSeat();
            helper->setDrawingState(copy);
        }
        dialog.forceEnableControls();
        if (helper != nullptr) {
            // The action clock stops.
            helper->m_actionTimeLeftMs = 0;
            helper->m_actionTimeTotalMs = 0;
            helper->restartActionTimer();
        }
        gui::ITableScene* scene = base.tableScene();
        if (scene == nullptr || !scene->isAnimating()) gui::CTableForegroundQueue::removeForm(&form);
        base.showInfoTip(dialog.getText("dlg.table.disconnected"));
    }
    dialog.forceEnableControls();
}

}  // namespace forms
}  // namespace Poker
