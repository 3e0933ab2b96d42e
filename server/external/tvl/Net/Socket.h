#pragma once

// The stream-socket interface shared by the plain, TLS and memory-buffered
// sockets. Every operation returns at once; progress and the end of a
// connection are read from the socket's state.

#include <cstdint>
#include <memory>

#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace net {

enum ESocketState : std::uint32_t {
    ssNone = 0,          // constructed, descriptor not yet created
    ssNew = 1,           // descriptor created; not connected, not listening
    ssListening = 2,     // listening for connections
    ssConnecting = 3,    // connect (and, for TLS, the handshake) in progress
    ssConnected = 4,     // data may be sent and received
    ssClosing = 5,       // the stream is ending: receiving only
    ssDisconnected = 6,  // finished; the object cannot be reused
};

class ISocket {
public:
    virtual ~ISocket() = default;

    virtual std::int32_t getHandle() const = 0;
    virtual const CStringUtf8& getRemoteAddress() = 0;
    virtual std::uint32_t getRemotePort() = 0;
    virtual const CStringUtf8& getLocalAddress() = 0;
    virtual std::uint32_t getLocalPort() = 0;
    virtual bool isBound() const = 0;
    virtual void bind(const CStringUtf8& host, std::uint32_t port) = 0;
    virtual std::int32_t setLinger(bool onOff, std::int32_t seconds) = 0;
    virtual void setNonBlockMode(bool on) = 0;
    // True when the connection is complete; false while it is in progress.
    virtual bool connect(const CStringUtf8& host, std::uint32_t port) = 0;
    virtual bool checkConnect() = 0;
    virtual void disconnect() = 0;
    // Both return 0 when nothing can move now and when the connection has
    // ended; the state tells the two apart.
    virtual std::uint64_t send(const void* bytes, std::uint64_t length) = 0;
    virtual std::uint64_t recv(void* bytes, std::uint64_t length) = 0;
    virtual std::int32_t getLastIOReturnCode() const = 0;
    virtual std::int32_t getLastResultCode() const = 0;
    virtual void listen() = 0;
    // Empty when no connection is waiting.
    virtual std::shared_ptr<ISocket> accept() = 0;
    // True when an accepted socket is ready for data.
    virtual bool checkAccept() = 0;
    virtual ESocketState getState() const = 0;
    virtual bool isDisconnected() const = 0;
    virtual bool isClosing() const = 0;
    virtual bool isConnected() const = 0;
    virtual bool isConnecting() const = 0;
    virtual bool isIPv6() const = 0;
    virtual CStringUtf8 getCompressionName() const = 0;
    virtual bool isDataToReadAvailable() = 0;
};

typedef std::shared_ptr<ISocket> ISocketPtr;

}  // namespace net
}  // namespace base
}  // namespace tvl
