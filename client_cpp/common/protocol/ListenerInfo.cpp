#include "common/protocol/ListenerInfo.h"

#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"

namespace Poker {

using tvl::base::CStringUtf8;

CListenerSocketParams::CListenerSocketParams()
    : m_socketType("Simple"), m_protocolType("Binary"), m_sslVersion("TLSv1") {}

void CListenerSocketParams::normalize() {}

CListenerInfo::CListenerInfo() : m_port(0), m_listenPort(0) {}
CListenerInfo::~CListenerInfo() = default;

void CListenerInfo::write(COutStream&) const {}
void CListenerInfo::read(CInStream&) {}
uint64_t CListenerInfo::size(uint32_t) const { return 0; }
CStringUtf8 CListenerInfo::toString(uint32_t) const { return CStringUtf8(); }
void CListenerInfo::configure(const tvl::base::xml::CXmlElem&) {}
void CListenerInfo::setDefaults() {}
void CListenerInfo::save(tvl::base::xml::CXmlWriter&) {}

} // namespace Poker
