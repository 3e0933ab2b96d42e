#include "common/protocol/WSFrameDistiler.h"

#include "common/protocol/Clock.h"
#include "common/protocol/WSFrame.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

#include <cstring>

namespace Poker
{

using tvl::base::CStringUtf8;
using tvl::base::ELogicError;
using tvl::base::formatArg;
using tvl::base::net::CMemoryBuffer;
using tvl::base::net::ISocket;

namespace
{

tvl::base::logging::CLogger sm_wsLogger("Poker.Server.WSDistiler");

const char kHeaderEnd[] = "\r\n\r\n";

// Reads everything the socket has into the buffer, moving to a big buffer when
// the inline store is full. Returns false when even a big buffer is full and
// the socket may still hold more.
bool receiveAll(ISocket& socket, CMemoryBuffer& buffer)
{
    for (;;)
    {
        if (buffer.getFreeSize() == 0)
        {
            if (buffer.usesBigBuffer())
                return false;
            buffer.useBigBuffer();
        }
        const uint64_t n = socket.recv(buffer.getData() + buffer.getWritePosition(), buffer.getFreeSize());
        if (n == 0)
            return true;
        buffer.advanceWrite(n);
    }
}

// Position of the end of the header block (just past "\r\n\r\n"), or 0.
size_t findHeaderEnd(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    for (size_t i = 0; i + 4 <= size; ++i)
    {
        if (data[i] == '\r' && std::memcmp(data + i, kHeaderEnd, 4) == 0)
            return i + 4;
    }
    return 0;
}

} // namespace

CWSFrameDistiler::CWSFrameDistiler(ERole role, IDistiler* inner, const CStringUtf8& path)
    : m_closed(false),
      m_inner(inner),
      m_role(role),
      m_path(path),
      m_state(0),
      m_closeSent(false),
      m_textFramesAllowed(true),
      m_closeSentTime(0),
      m_createdTime(0),
      m_lastPingTime(0),
      m_fragmented(false)
{
    const uint64_t t = getTimeMicroseconds();
    m_closeSentTime = t;
    m_createdTime = t;
    m_lastPingTime = t;
    reset();
}

CWSFrameDistiler::~CWSFrameDistiler() = default;

uint64_t CWSFrameDistiler::now() const
{
    return getTimeMicroseconds();
}

bool CWSFrameDistiler::elapsed(uint64_t since, uint32_t seconds) const
{
    const uint64_t t = now();
    return t > since && t - since > uint64_t(seconds) * uint64_t(getTicksPerSecond());
}

void CWSFrameDistiler::reset()
{
    m_state = isClient() ? stInitialClient : stWaitForClientRequest;
    m_closed = false;
    m_frameIn.reset();
    m_handshakeIn.reset();
    m_handshakeOut.reset();
    m_frameOut.reset();
    m_outQueue.clear();
    // A new handshake is a new connection: its clock, its close exchange and
    // every partly received message start afresh.
    m_createdTime = now();
    m_closeSent = false;
    m_dataIn.getInBuffer().reset();
    m_dataIn.getOutBuffer().reset();
    m_fragmented = false;
    m_fragments.clear();
    m_fragments.shrink_to_fit();
    if (m_inner)
    {
        m_inner->resetRead();
        m_inner->resetWrite();
    }
}

void CWSFrameDistiler::resetRead()
{
    reset();
}

void CWSFrameDistiler::resetWrite()
{
    reset();
}

bool CWSFrameDistiler::isClosed() const
{
    return m_closed || m_inner->isClosed();
}

bool CWSFrameDistiler::isTextMode() const
{
    return false;
}

void CWSFrameDistiler::setProtocolVersion(uint32_t version)
{
    m_inner->setProtocolVersion(version);
}

bool CWSFrameDistiler::hasDataToWrite() const
{
    switch (m_state)
    {
    case stInitialClient:
    case stSendingRequest:
    case stSendingResponse:
    case stClosing:
        return true;
    case stOpen:
        return m_frameOut.getDataSize() > 0 || !m_outQueue.empty() ||
               (!isClient() && elapsed(m_lastPingTime, kPingIntervalSeconds));
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Reading

std::shared_ptr<CMessage> CWSFrameDistiler::read(ISocket& socket, const std::shared_ptr<IMessageSession>& session)
{
    // A finished transport delivers nothing more.
    if (m_closed)
        return std::shared_ptr<CMessage>();

    switch (m_state)
    {
    case stInitialClient:
    {
        uint8_t scratch[CMemoryBuffer::INLINE_SIZE];
        if (socket.recv(scratch, sizeof(scratch)) > 0)
            throw ELogicError("CWSFrameDistiler::read() - Unexpected readed data in InitialClient state");
        return std::shared_ptr<CMessage>();
    }
    case stWaitResponse:
        return readServerResponse(socket);
    case stWaitForClientRequest:
        return readClientRequest(socket);
    case stOpen:
    case stClosing:
        return readFrame(socket, session);
    default:
        TVL_LOG_ERROR(sm_wsLogger, formatArg("Call CWSFrameDistiler::read() in unexpected mode=%1 sid=%2", m_state,
                                           socket.getHandle()));
        return std::shared_ptr<CMessage>();
    }
}

void CWSFrameDistiler::checkHandshakeTimeout()
{
    if (!m_closed && elapsed(m_createdTime, kHandshakeTimeoutSeconds))
        m_closed = true;
}

CWSFrameDistiler::EHeaderBlock CWSFrameDistiler::receiveHeaderBlock(ISocket& socket, const char* overflowText,
                                                                      std::string& block)
{
    if (!receiveAll(socket, m_handshakeIn))
        throw ELogicError(overflowText);

    const uint8_t* data = m_handshakeIn.getData() + m_handshakeIn.getReadPosition();
    const size_t headerEnd = findHeaderEnd(data, size_t(m_handshakeIn.getDataSize()));
    if (headerEnd == 0)
        return hbIncomplete;
    // Only the header block is text; WebSocket frames may follow it at once.
    if (!CStringUtf8::isValidUtf8(reinterpret_cast<const char*>(data), int64_t(headerEnd)))
    {
        m_closed = true;
        return hbRefused;
    }
    block.assign(reinterpret_cast<const char*>(data), headerEnd);
    m_handshakeIn.advanceRead(headerEnd);
    return hbComplete;
}

std::shared_ptr<CMessage> CWSFrameDistiler::readServerResponse(ISocket& socket)
{
    std::string block;
    const EHeaderBlock got = receiveHeaderBlock(socket, "WaitResponse.read: not enough space for frame data", block);
    if (got == hbRefused)
        return std::shared_ptr<CMessage>();
    if (got == hbComplete)
    {
        const std::string expected = ws::computeAccept(m_key.c_str());
        const std::string received = ws::findHeader(block, "Sec-Websocket-Accept");

        if (received != expected)
        {
            m_closed = true;
            TVL_LOG_WARN(sm_wsLogger, CStringUtf8("WS response key is not valid. expecting: ") + expected.c_str() +
                                        " received: " + CStringUtf8(received.data(), received.size()));
            return std::shared_ptr<CMessage>();
        }
        if (m_handshakeIn.getDataSize() > 0)
        {
            TVL_LOG_WARN(sm_wsLogger, "Server sent some data immediately after header. It is atypical.");
            m_frameIn.append(m_handshakeIn.getData() + m_handshakeIn.getReadPosition(), m_handshakeIn.getDataSize());
        }
        m_handshakeIn.reset();
        m_state = stOpen;
    }
    checkHandshakeTimeout();
    return std::shared_ptr<CMessage>();
}

std::shared_ptr<CMessage> CWSFrameDistiler::readClientRequest(ISocket& socket)
{
    std::string block;
    const EHeaderBlock got =
        receiveHeaderBlock(socket, "WaitForClientRequest.read: not enough space for frame data", block);
    if (got == hbRefused)
        return std::shared_ptr<CMessage>();
    if (got == hbComplete)
    {
        const std::string key = ws::findHeader(block, "Sec-Websocket-Key");

        if (key.empty())
        {
            m_closed = true;
            TVL_LOG_INFO(sm_wsLogger, formatArg("Sec-Websocket-Key not found in WS request. sid=%1", socket.getHandle()));
            return std::shared_ptr<CMessage>();
        }
        if (m_handshakeIn.getDataSize() > 0)
        {
            TVL_LOG_WARN(sm_wsLogger, formatArg("Client sent some data immediately after header. It is atypical. "
                                              "Num bytes=%1",
                                              m_handshakeIn.getDataSize()));
            m_frameIn.append(m_handshakeIn.getData() + m_handshakeIn.getReadPosition(), m_handshakeIn.getDataSize());
        }
        m_handshakeIn.reset();

        const std::string response = ws::buildServerResponse(ws::computeAccept(key));
        m_handshakeOut.reset();
        m_handshakeOut.append(response.data(), response.size());
        m_state = stSendingResponse;
        sendHandshake(socket);
    }
    checkHandshakeTimeout();
    return std::shared_ptr<CMessage>();
}

std::shared_ptr<CMessage> CWSFrameDistiler::readFrame(ISocket& socket, const std::shared_ptr<IMessageSession>& session)
{
    // Binary frames left over from the last data message come first.
    CMemoryBuffer& pending = m_dataIn.getInBuffer();
    if (pending.getDataSize() > 0)
    {
        std::shared_ptr<CMessage> message = m_inner->read(m_dataIn, session);
        if (pending.getDataSize() == 0)
            pending.reset();
        if (message)
            return message;
    }

    const bool roomLeft = receiveAll(socket, m_frameIn);

    const uint8_t* data = m_frameIn.getData() + m_frameIn.getReadPosition();
    const uint64_t available = m_frameIn.getDataSize();
    ws::SFrameHeader header;
    if (!ws::parseFrameHeader(data, size_t(available), header))
        return std::shared_ptr<CMessage>();
    // A frame that no buffer can hold is refused as soon as its length is known.
    if (header.payloadLength > CMemoryBuffer::BIG_SIZE - header.headerSize)
        throw ELogicError("read: not enough space for frame data");
    if (!ws::isFrameComplete(header, size_t(available)))
    {
        if (!roomLeft)
            throw ELogicError("read: not enough space for frame data");
        return std::shared_ptr<CMessage>();
    }

    uint8_t* payload = m_frameIn.getData() + m_frameIn.getReadPosition() + header.headerSize;
    const uint64_t length = header.payloadLength;
    if (header.masked)
        ws::applyMask(payload, size_t(length), header.mask);

    // Take what the frame carries out of m_frameIn before it is compacted.
    std::string control;
    bool dataReady = false;
    const uint8_t opcode = header.opcode;
    const bool isData = opcode == ws::opText || opcode == ws::opBinary || opcode == ws::opContinuation;
    uint16_t violation = 0;
    if (isData)
    {
        if (opcode == ws::opContinuation && !m_fragmented)
            violation = 1002;
        else if (opcode != ws::opContinuation && m_fragmented)
            violation = 1002;
        else if (opcode != ws::opContinuation && header.fin)
        {
            CMemoryBuffer& in = m_dataIn.getInBuffer();
            in.reset();
            in.append(payload, length);
            dataReady = true;
        }
        else if (m_fragments.size() + length > kMaxMessageSize)
            violation = 1009;
        else
        {
            if (opcode != ws::opContinuation)
            {
                m_fragmented = true;
                m_fragments.clear();
            }
            m_fragments.insert(m_fragments.end(), payload, payload + length);
            if (header.fin)
            {
                CMemoryBuffer& in = m_dataIn.getInBuffer();
                in.reset();
                in.append(m_fragments.data(), m_fragments.size());
                m_fragmented = false;
                m_fragments.clear();
                m_fragments.shrink_to_fit();
                dataReady = true;
            }
        }
    }
    else
    {
        control.assign(reinterpret_cast<const char*>(payload), size_t(length));
    }

    m_frameIn.advanceRead(header.headerSize + length);
    if (m_frameIn.getDataSize() == 0)
        m_frameIn.reset();
    else
        m_frameIn.compact();

    if (violation != 0)
    {
        TVL_LOG_WARN(sm_wsLogger, formatArg("Invalid WebSocket message fragment, closing with code %1", violation));
        m_fragmented = false;
        m_fragments.clear();
        m_fragments.shrink_to_fit();
        failConnection(violation);
        return std::shared_ptr<CMessage>();
    }

    if (dataReady)
    {
        if (m_textFramesAllowed && m_inner->isTextMode())
            m_dataIn.appendInputTerminator();
        CMemoryBuffer& in = m_dataIn.getInBuffer();
        std::shared_ptr<CMessage> message = m_inner->read(m_dataIn, session);
        if (in.getDataSize() == 0)
            in.reset();
        return message;
    }

    switch (opcode)
    {
    case ws::opClose:
        if (m_closeSent)
            m_closed = true;
        else
            queueClose(ws::closeAnswerPayload(reinterpret_cast<const uint8_t*>(control.data()), control.size()));
        break;
    case ws::opPing:
        buildFrame(ws::opPong, reinterpret_cast<const uint8_t*>(control.data()), control.size(), isClient());
        break;
    default:
        break;
    }
    return std::shared_ptr<CMessage>();
}

// ---------------------------------------------------------------------------
// Writing

void CWSFrameDistiler::startClientHandshake(ISocket& socket)
{
    const std::string key = ws::makeKey();
    const std::string request =
        ws::buildClientRequest(m_path.c_str(), key, socket.getRemoteAddress().c_str(), socket.getRemotePort());
    m_handshakeOut.reset();
    if (request.size() > m_handshakeOut.getFreeSize())
        throw tvl::base::net::ENetException("Memory buffer overflow");
    m_key = key.c_str();
    std::memcpy(m_handshakeOut.getData(), request.data(), request.size());
    m_handshakeOut.advanceWrite(request.size());
    m_state = stSendingRequest;
    sendHandshake(socket);
}

void CWSFrameDistiler::sendHandshake(ISocket& socket)
{
    const uint64_t waiting = m_handshakeOut.getDataSize();
    if (waiting > 0)
        m_handshakeOut.advanceRead(
            socket.send(m_handshakeOut.getData() + m_handshakeOut.getReadPosition(), waiting));
    if (m_handshakeOut.getDataSize() > 0)
        return;
    m_handshakeOut.reset();
    if (m_state == stSendingRequest)
    {
        m_state = stWaitResponse;
    }
    else if (m_state == stSendingResponse)
    {
        m_state = stOpen;
    }
}

bool CWSFrameDistiler::sendFrameOut(ISocket& socket)
{
    const uint64_t waiting = m_frameOut.getDataSize();
    if (waiting > 0)
        m_frameOut.advanceRead(socket.send(m_frameOut.getData() + m_frameOut.getReadPosition(), waiting));
    if (m_frameOut.getDataSize() > 0)
        return false;
    m_frameOut.reset();
    return true;
}

void CWSFrameDistiler::sendFrames(ISocket& socket)
{
    if (!sendFrameOut(socket))
        return;

    const uint64_t t = now();
    if (!isClient() && t >= m_lastPingTime &&
        t - m_lastPingTime >= uint64_t(kPingIntervalSeconds) * uint64_t(getTicksPerSecond()))
    {
        m_lastPingTime = t;
        buildFrame(ws::opPing, nullptr, 0, false);
        if (!sendFrameOut(socket))
            return;
    }

    const uint8_t opcode = (m_textFramesAllowed && m_inner->isTextMode()) ? ws::opText : ws::opBinary;
    while (!m_outQueue.empty())
    {
        const std::vector<uint8_t>& entry = m_outQueue.front();
        buildFrame(opcode, entry.data(), entry.size(), isClient());
        m_outQueue.pop_front();
        if (!sendFrameOut(socket))
            return;
    }
}

void CWSFrameDistiler::buildFrame(uint8_t opcode, const uint8_t* payload, uint64_t length, bool masked)
{
    uint8_t key[4] = {0, 0, 0, 0};
    if (masked)
        ws::randomBytes(key, sizeof(key));
    const uint64_t headerSize = ws::frameHeaderSize(length, masked);
    const uint64_t total = headerSize + length;
    if (m_frameOut.getFreeSize() < total)
        m_frameOut.useBigBuffer();
    if (m_frameOut.getFreeSize() < total)
        throw ELogicError("write: not enough space");

    uint8_t* out = m_frameOut.getData() + m_frameOut.getWritePosition();
    ws::writeFrameHeader(out, opcode, length, masked ? key : nullptr);
    if (length > 0)
    {
        std::memcpy(out + headerSize, payload, size_t(length));
        if (masked)
            ws::applyMask(out + headerSize, size_t(length), key);
    }
    m_frameOut.advanceWrite(total);
}

void CWSFrameDistiler::queueClose(const std::string& payload)
{
    buildFrame(ws::opClose, reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), isClient());
    m_state = stClosing;
    m_closeSent = true;
    m_closeSentTime = now();
    // Nothing may follow a close frame on the wire.
    m_outQueue.clear();
}

void CWSFrameDistiler::failConnection(uint16_t code)
{
    if (!m_closeSent)
        queueClose(ws::closePayload(code));
}

void CWSFrameDistiler::checkCloseTimeout()
{
    if (m_state == stClosing && !m_closed && elapsed(m_closeSentTime, kCloseTimeoutSeconds))
        m_closed = true;
}

void CWSFrameDistiler::queueMessage(const std::shared_ptr<CMessage>& message)
{
    CMemoryBufferedFakeSocket fake;
    m_inner->write(fake, message);
    CMemoryBuffer& out = fake.getOutBuffer();
    uint64_t count = out.getDataSize();
    if (m_textFramesAllowed && m_inner->isTextMode() && fake.outputEndsWithZero())
        --count;
    const uint8_t* begin = out.getData() + out.getReadPosition();
    m_outQueue.emplace_back(begin, begin + count);
}

void CWSFrameDistiler::flush(ISocket& socket)
{
    switch (m_state)
    {
    case stInitialClient:
        startClientHandshake(socket);
        break;
    case stSendingRequest:
        sendHandshake(socket);
        break;
    case stSendingResponse:
        sendHandshake(socket);
        if (m_state == stOpen)
            sendFrames(socket);
        break;
    case stOpen:
        sendFrames(socket);
        break;
    case stClosing:
        sendFrames(socket);
        checkCloseTimeout();
        break;
    default:
        break;
    }
}

void CWSFrameDistiler::write(ISocket& socket, const std::shared_ptr<CMessage>& message)
{
    if (m_state == stClosing)
    {
        sendFrames(socket);
        checkCloseTimeout();
        return;
    }
    queueMessage(message);
    if (m_state == stOpen)
        sendFrames(socket);
    else if (m_state == stInitialClient)
        startClientHandshake(socket);
}

} // namespace Poker
