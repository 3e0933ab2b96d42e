#pragma once

// The GUI side of the application manager, the one layer that is
// instantiated: alerts as non-blocking message boxes, the busy cursor, the
// main lobby's registration, the log-in through the helper and the skins at
// start-up. Every window it needs it asks the helper for.

#include <functional>
#include <map>
#include <set>

#include <QtCore/QPointer>

#include "clientcore/app/AppManagerHelper.h"
#include "clientcore/app/AppManagerLayouts.h"
#include "clientcore/app/AppManagerTableWindows.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/ListFilterMoneyType.h"
#include "gui/guipokerdialogsholder.h"
// The records the windows and registration flows take.
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "scl/ui/ibanner.h"
#include "clientcore/SessionDurationManager.h"
#include "clientcore/app/CountryIcons.h"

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
    // The skins' cached file tests are dropped first, so that the settings
    // and texts read again find the files as they are now.
    void reloadClientSettings() override;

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
    // The currencies changed (kind 79): the lobby's global list filters keep
    // a money type still usable for their kind of list, else take the
    // default of that kind (the club money type in club rooms); the lists
    // learn of a change through kinds 63, 64 and 65.
    void updateListFilterMoneyTypes();
    struct MoneyTypeUpdate {
        std::set<std::int32_t> possible;  // the money types the player can use
        std::int32_t tableDefault = '_';
        std::int32_t tournamentDefault = '_';
        bool changed = false;
    };
    // One filter's part of the update; nothing for a missing filter.
    void applyDefaultMoneyType(MoneyTypeUpdate& update, IListFilterMoneyType* filter, bool tableList);
    // tournament id -> the entries of the player seated there
    const std::map<std::uint32_t, EntryTables>& playerTournamentTables() const { return m_playerTournamentTables; }
    const std::map<std::uint32_t, EntryTables>& foundTournamentTables() const { return m_foundTournamentTables; }
    // table id -> the seat to take once the table's window exists (255: none)
    const std::map<std::uint32_t, std::uint32_t>& pendingTableSeats() const { return m_pendingTableSeats; }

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
    // The session-duration manager of responsible gaming, when there is one:
    // the one the session limits use.
    CSessionDurationManager* sessionDurationManager() const { return sessionLimitManager(); }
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

    // --- the table windows where the client sits --------------------------------
    // Each walks the registered poker and rummy table windows in id order
    // and skips those where the client has no seat; the commands need the
    // player logged in and go through the window (ITableWindowControl).
    bool isSitOutNextBigBlindCheckedAnywhere() const;
    // Some table where the client's seat is not away.
    bool isActiveAtAnyTable() const;
    // Tables where the client is away or has asked to sit out: at least one
    // (anyOne) or at least two.
    bool hasSittingOutTables(bool anyOne) const;
    // Cash poker tables only.
    void sitOutAtNextBigBlindOnAllTables();
    void sitOutOnAllTables();
    void returnOnAllTables();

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

    // --- windows, log-in failures, log-out and tournament registration ---------
    // The flags of the countries, from the client skin's "/country-flags",
    // made on first use; a skin change drops them.
    CCountryIcons* getCountryIcons();
    // Forgets the cached country-flag table after a change of skin or of the
    // country list; the table is built again on its next use.
    virtual void dropCountryIcons() { m_countryIcons.reset(); }
    // The strings' variant reaches the client and table skins, then the lists
    // learn of the new locale (notification kind 4).
    void onLocaleChanged();

    // Portrait when the core says so; with no locked orientation also when
    // the visible, active main lobby stands as the primary screen does.
    bool isPortraitOrientation() const override;

    // Table windows register under their window id ("%1_e", "%1_e_%2",
    // "_p" for a replay), whatever id their form names.
    void registerPokerDialog(gui::IPokerDialog* dialog, const tvl::base::CStringUtf8& id) override;
    // The id the dialog is registered under; the given id when it is not.
    tvl::base::CStringUtf8 registeredIdOf(gui::IPokerDialog* dialog, const tvl::base::CStringUtf8& id) const;
    // Further queries of the registry.
    std::size_t getTournamentDialogsCount(std::uint32_t tournamentId);
    std::vector<std::uint32_t> getSeatedTableIds(bool includeTournaments) const;
    std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>> getOpenCasinoGames() const;
    std::vector<OpenTableEntry> getTableWindowsInOpenOrder() const;
    // Closes the registered dialogs one by one; false as soon as one stays.
    bool closeAllDialogs();
    gui::IPokerDialog* showTournamentLobby(std::uint32_t tournamentId, bool flag);
    void showNewAccountDialog(gui::IPokerDialog* parent, const tvl::base::CStringUtf8& login,
                              const tvl::base::CStringUtf8& password, const tvl::base::CStringUtf8& a,
                              const tvl::base::CStringUtf8& b, const tvl::base::CStringUtf8& c, bool flag);
    // The smaller of the server's and the product's limit of open windows.
    std::uint32_t openWindowLimit() const;

    // Opening tables, replays and casino games.
    struct OpenRequest {
        std::uint32_t entryIndex = 0;
        gui::IPokerDialog* parent = nullptr;
        bool openAtOnce = false;
    };
    bool requestTableDlgShow(const CTableInfoPermanent& table, std::uint32_t playerEntryIdx,
                             gui::IPokerDialog* parent, bool openAtOnce);
    void openTableRequest(const OpenRequest& request, const CTableInfoPermanent& table,
                          const tvl::base::CStringUtf8& password);
    // The table's window, found or made, placed, announced, given the
    // check-box states and seated at a cash table (seat 255: none).
    gui::IPokerDialog* showTableDialog(const CTableInfoPermanent& table, std::uint32_t playerEntryIdx, bool activate,
                                       std::uint32_t seatIndex, const scl::CPosition* position,
                                       const TableOptionStates* states, bool deferSpinAndGoPrize);
    gui::IPokerDialog* showTableReplay(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId);
    gui::IPokerDialog* showCasinoGame(const tvl::base::CStringUtf8& gameKey, const tvl::base::CStringUtf8& title,
                                      bool flag, const tvl::base::CStringUtf8& extra);
    // The go-to-table notice the manager builds for its own openings
    // ("intParam" -666); the going-to-table flow takes it from here.
    virtual void onOwnGoToTable(const cdm::CNotification& notice);
    // Forgets the pending seat of a table that can no longer open.
    void dropPendingSeat(std::uint32_t tableId) { m_pendingTableSeats.erase(tableId); }

    // Log-out, tournament registration and the parent of alerts.
    scl::IForm* getAlertParent();
    void performLogout(gui::IPokerDialog* parent, bool askWhenSeated);
    void registerInTournament(const CTournamentInfoEx& tournament, std::uint32_t playerEntryIdx,
                              std::uint32_t grantTicketId, gui::IPokerDialog* parent, bool useCurrencyConversion,
                              std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                              std::uint32_t acceptedPrecision);
    void registerNextTournamentEntry(std::uint32_t tournamentId, std::uint32_t playerId, gui::IPokerDialog* parent);

    // Log-in failures and the authorization state.
    std::uint32_t getHandlerOverrideMask() override;
    void onLoginFailed(N n) override;
    void onLoginFailedActivationRequired(N n) override;
    void onLoginFailedTfaRequired(N n) override;
    void onLoginFailedPasswordResetRequired(N n) override;
    void onLoginFailedPasswordValidityExpired(N n) override;
    void onLoginFailedRegistrationRequired(N n) override;
    void onNTAuthorizationStateUpdated(const cdm::CNotification* n) override;

    // The session-duration limit of responsible gaming (with the product's
    // switch on): -1 without a manager; setSessionLimit answers 0 when the
    // limit changed now (or nothing happened), else the waiting time.
    bool hasSessionLimit() const;
    bool isSessionLimitReached() const;
    std::int32_t getSessionLimit() const;
    std::int64_t setSessionLimit(std::int32_t seconds);
    CSessionDurationManager* sessionLimitManager() const { return m_sessionLimitManager.get(); }
    // Makes the session-duration manager (replacing an earlier one).
    void startSessionLimits();

    // Account updates, the context banner and the tournament-start question;
    // the notification switch calls the first for kind 16, before the core's
    // own handling. The data model's kind 53 is the update of a tournament's
    // players and its invitation (kind 35) goes to onNTTournamentInvite: the
    // start of a tournament is its kind 34, which keeps the tournament's
    // record for the question and asks it.
    void onNTAccountUpdated();
    void onNTTournamentInvitation(const cdm::CNotification* n);
    void onNTTournamentStarted(const cdm::CNotification* n);
    void showContextBanner(gui::IPokerDialog* dialog);
    void showRegistrationCompletion();
    void showTournamentInvitation(std::uint32_t tournamentId);
    // A tournament whose start the player is to be asked about.
    void addTournamentInvitation(const CTournamentInfoEx& tournament) { m_tournamentInvitations.push_back(tournament); }
    const std::vector<CTournamentInfoEx>& tournamentInvitations() const { return m_tournamentInvitations; }
    bool newAccountCreated() const { return m_newAccountCreated; }
    bool preferredCurrencyApplied() const { return m_preferredCurrencyApplied; }

    // Loads the page of a banner that has its window: its URL is built from
    // its configured URL (a place id or an address), base URL, URL options
    // key and parameters, stored when it changed, and loaded; a URL without
    // a scheme shows the banner's default page. Nothing without the window.
    void loadBanner(scl::IBanner* banner);

    // Page commands ("poker://..." of trusted pages), as the application-wide
    // receiver of the web views; true when the command was taken.
    bool webViewCustomCommandIssued(scl::IBanner* banner, const tvl::base::CStringUtf8& command);
    // The settings key of a page's stored item: per origin of the page.
    static tvl::base::CStringUtf8 webStorageKey(const tvl::base::CStringUtf8& origin,
                                                const tvl::base::CStringUtf8& key, const char* leaf);
    // Whether a page may have the address opened in the system browser:
    // http, https and mailto only.
    static bool isBrowserAddress(const tvl::base::CStringUtf8& address);
    // A text as a JavaScript string literal.
    static tvl::base::CStringUtf8 scriptLiteral(const tvl::base::CStringUtf8& text);

protected:
    // Opens an address of a page in the system browser: only http, https
    // and mailto, with the client's parameters.
    virtual void openPageInBrowser(const tvl::base::CStringUtf8& address, const CUrlParameters& parameters);
    // A configured web page in a web-view dialog over the parent (none: top level).
    virtual void openWebDialog(const tvl::base::CStringUtf8& node, const tvl::base::CStringUtf8& address,
                               gui::IPokerDialog* parent);
    // The question a log-out asks while the player sits at a table, and the
    // password of a private tournament; tests answer them.
    virtual void askLogoutQuestion(gui::IPokerDialog* parent, const std::function<void(int)>& done);
    virtual void requestTournamentPassword(const CTournamentInfoEx& tournament, gui::IPokerDialog* parent,
                                           const std::function<void(bool, const tvl::base::CStringUtf8&)>& done);
    virtual void requestTablePassword(const CTableInfoPermanent& table, gui::IPokerDialog* parent,
                                      const std::function<void(bool, const tvl::base::CStringUtf8&)>& done);
    // A warning, error or question over a form, or over no form; result 1 or
    // 5 is a yes.
    enum EBoxKind { bkInformation = 1, bkWarning = 2, bkError = 3, bkQuestion = 4 };
    virtual void showBox(scl::IForm* form, EBoxKind kind, const tvl::base::CStringUtf8& text,
                         const tvl::base::CStringUtf8& caption, const std::function<void(int)>& done);
    virtual void requestPlayNowConfirmation(const CTableInfoPermanent& table, gui::IPokerDialog* parent,
                                            const std::function<void(bool, const tvl::base::CStringUtf8&)>& done);
    void startGeoLocationForTable(const CTableInfoPermanent& table);
    void showReplayGame(gui::IPokerDialog* replay, std::uint32_t gameId);

private:
    // The application-wide receiver of page commands for as long as the
    // manager lives.
    class CPageCommandReceiver final : public scl::IBannerEvents {
    public:
        explicit CPageCommandReceiver(CAppManager* manager);
        ~CPageCommandReceiver();
        CPageCommandReceiver(const CPageCommandReceiver&) = delete;
        CPageCommandReceiver& operator=(const CPageCommandReceiver&) = delete;
        bool webViewCustomCommandIssued(scl::IBanner* banner, const tvl::base::CStringUtf8& command) override;

    private:
        CAppManager* m_manager;
    };
    CPageCommandReceiver m_pageCommands{this};
    // What the session-duration manager needs of the application.
    class CSessionHost final : public ISessionDurationHost {
    public:
        explicit CSessionHost(CAppManager* manager) : m_manager(manager) {}
        tvl::base::CStringUtf8 now() override;
        void storePlayerOptions(const Options& options, bool withRequester) override;
        void removePlayerOptions(const std::vector<tvl::base::CStringUtf8>& names) override;
        std::vector<CTableWindow> getOpenTableWindows() override;
        void closeTableWindow(std::uint32_t tableId) override;
        void autoLogOut(std::int32_t limitSeconds) override;

    private:
        CAppManager* m_manager;
    };
    CSessionHost m_sessionHost{this};
    std::unique_ptr<CSessionDurationManager> m_sessionLimitManager;
    std::unique_ptr<CCountryIcons> m_countryIcons;
    bool m_newAccountCreated = false;
    bool m_registrationCompletionShown = false;
    bool m_preferredCurrencyApplied = false;
    std::vector<CTournamentInfoEx> m_tournamentInvitations;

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

public:
    // --- closing the application while table windows ask --------------------
    // The quit-pending flag: the application is being closed through the
    // main lobby. A table window asking its leave question meanwhile clears
    // it on No and, on Yes when no other window still asks, closes the
    // lobby. The count is the number of table windows showing their leave
    // question at this moment; it never drops below zero.
    bool isQuitPending() const { return m_quitPending; }
    void setQuitPending(bool pending) { m_quitPending = pending; }
    int leaveQuestionCount() const { return m_leaveQuestionCount; }
    void leaveQuestionOpened() { ++m_leaveQuestionCount; }
    void leaveQuestionClosed() {
        if (m_leaveQuestionCount > 0) --m_leaveQuestionCount;
    }

private:
    bool m_quitPending = false;
    int m_leaveQuestionCount = 0;

    enum EAlert { alInfo, alWarning, alError, alQuestion };
    void showAlert(EAlert kind, const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                   const std::function<void(bool)>& callback, const tvl::base::CStringUtf8& yesText,
                   const tvl::base::CStringUtf8& noText, bool onMainLobby);

    RegisteredDialogInfo describe(gui::IPokerDialog* dialog) const;
    // The seated table windows in id order, with their description.
    struct SeatedWindow {
        gui::IPokerDialog* dialog = nullptr;
        RegisteredDialogInfo info;
        ITableWindowControl* control = nullptr;  // null: the window takes no commands
        bool away = false;                       // the client's seat is away
    };
    std::vector<SeatedWindow> seatedTableWindows() const;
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
