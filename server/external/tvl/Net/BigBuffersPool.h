#pragma once

// The process-wide pool of 4 MiB buffers lent to memory buffers. Returned
// buffers wait on a free list for reuse instead of going back to the system.

#include <cstdint>

#include "tvl/Core/Mutex.h"
#include "tvl/System/LibraryInit.h"

namespace tvl {
namespace base {
namespace net {

class CBigBuffersPool : public config::IInitializable {
public:
    static const std::uint64_t BUFFER_SIZE = 4194304;
    static const unsigned WARM_UP_COUNT = 32;

    // The pool, created on first use (thread-safe) and destroyed at exit.
    static CBigBuffersPool& instance();

    CBigBuffersPool();
    ~CBigBuffersPool() override;

    CBigBuffersPool(const CBigBuffersPool&) = delete;
    CBigBuffersPool& operator=(const CBigBuffersPool&) = delete;

    std::uint8_t* takeBuffer();
    void returnBuffer(std::uint8_t* buffer);
    // Frees every buffer on the free list and sets the allocated count to 0.
    void freeIdleBuffers();
    void getCounters(std::uint64_t& allocated, std::uint64_t& inUse);

    // Warm-up: takes WARM_UP_COUNT buffers and returns them all.
    void initialize() override;
    // Frees the idle buffers.
    void shutdown() override;

    // False once the process-wide pool has been destroyed at exit; buffers
    // still held then are freed by their holders.
    static bool isAlive();

private:
    std::uint8_t* m_freeList;
    CRecursiveMutex m_mutex;
    std::uint64_t m_allocated;
    std::uint64_t m_inUse;
};

}  // namespace net
}  // namespace base
}  // namespace tvl
