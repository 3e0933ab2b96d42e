#pragma once

// The log-in helpers through which the application manager opens the log-in
// and two-factor code windows, over the windows that the forms register
// (the client core's placeholder log-in until they do).

#include <functional>
#include <memory>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace cc {
class CNotificationPump;
}
namespace gui {
class IPokerDialog;
}
namespace utils {

using TLoginCompletion = std::function<void(int result, bool flag)>;

// One log-in or two-factor code window as the helpers drive it.
class ILoginWindow {
public:
    virtual ~ILoginWindow() = default;
    virtual void fill(const tvl::base::CStringUtf8& user, const tvl::base::CStringUtf8& password,
                      bool savePassword) = 0;
    virtual void setSavePassword(bool savePassword) = 0;
    // What the player typed; false for a window that logs in by itself and
    // keeps its values (nothing is then remembered or started for it).
    virtual bool typed(tvl::base::CStringUtf8& user, tvl::base::CStringUtf8& password, tvl::base::CStringUtf8& code,
                       bool& savePassword) const = 0;
    // Opens modally, without blocking, over the parent (none for null); the
    // completion runs once when the window ends. The window keeps itself
    // alive until then: the helpers hold it only weakly.
    virtual void open(gui::IPokerDialog* parent, const TLoginCompletion& done) = 0;
};

// The windows and the log-in they start.
class ILoginWindows {
public:
    virtual ~ILoginWindows() = default;
    virtual std::shared_ptr<ILoginWindow> createLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                      bool table, bool twoFactor) = 0;
    // Brings an open log-in window to the front: false when none is open.
    virtual bool activateOpenLogin() = 0;
    virtual void switchOpenLoginToTwoFactor() = 0;
    // Null when the skin has no two-factor code form.
    virtual std::shared_ptr<ILoginWindow> createTfaCode(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                                        bool table) = 0;
    virtual bool activateOpenTfaCodePanel() = 0;
    virtual void startLogin(const tvl::base::CStringUtf8& user, const tvl::base::CStringUtf8& password,
                            const tvl::base::CStringUtf8& code, std::int32_t tfaType, gui::IPokerDialog* requester) = 0;
    // The two-factor method the server asked for ('_' before it asked).
    virtual std::int32_t tfaType() const = 0;
};

// Installs the forms' windows (not owned); null goes back to the client
// core's placeholder log-in.
void setLoginWindows(ILoginWindows* windows);

// Opens the log-in window over the parent (the main lobby when null),
// filled from the remembered log-in; on success the remembered log-in is
// saved (the password sealed with the installation's key) and the log-in
// starts unless the player is logged in. `done` gets the window's result.
void performLogin(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent,
                  const TLoginCompletion& done);
// Asks for the two-factor code: in its own window when the skin has one,
// else in the log-in window in two-factor mode.
void sendTfaCode(cdm::CClientDataModel* model, cc::CNotificationPump* pump, gui::IPokerDialog* parent);

}  // namespace utils
}  // namespace Poker
