// The location check of a player who is already logged in: a refused
// location and a check that failed both end the session.

#include "clientcore/app/AppManager.h"

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

namespace {

const char* const kCaption = "tarvoline";

}  // namespace

void CAppManager::logoutForLocation() {
    logout(nullptr);
}

void CAppManager::geoLocationChecked(CGeoLocationProcessor*, double, double, bool canLogin,
                                     const tvl::base::CStringUtf8& reason) {
    if (!common::CPokerConfiguration::instance()->useGeoLocationCheckForLogin() || canLogin)
        return;
    logoutForLocation();
    gui::IPokerDialog* lobby = mainLobby();
    if (lobby == nullptr)
        return;
    lobby->invokeLater(
        [this, reason] {
            gui::IPokerDialog* shownOn = mainLobby();
            if (shownOn == nullptr)
                return;
            const tvl::base::CStringUtf8 text =
                tvl::base::formatArg(shownOn->getText("error-message.incorrect-location-for-login"),
                                     shownOn->getText(reason));
            showWarningAlertMessage(text, kCaption,
                                    [this](bool) {
                                        gui::IPokerDialog* again = mainLobby();
                                        if (again == nullptr || dataModel() == nullptr ||
                                            !dataModel()->lobby().isConnected())
                                            return;
                                        again->invokeLater([this] { requestLogin(nullptr, mainLobby()); }, false);
                                    },
                                    true);
        },
        false);
}

void CAppManager::geoLocationError(CGeoLocationProcessor*, const tvl::base::CStringUtf8& reason,
                                   bool canOpenSettings) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useGeoLocationCheckForLogin() && !config.useGeoLocationStartAtLogin())
        return;
    // Also when the position was found and only the verdict failed, and
    // without a lobby to explain it on: an unanswered check never keeps the
    // player logged in.
    gui::IPokerDialog* lobby = mainLobby();
    if (lobby == nullptr) {
        logoutForLocation();
        return;
    }
    lobby->invokeLater(
        [this, reason, canOpenSettings] {
            logoutForLocation();
            gui::IPokerDialog* shownOn = mainLobby();
            if (shownOn == nullptr)
                return;
            const tvl::base::CStringUtf8 text =
                tvl::base::formatArg(shownOn->getText("error-message.error-checking-location-for-login"),
                                     shownOn->getText(reason));
            showErrorAlertMessage(text, kCaption,
                                  [this, canOpenSettings](bool) {
                                      if (canOpenSettings)
                                          openLocationSettings();
                                  },
                                  true);
        },
        false);
}

}  // namespace cc
}  // namespace Poker
