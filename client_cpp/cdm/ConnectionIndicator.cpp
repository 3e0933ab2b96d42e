#include "cdm/ConnectionIndicator.h"

#include "common/protocol/Clock.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

namespace detail_indicator {

tvl::base::logging::CLogger sm_logger("CDM.ConnectionIndicator");

constexpr double kWindowSeconds = 300.0;

// ClientPing, ClientVersion, GetLobbyState, GetTablesList, GetTournamentsList,
// Play, PlayEx, PlayerCommand, SitDown, Chat.
constexpr std::uint32_t kTrackedTypes[] = {277, 6, 42, 15, 44, 13, 307, 161, 11, 0};

bool isTracked(std::uint32_t type) {
    for (const std::uint32_t t : kTrackedTypes)
        if (t == type)
            return true;
    return false;
}

std::int64_t wallClock() {
    return static_cast<std::int64_t>(Poker::getTimeMicroseconds());
}

}  // namespace detail_indicator

CConnectionIndicator::CConnectionIndicator() : m_lost(true), m_clock(&detail_indicator::wallClock) {}

double CConnectionIndicator::age(std::int64_t stamp, std::int64_t now) const {
    return static_cast<double>(now - stamp) / static_cast<double>(Poker::getTicksPerSecond());
}

void CConnectionIndicator::onMessageSent(const std::shared_ptr<CMessage>& message) {
    if (!message || !detail_indicator::isTracked(message->getType().getId()))
        return;
    const std::int64_t now = m_clock();
    CMutexLocker lock(m_mutex);
    m_samples.push_back(CSample{now, -1.0, message->getId()});
}

void CConnectionIndicator::onMessageReceived(const std::shared_ptr<CMessage>& message) {
    if (!message || !message->getType().hasField("srcMsgId"))
        return;
    const std::uint32_t srcMsgId = message->getHolder<CVHolder<unsigned int>>("srcMsgId").getValue();
    const std::int64_t now = m_clock();
    CMutexLocker lock(m_mutex);
    m_lost.store(false);
    for (auto it = m_samples.begin(); it != m_samples.end();) {
        const double a = age(it->sentAt, now);
        if (a >= detail_indicator::kWindowSeconds) {
            it = m_samples.erase(it);
            continue;
        }
        if (it->messageId == srcMsgId) {
            it->roundTrip = a;
            break;
        }
        ++it;
    }
}

void CConnectionIndicator::onConnectionLost() {
    const std::int64_t now = m_clock();
    CMutexLocker lock(m_mutex);
    m_lost.store(true);
    m_lossTimes.push_back(now);
    while (!m_lossTimes.empty() && age(m_lossTimes.front(), now) >= detail_indicator::kWindowSeconds)
        m_lossTimes.pop_front();
}

std::uint32_t CConnectionIndicator::getAverageRoundTripMs() {
    const std::int64_t now = m_clock();
    CMutexLocker lock(m_mutex);
    double sum = 0.0;
    std::size_t expired = 0;
    for (const CSample& s : m_samples) {
        const double a = age(s.sentAt, now);
        if (a >= detail_indicator::kWindowSeconds)
            ++expired;
        else if (s.roundTrip > 0.0)
            sum += s.roundTrip;
        else
            sum += a;
    }
    const std::size_t live = m_samples.size() - expired;
    if (live == 0)
        return 1000000;
    return static_cast<std::uint32_t>(sum * 1000.0 / static_cast<double>(live));
}

std::uint32_t CConnectionIndicator::getQualityLevel() {
    if (m_lost.load())
        return 4;
    const std::uint32_t a = getAverageRoundTripMs();
    if (a < 151)
        return 0;
    if (a < 351)
        return 1;
    if (a < 1501)
        return 2;
    if (a < 2001)
        return 3;
    return 4;
}

std::size_t CConnectionIndicator::getRecentLossCount() {
    const std::int64_t now = m_clock();
    CMutexLocker lock(m_mutex);
    std::size_t old = 0;
    for (const std::int64_t t : m_lossTimes) {
        if (age(t, now) < detail_indicator::kWindowSeconds)
            break;
        ++old;
    }
    return m_lossTimes.size() - old;
}

}  // namespace cdm
}  // namespace Poker
