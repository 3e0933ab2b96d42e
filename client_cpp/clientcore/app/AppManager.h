#pragma once

// The GUI side of the application manager, the one layer that is
// instantiated: alerts as non-blocking message boxes, the busy cursor, the
// main lobby's registration, the log-in through the helper and the skins at
// start-up. Every window it needs it asks the helper for.

#include <functional>
#include <map>

#include <QtCore/QPointer>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/AppManagerLayouts.h"
#include "clientcore/app/AppManagerTableWindows.h"
#include "clientcore/app/CoreAppManager.h"
#include "gui/guipokerdialogsholder.h"

namespace Poker {
namespace gui {
class IPokerDialog;
}
namespace cc {

class CNotificationPump;
class CSessionDurationManager;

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

    // --- table notifications, play-now answer, table options, notification
    // switch, lobby chat and start-up hooks ------------------------------------
    // Every notification of the model: the manager's own handlers, then the core's.
    void onNotification(const cdm::CNotification* n) override;

    // The table an entry of the player sits at, with the table's fast-fold flag.
    struct EntryTable {
        std::uint32_t tableId = 0;
        bool fastFold = false;
    };
    using EntryTables = std::map<std::uint32_t, EntryTable>;  // entry index -> table
    void onNTGoToTable(const cdm::CNotification* n);
    void onNTTournamentSitDown(const cdm::CNotification* n);
    void onNTPlayerFoundTablesUpdated(const cdm::CNotification* n);
    void onNTTournamentUpdated(const cdm::CNotification* n);
    void onNTTableSeatReserved(const cdm::CNotification* n);
    void onSeatReservationAnswer(const cdm::CNotification* n);
    void onNTTablesListUpdated(const cdm::CNotification* n);
    void onNTClientSatDown(const cdm::CNotification* n);
    void onNTAvatarUnavailable(const cdm::CNotification* n);
    void onTableSelectResponse(const cdm::CNotification* n);
    void onNTPlayNowResponse(const cdm::CNotification* n);
    void onCustomOptionsResponse(const cdm::CNotification* n);
    void onNTTournamentInvite(const cdm::CNotification* n);
    void onNTGameReport(const cdm::CNotification* n);
    void onNTOpenTableReplay(const cdm::CNotification* n);
    void onNTTournamentFinished(const cdm::CNotification* n);
    // tournament id -> the entries of the player seated there
    const std::map<std::uint32_t, EntryTables>& playerTournamentTables() const { return m_playerTournamentTables; }
    const std::map<std::uint32_t, EntryTables>& foundTournamentTables() const { return m_foundTournamentTables; }
    // table id -> the seat to take once the table's window exists (255: none)
    const std::map<std::uint32_t, std::uint32_t>& pendingTableSeats() const { return m_pendingTableSeats; }
    void dropPendingTableSeat(std::uint32_t tableId) { m_pendingTableSeats.erase(tableId); }

    // Each table option is stored, applied and passed on to every open
    // dialog that keeps table options.
#define TVL_APP_OPTION(setter, getter, params, args, rule) void setter params override;
#include "clientcore/app/AppManagerOptions.def"
#undef TVL_APP_OPTION
    void setSound(bool on) override;
    void setAutoOpenTable(bool on) override;
    void loadGameOptions() override;
    // Whether the menus and option pages offer the feature of that id.
    static bool isFeatureSupported(std::uint32_t id);
    // Colours the table windows' frames: the active table, the next one that
    // waits for the player, the others that wait.
    void updateTableFrames();
    // The core's word that the waiting tables, the active one or the hot
    // keys changed: the frames follow.
    void updateTableHotKeys() override { updateTableFrames(); }

    // Keeps the lobby chat dialog (a new one replaces it) and brings it forward.
    void showLobbyChatDialog(gui::IPokerDialog* dialog);
    gui::IPokerDialog* lobbyChatDialog() const;
    // The master volume of the sounds; the mute state follows the options.
    void loadSounds() override;

protected:
    // The table's window for the entry, existing or new (placed, announced,
    // seated at a cash table); null when none could be made.
    virtual gui::IPokerDialog* openTableWindow(const CTableInfo& table, std::uint32_t entryIndex, bool activate,
                                               std::uint32_t seatIndex, const scl::CPosition* position,
                                               const TableOptionStates* states, bool deferSpinAndGoPrize);
    // Starts the opening of a table as the lobby does; false when refused or
    // when its window exists already.
    virtual bool requestTableWindow(const CTableInfo& table, std::uint32_t entryIndex, gui::IPokerDialog* parent,
                                    bool openAtOnce);
    // The replay window of a game, brought forward; null when there is none.
    virtual gui::IPokerDialog* openTableReplay(std::uint32_t tableId, std::uint32_t entryIndex, std::uint32_t gameId);
    // Forgets the cached country-flag table after a change of skin or of the
    // country list; the table is built again on its next use.
    virtual void dropCountryIcons() {}
    // The session-duration manager of responsible gaming, when there is one.
    virtual CSessionDurationManager* sessionDurationManager() { return nullptr; }
    // Cash-table windows plus casino windows, and the most there may be.
    std::size_t openTableWindowCount() const;
    std::size_t openTableWindowLimit() const;

private:
    CTableInfo findTableRecord(std::uint32_t tableId);
    // The registered table window of the table for the entry, or null.
    gui::IPokerDialog* findTableWindow(const CTableInfoPermanent& table, std::uint32_t entryIndex, bool activate);
    void showTooManyTablesMessage(const CTableInfoPermanent& table);
    template <typename Call>
    void passOnToHolders(Call call);
    void requestTablesForStrategy(const tvl::base::CStringUtf8& strategy);
    bool noOptionValue() const { return false; }

    std::map<std::uint32_t, EntryTables> m_playerTournamentTables;
    std::map<std::uint32_t, EntryTables> m_foundTournamentTables;
    std::map<std::uint32_t, std::uint32_t> m_pendingTableSeats;
    gui::IPokerDialog* m_lobbyChatDialog = nullptr;

public:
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
