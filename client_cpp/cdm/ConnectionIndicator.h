#pragma once

// How healthy the link to the lobby is, as a level from 0 (best) to 4 (worst
// or no link): the round trips of a fixed set of requests, averaged over the
// last 300 seconds, and the losses of the connection.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "tvl/Core/Mutex.h"

namespace Poker {
class CMessage;

namespace cdm {

class CConnectionIndicator {
public:
    using Clock = std::int64_t (*)();

    CConnectionIndicator();

    CConnectionIndicator(const CConnectionIndicator&) = delete;
    CConnectionIndicator& operator=(const CConnectionIndicator&) = delete;

    void onMessageSent(const std::shared_ptr<CMessage>& message);
    void onMessageReceived(const std::shared_ptr<CMessage>& message);
    void onConnectionLost();

    std::uint32_t getAverageRoundTripMs();
    std::uint32_t getQualityLevel();
    std::size_t getRecentLossCount();
    bool isUnstable() { return getRecentLossCount() > 1; }
    bool isLost() const { return m_lost.load(); }

    // Test seam: microseconds of the wall clock.
    void setClock(Clock clock) { m_clock = clock; }

private:
    struct CSample {
        std::int64_t sentAt;
        double roundTrip;
        std::uint32_t messageId;
    };
    double age(std::int64_t stamp, std::int64_t now) const;

    tvl::base::CRecursiveMutex m_mutex;
    std::deque<std::int64_t> m_lossTimes;
    std::deque<CSample> m_samples;
    std::atomic<bool> m_lost;
    Clock m_clock;
};

}  // namespace cdm
}  // namespace Poker
