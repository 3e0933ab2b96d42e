#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "tvl/Core/Exception.h"
#include "tvl/Net/SSLContext.h"
#include "tvl/Net/SSLSocket.h"

using tvl::base::CStringUtf8;
using namespace tvl::base::net;
using nettest::Certificates;
using nettest::ChildProcess;
using nettest::readFile;

namespace {

class RecordingAgent : public ISSLAgent {
public:
    explicit RecordingAgent(bool disconnect = false) : m_disconnect(disconnect) {}

    void onPeerCertificate(ISocket& socket, const CPeerCertificateInfo& info) override {
        ++calls;
        last = info;
        stateSeen = socket.getState();
        if (m_disconnect) {
            socket.disconnect();
        }
    }

    int calls = 0;
    CPeerCertificateInfo last;
    ESocketState stateSeen = ssNone;

private:
    bool m_disconnect;
};

std::unique_ptr<ChildProcess> startServer(unsigned port, const std::string& cert,
                                          const std::string& key,
                                          const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"openssl", "s_server", "-accept",
                                     "127.0.0.1:" + std::to_string(port), "-naccept", "1",
                                     "-cert", cert, "-key", key};
    args.insert(args.end(), extra.begin(), extra.end());
    std::unique_ptr<ChildProcess> server(new ChildProcess(args));
    EXPECT_TRUE(server->waitForOutput("ACCEPT")) << server->output();
    return server;
}

// A client context that trusts the test authority, with an agent.
struct Client {
    explicit Client(bool agentDisconnects = false)
        : context(false, "TLSv1"), agent(std::make_shared<RecordingAgent>(agentDisconnects)) {
        EXPECT_EQ(1, context.addCACertificates(readFile(Certificates::get().caCert).c_str()));
        context.setSSLAgent(agent);
        socket.reset(new CSSLSocket(false, &context));
        socket->setNonBlockMode(true);
    }

    // Drives connect and checkConnect until the handshake ends one way or
    // the other; exceptions pass.
    bool handshake(const char* host, unsigned port) {
        if (socket->connect(host, port)) {
            return true;
        }
        nettest::pollUntil([&] { return socket->checkConnect() || !socket->isConnecting(); });
        return socket->isConnected();
    }

    CSSLContext context;
    std::shared_ptr<RecordingAgent> agent;
    std::unique_ptr<CSSLSocket> socket;
};

bool sendAll(ISocket& socket, const std::string& data) {
    std::size_t sent = 0;
    return nettest::pollUntil([&] {
        sent += socket.send(data.data() + sent, data.size() - sent);
        return sent == data.size();
    });
}

// Reads until the text has arrived, the socket stops being connected, or
// the time runs out; returns everything read.
std::string receiveUntil(ISocket& socket, const std::string& text) {
    std::string got;
    nettest::pollUntil([&] {
        char buffer[4096];
        got.append(buffer, socket.recv(buffer, sizeof(buffer)));
        return got.find(text) != std::string::npos || !socket.isConnected();
    });
    return got;
}

std::string failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ENetException& e) {
        return e.what();
    }
    return "<nothing thrown>";
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string serverPem() {
    const Certificates& c = Certificates::get();
    return readFile(c.localhostCert) + readFile(c.localhostKey);
}

}  // namespace

TEST(SSLSocket, ClientVerifiesServerAndExchangesData) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.localhostCert, certs.localhostKey);
    Client client;
    ASSERT_TRUE(client.handshake("localhost", port)) << server->output();

    EXPECT_EQ(1, client.agent->calls);
    EXPECT_TRUE(client.agent->last.hasCertificate);
    EXPECT_TRUE(client.agent->last.isVerified);
    EXPECT_FALSE(client.agent->last.isExpired);
    EXPECT_STREQ("localhost", client.agent->last.commonName.c_str());
    EXPECT_EQ(ssConnected, client.agent->stateSeen);
    EXPECT_FALSE(client.socket->checkConnect()) << "already connected";
    EXPECT_TRUE(client.socket->getCompressionName().empty());

    ASSERT_TRUE(sendAll(*client.socket, "ping from client\n"));
    EXPECT_TRUE(server->waitForOutput("ping from client")) << server->output();
    server->writeInput("pong from server\n");
    EXPECT_NE(std::string::npos, receiveUntil(*client.socket, "pong from server").find("pong"));

    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(sendAll(*client.socket, "line " + std::to_string(i) + "\n"));
        char c;
        client.socket->recv(&c, 1);
    }
    EXPECT_TRUE(server->waitForOutput("line 4"));
    EXPECT_EQ(1, client.agent->calls) << "the agent hears once per socket";

    client.socket->disconnect();
    EXPECT_EQ(ssDisconnected, client.socket->getState());
    client.socket->disconnect();
    EXPECT_EQ(ssDisconnected, client.socket->getState());
    EXPECT_EQ(0u, client.socket->send("x", 1)) << "no exception once not connected";
}

TEST(SSLSocket, ServerNameSelectsTheCertificate) {
    const Certificates& certs = Certificates::get();
    const std::vector<std::string> sni = {"-servername", "localhost", "-cert2",
                                          certs.localhostCert, "-key2", certs.localhostKey};
    {
        const unsigned port = nettest::freeLoopbackPort();
        auto server = startServer(port, certs.wrongHostCert, certs.wrongHostKey, sni);
        Client client;
        ASSERT_TRUE(client.handshake("localhost", port)) << server->output();
        EXPECT_STREQ("localhost", client.agent->last.commonName.c_str());
        EXPECT_TRUE(client.agent->last.isVerified);
    }
    {
        // Asked for another name, the server falls back to its default
        // certificate, which does not carry the name connected to.
        const unsigned port = nettest::freeLoopbackPort();
        auto server = startServer(port, certs.wrongHostCert, certs.wrongHostKey, sni);
        Client client;
        EXPECT_TRUE(startsWith(failureOf([&] { client.handshake("127.0.0.1", port); }),
                               "CSSLSocket: SSL_connect() failed failed. SSL IOReturnCode(-1) "
                               "ResultCode(SSL_ERROR_SSL)\n"));
        EXPECT_STREQ("wrong.example", client.agent->last.commonName.c_str());
    }
}

TEST(SSLSocket, AddressLiteralIsCheckedAgainstTheCertificate) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.localhostCert, certs.localhostKey);
    Client client;
    ASSERT_TRUE(client.handshake("127.0.0.1", port)) << server->output();
    EXPECT_TRUE(client.agent->last.isVerified);
}

TEST(SSLSocket, RefusedServerCertificatesAreReportedToTheAgent) {
    const Certificates& certs = Certificates::get();
    struct Case {
        const char* name;
        std::string cert;
        std::string key;
        bool expired;
        const char* commonName;
    };
    const Case cases[] = {
        {"host name mismatch", certs.wrongHostCert, certs.wrongHostKey, false, "wrong.example"},
        {"expired", certs.expiredCert, certs.expiredKey, true, "localhost"},
        {"self-signed", certs.selfSignedCert, certs.selfSignedKey, false, "localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const unsigned port = nettest::freeLoopbackPort();
        auto server = startServer(port, c.cert, c.key);
        Client client;
        const std::string failure = failureOf([&] { client.handshake("localhost", port); });
        EXPECT_TRUE(startsWith(failure,
                               "CSSLSocket: SSL_connect() failed failed. SSL IOReturnCode(-1) "
                               "ResultCode(SSL_ERROR_SSL)\n"))
            << failure;
        EXPECT_NE(std::string::npos, failure.find("certificate verify failed")) << failure;
        EXPECT_FALSE(client.socket->isConnected());
        ASSERT_EQ(1, client.agent->calls);
        EXPECT_TRUE(client.agent->last.hasCertificate);
        EXPECT_FALSE(client.agent->last.isVerified);
        EXPECT_EQ(c.expired, client.agent->last.isExpired);
        EXPECT_STREQ(c.commonName, client.agent->last.commonName.c_str());
        EXPECT_EQ(0u, client.socket->send("secret", 6));
    }
}

TEST(SSLSocket, AgentThatDisconnectsEndsTheRefusedHandshakeQuietly) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.wrongHostCert, certs.wrongHostKey);
    Client client(true);
    EXPECT_FALSE(client.handshake("localhost", port));
    EXPECT_EQ(ssDisconnected, client.socket->getState());
    EXPECT_EQ(1, client.agent->calls);
    EXPECT_FALSE(client.agent->last.isVerified);
}

TEST(SSLSocket, UnverifiedPeerWithVerificationSwitchedOff) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.selfSignedCert, certs.selfSignedKey);
    Client client(true);
    EXPECT_TRUE(client.context.isPeerVerification()) << "on unless switched off";
    client.context.setPeerVerification(false);
    // The handshake completes; the agent sees the unverified certificate and
    // disconnects before any application data could be sent.
    EXPECT_FALSE(client.handshake("localhost", port));
    EXPECT_EQ(ssDisconnected, client.socket->getState());
    ASSERT_EQ(1, client.agent->calls);
    EXPECT_TRUE(client.agent->last.hasCertificate);
    EXPECT_FALSE(client.agent->last.isVerified);
    EXPECT_EQ(ssConnected, client.agent->stateSeen);
    EXPECT_EQ(0u, client.socket->send("secret", 6));
}

TEST(SSLSocket, ProtocolsBelowTls12AreRefused) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.localhostCert, certs.localhostKey,
                              {"-tls1_1", "-cipher", "DEFAULT@SECLEVEL=0"});
    Client client;
    EXPECT_TRUE(startsWith(failureOf([&] { client.handshake("localhost", port); }),
                           "CSSLSocket: SSL_connect() failed failed. SSL IOReturnCode(-1) "));
    EXPECT_FALSE(client.socket->isConnected());
    EXPECT_EQ(0, client.agent->calls) << "no certificate was presented";
}

TEST(SSLSocket, ServerSideWithOpensslClient) {
    const Certificates& certs = Certificates::get();
    CSSLContext context(true, "TLSv1_2");
    context.setCertificate(serverPem().c_str());
    auto agent = std::make_shared<RecordingAgent>();
    context.setSSLAgent(agent);
    const unsigned port = nettest::freeLoopbackPort();
    CSSLSocket listener(false, &context);
    listener.bind("127.0.0.1", port);
    listener.listen();

    ChildProcess client({"openssl", "s_client", "-connect", "127.0.0.1:" + std::to_string(port),
                         "-servername", "localhost", "-CAfile", certs.caCert,
                         "-verify_return_error", "-quiet"});
    std::shared_ptr<ISocket> accepted;
    ASSERT_TRUE(nettest::pollUntil([&] { return (accepted = listener.accept()) != nullptr; }))
        << client.output();
    ASSERT_TRUE(nettest::pollUntil([&] { return accepted->checkAccept() || accepted->isConnected(); }))
        << client.output();
    EXPECT_EQ(ssConnected, accepted->getState());
    EXPECT_STREQ("127.0.0.1", accepted->getRemoteAddress().c_str());
    ASSERT_EQ(1, agent->calls);
    EXPECT_FALSE(agent->last.hasCertificate) << "the client sent no certificate";
    EXPECT_FALSE(agent->last.isVerified);
    EXPECT_TRUE(agent->last.commonName.empty());

    client.writeInput("hello from s_client\n");
    EXPECT_NE(std::string::npos,
              receiveUntil(*accepted, "hello from s_client").find("hello from s_client"));
    ASSERT_TRUE(sendAll(*accepted, "hello from server\n"));
    EXPECT_TRUE(client.waitForOutput("hello from server")) << client.output();
    accepted->disconnect();
    EXPECT_TRUE(accepted->isDisconnected());
}

TEST(SSLSocket, AcceptedSocketWaitsForTheClientsHandshake) {
    CSSLContext serverContext(true, "TLSv1_2");
    serverContext.setCertificate(serverPem().c_str());
    const unsigned port = nettest::freeLoopbackPort();
    CSSLSocket listener(false, &serverContext);
    listener.bind("127.0.0.1", port);
    listener.listen();
    EXPECT_EQ(nullptr, listener.accept());

    // A plain TCP client that has sent nothing yet.
    CSimpleSocket silent(false);
    silent.setNonBlockMode(true);
    if (!silent.connect("127.0.0.1", port)) {
        ASSERT_TRUE(nettest::pollUntil([&] { return silent.checkConnect(); }));
    }
    std::shared_ptr<ISocket> accepted;
    ASSERT_TRUE(nettest::pollUntil([&] { return (accepted = listener.accept()) != nullptr; }));
    EXPECT_EQ(ssConnecting, accepted->getState());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(accepted->checkAccept());
    }
    EXPECT_EQ(ssConnecting, accepted->getState());
    EXPECT_EQ(0u, accepted->send("x", 1));
}

// Our client against our server: the closing handshake, idle reads and the
// agent over many reads and writes.
TEST(SSLSocket, PairExchangesAndCloses) {
    CSSLContext serverContext(true, "TLSv1_2");
    serverContext.setCertificate(serverPem().c_str());
    const unsigned port = nettest::freeLoopbackPort();
    CSSLSocket listener(false, &serverContext);
    listener.bind("127.0.0.1", port);
    listener.listen();

    Client client;
    std::shared_ptr<ISocket> accepted;
    bool clientDone = client.socket->connect("localhost", port);
    ASSERT_TRUE(nettest::pollUntil([&] {
        if (!accepted) {
            accepted = listener.accept();
        } else if (accepted->isConnecting()) {
            accepted->checkAccept();
        }
        if (!clientDone) {
            clientDone = client.socket->checkConnect();
        }
        return clientDone && accepted && accepted->isConnected();
    }));

    char buffer[64];
    EXPECT_EQ(0u, client.socket->recv(buffer, sizeof(buffer)));
    EXPECT_EQ(ssConnected, client.socket->getState());

    for (int i = 0; i < 20; ++i) {
        const std::string out = "message " + std::to_string(i);
        ASSERT_TRUE(sendAll(*client.socket, out));
        ASSERT_EQ(out, receiveUntil(*accepted, out));
        ASSERT_TRUE(sendAll(*accepted, out));
        ASSERT_EQ(out, receiveUntil(*client.socket, out));
    }
    EXPECT_EQ(1, client.agent->calls);
    EXPECT_GT(client.socket->getLastIOReturnCode(), 0);

    // The server's closing notice: the client reads 0 and is closing.
    accepted->disconnect();
    EXPECT_TRUE(accepted->isDisconnected());
    ASSERT_TRUE(nettest::pollUntil([&] {
        client.socket->recv(buffer, sizeof(buffer));
        return !client.socket->isConnected();
    }));
    EXPECT_EQ(ssClosing, client.socket->getState());
    EXPECT_EQ(0, client.socket->getLastIOReturnCode());
    client.socket->disconnect();
    EXPECT_EQ(ssDisconnected, client.socket->getState());
}

TEST(SSLContext, CertificateTextFailures) {
    const Certificates& certs = Certificates::get();
    const std::string cert = readFile(certs.localhostCert);
    struct Case {
        const char* name;
        std::string pem;
        const char* operation;
    };
    const Case cases[] = {
        {"empty", "", "CSSLBIOMem: write() failed"},
        {"not PEM", "garbage", "CSSLContext: x509 is not valid"},
        {"certificate only", cert, "CSSLContext: evpKey is not valid"},
        {"key of another certificate", cert + readFile(certs.wrongHostKey),
         // OpenSSL compares the key with the certificate as soon as it is used.
         "CSSLContext: SSL_CTX_use_PrivateKey() failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSSLContext context(true, "TLSv1_2");
        const std::string failure = failureOf([&] { context.setCertificate(c.pem.c_str()); });
        EXPECT_TRUE(startsWith(failure, std::string("SSL ERRORS in operation: ") + c.operation + "\n"))
            << failure;
    }

    // Each queued OpenSSL error is one line naming its source.
    CSSLContext context(true, "TLSv1_2");
    const std::string failure = failureOf([&] { context.setCertificate("garbage"); });
    const std::string errors = failure.substr(failure.find('\n') + 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(std::regex_match(errors, std::regex("( [^\n]+ file='[^\n]*' line=-?[0-9]+\n)+")))
        << errors;

    CSSLContext good(true, "TLSv1_2");
    good.setCertificate(serverPem().c_str());
}

TEST(SSLContext, CertificateAndKeyFile) {
    const Certificates& certs = Certificates::get();
    const std::string combined = certs.dir + "/combined.pem";
    {
        std::FILE* f = std::fopen(combined.c_str(), "wb");
        ASSERT_NE(nullptr, f);
        const std::string pem = serverPem();
        std::fwrite(pem.data(), 1, pem.size(), f);
        std::fclose(f);
    }
    CSSLContext context(true, "TLSv1");
    context.setCertificateAndKeyFile(combined.c_str());
    EXPECT_TRUE(startsWith(failureOf([&] {
                               context.setCertificateAndKeyFile((certs.dir + "/missing.pem").c_str());
                           }),
                           "SSL ERRORS in operation: SSL_CTX_use_certificate_file()\n"));
    EXPECT_TRUE(startsWith(failureOf([&] {
                               context.setCertificateAndKeyFile(certs.localhostCert.c_str());
                           }),
                           "SSL ERRORS in operation: SSL_CTX_use_PrivateKey_file()\n"));
    EXPECT_EQ(1, context.loadVerifyLocations(certs.caCert.c_str()));
}

TEST(SSLContext, TrustedCertificatesAndVerificationModes) {
    const Certificates& certs = Certificates::get();
    const std::string bundle = readFile(certs.caCert) + readFile(certs.otherCaCert);

    CSSLContext client(false, "TLSv1");
    EXPECT_EQ(SSL_VERIFY_PEER, SSL_CTX_get_verify_mode(client.getHandle()));
    EXPECT_EQ(TLS1_2_VERSION, SSL_CTX_get_min_proto_version(client.getHandle()));
    EXPECT_GE(SSL_CTX_get_security_level(client.getHandle()), 1);
    EXPECT_EQ(2, client.addCACertificates(bundle.c_str()));
    EXPECT_EQ(SSL_VERIFY_PEER, SSL_CTX_get_verify_mode(client.getHandle()));
    EXPECT_EQ("CSSLSocket: allowClientCertificateRequest will have no effect for client side",
              failureOf([&] { client.allowClientCertificateRequest(); }));

    CSSLContext server(true, "TLSv1_2");
    EXPECT_EQ(SSL_VERIFY_NONE, SSL_CTX_get_verify_mode(server.getHandle()));
    EXPECT_EQ(0, server.addCACertificates("no certificates here"));
    EXPECT_EQ(SSL_VERIFY_NONE, SSL_CTX_get_verify_mode(server.getHandle()));
    EXPECT_EQ(2, server.addCACertificates(bundle.c_str()));
    EXPECT_EQ(SSL_VERIFY_PEER | SSL_VERIFY_CLIENT_ONCE, SSL_CTX_get_verify_mode(server.getHandle()));
    EXPECT_EQ(4, SSL_CTX_get_verify_depth(server.getHandle()));
    EXPECT_NE(0u, SSL_CTX_get_options(server.getHandle()) & SSL_OP_NO_TLSv1_1);
    EXPECT_FALSE(failureOf([&] { server.setPeerVerification(false); }).empty());
}

TEST(SSLContext, AgentIsOptionalAndReplaceable) {
    CSSLContext context(false, "TLSv1");
    CSSLSocket socket(false, &context);
    CPeerCertificateInfo info;
    context.notifySSLAgent(socket, info);  // nobody to tell

    auto first = std::make_shared<RecordingAgent>();
    auto second = std::make_shared<RecordingAgent>();
    context.setSSLAgent(first);
    context.setSSLAgent(second);
    context.notifySSLAgent(socket, info);
    EXPECT_EQ(0, first->calls);
    EXPECT_EQ(1, second->calls);
    context.resetSSLAgent();
    context.notifySSLAgent(socket, info);
    EXPECT_EQ(1, second->calls);
    EXPECT_FALSE(socket.isIPv6());
    EXPECT_EQ(ssNew, socket.getState());
    socket.disconnect();
    EXPECT_EQ(ssDisconnected, socket.getState());
}

namespace {

// Writes a self-signed certificate whose common name holds a NUL byte, and
// its key, as PEM files; the openssl command cannot make such a name.
void writeCertificateWithNulInName(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(nullptr, key);
    X509* cert = X509_new();
    ASSERT_NE(nullptr, cert);
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    static const unsigned char kName[] = {'l', 'o', 'c', 'a', 'l', 'h', 'o', 's', 't',
                                          '\0', '.', 'e', 'v', 'i', 'l'};
    ASSERT_EQ(1, X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_ASC, kName,
                                            static_cast<int>(sizeof(kName)), -1, 0));
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    std::FILE* certFile = std::fopen(certPath.c_str(), "wb");
    std::FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    ASSERT_NE(nullptr, certFile);
    ASSERT_NE(nullptr, keyFile);
    PEM_write_X509(certFile, cert);
    PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(certFile);
    std::fclose(keyFile);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace

TEST(SSLSocket, CommonNameWithNulByteIsNotReported) {
    const Certificates& certs = Certificates::get();
    const std::string certPath = certs.dir + "/nul.pem";
    const std::string keyPath = certs.dir + "/nul.key";
    writeCertificateWithNulInName(certPath, keyPath);
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certPath, keyPath);
    Client client;
    client.context.setPeerVerification(false);
    ASSERT_TRUE(client.handshake("localhost", port)) << server->output();
    ASSERT_EQ(1, client.agent->calls);
    EXPECT_TRUE(client.agent->last.hasCertificate);
    EXPECT_FALSE(client.agent->last.isVerified);
    EXPECT_TRUE(client.agent->last.commonName.empty());
}

TEST(SSLSocket, ServerVerifiesAClientCertificate) {
    const Certificates& certs = Certificates::get();
    CSSLContext context(true, "TLSv1_2");
    context.setCertificate(serverPem().c_str());
    EXPECT_EQ(1, context.addCACertificates(readFile(certs.caCert).c_str()));
    auto agent = std::make_shared<RecordingAgent>();
    context.setSSLAgent(agent);
    const unsigned port = nettest::freeLoopbackPort();
    CSSLSocket listener(false, &context);
    listener.bind("127.0.0.1", port);
    listener.listen();

    ChildProcess client({"openssl", "s_client", "-connect", "127.0.0.1:" + std::to_string(port),
                         "-CAfile", certs.caCert, "-cert", certs.wrongHostCert, "-key",
                         certs.wrongHostKey, "-quiet"});
    std::shared_ptr<ISocket> accepted;
    ASSERT_TRUE(nettest::pollUntil([&] { return (accepted = listener.accept()) != nullptr; }));
    // With TLS 1.3 the client's certificate follows the server's flight.
    ASSERT_TRUE(nettest::pollUntil([&] { return accepted->checkAccept() || accepted->isConnected(); }))
        << client.output();
    client.writeInput("with certificate\n");
    EXPECT_NE(std::string::npos,
              receiveUntil(*accepted, "with certificate").find("with certificate"));
    ASSERT_EQ(1, agent->calls);
    EXPECT_TRUE(agent->last.hasCertificate);
    EXPECT_TRUE(agent->last.isVerified);
    EXPECT_STREQ("wrong.example", agent->last.commonName.c_str());
}

TEST(SSLSocket, WritingToAVanishedServerFailsWithoutSignal) {
    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.localhostCert, certs.localhostKey);
    Client client;
    ASSERT_TRUE(client.handshake("localhost", port)) << server->output();
    server->kill();

    const std::string data(4096, 'z');
    std::string failure;
    ASSERT_TRUE(nettest::pollUntil([&] {
        failure = failureOf([&] { client.socket->send(data.data(), data.size()); });
        return failure != "<nothing thrown>" || !client.socket->isConnected();
    }));
    EXPECT_TRUE(startsWith(failure, "SSL_write() failed. SSL IOReturnCode(-1) ResultCode(SSL_ERROR_SYSCALL) [errorCode="))
        << failure;
    EXPECT_EQ(ssClosing, client.socket->getState());
    EXPECT_EQ(SSL_ERROR_SYSCALL, client.socket->getLastResultCode());
    client.socket->disconnect();
    EXPECT_EQ(ssDisconnected, client.socket->getState());
}

TEST(SSLSocket, FailedTcpConnectEndsTheTlsSocketButMisuseDoesNot) {
    const unsigned closedPort = nettest::freeLoopbackPort();
    Client refused;
    std::string failure;
    nettest::pollUntil([&] {
        failure = failureOf([&] { refused.handshake("127.0.0.1", closedPort); });
        return failure != "<nothing thrown>";
    });
    EXPECT_TRUE(startsWith(failure, "CSimpleSocket::connect failed for 127.0.0.1:" +
                                        std::to_string(closedPort)))
        << failure;
    EXPECT_EQ(ssDisconnected, refused.socket->getState());
    EXPECT_EQ(0, refused.agent->calls);

    Client unresolvable;
    EXPECT_FALSE(failureOf([&] { unresolvable.socket->connect("::1", 443); }).empty());
    EXPECT_EQ(ssNew, unresolvable.socket->getState()) << "an IPv6 address on an IPv4 socket";

    const Certificates& certs = Certificates::get();
    const unsigned port = nettest::freeLoopbackPort();
    auto server = startServer(port, certs.localhostCert, certs.localhostKey);
    Client client;
    ASSERT_TRUE(client.handshake("localhost", port)) << server->output();
    EXPECT_EQ("CSimpleSocket::connect only new socket can connect",
              failureOf([&] { client.socket->connect("localhost", port); }));
    EXPECT_EQ(ssConnected, client.socket->getState());
    ASSERT_TRUE(sendAll(*client.socket, "still here\n"));
    EXPECT_TRUE(server->waitForOutput("still here"));
}
