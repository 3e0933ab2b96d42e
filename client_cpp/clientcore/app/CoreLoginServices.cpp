// What one log-in starts beyond the lobby requests: the player's tables, the
// club store's fast-purchase products, the push registration, the
// geo-location check and the attribution binding; and the orderly end of
// those services when the application stops.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include "cdm/ClientDataModel.h"
#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreDevicePlatform.h"
#include "clientcore/app/CoreWebServices.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "clientcore/store/InAppPurchasingService.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "cdm/MessageFields.h"

namespace Poker {
namespace cc {

void CCoreAppManager::requestPlayerTables() {
    if (!m_dataModel)
        return;
    std::shared_ptr<CMessage> request = CMessageFactory::instance().createInstance(170);  // GetPlayerTablesByPlayerId
    cdm::setField(*request, "playerId", m_dataModel->playerData().getPlayerId());
    cdm::setField(*request, "synchronous", false);
    m_dataModel->dispatcher().registerRequest(m_dataModel->lobby(), request, requesterOf(this));
    // The answer is kept under the request's id for the reopening of the tables.
    m_dataModel->idLists().addEntry(request->getId());
    m_dataModel->lobby().send(request);
    m_pendingPlayerTablesRequest = request->getId();
}

void CCoreAppManager::startServicesAtLogin() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    // The platform's store; its switch is a constant that is off on the desktop.
    if (config.enableInAppPurchasing()) {
        CInAppPurchasingService* stores[] = {getInAppPurchasingService(),
                                             config.useClubsParadigm() ? getClubsInAppPurchasingService() : nullptr};
        for (CInAppPurchasingService* service : stores)
            if (service != nullptr && !service->isLoaded())
                service->requestProducts();
    }
    if (CClubPurchasingService* store = getClubPurchasingService()) {
        store->requestProducts(nullptr, 5, 0, 0, true, false);
        if (config.useClubsParadigm())
            store->requestProducts(nullptr, 6, 0, 0, true, false);
    }
    if (config.useRemotePushNotifications() && !m_pushDeviceToken.empty())
        registerPushDevice();
    if (config.useGeoLocationCheckForLogin()) {
        if (CGeoLocationProcessor* processor = getGeoLocationProcessor()) {
            if (!processor->isDetecting())
                processor->startLocationDetection();
            else
                processor->notifyListener(this);
        }
    } else if (config.useGeoLocationStartAtLogin()) {
        if (m_geoLocationProcessor && !m_geoLocationProcessor->isDetecting())
            m_geoLocationProcessor->startLocationDetection();
    }
    if (config.enableAppsFlyer())
        sendAppsFlyerId();
}

void CCoreAppManager::stopDeviceServices() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useWebengage() && m_marketing) {
        if (m_dataModel && m_dataModel->credentials().isAuthorised())
            m_marketing->sendExitApplicationEvent(m_dataModel->playerData().getPlayerId());
        m_marketing->sendEvents();
        waitForLastReports(m_marketing.get());
    }
    releaseDeviceServices();
}

void CCoreAppManager::waitForLastReports(const INetworkClientEvents* reporter) {
    // The last reports get a short while to go out: the HTTP client goes
    // with the application, and cutting them off at once sends nothing.
    CNetworkClient* client = getNetworkClient();
    QElapsedTimer waited;
    waited.start();
    while (client->runningCountOf(reporter) > 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
}

void CCoreAppManager::releaseDeviceServices() {
    // Each listens to the web API requestor or uses the HTTP client, which
    // go after them.
    m_geoLocationProcessor.reset();
    m_clubPurchasingService.reset();
    m_marketing.reset();
}

}  // namespace cc
}  // namespace Poker
