#include "FrameFixtures.h"

#include "common/protocol/Clock.h"
#include "common/protocol/Distiler.h"
#include "tvl/Core/Exception.h"

#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <chrono>
#include <string>

using namespace frametest;
using Poker::CMessage;
using Poker::CRawDistiler;

namespace
{

class RawDistilerTest : public ::testing::Test
{
protected:
    RawDistilerTest()
    {
        factory();
        distiler.setProtocolVersion(kVersion);
    }

    std::shared_ptr<CMessage> readFrom(const std::string& bytes)
    {
        socket.input = bytes;
        socket.readPos = 0;
        return distiler.read(socket, nullptr);
    }


    CRawDistiler distiler;
    CScriptSocket socket;
};

// A message that reports a size other than what it writes.
class CMisSizedMessage : public CMessage
{
public:
    CMisSizedMessage(const Poker::CMessageType& type, int64_t delta) : CMessage(type, nullptr, 9), m_delta(delta) {}
    uint64_t size(uint32_t version) const override { return uint64_t(int64_t(CMessage::size(version)) + m_delta); }

private:
    int64_t m_delta;
};

} // namespace

TEST_F(RawDistilerTest, WritesTheExactFrameBytes)
{
    distiler.write(socket, makeChat(0x01020304, 5, "hi"));
    // length 14, type 2001 (0x07d1), id, seat 5, string "hi" with a 16-bit length
    EXPECT_EQ(hex(socket.output), "0e000000"
                                  "d107"
                                  "04030201"
                                  "05000000"
                                  "0200"
                                  "6869");
    EXPECT_FALSE(distiler.hasDataToWrite());

    const std::shared_ptr<CMessage> back = readFrom(socket.output);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getType().getId(), uint32_t(kChat));
    EXPECT_EQ(back->getId(), 0x01020304u);
    EXPECT_EQ(chatSeat(*back), 5u);
    EXPECT_EQ(chatText(*back), "hi");
}

TEST_F(RawDistilerTest, AssemblesAFrameSplitAtEveryByteBoundary)
{
    const std::string frame = frameOf(*makeChat(77, 3, "split me"));
    for (size_t cut = 0; cut <= frame.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        socket.input = frame.substr(0, cut);
        socket.readPos = 0;
        std::shared_ptr<CMessage> message = distiler.read(socket, nullptr);
        if (cut < frame.size())
        {
            EXPECT_FALSE(message);
            socket.input = frame.substr(cut);
            socket.readPos = 0;
            message = distiler.read(socket, nullptr);
        }
        ASSERT_TRUE(message);
        EXPECT_EQ(message->getId(), 77u);
        EXPECT_EQ(chatText(*message), "split me");
    }
}

TEST_F(RawDistilerTest, OneBytePerReadCallCompletesOnlyOnTheLastByte)
{
    const std::string frame = frameOf(*makeChat(5, 1, "slow"));
    for (size_t i = 0; i + 1 < frame.size(); ++i)
    {
        socket.input += frame[i];
        ASSERT_FALSE(distiler.read(socket, nullptr)) << i;
    }
    socket.input += frame.back();
    const std::shared_ptr<CMessage> message = distiler.read(socket, nullptr);
    ASSERT_TRUE(message);
    EXPECT_EQ(chatText(*message), "slow");
}

TEST_F(RawDistilerTest, SeveralFramesInOneReadComeOutOneByOneWithoutTakingTheNext)
{
    const std::string first = frameOf(*makeChat(1, 1, "one"));
    const std::string second = frameOf(*makeChat(2, 2, "two"));
    const std::string third = frameOf(*factory().createInstance(kBlank));
    socket.input = first + second + third;

    std::shared_ptr<CMessage> m = distiler.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "one");
    // Bytes of the following frames are still in the socket.
    EXPECT_EQ(socket.unread(), second + third);

    m = distiler.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "two");
    m = distiler.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getType().getId(), uint32_t(kBlank));
    EXPECT_FALSE(distiler.read(socket, nullptr));
}

TEST_F(RawDistilerTest, RefusesLengthsOutsideTheLimitWithoutTakingABuffer)
{
    struct Case
    {
        uint32_t length;
        const char* error;
    } cases[] = {
        {0, "read: Binary message size is zero"},
        {4194305, "read: Binary message is too long: size=4194305"},
        {0xFFFFFFFFu, "read: Binary message is too long: size=4294967295"},
    };
    const std::string good = frameOf(*makeChat(8, 8, "after"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const uint64_t before = bigBuffersInUse();
        EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { readFrom(le32(c.length) + good); }), c.error);
        EXPECT_EQ(bigBuffersInUse(), before);
        // Only the length field was taken; the reader starts again cleanly.
        EXPECT_EQ(socket.unread(), good);
        const std::shared_ptr<CMessage> m = distiler.read(socket, nullptr);
        ASSERT_TRUE(m);
        EXPECT_EQ(chatText(*m), "after");
    }
}

TEST_F(RawDistilerTest, AcceptsTheLargestLength)
{
    const uint64_t before = bigBuffersInUse();
    EXPECT_FALSE(readFrom(le32(4194304) + std::string(100, '\0')));
    EXPECT_EQ(bigBuffersInUse(), before + 1);
    distiler.resetRead();
    EXPECT_EQ(bigBuffersInUse(), before);

    // A frame of the largest length fills the big buffer exactly.
    const std::string body = frameOf(*makeBulk(6, 4194300)).substr(4) + "tail";
    ASSERT_EQ(body.size(), 4194304u);
    const std::shared_ptr<CMessage> m = readFrom(le32(4194304) + body);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->getId(), 6u);
    EXPECT_EQ(bigBuffersInUse(), before);
}

TEST_F(RawDistilerTest, LargeMessagesRoundTripThroughABigBuffer)
{
    const std::shared_ptr<CMessage> big = makeBulk(42, 4194300);
    ASSERT_EQ(big->size(kVersion), 4194300u);
    const uint64_t before = bigBuffersInUse();
    distiler.write(socket, big);
    EXPECT_EQ(socket.output.size(), 4194304u);
    EXPECT_EQ(bigBuffersInUse(), before);

    const std::shared_ptr<CMessage> back = readFrom(socket.output);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getId(), 42u);
    EXPECT_EQ(back->size(kVersion), 4194300u);
    EXPECT_EQ(bigBuffersInUse(), before);
}

TEST_F(RawDistilerTest, SurplusBytesInAFrameAreDropped)
{
    const std::string frame = frameOf(*makeChat(3, 4, "x"));
    const std::string body = frame.substr(4) + "surplus";
    const std::string next = frameOf(*makeChat(4, 5, "next"));
    const std::shared_ptr<CMessage> m = readFrom(le32(uint32_t(body.size())) + body + next);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "x");
    const std::shared_ptr<CMessage> n = distiler.read(socket, nullptr);
    ASSERT_TRUE(n);
    EXPECT_EQ(chatText(*n), "next");
}

TEST_F(RawDistilerTest, AFrameShorterThanItsMessageFailsWithTheStreamText)
{
    const std::string frame = frameOf(*makeChat(3, 4, "truncated"));
    const std::string body = frame.substr(4, 13); // type, id, seat, the string's length and 1 of its 9 bytes
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { readFrom(le32(13) + body); }),
              "read: error in stream: msgType=2001, length=13, size=13");
    // The broken frame is gone; the next one reads.
    socket.input = frameOf(*makeChat(5, 5, "ok"));
    socket.readPos = 0;
    const std::shared_ptr<CMessage> m = distiler.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "ok");
}

TEST_F(RawDistilerTest, AnUnknownTypeFailsWithTheFactoryTextAndReadingGoesOn)
{
    const std::string unknown = le32(6) + std::string("\xfe\xca", 2) + le32(1);
    const std::string good = frameOf(*makeChat(5, 5, "ok"));
    const std::string text = "[Poker.Commonserver.Distiler] Error creating a message with type: (Lo: 254, hi: 202)";
    const size_t logged = countInLog(text);
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { readFrom(unknown + good); }),
              "CMessageFactory::createInstance. Trying create message of unknown type 51966");
    EXPECT_EQ(countInLog(text), logged + 1);
    const std::shared_ptr<CMessage> m = distiler.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "ok");
}

TEST_F(RawDistilerTest, PartialSendsWaitForFlushAndRefuseASecondWrite)
{
    const std::string expected = frameOf(*makeChat(11, 2, "partial"));
    socket.sendChunk = 5;
    distiler.write(socket, makeChat(11, 2, "partial"));
    EXPECT_EQ(socket.output.size(), 5u);
    EXPECT_TRUE(distiler.hasDataToWrite());

    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { distiler.write(socket, makeChat(12, 2, "second")); }), "Wrong state of writeBuffer");
    EXPECT_EQ(socket.output.size(), 5u);

    while (distiler.hasDataToWrite())
        distiler.flush(socket);
    EXPECT_EQ(socket.output, expected);

    socket.sendChunk = UINT64_MAX;
    distiler.write(socket, makeChat(12, 2, "second"));
    EXPECT_EQ(socket.output, expected + frameOf(*makeChat(12, 2, "second")));
}

TEST_F(RawDistilerTest, ResetWriteDropsUnsentBytes)
{
    socket.sendChunk = 3;
    distiler.write(socket, makeChat(1, 1, "dropped"));
    distiler.resetWrite();
    EXPECT_FALSE(distiler.hasDataToWrite());
    socket.sendChunk = UINT64_MAX;
    socket.output.clear();
    distiler.write(socket, makeChat(2, 2, "kept"));
    EXPECT_EQ(socket.output, frameOf(*makeChat(2, 2, "kept")));
}

TEST_F(RawDistilerTest, RefusesMessagesTooLongOrMisSized)
{
    const std::shared_ptr<CMessage> tooLong = makeBulk(1, 4194301);
    ASSERT_EQ(tooLong->size(kVersion), 4194301u);
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { distiler.write(socket, tooLong); }),
              "write: Binary message is too long: type=2003, length=4194301");
    EXPECT_FALSE(distiler.hasDataToWrite());

    const Poker::CMessageType& type = *factory().findType(kBlank);
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { distiler.write(socket, std::make_shared<CMisSizedMessage>(type, -1)); }),
              "write: error in out stream: msgType=2002, length=5, size=5");
    EXPECT_FALSE(distiler.hasDataToWrite());
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { distiler.write(socket, std::make_shared<CMisSizedMessage>(type, +2)); }),
              "write: serialized size not equal calculated msg size: msgType=2002, length=8, size=6");
    // Nothing of the refused messages reached the socket, not even a length.
    EXPECT_FALSE(distiler.hasDataToWrite());
    EXPECT_EQ(socket.output, "");

    distiler.write(socket, makeChat(3, 3, "fine"));
    EXPECT_EQ(socket.output, frameOf(*makeChat(3, 3, "fine")));
}

TEST_F(RawDistilerTest, ReportsItsModes)
{
    EXPECT_FALSE(distiler.isClosed());
    EXPECT_FALSE(distiler.isTextMode());
    EXPECT_EQ(distiler.getProtocolVersion(), kVersion);
}

TEST(Clock, MicrosecondsSinceTheEpoch)
{
    EXPECT_EQ(Poker::getTicksPerSecond(), 1000000);
    const auto system = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const uint64_t ours = Poker::getTimeMicroseconds();
    EXPECT_LT(std::llabs(int64_t(ours) - int64_t(system)), 1000000);
}
