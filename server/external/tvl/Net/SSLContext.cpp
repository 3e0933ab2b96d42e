#include "tvl/Net/SSLContext.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "tvl/Core/Exception.h"

namespace tvl {
namespace base {
namespace net {

namespace {

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
struct PKeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct InfoStackDeleter {
    void operator()(STACK_OF(X509_INFO) * s) const { sk_X509_INFO_pop_free(s, X509_INFO_free); }
};

}  // namespace

CSSLBIOMem::CSSLBIOMem() : m_bio(BIO_new(BIO_s_mem())) {
    if (m_bio == nullptr) {
        CSSLContext::throwContextReport("CSSLBIOMem: CSSLBIOMem() failed");
    }
}

CSSLBIOMem::~CSSLBIOMem() { BIO_free(m_bio); }

int CSSLBIOMem::write(const CStringUtf8& text) {
    const int result = BIO_write(m_bio, text.c_str(), static_cast<int>(text.size()));
    if (result < 1) {
        CSSLContext::throwContextReport("CSSLBIOMem: write() failed");
    }
    return result;
}

CStringUtf8 CSSLContext::collectErrors() {
    CStringUtf8 text;
    const char* file = nullptr;
    int line = 0;
    unsigned long error;
    while ((error = ERR_get_error_all(&file, &line, nullptr, nullptr, nullptr)) != 0) {
        char buffer[256];
        ERR_error_string_n(error, buffer, sizeof(buffer));
        text += " ";
        text += buffer;
        text += " file='";
        text += file != nullptr ? file : "";
        text += "' line=";
        text += CStringUtf8::fromInt32(line);
        text += "\n";
    }
    return text;
}

void CSSLContext::throwContextReport(const char* operation) {
    CStringUtf8 text("SSL ERRORS in operation: ");
    text += operation;
    text += "\n";
    text += collectErrors();
    throw ENetException(text);
}

CSSLContext::CSSLContext(bool server, const CStringUtf8& versionName)
    : m_method(server ? TLS_server_method() : TLS_client_method()),
      m_context(nullptr),
      m_server(server),
      m_verifyPeer(!server) {
    ERR_clear_error();
    m_context = SSL_CTX_new(m_method);
    if (m_context == nullptr) {
        throwContextReport("CSSLContext: SSL_CTX_new() failed");
    }
    if (versionName == CStringUtf8("TLSv1_2")) {
        SSL_CTX_set_options(m_context, SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1 | SSL_OP_NO_TLSv1_1);
    }
    SSL_CTX_set_session_cache_mode(m_context, SSL_SESS_CACHE_OFF);
    // The caller may hand a different pointer to the same bytes when it
    // repeats a write that would have blocked.
    SSL_CTX_set_mode(m_context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // OpenSSL's default security level stays in force: no weak keys,
    // ciphers or signatures are accepted.
    if (!server) {
        // A client talks to its server only over TLS 1.2 or newer, and only
        // after the server's chain and host name have been verified.
        SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    }
}

CSSLContext::~CSSLContext() { SSL_CTX_free(m_context); }

void CSSLContext::setCertificate(const CStringUtf8& pem) {
    ERR_clear_error();
    CSSLBIOMem bio;
    bio.write(pem);
    std::unique_ptr<X509, X509Deleter> certificate(
        PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!certificate) {
        throwContextReport("CSSLContext: x509 is not valid");
    }
    if (SSL_CTX_use_certificate(m_context, certificate.get()) != 1) {
        throwContextReport("CSSLContext: setCertificate() failed");
    }
    ERR_clear_error();
    std::unique_ptr<EVP_PKEY, PKeyDeleter> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) {
        throwContextReport("CSSLContext: evpKey is not valid");
    }
    if (SSL_CTX_use_PrivateKey(m_context, key.get()) != 1) {
        throwContextReport("CSSLContext: SSL_CTX_use_PrivateKey() failed");
    }
    if (SSL_CTX_check_private_key(m_context) != 1) {
        throwContextReport("CSSLContext: SSL_CTX_check_private_key() failed");
    }
}

void CSSLContext::setCertificateAndKeyFile(const CStringUtf8& path) {
    ERR_clear_error();
    if (SSL_CTX_use_certificate_file(m_context, path.c_str(), SSL_FILETYPE_PEM) != 1) {
        throwContextReport("SSL_CTX_use_certificate_file()");
    }
    if (SSL_CTX_use_PrivateKey_file(m_context, path.c_str(), SSL_FILETYPE_PEM) != 1) {
        throwContextReport("SSL_CTX_use_PrivateKey_file()");
    }
    if (SSL_CTX_check_private_key(m_context) != 1) {
        throwContextReport("SSL_CTX_check_private_key()");
    }
}

int CSSLContext::addCACertificates(const CStringUtf8& pem) {
    CSSLBIOMem bio;
    bio.write(pem);
    std::unique_ptr<STACK_OF(X509_INFO), InfoStackDeleter> entries(
        PEM_X509_INFO_read_bio(bio.get(), nullptr, nullptr, nullptr));
    if (!entries) {
        throwContextReport("CSSLContext: PEM_X509_INFO_read_bio() failed");
    }
    X509_STORE* store = SSL_CTX_get_cert_store(m_context);
    if (store == nullptr) {
        throwContextReport("SSL_CTX_get_cert_store failed");
    }
    int added = 0;
    for (int i = 0; i < sk_X509_INFO_num(entries.get()); ++i) {
        X509_INFO* entry = sk_X509_INFO_value(entries.get(), i);
        if (entry->x509 != nullptr) {
            (void)X509_STORE_add_cert(store, entry->x509);
            ++added;
        }
        if (entry->crl != nullptr) {
            (void)X509_STORE_add_crl(store, entry->crl);
            ++added;
        }
    }
    // A certificate already in the store is reported on the error queue;
    // it must not show up in the report of a later operation.
    ERR_clear_error();
    if (added > 0 && m_server) {
        allowClientCertificateRequest();
    }
    return added;
}

void CSSLContext::allowClientCertificateRequest() {
    if (!m_server) {
        throw ENetException(
            "CSSLSocket: allowClientCertificateRequest will have no effect for client side");
    }
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER | SSL_VERIFY_CLIENT_ONCE, nullptr);
    SSL_CTX_set_verify_depth(m_context, 4);
}

int CSSLContext::loadVerifyLocations(const CStringUtf8& path) {
    return SSL_CTX_load_verify_locations(m_context, path.c_str(), nullptr);
}

void CSSLContext::setPeerVerification(bool on) {
    if (m_server) {
        throw ENetException("CSSLContext: setPeerVerification applies to the client side only");
    }
    m_verifyPeer = on;
    SSL_CTX_set_verify(m_context, on ? SSL_VERIFY_PEER : SSL_VERIFY_NONE, nullptr);
}

void CSSLContext::setSSLAgent(const ISSLAgentPtr& agent) { m_agent = agent; }

void CSSLContext::resetSSLAgent() { m_agent.reset(); }

void CSSLContext::notifySSLAgent(ISocket& socket, const CPeerCertificateInfo& info) {
    // Held for the call, so an agent that removes itself stays alive.
    ISSLAgentPtr agent = m_agent;
    if (agent) {
        agent->onPeerCertificate(socket, info);
    }
}

}  // namespace net
}  // namespace base
}  // namespace tvl
