#include "common/protocol/ListenerInfo.h"

#include <initializer_list>

#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Files/File.h"
#include "tvl/Xml/Xml.h"

namespace Poker {

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;

namespace {

const char* const kDefaultSocketType = "Simple";
const char* const kDefaultProtocolType = "Binary";
const char* const kDefaultSslVersion = "TLSv1";
const char* const kAnyListenAddress = "::";

const CSerializer<CStringUtf8>& strings() {
    return CSerializer<CStringUtf8>::instance();
}

const CSerializer<unsigned int>& uints() {
    return CSerializer<unsigned int>::instance();
}

// Keeps value when it is one of the accepted texts (exact, case-sensitive),
// otherwise puts the default in its place.
void keepAccepted(CStringUtf8& value, std::initializer_list<const char*> accepted, const char* fallback) {
    for (const char* text : accepted) {
        if (value == CStringUtf8(text)) return;
    }
    value = CStringUtf8(fallback);
}

CStringUtf8 attributeOr(const CXmlElem& element, const char* name, const CStringUtf8& fallback) {
    return element.hasAttribute(name) ? element.attribute(name).text() : fallback;
}

} // namespace

CListenerSocketParams::CListenerSocketParams()
    : m_socketType(kDefaultSocketType), m_protocolType(kDefaultProtocolType), m_sslVersion(kDefaultSslVersion) {}

void CListenerSocketParams::normalize() {
    keepAccepted(m_socketType, {"Simple", "SSL"}, kDefaultSocketType);
    keepAccepted(m_protocolType, {"Binary", "JSON"}, kDefaultProtocolType);
    keepAccepted(m_sslVersion, {"TLSv1", "TLSv1_2", "SSLv23"}, kDefaultSslVersion);
    keepAccepted(m_frameType, {"", "ws"}, "");
}

CListenerInfo::CListenerInfo() : m_port(0), m_listenPort(0) {}

CListenerInfo::~CListenerInfo() = default;

void CListenerInfo::write(COutStream& stream) const {
    strings().write(stream, &m_channel);
    strings().write(stream, &m_address);
    uints().write(stream, &m_port);
    strings().write(stream, &m_listenAddress);
    uints().write(stream, &m_listenPort);
    strings().writeVersioned(stream, m_wsUri, kListenerWsUriVersion);
    strings().write(stream, &m_socketParams.m_socketType);
    strings().write(stream, &m_socketParams.m_protocolType);
    strings().write(stream, &m_socketParams.m_sslVersion);
    strings().write(stream, &m_socketParams.m_frameType);
    strings().write(stream, &m_socketParams.m_certData);
    strings().write(stream, &m_socketParams.m_caData);
}

void CListenerInfo::read(CInStream& stream) {
    strings().read(stream, &m_channel);
    strings().read(stream, &m_address);
    uints().read(stream, &m_port);
    strings().read(stream, &m_listenAddress);
    uints().read(stream, &m_listenPort);
    strings().readVersioned(stream, &m_wsUri, CStringUtf8(), kListenerWsUriVersion);
    strings().read(stream, &m_socketParams.m_socketType);
    strings().read(stream, &m_socketParams.m_protocolType);
    strings().read(stream, &m_socketParams.m_sslVersion);
    strings().read(stream, &m_socketParams.m_frameType);
    strings().read(stream, &m_socketParams.m_certData);
    strings().read(stream, &m_socketParams.m_caData);
    m_socketParams.normalize();
}

uint64_t CListenerInfo::size(uint32_t protocolVersion) const {
    uint64_t total = 2 * sizeof(uint32_t);
    for (const CStringUtf8* text : {&m_channel, &m_address, &m_listenAddress, &m_socketParams.m_socketType,
                                    &m_socketParams.m_protocolType, &m_socketParams.m_sslVersion,
                                    &m_socketParams.m_frameType, &m_socketParams.m_certData,
                                    &m_socketParams.m_caData}) {
        total += strings().size(text, protocolVersion);
    }
    if (protocolVersion >= kListenerWsUriVersion) total += strings().size(&m_wsUri, protocolVersion);
    return total;
}

CStringUtf8 CListenerInfo::toString(uint32_t) const {
    CStringUtf8 text("CListenerInfo( channel=");
    text += m_channel;
    text += ", socket=";
    text += m_socketParams.m_socketType;
    text += ", protocol=";
    text += m_socketParams.m_protocolType;
    text += ", ssl-version=";
    text += m_socketParams.m_sslVersion;
    text += ", frame-type=";
    text += m_socketParams.m_frameType;
    text += ", address=";
    text += m_address;
    text += ", port=";
    text += CStringUtf8::fromUInt32(m_port, 10);
    text += ", listen-address=";
    text += m_listenAddress;
    text += ", listen-port=";
    text += CStringUtf8::fromUInt32(m_listenPort, 10);
    text += ", ws-uri=";
    text += m_wsUri;
    text += ", cert-data=";
    text += m_socketParams.m_certData.empty() ? "No " : "Yes";
    text += ", ca-data=";
    text += m_socketParams.m_caData.empty() ? "No " : "Yes";
    return text;
}

void CListenerInfo::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    // Attribute order decides which error comes first; fields set before a
    // failing step keep their new values.
    m_channel = attributeOr(element, "channel", CStringUtf8());
    m_address = attributeOr(element, "address", CStringUtf8());
    m_port = element.attribute("port").asUInt32();
    m_listenAddress = attributeOr(element, "listen-address", CStringUtf8(kAnyListenAddress));
    m_listenPort = element.hasAttribute("listen-port") ? element.attribute("listen-port").asUInt32() : m_port;
    m_wsUri = attributeOr(element, "ws-uri", CStringUtf8());
    m_socketParams.m_socketType = element.attribute("socket-type").text();
    m_socketParams.m_protocolType = element.attribute("protocol-type").text();
    m_socketParams.m_sslVersion = attributeOr(element, "ssl-version", CStringUtf8(kDefaultSslVersion));
    m_socketParams.m_frameType = attributeOr(element, "frame-type", CStringUtf8());

    const char* certAttribute = element.hasAttribute("pem-file")    ? "pem-file"
                                : element.hasAttribute("cert-file") ? "cert-file"
                                                                    : nullptr;
    if (certAttribute) {
        m_certFilePath = element.attribute(certAttribute).text();
        m_socketParams.m_certData = tvl::base::loadFileToString(m_certFilePath);
    } else {
        m_certFilePath = CStringUtf8();
        m_socketParams.m_certData = CStringUtf8();
    }
    if (element.hasAttribute("ca-file")) {
        m_caFilePath = element.attribute("ca-file").text();
        m_socketParams.m_caData = tvl::base::loadFileToString(m_caFilePath);
    } else {
        m_caFilePath = CStringUtf8();
        m_socketParams.m_caData = CStringUtf8();
    }
    m_socketParams.normalize();
}

void CListenerInfo::setDefaults() {
    m_channel = CStringUtf8();
    m_address = CStringUtf8();
    m_port = 0;
    m_listenAddress = CStringUtf8();
    m_listenPort = 0;
    m_socketParams = CListenerSocketParams();
    m_certFilePath = CStringUtf8();
    m_caFilePath = CStringUtf8();
    m_wsUri = CStringUtf8();
}

void CListenerInfo::save(CXmlWriter& writer) {
    if (!m_channel.empty()) writer.writeAttribute("channel", m_channel);
    if (!m_address.empty()) writer.writeAttribute("address", m_address);
    writer.writeAttribute("port", CStringUtf8::fromUInt32(m_port, 10));
    if (m_listenAddress != CStringUtf8(kAnyListenAddress)) writer.writeAttribute("listen-address", m_listenAddress);
    if (m_listenPort != m_port) writer.writeAttribute("listen-port", CStringUtf8::fromUInt32(m_listenPort, 10));
    if (!m_wsUri.empty()) writer.writeAttribute("ws-uri", m_wsUri);
    writer.writeAttribute("socket-type", m_socketParams.m_socketType);
    writer.writeAttribute("protocol-type", m_socketParams.m_protocolType);
    if (!m_socketParams.m_frameType.empty()) writer.writeAttribute("frame-type", m_socketParams.m_frameType);
    if (m_socketParams.m_sslVersion != CStringUtf8(kDefaultSslVersion)) {
        writer.writeAttribute("ssl-version", m_socketParams.m_sslVersion);
    }
    // The paths, never the contents.
    if (!m_certFilePath.empty()) writer.writeAttribute("cert-file", m_certFilePath);
    if (!m_caFilePath.empty()) writer.writeAttribute("ca-file", m_caFilePath);
}

} // namespace Poker
