#pragma once

// Distillers turn the byte stream of one connection into whole protocol
// messages and back. A distiller belongs to the one thread that polls its
// connection and takes no locks.

#include <cstdint>
#include <memory>

#include "common/protocol/Message.h"
#include "tvl/Net/MemoryBuffer.h"
#include "tvl/Net/Socket.h"

namespace Poker
{

// Largest length field of a binary frame (the type identifier, the message
// identifier and the fields); equals the size of a pooled big buffer.
const uint32_t kMaxBinaryFrameLength = 0x400000;

class IDistiler
{
public:
    virtual ~IDistiler() = default;

    // Reads what the socket has and returns the next complete message, or an
    // empty pointer when none is complete yet. Call again until it returns
    // an empty pointer.
    virtual std::shared_ptr<CMessage> read(tvl::base::net::ISocket& socket,
                                           const std::shared_ptr<IMessageSession>& session) = 0;
    // True while bytes of an earlier write (or of a handshake) wait to be sent.
    virtual bool hasDataToWrite() const = 0;
    // Sends as many waiting bytes as the socket accepts.
    virtual void flush(tvl::base::net::ISocket& socket) = 0;
    // Frames one message and starts sending it; call only when hasDataToWrite
    // is false.
    virtual void write(tvl::base::net::ISocket& socket, const std::shared_ptr<CMessage>& message) = 0;
    // Drops every partly read frame.
    virtual void resetRead() = 0;
    // Drops every unsent byte.
    virtual void resetWrite() = 0;
    // True when the transport has finished or failed and the connection
    // should be dropped.
    virtual bool isClosed() const = 0;
    virtual bool isTextMode() const = 0;
    virtual void setProtocolVersion(uint32_t version) = 0;
};

// The sending side shared by distillers: one write buffer holding the rest of
// exactly one framed message.
class CBaseDistiler : public IDistiler
{
public:
    explicit CBaseDistiler(bool textMode);

    bool hasDataToWrite() const override;
    void flush(tvl::base::net::ISocket& socket) override;
    void write(tvl::base::net::ISocket& socket, const std::shared_ptr<CMessage>& message) override;
    void resetWrite() override;
    bool isClosed() const override;
    bool isTextMode() const override;
    void setProtocolVersion(uint32_t version) override;

    // Appends one framed message to the write buffer.
    virtual void writeToBuffer(const std::shared_ptr<CMessage>& message) = 0;

    uint32_t getProtocolVersion() const { return m_protocolVersion; }

protected:
    tvl::base::net::CMemoryBuffer m_writeBuffer;
    bool m_textMode;
    uint32_t m_protocolVersion;
};

// Binary frames: a 32-bit little-endian length of 1 to 4,194,304 followed by
// the message body.
class CRawDistiler : public CBaseDistiler
{
public:
    CRawDistiler();

    std::shared_ptr<CMessage> read(tvl::base::net::ISocket& socket,
                                   const std::shared_ptr<IMessageSession>& session) override;
    void resetRead() override;
    void writeToBuffer(const std::shared_ptr<CMessage>& message) override;

private:
    enum EReadState : uint32_t
    {
        rsLength = 0,
        rsBody = 1
    };

    uint32_t m_readState;
    uint32_t m_expectedLength;
    tvl::base::net::CMemoryBuffer m_readBuffer;
};

} // namespace Poker
