#include "tvl/Net/BigBuffersPool.h"

#include <atomic>
#include <cstring>

namespace tvl {
namespace base {
namespace net {

namespace {

std::atomic<bool> g_poolAlive(true);
std::atomic<CBigBuffersPool*> g_instance(nullptr);

std::uint8_t* nextOf(std::uint8_t* buffer) {
    std::uint8_t* next = nullptr;
    std::memcpy(&next, buffer, sizeof(next));
    return next;
}

void setNext(std::uint8_t* buffer, std::uint8_t* next) {
    std::memcpy(buffer, &next, sizeof(next));
}

}  // namespace

CBigBuffersPool& CBigBuffersPool::instance() {
    static CBigBuffersPool pool;
    // Recorded once, when the pool is made: its destructor then knows it is
    // the process-wide one, and callers on the hot path pay no store.
    static const bool recorded = (g_instance.store(&pool), true);
    (void)recorded;
    return pool;
}

bool CBigBuffersPool::isAlive() { return g_poolAlive.load(); }

CBigBuffersPool::CBigBuffersPool()
    : config::IInitializable("CBigBuffersPool"), m_freeList(nullptr), m_allocated(0), m_inUse(0) {}

CBigBuffersPool::~CBigBuffersPool() {
    freeIdleBuffers();
    if (this == g_instance.load()) {
        g_poolAlive.store(false);
    }
}

std::uint8_t* CBigBuffersPool::takeBuffer() {
    CMutexLocker lock(m_mutex);
    if (m_freeList == nullptr) {
        std::uint8_t* fresh = new std::uint8_t[BUFFER_SIZE];
        setNext(fresh, nullptr);
        m_freeList = fresh;
        ++m_allocated;
    }
    std::uint8_t* buffer = m_freeList;
    m_freeList = nextOf(buffer);
    ++m_inUse;
    return buffer;
}

void CBigBuffersPool::returnBuffer(std::uint8_t* buffer) {
    if (buffer == nullptr) {
        return;
    }
    CMutexLocker lock(m_mutex);
    setNext(buffer, m_freeList);
    m_freeList = buffer;
    --m_inUse;
}

void CBigBuffersPool::freeIdleBuffers() {
    CMutexLocker lock(m_mutex);
    while (m_freeList != nullptr) {
        std::uint8_t* next = nextOf(m_freeList);
        delete[] m_freeList;
        m_freeList = next;
    }
    m_allocated = 0;
}

void CBigBuffersPool::getCounters(std::uint64_t& allocated, std::uint64_t& inUse) {
    CMutexLocker lock(m_mutex);
    allocated = m_allocated;
    inUse = m_inUse;
}

void CBigBuffersPool::initialize() {
    std::uint8_t* taken[WARM_UP_COUNT];
    unsigned count = 0;
    try {
        for (; count < WARM_UP_COUNT; ++count) {
            taken[count] = takeBuffer();
        }
    } catch (...) {
        for (unsigned i = 0; i < count; ++i) {
            returnBuffer(taken[i]);
        }
        throw;
    }
    for (unsigned i = 0; i < count; ++i) {
        returnBuffer(taken[i]);
    }
}

void CBigBuffersPool::shutdown() { freeIdleBuffers(); }

}  // namespace net
}  // namespace base
}  // namespace tvl
