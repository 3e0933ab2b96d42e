#include "common/protocol/MessageFactory.h"

#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// The process-wide factory: the catalogue is declared while it is built.
class CCatalogueFactory : public CMessageFactory {
public:
    CCatalogueFactory() { declareMessageCatalogue(*this); }
};

// Builds the process-wide factory during static initialisation, so that a
// faulty catalogue stops the program before its entry runs.
CMessageFactory& g_factoryAtStart = CMessageFactory::instance();

}  // namespace

CMessageFactory::CMessageFactory() : m_nextId(0) {}

CMessageFactory::~CMessageFactory() = default;

CMessageFactory& CMessageFactory::instance() {
    static CCatalogueFactory factory;
    return factory;
}

void CMessageFactory::registerMessageType(CMessageType* type) {
    std::unique_ptr<CMessageType> owned(type);
    const int32_t id = static_cast<int32_t>(owned->getId());
    if (m_byId.count(id) != 0)
        throw tvl::base::ELogicError("ERROR: Message type already exists!!!");
    const CMessageType* entered = owned.get();
    m_byName[entered->getName()] = entered;
    m_byId.emplace(id, std::move(owned));
}

uint32_t CMessageFactory::nextMessageId() {
    // The value of the increment itself is the identifier, so that two
    // threads never get the same one; 0 is skipped when the counter wraps.
    uint32_t id = m_nextId.fetch_add(1, std::memory_order_relaxed) + 1;
    if (id == 0)
        id = m_nextId.fetch_add(1, std::memory_order_relaxed) + 1;
    return id;
}

std::shared_ptr<CMessage> CMessageFactory::create(const CMessageType& type,
                                                  const std::shared_ptr<IMessageSession>& session) {
    return std::make_shared<CMessage>(type, session, nextMessageId());
}

std::shared_ptr<CMessage> CMessageFactory::createInstance(int32_t typeId,
                                                          const std::shared_ptr<IMessageSession>& session) {
    const CMessageType* type = findType(typeId);
    if (!type)
        throw tvl::base::ELogicError(
            tvl::base::formatArg("CMessageFactory::createInstance. Trying create message of unknown type %1", typeId));
    return create(*type, session);
}

std::shared_ptr<CMessage> CMessageFactory::createInstance(const CStringUtf8& typeName,
                                                          const std::shared_ptr<IMessageSession>& session) {
    const CMessageType* type = findType(typeName);
    if (!type)
        throw tvl::base::ELogicError(
            tvl::base::formatArg("CMessageFactory::createInstance. Unknown message type name '%1'", typeName));
    return create(*type, session);
}

std::shared_ptr<CMessage> CMessageFactory::readMessage(const std::shared_ptr<IMessageSession>& session,
                                                       CInStream& stream) {
    unsigned short typeId = 0;
    serializerInstance<CSerializer<unsigned short>>().read(stream, &typeId);
    std::shared_ptr<CMessage> message = createInstance(static_cast<int32_t>(typeId));
    message->read(stream);
    message->setSession(session);
    return message;
}

std::shared_ptr<CMessage> CMessageFactory::readMessageWithNewId(const std::shared_ptr<IMessageSession>& session,
                                                                CInStream& stream) {
    std::shared_ptr<CMessage> message = readMessage(session, stream);
    message->setId(nextMessageId());
    return message;
}

const CStringUtf8& CMessageFactory::getTypeName(int32_t typeId) const {
    const CMessageType* type = findType(typeId);
    return type ? type->getName() : CStringUtf8::sm_empty;
}

const CMessageType* CMessageFactory::findType(int32_t typeId) const {
    auto found = m_byId.find(typeId);
    return found == m_byId.end() ? nullptr : found->second.get();
}

const CMessageType* CMessageFactory::findType(const CStringUtf8& typeName) const {
    auto found = m_byName.find(typeName);
    return found == m_byName.end() ? nullptr : found->second;
}

}  // namespace Poker
