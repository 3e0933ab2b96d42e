#pragma once

// What every owner of a notification sink implements: the general handler,
// the mask of the hooks it overrides, and the test and action hooks through
// which the sink routes replies to requests. A clear mask bit makes the sink
// use its own default instead of the owner's hook.

#include <cstdint>

namespace Poker {
namespace cdm {
class CNotification;
}

namespace cc {

enum EHandlerOverride : std::uint32_t {
    hoIsRequestFailed = 0x1,
    hoIsLoginFailed = 0x2,
    hoIsLoginFailedActivationRequired = 0x4,
    hoIsAuthorizationRequired = 0x8,
    hoIsRequestPending = 0x10,
    hoOnRequestFailed = 0x20,
    hoOnLoginFailed = 0x40,
    hoOnLoginFailedActivationRequired = 0x80,
    hoOnAuthorizationRequired = 0x100,
    hoOnRequestPending = 0x200,
    hoOnRequestStateChanged = 0x400,
    hoOnServerErrorMessage = 0x800,
    hoIsLoginFailedTfaRequired = 0x2000,
    hoOnLoginFailedTfaRequired = 0x4000,
    hoIsLoginFailedPasswordResetRequired = 0x8000,
    hoOnLoginFailedPasswordResetRequired = 0x10000,
    hoIsLoginFailedPasswordValidityExpired = 0x20000,
    hoOnLoginFailedPasswordValidityExpired = 0x40000,
    hoIsLoginFailedRegistrationRequired = 0x80000,
    hoOnLoginFailedRegistrationRequired = 0x100000,
};

class IQueuedNotificationSink {
public:
    using N = const cdm::CNotification*;
    virtual ~IQueuedNotificationSink() = default;

    virtual void onNotification(N notification) = 0;
    virtual std::uint32_t getHandlerOverrideMask() = 0;

    virtual bool isRequestFailed(N) { return false; }
    virtual bool isLoginFailed(N) { return false; }
    virtual bool isLoginFailedActivationRequired(N) { return false; }
    virtual bool isLoginFailedTfaRequired(N) { return false; }
    virtual bool isLoginFailedPasswordResetRequired(N) { return false; }
    virtual bool isLoginFailedPasswordValidityExpired(N) { return false; }
    virtual bool isLoginFailedRegistrationRequired(N) { return false; }
    virtual bool isAuthorizationRequired(N) { return false; }
    virtual bool isRequestPending(N) { return false; }
    virtual void onRequestFailed(N) {}
    virtual void onLoginFailed(N) {}
    virtual void onLoginFailedActivationRequired(N) {}
    virtual void onLoginFailedTfaRequired(N) {}
    virtual void onLoginFailedPasswordResetRequired(N) {}
    virtual void onLoginFailedPasswordValidityExpired(N) {}
    virtual void onLoginFailedRegistrationRequired(N) {}
    virtual void onAuthorizationRequired(N) {}
    virtual void onRequestPending(N) {}
    virtual void onRequestStateChanged(bool /*hasPendingRequests*/) {}
    virtual void onServerErrorMessage(N) {}
    virtual void onCloseRequested() {}
    virtual bool hasPendingCallback() { return false; }
    virtual void runPendingCallback() {}
    virtual void clearPendingCallback() {}
};

// The requester number under which the data model answers a sink owner: the
// owner's address, which the model only hands back and never follows.
inline std::uint64_t requesterOf(const IQueuedNotificationSink* owner) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
}

}  // namespace cc
}  // namespace Poker
