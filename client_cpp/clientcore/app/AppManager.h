#pragma once

// The GUI side of the application manager, the one layer that is
// instantiated: alerts as non-blocking message boxes, the busy cursor, the
// main lobby's registration, the log-in through the helper and the skins at
// start-up. Every window it needs it asks the helper for.

#include <functional>

#include <QtCore/QPointer>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/CoreAppManager.h"

namespace Poker {
namespace gui {
class IPokerDialog;
}
namespace cc {

class CNotificationPump;

class CAppManager : public CCoreAppManager {
public:
    explicit CAppManager(IAppManagerHelper* helper);
    ~CAppManager() override;

    bool startApp(bool installContent, bool connectNow) override;
    void stopApp() override;
    CNotificationPumpBase* createNotificationPump() override;
    void connectToLobby() override;

    void showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                              const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showWarningAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                               const std::function<void(bool)>& callback, bool onMainLobby) override;
    void showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                                 const tvl::base::CStringUtf8& noText, bool onMainLobby) override;
    void setBusyCursor(IQueuedNotificationSink* owner, bool busy) override;

    // The main lobby: the default parent of the dialogs the manager opens.
    void setMainLobby(gui::IPokerDialog* lobby);
    gui::IPokerDialog* mainLobby() const;
    void requestLogin(const LoginCallback& callback, gui::IPokerDialog* parent);
    CNotificationPump* pump() const;
    IAppManagerHelper* helper() const { return m_helper; }

    // --- start-up of the GUI side: skins and the hooks the skins call ----------
    void loadSkins() override;
    // Points the skins' hooks at the core: content folder, player settings,
    // sound reload, avatar folder and idiom.
    static void installSkinEnvironment();
    // Loads the sounds of the client skin again; there are no sounds yet.
    virtual void reloadSounds() {}
    // False when the installation had no client skin to load.
    bool skinsLoaded() const { return m_skinsLoaded; }

    // --- the location check of a logged-in player -------------------------------
    // A refused location logs the player out, says why and offers the log-in
    // again.
    void geoLocationChecked(CGeoLocationProcessor* processor, double latitude, double longitude, bool canLogin,
                            const tvl::base::CStringUtf8& reason) override;
    // A check that could not be made is no permission: the player is logged
    // out as on a refusal and told why.
    void geoLocationError(CGeoLocationProcessor* processor, const tvl::base::CStringUtf8& reason,
                          bool canOpenSettings) override;

protected:
    // Logs the player out without a question, also while seated.
    virtual void logoutForLocation();
    // The system's location privacy settings; this platform has none to open.
    virtual void openLocationSettings() {}

private:
    enum EAlert { alInfo, alWarning, alError, alQuestion };
    void showAlert(EAlert kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                   const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                   const tvl::base::CStringUtf8& noText, bool onMainLobby);

    IAppManagerHelper* m_helper;
    gui::IPokerDialog* m_mainLobby = nullptr;
    // The main lobby's window object: the lobby counts as gone with it.
    QPointer<QObject> m_mainLobbyWindow;
    int m_busyOverrides = 0;
    bool m_skinsLoaded = false;
};

}  // namespace cc
}  // namespace Poker
