#pragma once

// A byte buffer for frames: small contents live in a store inside the object,
// larger ones borrow a 4 MiB buffer from the process-wide pool and give it
// back as soon as the bytes fit inside again.
//
// Users write at getData() + getWritePosition() (at most getFreeSize() bytes)
// and call advanceWrite; they read at getData() + getReadPosition() (at most
// getDataSize() bytes) and call advanceRead.

#include <cstdint>

namespace tvl {
namespace base {
namespace net {

class CMemoryBuffer {
public:
    static const std::uint64_t INLINE_SIZE = 5120;
    static const std::uint64_t BIG_SIZE = 4194304;
    // At most this many unread bytes make compact move back to the inline store.
    static const std::uint64_t COMPACT_THRESHOLD = 1024;

    CMemoryBuffer();
    ~CMemoryBuffer();

    CMemoryBuffer(const CMemoryBuffer&) = delete;
    CMemoryBuffer& operator=(const CMemoryBuffer&) = delete;

    std::uint8_t* getData() { return m_data; }
    const std::uint8_t* getData() const { return m_data; }
    std::uint64_t getCapacity() const { return m_capacity; }
    std::uint64_t getWritePosition() const { return m_writePos; }
    std::uint64_t getReadPosition() const { return m_readPos; }
    // The unread bytes.
    std::uint64_t getDataSize() const { return m_writePos - m_readPos; }
    // The room left after the write position.
    std::uint64_t getFreeSize() const { return m_capacity - m_writePos; }
    bool usesBigBuffer() const { return m_data != m_inline; }

    // Raises ENetException "Memory buffer overflow" past the capacity, after
    // emptying the buffer.
    void advanceWrite(std::uint64_t n);
    // Raises ENetException "Memory buffer underflow" past the write position,
    // after emptying the buffer.
    void advanceRead(std::uint64_t n);
    // Copies n bytes to the write position, switching from the inline store
    // to a big buffer when they do not fit; raises ELogicError
    // "append: not enough space" when even a big buffer has no room.
    void append(const void* bytes, std::uint64_t n);
    // Moves the unread bytes to the start of the store; a big buffer holding
    // at most COMPACT_THRESHOLD unread bytes is given back instead.
    void compact();
    // Makes sure a big buffer is active, with the unread bytes at its start.
    void useBigBuffer();
    // Makes the inline store active again, keeping the unread bytes; raises
    // ENetException when they do not fit.
    void releaseBigBuffer();
    // Empties the buffer: both positions 0 and the inline store active.
    void reset();

private:
    std::uint8_t* m_data;
    std::uint64_t m_capacity;
    std::uint64_t m_writePos;
    std::uint64_t m_readPos;
    std::uint8_t m_inline[INLINE_SIZE];
};

}  // namespace net
}  // namespace base
}  // namespace tvl
