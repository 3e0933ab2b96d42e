// The log-in failures the server answers (wrong password, activation,
// two-factor code, password reset, expired password, registration), what a
// change of the authorization state restores, the log-out with its question
// at seated tables, the tournament registration and the parent of alerts.

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/protocol/Message.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_appmanager {
tvl::base::logging::CLogger& appLogger();
}

namespace detail_applogin {

CStringUtf8 text(const char* key) { return CStringsBundle::instance().getString(CStringUtf8(key)); }

// A text field of a message; empty when the message or the field is missing.
CStringUtf8 textField(const std::shared_ptr<CMessage>& message, const char* name) {
    if (!message || !message->getType().hasField(name))
        return CStringUtf8();
    try {
        return cdm::fieldValue<CStringUtf8>(*message, name);
    } catch (const std::exception&) {
        return CStringUtf8();
    }
}

bool isYes(int result) { return result == 1 || result == 5; }

// The requester of a reply when it is still a live sink.
IQueuedNotificationSink* liveRequester(const cdm::CNotification* n) {
    auto* requester = reinterpret_cast<IQueuedNotificationSink*>(static_cast<std::uintptr_t>(n->getRequester()));
    return requester != nullptr && CNotificationSinkBase::isSinkAlive(requester) ? requester : nullptr;
}

bool dialogAlive(gui::IPokerDialog* dialog) {
    return dialog != nullptr && gui::IPokerDialog::isPokerDialog(dialog) && dialog->dialogWindow() != nullptr &&
           dialog->dialogWindow()->isWindow();
}

constexpr std::uint32_t kLoginFailureHandlers = hoOnLoginFailed |
                                                hoOnLoginFailedActivationRequired |
                                                hoOnLoginFailedTfaRequired |
                                                hoOnLoginFailedPasswordResetRequired |
                                                hoOnLoginFailedPasswordValidityExpired |
                                                hoOnLoginFailedRegistrationRequired;

}  // namespace detail_applogin

// --- boxes and their parent ----------------------------------------------------------

scl::IForm* CAppManager::getAlertParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        if (auto* form = dynamic_cast<scl::IForm*>(scl::IWindow::fromQObject(active))) {
            form->bringToFront();
            return form;
        }
    }
    if (gui::IPokerDialog* lobby = mainLobby()) {
        if (scl::IForm* form = lobby->dialogForm()) {
            form->bringToFront();
            return form;
        }
    }
    return nullptr;
}

void CAppManager::showBox(scl::IForm* form, EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                          const std::function<void(int)>& done) {
    TVL_LOG_INFO(detail_appmanager::appLogger(), CStringUtf8("Box: ") + caption + ": " + text);
    const scl::TModalCallback callback = [done](int result, bool) {
        if (done)
            done(result);
    };
    const bool question = kind == bkQuestion;
    if (form != nullptr && scl::WIN(*form).isWindow()) {
        form->showMessageBoxAsync(kind, text, caption, question, false, CStringUtf8(), false, callback, CStringUtf8(),
                                  CStringUtf8());
        return;
    }
    if (question)
        scl::IForm::askQuestionAsyncStatic(text, caption, callback);
    else
        scl::IForm::showInformationMessageAsyncStatic(text, caption, callback);
}

// --- log-out ----------------------------------------------------------------------------

void CAppManager::askLogoutQuestion(gui::IPokerDialog* parent, const std::function<void(int)>& done) {
    scl::IForm* form = parent != nullptr ? parent->dialogForm() : nullptr;
    if (form != nullptr)
        form->bringToFront();
    showBox(form, bkQuestion, detail_applogin::text("confirmation-message.logout"),
            detail_applogin::text("dlg.messagebox-caption.logout"), done);
}

void CAppManager::performLogout(gui::IPokerDialog* parent, bool askWhenSeated) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !loggedIn() || model->isRequestPending(5))
        return;
    if (parent == nullptr)
        parent = mainLobby();
    auto step = [this, parent](int result) {
        cdm::CClientDataModel* m = dataModel();
        if (!detail_applogin::isYes(result) || m == nullptr || !loggedIn() || m->isRequestPending(5))
            return;
        if (parent != nullptr && !detail_applogin::dialogAlive(parent))
            return;
        const int code = common::CPokerConfiguration::instance()->alwaysConfirmClosingApp() ? 7 : -1;
        std::vector<gui::IPokerDialog*> tables;
        for (const auto& entry : m_pokerDialogs)
            if (describe(entry.second).commonTable)
                tables.push_back(entry.second);
        for (gui::IPokerDialog* table : tables)
            if (gui::IPokerDialog::isPokerDialog(table))
                table->closeDialog(code);
        resetCurrentLayoutAfterLogout();
        if (common::CPokerConfiguration::instance()->useResponsibleGaming() && m_sessionLimitManager)
            m_sessionLimitManager->saveSessionSeconds();
        auto* sink = dynamic_cast<IQueuedNotificationSink*>(parent);
        m->logout(sink != nullptr ? requesterOf(sink) : 0);
    };
    if (askWhenSeated && !getSeatedTableIds(true).empty()) {
        askLogoutQuestion(parent, step);
        return;
    }
    step(5);
}

// --- tournament registration -------------------------------------------------------------

void CAppManager::requestTournamentPassword(const CTournamentInfoEx& tournament, gui::IPokerDialog* parent,
                                            const std::function<void(bool, const CStringUtf8&)>& done) {
    const main::CFormCreators& creators = main::formCreators();
    if (creators.tournamentPassword)
        creators.tournamentPassword(dataModel(), pump(), tournament, parent, done);
}

void CAppManager::registerInTournament(const CTournamentInfoEx& tournament, std::uint32_t playerEntryIdx,
                                       std::uint32_t grantTicketId, gui::IPokerDialog* parent,
                                       bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                       std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t paymentClubId =
        tournament.club != 0 ? model->clubs().getTournamentClub(tournament.id) : 0;
    auto confirm = [=](const CStringUtf8& password) {
        cdm::CClientDataModel* m = dataModel();
        if (m == nullptr)
            return;
        auto send = [=](int result, bool) {
            cdm::CClientDataModel* model2 = dataModel();
            if (!detail_applogin::isYes(result) || model2 == nullptr)
                return;
            auto* sink = gui::IPokerDialog::isPokerDialog(parent) ? dynamic_cast<IQueuedNotificationSink*>(parent)
                                                                   : nullptr;
            model2->requestRegisterInTournament(tournament.id, playerEntryIdx, password, grantTicketId,
                                                sink != nullptr ? requesterOf(sink) : 0, useCurrencyConversion,
                                                srcCurrencyId, acceptedExchangeRate, acceptedPrecision,
                                                paymentClubId);
        };
        if (m_helper != nullptr)
            m_helper->confirmTournamentRegistration(m, pump(), tournament, 0, send);
    };
    if ((tournament.flags & 0x2u) != 0) {
        requestTournamentPassword(tournament, parent, [confirm](bool accepted, const CStringUtf8& password) {
            if (accepted)
                confirm(password);
        });
        return;
    }
    confirm(CStringUtf8());
}

void CAppManager::registerNextTournamentEntry(std::uint32_t tournamentId, std::uint32_t playerId,
                                              gui::IPokerDialog* parent) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr)
        return;
    const CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    std::vector<CPlayerInTournamentInfo> entries;
    getTournamentItems(tournamentId, playerId, entries);
    std::uint32_t next = static_cast<std::uint32_t>(entries.size());
    if (next == 0 && model->isPlayerInTournament(tournamentId))
        next = 1;
    if (next >= tournament.maxEntries)
        return;
    CCurrencyExchangeRateInfo rate;
    const bool convert = model->selectPreferredExchangeRate(tournament, rate);
    registerInTournament(tournament, next, 0, parent, convert, convert ? rate.cf : 0, convert ? rate.er : 0,
                         convert ? rate.prec : 0);
}

// --- log-in failures -------------------------------------------------------------------------

std::uint32_t CAppManager::getHandlerOverrideMask() {
    return CCoreAppManager::getHandlerOverrideMask() | detail_applogin::kLoginFailureHandlers;
}

void CAppManager::onLoginFailed(N n) {
    CCoreAppManager::onLoginFailed(n);
    IQueuedNotificationSink* requester = detail_applogin::liveRequester(n);
    if (auto* form = dynamic_cast<scl::IForm*>(requester)) {
        form->showErrorMessageAsync(detail_applogin::textField(n->getMessage(), "text"),
                                    detail_applogin::text("common-string.server"), scl::IForm::noCompletion);
        return;
    }
    if (CNotificationSinkBase* sink = notificationSink())
        sink->CNotificationSinkBase::onLoginFailed(n);
}

void CAppManager::onLoginFailedActivationRequired(N n) { onLoginFailedRegistrationRequired(n); }

void CAppManager::onLoginFailedRegistrationRequired(N n) {
    const std::shared_ptr<CMessage> request = n->getRequest();
    if (!request)
        return;
    const CStringUtf8 login = detail_applogin::textField(request, "login");
    const CStringUtf8 password = detail_applogin::textField(request, "password");
    if (login.empty() || password.empty() || m_helper == nullptr)
        return;
    // The new-account form may be a web page: the typed password stays in
    // the client and is never handed to it.
    TVL_LOG_INFO(detail_appmanager::appLogger(), CStringUtf8("Registration required for ") + login);
    m_helper->showNewAccountDialog(dataModel(), pump(), mainLobby(), login, CStringUtf8(), CStringUtf8(),
                                   CStringUtf8(), CStringUtf8(), true);
}

void CAppManager::onLoginFailedTfaRequired(N n) {
    auto proceed = [this]() {
        if (loggedIn() || m_helper == nullptr)
            return;
        m_helper->sendTfaCode(dataModel(), pump(), mainLobby());
    };
    auto whenClosed = [proceed](int) { proceed(); };
    const CStringUtf8 caption = detail_applogin::text("dlg.login.caption");
    if (m_tfaInfoText.empty()) {
        const CStringUtf8 reply = detail_applogin::textField(n->getMessage(), "text");
        const CStringUtf8 code = detail_applogin::textField(n->getRequest(), "tfaAuth");
        if (!reply.empty() && !code.empty()) {
            showBox(getAlertParent(), bkError, reply, caption, whenClosed);
            return;
        }
        proceed();
        return;
    }
    if (m_helper != nullptr && m_helper->isTfaCodeDialogMissing(dataModel(), pump())) {
        const CStringUtf8 notice = m_tfaInfoText;
        m_tfaInfoText.clear();
        showBox(getAlertParent(), bkInformation, notice, caption, whenClosed);
        return;
    }
    proceed();
}

namespace detail_applogin {

CStringUtf8 failedLoginName(const cdm::CNotification* n, cdm::CClientDataModel* model) {
    const std::shared_ptr<CMessage> request = n->getRequest();
    CStringUtf8 login;
    if (request && std::string(request->getType().getName().c_str()) == "Login")
        login = textField(request, "login");
    if (login.empty() && model != nullptr)
        login = model->credentials().getLogin();
    return login;
}

}  // namespace detail_applogin

void CAppManager::onLoginFailedPasswordResetRequired(N n) {
    if (m_helper == nullptr)
        return;
    const CStringUtf8 login = detail_applogin::failedLoginName(n, dataModel());
    TVL_LOG_INFO(detail_appmanager::appLogger(), CStringUtf8("Password reset required for ") + login);
    m_helper->showRestorePasswordDialog(dataModel(), pump(), mainLobby(), login, true);
}

void CAppManager::onLoginFailedPasswordValidityExpired(N n) {
    if (m_helper == nullptr)
        return;
    const CStringUtf8 login = detail_applogin::failedLoginName(n, dataModel());
    TVL_LOG_INFO(detail_appmanager::appLogger(), CStringUtf8("Password expired for ") + login);
    m_helper->showChangePasswordDialog(dataModel(), pump(), mainLobby(), login);
}

void CAppManager::onNTAuthorizationStateUpdated(const cdm::CNotification* n) {
    if (n->getTag() != "fake") {
        if (!loggedIn()) {
            if (common::CPokerConfiguration::instance()->useResponsibleGaming() && m_sessionLimitManager) {
                m_sessionLimitManager->stop();
                m_sessionLimitManager->setSessionStartingTime(CStringUtf8(CSessionDurationManager::kZeroTime));
            }
            m_arrangement.forget();
            m_preferredCurrencyApplied = false;
            const CStringUtf8 token = n->getProperty(CStringUtf8("oauth_access_token"));
            const CStringUtf8 provider = n->getProperty(CStringUtf8("oauth_identity_provider"));
            if (!token.empty() && !provider.empty()) {
                const main::CFormCreators& creators = main::formCreators();
                if (creators.oauthSignIn)
                    creators.oauthSignIn(dataModel(), pump(), mainLobby(), provider, token);
            }
        } else {
            const CSettings settings;
            const QSettings store(settings.fileName(), QSettings::IniFormat);
            const QString key = QString("PlayerSpecificOptions/%1/TablesLayouts/CurrentLayout").arg(loggedInPlayerId());
            const QString current = store.value(key).toString();
            if (current == "TileLayout")
                tileTables();
            else if (current == "CascadeLayout")
                cascadeTables();
            else if (!current.isEmpty())
                applyTablesLayout(CStringUtf8(current.toUtf8().constData()));
        }
    }
    CCoreAppManager::onNTAuthorizationStateUpdated(n);
}

}  // namespace cc
}  // namespace Poker
