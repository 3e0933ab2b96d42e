#pragma once

// The factory of windows and dialogs that the application manager calls, so
// that the core never depends on the concrete forms. The program supplies
// the implementation; every operation runs on the GUI thread.

#include <cstdint>
#include <functional>

#include "tvl/Core/StringUtf8.h"

class QWidget;

namespace Poker {
namespace cdm {
class CClientDataModel;
}

namespace cc {

class CNotificationPump;

using LoginCallback = std::function<void(int result, bool)>;

class IAppManagerHelper {
public:
    virtual ~IAppManagerHelper() = default;

    // Opens the log-in window; the callback gets 1 once the player is in.
    virtual void performLogin(cdm::CClientDataModel* model, CNotificationPump* pump, const LoginCallback& callback,
                              QWidget* parent) = 0;
    // The desktop does not ask: the callback gets (5, false) at once.
    virtual void confirmTournamentRegistration(cdm::CClientDataModel* model, CNotificationPump* pump,
                                               std::uint32_t tournamentId, const LoginCallback& callback) = 0;
    virtual void accountHook(cdm::CClientDataModel*, CNotificationPump*, QWidget*, std::uint32_t) {}
    virtual bool isMoneyTypeRestricted(cdm::CClientDataModel*, std::uint32_t) { return false; }
    virtual void showCashier() = 0;
    virtual void reservedHook1() {}
    virtual void reservedHook2() {}
};

}  // namespace cc
}  // namespace Poker
