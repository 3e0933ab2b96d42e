#include "tvl/Net/MemoryBuffer.h"

#include <cstring>

#include "tvl/Core/Exception.h"
#include "tvl/Net/BigBuffersPool.h"
#include "tvl/Net/NetAssert.h"

namespace tvl {
namespace base {
namespace net {

const std::uint64_t CMemoryBuffer::INLINE_SIZE;
const std::uint64_t CMemoryBuffer::BIG_SIZE;
const std::uint64_t CMemoryBuffer::COMPACT_THRESHOLD;

static_assert(CMemoryBuffer::BIG_SIZE == CBigBuffersPool::BUFFER_SIZE,
              "a memory buffer's big store is one pool buffer");

CMemoryBuffer::CMemoryBuffer() : m_data(m_inline), m_capacity(INLINE_SIZE), m_writePos(0), m_readPos(0) {}

CMemoryBuffer::~CMemoryBuffer() {
    if (usesBigBuffer()) {
        if (CBigBuffersPool::isAlive()) {
            CBigBuffersPool::instance().returnBuffer(m_data);
        } else {
            delete[] m_data;
        }
    }
}

void CMemoryBuffer::advanceWrite(std::uint64_t n) {
    if (n > m_capacity - m_writePos) {
        m_writePos = 0;
        m_readPos = 0;
        releaseBigBuffer();
        throw ENetException("Memory buffer overflow");
    }
    m_writePos += n;
}

void CMemoryBuffer::advanceRead(std::uint64_t n) {
    if (n > m_writePos - m_readPos) {
        m_writePos = 0;
        m_readPos = 0;
        releaseBigBuffer();
        throw ENetException("Memory buffer underflow");
    }
    m_readPos += n;
}

void CMemoryBuffer::append(const void* bytes, std::uint64_t n) {
    if (n == 0) {
        return;
    }
    TVL_NET_ASSERT(bytes != nullptr);
    if (getFreeSize() < n && !usesBigBuffer()) {
        useBigBuffer();
    }
    if (getFreeSize() < n) {
        throw ELogicError("append: not enough space");
    }
    std::memcpy(m_data + m_writePos, bytes, static_cast<std::size_t>(n));
    advanceWrite(n);
}

void CMemoryBuffer::compact() {
    const std::uint64_t unread = getDataSize();
    if (usesBigBuffer() && unread <= COMPACT_THRESHOLD) {
        releaseBigBuffer();
        return;
    }
    if (unread > 0 && m_readPos > 0) {
        std::memmove(m_data, m_data + m_readPos, static_cast<std::size_t>(unread));
    }
    m_writePos = unread;
    m_readPos = 0;
}

void CMemoryBuffer::useBigBuffer() {
    const std::uint64_t unread = getDataSize();
    if (!usesBigBuffer()) {
        std::uint8_t* big = CBigBuffersPool::instance().takeBuffer();
        if (unread > 0) {
            std::memcpy(big, m_data + m_readPos, static_cast<std::size_t>(unread));
        }
        m_data = big;
        m_capacity = BIG_SIZE;
    } else if (m_readPos > 0 && unread > 0) {
        std::memmove(m_data, m_data + m_readPos, static_cast<std::size_t>(unread));
    }
    m_readPos = 0;
    m_writePos = unread;
}

void CMemoryBuffer::releaseBigBuffer() {
    if (!usesBigBuffer()) {
        return;
    }
    const std::uint64_t unread = getDataSize();
    if (unread > INLINE_SIZE) {
        throw ENetException("Cannot free Big Buffer. Data Too Long " +
                            CStringUtf8::fromUInt64(unread));
    }
    if (unread > 0) {
        std::memcpy(m_inline, m_data + m_readPos, static_cast<std::size_t>(unread));
    }
    std::uint8_t* big = m_data;
    m_data = m_inline;
    m_capacity = INLINE_SIZE;
    m_readPos = 0;
    m_writePos = unread;
    CBigBuffersPool::instance().returnBuffer(big);
}

void CMemoryBuffer::reset() {
    m_writePos = 0;
    m_readPos = 0;
    releaseBigBuffer();
}

}  // namespace net
}  // namespace base
}  // namespace tvl
