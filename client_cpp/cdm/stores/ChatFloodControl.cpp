#include "cdm/stores/ChatFloodControl.h"

#include "cdm/stores/PlayerDataStore.h"
#include "common/protocol/Clock.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

namespace detail_chat_flood {
constexpr std::size_t kBurstLines = 4;
constexpr double kBurstSeconds = 8.0;
constexpr double kLockSeconds = 900.0;
}  // namespace detail_chat_flood

CChatFloodControl::CChatFloodControl(CPlayerDataStore& players)
    : m_players(players), m_clock([] { return static_cast<std::int64_t>(Poker::getTimeMicroseconds()); }) {}

void CChatFloodControl::addMessage(const Poker::CChatMessageInfo& line) {
    CMutexLocker lock(m_mutex);
    if (!m_lines.empty()) {
        const Poker::CChatMessageInfo& last = m_lines.back();
        if (line.creationTime < last.creationTime || last == line) return;
    }
    m_lines.push_back(line);
    if (line.authorId != m_players.getPlayerId()) {
        if (m_unreadCount == 0) m_firstUnread = static_cast<std::int64_t>(m_lines.size() - 1);
        ++m_unreadCount;
    }
}

Poker::CChatMessageInfo CChatFloodControl::getMessage(std::uint64_t index) {
    CMutexLocker lock(m_mutex);
    return index < m_lines.size() ? m_lines[index] : Poker::CChatMessageInfo();
}

std::vector<Poker::CChatMessageInfo> CChatFloodControl::getMessagesFrom(std::uint64_t index) {
    CMutexLocker lock(m_mutex);
    if (index >= m_lines.size()) return {};
    return std::vector<Poker::CChatMessageInfo>(m_lines.begin() + static_cast<std::ptrdiff_t>(index), m_lines.end());
}

std::uint64_t CChatFloodControl::getMessageCount() {
    CMutexLocker lock(m_mutex);
    return m_lines.size();
}

std::uint64_t CChatFloodControl::getUnreadCount() {
    CMutexLocker lock(m_mutex);
    return m_unreadCount;
}

void CChatFloodControl::reset() {
    CMutexLocker lock(m_mutex);
    m_unreadCount = 0;
    m_firstUnread = -1;
}

void CChatFloodControl::markReadUntil(const tvl::base::CStringUtf8& creationTime) {
    CMutexLocker lock(m_mutex);
    if (m_unreadCount == 0 || m_firstUnread < 0) return;
    auto index = static_cast<std::size_t>(m_firstUnread);
    if (index >= m_lines.size() || creationTime < m_lines[index].creationTime) return;
    while (index < m_lines.size() && !(creationTime < m_lines[index].creationTime)) {
        ++index;
        if (m_unreadCount > 0) --m_unreadCount;
    }
    m_firstUnread = static_cast<std::int64_t>(index);
}

void CChatFloodControl::noteChatSent() {
    m_sendTimes.push_back(m_clock());
    while (m_sendTimes.size() > detail_chat_flood::kBurstLines) m_sendTimes.pop_front();
}

std::int64_t CChatFloodControl::getLockSecondsLeft() const {
    if (m_sendTimes.size() < detail_chat_flood::kBurstLines) return 0;
    const double ticks = Poker::getTicksPerSecond();
    const double span = static_cast<double>(m_sendTimes.back() - m_sendTimes.front()) / ticks;
    if (span > detail_chat_flood::kBurstSeconds) return 0;
    const double sinceLast = static_cast<double>(m_clock() - m_sendTimes.back()) / ticks;
    const double left = detail_chat_flood::kLockSeconds - sinceLast;
    return left > 0.0 ? static_cast<std::int64_t>(left) : 0;
}

bool CChatFloodControl::canSendChat() const {
    return m_players.hasPermission(kChatPermission) && getLockSecondsLeft() == 0;
}

}  // namespace cdm
}  // namespace Poker
