#pragma once

// Usage events of the client as Measurement Protocol (version 1) hits: each
// report becomes one line of URL-encoded parameters, kept in a bounded queue
// and posted in batches of 20 every 30 seconds and when the application
// stops. Reporting is off unless both the tracking id (a server option) and
// an https batch endpoint (a setting) are given. GUI thread only.

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <deque>
#include <utility>
#include <vector>

#include "clientcore/NetworkClient.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

struct CAnalyticsConfig {
    // The server option "GoogleAnalyticsTID"; empty turns reporting off.
    tvl::base::CStringUtf8 trackingId;
    // The collection service's batch address; only an https address is used.
    tvl::base::CStringUtf8 batchEndpoint;
    // The application's full version text.
    tvl::base::CStringUtf8 appVersion;
    // The strings bundle's variant suffix; "en-us" when empty.
    tvl::base::CStringUtf8 language;
};

class CGoogleAnalytics : public INetworkClientEvents {
public:
    static constexpr std::size_t kMaxQueued = 101;
    static constexpr std::size_t kBatchSize = 20;
    static constexpr int kSendIntervalMs = 30000;

    CGoogleAnalytics(CNetworkClient* client, const CAnalyticsConfig& config);
    virtual ~CGoogleAnalytics();

    void reportSignUp(const tvl::base::CStringUtf8& uid);
    void reportLogin(const tvl::base::CStringUtf8& uid);
    void reportScreenView(const tvl::base::CStringUtf8& uid, const tvl::base::CStringUtf8& screenName);
    void reportSessionEnd(const tvl::base::CStringUtf8& uid);
    void reportChatSent(const tvl::base::CStringUtf8& uid);
    void reportCashierClick(const tvl::base::CStringUtf8& uid);
    void reportOpenAccountClick(const tvl::base::CStringUtf8& uid);
    void reportSitToTableClick(const tvl::base::CStringUtf8& uid);
    void reportException(const tvl::base::CStringUtf8& uid, const tvl::base::CStringUtf8& description, bool fatal);
    // Posts every queued hit, 20 to a request.
    void sendBatch();
    // The send timer's tick.
    void onTimerFired() { sendBatch(); }

    bool isEnabled() const noexcept { return m_enabled; }
    const std::deque<tvl::base::CStringUtf8>& queuedHits() const noexcept { return m_hits; }

    // "<product type> <product version>" of the operating system.
    static tvl::base::CStringUtf8 systemText();

    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    using Params = std::vector<std::pair<const char*, tvl::base::CStringUtf8>>;
    void addHit(const char* hitType, const tvl::base::CStringUtf8& uid, const Params& extra);
    Params deviceParams() const;

    CNetworkClient* m_client;
    CAnalyticsConfig m_config;
    bool m_enabled;
    bool m_chatPending = true;
    std::deque<tvl::base::CStringUtf8> m_hits;
    QTimer m_timer;
};

}  // namespace cc
}  // namespace Poker
