#include "cdm/ClientDataModel.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "cdm/Connection.h"
#include "cdm/ExceptionText.h"
#include "cdm/ExternalWorker.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/handhistory/HandHistoryFiles.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TableEventRecords.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

const char* const CClientDataModel::kClientVersionText = "tarvoline";

namespace detail_model {

tvl::base::logging::CLogger s_modelLogger("CDM");

constexpr std::int32_t kTypeTableEvent = 26;
constexpr std::int32_t kTypeClientPing = 277;
constexpr useconds_t kPassSleepMicroseconds = 20000;
// A pass that keeps failing sleeps longer each time, up to this, so a
// persistent fault cannot spin the thread.
constexpr useconds_t kMaxBackoffMicroseconds = 640000;

// s + (1.25 s - s) r, to the nearest integer with halves away from zero.
std::int32_t randomisedInterval(std::int32_t seconds) {
    const double high = 1.25 * seconds;
    if (!(high > seconds))
        return static_cast<std::int32_t>(std::lround(high));
    return static_cast<std::int32_t>(std::lround(randomBetween(seconds, high)));
}


}  // namespace detail_model

using detail_model::s_modelLogger;


double randomBetween(double low, double high) {
    if (low >= high)
        return high;
    return low + (high - low) * static_cast<double>(std::rand()) / 2147483647.0;
}

bool CCClientDataModelCurrencySource::getCurrencyInfo(CCurrencyInfo& info, int moneyType) {
    if (moneyType != 'T') {
        info = m_model.currencies().getCurrencyInfoByMoneyType(moneyType);
        return info.id != 0;
    }
    info = CCurrencyInfo();
    info.mt = 'T';
    if (m_model.miniConfig().getBool(EMiniOption::UseTournamentDigitGroupSeparator)) {
        info.digitGroupSep = CStringsBundle::instance().getString("common-format.num-thousand-separator");
        info.digitGroupType = 'A';
    }
    return true;
}

bool CCClientDataModelCurrencySource::getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType,
                                                      int toMoneyType) {
    const std::uint32_t from = m_model.currencies().getCurrencyIdOfMoneyType(fromMoneyType);
    const std::uint32_t to = m_model.currencies().getCurrencyIdOfMoneyType(toMoneyType);
    CCurrencyExchangeRateInfoEx found;
    if (!m_model.exchangeRates().getExchangeRate(from, to, found))
        return false;
    rate = found;
    return true;
}

CClientDataModel::CClientDataModel(const CServerAddress& lobby, const CStringUtf8& clientCertificateFile,
                                   const CStringUtf8& caCertificate, bool startThread)
    : CClientDataModel(clientCertificateFile, caCertificate, false) {
    setLobbyServer(lobby);
    if (startThread)
        m_thread.start();
}

CClientDataModel::CClientDataModel(const CStringUtf8& clientCertificateFile, const CStringUtf8& caCertificate,
                                   bool startThread)
    : m_thread(this),
      m_stopRequested(false),
      m_lobby(this, CStringUtf8("lobby")),
      m_configuredOnce(false),
      m_externalWorker(nullptr),
      m_pingInterval(30),
      m_tables(&m_notifications),
      m_tournaments(&m_notifications),
      m_games(m_tables, m_tournaments, m_playerData, &m_notifications),
      m_clubs(&m_notifications),
      m_pingEnabled(false),
      m_saveHandsHistory(false),
      m_handsHistoryDays(-1),
      m_currencySource(*this),
      m_chat(m_playerData),
      m_clientCertificateFile(clientCertificateFile),
      m_caCertificate(caCertificate),
      m_geoLocationKnown(false),
      m_latitude(0.0),
      m_longitude(0.0),
      m_selectedMoneyType('_'),
      m_serverProtocolVersion(0),
      m_passes(0) {
    m_tables.setGames(&m_games);
    m_games.setNameHooks([this](std::uint32_t playerId, const CStringUtf8& name) { return maskPlayerName(playerId, name); },
                         [this](const CStringUtf8& nick, const CStringUtf8& displayName) {
                             return chooseDisplayName(nick, displayName);
                         });
    Poker::setCurrencyInfoSource(&m_currencySource);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_dispatcher = std::make_shared<CDispatcher>(*this);
    registerHandlers();
    m_pingInterval.store(detail_model::randomisedInterval(30));
    if (startThread)
        m_thread.start();
}

CClientDataModel::~CClientDataModel() {
    m_stopRequested.store(true);
    if (m_thread.isStarted())
        m_thread.join();
    m_dispatcher->clear();
    Poker::resetCurrencyInfoSource();
}

void CClientDataModel::registerHandlers() {
#define TVL_CDM_MSG(type, handler) m_dispatcher->registerMessageHandler(type, &CClientDataModel::handler);
#define TVL_CDM_RSP(type, handler) m_dispatcher->registerResponseHandler(type, &CClientDataModel::handler);
#include "cdm/HandlerRegistry.def"
#undef TVL_CDM_MSG
#undef TVL_CDM_RSP
}

void CClientDataModel::setLobbyServer(const CServerAddress& address) {
    Poker::CServerInfo lobbyInfo;
    lobbyInfo.host = address.host;
    lobbyInfo.port = address.port;
    lobbyInfo.wsURI = address.wsURI;
    m_servers.updateServer(lobbyInfo, CStringUtf8("lobby"), address);
    m_lobby.connect(address);
}

void CClientDataModel::stopLobbyLink() {
    // The dispatcher's lock first, as on the model thread: closing ends the
    // link's pending requests.
    CMutexLocker lock(m_dispatcher->mutex());
    m_lobby.disconnect();
}

void CClientDataModel::setExternalWorker(IExternalWorker* worker) {
    std::lock_guard<std::recursive_mutex> lock(m_externalWorkerMutex);
    m_externalWorker.store(worker);
}

void CClientDataModel::clearExternalWorker(IExternalWorker* worker) {
    std::lock_guard<std::recursive_mutex> lock(m_externalWorkerMutex);
    if (m_externalWorker.load() == worker)
        m_externalWorker.store(nullptr);
}

void CClientDataModel::setPingInterval(std::int32_t seconds) {
    m_pingInterval.store(detail_model::randomisedInterval(seconds));
}

CStringUtf8 CClientDataModel::getSessionToken() {
    CMutexLocker lock(m_mutex);
    return m_sessionToken;
}

void CClientDataModel::setSessionToken(const CStringUtf8& token) {
    {
        CMutexLocker lock(m_mutex);
        m_sessionToken = token;
    }
    m_miniConfig.setSavedAuthorization(token);
}

std::int32_t CClientDataModel::run() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    useconds_t backoff = detail_model::kPassSleepMicroseconds;
    while (!m_stopRequested.load()) {
        bool failed = false;
        runPassGuarded(failed);
        m_passes.fetch_add(1);
        if (failed) {
            // Still sleep, longer after every failing pass in a row.
            usleep(backoff);
            backoff = backoff * 2 > detail_model::kMaxBackoffMicroseconds ? detail_model::kMaxBackoffMicroseconds
                                                                           : backoff * 2;
        } else {
            backoff = detail_model::kPassSleepMicroseconds;
        }
    }
    try {
        CMutexLocker lock(m_dispatcher->mutex());
        m_lobby.disconnect();
    } catch (const std::exception& e) {
        TVL_LOG_WARN(s_modelLogger, caughtExceptionText("Termination:", &e));
    } catch (...) {
        TVL_LOG_WARN(s_modelLogger, caughtExceptionText("Termination:", nullptr));
    }
    return 0;
}

void CClientDataModel::runPassGuarded(bool& failed) {
    try {
        if (m_pingEnabled.load())
            sendPingIfIdle(m_lobby, *m_dispatcher, false);
        {
            // The dispatcher's lock first: the connection's state changes end
            // pending requests, and requests are registered in that order.
            CMutexLocker lock(m_dispatcher->mutex());
            m_lobby.poll();
        }
        processReceivedMessages(m_lobby, *m_dispatcher);
        m_dispatcher->checkRequests();
        m_dispatcher->runPutOffWork();
        {
            // Whoever clears the worker waits here for the step to end.
            std::lock_guard<std::recursive_mutex> lock(m_externalWorkerMutex);
            if (IExternalWorker* worker = m_externalWorker.load())
                worker->doWork();
        }
        usleep(detail_model::kPassSleepMicroseconds);
    } catch (const std::exception& e) {
        failed = true;
        TVL_LOG_ERROR(s_modelLogger, caughtExceptionText("", &e));
    } catch (...) {
        failed = true;
        TVL_LOG_ERROR(s_modelLogger, caughtExceptionText("", nullptr));
    }
}

void CClientDataModel::processOnce() {
    if (m_pingEnabled.load())
        sendPingIfIdle(m_lobby, *m_dispatcher, false);
    CMutexLocker lock(m_dispatcher->mutex());
    m_lobby.poll();
}

void CClientDataModel::sendPingIfIdle(CServerCB& server, CDispatcher& dispatcher, bool force) {
    if (!server.isConnected() || dispatcher.isPingPending(&server))
        return;
    if (force) {
        requestClientPing(server, dispatcher);
        return;
    }
    CStringUtf8 lastReceived;
    CStringUtf8 lastSent;
    if (!server.getTrafficTimes(lastReceived, lastSent))
        return;
    const std::int32_t interval = m_pingInterval.load();
    const CStringUtf8 now = Poker::nowDateTime();
    for (const CStringUtf8& last : {lastReceived, lastSent}) {
        if (last == Poker::nullDateTimeString() ||
            interval <= static_cast<std::int64_t>(static_cast<double>(Poker::timeDiffMs(now, last)) / 1000.0)) {
            requestClientPing(server, dispatcher);
            return;
        }
    }
}

void CClientDataModel::processReceivedMessages(CServerCB& server, CDispatcher& dispatcher) {
    for (;;) {
        std::shared_ptr<CMessage> message = server.popReceivedMessage();
        if (!message)
            return;
        auto notification = std::make_unique<CNotification>(ntMessage, server.getServerId());
        notification->setTag(server.getTag());
        notification->setObjectIds(server.getObjectIds());
        // Shared with the handlers below: nobody changes a received message.
        notification->setMessage(message);
        if (message->getType().getId() == static_cast<std::uint32_t>(detail_model::kTypeTableEvent)) {
            const std::uint32_t tableId = recordField<Poker::CTableEvent>(*message, "event").tableId;
            notification->setUIntProperty("isFastFoldTable", isFastFoldTable(tableId) ? 1u : 0u);
        }
        pushNotification(std::move(notification));
        dispatcher.handleMessage(server, message);
    }
}

void CClientDataModel::onServerStateChanged(const CServerAddress& address, std::uint32_t state) {
    m_servers.setConnectionState(address, static_cast<std::int32_t>(state));
    if (state == 4) {
        m_credentials.setLobbyConnected(true);
    } else if (state == 6 && !address.isEmpty()) {
        std::vector<std::uint32_t> ids;
        m_dispatcher->collectRequestsForServer(address, ids);
        m_dispatcher->finishRequests(ids);
        // What the loss ended must not go out on the next connection: its
        // requester has been told it is over (a Login would travel twice).
        if (address == m_lobby.getAddress())
            m_lobby.dropQueued(ids);
    }
}

// --- session, identity and pending requests --------------------------------

void CClientDataModel::resetAuthorization(bool forgetCredentials) {
    if (m_lobby.isLoginPending()) {
        m_lobby.takeQueuedMessages();
        m_lobby.setLoginPending(false);
        m_lobby.setLoggedIn(false);
    }
    if (m_credentials.isAuthorised()) {
        const CStringUtf8 token = m_miniConfig.getSavedAuthorization();
        {
            CMutexLocker lock(m_mutex);
            m_sessionToken = token;
        }
        const std::pair<CStringUtf8, CStringUtf8> signIn = getSocialSignIn();
        m_credentials.setAuthorised(false);
        clearPlayerData();
        clearRematchOffers();
        if (forgetCredentials) {
            m_credentials.clearLogin();
            m_credentials.resetSession();
            requestCurrencyList(0);
        }
        auto notification = std::make_unique<CNotification>(ntAuthorizationStateUpdated);
        if (!signIn.first.empty() && !signIn.second.empty()) {
            notification->setProperty("oauth_access_token", signIn.second);
            notification->setProperty("oauth_identity_provider", signIn.first);
        }
        pushNotification(std::move(notification));
    }
    resetClubSessions();
}

void CClientDataModel::onConnectionLost() {
    resetAuthorization(false);
    m_credentials.resetConnectionState();
    m_credentials.setAuthorised(false);
    resetTablesAndTournamentsOnConnectionLoss();
}

std::pair<CStringUtf8, CStringUtf8> CClientDataModel::getSocialSignIn() {
    std::pair<CStringUtf8, CStringUtf8> pair;
    m_playerData.getExternalLogin(pair.first, pair.second);
    return pair;
}

void CClientDataModel::clearPlayerData() {
    m_playerData.clear();
}

bool CClientDataModel::hasPendingRequests() const {
    return m_dispatcher->hasPendingRequests();
}

bool CClientDataModel::isRequestPending(std::int32_t type) const {
    return m_dispatcher->isRequestPending(type);
}

bool CClientDataModel::isRequestPending(std::int32_t type, std::uint32_t value, const char* field) const {
    return m_dispatcher->isRequestPending(type, value, field);
}

bool CClientDataModel::isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1,
                                        std::uint32_t value2, const char* field2) const {
    return m_dispatcher->isRequestPending(type, value1, field1, value2, field2);
}

bool CClientDataModel::isRequestPendingLenient(std::int32_t type, std::uint32_t value, const char* field) const {
    return m_dispatcher->isRequestPendingLenient(type, value, field);
}

bool CClientDataModel::isTableRequestPending(std::int32_t type, std::uint32_t tableId) const {
    return m_dispatcher->isRequestPending(type, tableId, "tableId");
}

bool CClientDataModel::isTableEntryRequestPending(std::int32_t type, std::uint32_t tableId,
                                                  std::uint32_t entryIdx) const {
    return m_dispatcher->isRequestPending(type, tableId, "tableId", entryIdx, "playerEntryIdx");
}

bool CClientDataModel::isTableEntryRequestPending(std::int32_t type, std::uint32_t tableId, std::uint32_t entryIdx,
                                                  std::uint32_t value3, const char* field3) const {
    return m_dispatcher->isRequestPending(type, tableId, "tableId", entryIdx, "playerEntryIdx", value3, field3);
}

bool CClientDataModel::isTournamentRequestPending(std::int32_t type, std::uint32_t tournamentId) const {
    return m_dispatcher->isRequestPending(type, tournamentId, "tournamentId");
}

bool CClientDataModel::isNonMobileAppAccount() {
    if (!Poker::common::CPokerConfiguration::instance()->checkBonusCodeToHideRealMoney())
        return true;
    if (!m_credentials.isAuthorised())
        return false;
    const CPlayerAccountData account = m_playerData.getAccountData();
    if (account.nickName.empty())
        return false;
    return account.bonusCode != CStringUtf8("mobileapp");
}

const CStringUtf8& CClientDataModel::chooseDisplayName(const CStringUtf8& nick, const CStringUtf8& displayName) const {
    if (m_miniConfig.getBool(EMiniOption::UseDisplayNameInsteadOfNickInClient) && !displayName.empty())
        return displayName;
    return nick;
}

// --- local settings ---------------------------------------------------------

void CClientDataModel::setGeoLocation(double latitude, double longitude) {
    CMutexLocker lock(m_mutex);
    m_latitude = latitude;
    m_longitude = longitude;
    m_geoLocationKnown = true;
}

void CClientDataModel::setHandsHistoryOptions(bool save, const CStringUtf8& folder, std::int32_t days) {
    CMutexLocker lock(m_mutex);
    m_saveHandsHistory = save;
    m_handsHistoryDir = folder;
    m_handsHistoryDays = days;
}

CStringUtf8 CClientDataModel::getHandsHistoryDir() {
    CMutexLocker lock(m_mutex);
    return m_handsHistoryDir;
}

// The login becomes one safe path component under the folder, so that
// nothing built on it (the clean-up of old files included) leaves the folder.
CStringUtf8 CClientDataModel::getPlayerHandsHistoryDir() {
    return handHistoryPlayerFolder(getHandsHistoryDir(), m_credentials.getLogin());
}

CStringUtf8 CClientDataModel::maskPlayerName(std::uint32_t playerId, const CStringUtf8& name) {
    const std::uint32_t keep = Poker::common::CPokerConfiguration::instance()->anonymizePlayerNameWithNumOfStartingChars();
    if (keep == 0 || playerId == m_playerData.getPlayerId() || name.length() <= keep)
        return name;
    CStringUtf8 masked = name.substr(std::size_t{0}, keep);
    for (std::size_t i = keep; i < name.length(); ++i)
        masked += '*';
    return masked;
}

}  // namespace cdm
}  // namespace Poker
