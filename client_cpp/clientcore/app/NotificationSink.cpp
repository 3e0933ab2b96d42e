#include "clientcore/app/NotificationSink.h"

#include <unordered_set>

#include <QtCore/QTimer>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/protocol/Message.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_sink {

tvl::base::logging::CLogger sinkLogger_instance("CC.NotificationSinkBase");

tvl::base::logging::CLogger& sinkLogger() {
    return sinkLogger_instance;
}

// The live sinks and attached owners; used on the GUI thread only.
std::unordered_set<const void*>& registry() {
    static std::unordered_set<const void*> live;
    return live;
}

std::int32_t messageType(const std::shared_ptr<CMessage>& message) {
    return message ? static_cast<std::int32_t>(message->getType().getId()) : -1;
}

std::int32_t resultCode(const CMessage& reply) {
    try {
        return cdm::fieldValue<std::int32_t>(reply, "resultCode");
    } catch (const std::exception&) {
        return -1;
    }
}

tvl::base::CStringUtf8 replyText(const cdm::CNotification* n) {
    if (!n->getMessage())
        return tvl::base::CStringUtf8();
    try {
        return cdm::fieldValue<tvl::base::CStringUtf8>(*n->getMessage(), "text");
    } catch (const std::exception&) {
        return tvl::base::CStringUtf8();
    }
}

tvl::base::CStringUtf8 text(const char* key) {
    return CStringsBundle::instance().getString(tvl::base::CStringUtf8(key));
}

}  // namespace detail_sink

CNotificationSinkBase::CNotificationSinkBase(cdm::CClientDataModel* model, CNotificationPumpBase* pump,
                                             bool countRequests)
    : QObject(nullptr), m_model(model), m_ntfPump(pump), m_countRequests(countRequests) {
    detail_sink::registry().insert(static_cast<IQueuedNotificationSink*>(this));
}

CNotificationSinkBase::~CNotificationSinkBase() {
    detachNotifications();
    detail_sink::registry().erase(static_cast<IQueuedNotificationSink*>(this));
}

bool CNotificationSinkBase::isSinkAlive(const void* sink) {
    return sink && detail_sink::registry().count(sink) != 0;
}

void CNotificationSinkBase::attachNotifications(IQueuedNotificationSink* owner) {
    Q_ASSERT_X(owner != nullptr && dataModelPtr() != nullptr && m_ntfPump != nullptr, "attachNotifications",
               "ownerObj != nullptr && dataModelPtr() != nullptr && m_ntfPump != nullptr");
    detachNotifications();
    m_owner = owner;
    m_attached = true;
    detail_sink::registry().insert(owner);
    m_ntfPump->subscribe(this);
}

void CNotificationSinkBase::detachNotifications() {
    if (!m_attached)
        return;
    m_attached = false;
    detail_sink::registry().erase(m_owner);
    if (m_ntfPump)
        m_ntfPump->unsubscribe(this);
    m_owner = nullptr;
}

bool CNotificationSinkBase::ownerUsable() const {
    return m_owner && isSinkAlive(m_owner);
}

bool CNotificationSinkBase::getOwnerGuard(QPointer<QObject>&) {
    return false;
}

bool CNotificationSinkBase::showFormMessageBoxWithError(bool) {
    return false;
}

void CNotificationSinkBase::runOwnerPendingCallback() {
    if (ownerUsable() && m_owner->hasPendingCallback())
        m_owner->runPendingCallback();
}

void CNotificationSinkBase::handleCdmNotification() {
    if (!isSinkAlive(static_cast<IQueuedNotificationSink*>(this)))
        return;
    if (!m_attached) {
        TVL_LOG_WARN(detail_sink::sinkLogger(),
                     "CNotificationSinkBase::handleCdmNotification() called with detached sink, ignored.");
        return;
    }
    if (m_ntfPump == nullptr)
        return;
    NotificationPtr held = m_ntfPump->takeNotification(this);
    if (!held)
        return;
    const cdm::CNotification* n = held.get();
    const std::uint32_t k = n->getKind();
    QPointer<QObject> guard;
    bool guarded = false;
    if (ownerUsable())
        guarded = getOwnerGuard(guard);

    if (k == cdm::ntBeginRequest || k == cdm::ntEndRequest) {
        const bool pending = m_model->hasPendingRequests();
        if (ownerUsable() && (m_owner->getHandlerOverrideMask() & hoOnRequestStateChanged))
            m_owner->onRequestStateChanged(pending);
        else
            IQueuedNotificationSink::onRequestStateChanged(pending);
        const std::uint64_t requester = n->getRequester();
        const bool ours = requester == requesterOf(this) || (m_owner && requester == requesterOf(m_owner));
        if (m_countRequests && ours) {
            if (k == cdm::ntEndRequest) {
                if (m_pendingRequests-- < 2) {
                    m_pendingRequests = 0;
                    if (g_appManager)
                        g_appManager->setBusyCursor(m_owner, false);
                }
            } else if (m_pendingRequests++ == 0 && g_appManager) {
                g_appManager->setBusyCursor(m_owner, true);
            }
        }
    } else {
        route(n);
    }

    if (m_owner && isSinkAlive(m_owner) && (!guarded || !guard.isNull()))
        onNotification(n);
}

void CNotificationSinkBase::route(N n) {
    using Test = bool (IQueuedNotificationSink::*)(N);
    using Action = void (IQueuedNotificationSink::*)(N);
    struct CRoute {
        std::uint32_t testBit;
        Test test;
        std::uint32_t actionBit;
        Action action;
        bool clearsCallback;
        bool once;
    };
    static const CRoute routes[] = {
        {hoIsRequestFailed, &IQueuedNotificationSink::isRequestFailed, hoOnRequestFailed,
         &IQueuedNotificationSink::onRequestFailed, false, false},
        {hoIsLoginFailedActivationRequired, &IQueuedNotificationSink::isLoginFailedActivationRequired,
         hoOnLoginFailedActivationRequired, &IQueuedNotificationSink::onLoginFailedActivationRequired, true, false},
        {hoIsLoginFailedTfaRequired, &IQueuedNotificationSink::isLoginFailedTfaRequired, hoOnLoginFailedTfaRequired,
         &IQueuedNotificationSink::onLoginFailedTfaRequired, true, false},
        {hoIsLoginFailedPasswordResetRequired, &IQueuedNotificationSink::isLoginFailedPasswordResetRequired,
         hoOnLoginFailedPasswordResetRequired, &IQueuedNotificationSink::onLoginFailedPasswordResetRequired, true,
         false},
        {hoIsLoginFailedPasswordValidityExpired, &IQueuedNotificationSink::isLoginFailedPasswordValidityExpired,
         hoOnLoginFailedPasswordValidityExpired, &IQueuedNotificationSink::onLoginFailedPasswordValidityExpired, true,
         false},
        {hoIsLoginFailedRegistrationRequired, &IQueuedNotificationSink::isLoginFailedRegistrationRequired,
         hoOnLoginFailedRegistrationRequired, &IQueuedNotificationSink::onLoginFailedRegistrationRequired, true,
         false},
        {hoIsLoginFailed, &IQueuedNotificationSink::isLoginFailed, hoOnLoginFailed,
         &IQueuedNotificationSink::onLoginFailed, true, false},
        {hoIsAuthorizationRequired, &IQueuedNotificationSink::isAuthorizationRequired, hoOnAuthorizationRequired,
         &IQueuedNotificationSink::onAuthorizationRequired, false, true},
        {hoIsRequestPending, &IQueuedNotificationSink::isRequestPending, hoOnRequestPending,
         &IQueuedNotificationSink::onRequestPending, false, false},
    };
    IQueuedNotificationSink* self = this;
    for (const CRoute& r : routes) {
        IQueuedNotificationSink* tester =
            ownerUsable() && (m_owner->getHandlerOverrideMask() & r.testBit) ? m_owner : self;
        if (!(tester->*r.test)(n))
            continue;
        if (r.clearsCallback && ownerUsable() && m_owner->hasPendingCallback())
            m_owner->clearPendingCallback();
        if (r.once) {
            cdm::CSessionCredentials& credentials = m_model->credentials();
            if (credentials.isAuthorisationPromptShown())
                return;
            credentials.setAuthorisationPromptShown(true);
        }
        IQueuedNotificationSink* actor =
            ownerUsable() && (m_owner->getHandlerOverrideMask() & r.actionBit) ? m_owner : self;
        (actor->*r.action)(n);
        return;
    }
    const std::uint32_t k = n->getKind();
    if (k == cdm::ntDisconnected) {
        if (n->getTag() == "lobby" && m_closeOwnerOnLobbyDisconnect && ownerUsable())
            m_owner->onCloseRequested();
    } else if (k == cdm::ntAccountUpdated) {
        if (m_model->credentials().isAuthorised() && n->getIntParam() != 0)
            runOwnerPendingCallback();
    } else if (k == cdm::ntAuthorizationStateUpdated) {
        if (!m_model->credentials().isAuthorised()) {
            if (m_closeOwnerOnLogout && ownerUsable())
                m_owner->onCloseRequested();
        } else if (!m_model->playerData().getAccountData().nickName.empty()) {
            runOwnerPendingCallback();
        }
    }
}

bool CNotificationSinkBase::isOwnReply(N n, std::int32_t code, bool lobbyOnly) const {
    if (n->getKind() != cdm::ntResponse)
        return false;
    const std::uint64_t requester = n->getRequester();
    const bool mine = (requester == requesterOf(this) && isSinkAlive(static_cast<const IQueuedNotificationSink*>(this))) ||
                      (m_owner && requester == requesterOf(m_owner) && isSinkAlive(m_owner));
    if (!mine || detail_sink::messageType(n->getMessage()) != 1)
        return false;
    if (lobbyOnly && n->getTag() != "lobby")
        return false;
    return detail_sink::resultCode(*n->getMessage()) == code;
}

bool CNotificationSinkBase::isRequestFailed(N n) {
    if (!isOwnReply(n, 1, false))
        return false;
    const std::int32_t request = detail_sink::messageType(n->getRequest());
    return request != 163 && request != 191;
}

bool CNotificationSinkBase::isLoginFailed(N n) {
    if (!common::CPokerConfiguration::instance()->phoneNumberLogonPrefix().empty())
        return false;
    return isOwnReply(n, 3, true) || isOwnReply(n, 11, true);
}

bool CNotificationSinkBase::isLoginFailedActivationRequired(N n) { return isOwnReply(n, 7, true); }
bool CNotificationSinkBase::isLoginFailedTfaRequired(N n) { return isOwnReply(n, 10, true); }
bool CNotificationSinkBase::isLoginFailedPasswordResetRequired(N n) { return isOwnReply(n, 14, true); }
bool CNotificationSinkBase::isLoginFailedPasswordValidityExpired(N n) { return isOwnReply(n, 15, true); }
bool CNotificationSinkBase::isLoginFailedRegistrationRequired(N n) { return isOwnReply(n, 16, true); }
bool CNotificationSinkBase::isAuthorizationRequired(N n) { return isOwnReply(n, 4, true); }
bool CNotificationSinkBase::isRequestPending(N n) { return isOwnReply(n, 8, false); }

void CNotificationSinkBase::reportErrorEvents(N n) {
    if (!g_appManager)
        return;
    const tvl::base::CStringUtf8 text = detail_sink::replyText(n);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useGoogleAnalytics())
        g_appManager->reportException(text, false);
    if (config.useWebengage())
        g_appManager->sendApplicationFailureEvent(text);
}

void CNotificationSinkBase::onRequestFailed(N n) {
    if (ownerUsable() && (m_owner->getHandlerOverrideMask() & hoOnServerErrorMessage))
        m_owner->onServerErrorMessage(n);
    else
        onServerErrorMessage(n);
    reportErrorEvents(n);
}

void CNotificationSinkBase::onLoginFailed(N n) {
    if (ownerUsable() && (m_owner->getHandlerOverrideMask() & hoOnServerErrorMessage))
        m_owner->onServerErrorMessage(n);
    else
        onServerErrorMessage(n);
}

void CNotificationSinkBase::onAuthorizationRequired(N n) {
    onLoginFailed(n);
}

void CNotificationSinkBase::onRequestPending(N n) {
    if (ownerUsable() && (m_owner->getHandlerOverrideMask() & hoOnServerErrorMessage)) {
        m_owner->onServerErrorMessage(n);
    } else if (g_appManager) {
        g_appManager->showInfoAlertMessage(detail_sink::replyText(n), detail_sink::text("common-string.server"),
                                           std::function<void(bool)>(), true);
    }
    reportErrorEvents(n);
}

void CNotificationSinkBase::onServerErrorMessage(N n) {
    m_lastErrorText = detail_sink::replyText(n);
    TVL_LOG_ERROR(detail_sink::sinkLogger(), detail_sink::text("common-string.server") + ": " + m_lastErrorText);
    switch (detail_sink::messageType(n->getRequest())) {
        case 11:
        case 14:
        case 161:
        case 508:
        case 560:
            return;
        default:
            QTimer::singleShot(0, this, &CNotificationSinkBase::showErrorMessage);
    }
}

void CNotificationSinkBase::onNotification(N n) {
    if (ownerUsable())
        m_owner->onNotification(n);
}

void CNotificationSinkBase::showErrorMessage() {
    if (m_lastErrorText.empty() || m_lastErrorText == detail_sink::text("error-message.request-timeout-expired"))
        return;
    if (showFormMessageBoxWithError(false))
        return;
    if (g_appManager)
        g_appManager->showErrorAlertMessage(m_lastErrorText, detail_sink::text("common-string.server"),
                                            std::function<void(bool)>(), true);
}

}  // namespace cc
}  // namespace Poker
