// The application manager's switch over the notifications of the data
// model: its own handlers first, then the core's for every notification; and
// the handlers that belong to no larger flow (tournament invitations, game
// reports, replay requests, the end of a tournament for the player, the
// custom sound settings). A tournament's start (kind 34) leads to the
// question whether to play it; new currencies (kind 79) to the money types
// of the lobby's list filters.

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/StringBundle.h"
#include "common/protocol/Message.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_dispatch {

std::uint32_t typeOf(const std::shared_ptr<CMessage>& message) {
    return message ? message->getType().getId() : 0;
}

CStringUtf8 dispatchText(const char* key) { return CStringsBundle::instance().getString(CStringUtf8(key)); }

}  // namespace detail_dispatch

using namespace detail_dispatch;

void CAppManager::onNotification(const cdm::CNotification* n) {
    const bool own = n->getRequester() == requesterOf(this);
    switch (n->getKind()) {
        case cdm::ntSkinChanged:
            if (n->getIntParam() == 0) dropCountryIcons();
            break;
        case cdm::ntCountryListUpdated: dropCountryIcons(); break;
        case cdm::ntMessage:
            if (typeOf(n->getMessage()) == 53) onNTGameReport(n);  // GameReport
            break;
        case cdm::ntResponse: {
            const std::uint32_t request = typeOf(n->getRequest());
            if (request == 267) {  // ClientPlayNowRequest
                if (own) onNTPlayNowResponse(n);
            } else if (request == 385 || request == 387) {  // CustomOptionsQuery, GetFullPlayerOptionsList
                if (own) onCustomOptionsResponse(n);
            } else {
                onTableSelectResponse(n);
            }
            break;
        }
        case cdm::ntAccountUpdated: onNTAccountUpdated(); break;
        case cdm::ntTableGoto: onNTGoToTable(n); break;
        case cdm::ntTablesListUpdated: onNTTablesListUpdated(n); break;
        case cdm::ntTableSeatReserved: onNTTableSeatReserved(n); break;
        case cdm::ntTournamentUpdated: onNTTournamentUpdated(n); break;
        case cdm::ntTournamentStarted: onNTTournamentStarted(n); break;
        case cdm::ntTournamentInvite: onNTTournamentInvite(n); break;
        case cdm::ntTournamentSitDown: onNTTournamentSitDown(n); break;
        case cdm::ntPlayerFoundTablesUpdated: onNTPlayerFoundTablesUpdated(n); break;
        case 51: onNTClientSatDown(n); break;
        case 59: onNTAvatarUnavailable(n); break;
        case 62: onSeatReservationAnswer(n); break;
        case 76:
            // The sound settings page saved the player's own sounds.
            for (CCustomSound& sound : CSoundProvider::instance().m_customSounds) sound.load();
            break;
        case cdm::ntCurrenciesUpdate: updateListFilterMoneyTypes(); break;
        case 82: onNTOpenTableReplay(n); break;
        case 108: onNTTournamentFinished(n); break;
        default: break;
    }
    CCoreAppManager::onNotification(n);
}

void CAppManager::onNTTournamentInvite(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const std::uint32_t tournamentId = n->getObjectId();
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId || tournamentId == 0) return;
    const std::uint32_t entry = n->getUIntParam();
    if (!isDontOpenTournLobbyOnStart() && entry == 0 && tournament.prizeDistribution != 'P' && m_helper != nullptr) {
        gui::IPokerDialog* lobby =
            m_helper->showTournamentLobby(model, pump(), tournamentId, tournament.playerRegistered, this);
        if (lobby != nullptr) {
            model->requestTournamentConfirm(tournamentId, 0, requesterOf(lobby));
            return;
        }
    }
    model->requestTournamentConfirm(tournamentId, entry, requesterOf(this));
}

void CAppManager::onNTGameReport(const cdm::CNotification* n) {
    if (auto* forms = dynamic_cast<IAppManagerFormsHelper*>(m_helper))
        forms->showGameReport(dataModel(), pump(), n->getMessage());
}

void CAppManager::onNTOpenTableReplay(const cdm::CNotification* n) {
    // A tag that is no table id names no replay.
    const CStringUtf8& tag = n->getTag();
    std::uint32_t tableId = 0;
    for (const char* c = tag.c_str(); *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || tableId > (0xFFFFFFFFu - 9) / 10) return;
        tableId = tableId * 10 + static_cast<std::uint32_t>(*c - '0');
    }
    if (tableId == 0) return;
    gui::IPokerDialog* window = showTableReplay(tableId, 0, n->getObjectId());
    if (auto* replay = dynamic_cast<ITableReplayControl*>(window)) replay->setSeatsRotation(0, false);
}

void CAppManager::onNTTournamentFinished(const cdm::CNotification* n) {
    const std::uint32_t tournamentId = n->getObjectId();
    const std::uint32_t tableId = n->getUIntProperty("tableId");
    const std::uint32_t entry = n->getUIntProperty("playerEntryIdx");
    const bool withPrize = n->getIntProperty("withPrize") == 1;
    const CStringUtf8& message = n->getProperty("text");
    const bool proposeRematch = n->getIntProperty("proposeRematch") == 1;
    if (tournamentId != 0) {
        for (gui::IPokerDialog* dialog : collectTableDialogs({false, tournamentId, true, false})) {
            const RegisteredDialogInfo info = describe(dialog);
            auto* window = dynamic_cast<ITableWindowControl*>(dialog);
            if (window == nullptr || (tableId != 0 && info.tableId != tableId) || info.entryIndex != entry) continue;
            window->showTournamentEndMessage(message, withPrize, proposeRematch);
            return;
        }
    }
    gui::IPokerDialog* parent = findPokerDialog(gui::toDecimalString(tournamentId), true);
    if (parent == nullptr) parent = mainLobby();
    auto* form = dynamic_cast<scl::IForm*>(parent);
    if (form != nullptr) form->closeMessageBoxes();
    if (withPrize) {
        if (auto* forms = dynamic_cast<IAppManagerFormsHelper*>(m_helper))
            forms->showTournamentEndBox(dataModel(), pump(), parent, message, dispatchText("dlg.tourskinmsgbox.caption"));
        return;
    }
    if (form != nullptr && scl::WIN(*form).isWindow())
        form->showInformationMessageAsync(message, dispatchText("common-string.gameserver"), scl::TModalCallback());
}

}  // namespace cc
}  // namespace Poker
