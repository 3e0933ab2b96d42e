#pragma once

// TLS contexts over OpenSSL: protocol versions, the own certificate and key,
// the trusted certificates, and the agent told about each peer's certificate.

#include <openssl/ssl.h>

#include <cstdint>
#include <memory>

#include "tvl/Core/StringUtf8.h"
#include "tvl/Net/Socket.h"

namespace tvl {
namespace base {
namespace net {

// What a TLS peer presented, as handed to the agent.
struct CPeerCertificateInfo {
    CPeerCertificateInfo() : hasCertificate(false), isVerified(false), isExpired(false) {}

    bool hasCertificate;
    // The chain (and, on a client, the host name) verified to X509_V_OK.
    bool isVerified;
    // The verification ended with X509_V_ERR_CERT_HAS_EXPIRED.
    bool isExpired;
    // The subject's first common name; empty when it holds a NUL byte.
    CStringUtf8 commonName;
};

// Told once per TLS socket about the peer's certificate; may call the
// socket's disconnect.
class ISSLAgent {
public:
    virtual ~ISSLAgent() = default;
    virtual void onPeerCertificate(ISocket& socket, const CPeerCertificateInfo& info) = 0;
};

typedef std::shared_ptr<ISSLAgent> ISSLAgentPtr;

// Owner of an OpenSSL memory stream used to read PEM texts.
class CSSLBIOMem {
public:
    CSSLBIOMem();
    ~CSSLBIOMem();

    CSSLBIOMem(const CSSLBIOMem&) = delete;
    CSSLBIOMem& operator=(const CSSLBIOMem&) = delete;

    // Writes all bytes of the text; returns the count.
    int write(const CStringUtf8& text);
    BIO* get() const { return m_bio; }

private:
    BIO* m_bio;
};

class CSSLContext {
public:
    // versionName "TLSv1_2" restricts a server context to TLS 1.2 and newer.
    // A client context always requires TLS 1.2 or newer and verifies the
    // server's chain and host name.
    CSSLContext(bool server, const CStringUtf8& versionName);
    ~CSSLContext();

    CSSLContext(const CSSLContext&) = delete;
    CSSLContext& operator=(const CSSLContext&) = delete;

    // Own certificate and private key from one PEM text: certificate first.
    void setCertificate(const CStringUtf8& pem);
    void setCertificateAndKeyFile(const CStringUtf8& path);
    // Adds every certificate and revocation list of the text to the trusted
    // store; returns how many were added.
    int addCACertificates(const CStringUtf8& pem);
    // Server only: asks clients for a certificate and verifies it.
    void allowClientCertificateRequest();
    int loadVerifyLocations(const CStringUtf8& path);

    // Client only. Verification of the server is on for every client context;
    // switching it off is meant for tests that need to see an unverified peer.
    void setPeerVerification(bool on);
    bool isPeerVerification() const { return m_verifyPeer; }

    void setSSLAgent(const ISSLAgentPtr& agent);
    void resetSSLAgent();
    void notifySSLAgent(ISocket& socket, const CPeerCertificateInfo& info);

    bool isServer() const { return m_server; }
    SSL_CTX* getHandle() const { return m_context; }

    // Throws ENetException "SSL ERRORS in operation: <operation>" followed by
    // the queued OpenSSL errors.
    [[noreturn]] static void throwContextReport(const char* operation);
    // The queued OpenSSL errors, one line each, emptying the queue.
    static CStringUtf8 collectErrors();

private:
    const SSL_METHOD* m_method;
    SSL_CTX* m_context;
    bool m_server;
    ISSLAgentPtr m_agent;
    bool m_verifyPeer;
};

}  // namespace net
}  // namespace base
}  // namespace tvl
