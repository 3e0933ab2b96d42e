// Device registration with the operator's web services: the marketing
// reporter's start, the push-message device token, the push messages the
// player opened and the install attribution id. All of it goes through the
// core's "webApiUrl" requestor; the platform layer supplies the push inputs.

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include "cdm/ClientDataModel.h"
#include "cdm/MachineIdentity.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreDevicePlatform.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/CoreWebServices.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

namespace detail_device {

tvl::base::CStringUtf8 fromQt(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return tvl::base::CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

bool loggedIn(cdm::CClientDataModel* model) {
    return model && model->credentials().isAuthorised();
}

}  // namespace detail_device

std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> parsePushPayload(const tvl::base::CStringUtf8& payload) {
    // Either a quoted one-character key with a quoted value, as in the JSON
    // of the push service, or key=value.
    static const QRegularExpression pair(QStringLiteral("([\"|]\\w[\"|]):([\"|][^\"]*[\"|])|(\\w*)=([^{,]\\w*)"));
    // JSON escapes leave backslashes before inner quotes; neither stays.
    static const QRegularExpression quoteOrSlash(QStringLiteral("[\"/\\\\]"));
    const QString text = QString::fromUtf8(payload.c_str(), static_cast<int>(payload.size()));
    std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> pairs;
    int from = 0;
    while (from <= text.size()) {
        const QRegularExpressionMatch match = pair.match(text, from);
        if (!match.hasMatch())
            break;
        QString key;
        QString value;
        if (!match.captured(1).isEmpty() && !match.captured(2).isEmpty()) {
            key = match.captured(1).remove(QLatin1Char('"'));
            value = match.captured(2).remove(quoteOrSlash);
        } else if (!match.captured(3).isEmpty() && !match.captured(4).isEmpty()) {
            key = match.captured(3);
            value = match.captured(4);
        }
        pairs.emplace(detail_device::fromQt(key), detail_device::fromQt(value));
        // Neither alternative can match empty; the guard keeps the loop finite anyway.
        from = match.capturedStart(0) + (match.capturedLength(0) > 0 ? match.capturedLength(0) : 1);
    }
    return pairs;
}

void CCoreAppManager::setDevicePlatform(std::unique_ptr<IDevicePlatform> platform) {
    m_devicePlatform = std::move(platform);
}

IDevicePlatform& CCoreAppManager::devicePlatform() {
    if (!m_devicePlatform)
        m_devicePlatform.reset(new CDesktopDevicePlatform());
    return *m_devicePlatform;
}

void CCoreAppManager::startMarketingReporter() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useWebengage() || m_marketing)
        return;
    // The service account's address and credential are settings of the
    // installation; the program carries neither.
    CSettings ini(getContentFolder() + "Client.ini");
    const tvl::base::CStringUtf8 endpoint = ini.getString("Services/WebEngageURL", tvl::base::CStringUtf8());
    const tvl::base::CStringUtf8 authorization =
        ini.getString("Services/WebEngageAuthorization", tvl::base::CStringUtf8());
    m_marketing.reset(new CWebEngage(m_webHost.get(), getNetworkClient(), QString::fromUtf8(endpoint.c_str()),
                                     QString::fromUtf8(authorization.c_str())));
    m_marketing->sendAppStartEvent();
    m_marketing->sendAppInstallUpdateEvent(m_installationKind);
}

void CCoreAppManager::setPushDeviceToken(const tvl::base::CStringUtf8& token) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useRemotePushNotifications() || token == m_pushDeviceToken)
        return;
    m_pushDeviceToken = token;
    // Before the server has configured the client the next ready sends it.
    if (token.empty() || !m_dataModel || !m_dataModel->isConfiguredOnce())
        return;
    if (config.enableRemotePushNotificationsForAllUsers() || detail_device::loggedIn(m_dataModel.get()))
        registerPushDevice();
}

void CCoreAppManager::registerPushDevice() {
    if (!common::CPokerConfiguration::instance()->useRemotePushNotifications())
        return;
    const tvl::base::CStringUtf8 deviceType = devicePlatform().pushServiceName();
    if (deviceType.empty() || m_pushDeviceToken.empty() || !getWebApiRequestor())
        return;
    CWebServicesDataItem parameters;
    parameters.set("deviceType", deviceType);
    parameters.set("deviceToken", m_pushDeviceToken);
    const CWebServicesRequestor::SendResult sent = m_webApiRequestor->sendRequest(
        wsrtPushDevice, parameters, detail_device::loggedIn(m_dataModel.get()) ? 1u : 0u, 0);
    if (sent.requestId == 0)
        TVL_LOG_ERROR(detail_core::coreLogger(),
                      tvl::base::CStringUtf8("Error sending APNS Device Token. Web API error: ") + sent.errorText);
}

void CCoreAppManager::reportOpenedPushNotifications() {
    const std::vector<tvl::base::CStringUtf8> payloads = devicePlatform().openedPushNotifications();
    if (payloads.empty() || !getWebApiRequestor())
        return;
    for (const tvl::base::CStringUtf8& payload : payloads) {
        const auto pairs = parsePushPayload(payload);
        const auto id = pairs.find("i");
        if (id == pairs.end() || id->second.empty()) {
            TVL_LOG_ERROR(detail_core::coreLogger(), "ID push notification has empty value");
            return;
        }
        CWebServicesDataItem parameters;
        parameters.set("deviceId", cdm::getDeviceIdentity());
        parameters.set("id", id->second);
        const CWebServicesRequestor::SendResult sent = m_webApiRequestor->sendRequest(
            wsrtPushNotificationOpened, parameters, detail_device::loggedIn(m_dataModel.get()) ? 1u : 0u, 0);
        if (sent.requestId == 0)
            TVL_LOG_ERROR(detail_core::coreLogger(),
                          tvl::base::CStringUtf8("Error sending notification ID. Web API error: ") + sent.errorText);
    }
}

void CCoreAppManager::provideDeviceIdentityKey() {
    try {
        cdm::setDeviceIdentityKey(CSettingsCipher::installationKey());
    } catch (const std::exception& e) {
        TVL_LOG_WARN(detail_core::coreLogger(),
                     tvl::base::CStringUtf8("No device identity is sent: ") + e.what());
    }
}

void CCoreAppManager::sendAppsFlyerId() {
    if (!common::CPokerConfiguration::instance()->enableAppsFlyer() || m_appsFlyerBound)
        return;
    const tvl::base::CStringUtf8 deviceId = cdm::getDeviceIdentity();
    const tvl::base::CStringUtf8 attributionId = getAppsFlyerId();
    TVL_LOG_INFO(detail_core::coreLogger(), tvl::base::CStringUtf8("Sending of AppsFlyer ID: ") + attributionId +
                                                " for Device ID: " + deviceId);
    if (deviceId.empty() || attributionId.empty()) {
        TVL_LOG_ERROR(detail_core::coreLogger(), "Cannot send AppsFlyer ID: an empty value");
        return;
    }
    if (!getWebApiRequestor())
        return;
    CWebServicesDataItem parameters;
    parameters.set("deviceId", deviceId);
    parameters.set("appsflyer_id", attributionId);
    parameters.set("appsflyerId", attributionId);
    const CWebServicesRequestor::SendResult sent = m_webApiRequestor->sendRequest(
        wsrtAppsFlyerBind, parameters, detail_device::loggedIn(m_dataModel.get()) ? 1u : 0u, 0);
    if (sent.requestId == 0)
        TVL_LOG_ERROR(detail_core::coreLogger(),
                      tvl::base::CStringUtf8("Error sending AppsFlyer ID. Web API error: ") + sent.errorText);
}

void CCoreAppManager::startDeviceServicesAtReady() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useGeoLocationReporting() && !config.useGeoLocationStartAtLogin() &&
        !config.useGeoLocationStartAtTableOpen()) {
        CGeoLocationProcessor* processor = getGeoLocationProcessor();
        if (processor && !processor->isDetecting())
            processor->startLocationDetection();
    }
    if (config.useRemotePushNotifications() && !m_pushDeviceToken.empty() &&
        (config.enableRemotePushNotificationsForAllUsers() || detail_device::loggedIn(m_dataModel.get())))
        registerPushDevice();
    if (config.enableRemotePushNotificationsForAllUsers() || config.useRemotePushNotifications())
        reportOpenedPushNotifications();
    if (config.useContextBanners())
        requestBannerPlaces();
}

}  // namespace cc
}  // namespace Poker
