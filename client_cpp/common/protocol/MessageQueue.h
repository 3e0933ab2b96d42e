#pragma once

// Thread-safe first-in first-out list of messages handed between threads.
// It never blocks waiting for a message and never signals anybody: consumers
// poll.

#include <cstddef>
#include <list>
#include <memory>

#include "common/protocol/Message.h"
#include "tvl/Core/Mutex.h"

namespace Poker {

class CMessageQueue {
public:
    CMessageQueue();
    // Releases every queued message under the lock.
    ~CMessageQueue();

    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;

    // Empty pointers are ignored.
    void pushBack(const std::shared_ptr<CMessage>& message);
    void pushFront(const std::shared_ptr<CMessage>& message);

    // The front message (still queued), or an empty pointer.
    std::shared_ptr<CMessage> front() const;
    // Removes and returns the front message, or an empty pointer.
    std::shared_ptr<CMessage> popFront();
    // The same without taking the lock, for a caller that holds getMutex().
    std::shared_ptr<CMessage> popFrontUnlocked();

    void clear();
    bool isEmpty() const;
    std::size_t size() const;

    tvl::base::CRecursiveMutex& getMutex() const { return m_mutex; }

private:
    std::list<std::shared_ptr<CMessage>> m_messages;
    mutable tvl::base::CRecursiveMutex m_mutex;
};

}  // namespace Poker
