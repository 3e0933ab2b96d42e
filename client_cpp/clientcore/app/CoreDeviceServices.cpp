// The services the core's device registration and log-in steps use, made on
// first use: the geo-location processor (whose positions the core passes on)
// and the club store.

#include "cdm/ClientDataModel.h"
#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreStoreHost.h"
#include "clientcore/app/CoreWebServices.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace cc {

CGeoLocationProcessor* CCoreAppManager::createGeoLocationProcessor() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    return new CGeoLocationProcessor(getWebApiRequestor(), config.useGeoLocationCheckForLogin(),
                                     config.webApiClientId());
}

CGeoLocationProcessor* CCoreAppManager::getGeoLocationProcessor() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!m_geoLocationProcessor && (config.useGeoLocationCheckForLogin() || config.useGeoLocationReporting())) {
        m_geoLocationProcessor.reset(createGeoLocationProcessor());
        // The core passes positions on and, through the GUI side, enforces
        // the verdicts, so it listens from the start.
        m_geoLocationProcessor->addListener(this);
    }
    return m_geoLocationProcessor.get();
}

CClubPurchasingService* CCoreAppManager::getClubPurchasingService() {
    if (!m_clubPurchasingService && m_dataModel) {
        if (!m_storeHost)
            m_storeHost.reset(new CCoreStoreHost(*this));
        m_clubPurchasingService.reset(new CClubPurchasingService(m_storeHost.get()));
    }
    return m_clubPurchasingService.get();
}

void CCoreAppManager::geoLocationError(CGeoLocationProcessor*, const tvl::base::CStringUtf8&, bool) {}

}  // namespace cc
}  // namespace Poker
