#pragma once

// The one place where messages come into being: message types by identifier
// and by name, and the counter that numbers every new message.

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "common/protocol/Message.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CMessageFactory {
public:
    // An empty factory: no types, counter at 0 (the first identifier handed
    // out is 1).
    CMessageFactory();
    ~CMessageFactory();

    CMessageFactory(const CMessageFactory&) = delete;
    CMessageFactory& operator=(const CMessageFactory&) = delete;

    // The process-wide factory, filled with the message catalogue when it is
    // first used (which happens during static initialisation).
    static CMessageFactory& instance();

    // Takes ownership of the type. A type identifier already present raises
    // ELogicError "ERROR: Message type already exists!!!" (the type is then
    // deleted, nothing is entered). A name already present is taken over by
    // the later type.
    void registerMessageType(CMessageType* type);

    // A new message of the type with the next message identifier. Unknown
    // identifiers and names raise ELogicError.
    std::shared_ptr<CMessage> createInstance(int32_t typeId,
                                             const std::shared_ptr<IMessageSession>& session = nullptr);
    std::shared_ptr<CMessage> createInstance(const tvl::base::CStringUtf8& typeName,
                                             const std::shared_ptr<IMessageSession>& session = nullptr);

    // Advances the counter; never returns 0.
    uint32_t nextMessageId();

    // Reads one message body (u16 type identifier, then the message) and
    // attaches the session to it. The identifier read from the wire is kept.
    std::shared_ptr<CMessage> readMessage(const std::shared_ptr<IMessageSession>& session, CInStream& stream);
    // The same, then the message gets a fresh identifier from the counter.
    std::shared_ptr<CMessage> readMessageWithNewId(const std::shared_ptr<IMessageSession>& session,
                                                   CInStream& stream);

    // The type's name, or the shared empty string for an unknown identifier.
    const tvl::base::CStringUtf8& getTypeName(int32_t typeId) const;

    // The type, or null when the identifier or name is not registered.
    const CMessageType* findType(int32_t typeId) const;
    const CMessageType* findType(const tvl::base::CStringUtf8& typeName) const;

protected:
    std::atomic<uint32_t> m_nextId;

private:
    std::shared_ptr<CMessage> create(const CMessageType& type, const std::shared_ptr<IMessageSession>& session);

    std::unordered_map<int32_t, std::unique_ptr<CMessageType>> m_byId;
    std::unordered_map<tvl::base::CStringUtf8, const CMessageType*> m_byName;
};

// Declares every message type of the protocol catalogue into the factory;
// called once, by CMessageFactory::instance().
void declareMessageCatalogue(CMessageFactory& factory);

}  // namespace Poker
