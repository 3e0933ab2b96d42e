#include "cdm/Notification.h"

#include <algorithm>

#include "cdm/NotificationQueue.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

const char* notificationKindName(std::uint32_t kind) noexcept {
    switch (kind) {
#define TVL_NT_KIND(name, value) \
    case value:                  \
        return #name;
#include "cdm/NotificationKinds.def"
#undef TVL_NT_KIND
        default:
            return nullptr;
    }
}

CNotification::CNotification(std::uint32_t kind) : m_kind(kind), m_requester(0) {}

CNotification::CNotification(std::uint32_t kind, std::uint32_t objectId) : m_kind(kind), m_requester(0) {
    setObjectId(objectId);
}

CNotification::CNotification(std::uint32_t kind, std::uint32_t objectId, std::uint64_t requester)
    : m_kind(kind), m_requester(requester) {
    setObjectId(objectId);
}

const CStringUtf8& CNotification::getProperty(const CStringUtf8& name) const {
    const auto it = m_properties.find(name);
    return it == m_properties.end() ? CStringUtf8::sm_empty : it->second;
}

bool CNotification::hasProperty(const CStringUtf8& name) const {
    return m_properties.find(name) != m_properties.end();
}

// A property that is absent, empty or not a number of the type reads as 0;
// only the conversion failures of the text are swallowed.
std::uint32_t CNotification::getUIntProperty(const CStringUtf8& name) const {
    const CStringUtf8& text = getProperty(name);
    if (text.empty())
        return 0;
    try {
        return text.toUInt32();
    } catch (const tvl::base::EConversionException&) {
        return 0;
    }
}

std::int32_t CNotification::getIntProperty(const CStringUtf8& name) const {
    const CStringUtf8& text = getProperty(name);
    if (text.empty())
        return 0;
    try {
        return text.toInt32();
    } catch (const tvl::base::EConversionException&) {
        return 0;
    }
}

std::int64_t CNotification::getInt64Property(const CStringUtf8& name) const {
    const CStringUtf8& text = getProperty(name);
    if (text.empty())
        return 0;
    try {
        return text.toInt64();
    } catch (const tvl::base::EConversionException&) {
        return 0;
    }
}

void CNotification::setProperty(const CStringUtf8& name, const CStringUtf8& value) {
    m_properties[name] = value;
}

void CNotification::setUIntProperty(const CStringUtf8& name, std::uint32_t value) {
    m_properties[name] = CStringUtf8::fromUInt32(value);
}

void CNotification::setIntProperty(const CStringUtf8& name, std::int32_t value) {
    m_properties[name] = CStringUtf8::fromInt32(value);
}

void CNotification::setInt64Property(const CStringUtf8& name, std::int64_t value) {
    m_properties[name] = CStringUtf8::fromInt64(value);
}

bool CNotification::hasObjectId(std::uint32_t id) const {
    return std::find(m_objectIds.begin(), m_objectIds.end(), id) != m_objectIds.end();
}

CNotificationQueue::CNotificationQueue() : m_count(0) {}

CNotificationQueue::~CNotificationQueue() = default;

void CNotificationQueue::push(CNotification* notification) {
    push(std::unique_ptr<CNotification>(notification));
}

void CNotificationQueue::push(std::unique_ptr<CNotification> notification) {
    if (!notification)
        return;
    tvl::base::CMutexLocker lock(m_mutex);
    m_items.push_back(std::move(notification));
    ++m_count;
}

std::unique_ptr<CNotification> CNotificationQueue::pop() {
    tvl::base::CMutexLocker lock(m_mutex);
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<CNotification> front = std::move(m_items.front());
    m_items.pop_front();
    --m_count;
    return front;
}

std::size_t CNotificationQueue::size() const {
    tvl::base::CMutexLocker lock(m_mutex);
    return m_count;
}

}  // namespace cdm
}  // namespace Poker
