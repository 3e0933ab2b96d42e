#include "tvl/Net/SSLSocket.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>

#include "tvl/Core/Exception.h"
#include "tvl/Net/NetAssert.h"

namespace tvl {
namespace base {
namespace net {

namespace {

struct PeerCertificateDeleter {
    void operator()(X509* x) const { X509_free(x); }
};

// OpenSSL writes to the descriptor itself. Where the socket cannot be told
// to stay quiet about a vanished peer, SIGPIPE is held back around each
// OpenSSL call that may write, and a signal raised by that call is consumed,
// so the failure arrives as an error instead.
class CSigPipeGuard {
public:
#ifdef SO_NOSIGPIPE
    CSigPipeGuard() {}
#else
    CSigPipeGuard() {
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &block, &m_oldMask);
    }

    ~CSigPipeGuard() {
        const int savedErrno = errno;
        if (!m_wasPending) {
            sigset_t pending;
            sigemptyset(&pending);
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                sigset_t only;
                sigemptyset(&only);
                sigaddset(&only, SIGPIPE);
                timespec zero = {0, 0};
                (void)sigtimedwait(&only, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_oldMask, nullptr);
        errno = savedErrno;
    }

private:
    sigset_t m_oldMask;
    bool m_wasPending;
#endif
    CSigPipeGuard(const CSigPipeGuard&) = delete;
    CSigPipeGuard& operator=(const CSigPipeGuard&) = delete;
};

// Names of OpenSSL's SSL_get_error codes, indexed by the code.
const char* const kResultNames[] = {
    "SSL_ERROR_NONE",         "SSL_ERROR_SSL",         "SSL_ERROR_WANT_READ",
    "SSL_ERROR_WANT_WRITE",   "SSL_ERROR_WANT_X509_LOOKUP", "SSL_ERROR_SYSCALL",
    "SSL_ERROR_ZERO_RETURN",  "SSL_ERROR_WANT_CONNECT", "SSL_ERROR_WANT_ACCEPT",
};
const int kResultNameCount = static_cast<int>(sizeof(kResultNames) / sizeof(kResultNames[0]));

CStringUtf8 resultText(int code, int savedErrno) {
    CStringUtf8 text("ResultCode(");
    if (code >= 0 && code < kResultNameCount) {
        text += kResultNames[code];
        text += ")";
        if (code == SSL_ERROR_SYSCALL) {
            text += " ";
            text += errorCodeText(savedErrno);
        }
    } else {
        text += CStringUtf8::fromInt32(code);
        text += ")";
    }
    return text;
}

bool syscallWouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS || error == EINTR;
}

int clampCount(std::uint64_t length) {
    return length > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

// The subject's first common name, as UTF-8; empty when it holds a NUL byte
// or cannot be converted.
CStringUtf8 commonNameOf(X509* certificate) {
    X509_NAME* subject = X509_get_subject_name(certificate);
    if (subject == nullptr) {
        return CStringUtf8();
    }
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0) {
        return CStringUtf8();
    }
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    if (data == nullptr) {
        return CStringUtf8();
    }
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, data);
    if (length < 0 || utf8 == nullptr) {
        return CStringUtf8();
    }
    CStringUtf8 name;
    const std::size_t size = static_cast<std::size_t>(length);
    if (std::strlen(reinterpret_cast<const char*>(utf8)) == size) {
        try {
            name = CStringUtf8(reinterpret_cast<const char*>(utf8), size);
        } catch (const EException&) {
            name.clear();
        }
    }
    OPENSSL_free(utf8);
    return name;
}

}  // namespace

CSSLSocket::CSSLSocket(bool ipv6, CSSLContext* context)
    : CSSLSocket(context, std::make_shared<CSimpleSocket>(ipv6)) {}

CSSLSocket::CSSLSocket(CSSLContext* context, const CSimpleSocketPtr& socket)
    : m_socket(socket),
      m_context(context),
      m_ssl(nullptr),
      m_shutdownSent(false),
      m_certificateReported(false),
      m_lastIOReturnCode(0),
      m_lastResultCode(0),
      m_state(ssNew),
      m_seenPeerCertificate(nullptr) {
    TVL_NET_ASSERT(context != nullptr);
    TVL_NET_ASSERT(socket != nullptr);
    attach();
}

CSSLSocket::~CSSLSocket() {
    try {
        disconnect();
    } catch (...) {
        // a destructor reports nothing
    }
    SSL_free(m_ssl);
    X509_free(m_seenPeerCertificate);
    m_socket.reset();
}

void CSSLSocket::attach() {
    m_socket->setNonBlockMode(true);
    ERR_clear_error();
    m_ssl = SSL_new(m_context->getHandle());
    if (m_ssl == nullptr) {
        CSSLContext::throwContextReport("CSSLSocket: SSL_new() failed");
    }
    ERR_clear_error();
    if (SSL_set_fd(m_ssl, m_socket->getHandle()) != 1) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
        CSSLContext::throwContextReport("CSSLSocket: SSL_set_fd() failed");
    }
    SSL_set_app_data(m_ssl, this);
    SSL_set_verify(m_ssl, SSL_get_verify_mode(m_ssl), &CSSLSocket::verifyCallback);
}

int CSSLSocket::verifyCallback(int preverifyOk, X509_STORE_CTX* store) {
    SSL* ssl = static_cast<SSL*>(
        X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    if (ssl != nullptr) {
        CSSLSocket* self = static_cast<CSSLSocket*>(SSL_get_app_data(ssl));
        X509* peer = X509_STORE_CTX_get0_cert(store);
        if (self != nullptr && self->m_seenPeerCertificate == nullptr && peer != nullptr &&
            X509_up_ref(peer) == 1) {
            self->m_seenPeerCertificate = peer;
        }
    }
    return preverifyOk;
}

bool CSSLSocket::isIPv6() const {
    if (!m_socket) {
        throw ENetException("CSSLSocket: a socket storage hasn't been initialized");
    }
    return m_socket->isIPv6();
}

bool CSSLSocket::connect(const CStringUtf8& host, std::uint32_t port) {
    if (m_state != ssNew) {
        // Checked before the TLS connection is touched: putting a running
        // connection back into connect state would break it.
        throw ENetException("CSimpleSocket::connect only new socket can connect");
    }
    ERR_clear_error();
    if (SSL_set_tlsext_host_name(m_ssl, host.c_str()) != 1) {
        CSSLContext::throwContextReport("SSL_set_tlsext_host_name failed");
    }
    // The name the server is asked for is the name its certificate must carry.
    if (m_context->isPeerVerification() && SSL_set1_host(m_ssl, host.c_str()) != 1) {
        CSSLContext::throwContextReport("SSL_set1_host failed");
    }
    // The context's verification setting as it is now, not as it was when
    // this socket was made.
    SSL_set_verify(m_ssl, SSL_CTX_get_verify_mode(m_context->getHandle()),
                   &CSSLSocket::verifyCallback);
    const ESocketState previous = m_state;
    m_state = ssConnecting;
    SSL_set_connect_state(m_ssl);
    bool connected = false;
    try {
        connected = m_socket->connect(host, port);
    } catch (const ENetException&) {
        // A connection that failed is over for this socket too; a misuse
        // (or a name that does not resolve) changes nothing.
        m_state = m_socket->isDisconnected() ? ssDisconnected : previous;
        throw;
    }
    if (!connected) {
        return false;
    }
    return handshakeStep(true);
}

bool CSSLSocket::checkConnect() {
    if (m_state != ssConnecting) {
        return false;
    }
    bool connected = false;
    try {
        connected = m_socket->checkConnect();
    } catch (const ENetException&) {
        if (m_socket->isDisconnected()) {
            m_state = ssDisconnected;
        }
        throw;
    }
    if (!connected) {
        return false;
    }
    return handshakeStep(true);
}

std::shared_ptr<ISocket> CSSLSocket::accept() {
    std::shared_ptr<ISocket> plain = m_socket->accept();
    if (!plain) {
        return std::shared_ptr<ISocket>();
    }
    CSimpleSocketPtr simple = std::dynamic_pointer_cast<CSimpleSocket>(plain);
    TVL_NET_ASSERT(simple != nullptr);
    std::shared_ptr<CSSLSocket> accepted = std::make_shared<CSSLSocket>(m_context, simple);
    SSL_set_accept_state(accepted->m_ssl);
    accepted->setNonBlockMode(true);
    accepted->m_state = ssConnecting;
    accepted->checkAccept();
    return accepted;
}

bool CSSLSocket::checkAccept() {
    if (m_state != ssConnecting) {
        return false;
    }
    // Polling an idle accepted socket costs one query, not an OpenSSL call.
    if (!m_socket->isDataToReadAvailable()) {
        return false;
    }
    return handshakeStep(false);
}

bool CSSLSocket::handshakeStep(bool client) {
    const char* operation =
        client ? "CSSLSocket: SSL_connect() failed" : "CSSLSocket: SSL_accept() failed";
    ERR_clear_error();
    int r;
    {
        CSigPipeGuard guard;
        r = client ? SSL_connect(m_ssl) : SSL_accept(m_ssl);
    }
    if (r > 0) {
        m_state = ssConnected;
        refreshCompressionName();
        runCertificateCheck();
        return m_state == ssConnected;
    }
    if (client && r == 0) {
        throw ENetException("CSSLSocket: SSL_connect() error");
    }
    if (r < 0) {
        const int savedErrno = errno;
        const int code = SSL_get_error(m_ssl, r);
        const long verifyResult = SSL_get_verify_result(m_ssl);
        if (code == SSL_ERROR_SSL && verifyResult != X509_V_OK &&
            m_seenPeerCertificate != nullptr && !m_certificateReported) {
            // The handshake was refused because of the peer's certificate:
            // the agent hears about it just as about an accepted one.
            const CStringUtf8 report = socketReport(operation, r, code, savedErrno);
            m_state = ssClosing;
            m_certificateReported = true;
            notifyAgent(m_seenPeerCertificate, verifyResult);
            if (m_state == ssDisconnected) {
                return false;
            }
            throw ENetException(report);
        }
        errno = savedErrno;
    }
    classifyResult(r, operation, nullptr);
    return false;
}

void CSSLSocket::classifyResult(int r, const char* operation, std::int32_t* resultCode) {
    if (r > 0) {
        return;
    }
    if (r == 0) {
        m_state = ssClosing;
        refreshCompressionName();
        return;
    }
    const int savedErrno = errno;
    const int code = SSL_get_error(m_ssl, r);
    if (resultCode != nullptr) {
        *resultCode = code;
    }
    switch (code) {
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
            return;
        case SSL_ERROR_SYSCALL:
            if (syscallWouldBlock(savedErrno)) {
                return;
            }
            m_state = ssClosing;
            refreshCompressionName();
            throw ENetException(socketReport(operation, r, code, savedErrno));
        case SSL_ERROR_SSL:
            m_state = ssClosing;
            refreshCompressionName();
            throw ENetException(socketReport(operation, r, code, savedErrno));
        default:
            throw ENetException(socketReport(operation, r, code, savedErrno));
    }
}

CStringUtf8 CSSLSocket::socketReport(const char* operation, int r, int code, int savedErrno) {
    CStringUtf8 text(operation);
    text += " failed. SSL IOReturnCode(";
    text += CStringUtf8::fromInt32(r);
    text += ") ";
    text += resultText(code, savedErrno);
    text += "\n";
    text += CSSLContext::collectErrors();
    return text;
}

void CSSLSocket::refreshCompressionName() {
    const COMP_METHOD* method = SSL_get_current_compression(m_ssl);
    const char* name = method != nullptr ? SSL_COMP_get_name(method) : nullptr;
    m_compressionName = name != nullptr ? CStringUtf8(name) : CStringUtf8();
}

void CSSLSocket::runCertificateCheck() {
    if (m_certificateReported || SSL_is_init_finished(m_ssl) != 1) {
        return;
    }
    m_certificateReported = true;
    std::unique_ptr<X509, PeerCertificateDeleter> certificate(SSL_get1_peer_certificate(m_ssl));
    const long verifyResult = certificate ? SSL_get_verify_result(m_ssl) : X509_V_OK;
    notifyAgent(certificate.get(), verifyResult);
}

void CSSLSocket::notifyAgent(X509* certificate, long verifyResult) {
    CPeerCertificateInfo info;
    if (certificate != nullptr) {
        info.hasCertificate = true;
        info.isVerified = verifyResult == X509_V_OK;
        info.isExpired = verifyResult == X509_V_ERR_CERT_HAS_EXPIRED;
        info.commonName = commonNameOf(certificate);
    }
    m_context->notifySSLAgent(*this, info);
}

std::uint64_t CSSLSocket::send(const void* bytes, std::uint64_t length) {
    return transfer(const_cast<void*>(bytes), length, true);
}

std::uint64_t CSSLSocket::recv(void* bytes, std::uint64_t length) {
    return transfer(bytes, length, false);
}

std::uint64_t CSSLSocket::transfer(void* bytes, std::uint64_t length, bool writing) {
    if (m_state != ssConnected) {
        return 0;
    }
    TVL_NET_ASSERT(bytes != nullptr);
    if (m_socket->getState() != ssConnected) {
        throw ENetException(writing ? "CSSLSocket: Only connected socket can send."
                                    : "CSSLSocket: Only connected socket can recv.");
    }
    if (length == 0) {
        return 0;
    }
    ERR_clear_error();
    int r;
    {
        // Reading may answer a key update or a close, which writes too.
        CSigPipeGuard guard;
        r = writing ? SSL_write(m_ssl, bytes, clampCount(length)) : SSL_read(m_ssl, bytes, clampCount(length));
    }
    m_lastIOReturnCode = r;
    m_lastResultCode = 0;
    classifyResult(r, writing ? "SSL_write()" : "SSL_read()", &m_lastResultCode);
    runCertificateCheck();
    return r >= 0 ? static_cast<std::uint64_t>(r) : 0;
}

void CSSLSocket::shutdownSSL() {
    if (m_state == ssNew) {
        m_socket->disconnect();
        return;
    }
    if (m_state != ssConnecting && m_state != ssConnected && m_state != ssClosing) {
        return;
    }
    if (m_shutdownSent) {
        m_socket->disconnect();
        return;
    }
    ERR_clear_error();
    int r;
    {
        CSigPipeGuard guard;
        r = SSL_shutdown(m_ssl);
    }
    if (r == 1) {
        // Both closing notices exchanged; the descriptor closes with the socket.
        m_socket->setState(ssClosing);
    } else if (r == 0) {
        m_shutdownSent = true;
        m_socket->disconnect();
    } else {
        CSSLContext::throwContextReport("CSSLSocket: SSL_shutdown failed");
    }
}

void CSSLSocket::disconnect() {
    try {
        shutdownSSL();
    } catch (const ENetException&) {
        // The TLS close could not be sent (the handshake never finished or
        // the connection is broken); the TCP stream still ends here.
        try {
            m_socket->disconnect();
        } catch (const ENetException&) {
        }
    }
    m_state = ssDisconnected;
}

}  // namespace net
}  // namespace base
}  // namespace tvl
