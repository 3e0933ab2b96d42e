#include "common/protocol/MemoryBufferedFakeSocket.h"

#include "tvl/Core/Exception.h"

#include <algorithm>
#include <cstring>

namespace Poker
{

using tvl::base::CStringUtf8;
using tvl::base::net::ESocketState;
using tvl::base::net::ISocket;

namespace
{
const CStringUtf8 sm_emptyAddress;
}

std::int32_t CMemoryBufferedFakeSocket::getHandle() const
{
    return 0;
}

const CStringUtf8& CMemoryBufferedFakeSocket::getRemoteAddress()
{
    return sm_emptyAddress;
}

std::uint32_t CMemoryBufferedFakeSocket::getRemotePort()
{
    return 0;
}

const CStringUtf8& CMemoryBufferedFakeSocket::getLocalAddress()
{
    return sm_emptyAddress;
}

std::uint32_t CMemoryBufferedFakeSocket::getLocalPort()
{
    return 0;
}

bool CMemoryBufferedFakeSocket::isBound() const
{
    return true;
}

void CMemoryBufferedFakeSocket::bind(const CStringUtf8&, std::uint32_t)
{
}

std::int32_t CMemoryBufferedFakeSocket::setLinger(bool, std::int32_t)
{
    return 0;
}

void CMemoryBufferedFakeSocket::setNonBlockMode(bool)
{
}

bool CMemoryBufferedFakeSocket::connect(const CStringUtf8&, std::uint32_t)
{
    return true;
}

bool CMemoryBufferedFakeSocket::checkConnect()
{
    return true;
}

void CMemoryBufferedFakeSocket::disconnect()
{
}

std::uint64_t CMemoryBufferedFakeSocket::send(const void* bytes, std::uint64_t length)
{
    m_out.append(bytes, length);
    return length;
}

std::uint64_t CMemoryBufferedFakeSocket::recv(void* bytes, std::uint64_t length)
{
    const std::uint64_t count = std::min(length, m_in.getDataSize());
    if (count == 0)
        return 0;
    std::memcpy(bytes, m_in.getData() + m_in.getReadPosition(), count);
    m_in.advanceRead(count);
    return count;
}

std::int32_t CMemoryBufferedFakeSocket::getLastIOReturnCode() const
{
    return 0;
}

std::int32_t CMemoryBufferedFakeSocket::getLastResultCode() const
{
    return 0;
}

void CMemoryBufferedFakeSocket::listen()
{
}

std::shared_ptr<ISocket> CMemoryBufferedFakeSocket::accept()
{
    throw tvl::base::ELogicError("should never be called");
}

bool CMemoryBufferedFakeSocket::checkAccept()
{
    return true;
}

ESocketState CMemoryBufferedFakeSocket::getState() const
{
    return tvl::base::net::ssConnected;
}

bool CMemoryBufferedFakeSocket::isDisconnected() const
{
    return false;
}

bool CMemoryBufferedFakeSocket::isClosing() const
{
    return false;
}

bool CMemoryBufferedFakeSocket::isConnected() const
{
    return true;
}

bool CMemoryBufferedFakeSocket::isConnecting() const
{
    return false;
}

bool CMemoryBufferedFakeSocket::isIPv6() const
{
    return false;
}

CStringUtf8 CMemoryBufferedFakeSocket::getCompressionName() const
{
    return CStringUtf8();
}

bool CMemoryBufferedFakeSocket::isDataToReadAvailable()
{
    return m_in.getDataSize() > 0;
}

void CMemoryBufferedFakeSocket::appendInput(const void* bytes, std::uint64_t length)
{
    m_in.append(bytes, length);
}

void CMemoryBufferedFakeSocket::appendInputTerminator()
{
    const std::uint8_t zero = 0;
    m_in.append(&zero, 1);
}

bool CMemoryBufferedFakeSocket::outputEndsWithZero() const
{
    return m_out.getDataSize() > 0 && m_out.getData()[m_out.getWritePosition() - 1] == 0;
}

} // namespace Poker
