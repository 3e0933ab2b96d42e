#include "tvl/Net/NetUtils.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>

#include "tvl/Core/Exception.h"
#include "tvl/Net/NetAssert.h"

namespace tvl {
namespace base {
namespace net {

namespace {

const CStringUtf8 kIPv4Wildcard("0.0.0.0");
const CStringUtf8 kIPv6Wildcard("::");
const char kMappedPrefix[] = "::ffff:";

bool isIPv4Literal(const CStringUtf8& host) {
    in_addr a;
    return inet_pton(AF_INET, host.c_str(), &a) == 1;
}

bool isIPv6Literal(const CStringUtf8& host) {
    in6_addr a;
    return inet_pton(AF_INET6, host.c_str(), &a) == 1;
}

void setFamilyAndPort(int family, sockaddr_storage& address, std::uint32_t port) {
    const std::uint16_t netPort = htons(static_cast<std::uint16_t>(port));
    if (family == AF_INET6) {
        sockaddr_in6* a6 = reinterpret_cast<sockaddr_in6*>(&address);
        a6->sin6_family = AF_INET6;
        a6->sin6_port = netPort;
    } else {
        sockaddr_in* a4 = reinterpret_cast<sockaddr_in*>(&address);
        a4->sin_family = AF_INET;
        a4->sin_port = netPort;
    }
}

bool hasAddressOfFamily(const CStringUtf8& host, std::uint32_t port, int family) {
    CResolvedAddressList list;
    int kind = CNetUtils::lkNone;
    CNetUtils::resolve(list, kind, host, port);
    for (const CResolvedAddress& entry : list) {
        if (entry.family == family) {
            return true;
        }
    }
    return false;
}

}  // namespace

void netAssertionFailed(const char* condition, const char* file, int line) {
    CStringUtf8 text("Assertion failed in tvl/Net: ");
    text += condition;
    text += " (";
    text += file;
    text += ":";
    text += CStringUtf8::fromInt32(line);
    text += ")";
    throw ELogicError(text);
}

CResolvedAddress::CResolvedAddress() : family(0), socketType(0), addressLength(0) {
    std::memset(&address, 0, sizeof(address));
}

const CStringUtf8& CNetUtils::ipv4Wildcard() { return kIPv4Wildcard; }

const CStringUtf8& CNetUtils::ipv6Wildcard() { return kIPv6Wildcard; }

void CNetUtils::initNetAddressFromEndpoint(int family, sockaddr_storage& address,
                                           const CStringUtf8& host, std::uint32_t port) {
    std::memset(&address, 0, sizeof(address));
    setFamilyAndPort(family, address, port);
    if (family == AF_INET6 && host == kIPv6Wildcard) {
        reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr = in6addr_any;
        return;
    }
    if (family != AF_INET6 && host == kIPv4Wildcard) {
        reinterpret_cast<sockaddr_in*>(&address)->sin_addr.s_addr = htonl(INADDR_ANY);
        return;
    }

    CResolvedAddressList list;
    int kind = lkNone;
    const int code = resolve(list, kind, host, port);
    if (list.empty()) {
        throw ENetException(gai_strerror(code));
    }
    const int wanted = family == AF_INET6 ? AF_INET6 : AF_INET;
    for (const CResolvedAddress& entry : list) {
        if (entry.family == wanted) {
            std::size_t length = static_cast<std::size_t>(entry.addressLength);
            if (length > sizeof(address)) {
                length = sizeof(address);
            }
            std::memcpy(&address, &entry.address, length);
            setFamilyAndPort(family, address, port);
            return;
        }
    }
    CStringUtf8 text("Error in CNetUtils::initNetAddressFromEndpoint: \n");
    text += "attempt to init netaddress for unreachable inet family [ ";
    text += "inetFamilyCode=";
    text += CStringUtf8::fromInt32(family);
    text += " ] ";
    throw ENetException(text);
}

int CNetUtils::resolve(CResolvedAddressList& list, int& literalKind, const CStringUtf8& host,
                       std::uint32_t port) {
    if (host.empty() || host == kIPv4Wildcard) {
        literalKind = lkIPv4;
        return 0;
    }
    if (host == kIPv6Wildcard) {
        literalKind = lkIPv6;
        return 0;
    }
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_flags = AI_NUMERICSERV;
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = 0;
    addrinfo* results = nullptr;
    const CStringUtf8 service = CStringUtf8::fromUInt32(port);
    const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &results);
    if (code != 0) {
        return code;
    }
    for (addrinfo* it = results; it != nullptr; it = it->ai_next) {
        CResolvedAddress entry;
        entry.family = it->ai_family;
        entry.socketType = it->ai_socktype;
        std::size_t length = it->ai_addrlen;
        if (length > sizeof(entry.address)) {
            length = sizeof(entry.address);
        }
        entry.addressLength = length;
        if (it->ai_addr != nullptr) {
            std::memcpy(&entry.address, it->ai_addr, length);
        }
        list.push_back(entry);
    }
    freeaddrinfo(results);
    return 0;
}

bool CNetUtils::hasIPv4Address(const CStringUtf8& host, std::uint32_t port) {
    if (isIPv4Literal(host)) {
        return true;
    }
    if (isIPv6Literal(host) || host.empty()) {
        return false;
    }
    return hasAddressOfFamily(host, port, AF_INET);
}

bool CNetUtils::hasIPv6Address(const CStringUtf8& host, std::uint32_t port) {
    if (isIPv4Literal(host) || host.empty()) {
        return false;
    }
    if (isIPv6Literal(host)) {
        return true;
    }
    return hasAddressOfFamily(host, port, AF_INET6);
}

int CNetUtils::getLiteralKind(const CStringUtf8& host) {
    if (isIPv4Literal(host)) {
        return lkIPv4;
    }
    if (isIPv6Literal(host)) {
        return lkIPv6;
    }
    return lkNone;
}

void CNetUtils::getEndpoint(int family, const sockaddr* address, CStringUtf8& text,
                            std::uint32_t& port) {
    // Both outputs stay as they were when the address cannot be printed.
    char buffer[INET6_ADDRSTRLEN];
    if (inetNtop(family, address, buffer, sizeof(buffer)) == nullptr) {
        return;
    }
    text = buffer;
    port = ntohs(family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(address)->sin6_port
                                    : reinterpret_cast<const sockaddr_in*>(address)->sin_port);
}

const char* CNetUtils::inetNtop(int family, const sockaddr* address, char* buffer,
                                socklen_t size) {
    if (family == AF_INET6) {
        return inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr,
                         buffer, size);
    }
    if (family == AF_INET) {
        return inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr,
                         buffer, size);
    }
    errno = EAFNOSUPPORT;
    return nullptr;
}

int CNetUtils::inetPton(int family, const char* text, sockaddr* address) {
    if (family == AF_INET6) {
        return inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(address)->sin6_addr);
    }
    if (family == AF_INET) {
        return inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in*>(address)->sin_addr);
    }
    errno = EAFNOSUPPORT;
    return -1;
}

CStringUtf8 CNetUtils::stripIPv4MappedPrefix(const CStringUtf8& address) {
    const std::size_t prefixLength = sizeof(kMappedPrefix) - 1;
    if (address.size() >= prefixLength &&
        std::strncmp(address.c_str(), kMappedPrefix, prefixLength) == 0) {
        return CStringUtf8(address.c_str() + prefixLength);
    }
    return address;
}

CStringUtf8 CNetUtils::addressToHex(const CStringUtf8& host) {
    std::uint8_t bytes[16];
    std::memset(bytes, 0, sizeof(bytes));
    if (inet_pton(AF_INET, host.c_str(), bytes + 12) != 1 &&
        inet_pton(AF_INET6, host.c_str(), bytes) != 1) {
        return CStringUtf8();
    }
    static const char kDigits[] = "0123456789ABCDEF";
    char text[33];
    for (int i = 0; i < 16; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    text[32] = '\0';
    return CStringUtf8(text);
}

}  // namespace net
}  // namespace base
}  // namespace tvl
