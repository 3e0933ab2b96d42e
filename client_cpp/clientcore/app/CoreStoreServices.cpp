// The store services the core makes on first use (the player's and the
// clubs' purchases, club products) with what they need of the core, and the
// start of the geo-location processor.

#include "cdm/ClientDataModel.h"
#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreStoreHost.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "clientcore/store/InAppPurchasingService.h"
#include "common/config/MoneyFormat.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"

namespace Poker {
namespace cc {

namespace detail_geostore {

bool geoLocationWanted() {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    return config.useGeoLocationCheckForLogin() || config.useGeoLocationReporting();
}

}  // namespace detail_geostore

void CCoreAppManager::startGeoLocation() {
    if (!detail_geostore::geoLocationWanted())
        return;
    if (CGeoLocationProcessor* processor = getGeoLocationProcessor())
        processor->addListener(this);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useGeoLocationReporting() && config.geoLocationReportingIntervalSeconds() != 0)
        m_lastGeoReport = Poker::zeroDateTime();
}

CInAppPurchasingService* CCoreAppManager::getInAppPurchasingService() {
    if (!m_inAppPurchasing && m_dataModel) {
        if (!m_storeHost)
            m_storeHost.reset(new CCoreStoreHost(*this));
        m_inAppPurchasing.reset(new CInAppPurchasingService(m_storeHost.get(), false));
    }
    return m_inAppPurchasing.get();
}

CInAppPurchasingService* CCoreAppManager::getClubsInAppPurchasingService() {
    if (!m_clubsInAppPurchasing && m_dataModel) {
        if (!m_storeHost)
            m_storeHost.reset(new CCoreStoreHost(*this));
        m_clubsInAppPurchasing.reset(new CInAppPurchasingService(m_storeHost.get(), true));
    }
    return m_clubsInAppPurchasing.get();
}

bool CCoreAppManager::getClubProductIcon(std::uint32_t productId, QImage& image) {
    CClubPurchasingService* service = getClubPurchasingService();
    return service != nullptr && service->getProductIcon('P', productId, image);
}

void CCoreAppManager::deleteStoreServices() {
    // The services listen to the web API requestors: they go first.
    m_inAppPurchasing.reset();
    m_clubsInAppPurchasing.reset();
    m_clubPurchasingService.reset();
}

CWebServicesRequestor* CCoreStoreHost::getWebApiRequestor() {
    return m_core.getWebApiRequestor();
}

tvl::base::CStringUtf8 CCoreStoreHost::getDisplayText(const tvl::base::CStringUtf8& key) {
    return CStringsBundle::instance().getString(key);
}

tvl::base::CStringUtf8 CCoreStoreHost::formatRealMoney(std::int64_t amount) {
    const std::int32_t currency = m_core.dataModel() ? m_core.dataModel()->getSelectedMoneyType() : 'R';
    return common::formatMoney(amount, 'R', currency, true, true, false);
}

void CCoreStoreHost::showErrorAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) {
    m_core.showErrorAlertMessage(text, caption, true);
}

void CCoreStoreHost::showInfoAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) {
    m_core.showInfoAlertMessage(text, caption, true);
}

void CCoreStoreHost::reportException(const tvl::base::CStringUtf8& description, bool fatal) {
    m_core.reportException(description, fatal);
}

void CCoreStoreHost::sendApplicationFailureEvent(const tvl::base::CStringUtf8& description) {
    m_core.sendApplicationFailureEvent(description);
}

bool CCoreStoreHost::useGoogleAnalytics() {
    return common::CPokerConfiguration::instance()->useGoogleAnalytics();
}

bool CCoreStoreHost::useWebengage() {
    return common::CPokerConfiguration::instance()->useWebengage();
}

tvl::base::CStringUtf8 CCoreStoreHost::readSetting(const tvl::base::CStringUtf8& key) {
    return CSettings().getString(key, tvl::base::CStringUtf8());
}

void CCoreStoreHost::writeSetting(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) {
    CSettings().setString(key, value);
}

CNetworkClient* CCoreStoreHost::getNetworkClient() {
    return m_core.getNetworkClient();
}

void CCoreStoreHost::reloadClubLists() {
    if (cdm::CClientDataModel* model = m_core.dataModel()) {
        model->requestOwnerClubsList(false, 0);
        model->requestPlayerClubsList(false, 0);
    }
}

}  // namespace cc
}  // namespace Poker
