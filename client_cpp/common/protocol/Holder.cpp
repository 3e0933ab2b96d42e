#include "common/protocol/Holder.h"

#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Message.h"

namespace Poker {

using tvl::base::CStringUtf8;

CHolder::~CHolder() = default;

CStringUtf8 CVecHolderBase::textHead(std::size_t count) {
    CStringUtf8 text("array[ ");
    text += CStringUtf8::fromUInt64(count);
    text += " ]";
    return text;
}

void CVecHolderBase::appendElementText(CStringUtf8& text, std::size_t index, const CStringUtf8& elementText) {
    text += "\n      [";
    text += CStringUtf8::fromUInt64(index);
    text += "] => ";
    text += elementText;
}

CStringUtf8 CPasswordStringHolder::toString(uint32_t) const {
    // Never a hint of the secret: neither its first character nor its length.
    return m_value.empty() ? CStringUtf8() : CStringUtf8("***");
}

CMessageHolder::CMessageHolder(bool deleted, uint32_t version, std::shared_ptr<CMessage> initial)
    : CHolder(deleted, version), m_value(std::move(initial)) {}

CMessageHolder::~CMessageHolder() = default;

void CMessageHolder::setValue(std::shared_ptr<CMessage> value) {
    m_value = std::move(value);
    m_isSet = true;
}

void CMessageHolder::write(COutStream& stream) const {
    if (isPresent(stream.m_protocolVersion))
        CMessageSerializer::sm_instance.writeVersioned(stream, m_value, 0);
}

void CMessageHolder::read(CInStream& stream) {
    if (isPresent(stream.m_protocolVersion))
        m_value = CMessageSerializer::sm_instance.readVersioned(stream, 0);
    m_isSet = true;
}

uint64_t CMessageHolder::size(uint32_t protocolVersion) const {
    return isPresent(protocolVersion) ? CMessageSerializer::sm_instance.size(m_value, protocolVersion) : 0;
}

CStringUtf8 CMessageHolder::toString(uint32_t protocolVersion) const {
    return CMessageSerializer::sm_instance.toString(m_value, protocolVersion);
}

// ---------------------------------------------------------------------------

CFieldDescriptor::~CFieldDescriptor() = default;

const char* CPasswordStringDescriptor::getTypeName() const {
    return "PasswordString";
}

CHolder* CPasswordStringDescriptor::createHolder() const {
    return new CPasswordStringHolder(m_deleted, m_version);
}

CMessageWrapperDescriptor::CMessageWrapperDescriptor(const char* name, const char* description, uint32_t version,
                                                     bool deleted, std::shared_ptr<CMessage> defaultValue)
    : CFieldDescriptor(name, description, version, deleted), m_default(std::move(defaultValue)) {}

CMessageWrapperDescriptor::~CMessageWrapperDescriptor() = default;

const char* CMessageWrapperDescriptor::getTypeName() const {
    return "CMessage";
}

CHolder* CMessageWrapperDescriptor::createHolder() const {
    return new CMessageHolder(m_deleted, m_version, m_default);
}

}  // namespace Poker
