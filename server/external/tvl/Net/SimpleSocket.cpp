#include "tvl/Net/SimpleSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "tvl/Core/Exception.h"
#include "tvl/Net/NetAssert.h"
#include "tvl/Net/NetUtils.h"

namespace tvl {
namespace base {
namespace net {

namespace {

#ifdef MSG_NOSIGNAL
const int kSendFlags = MSG_NOSIGNAL;
#else
const int kSendFlags = 0;
#endif

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINPROGRESS;
}

// Sending to a vanished peer must fail with an error, never raise SIGPIPE.
void suppressSigPipe(int handle) {
#ifdef SO_NOSIGPIPE
    int one = 1;
    (void)setsockopt(handle, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof(one));
#else
    (void)handle;  // send() passes MSG_NOSIGNAL instead
#endif
}

// Descriptors are not handed on to programs this process starts.
void setCloseOnExec(int handle) {
    const int flags = fcntl(handle, F_GETFD);
    if (flags >= 0) {
        (void)fcntl(handle, F_SETFD, flags | FD_CLOEXEC);
    }
}

socklen_t addressSize(bool ipv6) {
    return ipv6 ? static_cast<socklen_t>(sizeof(sockaddr_in6))
                : static_cast<socklen_t>(sizeof(sockaddr_in));
}

CStringUtf8 hostAndPort(const char* text, const CStringUtf8& host, std::uint32_t port) {
    CStringUtf8 result(text);
    result += host;
    result += ":";
    result += CStringUtf8::fromUInt32(port);
    return result;
}

std::size_t clampLength(std::uint64_t length) {
    return length > static_cast<std::uint64_t>(INT_MAX) ? static_cast<std::size_t>(INT_MAX)
                                                        : static_cast<std::size_t>(length);
}

}  // namespace

CSimpleSocket::CSimpleSocket(bool ipv6)
    : m_state(ssNone),
      m_handle(-1),
      m_writeShut(true),
      m_bound(false),
      m_remotePort(0),
      m_localPort(0),
      m_ipv6(ipv6) {
    init(ipv6);
}

CSimpleSocket::CSimpleSocket(bool ipv6, std::int32_t handle, const sockaddr* peerAddress)
    : m_state(ssConnected),
      m_handle(handle),
      m_writeShut(false),
      m_bound(false),
      m_remotePort(0),
      m_localPort(0),
      m_ipv6(ipv6) {
    suppressSigPipe(m_handle);
    setCloseOnExec(m_handle);
    if (peerAddress != nullptr) {
        CNetUtils::getEndpoint(ipv6 ? AF_INET6 : AF_INET, peerAddress, m_remoteAddress,
                               m_remotePort);
    }
}

CSimpleSocket::~CSimpleSocket() {
    if (m_state == ssConnected || m_state == ssDisconnected) {
        (void)::shutdown(m_handle, SHUT_RDWR);
        m_state = ssDisconnected;
    }
    if (m_handle >= 0) {
        (void)::close(m_handle);
    }
}

void CSimpleSocket::init(bool ipv6) {
    m_state = ssNone;
    m_handle = -1;
    m_writeShut = true;
    m_bound = false;
    m_remoteAddress.clear();
    m_remotePort = 0;
    m_localAddress.clear();
    m_localPort = 0;
    m_ipv6 = ipv6;

    m_handle = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (m_handle < 0) {
        throw ENetStatusException("CSimpleSocket::init failed", getLastErrorCode());
    }
    suppressSigPipe(m_handle);
    setCloseOnExec(m_handle);
    m_state = ssNew;
}

void CSimpleSocket::setNonBlockMode(bool on) {
    const int flags = fcntl(m_handle, F_GETFL);
    if (flags < 0) {
        throw ENetStatusException("CSimpleSocket::setNonBlockMode failed", getLastErrorCode());
    }
    const int wanted = on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
    if (fcntl(m_handle, F_SETFL, wanted) < 0) {
        const int error = getLastErrorCode();
        if (error != 0 && !wouldBlock(error)) {
            throw ENetStatusException("CSimpleSocket::setNonBlockMode failed", error);
        }
    }
}

std::int32_t CSimpleSocket::setLinger(bool onOff, std::int32_t seconds) {
    linger value;
    value.l_onoff = onOff ? 1 : 0;
    value.l_linger = seconds;
    return setsockopt(m_handle, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
}

bool CSimpleSocket::connect(const CStringUtf8& host, std::uint32_t port) {
    if (m_state != ssNew) {
        throw ENetException("CSimpleSocket::connect only new socket can connect");
    }
    sockaddr_storage address;
    CNetUtils::initNetAddressFromEndpoint(m_ipv6 ? AF_INET6 : AF_INET, address, host, port);

    m_remoteAddress = host;
    m_remotePort = port;
    m_state = ssConnecting;

    if (::connect(m_handle, reinterpret_cast<const sockaddr*>(&address), addressSize(m_ipv6)) ==
        0) {
        m_state = ssConnected;
        m_writeShut = false;
        return true;
    }
    const int error = getLastErrorCode();
    if (wouldBlock(error)) {
        return false;
    }
    m_state = ssDisconnected;
    throw ENetStatusException(hostAndPort("CSimpleSocket::connect failed for ", host, port), error);
}

bool CSimpleSocket::checkConnect() {
    if (m_state == ssConnected) {
        return true;
    }
    if (m_state != ssConnecting) {
        throw ENetStatusException("CSimpleSocket::checkConnect allowed only in connecting state",
                                  static_cast<std::int32_t>(m_state));
    }
    // A connect that failed in the background (refused, unreachable) leaves
    // its error on the socket; report it now rather than letting the caller
    // wait for its time-out.
    int pending = 0;
    socklen_t pendingSize = sizeof(pending);
    if (getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &pending, &pendingSize) == 0 && pending != 0 &&
        !wouldBlock(pending)) {
        m_state = ssDisconnected;
        throw ENetStatusException(
            hostAndPort("CSimpleSocket::connect failed for ", m_remoteAddress, m_remotePort),
            pending);
    }
    sockaddr_storage peer;
    socklen_t peerSize = sizeof(peer);
    if (getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) {
        m_state = ssConnected;
        m_writeShut = false;
        return true;
    }
    const int error = getLastErrorCode();
    if (error == ENOTCONN || wouldBlock(error)) {
        return false;
    }
    m_state = ssDisconnected;
    throw ENetStatusException("CSimpleSocket: getpeername() failed", error);
}

std::uint64_t CSimpleSocket::send(const void* bytes, std::uint64_t length) {
    TVL_NET_ASSERT(bytes != nullptr);
    if (m_state != ssConnected) {
        throw ENetException("CSimpleSocket::send only connected socket can send");
    }
    if (length == 0) {
        return 0;
    }
    const ssize_t sent = ::send(m_handle, bytes, clampLength(length), kSendFlags);
    if (sent >= 0) {
        return static_cast<std::uint64_t>(sent);
    }
    const int error = getLastErrorCode();
    if (wouldBlock(error)) {
        return 0;
    }
    m_state = ssDisconnected;
    throw ENetStatusException("CSimpleSocket::send failed", error);
}

std::uint64_t CSimpleSocket::recv(void* bytes, std::uint64_t length) {
    TVL_NET_ASSERT(bytes != nullptr);
    if (m_state != ssConnected && m_state != ssClosing) {
        throw ENetException("CSimpleSocket::recv only connected socket can receive");
    }
    if (length == 0) {
        return 0;
    }
    const ssize_t received = ::recv(m_handle, bytes, clampLength(length), 0);
    if (received > 0) {
        return static_cast<std::uint64_t>(received);
    }
    if (received == 0) {
        m_state = ssDisconnected;
        return 0;
    }
    const int error = getLastErrorCode();
    if (wouldBlock(error)) {
        return 0;
    }
    m_state = ssDisconnected;
    throw ENetStatusException("CSimpleSocket::recv failed", error);
}

void CSimpleSocket::disconnect() {
    switch (m_state) {
        case ssNew:
        case ssConnecting:
            m_state = ssDisconnected;
            return;
        case ssConnected:
        case ssClosing:
            if (!m_writeShut) {
                const int result = ::shutdown(m_handle, SHUT_WR);
                m_writeShut = true;
                if (result != 0) {
                    const int error = getLastErrorCode();
                    if (error != 0 && !wouldBlock(error)) {
                        throw ENetStatusException("CSimpleSocket::disconnect failed", error);
                    }
                }
            }
            m_state = ssDisconnected;
            return;
        case ssDisconnected:
            return;
        case ssListening:
        case ssNone:
        default:
            throw ENetStatusException("CSimpleSocket: Try to disconnect not connected socket",
                                      static_cast<std::int32_t>(m_state));
    }
}

void CSimpleSocket::bind(const CStringUtf8& host, std::uint32_t port) {
    if (m_state != ssNew && m_state != ssListening) {
        throw ENetException("CSimpleSocket: Only new or listening socket can be binded");
    }
    sockaddr_storage address;
    CNetUtils::initNetAddressFromEndpoint(m_ipv6 ? AF_INET6 : AF_INET, address, host, port);
    int one = 1;
    (void)setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    if (::bind(m_handle, reinterpret_cast<const sockaddr*>(&address), addressSize(m_ipv6)) != 0) {
        throw ENetStatusException(hostAndPort("CSimpleSocket::bind failed for ", host, port),
                                  getLastErrorCode());
    }
    m_localAddress = host;
    m_localPort = port;
    m_bound = true;
}

void CSimpleSocket::listen() {
    if (m_state != ssNew) {
        throw ENetException("CSimpleSocket: Only new socket can listen");
    }
    if (!m_bound) {
        throw ENetException("CSimpleSocket: Socket should be binded before listen");
    }
    if (::listen(m_handle, 128) != 0) {
        throw ENetStatusException("CSimpleSocket: listen() failed", getLastErrorCode());
    }
    m_state = ssListening;
}

std::shared_ptr<ISocket> CSimpleSocket::accept() {
    sockaddr_storage peer;
    std::memset(&peer, 0, sizeof(peer));
    socklen_t peerSize = sizeof(peer);
    const int handle = ::accept(m_handle, reinterpret_cast<sockaddr*>(&peer), &peerSize);
    if (handle < 0) {
        const int error = getLastErrorCode();
        if (wouldBlock(error)) {
            return std::shared_ptr<ISocket>();
        }
        throw ENetStatusException("CSimpleSocket: accept() failed", error);
    }
    std::shared_ptr<CSimpleSocket> accepted;
    try {
        accepted = std::make_shared<CSimpleSocket>(m_ipv6, handle,
                                                   reinterpret_cast<const sockaddr*>(&peer));
    } catch (...) {
        (void)::close(handle);
        throw;
    }
    accepted->setNonBlockMode(true);
    return accepted;
}

void CSimpleSocket::refreshRemoteAddress() {
    if (m_state != ssConnected) {
        return;
    }
    sockaddr_storage peer;
    std::memset(&peer, 0, sizeof(peer));
    socklen_t peerSize = sizeof(peer);
    if (getpeername(m_handle, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0) {
        CNetUtils::getEndpoint(peer.ss_family, reinterpret_cast<const sockaddr*>(&peer),
                               m_remoteAddress, m_remotePort);
    }
}

void CSimpleSocket::refreshLocalAddress() {
    sockaddr_storage own;
    std::memset(&own, 0, sizeof(own));
    socklen_t ownSize = sizeof(own);
    if (getsockname(m_handle, reinterpret_cast<sockaddr*>(&own), &ownSize) == 0) {
        CNetUtils::getEndpoint(own.ss_family, reinterpret_cast<const sockaddr*>(&own),
                               m_localAddress, m_localPort);
    }
}

const CStringUtf8& CSimpleSocket::getRemoteAddress() {
    if (m_remoteAddress.empty() && m_state == ssConnected) {
        refreshRemoteAddress();
    }
    return m_remoteAddress;
}

std::uint32_t CSimpleSocket::getRemotePort() {
    if (m_remoteAddress.empty() && m_state == ssConnected) {
        refreshRemoteAddress();
    }
    return m_remotePort;
}

const CStringUtf8& CSimpleSocket::getLocalAddress() {
    if (m_localAddress.empty()) {
        refreshLocalAddress();
    }
    return m_localAddress;
}

std::uint32_t CSimpleSocket::getLocalPort() {
    if (m_localAddress.empty()) {
        refreshLocalAddress();
    }
    return m_localPort;
}

bool CSimpleSocket::isDataToReadAvailable() {
    int waiting = 0;
    if (ioctl(getHandle(), FIONREAD, &waiting) != 0) {
        throw ENetException("isDataToReadAvailable ioctlsocket failed");
    }
    return waiting > 0;
}

}  // namespace net
}  // namespace base
}  // namespace tvl
