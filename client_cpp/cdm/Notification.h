#pragma once

// The one object through which the data model tells the rest of the client
// that something happened: a kind, named parameters kept as texts and, for
// the request kinds, the messages and the requester concerned. Built on the
// model thread or on a request builder's thread, never changed once pushed.
// A received message is not copied for it: the notification holds the very
// message that the model's handlers read, and its readers only read it.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMessage;

namespace cdm {

enum ENotificationKind : std::uint32_t {
#define TVL_NT_KIND(name, value) name = value,
#include "cdm/NotificationKinds.def"
#undef TVL_NT_KIND
};

// The program's name of a kind ("ntReady"); null for a kind without a name.
const char* notificationKindName(std::uint32_t kind) noexcept;

class CNotification {
public:
    // Kind alone: no "objectId" property (it reads as 0).
    explicit CNotification(std::uint32_t kind);
    CNotification(std::uint32_t kind, std::uint32_t objectId);
    CNotification(std::uint32_t kind, std::uint32_t objectId, std::uint64_t requester);

    std::uint32_t getKind() const noexcept { return m_kind; }

    // The text by reference; a shared empty text when absent.
    const tvl::base::CStringUtf8& getProperty(const tvl::base::CStringUtf8& name) const;
    bool hasProperty(const tvl::base::CStringUtf8& name) const;
    // Numeric reads give 0 when the property is absent, empty or not a number
    // of the type (a sign fails the unsigned read).
    std::uint32_t getUIntProperty(const tvl::base::CStringUtf8& name) const;
    std::int32_t getIntProperty(const tvl::base::CStringUtf8& name) const;
    std::int64_t getInt64Property(const tvl::base::CStringUtf8& name) const;
    void setProperty(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& value);
    void setUIntProperty(const tvl::base::CStringUtf8& name, std::uint32_t value);
    void setIntProperty(const tvl::base::CStringUtf8& name, std::int32_t value);
    void setInt64Property(const tvl::base::CStringUtf8& name, std::int64_t value);
    const std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8>& getProperties() const noexcept {
        return m_properties;
    }

    std::uint32_t getObjectId() const { return getUIntProperty("objectId"); }
    void setObjectId(std::uint32_t id) { setUIntProperty("objectId", id); }
    const tvl::base::CStringUtf8& getTag() const { return getProperty("tag"); }
    void setTag(const tvl::base::CStringUtf8& tag) { setProperty("tag", tag); }
    std::int32_t getIntParam() const { return getIntProperty("intParam"); }
    void setIntParam(std::int32_t value) { setIntProperty("intParam", value); }
    std::uint32_t getUIntParam() const { return getUIntProperty("uintParam"); }
    void setUIntParam(std::uint32_t value) { setUIntProperty("uintParam", value); }
    std::int64_t getFundsParam() const { return getInt64Property("fundsParam"); }
    void setFundsParam(std::int64_t value) { setInt64Property("fundsParam", value); }

    const std::shared_ptr<CMessage>& getMessage() const noexcept { return m_message; }
    void setMessage(std::shared_ptr<CMessage> message) { m_message = std::move(message); }
    const std::shared_ptr<CMessage>& getRequest() const noexcept { return m_request; }
    void setRequest(std::shared_ptr<CMessage> request) { m_request = std::move(request); }
    std::uint64_t getRequester() const noexcept { return m_requester; }
    void setRequester(std::uint64_t requester) noexcept { m_requester = requester; }
    const std::vector<std::uint32_t>& getObjectIds() const noexcept { return m_objectIds; }
    void setObjectIds(std::vector<std::uint32_t> ids) { m_objectIds = std::move(ids); }
    bool hasObjectId(std::uint32_t id) const;

private:
    std::uint32_t m_kind;
    std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> m_properties;
    std::shared_ptr<CMessage> m_message;
    std::shared_ptr<CMessage> m_request;
    std::uint64_t m_requester;
    std::vector<std::uint32_t> m_objectIds;
};

}  // namespace cdm
}  // namespace Poker
