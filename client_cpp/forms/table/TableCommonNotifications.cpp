// Which handler of the table window a notification of the data model goes
// to: one table keyed by the notification's kind, each row with the
// condition under which it applies; the first row whose kind and condition
// match names the handler. And the small handlers that only forward.

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "cdm/stores/PlayerAccountData.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

using NH = ETableNotification;

enum class ERouteWhen {
    always,
    replyToThisWindow,  // a reply to a request of this window of the row's request type
    messageType,        // a server message of the row's type
    ownTournament,      // object id: the table's tournament
    ownTable,           // object id: the table
    ownTableGame,       // object id: the table, addressed to the window's game data helper
};

struct SRoute {
    std::uint32_t kind;
    ERouteWhen when;
    std::int32_t type;  // request or message type for the conditions that compare one
    ETableNotification handler;
};

// Message types compared.
constexpr std::int32_t kMsgChat = 0;
constexpr std::int32_t kMsgReserveSeat = 162;
constexpr std::int32_t kMsgSitDownBuyInRange = 191;
constexpr std::int32_t kMsgPlayEx = 307;
constexpr std::int32_t kMsgDestroyTableForClub = 506;
constexpr std::int32_t kMsgClubTableParticipationRequest = 522;

// In the order in which the rows are tried.
const SRoute kRoutes[] = {
    {2, ERouteWhen::always, 0, NH::connected},
    {3, ERouteWhen::always, 0, NH::disconnected},
    {10, ERouteWhen::replyToThisWindow, kMsgSitDownBuyInRange, NH::sitDownBuyInRange},
    {14, ERouteWhen::always, 0, NH::lobbyStateUpdated},
    {15, ERouteWhen::always, 0, NH::authorizationStateUpdated},
    {16, ERouteWhen::always, 0, NH::accountUpdated},
    {22, ERouteWhen::always, 0, NH::seatReserved},
    {51, ERouteWhen::always, 0, NH::playerSeated},
    {73, ERouteWhen::always, 0, NH::customTextMessage},
    {95, ERouteWhen::always, 0, NH::lobbyChatUnread},
    {10, ERouteWhen::replyToThisWindow, kMsgChat, NH::chatReply},
    {10, ERouteWhen::replyToThisWindow, kMsgPlayEx, NH::playActionReply},
    {10, ERouteWhen::replyToThisWindow, kMsgDestroyTableForClub, NH::destroyClubTableReply},
    {10, ERouteWhen::replyToThisWindow, kMsgReserveSeat, NH::reserveSeatReply},
    {9, ERouteWhen::messageType, kMsgClubTableParticipationRequest, NH::clubTableParticipationRequest},
    {32, ERouteWhen::ownTournament, 0, NH::tournamentUpdated},
    {39, ERouteWhen::ownTournament, 0, NH::tournamentLevelUpdate},
    {23, ERouteWhen::ownTable, 0, NH::gameUpdated},
    {17, ERouteWhen::ownTable, 0, NH::tableUpdated},
    {40, ERouteWhen::ownTournament, 0, NH::playerTournamentStatus},
    {44, ERouteWhen::ownTournament, 0, NH::tournamentCommandDone},
    {45, ERouteWhen::ownTournament, 0, NH::tournamentCommandFailed},
    {42, ERouteWhen::ownTournament, 0, NH::rebuyNotification},
    {43, ERouteWhen::ownTournament, 0, NH::rebuyNotification},
    {56, ERouteWhen::ownTournament, 0, NH::rebuyNotification},
    {83, ERouteWhen::ownTable, 0, NH::gameStepsStored},
    {24, ERouteWhen::ownTableGame, 0, NH::gameNew},
    {25, ERouteWhen::ownTableGame, 0, NH::gameNewRound},
    {26, ERouteWhen::ownTableGame, 0, NH::gameActionsChanged},
    {28, ERouteWhen::ownTableGame, 0, NH::gameWaitStarted},
    {29, ERouteWhen::ownTableGame, 0, NH::gameDealStarted},
    {30, ERouteWhen::ownTableGame, 0, NH::gameShowDownStarted},
    {31, ERouteWhen::ownTableGame, 0, NH::gameShowResultsStarted},
    {111, ERouteWhen::ownTable, 0, NH::mixedGameTypeChanged},
    {61, ERouteWhen::always, 0, NH::playerDataChanged},
    {66, ERouteWhen::always, 0, NH::tableWindowsChanged},
    {67, ERouteWhen::always, 0, NH::tableWindowsChanged},
    {72, ERouteWhen::always, 0, NH::lobbyCustomTextMessage},
    {74, ERouteWhen::always, 0, NH::otherTableChanged},
    {9, ERouteWhen::always, 0, NH::serverMessage},
};

std::int32_t typeOf(const std::shared_ptr<Poker::CMessage>& message) {
    return message ? static_cast<std::int32_t>(message->getType().getId()) : -1;
}

}  // namespace

ETableNotification findTableNotificationHandler(ITableDialogCommon& common, const cdm::CNotification& notification) {
    const std::uint32_t kind = notification.getKind();
    gui::ITableDialogBase* base = common.getTableBase();
    gui::CGameDataHelperBase* helper = base != nullptr ? base->gameDataHelper() : nullptr;
    const Poker::CTableInfoPermanent& table = helper != nullptr ? helper->tableInfo() : common.commonTableRecord();
    for (const SRoute& route : kRoutes) {
        if (route.kind != kind) continue;
        bool holds = false;
        switch (route.when) {
            case ERouteWhen::always: holds = true; break;
            case ERouteWhen::replyToThisWindow:
                holds = notification.getRequester() == common.requester() &&
                        typeOf(notification.getRequest()) == route.type;
                break;
            case ERouteWhen::messageType: holds = typeOf(notification.getMessage()) == route.type; break;
            case ERouteWhen::ownTournament: holds = notification.getObjectId() == table.tour; break;
            case ERouteWhen::ownTable: holds = notification.getObjectId() == table.tableId; break;
            case ERouteWhen::ownTableGame:
                holds = notification.getObjectId() == table.tableId && helper != nullptr &&
                        notification.getRequester() ==
                            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&helper->m_cursor));
                break;
        }
        if (holds) return route.handler;
    }
    return NH::none;
}

void onTableChatReply(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IForm& form,
                      const cdm::CNotification& notification) {
    const std::shared_ptr<Poker::CMessage>& request = notification.getRequest();
    scl::IWindow* input = scl::WIN(common.m_reChatEdit.get());
    if (!request || input == nullptr || !input->isWindow()) return;
    if (cdm::fieldValue<unsigned int>(*request, "tableId") != common.tableId()) return;
    const std::shared_ptr<Poker::CMessage>& reply = notification.getMessage();
    if (typeOf(reply) == 1 && cdm::fieldValue<int>(*reply, "resultCode") == 0) input->setText({});
    dialog.forceEnableControls();
    if (form.isActiveForm(false))
        input->setFocus();
    else
        common.m_focusTarget = input;
}

void onTableClubParticipationRequest(ITableDialogCommon& common, gui::IPokerDialog& dialog,
                                     const cdm::CNotification& notification) {
    const std::shared_ptr<Poker::CMessage>& message = notification.getMessage();
    if (!message) return;
    const Poker::CTableInfoPermanent& table = common.commonTableRecord();
    if (cdm::fieldValue<unsigned int>(*message, "clubId") == table.club &&
        cdm::fieldValue<unsigned int>(*message, "tableId") == table.tableId)
        dialog.forceEnableControls();
}

void onTableGameStepsStored(ITableDialogCommon& common, const cdm::CNotification& notification) {
    gui::ITableDialogBase* base = common.getTableBase();
    gui::CGameDataHelperBase* helper = base != nullptr ? base->gameDataHelper() : nullptr;
    if (helper == nullptr || notification.getIntParam() == 0) return;
    // The helper walks the stored game itself: new steps of the game it
    // plays are more steps to play.
    if (notification.getUIntProperty("gameId") == helper->m_cursor.gameId) base->CheckAnimationNeeded(false);
}

void onTableAuthorizationState(ITableDialogCommon& common, gui::IPokerDialog& dialog) {
    scl::IWindow* account = scl::WIN(common.m_btnAccount.get());
    const bool captioned = account != nullptr && account->isWindow();
    cdm::CClientDataModel* model = common.dataModel();
    const bool loggedIn = common.isLoggedIn() && model != nullptr;
    common.followLogInState(loggedIn);
    if (!loggedIn) {
        if (captioned) account->setText(dialog.getText("dlg.mainlobby.btn-login"));
    } else if (captioned) {
        const cdm::CPlayerAccountData data = model->playerData().getAccountData();
        account->setText(tvl::base::formatArg(dialog.getString("dlg.mainlobby.btn-account"),
                                              utils::nickOrDisplayName(data.nickName, data.displayName)));
    }
    dialog.forceEnableControls();
}

bool onTableDestroyClubReply(ITableDialogCommon& common, const cdm::CNotification& notification) {
    const std::shared_ptr<Poker::CMessage>& reply = notification.getMessage();
    const std::shared_ptr<Poker::CMessage>& request = notification.getRequest();
    if (!reply || !request || common.m_tableClosedHandled) return false;
    if (cdm::fieldValue<int>(*reply, "resultCode") != 0 ||
        cdm::fieldValue<unsigned int>(*request, "tableId") != common.tableId())
        return false;
    const Poker::CTableInfoPermanent& table = common.commonTableRecord();
    if (table.club != 0) {
        if (cdm::CClientDataModel* model = common.dataModel()) {
            model->tables().eraseTable(table.tableId);
            // The club's list of tables changed.
            model->notificationQueue().push(std::make_unique<cdm::CNotification>(cdm::ntClubTablesUpdated, table.club));
        }
    }
    return true;
}

}  // namespace forms
}  // namespace Poker
