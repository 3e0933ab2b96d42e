#include "clientcore/app/CoreWebServices.h"

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"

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

}  // namespace cc
}  // namespace Poker
