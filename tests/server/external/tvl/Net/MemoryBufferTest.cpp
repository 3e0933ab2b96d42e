#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tvl/Core/Exception.h"
#include "tvl/Net/BigBuffersPool.h"
#include "tvl/Net/MemoryBuffer.h"

using tvl::base::ELogicError;
using tvl::base::net::CBigBuffersPool;
using tvl::base::net::CMemoryBuffer;
using tvl::base::net::ENetException;

namespace {

std::vector<std::uint8_t> pattern(std::size_t n, unsigned seed = 1) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>((i * 31 + seed) & 0xFF);
    }
    return bytes;
}

std::uint64_t poolInUse() {
    std::uint64_t allocated = 0;
    std::uint64_t inUse = 0;
    CBigBuffersPool::instance().getCounters(allocated, inUse);
    return inUse;
}

// Fills the buffer through its direct-write interface.
void writeDirect(CMemoryBuffer& buffer, const std::vector<std::uint8_t>& bytes) {
    ASSERT_LE(bytes.size(), buffer.getFreeSize());
    std::memcpy(buffer.getData() + buffer.getWritePosition(), bytes.data(), bytes.size());
    buffer.advanceWrite(bytes.size());
}

std::vector<std::uint8_t> unread(const CMemoryBuffer& buffer) {
    const std::uint8_t* start = buffer.getData() + buffer.getReadPosition();
    return std::vector<std::uint8_t>(start, start + buffer.getDataSize());
}


}  // namespace

TEST(BigBuffersPool, ReusesReturnedBufferAndCounts) {
    CBigBuffersPool pool;
    std::uint64_t allocated = 9;
    std::uint64_t inUse = 9;
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(0u, allocated);
    EXPECT_EQ(0u, inUse);

    std::uint8_t* first = pool.takeBuffer();
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(1u, allocated);
    EXPECT_EQ(1u, inUse);
    first[CBigBuffersPool::BUFFER_SIZE - 1] = 0x5A;  // the whole size is usable

    pool.returnBuffer(first);
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(1u, allocated);
    EXPECT_EQ(0u, inUse);

    EXPECT_EQ(first, pool.takeBuffer());
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(1u, allocated);
    EXPECT_EQ(1u, inUse);
    pool.returnBuffer(first);
}

TEST(BigBuffersPool, WarmUpFillsFreeListAndShutdownEmptiesIt) {
    CBigBuffersPool pool;
    tvl::base::config::IInitializable& service = pool;
    EXPECT_STREQ("CBigBuffersPool", service.getName().c_str());
    service.initialize();
    std::uint64_t allocated = 0;
    std::uint64_t inUse = 0;
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(32u, allocated);
    EXPECT_EQ(0u, inUse);

    std::vector<std::uint8_t*> taken;
    for (int i = 0; i < 32; ++i) {
        taken.push_back(pool.takeBuffer());
    }
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(32u, allocated) << "the next 32 takes allocate nothing";
    EXPECT_EQ(32u, inUse);

    // Freeing idle buffers while some are out resets the allocated count
    // only; the ones still out come back to the free list later.
    pool.freeIdleBuffers();
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(0u, allocated);
    EXPECT_EQ(32u, inUse);
    for (std::uint8_t* b : taken) {
        pool.returnBuffer(b);
    }
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(0u, inUse);
    EXPECT_EQ(taken.back(), pool.takeBuffer()) << "returned buffers are reused last-in first-out";
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(0u, allocated);
    pool.returnBuffer(taken.back());
    service.shutdown();
    pool.getCounters(allocated, inUse);
    EXPECT_EQ(0u, allocated);
    EXPECT_EQ(0u, inUse);
}

TEST(MemoryBuffer, NewBufferIsInlineAndEmpty) {
    const std::uint64_t before = poolInUse();
    {
        CMemoryBuffer buffer;
        EXPECT_EQ(5120u, buffer.getCapacity());
        EXPECT_EQ(0u, buffer.getReadPosition());
        EXPECT_EQ(0u, buffer.getWritePosition());
        EXPECT_FALSE(buffer.usesBigBuffer());
    }
    EXPECT_EQ(before, poolInUse());
}

TEST(MemoryBuffer, DirectWriteAndReadKeepBytesInOrder) {
    CMemoryBuffer buffer;
    const auto bytes = pattern(300);
    writeDirect(buffer, bytes);
    EXPECT_EQ(300u, buffer.getDataSize());
    EXPECT_EQ(5120u - 300u, buffer.getFreeSize());
    buffer.advanceRead(100);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 100, bytes.end()), unread(buffer));
}

TEST(MemoryBuffer, OverflowAndUnderflowEmptyTheBuffer) {
    struct Case {
        const char* name;
        std::function<void(CMemoryBuffer&)> action;
        const char* message;
        bool startBig;
    };
    const std::vector<Case> cases = {
        {"write past inline capacity", [](CMemoryBuffer& b) { b.advanceWrite(5121); },
         "Memory buffer overflow", false},
        {"read from empty", [](CMemoryBuffer& b) { b.advanceRead(1); }, "Memory buffer underflow",
         false},
        {"read past written", [](CMemoryBuffer& b) { b.advanceWrite(10); b.advanceRead(11); },
         "Memory buffer underflow", false},
        {"write past big capacity",
         [](CMemoryBuffer& b) { b.advanceWrite(CMemoryBuffer::BIG_SIZE - 10); b.advanceWrite(11); },
         "Memory buffer overflow", true},
        {"huge write does not wrap around",
         [](CMemoryBuffer& b) { b.advanceWrite(10); b.advanceWrite(~std::uint64_t(0) - 5); },
         "Memory buffer overflow", false},
    };
    const std::uint64_t before = poolInUse();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryBuffer buffer;
        if (c.startBig) {
            buffer.useBigBuffer();
        }
        EXPECT_EQ(c.message, testsupport::whatOf<ENetException>([&] { c.action(buffer); }));
        EXPECT_EQ(0u, buffer.getReadPosition());
        EXPECT_EQ(0u, buffer.getWritePosition());
        EXPECT_FALSE(buffer.usesBigBuffer());
        EXPECT_EQ(before, poolInUse());
    }
}

TEST(MemoryBuffer, UseBigBufferMovesUnreadBytesToItsStart) {
    CMemoryBuffer buffer;
    const auto bytes = pattern(150);
    writeDirect(buffer, bytes);
    buffer.advanceRead(50);
    const std::uint64_t before = poolInUse();

    buffer.useBigBuffer();
    EXPECT_TRUE(buffer.usesBigBuffer());
    EXPECT_EQ(CMemoryBuffer::BIG_SIZE, buffer.getCapacity());
    EXPECT_EQ(0u, buffer.getReadPosition());
    EXPECT_EQ(100u, buffer.getWritePosition());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 50, bytes.end()), unread(buffer));
    EXPECT_EQ(before + 1, poolInUse());

    // Again on a big buffer: only compacts.
    buffer.advanceRead(40);
    buffer.useBigBuffer();
    EXPECT_EQ(before + 1, poolInUse());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 90, bytes.end()), unread(buffer));
    EXPECT_EQ(0u, buffer.getReadPosition());
}

TEST(MemoryBuffer, CompactReturnsBigBufferAtThreshold) {
    struct Case {
        std::uint64_t unread;
        bool staysBig;
    };
    for (const Case& c : {Case{1024, false}, Case{1025, true}, Case{0, false}}) {
        SCOPED_TRACE(c.unread);
        CMemoryBuffer buffer;
        const auto bytes = pattern(8000, 7);
        buffer.append(bytes.data(), bytes.size());
        ASSERT_TRUE(buffer.usesBigBuffer());
        buffer.advanceRead(8000 - c.unread);
        const std::uint64_t before = poolInUse();
        buffer.compact();
        EXPECT_EQ(c.staysBig, buffer.usesBigBuffer());
        EXPECT_EQ(c.staysBig ? before : before - 1, poolInUse());
        EXPECT_EQ(0u, buffer.getReadPosition());
        EXPECT_EQ(c.unread, buffer.getWritePosition());
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - static_cast<long>(c.unread), bytes.end()),
                  unread(buffer));
    }
}

TEST(MemoryBuffer, CompactOnInlineStoreMovesBytesToStart) {
    CMemoryBuffer buffer;
    const auto bytes = pattern(5000);
    writeDirect(buffer, bytes);
    buffer.advanceRead(4000);
    EXPECT_EQ(120u, buffer.getFreeSize());
    buffer.compact();
    EXPECT_EQ(4120u, buffer.getFreeSize());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4000, bytes.end()), unread(buffer));
}

TEST(MemoryBuffer, ReleaseBigBufferOnlyWhenBytesFitInline) {
    {
        CMemoryBuffer buffer;
        const auto bytes = pattern(5120);
        buffer.useBigBuffer();
        writeDirect(buffer, bytes);
        buffer.releaseBigBuffer();
        EXPECT_FALSE(buffer.usesBigBuffer());
        EXPECT_EQ(5120u, buffer.getCapacity());
        EXPECT_EQ(bytes, unread(buffer));
    }
    {
        CMemoryBuffer buffer;
        const auto bytes = pattern(5121);
        buffer.useBigBuffer();
        writeDirect(buffer, bytes);
        EXPECT_EQ("Cannot free Big Buffer. Data Too Long 5121",
                  testsupport::whatOf<ENetException>([&] { buffer.releaseBigBuffer(); }));
        EXPECT_TRUE(buffer.usesBigBuffer());
        EXPECT_EQ(bytes, unread(buffer));
    }
}

TEST(MemoryBuffer, AppendGrowsIntoBigBufferAndRefusesBeyondIt) {
    CMemoryBuffer buffer;
    const auto head = pattern(100, 3);
    buffer.append(head.data(), head.size());
    buffer.advanceRead(60);
    const auto bytes = pattern(6000, 5);
    buffer.append(bytes.data(), bytes.size());
    EXPECT_TRUE(buffer.usesBigBuffer());
    std::vector<std::uint8_t> expected(head.begin() + 60, head.end());
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(expected, unread(buffer));

    CMemoryBuffer other;
    std::vector<std::uint8_t> tooMuch(CMemoryBuffer::BIG_SIZE + 1);
    EXPECT_EQ("append: not enough space",
              testsupport::whatOf<ELogicError>([&] { other.append(tooMuch.data(), tooMuch.size()); }));
    EXPECT_EQ(0u, other.getDataSize());

    // A big buffer is not compacted by append: consumed room at the start
    // is not reused until the caller compacts.
    CMemoryBuffer full;
    std::vector<std::uint8_t> big(CMemoryBuffer::BIG_SIZE);
    full.append(big.data(), big.size());
    full.advanceRead(CMemoryBuffer::BIG_SIZE - 2000);
    const std::uint8_t one = 1;
    EXPECT_EQ("append: not enough space", testsupport::whatOf<ELogicError>([&] { full.append(&one, 1); }));
    full.compact();
    full.append(&one, 1);
    EXPECT_EQ(2001u, full.getDataSize());
}

TEST(MemoryBuffer, DestructionAndResetReturnTheBigBuffer) {
    const std::uint64_t before = poolInUse();
    {
        CMemoryBuffer buffer;
        buffer.useBigBuffer();
        EXPECT_EQ(before + 1, poolInUse());
    }
    EXPECT_EQ(before, poolInUse());

    CMemoryBuffer buffer;
    const auto bytes = pattern(7000);
    buffer.append(bytes.data(), bytes.size());
    buffer.reset();
    EXPECT_FALSE(buffer.usesBigBuffer());
    EXPECT_EQ(0u, buffer.getDataSize());
    EXPECT_EQ(before, poolInUse());
}
