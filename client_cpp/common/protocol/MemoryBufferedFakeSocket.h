#pragma once

// A socket over two memory buffers: what is sent lands in the out buffer, and
// recv hands out what the owner put into the in buffer. It lets a distiller
// that expects a socket frame and read messages inside another transport.

#include <cstdint>
#include <memory>

#include "tvl/Net/MemoryBuffer.h"
#include "tvl/Net/Socket.h"

namespace Poker
{

class CMemoryBufferedFakeSocket : public tvl::base::net::ISocket
{
public:
    CMemoryBufferedFakeSocket() = default;
    CMemoryBufferedFakeSocket(const CMemoryBufferedFakeSocket&) = delete;
    CMemoryBufferedFakeSocket& operator=(const CMemoryBufferedFakeSocket&) = delete;

    std::int32_t getHandle() const override;
    const tvl::base::CStringUtf8& getRemoteAddress() override;
    std::uint32_t getRemotePort() override;
    const tvl::base::CStringUtf8& getLocalAddress() override;
    std::uint32_t getLocalPort() override;
    bool isBound() const override;
    void bind(const tvl::base::CStringUtf8& host, std::uint32_t port) override;
    std::int32_t setLinger(bool onOff, std::int32_t seconds) override;
    void setNonBlockMode(bool on) override;
    bool connect(const tvl::base::CStringUtf8& host, std::uint32_t port) override;
    bool checkConnect() override;
    void disconnect() override;
    // Appends every byte to the out buffer ("append: not enough space" when
    // even a big buffer has no room).
    std::uint64_t send(const void* bytes, std::uint64_t length) override;
    // Hands out at most length unread bytes of the in buffer.
    std::uint64_t recv(void* bytes, std::uint64_t length) override;
    std::int32_t getLastIOReturnCode() const override;
    std::int32_t getLastResultCode() const override;
    void listen() override;
    // Raises ELogicError "should never be called".
    std::shared_ptr<tvl::base::net::ISocket> accept() override;
    bool checkAccept() override;
    tvl::base::net::ESocketState getState() const override;
    bool isDisconnected() const override;
    bool isClosing() const override;
    bool isConnected() const override;
    bool isConnecting() const override;
    bool isIPv6() const override;
    tvl::base::CStringUtf8 getCompressionName() const override;
    bool isDataToReadAvailable() override;

    void appendInput(const void* bytes, std::uint64_t length);
    // One zero byte, which ends the text of a text-mode distiller.
    void appendInputTerminator();
    // True when the out buffer holds unread bytes and the last one is 0.
    bool outputEndsWithZero() const;

    tvl::base::net::CMemoryBuffer& getInBuffer() { return m_in; }
    tvl::base::net::CMemoryBuffer& getOutBuffer() { return m_out; }

private:
    tvl::base::net::CMemoryBuffer m_out;
    tvl::base::net::CMemoryBuffer m_in;
};

} // namespace Poker
