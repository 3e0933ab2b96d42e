#include "clientcore/app/CoreAppManager.h"

#include <cstdlib>
#include <thread>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/AvatarDownloader.h"
#include "clientcore/GoogleAnalytics.h"
#include "clientcore/GuiCallMarshaller.h"
#include "clientcore/WebEngage.h"
#include "clientcore/WebServicesRequestor.h"
#include "clientcore/app/CoreDevicePlatform.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/CoreStoreHost.h"
#include "clientcore/app/CoreWebServices.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "gui/base/guiresdataprovider.h"
#include "scl/base/sclimage.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Net/SSLContext.h"
#include "tvl/System/LibraryInit.h"
#include "tvl/System/SSLInitializer.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

CCoreAppManager* g_appManager = nullptr;
const char* const kProductWebSite = "https://tarvoline.example/";

namespace detail_core {

tvl::base::logging::CLogger coreLogger_instance("CC.CoreAppManager");

tvl::base::logging::CLogger& coreLogger() {
    return coreLogger_instance;
}

const std::function<void(bool)>& noCallback() {
    static const std::function<void(bool)> callback = [](bool) {};
    return callback;
}

// The operator's lobby host when Client.ini names none.
const char* const kDefaultLobbyHost = "lobby.tarvoline.example";

tvl::base::CStringUtf8 text(const char* key) {
    return CStringsBundle::instance().getString(tvl::base::CStringUtf8(key));
}

std::int32_t messageType(const std::shared_ptr<CMessage>& message) {
    return message ? static_cast<std::int32_t>(message->getType().getId()) : -1;
}

template <class T>
T field(const CMessage& message, const char* name, const T& def) {
    try {
        return cdm::fieldValue<T>(message, name);
    } catch (const std::exception&) {
        return def;
    }
}

bool certificateViolationShown = false;

bool analyticsOn() {
    return common::CPokerConfiguration::instance()->useGoogleAnalytics();
}

}  // namespace detail_core

CCoreAppManager::CCoreAppManager()
    : m_initializers(new tvl::base::config::CLibrariesInitializer()), m_webHost(new CCoreWebHost(*this)) {
    m_initializers->add(new tvl::base::config::CSocketInitializer(), true);
    m_initializers->add(new tvl::base::config::CSSLInitializer(), true);
    m_initializers->add(new tvl::base::config::CLegacyInit(), true);
    gui::CGameOptionsHolder::setLockTableOrientation(defaultLockTableOrientation());
}

CCoreAppManager::~CCoreAppManager() {
    releaseDeviceServices();
    m_currencyRefreshTimer.reset();
    m_analytics.reset();
    m_marketing.reset();
    m_geoLocationProcessor.reset();
    m_avatarDownloader.reset();
    deleteStoreServices();
    m_webApiRequestor.reset();
    m_servicesRequestor.reset();
    m_appStateWatcher.reset();
    m_notificationSink.reset();
    m_notificationPump.reset();
    m_dataModel.reset();
    if (m_initialized && !m_initializers->isShutDown())
        m_initializers->shutdown();
}

bool CCoreAppManager::startApp(bool installContent, bool connectNow) {
    try {
        m_initializers->initialize();
        m_initialized = true;
    } catch (const std::exception& e) {
        qWarning("%s%s", "CCoreAppManager::startApp(): error starting Poker subsystem: ", e.what());
        throw;
    }
    if (!CCoreSimpleAppManager::startApp(installContent, connectNow))
        return false;
    try {
        provideDeviceIdentityKey();
        createDataModel(connectNow);
        loadGameOptions();
        initAvatarsAndPlayerNotes();
        initHandsHistory();
    } catch (const std::exception& e) {
        qWarning("%s%s", "CCoreAppManager::startApp(): error starting Poker subsystem: ", e.what());
        throw;
    }
    TVL_LOG_INFO(detail_core::coreLogger(), "The app manager has been started.");
    startGeoLocation();
    return true;
}

void CCoreAppManager::stopApp() {
    TVL_LOG_INFO(detail_core::coreLogger(), "The app manager is being stopped");
    m_appStateWatcher.reset();
    m_currencyRefreshTimer.reset();
    m_loginRetryTimer.reset();
    if (detail_core::analyticsOn() && m_analytics) {
        if (m_dataModel && m_dataModel->credentials().isAuthorised())
            m_analytics->reportSessionEnd(m_analyticsUserId);
        m_analytics->sendBatch();
        waitForLastReports(m_analytics.get());
    }
    // The reporters are receivers of the HTTP client, which goes below.
    m_analytics.reset();
    stopDeviceServices();
    deleteStoreServices();
    // The HTTP client's receivers go before the client does.
    m_servicesRequestor.reset();
    m_webApiRequestor.reset();
    m_avatarDownloader.reset();
    m_notificationSink.reset();
    if (m_dataModel) {
        m_dataModel->requestAppWillBeClosed(requesterOf(this));
        // Lets the model thread send the farewell before it is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    CCoreSimpleAppManager::stopApp();
    m_playerNotes.clear();
    m_notificationPump.reset();
    m_dataModel.reset();
    if (m_initialized && m_initializers->isInitialized() && !m_initializers->isShutDown())
        m_initializers->shutdown();
}

void CCoreAppManager::saveLocale() {
    CCoreSimpleAppManager::saveLocale();
    if (!m_dataModel)
        return;
    auto n = std::make_unique<cdm::CNotification>(cdm::ntLocaleChanged);
    n->setTag(CStringsBundle::instance().getVariant());
    m_dataModel->notificationQueue().push(std::move(n));
    m_dataModel->requestClientVersion();
}

void CCoreAppManager::changeLocale(const tvl::base::CStringUtf8& code) {
    CStringsBundle::instance().setVariant(code);
    saveLocale();
}

bool CCoreAppManager::setTableFlag(bool on) {
    const bool previous = m_tableFlag;
    m_tableFlag = on;
    if (!on)
        m_tableCompanionFlag = false;
    return previous;
}

CNotificationPumpBase* CCoreAppManager::createNotificationPump() {
    return new CNotificationPumpBase(m_dataModel.get());
}

cdm::CServerAddress CCoreAppManager::buildLobbyServerSettings() {
    CSettings ini(getContentFolder() + "Client.ini");
    const tvl::base::CStringUtf8 address =
        ini.getString("Connection/LobbyAddress", tvl::base::CStringUtf8(detail_core::kDefaultLobbyHost));
    const std::uint32_t port = ini.contains("Connection/LobbyClientPort")
                                   ? ini.value("Connection/LobbyClientPort").toUInt()
                                   : 20001u;
    const tvl::base::CStringUtf8 ws =
        ini.getString("Connection/LobbyWsURI", common::CPokerConfiguration::instance()->lobbyWsURI());
    return cdm::CServerAddress(address, port, ws);
}

namespace detail_core {

void applyWebSocketSwitch() {
    common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    CSettings ini(getContentFolder() + "Client.ini");
    const bool ws = ini.value("Connection/EnableWebSockets", config.enableWebSocketFrameDistiler()).toBool();
    config.setEnableWebSocketFrameDistiler(ws);
}

// The authority that the room's certificate must chain to: the file named
// by "Connection/CAFile" of Client.ini. The program carries no authority of
// its own, on purpose: without a configured one that can be read, the client
// does not connect at all. The file is read as the connection will read it,
// so that a broken one ends the start with a message here.
tvl::base::CStringUtf8 readCertificateAuthority() {
    CSettings ini(getContentFolder() + "Client.ini");
    const tvl::base::CStringUtf8 file = ini.getString("Connection/CAFile", tvl::base::CStringUtf8());
    if (file.empty())
        throw tvl::base::EOSError(
            tvl::base::CStringUtf8("No certificate authority is configured: name its PEM file as \"CAFile\" in the "
                                   "[Connection] section of ") +
            getContentFolder() + "Client.ini");
    const tvl::base::CStringUtf8 pem = readTextFile(file);
    if (pem.empty() || std::string(pem.c_str()).find("-----BEGIN CERTIFICATE-----") == std::string::npos)
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot read the certificate authority ") + file);
    try {
        tvl::base::net::CSSLContext probe(false, tvl::base::CStringUtf8("TLSv1"));
        if (probe.addCACertificates(pem) > 0)
            return pem;
    } catch (const std::exception& e) {
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot read the certificate authority ") + file + ": " +
                                  e.what());
    }
    throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot read the certificate authority ") + file +
                              ": no certificate in it");
}

// The player's own certificate and key, when the setting names a file: it
// must be usable now, or the start ends with a message.
void checkClientCertificate(const tvl::base::CStringUtf8& file) {
    if (file.empty())
        return;
    try {
        tvl::base::net::CSSLContext probe(false, tvl::base::CStringUtf8("TLSv1"));
        probe.setCertificateAndKeyFile(file);
    } catch (const std::exception& e) {
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot use the client certificate ") + file + ": " +
                                  e.what());
    }
}

}  // namespace detail_core

void CCoreAppManager::reloadContent() {
    gui::clearFileSystemCache();
    scl::CImage::clearCaches();
    reloadClientSettings();
}

void CCoreAppManager::reloadClientSettings() {
    reloadStrings();
    detail_core::applyWebSocketSwitch();
}

void CCoreAppManager::createDataModel(bool connectNow) {
    detail_core::applyWebSocketSwitch();
    const tvl::base::CStringUtf8 authority = detail_core::readCertificateAuthority();
    tvl::base::CStringUtf8 clientCertificate;
    {
        CSettings ini(getContentFolder() + "Client.ini");
        clientCertificate = ini.getString("Connection/ClientCertificateFile", tvl::base::CStringUtf8());
    }
    detail_core::checkClientCertificate(clientCertificate);
    m_appStateWatcher.reset();
    m_notificationSink.reset();
    m_notificationPump.reset();
    m_dataModel.reset();
    if (connectNow)
        m_dataModel.reset(new cdm::CClientDataModel(buildLobbyServerSettings(), clientCertificate, authority));
    else
        m_dataModel.reset(new cdm::CClientDataModel(clientCertificate, authority));
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useServersPing())
        m_dataModel->setPingEnabled(true);
    if (config.serversPingIntervalSecs() != 0)
        m_dataModel->setPingInterval(static_cast<std::int32_t>(config.serversPingIntervalSecs()));
    m_notificationPump.reset(createNotificationPump());
    m_notificationSink.reset(new CNotificationSinkBase(m_dataModel.get(), m_notificationPump.get(), true));
    m_notificationSink->attachNotifications(this);
    m_dataModel->setSessionToken(getLastSessionAuth());
    m_appStateWatcher.reset(new QtAppStateWatcher());
}

void CCoreAppManager::connectToLobby() {
    reloadStrings();
    loadSkins();
    detail_core::applyWebSocketSwitch();
    if (m_dataModel)
        m_dataModel->setLobbyServer(buildLobbyServerSettings());
}

void CCoreAppManager::initHandsHistory() {
    if (!m_dataModel)
        return;
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.disableLocalHandsHistory()) {
        m_dataModel->setHandsHistoryOptions(false, tvl::base::CStringUtf8(), -1);
        return;
    }
    tvl::base::CStringUtf8 defaultFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (config.saveHandsHistoryByDefault() && !documents.isEmpty()) {
        QString base = documents;
        if (!base.endsWith('/'))
            base += '/';
        defaultFolder = formatArg("%1%2/", tvl::base::CStringUtf8(base.toUtf8().constData()), "tarvoline") +
                        detail_core::text("dlg.hands-history-options.default-folder-name") + "/";
    }
    CSettings settings;
    const tvl::base::CStringUtf8 folder = settings.getString("HandsHistoryDir", defaultFolder);
    const int days = settings.getInt("HandsHistoryDays", 30);
    const bool save = !folder.empty() && settings.value("SaveHandsHistory", config.saveHandsHistoryByDefault()).toBool();
    m_dataModel->setHandsHistoryOptions(save, folder, days);
}

void CCoreAppManager::login(const tvl::base::CStringUtf8& login, const tvl::base::CStringUtf8& password,
                            const tvl::base::CStringUtf8& tfaCode, std::int32_t tfaType,
                            IQueuedNotificationSink* requester) {
    if (!m_dataModel || m_dataModel->credentials().isAuthorised())
        return;
    m_dataModel->login(login, password, tfaCode, tfaType, requesterOf(requester));
}

void CCoreAppManager::logout(IQueuedNotificationSink* requester) {
    if (m_dataModel && m_dataModel->credentials().isAuthorised())
        m_dataModel->logout(requesterOf(requester ? requester : this));
}

tvl::base::CStringUtf8 CCoreAppManager::getLastSessionAuth() {
    return CSettings().getProtected("LastSessionAuth");
}

void CCoreAppManager::setLastSessionAuth(const tvl::base::CStringUtf8& auth) {
    // Called from the handlers of the lobby's notifications: a settings
    // folder that cannot be written (no installation key can be kept there)
    // costs only the remembered session, never the running program.
    try {
        CSettings settings;
        if (auth.empty())
            settings.remove("LastSessionAuth");
        else
            settings.setProtected("LastSessionAuth", auth);
    } catch (const std::exception& e) {
        TVL_LOG_WARN(detail_core::coreLogger(),
                     tvl::base::CStringUtf8("The session is not remembered: ") + e.what());
    }
}

int CCoreAppManager::getMaxTableDialogsNumber() const {
    const std::int64_t product = common::CPokerConfiguration::instance()->maxTableDialogsNumber();
    const std::int64_t server = m_maxTableDialogsNumber;
    return static_cast<int>(server < product ? server : product);
}

void CCoreAppManager::postTableNotification(std::uint32_t id) {
    if (id == 0 || !m_dataModel)
        return;
    m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(100, id));
}

namespace detail_core {

// A lobby Result reply with one of the codes, whoever sent the request.
bool isLobbyResult(const cdm::CNotification* n, std::initializer_list<std::int32_t> codes) {
    if (n->getKind() != cdm::ntResponse || n->getTag() != "lobby" || messageType(n->getMessage()) != 1)
        return false;
    const std::int32_t code = field<std::int32_t>(*n->getMessage(), "resultCode", -1);
    for (std::int32_t c : codes)
        if (c == code)
            return true;
    return false;
}

bool phoneLogin() {
    return !common::CPokerConfiguration::instance()->phoneNumberLogonPrefix().empty();
}

}  // namespace detail_core

std::uint32_t CCoreAppManager::getHandlerOverrideMask() {
    return detail_core::phoneLogin() ? 0xAA046u : 0xAA004u;
}

bool CCoreAppManager::isLoginFailed(N n) {
    return detail_core::phoneLogin() && detail_core::isLobbyResult(n, {3, 11});
}

bool CCoreAppManager::isLoginFailedActivationRequired(N n) { return detail_core::isLobbyResult(n, {7}); }
bool CCoreAppManager::isLoginFailedTfaRequired(N n) { return detail_core::isLobbyResult(n, {10}); }
bool CCoreAppManager::isLoginFailedPasswordResetRequired(N n) { return detail_core::isLobbyResult(n, {14}); }
bool CCoreAppManager::isLoginFailedPasswordValidityExpired(N n) { return detail_core::isLobbyResult(n, {15}); }
bool CCoreAppManager::isLoginFailedRegistrationRequired(N n) { return detail_core::isLobbyResult(n, {16}); }

void CCoreAppManager::onLoginFailed(N n) {
    const tvl::base::CStringUtf8& prefix = common::CPokerConfiguration::instance()->phoneNumberLogonPrefix();
    if (prefix.empty() || !m_dataModel)
        return;
    auto* requester = reinterpret_cast<IQueuedNotificationSink*>(static_cast<std::uintptr_t>(n->getRequester()));
    if (!CNotificationSinkBase::isSinkAlive(requester))
        return;
    if (!m_dataModel->miniConfig().getBool(EMiniOption::UsePhoneAsLoginAtAuthentication))
        return;
    const std::string digits = m_dataModel->credentials().getLogin().c_str();
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return;
    const tvl::base::CStringUtf8 login = prefix + digits.c_str();
    // A later failure replaces a retry that has not run yet.
    m_loginRetryTimer.reset(new scl::CTimer(this, 0xFFFFFFFFu));
    m_loginRetryTimer->setName(login + "\n" +
                               QString::number(static_cast<qulonglong>(reinterpret_cast<std::uintptr_t>(requester)), 16)
                                   .toUpper()
                                   .toUtf8()
                                   .constData());
    // Fires at the next pass of the GUI event loop.
    m_loginRetryTimer->start(0, 0);
}

void CCoreAppManager::onTimerFired(scl::CTimer* timer) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.phoneNumberLogonPrefix().empty() && timer != nullptr && timer == m_loginRetryTimer.get()) {
        const std::string name = timer->getName().c_str();
        // The timer is not used again; it may go while it reports.
        m_loginRetryTimer.reset();
        const std::size_t feed = name.find('\n');
        const std::string login = name.substr(0, feed);
        std::uintptr_t address = 0;
        if (feed != std::string::npos) {
            bool ok = false;
            address = static_cast<std::uintptr_t>(
                QString::fromStdString(name.substr(feed + 1)).toULongLong(&ok, 16));
            if (!ok)
                address = 0;
        }
        if (login.empty() || !m_dataModel || m_dataModel->credentials().isAuthorised())
            return;
        auto* requester = reinterpret_cast<IQueuedNotificationSink*>(address);
        const tvl::base::CStringUtf8 password = m_dataModel->credentials().getPassword();
        m_dataModel->login(tvl::base::CStringUtf8(login.c_str()), password, tvl::base::CStringUtf8(), '_',
                           requester != nullptr && CNotificationSinkBase::isSinkAlive(requester) ? requesterOf(requester)
                                                                                                : 0);
        return;
    }
    if (config.mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes() != 0 && timer != nullptr &&
        timer == m_currencyRefreshTimer.get())
        onCurrencyRefreshTick();
}

void CCoreAppManager::onCurrencyRefreshTick() {
    const std::uint32_t minutes =
        common::CPokerConfiguration::instance()->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes();
    if (minutes == 0 || !m_dataModel)
        return;
    const tvl::base::CStringUtf8 now = Poker::utcNowAsString();
    if (Poker::timeDiffMs(now, m_lastCurrencyRefresh) / 1000.0 < minutes * 60.0)
        return;
    m_dataModel->requestCurrencyList(requesterOf(this));
    m_dataModel->requestCurrencyExchangeRateList(requesterOf(this));
    m_lastCurrencyRefresh = now;
}

void CCoreAppManager::setBusyCursor(IQueuedNotificationSink*, bool) {}

void CCoreAppManager::ensureAnalyticsReporter() {
    if (!detail_core::analyticsOn() || m_analytics || !m_dataModel)
        return;
    CAnalyticsConfig config;
    config.trackingId = m_dataModel->miniConfig().getStrValue("GoogleAnalyticsTID");
    config.batchEndpoint = m_dataModel->miniConfig().getStrValue("GoogleAnalyticsBatchURL");
    config.appVersion = tvl::base::CStringUtf8(QCoreApplication::applicationVersion().toUtf8().constData());
    config.language = CStringsBundle::instance().getVariant();
    m_analytics.reset(new CGoogleAnalytics(getNetworkClient(), config));
}

void CCoreAppManager::reportException(const tvl::base::CStringUtf8& description, bool fatal) {
    if (detail_core::analyticsOn() && m_analytics && !m_analyticsUserId.empty())
        m_analytics->reportException(m_analyticsUserId, description, fatal);
}

bool CCoreAppManager::analyticsForPlayer() const {
    return detail_core::analyticsOn() && m_analytics && m_dataModel && m_dataModel->credentials().isAuthorised();
}

void CCoreAppManager::reportScreenView(const tvl::base::CStringUtf8& screenName) {
    if (analyticsForPlayer())
        m_analytics->reportScreenView(m_analyticsUserId, screenName);
}

void CCoreAppManager::reportChatSent() {
    if (analyticsForPlayer())
        m_analytics->reportChatSent(m_analyticsUserId);
}

void CCoreAppManager::reportCashierClick() {
    if (analyticsForPlayer())
        m_analytics->reportCashierClick(m_analyticsUserId);
}

void CCoreAppManager::reportOpenAccountClick() {
    if (analyticsForPlayer())
        m_analytics->reportOpenAccountClick(m_analyticsUserId);
}

void CCoreAppManager::reportSitToTableClick() {
    if (analyticsForPlayer())
        m_analytics->reportSitToTableClick(m_analyticsUserId);
}

CWebServicesRequestor* CCoreAppManager::getWebServicesRequestor() {
    if (!m_servicesRequestor && m_dataModel && m_notificationPump)
    {
        m_servicesRequestor.reset(new CWebServicesRequestor(m_webHost.get(), getNetworkClient(), "ServicesURL"));
        m_servicesRequestor->addListener(this);
    }
    return m_servicesRequestor.get();
}

CWebServicesRequestor* CCoreAppManager::getWebApiRequestor() {
    if (!m_webApiRequestor && m_dataModel && m_notificationPump)
    {
        m_webApiRequestor.reset(new CWebServicesRequestor(m_webHost.get(), getNetworkClient(), "webApiUrl"));
        m_webApiRequestor->addListener(this);
    }
    return m_webApiRequestor.get();
}

void CCoreAppManager::initAvatarsAndPlayerNotes() {
    m_avatarFolder = getAppDataFolder() + "avatars/";
    if (!QFileInfo(QString::fromUtf8(m_avatarFolder.c_str())).isDir() &&
        !QDir().mkpath(QString::fromUtf8(m_avatarFolder.c_str())))
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot create ") + m_avatarFolder);
    m_avatarDownloader.reset(new CAvatarDownloader(m_webHost.get(), getNetworkClient(), &m_avatarFolder));
    loadLegacyPlayerNotes();
}

void CCoreAppManager::onNotification(const cdm::CNotification* n) {
    // The web services and the avatar downloader see every notification.
    if (m_servicesRequestor)
        m_servicesRequestor->onNotificationType(static_cast<std::int32_t>(n->getKind()));
    if (m_webApiRequestor)
        m_webApiRequestor->onNotificationType(static_cast<std::int32_t>(n->getKind()));
    if (m_avatarDownloader)
        m_avatarDownloader->onNotification(static_cast<std::int32_t>(n->getKind()), n->getProperty("objectId"));
    switch (n->getKind()) {
        case cdm::ntDisconnected:
            onNTDisconnected(n);
            return;
        case cdm::ntReady:
            onNTReady(n);
            return;
        case cdm::ntResponse:
            onNTResponse(n);
            return;
        case cdm::ntAuthorizationStateUpdated:
            onNTAuthorizationStateUpdated(n);
            return;
        case cdm::ntAccountUpdated:
            onNTAccountUpdated(n);
            return;
        case 48:
            onNTServerProtocolInconsistence(n);
            return;
        case 49:
            onNTServerCertificateViolation(n);
            return;
        case cdm::ntLobbyCustomTextMessage:
            // The model's own word that the lobby's configuration could not
            // be read (other lobby texts are the lobby window's).
            if (n->getIntProperty("unreadableConfiguration") == 1)
                showWarningAlertMessage(n->getTag(), detail_core::text("common-string.server"),
                                        detail_core::noCallback(), true);
            return;
        case cdm::ntIpResolverRequested:
            onNTAddressResolveRequired(n);
            return;
        case cdm::ntMessage:
            switch (detail_core::messageType(n->getMessage())) {
                case 32: onNTNotifyFromServer(n); return;
                case 89: onNTServerDown(n); return;
                case 7: onNTConfigureClient(n); return;
                case 384: onNTSpinTournamentExtendedInfo(n); return;
                case 484: onNTTfaLoginDetails(n); return;
                case 58: {
                    // The session authorization the lobby grants (AuthState),
                    // kept for the next connection.
                    const tvl::base::CStringUtf8 auth =
                        detail_core::field<tvl::base::CStringUtf8>(*n->getMessage(), "auth", "");
                    if (!auth.empty())
                        setLastSessionAuth(auth);
                    return;
                }
                default: return;
            }
        default:
            return;
    }
}

namespace detail_core {

// The update sources as pairs of a download address and its test address:
// those of the option "UpdateURL", else each address of the update list (its
// base, then its test address).
CMiniConfig::CUrlPairs updateEndpointPairs(const CMiniConfig& config) {
    CMiniConfig::CUrlPairs pairs = config.getEndpointUrls("UpdateURL");
    if (!pairs.empty())
        return pairs;
    const CMiniConfig::ListOption list = config.getListOption("update");
    for (const CMiniConfig::ListOptionItem& item : list.items)
        pairs.emplace_back(CMiniConfig::buildUrl(item.endpoint, tvl::base::CStringUtf8()),
                           CMiniConfig::buildUrl(item.endpoint, item.path));
    return pairs;
}

}  // namespace detail_core

void CCoreAppManager::onNTReady(const cdm::CNotification*) {
    if (m_servicesRequestor)
        m_servicesRequestor->updateBaseUrl();
    if (m_webApiRequestor)
        m_webApiRequestor->updateBaseUrl();
    loadGameOptions();
    ensureAnalyticsReporter();
    startMarketingReporter();
    if (!m_dataModel)
        return;
    m_maxTableDialogsNumber =
        static_cast<std::uint32_t>(m_dataModel->miniConfig().getUIntValue("MaxTableDialogsNumber", 2147483647));
    {
        // All three sources from one configuration, even when the server
        // sends a new one meanwhile.
        const CMiniConfig& config = m_dataModel->miniConfig();
        tvl::base::CMutexLocker lock(config.mutex());
        storeUpdateEndpoints(
            updateEndpointsText(detail_core::updateEndpointPairs(config), config.getReservedEndpoints()));
    }
    startDeviceServicesAtReady();
}

tvl::base::CStringUtf8 CCoreAppManager::updateEndpointsText(
    const std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>& pairs,
    const std::vector<tvl::base::CStringUtf8>& reserved) {
    tvl::base::CStringUtf8 text;
    if (!pairs.empty()) {
        for (const auto& pair : pairs)
            text = text + pair.first + "\n" + pair.second + "|";
        return text;
    }
    for (const auto& endpoint : reserved)
        text = text + endpoint + "|";
    return text;
}

void CCoreAppManager::storeUpdateEndpoints(const tvl::base::CStringUtf8& text) {
    CSettings settings;
    if (text.empty()) {
        settings.remove("InfoData");
        return;
    }
    try {
        settings.setProtected("InfoData", text);
    } catch (const std::exception& e) {
        // The previous value stays; the loader then uses the older endpoints.
        TVL_LOG_WARN(detail_core::coreLogger(), tvl::base::CStringUtf8("Update endpoints not stored: ") + e.what());
    }
}

void CCoreAppManager::onNTAuthorizationStateUpdated(const cdm::CNotification* n) {
    // The start-up queues one of these with the tag "fake"; it means nothing.
    if (!m_dataModel || (n && n->getTag() == "fake"))
        return;
    if (!m_dataModel->credentials().isAuthorised()) {
        if (m_wasAuthorised)
            TVL_LOG_INFO(detail_core::coreLogger(), "Logged out");
        m_wasAuthorised = false;
        m_newAccount = false;
        m_accountUpdateSeen = false;
        m_considerReRegisterInSpin = true;
        m_dailyResetStatistics = false;
        m_playerCustomSubRate = -1;
        m_showLoginMessage = true;
        m_pendingPlayerTablesRequest = 0;
        return;
    }
    m_wasAuthorised = true;
    TVL_LOG_INFO(detail_core::coreLogger(), "Logged in");
    // The authorization the server granted for this session (AuthState),
    // when it has come already; its own message stores it otherwise.
    const tvl::base::CStringUtf8 auth = m_dataModel->miniConfig().getSavedAuthorization();
    if (!auth.empty())
        setLastSessionAuth(auth);
    const std::uint64_t requester = requesterOf(this);
    m_dataModel->requestLobbyState(requester);
    uploadPlayerNotesAtLogin();
    loadPlayerSpecificOptions();
    uploadLegacyPlayerOptions();
    m_dataModel->requestFullPlayerOptionsList(requester);
    m_dataModel->requestBalance(requester);
    requestPlayerTables();
    m_dataModel->requestPlayerTournaments(m_dataModel->playerData().getPlayerId(), requester);
    if (common::CPokerConfiguration::instance()->mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes() != 0) {
        if (m_lastCurrencyRefresh.empty() || m_lastCurrencyRefresh == Poker::zeroDateTime())
            m_lastCurrencyRefresh = Poker::utcNowAsString();
        if (!m_currencyRefreshTimer) {
            m_currencyRefreshTimer.reset(new scl::CTimer(this, 0xFFFFFFFFu));
            m_currencyRefreshTimer->start(10000, 1);
        }
    }
    startServicesAtLogin();
}

void CCoreAppManager::onNTServerProtocolInconsistence(const cdm::CNotification* n) {
    const tvl::base::CStringUtf8 text =
        n->getTag() + "\n" + formatArg(detail_core::text("common-string.ask-install-new-version"), "tarvoline");
    showYesNoQuestionDialog(text, "tarvoline",
                            [](bool yes) {
                                if (yes)
                                    openUrlInBrowser(kProductWebSite);
                                QCoreApplication::quit();
                            },
                            tvl::base::CStringUtf8(), tvl::base::CStringUtf8(), true);
}

void CCoreAppManager::onNTServerCertificateViolation(const cdm::CNotification*) {
    if (detail_core::certificateViolationShown)
        return;
    detail_core::certificateViolationShown = true;
    TVL_LOG_ERROR(detail_core::coreLogger(), "The lobby server's certificate was refused");
    // No further connection to that server, neither now nor while the
    // program shuts down.
    if (m_dataModel)
        m_dataModel->stopLobbyLink();
    showErrorAlertMessage(detail_core::text("common-string.connection-state.disconnected-on-bad-sert"), "tarvoline",
                          // A run ended by a refused room is a failed run for whoever started it.
                          [](bool) { QCoreApplication::exit(1); }, true);
}

void CCoreAppManager::onNTNotifyFromServer(const cdm::CNotification* n) {
    const CMessage& message = *n->getMessage();
    const tvl::base::CStringUtf8 text = detail_core::field<tvl::base::CStringUtf8>(message, "message", "");
    if (text.empty())
        return;
    if (detail_core::field<std::int32_t>(message, "resultCode", 0) == 4) {
        if (m_dataModel)
            m_dataModel->credentials().setAuthorisationPromptShown(true);
        QTimer::singleShot(1000, [this, text] {
            showInfoAlertMessage(text, detail_core::text("common-string.server"), detail_core::noCallback(), false);
        });
        return;
    }
    showInfoAlertMessage(text, detail_core::text("common-string.server"), detail_core::noCallback(), false);
}

void CCoreAppManager::onNTServerDown(const cdm::CNotification* n) {
    if (n->getTag() == "lobby")
        showWarningAlertMessage(detail_core::text("info-message.lobby-server.stopped"),
                                detail_core::text("common-string.server"), detail_core::noCallback(), true);
    else
        showWarningAlertMessage(detail_core::text("info-message.game-server.stopped"),
                                detail_core::text("common-string.gameserver"), detail_core::noCallback(), true);
}

void CCoreAppManager::onNTConfigureClient(const cdm::CNotification* n) {
    const tvl::base::CStringUtf8 serverTime =
        detail_core::field<tvl::base::CStringUtf8>(*n->getMessage(), "serverUTCTime", "");
    QDateTime server = QDateTime::fromString(QString::fromUtf8(serverTime.c_str()), "yyyy-MM-dd HH:mm:ss");
    if (!server.isValid())
        return;
    server.setTimeSpec(Qt::UTC);
    const qint64 diff = std::llabs(server.secsTo(QDateTime::currentDateTimeUtc()));
    if (diff >= 901)
        showWarningAlertMessage(
            formatArg(detail_core::text("error-message.wrong-system-time"), std::to_string(diff).c_str()),
            detail_core::text("common-string.server"), detail_core::noCallback(), true);
}

void CCoreAppManager::onNTSpinTournamentExtendedInfo(const cdm::CNotification* n) {
    const CMessage& message = *n->getMessage();
    const std::uint32_t id = detail_core::field<std::uint32_t>(message, "tournamentId", 0);
    std::vector<std::int64_t>& pools = m_spinPrizePools[id];
    pools.clear();
    try {
        pools = cdm::listField<std::int64_t>(message, "allPossiblePrizePools");
    } catch (const std::exception&) {
    }
}

void CCoreAppManager::onNTTfaLoginDetails(const cdm::CNotification* n) {
    const CMessage& message = *n->getMessage();
    m_tfaType = detail_core::field<std::int32_t>(message, "tfaType", 95);
    switch (m_tfaType) {
        case 'E':
            m_tfaInfoText = formatArg(detail_core::text("info-message.tfa.email-sent"),
                                      detail_core::field<tvl::base::CStringUtf8>(message, "email", ""));
            break;
        case 'G':
            m_tfaInfoText = detail_core::text("info-message.tfa.gauth-sent");
            break;
        case 'S':
            m_tfaInfoText = formatArg(detail_core::text("info-message.tfa.sms-sent"),
                                      detail_core::field<tvl::base::CStringUtf8>(message, "phone", ""));
            break;
        default:
            m_tfaInfoText = tvl::base::CStringUtf8();
    }
}

}  // namespace cc
}  // namespace Poker
