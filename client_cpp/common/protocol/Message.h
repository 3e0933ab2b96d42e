#pragma once

// Message types and messages: a message is a type, a message identifier and
// one field holder per field of its type, written in the type's field order.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// The session a message arrived on. The client never attaches one; it is
// carried, copied and printed, never sent.
class IMessageSession {
public:
    virtual ~IMessageSession() = default;
    // Second session number; 0 means none.
    virtual uint32_t getSrid() const = 0;

    uint32_t sid = 0;
};

// One message type of the catalogue: identifier, name and ordered fields.
// Immutable once registered; shared read-only by every message of the type.
class CMessageType {
public:
    // Takes over the count descriptors in array order.
    CMessageType(uint32_t id, const char* name, std::size_t fieldCount, CFieldDescriptor* const* fields);
    // A type without fields.
    CMessageType(uint32_t id, const char* name);
    ~CMessageType();

    CMessageType(const CMessageType&) = delete;
    CMessageType& operator=(const CMessageType&) = delete;

    uint32_t getId() const { return m_id; }
    const tvl::base::CStringUtf8& getName() const { return m_name; }
    std::size_t getFieldCount() const { return m_fields.size(); }
    const CFieldDescriptor& getField(std::size_t index) const { return *m_fields[index]; }

    // Whether any field, deleted or not, has exactly this name.
    bool hasField(const char* name) const;
    // Pages that hold the holders a message of the type makes in place.
    std::size_t getHolderPageCount() const { return m_holderPageCount; }
    // Where a message of the type makes the holder of a field: its byte
    // position across the pages (page index times the page size plus the
    // offset in the page), or kHolderOnHeap for one made on its own.
    uint32_t getHolderPlace(std::size_t index) const { return m_holderPlaces[index]; }
    // Whether the holder made in place needs no destructor call.
    bool holderEndsTrivially(std::size_t index) const { return m_trivialHolderEnds[index] != 0; }
    static constexpr uint32_t kHolderOnHeap = 0xFFFFFFFFu;
    // Position of the field in field order. Raises ELogicError
    // "ERROR: unknown field: <type>.<field>" or "ERROR: deleted field: ...".
    int32_t getFieldIndex(const char* name) const;

private:
    uint32_t m_id;
    tvl::base::CStringUtf8 m_name;
    std::vector<std::unique_ptr<CFieldDescriptor>> m_fields;
    std::size_t m_holderPageCount = 0;
    std::vector<uint32_t> m_holderPlaces;
    std::vector<unsigned char> m_trivialHolderEnds;
};

// One protocol message. Handed around by shared pointer; copies go through
// clone(). Built by one thread at a time; once received it is only read, and
// the model thread and the readers of its notifications share it (reading
// changes nothing in it).
class CMessage : public ISerializable {
public:
    CMessage(const CMessageType& type, std::shared_ptr<IMessageSession> session, uint32_t id);
    CMessage(const CMessageType& type, std::shared_ptr<IMessageSession> session);
    ~CMessage() override;

    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    const CMessageType& getType() const { return m_type; }
    uint32_t getId() const { return m_id; }
    void setId(uint32_t id) { m_id = id; }
    const std::shared_ptr<IMessageSession>& getSession() const { return m_session; }
    void setSession(std::shared_ptr<IMessageSession> session) { m_session = std::move(session); }

    std::size_t getHolderCount() const { return m_holders.size(); }
    CHolder& getHolderAt(std::size_t index) { return *m_holders[index]; }
    const CHolder& getHolderAt(std::size_t index) const { return *m_holders[index]; }

    // The holder of a field by name (unknown and deleted names raise).
    CHolder& getField(const char* name);
    const CHolder& getField(const char* name) const;

    // The holder of a field as holder class H; another class raises
    // ELogicError "Wrong holder type:<name>".
    template <class H>
    H& getHolder(const char* name) {
        H* holder = dynamic_cast<H*>(&getField(name));
        if (!holder)
            throwWrongHolder(name);
        return *holder;
    }
    template <class H>
    const H& getHolder(const char* name) const {
        const H* holder = dynamic_cast<const H*>(&getField(name));
        if (!holder)
            throwWrongHolder(name);
        return *holder;
    }

    // Body: u16 type identifier, u32 message identifier, then the fields.
    void write(COutStream& stream) const override;
    // Reads the message identifier and the fields; the type identifier has
    // already been consumed by whoever chose the type.
    void read(CInStream& stream) override;
    uint64_t size(uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override;

    // One-line form for log lines: "MSG[t=..;id=..;size=..]".
    tvl::base::CStringUtf8 toTraceString(uint32_t protocolVersion) const;

    // An independent deep copy: same type, session (shared) and identifier.
    std::shared_ptr<CMessage> clone() const;

private:
    [[noreturn]] static void throwWrongHolder(const char* name);

    // Ends a holder: deleted, destroyed in place inside a page, or (a holder
    // in a page that owns nothing) left to the page's release.
    struct CHolderEnd {
        enum EKind : unsigned char { Delete, Destroy, Release };
        EKind kind = Delete;
        void operator()(CHolder* holder) const;
    };

    const CMessageType& m_type;
    std::shared_ptr<IMessageSession> m_session;
    uint32_t m_id;
    // The holders that can be are made in a few pages, a few allocations per
    // message instead of one per field; declared before the holders so that
    // the pages outlive them.
    std::vector<std::unique_ptr<std::max_align_t[]>> m_holderPages;
    std::vector<std::unique_ptr<CHolder, CHolderEnd>> m_holders;
};

// Deepest chain of nested messages read inside one received message.
constexpr unsigned kMaxNestingDepth = 32;
extern const char* const kNestingTooDeepText;  // "ERROR: nested messages are too deep"

// Writes and reads a nested message; reading creates the message through the
// process-wide factory.
class CMessageSerializer {
public:
    void writeVersioned(COutStream& stream, const std::shared_ptr<CMessage>& message, uint32_t version) const;
    // An empty pointer (nothing consumed) when the stream's version is below
    // the given one. A message may hold a message of its own type, so received
    // data could nest without end; more than kMaxNestingDepth levels inside
    // one another throw tvl::base::ELogicError(kNestingTooDeepText).
    std::shared_ptr<CMessage> readVersioned(CInStream& stream, uint32_t version) const;
    uint64_t size(const std::shared_ptr<CMessage>& message, uint32_t protocolVersion) const;
    tvl::base::CStringUtf8 toString(const std::shared_ptr<CMessage>& message, uint32_t protocolVersion) const;

    static const CMessageSerializer sm_instance;
};

}  // namespace Poker
