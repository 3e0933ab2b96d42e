#include "common/protocol/Message.h"

#include <cstring>
#include <sstream>

#include "common/protocol/MessageFactory.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// Holders made in place go into pages of this many bytes, each holder on a
// std::max_align_t boundary. A page stays below the allocator's large
// requests, which would cost every message a sweep of the freed small chunks.
constexpr std::size_t kHolderPageBytes = 1008;
constexpr std::size_t kHolderPageUnits = kHolderPageBytes / sizeof(std::max_align_t);

std::size_t alignedInPage(std::size_t offset) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    return (offset + kAlign - 1) / kAlign * kAlign;
}

// Whether a holder of this size is made in a page, and where: advances the
// page count and offset as the message's constructor does.
bool placeInPages(std::size_t size, std::size_t& pages, std::size_t& offset) {
    if (size == 0 || size > kHolderPageUnits * sizeof(std::max_align_t)) return false;
    offset = alignedInPage(offset);
    if (pages == 0 || offset + size > kHolderPageUnits * sizeof(std::max_align_t)) {
        ++pages;
        offset = 0;
    }
    offset += size;
    return true;
}

CStringUtf8 fieldErrorText(const char* prefix, const CStringUtf8& typeName, const char* fieldName) {
    CStringUtf8 text(prefix);
    text += typeName;
    text += ".";
    text += CStringUtf8(fieldName);
    return text;
}

}  // namespace

// --- CMessageType ------------------------------------------------------------

CMessageType::CMessageType(uint32_t id, const char* name, std::size_t fieldCount, CFieldDescriptor* const* fields)
    : m_id(id), m_name(name) {
    m_fields.reserve(fieldCount);
    m_holderPlaces.reserve(fieldCount);
    m_trivialHolderEnds.reserve(fieldCount);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        m_fields.emplace_back(fields[i]);
        // Each message of the type makes its holders where this says, without
        // asking every field its size again.
        const std::size_t size = fields[i]->holderSize();
        if (placeInPages(size, m_holderPageCount, offset)) {
            m_holderPlaces.push_back(static_cast<uint32_t>((m_holderPageCount - 1) * kHolderPageBytes + offset - size));
            m_trivialHolderEnds.push_back(fields[i]->placedHolderEndsTrivially() ? 1 : 0);
        } else {
            m_holderPlaces.push_back(kHolderOnHeap);
            m_trivialHolderEnds.push_back(0);
        }
    }
}

CMessageType::CMessageType(uint32_t id, const char* name) : m_id(id), m_name(name) {}

CMessageType::~CMessageType() = default;

bool CMessageType::hasField(const char* name) const {
    for (const auto& field : m_fields)
        if (std::strcmp(field->getName(), name) == 0)
            return true;
    return false;
}

int32_t CMessageType::getFieldIndex(const char* name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (std::strcmp(m_fields[i]->getName(), name) != 0)
            continue;
        if (m_fields[i]->isDeleted())
            throw tvl::base::ELogicError(fieldErrorText("ERROR: deleted field: ", m_name, name));
        return static_cast<int32_t>(i);
    }
    throw tvl::base::ELogicError(fieldErrorText("ERROR: unknown field: ", m_name, name));
}

// --- CMessage ----------------------------------------------------------------

CMessage::CMessage(const CMessageType& type, std::shared_ptr<IMessageSession> session, uint32_t id)
    : m_type(type), m_session(std::move(session)), m_id(id) {
    const std::size_t pageCount = type.getHolderPageCount();
    m_holderPages.reserve(pageCount);
    for (std::size_t p = 0; p < pageCount; ++p)
        m_holderPages.emplace_back(new std::max_align_t[kHolderPageUnits]);
    const std::size_t fieldCount = type.getFieldCount();
    m_holders.reserve(fieldCount);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const CFieldDescriptor& field = type.getField(i);
        const uint32_t place = type.getHolderPlace(i);
        if (place == CMessageType::kHolderOnHeap) {
            m_holders.emplace_back(field.createHolder(), CHolderEnd{CHolderEnd::Delete});
        } else {
            unsigned char* const page = reinterpret_cast<unsigned char*>(m_holderPages[place / kHolderPageBytes].get());
            m_holders.emplace_back(field.placeHolder(page + place % kHolderPageBytes),
                                   CHolderEnd{type.holderEndsTrivially(i) ? CHolderEnd::Release : CHolderEnd::Destroy});
        }
    }
}

void CMessage::CHolderEnd::operator()(CHolder* holder) const {
    if (kind == Destroy)
        holder->~CHolder();
    else if (kind == Delete)
        delete holder;
}

CMessage::CMessage(const CMessageType& type, std::shared_ptr<IMessageSession> session)
    : CMessage(type, std::move(session), 0) {}

CMessage::~CMessage() = default;

CHolder& CMessage::getField(const char* name) {
    return *m_holders[static_cast<std::size_t>(m_type.getFieldIndex(name))];
}

const CHolder& CMessage::getField(const char* name) const {
    return *m_holders[static_cast<std::size_t>(m_type.getFieldIndex(name))];
}

void CMessage::throwWrongHolder(const char* name) {
    CStringUtf8 text("Wrong holder type:");
    text += CStringUtf8(name);
    throw tvl::base::ELogicError(text);
}

void CMessage::write(COutStream& stream) const {
    // Only the low 16 bits of the type identifier travel.
    const unsigned short typeId = static_cast<unsigned short>(m_type.getId());
    serializerInstance<CSerializer<unsigned short>>().write(stream, &typeId);
    serializerInstance<CSerializer<unsigned int>>().write(stream, &m_id);
    for (const auto& holder : m_holders)
        holder->write(stream);
}

void CMessage::read(CInStream& stream) {
    serializerInstance<CSerializer<unsigned int>>().read(stream, &m_id);
    for (const auto& holder : m_holders)
        holder->read(stream);
}

uint64_t CMessage::size(uint32_t protocolVersion) const {
    uint64_t total = 6;
    for (const auto& holder : m_holders)
        total += holder->size(protocolVersion);
    return total;
}

CStringUtf8 CMessage::toString(uint32_t protocolVersion) const {
    CStringUtf8 text("MESSAGE ");
    text += m_type.getName();
    text += "[id=";
    text += CStringUtf8::fromUInt32(m_id);
    if (m_session) {
        text += " sid=";
        text += CStringUtf8::fromUInt32(m_session->sid);
        const uint32_t srid = m_session->getSrid();
        if (srid != 0) {
            text += " srid=";
            text += CStringUtf8::fromUInt32(srid);
        }
    }
    text += " size=";
    text += CStringUtf8::fromUInt64(size(protocolVersion));
    text += "]";
    for (std::size_t i = 0; i < m_holders.size(); ++i) {
        text += "\n  ";
        text += m_type.getField(i).getName();
        text += "=";
        text += m_holders[i]->toString(protocolVersion);
    }
    return text;
}

CStringUtf8 CMessage::toTraceString(uint32_t protocolVersion) const {
    CStringUtf8 text("MSG[t=");
    text += CStringUtf8::fromInt32(static_cast<int32_t>(m_type.getId()));
    text += ";id=";
    text += CStringUtf8::fromUInt32(m_id);
    text += ";size=";
    text += CStringUtf8::fromUInt64(size(protocolVersion));
    if (m_session) {
        text += ";sid=";
        text += CStringUtf8::fromUInt32(m_session->sid);
    }
    text += "]";
    return text;
}

std::shared_ptr<CMessage> CMessage::clone() const {
    auto copy = std::make_shared<CMessage>(m_type, m_session, m_id);
    // Through the wire form at the highest version: every live field travels,
    // no deleted one does (those keep their defaults in the copy).
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    COutStream out(buffer, kAllProtocolVersions);
    write(out);
    CInStream in(buffer, kAllProtocolVersions);
    unsigned short typeId = 0;
    serializerInstance<CSerializer<unsigned short>>().read(in, &typeId);
    copy->read(in);
    return copy;
}

// --- CMessageSerializer ------------------------------------------------------

const CMessageSerializer CMessageSerializer::sm_instance{};

void CMessageSerializer::writeVersioned(COutStream& stream, const std::shared_ptr<CMessage>& message,
                                        uint32_t version) const {
    if (stream.m_protocolVersion < version)
        return;
    if (!message)
        throw tvl::base::ELogicError("ERROR: nested message field holds no message");
    message->write(stream);
}

const char* const kNestingTooDeepText = "ERROR: nested messages are too deep";

namespace {

// Levels of messages being read on this thread right now.
thread_local unsigned t_readDepth = 0;

class CReadDepthGuard {
public:
    CReadDepthGuard() {
        if (t_readDepth >= kMaxNestingDepth)
            throw tvl::base::ELogicError(kNestingTooDeepText);
        ++t_readDepth;
    }
    ~CReadDepthGuard() { --t_readDepth; }
    CReadDepthGuard(const CReadDepthGuard&) = delete;
    CReadDepthGuard& operator=(const CReadDepthGuard&) = delete;
};

}  // namespace

std::shared_ptr<CMessage> CMessageSerializer::readVersioned(CInStream& stream, uint32_t version) const {
    if (stream.m_protocolVersion < version)
        return std::shared_ptr<CMessage>();
    // Each level costs a few bytes of input but a stack frame chain of its
    // own; without a bound a crafted frame would exhaust the stack.
    const CReadDepthGuard depth;
    return CMessageFactory::instance().readMessage(std::shared_ptr<IMessageSession>(), stream);
}

uint64_t CMessageSerializer::size(const std::shared_ptr<CMessage>& message, uint32_t protocolVersion) const {
    if (!message)
        throw tvl::base::ELogicError("ERROR: nested message field holds no message");
    return message->size(protocolVersion);
}

CStringUtf8 CMessageSerializer::toString(const std::shared_ptr<CMessage>& message, uint32_t protocolVersion) const {
    return message ? message->toString(protocolVersion) : CStringUtf8("<no message>");
}

}  // namespace Poker
