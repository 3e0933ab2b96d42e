// The geo-location processor, made on first use while a geo-location switch
// is on, and the club store, made while the data model exists.

#include "cdm/ClientDataModel.h"
#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreStoreHost.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace cc {

CGeoLocationProcessor* CCoreAppManager::getGeoLocationProcessor() {
    if (!m_geoLocationProcessor && (common::CPokerConfiguration::instance()->useGeoLocationCheckForLogin() ||
                                    common::CPokerConfiguration::instance()->useGeoLocationReporting())) {
        const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
        m_geoLocationProcessor.reset(new CGeoLocationProcessor(
            getWebApiRequestor(), config.useGeoLocationCheckForLogin(), config.webApiClientId()));
    }
    return m_geoLocationProcessor.get();
}

void CCoreAppManager::geoLocationUpdated(CGeoLocationProcessor*, double latitude, double longitude) {
    if (!common::CPokerConfiguration::instance()->useGeoLocationReporting() || !m_dataModel)
        return;
    m_dataModel->setGeoLocation(latitude, longitude);
}

void CCoreAppManager::geoLocationError(CGeoLocationProcessor*, const tvl::base::CStringUtf8&, bool) {}

CClubPurchasingService* CCoreAppManager::getClubPurchasingService() {
    if (!m_clubPurchasingService && m_dataModel) {
        if (!m_storeHost)
            m_storeHost.reset(new CCoreStoreHost(*this));
        m_clubPurchasingService.reset(new CClubPurchasingService(m_storeHost.get()));
    }
    return m_clubPurchasingService.get();
}

}  // namespace cc
}  // namespace Poker
