#include "common/protocol/Distiler.h"

#include "common/protocol/MessageFactory.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"

namespace Poker
{

using tvl::base::CStringUtf8;
using tvl::base::ELogicError;
using tvl::base::formatArg;
using tvl::base::net::ISocket;

namespace
{

tvl::base::logging::CLogger sm_logger("Poker.Commonserver.Distiler");

// A whole frame body is read into one buffer before it is parsed.
static_assert(kMaxBinaryFrameLength <= tvl::base::net::CMemoryBuffer::BIG_SIZE,
              "the longest binary frame fits in a pooled big buffer");

} // namespace

// ---------------------------------------------------------------------------
// CBaseDistiler

CBaseDistiler::CBaseDistiler(bool textMode) : m_textMode(textMode), m_protocolVersion(0)
{
}

bool CBaseDistiler::hasDataToWrite() const
{
    return m_writeBuffer.getWritePosition() != m_writeBuffer.getReadPosition();
}

void CBaseDistiler::flush(ISocket& socket)
{
    const uint64_t waiting = m_writeBuffer.getDataSize();
    if (waiting > 0)
    {
        const uint64_t sent = socket.send(m_writeBuffer.getData() + m_writeBuffer.getReadPosition(), waiting);
        m_writeBuffer.advanceRead(sent);
    }
    if (m_writeBuffer.getDataSize() == 0)
        m_writeBuffer.reset();
}

void CBaseDistiler::write(ISocket& socket, const std::shared_ptr<CMessage>& message)
{
    if (m_writeBuffer.getWritePosition() != 0 || m_writeBuffer.getReadPosition() != 0)
        throw ELogicError("Wrong state of writeBuffer");
    writeToBuffer(message);
    flush(socket);
}

void CBaseDistiler::resetWrite()
{
    m_writeBuffer.reset();
}

bool CBaseDistiler::isClosed() const
{
    return false;
}

bool CBaseDistiler::isTextMode() const
{
    return m_textMode;
}

void CBaseDistiler::setProtocolVersion(uint32_t version)
{
    m_protocolVersion = version;
}

// ---------------------------------------------------------------------------
// CRawDistiler

CRawDistiler::CRawDistiler() : CBaseDistiler(false), m_readState(rsLength), m_expectedLength(0)
{
}

void CRawDistiler::resetRead()
{
    m_readBuffer.reset();
    m_readState = rsLength;
}

std::shared_ptr<CMessage> CRawDistiler::read(ISocket& socket, const std::shared_ptr<IMessageSession>& session)
{
    if (m_readState == rsLength)
    {
        // Ask for no more than the rest of the length field, so that bytes of
        // the frame body stay in the socket until there is room for them.
        const uint64_t missing = 4 - m_readBuffer.getDataSize();
        m_readBuffer.advanceWrite(
            socket.recv(m_readBuffer.getData() + m_readBuffer.getWritePosition(), missing));
        if (m_readBuffer.getDataSize() < 4)
            return std::shared_ptr<CMessage>();

        const uint32_t length = detail::loadLE<uint32_t>(m_readBuffer.getData() + m_readBuffer.getReadPosition());
        m_expectedLength = length;
        m_readBuffer.reset();

        // The length is checked before any room is taken for it.
        if (length == 0)
            throw ELogicError("read: Binary message size is zero");
        if (length > kMaxBinaryFrameLength)
            throw ELogicError(formatArg("read: Binary message is too long: size=%1", length));

        if (m_readBuffer.getFreeSize() < length)
            m_readBuffer.useBigBuffer();
        m_readState = rsBody;
    }

    const uint64_t missing = m_expectedLength - m_readBuffer.getDataSize();
    if (missing > 0)
    {
        m_readBuffer.advanceWrite(
            socket.recv(m_readBuffer.getData() + m_readBuffer.getWritePosition(), missing));
        if (m_readBuffer.getDataSize() < m_expectedLength)
            return std::shared_ptr<CMessage>();
    }

    const uint8_t* frame = m_readBuffer.getData() + m_readBuffer.getReadPosition();
    CInStream stream(frame, m_expectedLength, m_protocolVersion);
    std::shared_ptr<CMessage> message;
    try
    {
        message = CMessageFactory::instance().readMessage(session, stream);
    }
    catch (...)
    {
        const unsigned lo = frame[0];
        const unsigned hi = m_expectedLength > 1 ? frame[1] : 0;
        resetRead();
        TVL_LOG_ERROR(sm_logger, formatArg("Error creating a message with type: (Lo: %1, hi: %2)", lo, hi));
        throw;
    }

    if (stream.hasError())
    {
        const uint64_t readSize = stream.getReadSize();
        // The frame cannot be read: start clean at the next length field.
        resetRead();
        throw ELogicError(formatArg("read: error in stream: msgType=%1, length=%2, size=%3",
                                    message->getType().getId(), m_expectedLength, readSize));
    }

    resetRead();
    return message;
}

void CRawDistiler::writeToBuffer(const std::shared_ptr<CMessage>& message)
{
    const uint64_t size = message->size(m_protocolVersion);
    const uint32_t typeId = message->getType().getId();

    auto fits = [this, size]() {
        const uint64_t room = m_writeBuffer.getFreeSize();
        return room >= 4 && room - 4 >= size;
    };
    if (!fits())
        m_writeBuffer.useBigBuffer();
    if (!fits())
    {
        m_writeBuffer.reset();
        throw ELogicError(formatArg("write: Binary message is too long: type=%1, length=%2", typeId, size));
    }

    detail::storeLE(m_writeBuffer.getData() + m_writeBuffer.getWritePosition(), uint32_t(size));
    m_writeBuffer.advanceWrite(4);

    COutStream stream(m_writeBuffer.getData() + m_writeBuffer.getWritePosition(), size_t(size), m_protocolVersion);
    try
    {
        message->write(stream);
    }
    catch (...)
    {
        m_writeBuffer.reset();
        throw;
    }

    // A message whose body disagrees with its size must never reach the wire:
    // the length field alone would desynchronise the peer.
    if (stream.hasError())
    {
        const uint64_t written = stream.getWrittenSize();
        m_writeBuffer.reset();
        throw ELogicError(
            formatArg("write: error in out stream: msgType=%1, length=%2, size=%3", typeId, size, written));
    }
    if (stream.getWrittenSize() != size)
    {
        const uint64_t written = stream.getWrittenSize();
        m_writeBuffer.reset();
        throw ELogicError(formatArg("write: serialized size not equal calculated msg size: msgType=%1, length=%2, size=%3",
                                    typeId, size, written));
    }
    m_writeBuffer.advanceWrite(size);
}

} // namespace Poker
