// What an account update opens (the main lobby's context banner, the lists
// switched to the preferred currency's money type, the registration
// completion) and the question whether to start playing in a tournament.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TournamentPlayerRecords.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_account {

CStringUtf8 text(const char* key) { return CStringsBundle::instance().getString(CStringUtf8(key)); }
CStringUtf8 decimal(std::uint64_t value) { return CStringUtf8(std::to_string(value).c_str()); }

constexpr std::uint32_t kAllowTournamentCreation = 0x4;

// The global list filters of tables and of tournaments, in this order.
const char* const kTableFilters[] = {"Tables", "ChineseTables", "ChineseOFTables"};
const char* const kTournamentFilters[] = {"Tournaments", "SitAndGoTournaments", "SpinAndGoTournaments",
                                          "PlayerTournaments"};

bool dialogAlive(gui::IPokerDialog* dialog) {
    return dialog != nullptr && gui::IPokerDialog::isPokerDialog(dialog) && dialog->dialogWindow() != nullptr &&
           dialog->dialogWindow()->isWindow();
}

}  // namespace detail_account

void CAppManager::onNTAccountUpdated() {
    using namespace detail_account;
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !loggedIn())
        return;
    const std::uint32_t currencyId = model->getPreferredCurrencyId();
    if (gui::IPokerDialog* lobby = mainLobby()) {
        if (isNewAccount())
            m_newAccountCreated = true;
        lobby->invokeLater([this, lobby] { showContextBanner(lobby); }, true);
    }
    if (currencyId != 0 && (isNewAccount() || !m_preferredCurrencyApplied)) {
        const CCurrencyInfo currency = model->currencies().getCurrencyInfo(currencyId);
        const bool active = (currency.flags & CCurrencyInfo::FLAG_ACTIVE) != 0;
        if (currency.mt != '_' && active &&
            (m_helper == nullptr || m_helper->isRealMoneyTypeForAccount(model, currency.mt))) {
            const main::CFormCreators& creators = main::formCreators();
            bool changed = false;
            if (creators.filterMoneyType) {
                if ((currency.flags & CCurrencyInfo::FLAG_ALLOW_TABLE_CREATION) != 0)
                    for (const char* filter : kTableFilters)
                        changed = creators.filterMoneyType(filter, currency.mt) || changed;
                if ((currency.flags & kAllowTournamentCreation) != 0)
                    for (const char* filter : kTournamentFilters)
                        changed = creators.filterMoneyType(filter, currency.mt) || changed;
            }
            if (changed)
                for (std::uint32_t kind : {63u, 64u, 65u})
                    model->notificationQueue().push(std::make_unique<cdm::CNotification>(kind));
        }
        if (common::CPokerConfiguration::instance()->usePreferredMoneyTypeAsDisplay() && active)
            setDisplayMoneyType(static_cast<std::uint32_t>(currency.mt));
        m_preferredCurrencyApplied = true;
    }
    if (model->playerData().getAccountData().numRemainingRegistrationSteps != 0)
        showRegistrationCompletion();
}

void CAppManager::showRegistrationCompletion() {
    if (m_registrationCompletionShown || m_helper == nullptr)
        return;
    m_registrationCompletionShown = true;
    m_helper->showRegistrationCompletion(dataModel(), pump(), mainLobby());
    m_registrationCompletionShown = false;
}

void CAppManager::showContextBanner(gui::IPokerDialog* dialog) {
    using namespace detail_account;
    if (!common::CPokerConfiguration::instance()->useContextBanners() || !dialogAlive(dialog))
        return;
    const gui::CResLoader& loader = dialog->getResLoader();
    const CStringUtf8 path = dialog->getFormNodePath();
    CStringUtf8 node = path + "/context-banner";
    if (m_newAccountCreated && loader.hasNode(path + "/new-account-created-context-banner"))
        node = path + "/new-account-created-context-banner";
    const CStringUtf8 address =
        loader.hasNode(node) ? loader.getAttribute(node + "/params", CStringUtf8("url")) : CStringUtf8();
    if (address.empty())
        return;
    const std::string text = address.c_str();
    auto code = std::find_if(m_activeBannerPlaces.begin(), m_activeBannerPlaces.end(), [&](const CStringUtf8& c) {
        return !c.empty() && text.find(c.c_str()) != std::string::npos;
    });
    if (code == m_activeBannerPlaces.end())
        return;
    m_activeBannerPlaces.erase(code);
    const main::CFormCreators& creators = main::formCreators();
    if (creators.contextBanner)
        creators.contextBanner(dataModel(), pump(), dialog, address);
}

void CAppManager::onNTTournamentInvitation(const cdm::CNotification* n) { showTournamentInvitation(n->getObjectId()); }

void CAppManager::onNTTournamentStarted(const cdm::CNotification* n) {
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t tournamentId = n->getObjectId();
    if (model == nullptr || tournamentId == 0 || !loggedIn())
        return;
    // The record the server sent with the start, as the model stored it.
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if (tournament.id != tournamentId)
        return;
    const bool waiting = std::any_of(m_tournamentInvitations.begin(), m_tournamentInvitations.end(),
                                     [&](const CTournamentInfoEx& t) { return t.id == tournamentId; });
    if (!waiting)
        m_tournamentInvitations.push_back(tournament);
    showTournamentInvitation(tournamentId);
}

void CAppManager::showTournamentInvitation(std::uint32_t tournamentId) {
    using namespace detail_account;
    cdm::CClientDataModel* model = dataModel();
    auto it = std::find_if(m_tournamentInvitations.begin(), m_tournamentInvitations.end(),
                           [&](const CTournamentInfoEx& t) { return t.id == tournamentId; });
    if (it == m_tournamentInvitations.end() || model == nullptr)
        return;
    const CTournamentInfoEx tournament = *it;
    m_tournamentInvitations.erase(it);
    const std::uint32_t playerId = loggedInPlayerId();
    const std::vector<CPlayerInTournamentInfo> players = model->tournaments().getTournamentPlayers(tournamentId);
    auto entry = std::find_if(players.begin(), players.end(),
                              [&](const CPlayerInTournamentInfo& p) { return p.id == playerId; });
    if (entry == players.end())
        return;
    const std::uint32_t entries = model->getPlayerEntriesCount(tournamentId);
    const CStringUtf8 name = PokerFormatter::formatTournamentName(tournament, false, true);
    const CStringUtf8 buyIn = PokerFormatter::formatMoney(tournament.buyIn, tournament.MT, true, true, false);
    const CStringUtf8 moneyName = g_moneyTypeConverter.findByValue(tournament.MT).text;
    const CStringUtf8 id = decimal(tournamentId);
    CStringUtf8 question;
    if (entries < 2) {
        question = entry->withTicket
                       ? tvl::base::formatArg(text("confirmation-message.tournament.play-registered-with-ticket"),
                                              name, id)
                       : tvl::base::formatArg(text("confirmation-message.tournament.play-registered"), name, id,
                                              buyIn, moneyName);
    } else {
        question = entry->withTicket
                       ? tvl::base::formatArg(
                             text("confirmation-message.tournament.play-registered-multy-entry-with-ticket"), name, id,
                             decimal(entries))
                       : tvl::base::formatArg(text("confirmation-message.tournament.play-registered-multy-entry"),
                                              name, id, decimal(entries), buyIn, moneyName);
    }
    gui::IPokerDialog* parent = findPokerDialog(id, false);
    if (parent == nullptr)
        parent = mainLobby();
    scl::IForm* form = parent != nullptr ? parent->dialogForm() : nullptr;
    if (form != nullptr)
        form->bringToFront();
    showBox(form, bkQuestion, question, text("dlg.messagebox-caption.tournament-start"),
            [this, tournament, parent](int result) {
                if (result != 1 && result != 5)
                    return;
                if (parent != nullptr && !dialogAlive(parent))
                    return;
                cdm::CClientDataModel* m = dataModel();
                if (m == nullptr)
                    return;
                gui::IPokerDialog* lobby =
                    m_helper != nullptr ? m_helper->showTournamentLobby(m, pump(), tournament.id, true, this) : nullptr;
                std::vector<CPlayerInTournamentInfo> own;
                getTournamentItems(tournament.id, loggedInPlayerId(), own);
                auto* lobbySink = dynamic_cast<IQueuedNotificationSink*>(lobby);
                const std::uint64_t requester =
                    lobbySink != nullptr ? requesterOf(lobbySink) : requesterOf(notificationSink());
                for (const CPlayerInTournamentInfo& item : own)
                    if (item.outLevel == -1)
                        m->requestTournamentConfirm(tournament.id, static_cast<std::uint32_t>(item.plEntryIdx),
                                                    requester);
            });
}

}  // namespace cc
}  // namespace Poker
