#include "clientcore/app/CoreWebServices.h"

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

tvl::base::CStringUtf8 CCoreWebHost::getEndpointUrl(const tvl::base::CStringUtf8& option) {
    tvl::base::CStringUtf8 url;
    if (m_core.dataModel())
        url = m_core.dataModel()->miniConfig().getEndpointUrl(option, false);
    if (url.empty())
        url = CSettings(getContentFolder() + "Client.ini").getString(tvl::base::CStringUtf8("Services/") + option, "");
    return url;
}

tvl::base::CStringUtf8 CCoreWebHost::buildWebPageUrl(const tvl::base::CStringUtf8& url) {
    return m_core.buildWebPageUrl(url);
}

tvl::base::CStringUtf8 CCoreWebHost::getWebApiClientId() {
    return common::CPokerConfiguration::instance()->webApiClientId();
}

tvl::base::CStringUtf8 CCoreWebHost::getDisplayText(const tvl::base::CStringUtf8& key) {
    return CStringsBundle::instance().getString(key);
}

tvl::base::CStringUtf8 CCoreWebHost::getAvatarBaseUrl() {
    tvl::base::CStringUtf8 url;
    if (m_core.dataModel())
        url = m_core.dataModel()->miniConfig().getAvatarUrl();
    if (url.empty())
        url = CSettings(getContentFolder() + "Client.ini").getString("Services/AvatarURL", "");
    return url;
}

void CCoreWebHost::postAvatarReady(std::uint32_t avatarId) {
    if (m_core.dataModel())
        m_core.dataModel()->notificationQueue().push(
            std::make_unique<cdm::CNotification>(CAvatarDownloader::kAvatarReady, avatarId));
}

void CCoreWebHost::postAvatarFailed(std::uint32_t avatarId, const tvl::base::CStringUtf8& text) {
    if (!m_core.dataModel())
        return;
    auto n = std::make_unique<cdm::CNotification>(CAvatarDownloader::kAvatarFailed, avatarId);
    n->setTag(text);
    m_core.dataModel()->notificationQueue().push(std::move(n));
}

std::uint32_t CCoreWebHost::getLoggedInPlayerId() {
    cdm::CClientDataModel* model = m_core.dataModel();
    return model && model->credentials().isAuthorised() ? model->playerData().getPlayerId() : 0;
}

tvl::base::CStringUtf8 CCoreWebHost::getAccountPhone() {
    return m_core.dataModel() ? m_core.dataModel()->playerData().getAccountData().phoneNumber : tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 CCoreWebHost::getAccountEmail() {
    return m_core.dataModel() ? m_core.dataModel()->playerData().getAccountData().eMail : tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 CCoreWebHost::getAccountNickname() {
    return m_core.dataModel() ? m_core.dataModel()->playerData().getAccountData().nickName : tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 CCoreWebHost::getDeviceString() {
    return cdm::CClientDataModel::getDeviceLabel();
}

}  // namespace cc
}  // namespace Poker

namespace Poker {
namespace cc {

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

namespace detail_webservices {


bool isActive(const CWebServicesDataItem& item) {
    const tvl::base::CStringUtf8& text = item.getValue("is-active");
    return CWebServicesDataItem::toInt(text) == 1 || CWebServicesDataItem::isTrue(text);
}

}  // namespace detail_webservices

void CCoreAppManager::webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                                 std::uint32_t id, bool succeeded, CWebServicesDataItem& result) {
    if (!requestor || (requestor != m_servicesRequestor.get() && requestor != m_webApiRequestor.get()))
        return;
    TVL_LOG_INFO(detail_core::coreLogger(),
                 tvl::base::CStringUtf8("Web Service request finished. Type: ") + std::to_string(type).c_str() +
                     ", ID: " + std::to_string(id).c_str() + ", succeeded: " + (succeeded ? "yes" : "no"));
    if (!succeeded)
        return;
    if (type == wsrtAppsFlyerBind) {
        if (common::CPokerConfiguration::instance()->enableAppsFlyer())
            m_appsFlyerBound = true;
        return;
    }
    if (type == wsrtBannerPlaces) {
        const CWebServicesDataItem* data = result.child("data");
        const CWebServicesDataItem* items = data ? data->child("items") : nullptr;
        if (!items)
            return;
        for (const auto& item : items->children()) {
            const CWebServicesDataItem* attributes = item.second.child("attributes");
            if (attributes && attributes->getBool("has-active-banners"))
                m_activeBannerPlaces.push_back(attributes->getValue("code"));
        }
        return;
    }
    if (type != wsrtCasinoCategories)
        return;
    m_casinoCategories.clear();
    bool seenAll = false;
    if (const CWebServicesDataItem* data = result.child("data")) {
        for (const auto& entry : data->children()) {
            const CWebServicesDataItem& category = entry.second;
            if (category.has("type") && category.getValue("type") != "game-category" &&
                category.getValue("type") != "casino-game-category")
                continue;
            if (category.has("is-active") && !detail_webservices::isActive(category))
                continue;
            const CWebServicesDataItem* attributes = category.child("attributes");
            if (!attributes || (attributes->has("is-active") && !detail_webservices::isActive(*attributes)))
                continue;
            const tvl::base::CStringUtf8& alias = attributes->getValue("alias");
            const tvl::base::CStringUtf8& name = attributes->getValue("name");
            if (alias.empty() || name.empty())
                continue;
            m_casinoCategories.emplace_back(alias, name);
            seenAll = seenAll || alias == "all";
        }
    }
    if (!seenAll)
        m_casinoCategories.insert(m_casinoCategories.begin(), {"all", "All"});
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(107));
}

void CCoreAppManager::requestBannerPlaces() {
    if (m_bannerPlacesRequested || !getWebApiRequestor())
        return;
    const CWebServicesRequestor::SendResult sent = m_webApiRequestor->sendRequest(wsrtBannerPlaces);
    if (sent.requestId != 0)
        m_bannerPlacesRequested = true;
    else
        TVL_LOG_ERROR(detail_core::coreLogger(),
                      tvl::base::CStringUtf8("Error request for banner places. Web API error: ") + sent.errorText);
}

void CCoreAppManager::requestCasinoCategories() {
    if (!getWebApiRequestor())
        return;
    const CWebServicesRequestor::SendResult sent = m_webApiRequestor->sendRequest(wsrtCasinoCategories);
    if (sent.requestId == 0)
        TVL_LOG_ERROR(detail_core::coreLogger(),
                      tvl::base::CStringUtf8("Error requesting Casino Game Categories. Web API error: ") + sent.errorText);
}

}  // namespace cc
}  // namespace Poker
