#include "common/protocol/MessageQueue.h"

namespace Poker {

using tvl::base::CMutexLocker;

CMessageQueue::CMessageQueue() = default;

CMessageQueue::~CMessageQueue() {
    CMutexLocker lock(m_mutex);
    m_messages.clear();
}

void CMessageQueue::pushBack(const std::shared_ptr<CMessage>& message) {
    if (!message)
        return;
    CMutexLocker lock(m_mutex);
    m_messages.push_back(message);
}

void CMessageQueue::pushFront(const std::shared_ptr<CMessage>& message) {
    if (!message)
        return;
    CMutexLocker lock(m_mutex);
    m_messages.push_front(message);
}

std::shared_ptr<CMessage> CMessageQueue::front() const {
    CMutexLocker lock(m_mutex);
    return m_messages.empty() ? std::shared_ptr<CMessage>() : m_messages.front();
}

std::shared_ptr<CMessage> CMessageQueue::popFront() {
    CMutexLocker lock(m_mutex);
    return popFrontUnlocked();
}

std::shared_ptr<CMessage> CMessageQueue::popFrontUnlocked() {
    if (m_messages.empty())
        return std::shared_ptr<CMessage>();
    std::shared_ptr<CMessage> message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

void CMessageQueue::clear() {
    CMutexLocker lock(m_mutex);
    m_messages.clear();
}

bool CMessageQueue::isEmpty() const {
    CMutexLocker lock(m_mutex);
    return m_messages.empty();
}

std::size_t CMessageQueue::size() const {
    CMutexLocker lock(m_mutex);
    return m_messages.size();
}

}  // namespace Poker
