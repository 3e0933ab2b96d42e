#pragma once

// The GUI side of the application manager, the one layer that is
// instantiated: alerts as non-blocking message boxes, the busy cursor, the
// main lobby's registration, the log-in through the helper and the skins at
// start-up. Every window it needs it asks the helper for.

#include <functional>

#include <QtCore/QPointer>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/AppManagerLayouts.h"
#include "clientcore/app/CoreAppManager.h"
#include "gui/guipokerdialogsholder.h"

namespace Poker {
namespace gui {
class IPokerDialog;
}
namespace cc {

class CNotificationPump;

// Which registered dialogs a query selects.
struct TableDialogFilter {
    bool includeCasino = false;
    std::uint32_t tournamentId = 0;  // 0: any
    bool commonTablesOnly = false;
    bool cashTablesOnly = false;
};

class CAppManager : public CCoreAppManager, public gui::CPokerDialogsHolder {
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

    // --- the registry of dialogs -------------------------------------------------
    // Local notification kinds: a table or casino window was created / closed.
    enum : std::uint32_t { nkTableWindowCreated = 66, nkTableWindowClosed = 67 };
    gui::IPokerDialog* findPokerDialog(const tvl::base::CStringUtf8& id, bool activate) {
        return getPokerDialog(id, activate);
    }
    // Forgets the dialog, ends an arrangement it leaves and tells the lists
    // that the table's window has gone.
    void unregisterPokerDialog(gui::IPokerDialog* dialog, const tvl::base::CStringUtf8& id, int result) override;
    bool matchesTableDialogFilter(const TableDialogFilter& filter, gui::IPokerDialog* dialog) const;
    // The matching dialogs, front-most first.
    std::vector<gui::IPokerDialog*> collectTableDialogs(const TableDialogFilter& filter) const;
    std::size_t getTableDialogsCount(bool excludeCasino) const;
    std::size_t getCashTableDialogsCount() const;
    std::size_t getTournamentTableDialogsCount() const;
    std::size_t getCasinoDialogsCount() const;
    struct OpenTableEntry {
        std::uint32_t tableId = 0;
        std::uint32_t entryIndex = 0;
        bool isReplay = false;
    };
    // The poker and rummy table windows, front-most first; with the flag
    // only those of tournament tables.
    std::vector<std::uint32_t> getOpenTableIds(bool tournamentOnly) const;
    std::vector<OpenTableEntry> getOpenTableEntries(bool tournamentOnly) const;
    // Shows or hides every table, preview, replay and casino window.
    void setTableWindowsVisible(bool visible);

    // --- arrangements of the table windows ------------------------------------------
    void tileTables();
    void cascadeTables();
    void saveTablesLayout(const tvl::base::CStringUtf8& name);
    void applyTablesLayout(const tvl::base::CStringUtf8& name);
    std::vector<tvl::base::CStringUtf8> getSavedTablesLayouts() const;
    void validateLayout(gui::IPokerDialog* exceptWindow);
    static bool positionsMatch(const scl::CPosition& a, const scl::CPosition& b, int tolerance) {
        return layouts::positionsMatch(a, b, tolerance);
    }
    void resetCurrentLayoutAfterLogout();
    // Fits a newly opened window into the arrangement in use: a free place,
    // else a new tiling or cascade; a saved layout with no place left keeps
    // the window where it opened.
    void placeNewTableWindow(gui::IPokerDialog* window);
    const layouts::CTableArrangement& arrangement() const { return m_arrangement; }

protected:
    // The player whose settings hold the layouts; 0 while logged out.
    virtual std::uint32_t layoutPlayerId() const;
    // The sizes a table skin is designed for and scaled to; false when no
    // table window can be measured (the first window's size serves then).
    virtual bool measureTableWindow(layouts::CascadeMeasures&) { return false; }
    // Logs the player out without a question, also while seated.
    virtual void logoutForLocation();
    // The system's location privacy settings; this platform has none to open.
    virtual void openLocationSettings() {}

private:
    enum EAlert { alInfo, alWarning, alError, alQuestion };
    void showAlert(EAlert kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                   const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                   const tvl::base::CStringUtf8& noText, bool onMainLobby);

    RegisteredDialogInfo describe(gui::IPokerDialog* dialog) const;
    std::vector<gui::IPokerDialog*> arrangedDialogs() const;

    IAppManagerHelper* m_helper;
    layouts::CTableArrangement m_arrangement;
    gui::IPokerDialog* m_mainLobby = nullptr;
    // The main lobby's window object: the lobby counts as gone with it.
    QPointer<QObject> m_mainLobbyWindow;
    int m_busyOverrides = 0;
    bool m_skinsLoaded = false;
};

}  // namespace cc
}  // namespace Poker
