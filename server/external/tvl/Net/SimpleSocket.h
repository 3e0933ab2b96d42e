#pragma once

// A TCP stream socket over BSD sockets, meant for non-blocking use.

#include <sys/socket.h>

#include "tvl/Net/Socket.h"

namespace tvl {
namespace base {
namespace net {

class CSimpleSocket : public ISocket {
public:
    explicit CSimpleSocket(bool ipv6);
    // Wraps a connection returned by the system's accept.
    CSimpleSocket(bool ipv6, std::int32_t handle, const sockaddr* peerAddress);
    ~CSimpleSocket() override;

    CSimpleSocket(const CSimpleSocket&) = delete;
    CSimpleSocket& operator=(const CSimpleSocket&) = delete;

    std::int32_t getHandle() const override { return m_handle; }
    const CStringUtf8& getRemoteAddress() override;
    std::uint32_t getRemotePort() override;
    const CStringUtf8& getLocalAddress() override;
    std::uint32_t getLocalPort() override;
    bool isBound() const override { return m_bound; }
    void bind(const CStringUtf8& host, std::uint32_t port) override;
    std::int32_t setLinger(bool onOff, std::int32_t seconds) override;
    void setNonBlockMode(bool on) override;
    bool connect(const CStringUtf8& host, std::uint32_t port) override;
    bool checkConnect() override;
    void disconnect() override;
    std::uint64_t send(const void* bytes, std::uint64_t length) override;
    std::uint64_t recv(void* bytes, std::uint64_t length) override;
    std::int32_t getLastIOReturnCode() const override { return 0; }
    std::int32_t getLastResultCode() const override { return 0; }
    void listen() override;
    std::shared_ptr<ISocket> accept() override;
    bool checkAccept() override { return true; }
    ESocketState getState() const override { return m_state; }
    bool isDisconnected() const override { return m_state == ssDisconnected; }
    bool isClosing() const override { return m_state == ssClosing; }
    bool isConnected() const override { return m_state == ssConnected; }
    bool isConnecting() const override { return m_state == ssConnecting; }
    bool isIPv6() const override { return m_ipv6; }
    CStringUtf8 getCompressionName() const override { return CStringUtf8(); }
    bool isDataToReadAvailable() override;

    // Repeat the system's address queries unconditionally (the remote one
    // only while connected).
    void refreshRemoteAddress();
    void refreshLocalAddress();

    // Used by the TLS socket after a complete TLS close.
    void setState(ESocketState state) { m_state = state; }

private:
    void init(bool ipv6);

    ESocketState m_state;
    std::int32_t m_handle;
    bool m_writeShut;
    bool m_bound;
    CStringUtf8 m_remoteAddress;
    std::uint32_t m_remotePort;
    CStringUtf8 m_localAddress;
    std::uint32_t m_localPort;
    bool m_ipv6;
};

typedef std::shared_ptr<CSimpleSocket> CSimpleSocketPtr;

}  // namespace net
}  // namespace base
}  // namespace tvl
