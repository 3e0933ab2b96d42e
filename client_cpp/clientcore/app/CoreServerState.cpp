// The core's answers to server state that reaches beyond the lobby link: a
// lost connection reported to the optional reporters, the address resolver
// asked to place a session, and the machine's position passed to the lobby.

#include <unordered_map>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/GoogleAnalytics.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

tvl::base::CStringUtf8 CCoreAppManager::getFeatureLabelText(char code) {
    static const std::unordered_map<char, const char*> labels = {
        {'R', "dlg.account.label-features-rabbit-hunting"},
        {'B', "dlg.account.label-features-number-of-timebanks"},
        {'E', "dlg.account.label-features-number-of-emojies"},
        {'N', "dlg.account.label-features-number-of-change-user-name"},
        {'C', "dlg.account.label-features-number-of-extra-clubs"},
        {'O', "dlg.account.label-features-show-opponent-statistics"},
        {'V', "dlg.account.label-features-vip-card"},
    };
    const auto found = labels.find(code);
    return found == labels.end() ? tvl::base::CStringUtf8()
                                 : CStringsBundle::instance().getString(tvl::base::CStringUtf8(found->second));
}

void CCoreAppManager::onNTDisconnected(const cdm::CNotification* n) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useGoogleAnalytics() || n->getIntProperty("firstDisconnect") == 0)
        return;
    tvl::base::CStringUtf8 description = "Lobby server disconnected";
    if (n->getTag() != "lobby") {
        // A game server that no table uses any more is of no interest.
        if (n->getIntProperty("referenceCount") < 1)
            return;
        description = "Game server disconnected";
    }
    if (m_analytics && !m_analyticsUserId.empty())
        m_analytics->reportException(m_analyticsUserId, description, false);
    if (config.useWebengage() && m_marketing && m_dataModel && m_dataModel->credentials().isAuthorised())
        m_marketing->sendApplicationFailureEvent(m_dataModel->playerData().getPlayerId(), description);
}

void CCoreAppManager::onNTAddressResolveRequired(const cdm::CNotification* n) {
    postIpResolverRequest(n->getTag(), n->getIntParam() != 0);
}

void CCoreAppManager::postIpResolverRequest(const tvl::base::CStringUtf8& auth, bool lobby) {
    if (!m_dataModel)
        return;
    const tvl::base::CStringUtf8 url =
        m_dataModel->miniConfig().getEndpointUrl(tvl::base::CStringUtf8("AddressResolverURL"), false);
    if (url.empty())
        return;
    // The form carries the session: it goes only to a resolver of the room's
    // own hosts over TLS.
    if (!m_dataModel->miniConfig().isTrustedUrl(url)) {
        TVL_LOG_WARN(detail_core::coreLogger(),
                     tvl::base::CStringUtf8("The address resolver is not a trusted https address: ") + url);
        return;
    }
    auto* request = new CNetworkRequest(CNetworkRequest::POST, url);
    request->addFormData("auth", auth);
    request->addFormData("channel", tvl::base::CStringUtf8("clients"));
    request->addFormData("server", tvl::base::CStringUtf8(lobby ? "LS" : "GS"));
    getNetworkClient()->executeRequest(request, this, true, false);
}

void CCoreAppManager::geoLocationUpdated(CGeoLocationProcessor*, double latitude, double longitude) {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useGeoLocationReporting() || !m_dataModel)
        return;
    m_dataModel->setGeoLocation(latitude, longitude);
    if (const std::uint32_t interval = config.geoLocationReportingIntervalSeconds()) {
        const tvl::base::CStringUtf8 now = Poker::utcNowAsString();
        // Nothing reported yet: an empty or zero time.
        if (!m_lastGeoReport.empty() && m_lastGeoReport != Poker::zeroDateTime() &&
            Poker::timeDiffMs(now, m_lastGeoReport) / 1000.0 < static_cast<double>(interval))
            return;
        m_lastGeoReport = now;
    }
    sendDeviceLocation();
}

void CCoreAppManager::sendDeviceLocation() {
    if (m_dataModel)
        m_dataModel->sendDeviceGPSCoordinates(m_dataModel->lobby());
}

}  // namespace cc
}  // namespace Poker
