#pragma once

// The protocol over a WebSocket (RFC 6455): the HTTP/1.1 upgrade handshake in
// either role, then every binary frame of the inner distiller travels as the
// payload of WebSocket data frames.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/Distiler.h"
#include "common/protocol/MemoryBufferedFakeSocket.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Net/MemoryBuffer.h"

namespace Poker
{

class CWSFrameDistiler : public IDistiler
{
public:
    enum ERole : uint32_t
    {
        roleClient = 0,
        roleServer = 1
    };

    enum EState : uint32_t
    {
        stInitialClient = 1,
        stSendingRequest = 2,
        stWaitResponse = 3,
        stWaitForClientRequest = 4,
        stSendingResponse = 5,
        stOpen = 6,
        stClosing = 7
    };

    // Seconds allowed for the handshake, counted from the last reset.
    static const uint32_t kHandshakeTimeoutSeconds = 30;
    // Seconds between the server role's pings.
    static const uint32_t kPingIntervalSeconds = 30;
    // Seconds to wait for the peer's answer to our close frame.
    static const uint32_t kCloseTimeoutSeconds = 3;
    // Largest message reassembled from fragments.
    static const uint64_t kMaxMessageSize = tvl::base::net::CMemoryBuffer::BIG_SIZE;

    // Takes ownership of the inner distiller.
    CWSFrameDistiler(ERole role, IDistiler* inner, const tvl::base::CStringUtf8& path);
    ~CWSFrameDistiler() override;

    CWSFrameDistiler(const CWSFrameDistiler&) = delete;
    CWSFrameDistiler& operator=(const CWSFrameDistiler&) = delete;

    std::shared_ptr<CMessage> read(tvl::base::net::ISocket& socket,
                                   const std::shared_ptr<IMessageSession>& session) override;
    bool hasDataToWrite() const override;
    void flush(tvl::base::net::ISocket& socket) override;
    void write(tvl::base::net::ISocket& socket, const std::shared_ptr<CMessage>& message) override;
    // Both resets return the whole object to the start of its handshake.
    void resetRead() override;
    void resetWrite() override;
    bool isClosed() const override;
    bool isTextMode() const override;
    void setProtocolVersion(uint32_t version) override;

    uint32_t getState() const { return m_state; }
    const tvl::base::CStringUtf8& getKey() const { return m_key; }

protected:
    // The clock; tests replace it to step over the time-outs.
    virtual uint64_t now() const;

private:
    void reset();
    bool isClient() const { return m_role == roleClient; }
    bool elapsed(uint64_t since, uint32_t seconds) const;

    enum EHeaderBlock
    {
        hbIncomplete,
        hbRefused,
        hbComplete
    };
    // Receives what the peer sent of its handshake. A complete header block is
    // taken out of m_handshakeIn into `block` (bytes after it stay there); one
    // that is no UTF-8 text closes the transport. Raises ELogicError with
    // overflowText when even a big buffer cannot hold what arrived.
    EHeaderBlock receiveHeaderBlock(tvl::base::net::ISocket& socket, const char* overflowText, std::string& block);
    std::shared_ptr<CMessage> readServerResponse(tvl::base::net::ISocket& socket);
    std::shared_ptr<CMessage> readClientRequest(tvl::base::net::ISocket& socket);
    std::shared_ptr<CMessage> readFrame(tvl::base::net::ISocket& socket,
                                        const std::shared_ptr<IMessageSession>& session);
    void checkHandshakeTimeout();

    void startClientHandshake(tvl::base::net::ISocket& socket);
    void sendHandshake(tvl::base::net::ISocket& socket);
    // Sends m_frameOut; true when it is all gone (and the buffer emptied).
    bool sendFrameOut(tvl::base::net::ISocket& socket);
    void sendFrames(tvl::base::net::ISocket& socket);
    void buildFrame(uint8_t opcode, const uint8_t* payload, uint64_t length, bool masked);
    void queueClose(const std::string& payload);
    void failConnection(uint16_t code);
    void checkCloseTimeout();
    void queueMessage(const std::shared_ptr<CMessage>& message);

    bool m_closed;
    std::unique_ptr<IDistiler> m_inner;
    uint32_t m_role;
    tvl::base::CStringUtf8 m_path;
    uint32_t m_state;
    bool m_closeSent;
    bool m_textFramesAllowed;
    tvl::base::net::CMemoryBuffer m_frameIn;
    tvl::base::net::CMemoryBuffer m_handshakeIn;
    tvl::base::net::CMemoryBuffer m_handshakeOut;
    tvl::base::net::CMemoryBuffer m_frameOut;
    tvl::base::CStringUtf8 m_key;
    std::deque<std::vector<uint8_t>> m_outQueue;
    uint64_t m_closeSentTime;
    uint64_t m_createdTime;
    uint64_t m_lastPingTime;

    // Payload of received data messages not yet consumed by the inner
    // distiller: one message may carry several binary frames.
    CMemoryBufferedFakeSocket m_dataIn;
    // A data message arriving in fragments (FIN unset, then continuations).
    bool m_fragmented;
    std::vector<uint8_t> m_fragments;
};

} // namespace Poker
