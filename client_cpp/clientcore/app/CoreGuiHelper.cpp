// The desktop's application manager helper: it makes the windows the
// application manager asks for through the creators the forms register,
// answers null or does nothing while a creator is missing, and opens the
// placeholder log-in window until the forms register theirs.

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "common/game/GameParameters.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "tvl/Logging/Logger.h"

namespace Poker {

namespace cc {

void IAppManagerHelper::showRestorePasswordDialog(cdm::CClientDataModel* model, CNotificationPump* pump,
                                                  gui::IPokerDialog* parent, const tvl::base::CStringUtf8& nick,
                                                  bool mode) {
    if (!model || !g_appManager)
        return;
    CUrlParameters parameters{{"lang", CStringsBundle::instance().getVariant()},
                              {"aff", common::CPokerConfiguration::instance()->bonusCode()}};
    if (!nick.empty())
        parameters.emplace_back("widget-forgot-password[nick]", nick);
    if (mode)
        parameters.emplace_back("widget-forgot-password[mode]", "1");
    const tvl::base::CStringUtf8 url = g_appManager->buildWebPageUrl(
        model->miniConfig().getEndpointUrl(tvl::base::CStringUtf8("RestorePasswordURL"), false), parameters);
    const main::CFormCreators& creators = main::formCreators();
    // Until the web dialog exists the page opens in the system browser,
    // through the same address builder.
    if (creators.restorePassword)
        creators.restorePassword(model, pump, parent, url);
    else
        openUrlInBrowser(url);
}

}  // namespace cc

namespace main {

namespace detail_coreguihelper {

bool isRummyGameType(std::uint32_t gameType) {
    return gameType == 65 || gameType == 86 || gameType == 87;
}

}  // namespace detail_coreguihelper

CFormCreators& formCreators() {
    static CFormCreators creators;
    return creators;
}

gui::IPokerDialog* CAppManagerHelper::createTableDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                        const CTableInfo& table, std::uint32_t entryIndex,
                                                        gui::CPokerDialogsHolder* holder) {
    const CGameParameters rules(static_cast<std::uint32_t>(table.GT));
    const CFormCreators& creators = formCreators();
    if (detail_coreguihelper::isRummyGameType(rules.m_gameType))
        return creators.rummyTable ? creators.rummyTable(model, pump, table, entryIndex, holder) : nullptr;
    return creators.pokerTable ? creators.pokerTable(model, pump, table, entryIndex, holder) : nullptr;
}

gui::IPokerDialog* CAppManagerHelper::showTournamentLobby(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                          std::uint32_t tournamentId, bool,
                                                          gui::CPokerDialogsHolder* holder) {
    const CFormCreators& creators = formCreators();
    if (!creators.tournamentLobby)
        return nullptr;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    gui::IPokerDialog* lobby = nullptr;
    try {
        lobby = creators.tournamentLobby(model, pump, tournamentId, holder);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    return lobby;
}

std::vector<gui::IPokerDialog*> CAppManagerHelper::getTournamentLobbyDialogs(std::uint32_t tournamentId,
                                                                             gui::CPokerDialogsHolder* holder) {
    const CFormCreators& creators = formCreators();
    return creators.tournamentLobbies ? creators.tournamentLobbies(tournamentId, holder)
                                      : std::vector<gui::IPokerDialog*>();
}

void CAppManagerHelper::performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                     const cc::LoginCallback& callback, gui::IPokerDialog* parent) {
    const CFormCreators& creators = formCreators();
    if (creators.login) {
        creators.login(model, pump, parent, callback);
        return;
    }
    auto* dialog = new cc::CPlaceholderLoginDialog(model, pump, callback);
    dialog->createTopLevelForm(nullptr);
    if (!dialog->isWindow()) {
        delete dialog;
        return;
    }
    dialog->show(true);
    dialog->bringToFront();
}

void CAppManagerHelper::confirmTournamentRegistration(cdm::CClientDataModel*, cc::CNotificationPump*,
                                                      const CTournamentInfoEx&, std::int32_t,
                                                      const cc::LoginCallback& callback) {
    // The desktop does not ask; an empty callback is a programming error.
    callback(5, false);
}

void CAppManagerHelper::showActivateAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                  gui::IPokerDialog* parent) {
    const CFormCreators& creators = formCreators();
    if (!creators.activateAccount || !model)
        return;
    const tvl::base::CStringUtf8 login = model->credentials().getLogin();
    const tvl::base::CStringUtf8 password = model->credentials().getPassword();
    creators.activateAccount(model, pump, login, password, parent);
}

void CAppManagerHelper::showNewAccountDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                             gui::IPokerDialog* parent, const tvl::base::CStringUtf8& a,
                                             const tvl::base::CStringUtf8& b, const tvl::base::CStringUtf8& c,
                                             const tvl::base::CStringUtf8& d, const tvl::base::CStringUtf8& e,
                                             bool flag) {
    const CFormCreators& creators = formCreators();
    if (creators.newAccount)
        creators.newAccount(model, pump, parent, a, b, c, d, e, flag);
}

bool CAppManagerHelper::isTfaCodeDialogMissing(cdm::CClientDataModel* model, cc::CNotificationPump* pump) {
    const CFormCreators& creators = formCreators();
    return !creators.tfaCodeLayout || !creators.tfaCodeLayout(model, pump);
}

void CAppManagerHelper::sendTfaCode(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                    gui::IPokerDialog* parent) {
    const CFormCreators& creators = formCreators();
    if (creators.tfaCode)
        creators.tfaCode(model, pump, parent);
}

void CAppManagerHelper::showChangePasswordDialog(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                 gui::IPokerDialog* parent, const tvl::base::CStringUtf8& loginName) {
    const CFormCreators& creators = formCreators();
    if (!creators.changePassword || !model)
        return;
    tvl::base::CStringUtf8 oldPassword;
    tvl::base::CStringUtf8 newPassword;
    if (creators.changePassword(model, pump, parent, loginName, oldPassword, newPassword) != 1)
        return;
    // The reply goes to the application manager's sink.
    const cc::CCoreAppManager* manager = cc::g_appManager;
    const std::uint64_t requester =
        manager && manager->notificationSink() ? cc::requesterOf(manager->notificationSink()) : 0;
    model->requestChangePassword(oldPassword, newPassword, requester);
}

void CAppManagerHelper::showRegistrationCompletion(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                   gui::IPokerDialog* parent) {
    const CFormCreators& creators = formCreators();
    if (!creators.registrationCompletion)
        return;
    const int result = creators.registrationCompletion(model, pump, parent);
    // No dialog in the skin: nothing happens; declined: the player is logged out.
    if (result == -1 || result == 1)
        return;
    if (cc::g_appManager)
        cc::g_appManager->logout(cc::g_appManager);
}

void CAppManagerHelper::showCashier() {
    const CFormCreators& creators = formCreators();
    if (creators.showCashier)
        creators.showCashier();
}

void closeCashier() {
    const CFormCreators& creators = formCreators();
    if (creators.closeCashier)
        creators.closeCashier();
}

}  // namespace main
}  // namespace Poker
