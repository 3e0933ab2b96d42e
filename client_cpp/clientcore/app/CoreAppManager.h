#pragma once

// The application manager of the client without its GUI: it owns the data
// model, the notification pump and its own sink, starts and stops the base
// library's services, sets up the lobby connection and answers the
// notifications that concern the whole application. The GUI side derives
// from it and supplies the alerts and the windows.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/WebPageUrl.h"
#include "clientcore/WebServicesRequestor.h"
#include "clientcore/app/CoreSimpleAppManager.h"
#include "clientcore/app/Favorites.h"
#include "clientcore/app/PlayerNotes.h"
#include "common/records/AccountRecords.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/scltimer.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace config {
class CLibrariesInitializer;
}
}  // namespace base
}  // namespace tvl

class QImage;

namespace Poker {
class CMessage;
class CPlayerInTournamentInfo;
class CTableInfoPermanent;
class CTournamentInfo;
namespace cdm {
class CClientDataModel;
class CNotification;
class CServerAddress;
}  // namespace cdm

namespace cc {

class CAvatarDownloader;
class CClubPurchasingService;
class CCoreStoreHost;
class CInAppPurchasingService;
class CGoogleAnalytics;
class CWebEngage;
class IDevicePlatform;
class CCoreWebHost;
class CNotificationPumpBase;
class CNotificationSinkBase;
class QtAppStateWatcher;

class CCoreAppManager : public CCoreSimpleAppManager,
                        public IQueuedNotificationSink,
                        public gui::CGameOptionsHolder,
                        public IWebServicesRequestorEvents,
                        public INetworkClientEvents,
                        public IGeoLocationProcessorEvents,
                        public scl::ITimerEvents {
public:
    CCoreAppManager();
    ~CCoreAppManager() override;

    bool startApp(bool installContent, bool connectNow) override;
    void stopApp() override;
    void saveLocale() override;
    void setInstallationKind(int kind) override { m_installationKind = kind; }

    virtual CNotificationPumpBase* createNotificationPump();
    virtual void connectToLobby();
    virtual void createDataModel(bool connectNow);
    virtual void loadGameOptions();
    virtual void initAvatarsAndPlayerNotes();
    virtual void initHandsHistory();
    // The logged-in player's local options (per-player group of the settings).
    virtual void loadPlayerSpecificOptions();
    // The server's answer to an options query of the core: a received list is
    // applied, a confirmed change drops the old local copy of the option.
    void onNTCustomOptionsResponse(const cdm::CNotification* n);
    bool considerReRegisterInSpin() const { return m_considerReRegisterInSpin; }
    bool dailyResetStatistics() const { return m_dailyResetStatistics; }
    std::int32_t playerCustomSubRate() const { return m_playerCustomSubRate; }
    bool showLoginMessage() const { return m_showLoginMessage; }
    bool fastTournamentRegistration() const { return m_fastTournamentRegistration; }

    // --- option accessors of the player ---------------------------------------
    void setQuickSeatingEnabled(bool enabled) override;
    void setQuickSeatingAmountInBb(std::int64_t amount) override;
    void setAutoRebuy(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) override;
    void setFastTournamentRegistration(bool on);
    void setConsiderReRegisterInSpin(bool on);
    void setDailyResetStatistics(bool on);
    int getPlayerCustomSubRate() const;
    void setPlayerCustomSubRate(int rate);
    bool isShowLoginMessage() const { return m_showLoginMessage; }
    void setShowLoginMessage(bool show);
    void setNewAccount(bool on) { m_newAccount = on; }

    // --- notes about other players, kept on the server ------------------------
    bool setPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& text);
    void removePlayerNote(std::uint32_t playerId);
    const CPlayerNote* findPlayerNote(std::uint32_t playerId) const;

    virtual void showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                      const std::function<void(bool)>& callback, bool onMainLobby) = 0;
    virtual void showWarningAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                         const std::function<void(bool)>& callback, bool onMainLobby) = 0;
    virtual void showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                       const std::function<void(bool)>& callback, bool onMainLobby) = 0;
    virtual void showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                         const std::function<void(bool)>& callback,
                                         const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText,
                                         bool onMainLobby) = 0;
    virtual void updateTableHotKeys() {}

    // Alerts that need no answer, and the question that waits for one.
    void showInfoAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                              bool onMainLobby);
    void showWarningAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 bool onMainLobby);
    void showErrorAlertMessage(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                               bool onMainLobby);
    bool showYesNoQuestionDialog(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption,
                                 const tvl::base::CStringUtf8& yesText, const tvl::base::CStringUtf8& noText,
                                 bool onMainLobby);

    // --- tables that want the player's attention -------------------------------
    void setTableAttention(std::uint32_t tableId, std::int32_t count);
    void setActingTable(std::uint32_t tableId, bool acting);
    // What the table windows tell: how many actions a table waits for (below
    // 1: none, the table leaves the list), and whether it is the active
    // table of a hand the client plays (false only clears the table that is
    // the active one). The frames of the table windows follow each change.
    void setTableWaitingCount(std::uint32_t tableId, std::int32_t count) { setTableAttention(tableId, count); }
    void setActiveTable(std::uint32_t tableId, bool active) { setActingTable(tableId, active); }
    const std::vector<std::pair<std::uint32_t, std::int32_t>>& tableAttention() const { return m_tableAttention; }
    std::uint32_t actingTableId() const { return m_actingTableId; }

    // --- tournament details for the lobby -------------------------------------
    void requestTournamentDetails(std::uint32_t tournamentId, IQueuedNotificationSink* requester, bool includeTables,
                                  bool includePlayers, std::int32_t playersCount);
    void requestTournamentPrizeDistribution(std::uint32_t tournamentId, IQueuedNotificationSink* requester);
    // The player's entries in a tournament as the model's store keeps them;
    // `out` stays as it is when there are none.
    void getTournamentItems(std::uint32_t tournamentId, std::uint32_t playerId,
                            std::vector<CPlayerInTournamentInfo>& out);
    virtual void setBusyCursor(IQueuedNotificationSink* owner, bool busy);

    // The sink interface: the core's general handler routes the few
    // notifications of the whole application.
    void onNotification(const cdm::CNotification* n) override;
    // The core answers the log-in refusals of the lobby for every sink.
    std::uint32_t getHandlerOverrideMask() override;
    bool isLoginFailed(N n) override;
    bool isLoginFailedActivationRequired(N n) override;
    bool isLoginFailedTfaRequired(N n) override;
    bool isLoginFailedPasswordResetRequired(N n) override;
    bool isLoginFailedPasswordValidityExpired(N n) override;
    bool isLoginFailedRegistrationRequired(N n) override;
    // Retries a refused log-in of digits once with the phone-number prefix.
    void onLoginFailed(N n) override;
    // The currency refresh tick (every 10 seconds after the first log-in).
    void onCurrencyRefreshTick();
    bool hasPendingLoginRetry() const { return m_loginRetryTimer != nullptr; }
    // The core's toolkit timers: the log-in retry and the currency refresh.
    void onTimerFired(scl::CTimer* timer) override;

    // Reporting forwards: each reports only when its product switch is on,
    // its reporter exists and (where the report carries the player) a
    // player is logged in.
    void reportException(const tvl::base::CStringUtf8& description, bool fatal);
    void reportScreenView(const tvl::base::CStringUtf8& screenName);
    void reportChatSent();
    void reportCashierClick();
    void reportOpenAccountClick();
    void reportSitToTableClick();
    void sendApplicationFailureEvent(const tvl::base::CStringUtf8& description);
    void ensureAnalyticsReporter();
    bool analyticsForPlayer() const;

    // --- connection and log-in ----------------------------------------------
    cdm::CServerAddress buildLobbyServerSettings();
    void login(const tvl::base::CStringUtf8& login, const tvl::base::CStringUtf8& password,
               const tvl::base::CStringUtf8& tfaCode, std::int32_t tfaType, IQueuedNotificationSink* requester);
    void logout(IQueuedNotificationSink* requester);
    tvl::base::CStringUtf8 getLastSessionAuth();
    void setLastSessionAuth(const tvl::base::CStringUtf8& auth);

    cdm::CClientDataModel* dataModel() const { return m_dataModel.get(); }
    CNotificationPumpBase* notificationPump() const { return m_notificationPump.get(); }
    CNotificationSinkBase* notificationSink() const { return m_notificationSink.get(); }
    int getMaxTableDialogsNumber() const;
    void setMaxTableDialogsNumber(std::uint32_t n) { m_maxTableDialogsNumber = n; }
    void changeLocale(const tvl::base::CStringUtf8& code);
    // Sets the table flag and returns its previous value; clearing it also
    // clears its companion flag.
    bool setTableFlag(bool on);
    bool tableFlag() const { return m_tableFlag; }
    bool tableCompanionFlag() const { return m_tableCompanionFlag; }
    void postTableNotification(std::uint32_t id);
    int installationKind() const { return m_installationKind; }
    std::int32_t tfaType() const { return m_tfaType; }
    // Set once a log-in window was offered to the player; the main lobby
    // opens the log-in on its own only while it is clear.
    bool isLoginOffered() const { return m_loginOffered; }
    void setLoginOffered() { m_loginOffered = true; }
    const tvl::base::CStringUtf8& tfaInfoText() const { return m_tfaInfoText; }
    const std::map<std::uint32_t, std::vector<std::int64_t>>& spinPrizePools() const { return m_spinPrizePools; }

    // The update endpoints for the loader of the next start ("InfoData"):
    // "first\nsecond|" per endpoint pair, else "endpoint|" per reserved one.
    static tvl::base::CStringUtf8 updateEndpointsText(
        const std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>& pairs,
        const std::vector<tvl::base::CStringUtf8>& reserved);
    // Stores the text protected with this installation's key; empty removes it.
    static void storeUpdateEndpoints(const tvl::base::CStringUtf8& text);

    // --- web services, made on first use while the data model exists ----------
    CWebServicesRequestor* getWebServicesRequestor();
    CWebServicesRequestor* getWebApiRequestor();
    // Keeps what outlives the forms: active banner places, casino categories.
    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type, std::uint32_t id,
                                    bool succeeded, CWebServicesDataItem& result) override;
    void requestBannerPlaces();
    void requestCasinoCategories();
    const std::vector<tvl::base::CStringUtf8>& activeBannerPlaces() const { return m_activeBannerPlaces; }
    const std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>& casinoCategories() const {
        return m_casinoCategories;
    }
    CAvatarDownloader* avatarDownloader() const { return m_avatarDownloader.get(); }
    const tvl::base::CStringUtf8& avatarFolder() const { return m_avatarFolder; }

    // --- web pages --------------------------------------------------------------
    // The page address with the client's parameters; the session goes only
    // to https pages of the hosts the server trusts.
    tvl::base::CStringUtf8 buildWebPageUrl(const tvl::base::CStringUtf8& url, const CUrlParameters& parameters);
    tvl::base::CStringUtf8 buildWebPageUrl(const tvl::base::CStringUtf8& url) { return buildWebPageUrl(url, {}); }
    void openWebPage(const tvl::base::CStringUtf8& url, const CUrlParameters& parameters = {});
    void openWebPage(const tvl::base::CStringUtf8& url, const tvl::base::CStringUtf8& key,
                     const tvl::base::CStringUtf8& value);
    void setExtraUrlParameters(CUrlParameters parameters) { m_extraUrlParameters = std::move(parameters); }
    // The page of a banner place: the place itself when it is an address,
    // else the place as one path step of the given url, or of the endpoint
    // of the server option (by default "BannerPlaceURL"; an address without
    // a scheme is taken as https), with the product's bonus code among the
    // parameters. Empty when there is no endpoint, or for an empty place,
    // "." or "..".
    tvl::base::CStringUtf8 getBannerUrl(const tvl::base::CStringUtf8& place, const tvl::base::CStringUtf8& url,
                                        const tvl::base::CStringUtf8& optionName, const CUrlParameters& parameters);

    // --- responsible-gaming limits --------------------------------------------
    CPlayerLimitsInfo getPlayerLimits(std::uint32_t moneyType) const;
    bool setCashTableLimit(bool active, std::uint32_t moneyType, std::int64_t amount, IQueuedNotificationSink* requester);
    bool setScheduledTournamentBuyInLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                          IQueuedNotificationSink* requester);
    bool setSngTournamentBuyInLimit(bool active, std::uint32_t moneyType, std::int64_t amount,
                                    IQueuedNotificationSink* requester);
    bool setDepositLimit(bool active, std::uint32_t moneyType, std::int64_t amount, IQueuedNotificationSink* requester);
    // The period goes to the server in whole hours, rounded up: a limit of a
    // few seconds or minutes is one hour, never none.
    bool setSelfRestriction(bool active, std::uint32_t moneyType, std::int32_t seconds,
                            IQueuedNotificationSink* requester);
    void applyPlayerLimitsRequest(const CMessage& request);
    void setPlayerLimitsRecord(const CPlayerLimitsInfo& limits) { m_playerLimits[limits.moneyType] = limits; }
    static std::int64_t selfRestrictionHours(std::int32_t seconds);

    // --- account --------------------------------------------------------------
    void setDisplayMoneyType(std::uint32_t moneyType);
    void setExtraUrlParameter(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value);
    void clearExtraUrlParameters() { m_extraUrlParameters.clear(); }
    const CUrlParameters& extraUrlParameters() const { return m_extraUrlParameters; }
    bool isNewAccount() const { return m_newAccount; }

    // --- favourites: sent to the server as options, announced to the lobby ---
    void setFavoriteSeat(std::uint32_t tableSize, std::uint32_t seat);
    void addFavoriteTable(std::uint32_t tableId);
    void removeFavoriteTable(std::uint32_t tableId);
    const CFavoriteSeats& favoriteSeats() const { return m_favoriteSeats; }
    const CFavoriteTables& favoriteTables() const { return m_favoriteTables; }

    // --- local data: player notes, remembered log-in, reports, updater hook ---
    CPlayerNote* getPlayerNote(std::uint32_t playerId) const { return m_playerNotes.get(playerId); }
    const CPlayerNotes& playerNotes() const { return m_playerNotes; }
    // The notes file of older clients, read at start; a damaged file is a
    // warning and the notes read so far stay.
    void loadLegacyPlayerNotes();
    // At log-in: the store learns its owner, then every note of the local
    // file (or every changed note) goes to the server.
    void uploadPlayerNotesAtLogin();
    // A note received in the player's options list; a damaged value is
    // skipped with a warning.
    void applyReceivedPlayerNote(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value);
    // The server's answer to a save or removal of a note key: the note's
    // pending save is counted off, and it is clean once none is left.
    void confirmPlayerNoteSave(const tvl::base::CStringUtf8& key, bool accepted);
    // After an accepted answer: the local file goes once every note of it
    // has reached the server.
    void finishPlayerNoteConfirmations(bool accepted);

    // Stores a complete remembered log-in in one step.
    void saveLoginData(const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& password, bool saveUser,
                       bool savePassword, const tvl::base::CStringUtf8& guestNick,
                       const tvl::base::CStringUtf8& guestPassword, const tvl::base::CStringUtf8& alphaCode,
                       const tvl::base::CStringUtf8& numericCode, bool saveAlphaCode, bool saveNumericCode);

    // Forwards to the analytics and marketing reporters: each only with its
    // product switch on, its reporter present and, where it carries the
    // player, a player logged in.
    void reportSignUpToAnalytics();
    void reportLoginToAnalytics();
    void reportRegisteredEvent();
    void reportLoginSuccessEvent();
    void reportLoginFailureEvent(const tvl::base::CStringUtf8& login);
    void reportProfileEditEvent(std::uint32_t playerId, bool succeeded, const cdm::CNotification* n,
                                std::int32_t requestType);
    void reportTournamentRegistration(const CTournamentInfo& tournament, std::int32_t requestType);
    void reportCashGameRegistration(const CTableInfoPermanent& table, std::int64_t amount, std::int32_t players);
    void sendAppStartEvent();
    void sendAppInstallUpdateEvent();
    void sendButtonClickedEvent(const tvl::base::CStringUtf8& buttonName);
    void sendCashGameNetworkHandlingEvent(std::uint32_t tableId);
    // The round comes first here and last at the reporter.
    void sendDropEvent(std::int32_t round, std::uint32_t tableId, std::uint32_t gameId);
    void sendDeclareEvent(std::uint32_t tableId, std::uint32_t gameId);
    void sendTableEvent(std::uint32_t tableId, std::uint32_t gameId, const tvl::base::CStringUtf8& eventName);
    CWebEngage* marketingReporter() const { return m_marketing.get(); }

    // The installation check also finishes an update left pending.
    void checkInstallation() override;
    // Reloaded texts reach the enumeration texts too.
    void reloadStrings() override;
    // What a dialog's Ctrl+F5 reloads before it lays itself out again: the
    // skins' cached images and file tests are dropped, then the client's
    // settings are read again.
    virtual void reloadContent();
    // The display texts and the connection settings of Client.ini (the
    // web-socket switch), read again from the content folder.
    virtual void reloadClientSettings();
    // A copy of the prize pools received for a spin tournament; empty for
    // an unknown one (the map is not changed).
    std::vector<std::int64_t> getSpinPrizePools(std::uint32_t tournamentId) const;
    // --- player options: the table options of the holder, kept by the server,
    // the per-player settings group or the global settings ---------------------
    // A change made anywhere in the client reaches its store here. The options
    // the server keeps change only while a player is logged in.
#define TVL_SERVER_BOOL(setter, getter, key) void setter(bool value) override;
#include "clientcore/app/ServerBoolOptions.def"
#undef TVL_SERVER_BOOL
    void setChangeCashButtons(const gui::CChangeCashPresets& presets) override;
    void setHidePlayerAvatar(std::uint32_t playerId, bool hidden) override;
    void setPlayerAvatarBacklight(std::uint32_t playerId, const std::uint32_t& colour) override;
    void removePlayerAvatarBacklight(std::uint32_t playerId) override;
    void setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden) override;
    void setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked) override;
    void setTableHotKeys(const gui::CTableHotKeys& hotKeys) override;
    void setChineseLeavedCardsDisplayOption(std::uint32_t option) override;
    void setChinesePocketCardsSortOrder(std::uint32_t order) override;
    // Setting one straddle option clears the other; both flags go to the
    // server so that it never keeps the two of them on.
    void setAutoStraddle(bool value) override;
    void setNoStraddle(bool value) override;
    // Only for a player whose level allows a chat colour of their own.
    void setPlayerChatColor(const std::uint32_t& colour) override;
    void setDisplayFlagOnAvatar(bool on) override;
    // At log-in, after the local options: the values older clients kept only
    // locally (sub rate, avatar backlights) go to the server.
    void uploadLegacyPlayerOptions();

    // --- geo-location and store services, made on first use --------------------
    // Null while there is no data model.
    CInAppPurchasingService* getInAppPurchasingService();
    CInAppPurchasingService* getClubsInAppPurchasingService();
    // Null while neither geo-location switch of the product is on.
    CGeoLocationProcessor* getGeoLocationProcessor();
    // Null while there is no data model.
    CClubPurchasingService* getClubPurchasingService();
    // The icon of a club product of the platform store; false while there is
    // no data model or the icon is not there (yet).
    bool getClubProductIcon(std::uint32_t productId, QImage& image);
    // A new position goes to the server at most once per configured interval.
    void geoLocationUpdated(CGeoLocationProcessor* processor, double latitude, double longitude) override;
    void geoLocationError(CGeoLocationProcessor* processor, const tvl::base::CStringUtf8& message,
                          bool accessDenied) override;
    // --- server state, device registration and log-in services ----------------
    // Asks the address resolver to place this session (auth) of the lobby or of
    // a game server; the session goes only to an https resolver the server trusts.
    void postIpResolverRequest(const tvl::base::CStringUtf8& auth, bool lobby);
    // The resolver's answer is not read.
    void networkRequestComplete(CNetworkClient*, const CNetworkRequest*, bool, const tvl::base::CStringUtf8&) override {}
    // The marketing reporter, made once per run when the lobby is first ready.
    void startMarketingReporter();
    // Push messages: the platform hands over its device token; the device is
    // registered with the web API and opened messages are reported.
    void setPushDeviceToken(const tvl::base::CStringUtf8& token);
    const tvl::base::CStringUtf8& pushDeviceToken() const { return m_pushDeviceToken; }
    void registerPushDevice();
    void reportOpenedPushNotifications();
    void sendAppsFlyerId();
    // The platform's push service; the desktop one until another is set.
    void setDevicePlatform(std::unique_ptr<IDevicePlatform> platform);
    IDevicePlatform& devicePlatform();
    std::uint32_t pendingPlayerTablesRequest() const { return m_pendingPlayerTablesRequest; }
    // The display text of an account feature's one-character code; empty for
    // a code without a label.
    static tvl::base::CStringUtf8 getFeatureLabelText(char code);

protected:
    bool setAmountLimit(std::uint32_t type, bool active, std::uint32_t moneyType, std::int64_t amount,
                        IQueuedNotificationSink* requester);
    void onNTResponse(const cdm::CNotification* n);
    void onNTResultReply(const cdm::CNotification* n);
    void onNTPlayerLimitsReply(const cdm::CNotification* n);
    void onNTAccountUpdated(const cdm::CNotification* n);
    virtual void onNTReady(const cdm::CNotification* n);
    virtual void onNTAuthorizationStateUpdated(const cdm::CNotification* n);
    void onNTServerProtocolInconsistence(const cdm::CNotification* n);
    void onNTServerCertificateViolation(const cdm::CNotification* n);
    void onNTNotifyFromServer(const cdm::CNotification* n);
    void onNTServerDown(const cdm::CNotification* n);
    void onNTConfigureClient(const cdm::CNotification* n);
    void onNTSpinTournamentExtendedInfo(const cdm::CNotification* n);
    void onNTTfaLoginDetails(const cdm::CNotification* n);

    std::unique_ptr<tvl::base::config::CLibrariesInitializer> m_initializers;
    bool m_initialized = false;
    std::unique_ptr<cdm::CClientDataModel> m_dataModel;
    std::unique_ptr<CNotificationPumpBase> m_notificationPump;
    std::unique_ptr<CNotificationSinkBase> m_notificationSink;
    std::unique_ptr<QtAppStateWatcher> m_appStateWatcher;
    std::unique_ptr<CCoreWebHost> m_webHost;
    std::unique_ptr<CWebServicesRequestor> m_servicesRequestor;
    std::unique_ptr<CWebServicesRequestor> m_webApiRequestor;
    std::unique_ptr<CAvatarDownloader> m_avatarDownloader;
    tvl::base::CStringUtf8 m_avatarFolder;
    std::unique_ptr<CGoogleAnalytics> m_analytics;
    tvl::base::CStringUtf8 m_analyticsUserId;
    bool m_bannerPlacesRequested = false;
    std::vector<tvl::base::CStringUtf8> m_activeBannerPlaces;
    std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>> m_casinoCategories;
    std::uint32_t m_maxTableDialogsNumber = 2147483647u;
    bool m_tableFlag = false;
    bool m_tableCompanionFlag = false;
    std::map<std::uint32_t, std::vector<std::int64_t>> m_spinPrizePools;
    std::int32_t m_tfaType = 95;
    bool m_loginOffered = false;
    tvl::base::CStringUtf8 m_tfaInfoText;
    int m_installationKind = 0;
    CUrlParameters m_extraUrlParameters;
    CFavoriteSeats m_favoriteSeats;
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_tableAttention;
    std::uint32_t m_actingTableId = 0;
    CFavoriteTables m_favoriteTables;
    bool m_newAccount = false;
    bool m_considerReRegisterInSpin = true;
    bool m_dailyResetStatistics = false;
    std::int32_t m_playerCustomSubRate = -1;
    bool m_showLoginMessage = true;
    bool m_fastTournamentRegistration = false;
    CPlayerNotes m_playerNotes;
    bool m_accountUpdateSeen = false;
    tvl::base::CStringUtf8 m_lastCurrencyRefresh;
    // The pending phone-number retry: its name carries the login, a line feed
    // and the requesting sink's address in hexadecimal.
    std::unique_ptr<scl::CTimer> m_loginRetryTimer;
    std::unique_ptr<scl::CTimer> m_currencyRefreshTimer;
    std::map<std::uint32_t, CPlayerLimitsInfo> m_playerLimits;
    bool m_wasAuthorised = false;

    // --- local data: player notes, remembered log-in, reports, updater hook ---
    bool marketingForPlayer() const;
    bool loggedIn() const;
    std::uint32_t loggedInPlayerId() const;
    std::unique_ptr<CWebEngage> m_marketing;
    // --- player options, geo-location and store services ------------------------
    // Sends a server-kept bool; true when the holder is to take the value.
    bool sendServerBool(const char* key, bool value, bool current);
    void storePlayerList(const char* list, const std::vector<std::uint32_t>& ids);
    void sendStraddles(bool autoChanged, bool noChanged);
    void startGeoLocation();
    void deleteStoreServices();
    std::unique_ptr<CCoreStoreHost> m_storeHost;
    std::unique_ptr<CInAppPurchasingService> m_inAppPurchasing;
    std::unique_ptr<CInAppPurchasingService> m_clubsInAppPurchasing;
    std::unique_ptr<CGeoLocationProcessor> m_geoLocationProcessor;
    std::unique_ptr<CClubPurchasingService> m_clubPurchasingService;
    tvl::base::CStringUtf8 m_lastGeoReport = "0000-00-00 00:00:00";
    // --- server state, device registration and log-in services ----------------
    void onNTDisconnected(const cdm::CNotification* n);
    void onNTAddressResolveRequired(const cdm::CNotification* n);
    // What a ready lobby starts: geo-location, push registration, banners.
    void startDeviceServicesAtReady();
    // What a log-in starts: the player's tables, store products, push
    // registration, the geo-location check and the attribution binding.
    void requestPlayerTables();
    void startServicesAtLogin();
    // Gives the data model the installation's key for the device identity
    // (before the lobby connection, which sends the device label); without
    // a key no device identity is sent at all.
    void provideDeviceIdentityKey();
    // Sends the marketing reporter's last events, then drops the services.
    void stopDeviceServices();
    // Lets a reporter's last requests finish, for at most 2 s.
    void waitForLastReports(const INetworkClientEvents* reporter);
    // Drops the services that listen to the web API requestors or use the
    // HTTP client, before those go.
    void releaseDeviceServices();
    virtual CGeoLocationProcessor* createGeoLocationProcessor();
    // Passes the stored position to the lobby server.
    virtual void sendDeviceLocation();

    std::unique_ptr<IDevicePlatform> m_devicePlatform;
    tvl::base::CStringUtf8 m_pushDeviceToken;
    bool m_appsFlyerBound = false;
    std::uint32_t m_pendingPlayerTablesRequest = 0;
};

// The one application manager of the process (null before it exists and
// after it has been stopped).
extern CCoreAppManager* g_appManager;

// The web site offered after a version mismatch.
extern const char* const kProductWebSite;

}  // namespace cc
}  // namespace Poker
