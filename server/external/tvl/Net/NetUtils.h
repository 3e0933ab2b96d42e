#pragma once

// Address helpers: building socket addresses from host texts, name lookup,
// and the text forms of addresses.

#include <sys/socket.h>

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace net {

// One result of a name lookup.
struct CResolvedAddress {
    CResolvedAddress();

    std::int32_t family;
    std::int32_t socketType;
    std::uint64_t addressLength;
    sockaddr_storage address;
};

typedef std::vector<CResolvedAddress> CResolvedAddressList;

class CNetUtils {
public:
    // Literal kinds returned by getLiteralKind and resolve.
    enum { lkNone = 0, lkIPv4 = 1, lkIPv6 = 2 };

    // The two wildcard texts: "0.0.0.0" and "::".
    static const CStringUtf8& ipv4Wildcard();
    static const CStringUtf8& ipv6Wildcard();

    // Fills a socket address of the family (AF_INET6, otherwise AF_INET) for
    // connecting or binding; raises ENetException when the host has no
    // address of that family.
    static void initNetAddressFromEndpoint(int family, sockaddr_storage& address,
                                           const CStringUtf8& host, std::uint32_t port);
    // Looks the host up and appends the results; returns the lookup's error
    // code, 0 when it succeeded or none was made.
    static int resolve(CResolvedAddressList& list, int& literalKind, const CStringUtf8& host,
                       std::uint32_t port);
    static bool hasIPv4Address(const CStringUtf8& host, std::uint32_t port);
    static bool hasIPv6Address(const CStringUtf8& host, std::uint32_t port);
    static int getLiteralKind(const CStringUtf8& host);
    // The numeric text and the port (host byte order) of an IPv4 or IPv6
    // socket address; any other family sets errno to EAFNOSUPPORT and
    // changes nothing.
    static void getEndpoint(int family, const sockaddr* address, CStringUtf8& text,
                            std::uint32_t& port);
    static const char* inetNtop(int family, const sockaddr* address, char* buffer,
                                socklen_t size);
    static int inetPton(int family, const char* text, sockaddr* address);
    static CStringUtf8 stripIPv4MappedPrefix(const CStringUtf8& address);
    // 32 upper-case hexadecimal digits of the 16-byte form of an address
    // literal (IPv4: 12 zero bytes, then its 4 bytes); empty otherwise.
    static CStringUtf8 addressToHex(const CStringUtf8& host);
};

}  // namespace net
}  // namespace base
}  // namespace tvl
