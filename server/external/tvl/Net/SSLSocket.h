#pragma once

// A TLS stream socket over a plain socket that it owns. Connecting, the
// handshake, reading, writing and closing are non-blocking steps that the
// caller repeats until they complete.

#include <openssl/ssl.h>

#include "tvl/Net/SSLContext.h"
#include "tvl/Net/SimpleSocket.h"

namespace tvl {
namespace base {
namespace net {

class CSSLSocket : public ISocket {
public:
    // The context must outlive the socket.
    CSSLSocket(bool ipv6, CSSLContext* context);
    // Over an existing (accepted) plain socket.
    CSSLSocket(CSSLContext* context, const CSimpleSocketPtr& socket);
    ~CSSLSocket() override;

    CSSLSocket(const CSSLSocket&) = delete;
    CSSLSocket& operator=(const CSSLSocket&) = delete;

    std::int32_t getHandle() const override { return m_socket->getHandle(); }
    const CStringUtf8& getRemoteAddress() override { return m_socket->getRemoteAddress(); }
    std::uint32_t getRemotePort() override { return m_socket->getRemotePort(); }
    const CStringUtf8& getLocalAddress() override { return m_socket->getLocalAddress(); }
    std::uint32_t getLocalPort() override { return m_socket->getLocalPort(); }
    bool isBound() const override { return m_socket->isBound(); }
    void bind(const CStringUtf8& host, std::uint32_t port) override { m_socket->bind(host, port); }
    std::int32_t setLinger(bool onOff, std::int32_t seconds) override {
        return m_socket->setLinger(onOff, seconds);
    }
    void setNonBlockMode(bool on) override { m_socket->setNonBlockMode(on); }
    bool connect(const CStringUtf8& host, std::uint32_t port) override;
    bool checkConnect() override;
    // Never throws a network exception; the state is ssDisconnected after it.
    void disconnect() override;
    std::uint64_t send(const void* bytes, std::uint64_t length) override;
    std::uint64_t recv(void* bytes, std::uint64_t length) override;
    std::int32_t getLastIOReturnCode() const override { return m_lastIOReturnCode; }
    std::int32_t getLastResultCode() const override { return m_lastResultCode; }
    void listen() override { m_socket->listen(); }
    std::shared_ptr<ISocket> accept() override;
    bool checkAccept() override;
    ESocketState getState() const override { return m_state; }
    bool isDisconnected() const override { return m_state == ssDisconnected; }
    bool isClosing() const override { return m_state == ssClosing; }
    bool isConnected() const override { return m_state == ssConnected; }
    bool isConnecting() const override { return m_state == ssConnecting; }
    bool isIPv6() const override;
    CStringUtf8 getCompressionName() const override { return m_compressionName; }
    bool isDataToReadAvailable() override { return m_socket->isDataToReadAvailable(); }

    // The closing step alone: leaves this socket's state as it is and lets
    // its exceptions pass.
    void shutdownSSL();

private:
    void attach();
    bool handshakeStep(bool client);
    // The one step of send (writing) and recv: SSL_write or SSL_read under
    // the SIGPIPE guard, then the result rule and the certificate check.
    std::uint64_t transfer(void* bytes, std::uint64_t length, bool writing);
    void runCertificateCheck();
    // Applies the result rule to r; returns normally when nothing failed or
    // the call would block.
    void classifyResult(int r, const char* operation, std::int32_t* resultCode);
    CStringUtf8 socketReport(const char* operation, int r, int code, int savedErrno);
    void refreshCompressionName();
    void notifyAgent(X509* certificate, long verifyResult);

    static int verifyCallback(int preverifyOk, X509_STORE_CTX* store);

    CSimpleSocketPtr m_socket;
    CSSLContext* m_context;
    SSL* m_ssl;
    bool m_shutdownSent;
    bool m_certificateReported;
    std::int32_t m_lastIOReturnCode;
    std::int32_t m_lastResultCode;
    ESocketState m_state;
    CStringUtf8 m_compressionName;
    // The peer's end-entity certificate as seen during verification, so a
    // handshake refused for it can still be reported to the agent.
    X509* m_seenPeerCertificate;
};

}  // namespace net
}  // namespace base
}  // namespace tvl
