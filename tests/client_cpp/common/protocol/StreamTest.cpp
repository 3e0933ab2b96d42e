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
