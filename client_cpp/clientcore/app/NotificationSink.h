#pragma once

// The sink through which an owner receives the data model's notifications on
// the GUI thread: it takes its next notification from the pump, routes
// replies to requests through the owner's test and action hooks (or its own
// defaults where the owner's mask does not claim them), keeps the owner's busy
// cursor in step with its requests, and calls the owner's general handler.

#include <cstdint>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "clientcore/app/QueuedNotificationSink.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}

namespace cc {

class CNotificationPumpBase;

class CNotificationSinkBase : public QObject, public IQueuedNotificationSink {
    Q_OBJECT

public:
    CNotificationSinkBase(cdm::CClientDataModel* model, CNotificationPumpBase* pump, bool countRequests);
    ~CNotificationSinkBase() override;

    void attachNotifications(IQueuedNotificationSink* owner);
    void detachNotifications();
    bool isAttached() const { return m_attached; }
    // The pump goes before the sink (a test or the program's end tearing
    // down): a delivery it posted earlier finds no pump and does nothing.
    void onPumpGone() { m_ntfPump = nullptr; }
    cdm::CClientDataModel* dataModelPtr() const { return m_model; }
    std::int32_t pendingRequests() const { return m_pendingRequests; }
    const tvl::base::CStringUtf8& lastErrorText() const { return m_lastErrorText; }
    void setCloseOwnerOnLogout(bool on) { m_closeOwnerOnLogout = on; }
    void setCloseOwnerOnLobbyDisconnect(bool on) { m_closeOwnerOnLobbyDisconnect = on; }

    static bool isSinkAlive(const void* sink);

    void onServerErrorMessage(N n) override;
    void onNotification(N n) override;
    std::uint32_t getHandlerOverrideMask() override { return 0xFFFFFFFFu; }
    virtual bool getOwnerGuard(QPointer<QObject>& guard);
    virtual bool showFormMessageBoxWithError(bool);

public slots:
    void handleCdmNotification();
    void showErrorMessage();

public:
    void onRequestFailed(N n) override;
    void onLoginFailed(N n) override;
    void onLoginFailedActivationRequired(N) override {}
    void onLoginFailedTfaRequired(N) override {}
    void onLoginFailedPasswordResetRequired(N) override {}
    void onLoginFailedPasswordValidityExpired(N) override {}
    void onLoginFailedRegistrationRequired(N) override {}
    void onAuthorizationRequired(N n) override;
    void onRequestPending(N n) override;
    bool isRequestFailed(N n) override;
    bool isLoginFailed(N n) override;
    bool isLoginFailedActivationRequired(N n) override;
    bool isLoginFailedPasswordResetRequired(N n) override;
    bool isLoginFailedPasswordValidityExpired(N n) override;
    bool isLoginFailedTfaRequired(N n) override;
    bool isLoginFailedRegistrationRequired(N n) override;
    bool isAuthorizationRequired(N n) override;
    bool isRequestPending(N n) override;

protected:
    IQueuedNotificationSink* owner() const { return m_owner; }

private:
    bool ownerUsable() const;
    bool isOwnReply(N n, std::int32_t code, bool lobbyOnly) const;
    void reportErrorEvents(N n);
    void runOwnerPendingCallback();
    void route(N n);

    cdm::CClientDataModel* m_model;
    CNotificationPumpBase* m_ntfPump;
    IQueuedNotificationSink* m_owner = nullptr;
    bool m_attached = false;
    bool m_countRequests;
    std::int32_t m_pendingRequests = 0;
    bool m_closeOwnerOnLogout = false;
    bool m_closeOwnerOnLobbyDisconnect = false;
    tvl::base::CStringUtf8 m_lastErrorText;
};

// The forms' sink: guards an owner that is a toolkit window, so that a hook
// that destroys the window ends the delivery, and shows the server's errors
// on the owner's form.
class CNotificationSink : public CNotificationSinkBase {
    Q_OBJECT

public:
    using CNotificationSinkBase::CNotificationSinkBase;
    bool getOwnerGuard(QPointer<QObject>& guard) override;
    bool showFormMessageBoxWithError(bool) override;
};

}  // namespace cc
}  // namespace Poker
