#pragma once

// The client's model of everything the lobby server says. It owns the lobby
// link, the dispatcher, the stores and the notification queue, and runs one
// thread of its own: each pass pings an idle link, polls the connection,
// turns every received message into a notification and a handler call, fails
// requests that waited too long, runs the external worker and sleeps 20 ms.
// Created once on the heap by the application core.

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "cdm/ConnectionIndicator.h"
#include "cdm/CurrenciesStore.h"
#include "cdm/Dispatcher.h"
#include "cdm/NotificationQueue.h"
#include "cdm/RegistrationDetails.h"
#include "cdm/ServerCB.h"
#include "cdm/stores/PlayerDataStore.h"
#include "cdm/stores/ServerAddress.h"
#include "cdm/stores/ServersStore.h"
#include "cdm/stores/SessionCredentials.h"
#include "cdm/stores/ChatFloodControl.h"
#include "cdm/stores/ClubsStore.h"
#include "cdm/stores/CountriesStore.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/IdListStore.h"
#include "cdm/stores/TablesStore.h"
#include "cdm/stores/TournamentsStore.h"
#include "cdm/requests/RequestBuilderTypes.h"
#include "common/config/MiniConfig.h"
#include "common/records/Money.h"
#include "common/records/PromotionRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/System/Thread.h"

namespace Poker {
class CMessage;

namespace cdm {

class CClientDataModel;
class IExternalWorker;

// The model's answers to the money formatting of the whole client.
class CCClientDataModelCurrencySource : public Poker::ICurrencyInfoSource {
public:
    explicit CCClientDataModelCurrencySource(CClientDataModel& model) : m_model(model) {}
    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) override;
    bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType) override;

private:
    CClientDataModel& m_model;
};

// A value in [low, high]: high when low >= high.
double randomBetween(double low, double high);

class CClientDataModel : public tvl::base::system::IRunnable {
public:
    // The lower-case product name sent as the client version.
    static const char* const kClientVersionText;  // "tarvoline"
    // Oldest lobby protocol the client accepts.
    static constexpr std::int32_t kMinServerProtocolVersion = 185;

    // The client certificate and its private key are read from a PEM file
    // named by the player's setting (empty: none); only the authority text
    // may be compiled in. startThread false leaves the loop to the caller
    // (processOnce and kin), for tests.
    CClientDataModel(const CServerAddress& lobby, const tvl::base::CStringUtf8& clientCertificateFile,
                     const tvl::base::CStringUtf8& caCertificate, bool startThread = true);
    CClientDataModel(const tvl::base::CStringUtf8& clientCertificateFile, const tvl::base::CStringUtf8& caCertificate,
                     bool startThread = true);
    ~CClientDataModel() override;

    CClientDataModel(const CClientDataModel&) = delete;
    CClientDataModel& operator=(const CClientDataModel&) = delete;

    std::int32_t run() override;

    void setLobbyServer(const CServerAddress& address);
    // Closes the lobby link for good (any thread): no reconnection follows.
    void stopLobbyLink();
    void setPingInterval(std::int32_t seconds);
    std::int32_t getPingInterval() const { return m_pingInterval.load(); }
    void setPingEnabled(bool enabled) { m_pingEnabled.store(enabled); }
    bool isPingEnabled() const { return m_pingEnabled.load(); }
    // Both wait for a doWork that the model thread is running, so that the
    // worker replaced or cleared is no longer in use when they return (called
    // from inside doWork they do not wait).
    void setExternalWorker(IExternalWorker* worker);
    // Clears the worker only while it is still this one.
    void clearExternalWorker(IExternalWorker* worker);
    IExternalWorker* getExternalWorker() const { return m_externalWorker.load(); }

    void onServerStateChanged(const CServerAddress& address, std::uint32_t state);
    void sendPingIfIdle(CServerCB& server, CDispatcher& dispatcher, bool force);
    void processReceivedMessages(CServerCB& server, CDispatcher& dispatcher);
    // One pass without the sleep and the time-out scan.
    void processOnce();
    // Passes run so far (test aid: lets a caller wait for the thread).
    std::uint64_t passCount() const { return m_passes.load(); }

    // Members reached directly by the other parts of the model.
    CNotificationQueue& notificationQueue() { return m_notifications; }
    CDispatcher& dispatcher() { return *m_dispatcher; }
    CServerCB& lobby() { return m_lobby; }
    CMiniConfig& miniConfig() { return m_miniConfig; }
    CSessionCredentials& credentials() { return m_credentials; }
    CServersStore& servers() { return m_servers; }
    CPlayerDataStore& playerData() { return m_playerData; }
    CTablesStore& tables() { return m_tables; }
    CTournamentsStore& tournaments() { return m_tournaments; }
    CGames& games() { return m_games; }
    CIdListStore& idLists() { return m_idLists; }
    CClubsStore& clubs() { return m_clubs; }
    CCountriesStore& countries() { return m_countries; }
    CChatFloodControl& chat() { return m_chat; }
    CCurrenciesStore& currencies() { return m_currencies; }
    CCurrencyExchangeRatesStore& exchangeRates() { return m_exchangeRates; }
    CConnectionIndicator& connectionIndicator() { return m_connectionIndicator; }
    const tvl::base::CStringUtf8& getClientCertificateFile() const { return m_clientCertificateFile; }
    const tvl::base::CStringUtf8& getCACertificate() const { return m_caCertificate; }

    tvl::base::CStringUtf8 getSessionToken();
    // Sets the token in the model and in the copy kept by the server options.
    void setSessionToken(const tvl::base::CStringUtf8& token);
    std::int32_t getServerProtocolVersion() const { return m_serverProtocolVersion.load(); }
    bool isConfiguredOnce() const { return m_configuredOnce.load(); }

    // Hooks of the dispatcher's success paths.
    void onTournamentEntryConfirmed(std::uint32_t tournamentId, std::uint32_t playerEntryIdx);
    void raisePlayerSeated(const CMessage& sitDownRequest);
    // Ids of the tournaments run by the server at that address.
    std::vector<std::uint32_t> tournamentsOfServer(const CServerAddress& address);

    // --- session, identity and pending requests ---------------------------
    void resetAuthorization(bool forgetCredentials);
    void onConnectionLost();
    std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8> getSocialSignIn();
    void clearPlayerData();
    bool hasPendingRequests() const;
    bool isRequestPending(std::int32_t type) const;
    bool isRequestPending(std::int32_t type, std::uint32_t value, const char* field) const;
    bool isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1, std::uint32_t value2,
                          const char* field2) const;
    bool isRequestPendingLenient(std::int32_t type, std::uint32_t value, const char* field) const;
    bool isTableRequestPending(std::int32_t type, std::uint32_t tableId) const;
    bool isTableEntryRequestPending(std::int32_t type, std::uint32_t tableId, std::uint32_t entryIdx) const;
    bool isTableEntryRequestPending(std::int32_t type, std::uint32_t tableId, std::uint32_t entryIdx,
                                    std::uint32_t value3, const char* field3) const;
    bool isTournamentRequestPending(std::int32_t type, std::uint32_t tournamentId) const;
    bool isNonMobileAppAccount();
    // The device text sent after the protocol check: platform, system
    // version, machine id, hardware address and screen sizes.
    static tvl::base::CStringUtf8 getDeviceLabel();
    const tvl::base::CStringUtf8& chooseDisplayName(const tvl::base::CStringUtf8& nick,
                                                    const tvl::base::CStringUtf8& displayName) const;

    // --- balances and money types ------------------------------------------
    char getSelectedMoneyType() const { return m_selectedMoneyType.load(); }
    void setSelectedMoneyType(char moneyType);
    tvl::base::CStringUtf8 getRealMoneyBalanceAsStr();
    tvl::base::CStringUtf8 getRealMoneyTypeGroupName(bool useFullName, bool usePreferred,
                                                     const tvl::base::CStringUtf8& suffix,
                                                     const tvl::base::CStringUtf8& fallback);
    std::uint32_t getPreferredCurrencyId();
    tvl::base::CStringUtf8 getPreferredCurrencyIsoCode();
    std::int64_t getPreferredBalanceIn(std::uint32_t currencyId);
    static std::int64_t convertAmount(std::int64_t amount, const Poker::CCurrencyInfo& from,
                                      const Poker::CCurrencyInfo& to, const Poker::CCurrencyExchangeRateInfo& rate);
    bool selectPreferredExchangeRate(std::int32_t moneyType, std::int64_t amount1, std::int64_t amount2,
                                     Poker::CCurrencyExchangeRateInfo& out);
    bool selectPreferredExchangeRate(const Poker::CTournamentInfo& tournament, Poker::CCurrencyExchangeRateInfo& out);
    std::uint64_t getNoFundsThreshold(const Poker::CTableInfoPermanent& table, std::int32_t gameType);
    Poker::CCurrencyInfo getSelectedMoneyTypeCurrency(const Poker::CCurrencyInfo& fallback);

    // --- requests: session, configuration and account -----------------------
    void login(const tvl::base::CStringUtf8& login, const tvl::base::CStringUtf8& password,
               const tvl::base::CStringUtf8& tfaAuth, std::int32_t tfaType, std::uint64_t requester);
    void logout(std::uint64_t requester);
    void requestClientVersion();
    void requestClientConfig(CServerCB& server);
    void requestCountries();
    void requestCurrencyList(std::uint64_t requester);
    void requestClientPing(CServerCB& server, CDispatcher& dispatcher);
    void sendSessionDisplayMoneyType(CServerCB& server);
    void sendDeviceGPSCoordinates(CServerCB& server);
    void requestBalance(std::uint64_t requester);
    void requestPlayerBalanceWithTableStacks(std::int32_t moneyType, std::uint64_t requester);
    void requestRefreshExternalPlayerBalances(std::uint64_t requester);
    void requestChangePassword(const tvl::base::CStringUtf8& oldPassword, const tvl::base::CStringUtf8& newPassword,
                               std::uint64_t requester);
    void requestSetPassword(std::uint32_t playerId, const tvl::base::CStringUtf8& newPassword,
                            std::uint64_t requester);
    void requestChangeEMail(const tvl::base::CStringUtf8& eMail, std::uint64_t requester);
    void requestAddPlayMoney(std::uint64_t requester);
    void requestTransactions(const std::vector<std::int32_t>& moneyTypes, const tvl::base::CStringUtf8& fromStamp,
                             const tvl::base::CStringUtf8& toStamp, std::uint64_t requester);
    void requestRegister(const CRegistrationDetails& details, const tvl::base::CStringUtf8& password,
                         std::uint32_t referrerPlayerId, std::uint64_t requester);
    void requestChangeMailingAddress(const tvl::base::CStringUtf8& firstName, const tvl::base::CStringUtf8& lastName,
                                     const tvl::base::CStringUtf8& address, const tvl::base::CStringUtf8& city,
                                     const tvl::base::CStringUtf8& zipCode, std::uint32_t countryId,
                                     const tvl::base::CStringUtf8& state, const tvl::base::CStringUtf8& phoneNumber,
                                     std::uint64_t requester);
    void requestUpdateRegistrationInfo(std::uint32_t countryId, const tvl::base::CStringUtf8& city,
                                       const tvl::base::CStringUtf8& dob, std::int32_t gender,
                                       const tvl::base::CStringUtf8& firstName,
                                       const tvl::base::CStringUtf8& familyName, std::uint64_t requester);

    // --- local settings ----------------------------------------------------
    void setGeoLocation(double latitude, double longitude);
    void setHandsHistoryOptions(bool save, const tvl::base::CStringUtf8& folder, std::int32_t days);
    tvl::base::CStringUtf8 getHandsHistoryDir();
    // The player's own folder under the hand-history folder: one path
    // component made from the login, never leaving the folder.
    tvl::base::CStringUtf8 getPlayerHandsHistoryDir();
    // After the writer wrote the end of a game: marks it and removes the
    // player's hand-history files older than the days option.
    void finishHandHistory(std::uint32_t gameId);

    // --- handlers (registered once, in HandlerRegistry.def order) -----------
    void handleConnectionOpened(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleConnectionClosed(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleNotifyFromServer(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleAuthState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleResult(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleUserDetails(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleGetPlayerBalanceWithTableStacksResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                                       const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleConfigureClient(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleRulesConfig(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleChangePasswordResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                      const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleCurrencyList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleCurrencyExchangeRateList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleServerVersion(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void raiseAddressResolverRequest(std::int32_t flag, const tvl::base::CStringUtf8& text);
    void handleGameState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleRummyGameState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void processGameState(const Poker::CClientGameStateBase& state, const std::vector<Poker::CAnimationEvent>& events);
    void handleGetTableStateResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                     const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleTableState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTableClosed(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTableEvent(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleGoToTable(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleSeatReserved(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleSelectTableResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                   const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleJoinWaitListResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                    const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleReserveSeatResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                   const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleJackpotAwarded(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClientSeatsForReplay(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerTables(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void closeTable(std::uint32_t tableId);
    void handleLobbyState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleGetTablesListResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                     const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleTournamentsList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleGrantTicketTournamentSatteliteResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                                      const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleTournamentPrizeDistributionResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                                   const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void mergeTournamentsList(const std::vector<Poker::CTournamentInfo>& list, std::uint32_t clubId);
    void applyPrizeDistribution(CServerCB& server, std::uint32_t tournamentId, const CMessage& reply);
    void handleTournamentTables(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentPlayers(CServerCB& server, const std::shared_ptr<CMessage>& message);
    // A page request answered by a Result (refused, or timed out) ends the
    // collection of that tournament's pages: what came so far is dropped.
    void handleGetTournamentPlayersResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                            const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleLobbyTournamentInfo(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentStarted(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentInvite(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentClosed(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentSeatedDown(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentState(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentStateChanged(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerInTournamentStatusNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerInTournamentStatusResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                                const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handlePlayersAwaitingRebuy(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerTournaments(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleRegisterInTournamentResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                            const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleUnregisterInTournamentResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                              const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleSubscribeTournamentResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                           const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleUnsubscribeTournamentResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                             const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleRebuyResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                             const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleRebuyNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleTournamentPlayerCommandResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                               const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void setTournamentPlayers(std::uint32_t tournamentId, std::vector<Poker::CPlayerInTournamentInfo> players);
    void applyShootoutRounds(std::uint32_t tournamentId, const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds);
    void handlePlayerInTournamentStatus(const CMessage& reply, std::uint64_t requester);
    void raiseRebuyOutcome(const CMessage& notification, std::uint64_t requester);
    void handleLobbyCustomTextMessage(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleCustomTextMessage(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleCountries(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerLevels(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleFastMessages(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleChat(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleReferalsList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerSecurityPermissions(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClientPlayNowResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                     const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleMixedGameTypeChanged(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handlePlayerEndTournamentNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleSngRematchInitial(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleHandsHistory(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleGameReplay(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleHandsListForReplay(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleOwnerClubsListResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                      const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handlePlayerClubsListResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                       const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleUpdateTableForClubResponse(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                          const std::shared_ptr<CMessage>& reply, std::uint64_t requester);
    void handleClubMembersList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubMembershipRequestList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubTournamentRegistrationRequestList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubTablesList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubTableParticipationRequestList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubTableParticipationRequestNotify(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubTournamentsList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubGameDoneNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubCashToTableNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubCashFromTableNotification(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionMembershipRequestDecisionNotify(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubBalance(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubPlayerBalance(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionBalance(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionJackpotBalance(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubOwnerHistory(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionMembershipRequestList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionMembersList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void handleClubUnionList(CServerCB& server, const std::shared_ptr<CMessage>& message);
    void applyClubsList(const CMessage& reply, bool ownerList);
    void raiseClubEvent(std::uint32_t kind, const CMessage& message);
    // Whether the club-money balances are kept (off by default).
    void setClubMoneyEnabled(bool enabled) { m_clubMoneyEnabled.store(enabled); }
    bool isClubMoneyEnabled() const { return m_clubMoneyEnabled.load(); }
    // The requesters subscribed to a tournament's news.
    std::set<std::uint64_t> getTournamentSubscribers(std::uint32_t tournamentId);

    // --- requests: tables and tournaments ---------------------------------
    void requestTableState(std::uint32_t tableId, std::uint64_t requester);
    void requestTournamentsList(std::int32_t tournamentType, std::uint64_t requester);
    // With collect set, a page size and sort are remembered so that the
    // answers are gathered page by page into one list.
    void requestTournamentPlayers(std::uint32_t tournamentId, std::int32_t offset, std::int32_t amount,
                                  const tvl::base::CStringUtf8& sortBy, std::uint64_t requester, bool collect);
    void requestPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                         std::uint64_t requester);

    // --- request builders of the request families ----------------------------
#include "cdm/requests/RequestBuilders.inc"

    // --- tournament queries --------------------------------------------------
    static CPlayerInTournamentStatus readPlayerInTournamentStatus(const CMessage& message);
    bool isPlayerInTournament(std::uint32_t tournamentId);
    std::uint32_t getPlayerEntriesCount(std::uint32_t tournamentId);
    bool hasConfirmedTournamentEntry(std::uint32_t tournamentId);
    bool canReEnterTournament(std::uint32_t tournamentId);
    void syncTournamentTablePlayers(std::uint32_t tournamentId);

    struct CTournamentSummary {
        bool blindsGame = false;
        bool chineseGame = false;
        bool running = false;
        bool flag0 = false;
        bool registered = false;
        bool clientOut = false;
        std::int64_t clientPlace = -1;
        std::uint64_t playersLeft = 0;
        std::uint64_t playersCount = 0;
        std::uint64_t registeredCount = 0;
        std::uint64_t placesPaid = 0;
        std::int64_t totalCash = 0;
        std::int64_t averageCash = 0;
        std::int64_t minCash = INT64_MAX;
        std::int64_t maxCash = 0;
        CTournamentExtraInfo extra;
    };
    // The figures of the table window's tournament panel for the entry.
    CTournamentSummary getTournamentSummary(std::uint32_t tournamentId, std::uint64_t entryIdx);
    // The standings order: place, expected place, finished first, value
    // (prize or chips) higher first, then the shown name.
    bool standingsLess(const Poker::CTournamentInfoEx& tournament, const Poker::CPlayerInTournamentInfo& a,
                       const Poker::CPlayerInTournamentInfo& b) const;
    CGameStatistics getTableStatistics(std::uint32_t tableId, std::uint32_t firstGameId);
    CGameStatistics getGameTypeStatistics(std::int32_t gameType, std::uint32_t firstGameId);
    CReplayPosition getLastGamePosition(std::uint32_t tableId, std::uint32_t entryIdx, bool isLiveGame);

    // --- names ---------------------------------------------------------------
    // Another player's name cut to the product's number of leading
    // characters followed by "*"; the player's own name stays whole.
    tvl::base::CStringUtf8 maskPlayerName(std::uint32_t playerId, const tvl::base::CStringUtf8& name);

    struct CPlayerPage {
        std::vector<Poker::CPlayerInTournamentInfo> players;
        std::int32_t pageSize = 0;
        tvl::base::CStringUtf8 sortBy;
        std::uint64_t requester = 0;
    };

    struct CRematchOffer {
        std::uint32_t tournamentId = 0;
        bool isRematchStarted = false;
        std::uint32_t timeoutInSeconds = 0;
        tvl::base::CStringUtf8 receivedAt;
    };

    // --- player levels, fast messages and rematch offers ---------------------
    Poker::CPlayerLevelInfo getPlayerLevelInfo(std::uint32_t levelId);
    Poker::CPlayerLevelInfo getCurrentPlayerLevelInfo();
    std::map<std::uint32_t, Poker::CPlayerLevelInfo> getPlayerLevels();
    std::map<std::uint32_t, Poker::CFastMessageInfo> getFastMessages();
    bool hasRematchOffer(std::uint32_t tournamentId);
    // The offer, taken out of the model; an empty offer when none waits.
    CRematchOffer takeRematchOffer(std::uint32_t tournamentId);

private:
    void registerHandlers();
    // Store-side steps of the session resets and of the message step; each
    // reaches the store that owns the data.
    bool isFastFoldTable(std::uint32_t tableId);
    void clearRematchOffers();
    void resetClubSessions();
    void resetTablesAndTournamentsOnConnectionLoss();
    std::int64_t countriesVersion();
    void setCountriesVersion(std::int64_t version);
    void deleteOutdatedHandHistory(const tvl::base::CStringUtf8& folder, std::int32_t days);
    bool answersPendingLogin(CServerCB& server, std::uint32_t srcMsgId) const;
    bool hasLoginPendingOn(CServerCB& server) const;
    void retryUnreadableConfiguration(CServerCB& server);
    std::uint32_t removeTableFromClub(std::uint32_t tableId);
    std::vector<std::uint32_t> clubTournamentIds(std::uint32_t clubId);
    void setClubTournamentIds(std::uint32_t clubId, const std::vector<std::uint32_t>& listA,
                              const std::vector<std::uint32_t>& listB);
    void rememberTablePassword(std::uint32_t tableId, const tvl::base::CStringUtf8& password);
    void runPassGuarded(bool& failed);
    void sendRegistered(const std::shared_ptr<CMessage>& message, std::uint64_t requester);
    // The server accepted the player's own registration in a tournament, or
    // its cancellation: the store follows and the change is announced.
    void changeOwnTournament(std::uint32_t tournamentId, bool registered);
    std::shared_ptr<CMessage> createMessage(std::int32_t type);
    void pushNotification(std::unique_ptr<CNotification> notification) { m_notifications.push(std::move(notification)); }

    tvl::base::system::CThread m_thread;
    std::atomic<bool> m_stopRequested;
    mutable tvl::base::CRecursiveMutex m_mutex;
    tvl::base::CStringUtf8 m_sessionToken;
    std::shared_ptr<CDispatcher> m_dispatcher;
    CServerCB m_lobby;
    std::atomic<bool> m_configuredOnce;
    // First configurations in a row that could not be read (model thread).
    std::int32_t m_unreadableConfigurations = 0;
    std::atomic<IExternalWorker*> m_externalWorker;
    // Held by the model thread while the external worker runs.
    std::recursive_mutex m_externalWorkerMutex;
    std::atomic<std::int32_t> m_pingInterval;
    CNotificationQueue m_notifications;
    CMiniConfig m_miniConfig;
    CSessionCredentials m_credentials;
    CServersStore m_servers;
    CPlayerDataStore m_playerData;
    CTablesStore m_tables;
    CTournamentsStore m_tournaments;
    CGames m_games;
    CIdListStore m_idLists;
    CClubsStore m_clubs;
    std::atomic<bool> m_pingEnabled;
    bool m_saveHandsHistory;
    tvl::base::CStringUtf8 m_handsHistoryDir;
    std::int32_t m_handsHistoryDays;
    CCurrenciesStore m_currencies;
    CCurrencyExchangeRatesStore m_exchangeRates;
    CCClientDataModelCurrencySource m_currencySource;
    CCountriesStore m_countries;
    CConnectionIndicator m_connectionIndicator;
    CChatFloodControl m_chat;
    tvl::base::CStringUtf8 m_clientCertificateFile;
    tvl::base::CStringUtf8 m_caCertificate;
    bool m_geoLocationKnown;
    double m_latitude;
    double m_longitude;
    std::atomic<char> m_selectedMoneyType;
    std::atomic<std::int32_t> m_serverProtocolVersion;
    std::atomic<std::uint64_t> m_passes;
    std::atomic<bool> m_clubMoneyEnabled{false};
    std::map<std::uint32_t, CRematchOffer> m_rematchOffers;
    std::map<std::uint32_t, CPlayerPage> m_playerPages;
    std::map<std::uint32_t, Poker::CPlayerLevelInfo> m_playerLevels;
    std::map<std::uint32_t, Poker::CFastMessageInfo> m_fastMessages;
    std::map<std::uint32_t, std::set<std::uint64_t>> m_tournamentSubscriptions;
};

}  // namespace cdm
}  // namespace Poker
