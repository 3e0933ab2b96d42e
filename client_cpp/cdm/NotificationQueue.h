#pragma once

// The model's queue of notifications for the forms: whoever raises one pushes
// it at the back, the notification pump pops from the front. The queue owns
// what it holds; notifications never taken are deleted with it.

#include <cstddef>
#include <list>
#include <memory>

#include "cdm/Notification.h"
#include "tvl/Core/Mutex.h"

namespace Poker {
namespace cdm {

class CNotificationQueue {
public:
    CNotificationQueue();
    ~CNotificationQueue();

    CNotificationQueue(const CNotificationQueue&) = delete;
    CNotificationQueue& operator=(const CNotificationQueue&) = delete;

    // Takes ownership of a heap notification; a null pointer is ignored.
    // A failed lock raises EOSError "lock mutex" (the notification is then
    // deleted, so nothing leaks).
    void push(CNotification* notification);
    void push(std::unique_ptr<CNotification> notification);
    // The oldest notification, now owned by the caller; null when empty.
    std::unique_ptr<CNotification> pop();
    std::size_t size() const;

private:
    mutable tvl::base::CRecursiveMutex m_mutex;
    std::list<std::unique_ptr<CNotification>> m_items;
    std::size_t m_count;
};

}  // namespace cdm
}  // namespace Poker
