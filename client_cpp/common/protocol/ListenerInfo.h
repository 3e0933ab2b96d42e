#pragma once

// The description of one network listener of a room server: where clients
// reach it, where it listens, and how its sockets and frames are made. It
// travels as the element of server-list fields and reads itself from (and
// writes itself to) the attributes of one XML element.

#include <cstdint>

#include "common/protocol/Serializable.h"
#include "tvl/Config/Configurable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Protocol version from which the WebSocket URI is on the wire.
constexpr uint32_t kListenerWsUriVersion = 246;

// Socket, protocol, TLS and framing kinds of a listener, with the certificate
// and CA contents.
class CListenerSocketParams {
public:
    CListenerSocketParams();

    // Replaces every enumerated text outside its accepted values by its
    // default: socket type "Simple"/"SSL", protocol type "Binary"/"JSON",
    // TLS version "TLSv1"/"TLSv1_2"/"SSLv23", frame type ""/"ws".
    void normalize();

    tvl::base::CStringUtf8 m_socketType;
    tvl::base::CStringUtf8 m_protocolType;
    tvl::base::CStringUtf8 m_sslVersion;
    tvl::base::CStringUtf8 m_frameType;
    tvl::base::CStringUtf8 m_certData;
    tvl::base::CStringUtf8 m_caData;
};

class CListenerInfo : public ISerializable, public tvl::base::config::IConfigurable {
public:
    CListenerInfo();
    CListenerInfo(const CListenerInfo&) = default;
    CListenerInfo& operator=(const CListenerInfo&) = default;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    uint64_t size(uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override;
    ~CListenerInfo() override;

    void configure(const tvl::base::xml::CXmlElem& element) override;
    void setDefaults() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;

    tvl::base::CStringUtf8 m_channel;
    tvl::base::CStringUtf8 m_address;
    uint32_t m_port;
    tvl::base::CStringUtf8 m_listenAddress;
    uint32_t m_listenPort;
    CListenerSocketParams m_socketParams;
    tvl::base::CStringUtf8 m_certFilePath;
    tvl::base::CStringUtf8 m_caFilePath;
    tvl::base::CStringUtf8 m_wsUri;
};

} // namespace Poker
