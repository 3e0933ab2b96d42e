#pragma once

// The lobby chat: the lines the server sent during the run with the count of
// lines by other players not yet seen, and the flood control of the player's
// own lines: chat permission 91 is needed, and four lines within 8 seconds
// lock the lobby chat for 900 seconds after the last of them.
//
// Lines and the unread count are guarded by the object's mutex (addMessage
// runs on the model thread). The send times are touched only on the GUI
// thread (the lobby chat request and forms) and take no lock.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "common/records/ChatMessageInfo.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CPlayerDataStore;

class CChatFloodControl {
public:
    static constexpr std::uint32_t kChatPermission = 91;

    explicit CChatFloodControl(CPlayerDataStore& players);
    CChatFloodControl(const CChatFloodControl&) = delete;
    CChatFloodControl& operator=(const CChatFloodControl&) = delete;

    // Microseconds of the wall clock; tests replace it.
    void setClock(std::function<std::int64_t()> clock) { m_clock = std::move(clock); }

    // Drops a line older than the last one and an exact repeat of it.
    void addMessage(const Poker::CChatMessageInfo& line);
    Poker::CChatMessageInfo getMessage(std::uint64_t index);
    std::vector<Poker::CChatMessageInfo> getMessagesFrom(std::uint64_t index);
    std::uint64_t getMessageCount();
    std::uint64_t getUnreadCount();
    void reset();
    void markReadUntil(const tvl::base::CStringUtf8& creationTime);

    // GUI thread only.
    void noteChatSent();
    std::int64_t getLockSecondsLeft() const;
    bool canSendChat() const;

private:
    tvl::base::CRecursiveMutex m_mutex;
    CPlayerDataStore& m_players;
    std::vector<Poker::CChatMessageInfo> m_lines;
    std::uint64_t m_unreadCount = 0;
    std::int64_t m_firstUnread = -1;
    std::deque<std::int64_t> m_sendTimes;
    std::function<std::int64_t()> m_clock;
};

}  // namespace cdm
}  // namespace Poker
