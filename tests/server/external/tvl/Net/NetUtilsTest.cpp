#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tvl/Core/Exception.h"
#include "tvl/Net/NetUtils.h"

using tvl::base::CStringUtf8;
using tvl::base::net::CNetUtils;
using tvl::base::net::CResolvedAddressList;
using tvl::base::net::ENetException;

TEST(NetUtils, LiteralKindsAndFamilies) {
    struct Case {
        const char* host;
        int kind;
        bool v4;
        bool v6;
    };
    const Case cases[] = {
        {"127.0.0.1", 1, true, false},  {"0.0.0.0", 1, true, false}, {"::1", 2, false, true},
        {"::", 2, false, true},         {"fe80::1", 2, false, true}, {"", 0, false, false},
        {"1.2.3", 0, true, false},  // the resolver reads it as 1.2.0.3
        {"::ffff:1.2.3.4", 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(c.kind, CNetUtils::getLiteralKind(c.host));
        EXPECT_EQ(c.v4, CNetUtils::hasIPv4Address(c.host, 80));
        EXPECT_EQ(c.v6, CNetUtils::hasIPv6Address(c.host, 80));
    }
    EXPECT_TRUE(CNetUtils::hasIPv4Address("localhost", 80));
}

TEST(NetUtils, AddressToHexAndMappedPrefix) {
    struct HexCase {
        const char* host;
        const char* hex;
    };
    const HexCase hexCases[] = {
        {"1.2.3.4", "00000000000000000000000001020304"},
        {"255.0.171.16", "000000000000000000000000FF00AB10"},
        {"::1", "00000000000000000000000000000001"},
        {"2001:db8::abcd", "20010DB800000000000000000000ABCD"},
        {"localhost", ""},
        {"", ""},
    };
    for (const HexCase& c : hexCases) {
        SCOPED_TRACE(c.host);
        EXPECT_STREQ(c.hex, CNetUtils::addressToHex(c.host).c_str());
    }

    struct StripCase {
        const char* in;
        const char* out;
    };
    const StripCase stripCases[] = {
        {"::ffff:10.0.0.1", "10.0.0.1"},
        {"10.0.0.1", "10.0.0.1"},
        {"::1", "::1"},
        {"::ffff:", ""},
        {"::FFFF:10.0.0.1", "::FFFF:10.0.0.1"},
    };
    for (const StripCase& c : stripCases) {
        SCOPED_TRACE(c.in);
        EXPECT_STREQ(c.out, CNetUtils::stripIPv4MappedPrefix(c.in).c_str());
    }
}

TEST(NetUtils, ResolveLiteralsAndWildcards) {
    CResolvedAddressList list;
    int kind = 0;
    EXPECT_EQ(0, CNetUtils::resolve(list, kind, "", 1));
    EXPECT_EQ(1, kind);
    EXPECT_TRUE(list.empty());
    kind = 0;
    EXPECT_EQ(0, CNetUtils::resolve(list, kind, "::", 1));
    EXPECT_EQ(2, kind);
    EXPECT_TRUE(list.empty());

    kind = 7;
    EXPECT_EQ(0, CNetUtils::resolve(list, kind, "127.0.0.1", 4321));
    EXPECT_EQ(7, kind) << "a lookup leaves the kind alone";
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(AF_INET, list[0].family);
    EXPECT_EQ(SOCK_STREAM, list[0].socketType);
    const sockaddr_in* a = reinterpret_cast<const sockaddr_in*>(&list[0].address);
    EXPECT_EQ(4321, ntohs(a->sin_port));
    EXPECT_EQ(htonl(INADDR_LOOPBACK), a->sin_addr.s_addr);
}

TEST(NetUtils, InitAddressFromEndpoint) {
    sockaddr_storage storage;
    CNetUtils::initNetAddressFromEndpoint(AF_INET, storage, "0.0.0.0", 8080);
    const sockaddr_in* a4 = reinterpret_cast<const sockaddr_in*>(&storage);
    EXPECT_EQ(AF_INET, a4->sin_family);
    EXPECT_EQ(8080, ntohs(a4->sin_port));
    EXPECT_EQ(htonl(INADDR_ANY), a4->sin_addr.s_addr);

    CNetUtils::initNetAddressFromEndpoint(AF_INET6, storage, "::1", 443);
    const sockaddr_in6* a6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    EXPECT_EQ(AF_INET6, a6->sin6_family);
    EXPECT_EQ(443, ntohs(a6->sin6_port));
    EXPECT_TRUE(IN6_IS_ADDR_LOOPBACK(&a6->sin6_addr));

    CNetUtils::initNetAddressFromEndpoint(AF_INET, storage, "10.1.2.3", 1);
    EXPECT_EQ(htonl(0x0A010203), a4->sin_addr.s_addr);
}

TEST(NetUtils, InitAddressFailures) {
    struct Case {
        int family;
        const char* host;
        std::string message;
    };
    const Case cases[] = {
        // No lookup is made for these; the resolver text of code 0 is used.
        {AF_INET, "", gai_strerror(0)},
        {AF_INET6, "0.0.0.0", gai_strerror(0)},
        {AF_INET, "::1",
         "Error in CNetUtils::initNetAddressFromEndpoint: \nattempt to init netaddress for "
         "unreachable inet family [ inetFamilyCode=" + std::to_string(AF_INET) + " ] "},
        {AF_INET6, "127.0.0.1",
         "Error in CNetUtils::initNetAddressFromEndpoint: \nattempt to init netaddress for "
         "unreachable inet family [ inetFamilyCode=" + std::to_string(AF_INET6) + " ] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        sockaddr_storage storage;
        try {
            CNetUtils::initNetAddressFromEndpoint(c.family, storage, c.host, 1);
            ADD_FAILURE() << "nothing thrown";
        } catch (const ENetException& e) {
            EXPECT_EQ(c.message, e.what());
        }
    }
}

TEST(NetUtils, EndpointTextsAndUnsupportedFamilies) {
    sockaddr_storage storage;
    CNetUtils::initNetAddressFromEndpoint(AF_INET6, storage, "2001:db8::5", 65535);
    CStringUtf8 text;
    std::uint32_t port = 0;
    CNetUtils::getEndpoint(AF_INET6, reinterpret_cast<const sockaddr*>(&storage), text, port);
    EXPECT_STREQ("2001:db8::5", text.c_str());
    EXPECT_EQ(65535u, port);

    CNetUtils::initNetAddressFromEndpoint(AF_INET, storage, "192.168.0.200", 1);
    CNetUtils::getEndpoint(AF_INET, reinterpret_cast<const sockaddr*>(&storage), text, port);
    EXPECT_STREQ("192.168.0.200", text.c_str());
    EXPECT_EQ(1u, port);

    sockaddr_un unixAddress;
    std::memset(&unixAddress, 0, sizeof(unixAddress));
    unixAddress.sun_family = AF_UNIX;
    errno = 0;
    CNetUtils::getEndpoint(AF_UNIX, reinterpret_cast<const sockaddr*>(&unixAddress), text, port);
    EXPECT_EQ(EAFNOSUPPORT, errno);
    EXPECT_STREQ("192.168.0.200", text.c_str()) << "nothing changes";
    EXPECT_EQ(1u, port);

    char buffer[64];
    errno = 0;
    EXPECT_EQ(nullptr, CNetUtils::inetNtop(AF_UNIX, reinterpret_cast<const sockaddr*>(&unixAddress),
                                           buffer, sizeof(buffer)));
    EXPECT_EQ(EAFNOSUPPORT, errno);
    errno = 0;
    EXPECT_EQ(-1, CNetUtils::inetPton(AF_UNIX, "1.2.3.4", reinterpret_cast<sockaddr*>(&storage)));
    EXPECT_EQ(EAFNOSUPPORT, errno);

    EXPECT_EQ(1, CNetUtils::inetPton(AF_INET, "8.8.4.4", reinterpret_cast<sockaddr*>(&storage)));
    EXPECT_STREQ("8.8.4.4", CNetUtils::inetNtop(AF_INET, reinterpret_cast<const sockaddr*>(&storage),
                                                buffer, sizeof(buffer)));
}
