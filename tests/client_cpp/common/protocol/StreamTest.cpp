#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/Stream.h"

using namespace Poker;

TEST(OutStream, ZeroByteAreaRefusesEveryWrite) {
    COutStream out(nullptr, 0, 5);
    EXPECT_FALSE(out.hasError());
    out.writeByte(1);
    EXPECT_TRUE(out.hasError());
    EXPECT_EQ(out.getWrittenSize(), 0u);
    EXPECT_EQ(out.m_protocolVersion, 5u);
}

TEST(OutStream, ExactFitAndOverflowStayInsideTheArea) {
    struct Case {
        std::size_t area;
        std::size_t written;
        bool error;
    };
    const char source[] = "0123456789";
    for (const Case& c : {Case{10, 10, false}, Case{4, 4, true}, Case{11, 10, false}}) {
        SCOPED_TRACE(c.area);
        std::vector<char> memory(c.area + 2, '#'); // one guard byte on each side
        COutStream out(memory.data() + 1, c.area, 0);
        out.write(source, 10);
        EXPECT_EQ(out.hasError(), c.error);
        EXPECT_EQ(out.getWrittenSize(), c.written);
        EXPECT_EQ(std::string(memory.data() + 1, c.written), std::string(source, c.written));
        // Nothing before the area, and nothing after what was written.
        EXPECT_EQ(memory.front(), '#');
        EXPECT_EQ(std::string(memory.begin() + 1 + c.written, memory.end()), std::string(c.area - c.written + 1, '#'));
    }
}

TEST(OutStream, FailureStaysSet) {
    char area[2];
    COutStream out(area, sizeof area, 0);
    out.write("abc", 3);
    EXPECT_TRUE(out.hasError());
    out.writeByte('z');
    EXPECT_TRUE(out.hasError());
    EXPECT_EQ(out.getWrittenSize(), 2u);
}

TEST(InStream, ReadingExactlyTheDataIsNoErrorOneMoreIs) {
    const char data[] = {'a', 'b', 'c', 'd'};
    CInStream in(data, sizeof data, 0);
    EXPECT_EQ(in.getRemainingSize(), 4u);
    char got[4] = {};
    in.read(got, 4);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getReadSize(), 4u);
    EXPECT_EQ(in.getRemainingSize(), 0u);
    EXPECT_EQ(std::string(got, 4), "abcd");

    uint8_t byte = 0x5A;
    in.readByte(&byte);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getReadSize(), 4u);
    EXPECT_EQ(byte, 0x5A); // a failed read leaves the holder unchanged
}

TEST(InStream, ShortReadDeliversWhatRemainsAndFails) {
    const char data[] = {'x', 'y', 'z'};
    CInStream in(data, sizeof data, 0);
    char got[8] = {};
    in.read(got, 8);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getReadSize(), 3u);
    EXPECT_EQ(std::string(got, 3), "xyz");
    in.read(got, 1);
    EXPECT_EQ(in.getReadSize(), 3u);
}

TEST(InStream, SkipCountsBytesAndFailsPastTheEnd) {
    std::vector<char> data(10000, 'q');
    CInStream in(data.data(), data.size(), 0);
    in.skip(9000);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getReadSize(), 9000u);
    EXPECT_EQ(in.getRemainingSize(), 1000u);
    in.skip(5000);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(in.getReadSize(), 10000u);
}

TEST(InStream, SetErrorFailsLikeAReadPastTheEnd) {
    const char data[] = {'a'};
    CInStream in(data, sizeof data, 0);
    in.setError();
    EXPECT_TRUE(in.hasError());
    uint8_t byte = 7;
    in.readByte(&byte);
    EXPECT_EQ(byte, 7);
}

TEST(StreamWrappers, CallersStandardStreamOutlivesTheWrapper) {
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    {
        COutStream out(buffer, 42);
        out.write("hello", 5);
        EXPECT_FALSE(out.hasError());
        EXPECT_EQ(out.getWrittenSize(), 0u); // only counted over caller memory
    }
    buffer << " world";
    {
        CInStream in(buffer, 42);
        EXPECT_EQ(in.getRemainingSize(), 11u);
        char got[5];
        in.read(got, 5);
        EXPECT_EQ(std::string(got, 5), "hello");
        EXPECT_EQ(in.getRemainingSize(), 6u); // asking does not move the position
        in.read(got, 5);
        EXPECT_EQ(std::string(got, 5), " worl");
    }
    std::string rest;
    buffer >> rest;
    EXPECT_EQ(rest, "d");
}

// The stream over memory reads in place; over a standard stream it goes
// through that stream. Every sequence of reads must leave both in the same
// state: same bytes delivered, same targets left untouched, same failure.
TEST(InStream, MemoryAndStandardStreamAgreeOnEverySequence) {
    enum class Op { Byte, Read3, Read0, Skip2, Take2, SetError };
    const std::vector<std::vector<Op>> sequences = {
        {Op::Byte, Op::Byte, Op::Byte, Op::Byte, Op::Byte, Op::Byte},
        {Op::Read3, Op::Read3, Op::Byte},
        {Op::Read3, Op::Read0, Op::Byte, Op::Byte, Op::Read0},
        {Op::Skip2, Op::Skip2, Op::Skip2, Op::Byte},
        {Op::Take2, Op::Take2, Op::Take2, Op::Byte},
        {Op::Byte, Op::SetError, Op::Byte, Op::Read3, Op::Skip2},
        {Op::Take2, Op::Read3, Op::Read3, Op::Read0, Op::Byte},
    };
    const std::string data = "ABCDE";
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(s);
        std::stringstream buffer(data, std::ios::in | std::ios::binary);
        CInStream memory(data.data(), data.size(), 7);
        CInStream standard(buffer, 7);
        std::string gotMemory, gotStandard;
        for (const Op op : sequences[s]) {
            for (CInStream* in : {&memory, &standard}) {
                std::string& got = in == &memory ? gotMemory : gotStandard;
                char bytes[3] = {'#', '#', '#'};
                switch (op) {
                    case Op::Byte: {
                        uint8_t byte = '#';
                        in->readByte(&byte);
                        got += static_cast<char>(byte);
                        break;
                    }
                    case Op::Read3: in->read(bytes, 3); got.append(bytes, 3); break;
                    case Op::Read0: in->read(bytes, 0); got += '|'; break;
                    case Op::Skip2: in->skip(2); got += '-'; break;
                    case Op::Take2: {
                        // Only memory hands out bytes in place; a miss reads
                        // through read() as every wire reader does.
                        if (const uint8_t* p = in->take(2)) {
                            got.append(reinterpret_cast<const char*>(p), 2);
                        } else {
                            in->read(bytes, 2);
                            got.append(bytes, 2);
                        }
                        break;
                    }
                    case Op::SetError: in->setError(); break;
                }
                got += in->hasError() ? '!' : '.';
            }
        }
        EXPECT_EQ(gotMemory, gotStandard);
        EXPECT_EQ(memory.hasError(), standard.hasError());
    }
}

TEST(InStream, TakeHandsOutBytesInPlaceOnlyWhenAllAreThere) {
    const char data[] = {'a', 'b', 'c'};
    CInStream in(data, sizeof data, 0);
    const uint8_t* p = in.take(2);
    ASSERT_EQ(p, reinterpret_cast<const uint8_t*>(data)); // no copy
    EXPECT_EQ(in.getReadSize(), 2u);
    EXPECT_EQ(in.take(2), nullptr); // one byte left: nothing consumed
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getRemainingSize(), 1u);
    in.setError();
    EXPECT_EQ(in.take(1), nullptr);
    EXPECT_EQ(in.getRemainingSize(), 1u); // a failed stream still tells what is left

    std::stringstream buffer("xyz");
    CInStream standard(buffer, 0);
    EXPECT_EQ(standard.take(1), nullptr);
    EXPECT_EQ(standard.getRemainingSize(), 3u);
}

TEST(InStream, EmptyMemoryFailsOnTheFirstRead) {
    CInStream in(nullptr, 0, 0);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getRemainingSize(), 0u);
    char c = 'k';
    in.read(&c, 0);
    EXPECT_FALSE(in.hasError());
    in.read(&c, 1);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(c, 'k');
}
