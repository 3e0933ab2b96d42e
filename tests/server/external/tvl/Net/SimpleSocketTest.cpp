#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "tvl/Core/Exception.h"
#include "tvl/Net/SimpleSocket.h"

using tvl::base::CStringUtf8;
using tvl::base::net::CSimpleSocket;
using tvl::base::net::ENetException;
using tvl::base::net::ENetStatusException;
using tvl::base::net::ISocket;
using namespace tvl::base::net;

namespace {

// A listening socket on the loopback with a client connected to it and the
// accepted end, all non-blocking.
struct Pair {
    std::unique_ptr<CSimpleSocket> listener;
    std::unique_ptr<CSimpleSocket> client;
    std::shared_ptr<ISocket> server;
    unsigned port = 0;
};

std::unique_ptr<CSimpleSocket> makeListener(bool ipv6, const char* host, unsigned& port) {
    std::unique_ptr<CSimpleSocket> listener(new CSimpleSocket(ipv6));
    listener->setNonBlockMode(true);
    listener->bind(host, 0);
    listener->listen();
    listener->refreshLocalAddress();
    port = listener->getLocalPort();
    return listener;
}

Pair connectedPair(bool ipv6 = false, const char* host = "127.0.0.1") {
    Pair p;
    p.listener = makeListener(ipv6, host, p.port);
    p.client.reset(new CSimpleSocket(ipv6));
    p.client->setNonBlockMode(true);
    if (!p.client->connect(host, p.port)) {
        EXPECT_TRUE(p.client->isConnecting());
        EXPECT_TRUE(nettest::pollUntil([&] { return p.client->checkConnect(); }));
    }
    EXPECT_TRUE(nettest::pollUntil([&] {
        p.server = p.listener->accept();
        return p.server != nullptr;
    }));
    return p;
}

std::string receiveExactly(ISocket& socket, std::size_t n) {
    std::string got;
    nettest::pollUntil([&] {
        char buffer[4096];
        const std::uint64_t r = socket.recv(buffer, std::min(sizeof(buffer), n - got.size()));
        got.append(buffer, static_cast<std::size_t>(r));
        return got.size() >= n || socket.isDisconnected();
    });
    return got;
}

struct Caught {
    std::string message;
    int status = -1;
    const char* what() const { return message.c_str(); }
    int getStatus() const { return status; }
};

// Runs f, expecting an exception of class E; returns its message and, for a
// status exception, its status.
template <typename E>
Caught expectThrow(const std::function<void()>& f) {
    Caught caught;
    try {
        f();
        ADD_FAILURE() << "nothing thrown";
    } catch (const E& e) {
        caught.message = e.what();
        if (const ENetStatusException* s = dynamic_cast<const ENetStatusException*>(&e)) {
            caught.status = s->getStatus();
        }
    }
    return caught;
}

std::string statusMessage(const std::string& text, int status) {
    return text + tvl::base::errorCodeText(status).c_str();
}

bool ipv6Available() {
    try {
        CSimpleSocket probe(true);
        probe.bind("::1", 0);
        return true;
    } catch (const ENetException&) {
        return false;
    }
}

}  // namespace

TEST(SimpleSocket, NewSocketState) {
    CSimpleSocket socket(false);
    EXPECT_EQ(ssNew, socket.getState());
    EXPECT_GE(socket.getHandle(), 0);
    EXPECT_FALSE(socket.isBound());
    EXPECT_FALSE(socket.isIPv6());
    EXPECT_TRUE(socket.checkAccept());
    EXPECT_EQ(0, socket.getLastIOReturnCode());
    EXPECT_EQ(0, socket.getLastResultCode());
    EXPECT_TRUE(socket.getCompressionName().empty());
    EXPECT_TRUE(socket.getRemoteAddress().empty());
    EXPECT_EQ(0u, socket.getRemotePort());
}

TEST(SimpleSocket, ConnectAcceptExchangeAndClose) {
    Pair p = connectedPair();
    ASSERT_TRUE(p.server);
    EXPECT_EQ(ssConnected, p.client->getState());
    EXPECT_EQ(ssConnected, p.server->getState());
    EXPECT_TRUE(p.server->checkAccept());

    // The accepted end knows the client's numeric address and port.
    EXPECT_STREQ("127.0.0.1", p.server->getRemoteAddress().c_str());
    EXPECT_EQ(p.client->getLocalPort(), p.server->getRemotePort());
    EXPECT_NE(0u, p.client->getLocalPort()) << "an unbound socket reports the assigned port";
    EXPECT_STREQ("127.0.0.1", p.client->getRemoteAddress().c_str());
    EXPECT_EQ(p.port, p.client->getRemotePort());

    // Nothing waiting: 0 and still connected.
    char buffer[16];
    EXPECT_EQ(0u, p.server->recv(buffer, sizeof(buffer)));
    EXPECT_EQ(ssConnected, p.server->getState());
    EXPECT_FALSE(p.server->isDataToReadAvailable());
    EXPECT_EQ(0u, p.client->send("x", 0));

    const std::string hello = "hello server";
    EXPECT_EQ(hello.size(), p.client->send(hello.data(), hello.size()));
    EXPECT_TRUE(nettest::pollUntil([&] { return p.server->isDataToReadAvailable(); }));
    EXPECT_EQ(hello, receiveExactly(*p.server, hello.size()));
    const std::string reply(100000, 'r');
    std::size_t sent = 0;
    std::string got;
    ASSERT_TRUE(nettest::pollUntil([&] {
        if (sent < reply.size()) {
            sent += p.server->send(reply.data() + sent, reply.size() - sent);
        }
        char chunk[8192];
        got.append(chunk, p.client->recv(chunk, sizeof(chunk)));
        return got.size() == reply.size();
    }));
    EXPECT_EQ(reply, got);

    // Closing: the peer sees the end of the stream once.
    p.client->disconnect();
    EXPECT_EQ(ssDisconnected, p.client->getState());
    p.client->disconnect();
    EXPECT_EQ(ssDisconnected, p.client->getState());
    EXPECT_TRUE(nettest::pollUntil([&] {
        p.server->recv(buffer, sizeof(buffer));
        return p.server->isDisconnected();
    }));
    p.server->disconnect();
    EXPECT_TRUE(p.server->isDisconnected());
}

TEST(SimpleSocket, DisconnectAfterCheckConnectShutsTheSendingSide) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        unsigned port = 0;
        auto listener = makeListener(false, "127.0.0.1", port);
        CSimpleSocket client(false);
        client.setNonBlockMode(true);
        if (client.connect("127.0.0.1", port)) {
            continue;  // connected at once; try to catch the other path
        }
        ASSERT_TRUE(nettest::pollUntil([&] { return client.checkConnect(); }));
        std::shared_ptr<ISocket> server;
        ASSERT_TRUE(nettest::pollUntil([&] { return (server = listener->accept()) != nullptr; }));
        client.disconnect();
        char c;
        EXPECT_TRUE(nettest::pollUntil([&] {
            server->recv(&c, 1);
            return server->isDisconnected();
        }));
        return;
    }
    GTEST_SKIP() << "loopback connects complete at once here";
}

TEST(SimpleSocket, ListenAndBindRules) {
    CSimpleSocket socket(false);
    EXPECT_STREQ("CSimpleSocket: Socket should be binded before listen",
                 expectThrow<ENetException>([&] { socket.listen(); }).what());
    socket.bind("127.0.0.1", 0);
    EXPECT_TRUE(socket.isBound());
    EXPECT_EQ(0u, socket.getLocalPort()) << "the port given to bind, not the assigned one";
    EXPECT_STREQ("127.0.0.1", socket.getLocalAddress().c_str());
    socket.setNonBlockMode(true);
    socket.listen();
    EXPECT_EQ(ssListening, socket.getState());
    EXPECT_EQ(nullptr, socket.accept());
    EXPECT_STREQ("CSimpleSocket: Only new socket can listen",
                 expectThrow<ENetException>([&] { socket.listen(); }).what());
    EXPECT_STREQ("CSimpleSocket::connect only new socket can connect",
                 expectThrow<ENetException>([&] { socket.connect("127.0.0.1", 1); }).what());

    const Caught e = expectThrow<ENetStatusException>([&] { socket.disconnect(); });
    EXPECT_EQ(2, e.getStatus());
    EXPECT_EQ(statusMessage("CSimpleSocket: Try to disconnect not connected socket", 2), e.what());
    EXPECT_EQ(ssListening, socket.getState());

    socket.refreshLocalAddress();
    const unsigned port = socket.getLocalPort();
    CSimpleSocket second(false);
    const Caught busy =
        expectThrow<ENetStatusException>([&] { second.bind("127.0.0.1", port); });
    EXPECT_EQ(EADDRINUSE, busy.getStatus());
    EXPECT_EQ(statusMessage("CSimpleSocket::bind failed for 127.0.0.1:" + std::to_string(port),
                            EADDRINUSE),
              busy.what());
    EXPECT_FALSE(second.isBound());
}

TEST(SimpleSocket, MisuseByState) {
    Pair p = connectedPair();
    ASSERT_TRUE(p.server);
    char c = 0;
    CSimpleSocket fresh(false);
    EXPECT_STREQ("CSimpleSocket::send only connected socket can send",
                 expectThrow<ENetException>([&] { fresh.send("x", 1); }).what());
    EXPECT_STREQ("CSimpleSocket::recv only connected socket can receive",
                 expectThrow<ENetException>([&] { fresh.recv(&c, 1); }).what());
    const Caught notConnecting =
        expectThrow<ENetStatusException>([&] { fresh.checkConnect(); });
    EXPECT_EQ(1, notConnecting.getStatus());
    EXPECT_EQ(statusMessage("CSimpleSocket::checkConnect allowed only in connecting state", 1),
              notConnecting.what());

    EXPECT_TRUE(p.client->checkConnect()) << "a connected socket reports true";
    EXPECT_STREQ("CSimpleSocket: Only new or listening socket can be binded",
                 expectThrow<ENetException>([&] { p.client->bind("127.0.0.1", 0); }).what());
    p.client->disconnect();
    EXPECT_STREQ("CSimpleSocket::connect only new socket can connect",
                 expectThrow<ENetException>([&] { p.client->connect("127.0.0.1", p.port); }).what());
    EXPECT_STREQ("CSimpleSocket::send only connected socket can send",
                 expectThrow<ENetException>([&] { p.client->send("x", 1); }).what());

    fresh.disconnect();
    EXPECT_EQ(ssDisconnected, fresh.getState());
}

TEST(SimpleSocket, ConnectToUnresolvableTargetsLeavesSocketNew) {
    struct Case {
        bool ipv6;
        const char* host;
        std::string message;
    };
    const Case cases[] = {
        {false, "", gai_strerror(0)},
        {true, "0.0.0.0", gai_strerror(0)},
        {false, "::1",
         "Error in CNetUtils::initNetAddressFromEndpoint: \nattempt to init netaddress for "
         "unreachable inet family [ inetFamilyCode=" + std::to_string(AF_INET) + " ] "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        CSimpleSocket socket(c.ipv6);
        EXPECT_EQ(c.message, expectThrow<ENetException>([&] { socket.connect(c.host, 80); }).what());
        EXPECT_EQ(ssNew, socket.getState());
    }
}

TEST(SimpleSocket, RefusedConnectIsReportedAtOnce) {
    const unsigned port = nettest::freeLoopbackPort();
    CSimpleSocket socket(false);
    socket.setNonBlockMode(true);
    const auto start = std::chrono::steady_clock::now();
    bool failed = false;
    int status = 0;
    std::string message;
    nettest::pollUntil(
        [&] {
            try {
                if (socket.isConnecting()) {
                    socket.checkConnect();
                } else {
                    socket.connect("127.0.0.1", port);
                }
            } catch (const ENetStatusException& e) {
                failed = true;
                status = e.getStatus();
                message = e.what();
            }
            return failed;
        },
        5000);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(failed) << "a refused connect must not wait for the caller's time-out";
    EXPECT_LT(elapsed, std::chrono::seconds(5));
    EXPECT_EQ(ECONNREFUSED, status);
    EXPECT_EQ(statusMessage("CSimpleSocket::connect failed for 127.0.0.1:" + std::to_string(port),
                            ECONNREFUSED),
              message);
    EXPECT_EQ(ssDisconnected, socket.getState());
}

TEST(SimpleSocket, SendToResetPeerFailsWithoutSignal) {
    Pair p = connectedPair();
    ASSERT_TRUE(p.server);
    EXPECT_EQ(0, p.server->setLinger(true, 0));
    p.server.reset();  // closing with a zero linger resets the connection

    const std::string data(4096, 'd');
    int status = 0;
    bool failed = false;
    ASSERT_TRUE(nettest::pollUntil([&] {
        try {
            p.client->send(data.data(), data.size());
        } catch (const ENetStatusException& e) {
            failed = true;
            status = e.getStatus();
            EXPECT_EQ(statusMessage("CSimpleSocket::send failed", status), e.what());
        }
        return failed;
    }));
    EXPECT_TRUE(status == EPIPE || status == ECONNRESET) << status;
    EXPECT_EQ(ssDisconnected, p.client->getState());
}

TEST(SimpleSocket, IPv6Loopback) {
    if (!ipv6Available()) {
        GTEST_SKIP() << "no IPv6 loopback here";
    }
    Pair p = connectedPair(true, "::1");
    ASSERT_TRUE(p.server);
    EXPECT_TRUE(p.server->isIPv6());
    EXPECT_STREQ("::1", p.server->getRemoteAddress().c_str());
    EXPECT_EQ(2u, p.client->send("v6", 2));
    EXPECT_EQ("v6", receiveExactly(*p.server, 2));
}
