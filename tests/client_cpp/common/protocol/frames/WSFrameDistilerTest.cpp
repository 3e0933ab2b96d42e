#include "FrameFixtures.h"

#include "common/protocol/Base64.h"
#include "common/protocol/Clock.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/WSFrame.h"
#include "common/protocol/WSFrameDistiler.h"
#include "tvl/Core/Exception.h"
#include "tvl/Net/MemoryBuffer.h"

#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <regex>
#include <string>
#include <vector>

using namespace frametest;
using Poker::CMessage;
using Poker::CRawDistiler;
using Poker::CWSFrameDistiler;
namespace ws = Poker::ws;

namespace
{

const uint64_t kSecond = 1000000;

// A distiller whose clock the test moves.
class CClockedDistiler : public CWSFrameDistiler
{
public:
    CClockedDistiler(ERole role, const char* path = "")
        : CWSFrameDistiler(role, new CRawDistiler, path), clock(Poker::getTimeMicroseconds())
    {
        resetRead(); // restart the handshake clock on the test's clock
        setProtocolVersion(kVersion);
    }

    uint64_t clock;

protected:
    uint64_t now() const override { return clock; }
};

struct SFrame
{
    bool fin;
    uint8_t opcode;
    bool masked;
    std::string payload; // unmasked
};

// Splits bytes into WebSocket frames; what is left incomplete stays out.
std::vector<SFrame> parseFrames(const std::string& bytes)
{
    std::vector<SFrame> frames;
    size_t pos = 0;
    for (;;)
    {
        ws::SFrameHeader h;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + pos;
        const size_t n = bytes.size() - pos;
        if (!ws::parseFrameHeader(p, n, h) || !ws::isFrameComplete(h, n))
            break;
        std::string payload(bytes, pos + h.headerSize, size_t(h.payloadLength));
        if (h.masked)
            ws::applyMask(reinterpret_cast<uint8_t*>(&payload[0]), payload.size(), h.mask);
        frames.push_back({h.fin, h.opcode, h.masked, payload});
        pos += h.headerSize + size_t(h.payloadLength);
    }
    return frames;
}

std::string wsFrame(uint8_t opcode, const std::string& payload, bool masked, bool fin = true)
{
    const uint8_t key[4] = {0x11, 0x22, 0x33, 0x44};
    uint8_t header[ws::kMaxFrameHeaderSize];
    const size_t size = ws::writeFrameHeader(header, opcode, payload.size(), masked ? key : nullptr);
    if (!fin)
        header[0] &= 0x7F;
    std::string body = payload;
    if (masked && !body.empty())
        ws::applyMask(reinterpret_cast<uint8_t*>(&body[0]), body.size(), key);
    return std::string(reinterpret_cast<const char*>(header), size) + body;
}

std::string responseFor(const std::string& key, const char* headerLine = nullptr)
{
    const std::string line = headerLine ? headerLine : ("Sec-WebSocket-Accept: " + ws::computeAccept(key));
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + line + "\r\n\r\n";
}


// A client and a server distiller joined by two scripted sockets.
class WSPairTest : public ::testing::Test
{
protected:
    WSPairTest() : client(CWSFrameDistiler::roleClient, "/lobby"), server(CWSFrameDistiler::roleServer)
    {
        factory();
        cs.peer = &ss;
        ss.peer = &cs;
    }

    void open()
    {
        client.flush(cs);
        EXPECT_FALSE(server.read(ss, nullptr));
        EXPECT_FALSE(client.read(cs, nullptr));
        ASSERT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stOpen));
        ASSERT_EQ(server.getState(), uint32_t(CWSFrameDistiler::stOpen));
    }

    // Bytes the side has sent and the other side has not read yet.
    static std::string pending(CScriptSocket& receiver) { return receiver.unread(); }

    CClockedDistiler client;
    CClockedDistiler server;
    CScriptSocket cs; // the client's socket
    CScriptSocket ss; // the server's socket
};

} // namespace

// --- handshake ----------------------------------------------------------------

TEST(WSHandshake, ClientRequestCarriesPathHostAndAFreshKey)
{
    struct Case
    {
        const char* path;
        const char* requested;
    } cases[] = {{"", "/"}, {"ws", "/ws"}, {"/ws/lobby", "/ws/lobby"}};
    for (const Case& c : cases)
    {
        CClockedDistiler client(CWSFrameDistiler::roleClient, c.path);
        CScriptSocket socket;
        EXPECT_TRUE(client.hasDataToWrite());
        client.flush(socket);
        EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stWaitResponse));
        EXPECT_FALSE(client.hasDataToWrite());
        const std::string key = client.getKey().c_str();
        EXPECT_EQ(Poker::decodeBase64(key).size(), 16u);
        EXPECT_EQ(socket.output, ws::buildClientRequest(c.requested, key, "example.com", 8080));
        EXPECT_NE(socket.output.find(std::string("GET ") + c.requested + " HTTP/1.1\r\n"), std::string::npos);

        // A reset starts a new handshake with a new key.
        client.resetRead();
        EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stInitialClient));
        socket.output.clear();
        client.flush(socket);
        EXPECT_NE(client.getKey().c_str(), key);
        EXPECT_NE(socket.output.find(std::string("Sec-Websocket-Key: ") + client.getKey().c_str()), std::string::npos);
    }
}

TEST(WSHandshake, ARequestSentInPiecesWaitsInSendingRequest)
{
    CClockedDistiler client(CWSFrameDistiler::roleClient);
    CScriptSocket socket;
    socket.sendChunk = 40;
    client.flush(socket);
    EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stSendingRequest));
    EXPECT_TRUE(client.hasDataToWrite());
    const std::string unexpected = "Call CWSFrameDistiler::read() in unexpected mode=2 sid=17\n";
    const size_t logged = countInLog(unexpected);
    EXPECT_FALSE(client.read(socket, nullptr));
    EXPECT_EQ(countInLog(unexpected), logged + 1);
    while (client.hasDataToWrite())
        client.flush(socket);
    EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stWaitResponse));
    EXPECT_EQ(socket.output, ws::buildClientRequest("/", client.getKey().c_str(), "example.com", 8080));
}

TEST(WSHandshake, ServerAnswersTheRfcExampleKey)
{
    CClockedDistiler server(CWSFrameDistiler::roleServer);
    CScriptSocket socket;
    EXPECT_FALSE(server.hasDataToWrite());
    socket.input = "GET /chat HTTP/1.1\r\nHost: server.example.com\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n";
    EXPECT_FALSE(server.read(socket, nullptr));
    EXPECT_EQ(socket.output, "HTTP/1.1 101 Switching Protocols\r\n"
                             "Upgrade: Websocket\r\n"
                             "Connection: upgrade\r\n"
                             "Transfer-Encoding: chunked\r\n"
                             "Sec-Websocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
                             "Content-Type: application/octet-stream\r\n"
                             "Server: Unknown/1.0\r\n"
                             "\r\n");
    EXPECT_EQ(server.getState(), uint32_t(CWSFrameDistiler::stOpen));
    EXPECT_FALSE(server.isClosed());
}

TEST(WSHandshake, ServerClosesOnARequestWithoutKey)
{
    CClockedDistiler server(CWSFrameDistiler::roleServer);
    CScriptSocket socket;
    socket.input = "GET / HTTP/1.1\r\nUpgrade: websocket\r\n\r\n";
    EXPECT_FALSE(server.read(socket, nullptr));
    EXPECT_TRUE(server.isClosed());
    EXPECT_EQ(socket.output, "");
    EXPECT_GE(countInLog("Sec-Websocket-Key not found in WS request. sid=17\n"), 1u);
}

TEST(WSHandshake, BothRolesCloseOnAHeaderBlockThatIsNotText)
{
    for (const CWSFrameDistiler::ERole role : {CWSFrameDistiler::roleClient, CWSFrameDistiler::roleServer})
    {
        SCOPED_TRACE(role);
        CClockedDistiler distiler(role);
        CScriptSocket socket;
        distiler.flush(socket);
        const std::string block = role == CWSFrameDistiler::roleClient
                                      ? responseFor(distiler.getKey().c_str())
                                      : "GET / HTTP/1.1\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
        // A stray 0xFF just before the blank line spoils the block.
        socket.input = block.substr(0, block.size() - 4) + "\xFF" + block.substr(block.size() - 4);
        const size_t sent = socket.output.size();
        EXPECT_FALSE(distiler.read(socket, nullptr));
        EXPECT_TRUE(distiler.isClosed());
        EXPECT_NE(distiler.getState(), uint32_t(CWSFrameDistiler::stOpen));
        EXPECT_EQ(socket.output.size(), sent);
    }
}

TEST(WSHandshake, AHeaderBlockLargerThanAnyBufferFailsWithTheRoleInTheText)
{
    for (const CWSFrameDistiler::ERole role : {CWSFrameDistiler::roleClient, CWSFrameDistiler::roleServer})
    {
        SCOPED_TRACE(role);
        CClockedDistiler distiler(role);
        CScriptSocket socket;
        distiler.flush(socket);
        socket.input.assign(size_t(tvl::base::net::CMemoryBuffer::BIG_SIZE) + 1, 'h');
        EXPECT_EQ(testsupport::whatOf<tvl::base::EException>([&] { distiler.read(socket, nullptr); }),
                  role == CWSFrameDistiler::roleClient ? "WaitResponse.read: not enough space for frame data"
                                                       : "WaitForClientRequest.read: not enough space for frame data");
    }
}

TEST(WSHandshake, ClientChecksTheAcceptHeader)
{
    struct Case
    {
        const char* what;
        int form; // 0 right, 1 lower-case name, 2 no space, 3 value in other case
        bool opens;
    } cases[] = {
        {"exact", 0, true},
        {"lower-case name", 1, true},
        {"no space after colon", 2, false},
        {"value in other letter case", 3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CClockedDistiler client(CWSFrameDistiler::roleClient);
        CScriptSocket socket;
        client.flush(socket);
        const std::string accept = ws::computeAccept(client.getKey().c_str());
        std::string lowered = accept;
        for (char& ch : lowered)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const std::string lines[] = {"Sec-WebSocket-Accept: " + accept, "sec-websocket-accept: " + accept,
                                     "Sec-WebSocket-Accept:" + accept, "Sec-WebSocket-Accept: " + lowered};
        socket.input = responseFor("", lines[c.form].c_str());
        EXPECT_FALSE(client.read(socket, nullptr));
        EXPECT_EQ(client.getState() == CWSFrameDistiler::stOpen, c.opens);
        EXPECT_EQ(client.isClosed(), !c.opens);
        const std::string received = lines[c.form].substr(lines[c.form].find(": ") == std::string::npos
                                                              ? lines[c.form].size()
                                                              : lines[c.form].find(": ") + 2);
        EXPECT_EQ(countInLog("WS response key is not valid. expecting: " + accept + " received: " + received + "\n"),
                  c.opens ? 0u : 1u);
        // A closed transport hands nothing more out.
        EXPECT_FALSE(client.read(socket, nullptr));
    }
}

TEST(WSHandshake, ResponseInPiecesFollowedByAFrame)
{
    factory();
    CClockedDistiler client(CWSFrameDistiler::roleClient);
    CScriptSocket socket;
    client.flush(socket);
    const std::string header = responseFor(client.getKey().c_str());
    const std::string frame = wsFrame(ws::opBinary, frameOf(*makeChat(9, 1, "early")), false);
    const std::string all = header + frame;
    // Byte by byte; the whole header block opens the connection.
    for (size_t i = 0; i < header.size(); ++i)
    {
        socket.input += all[i];
        EXPECT_FALSE(client.read(socket, nullptr));
        EXPECT_EQ(client.getState() == CWSFrameDistiler::stOpen, i + 1 == header.size()) << i;
    }
    socket.input += frame;
    const std::shared_ptr<CMessage> m = client.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "early");
}

TEST(WSHandshake, FramesArrivingWithTheResponseAreKeptEvenWhenBinary)
{
    factory();
    CClockedDistiler client(CWSFrameDistiler::roleClient);
    CScriptSocket socket;
    client.flush(socket);
    // A message whose bytes are not UTF-8 follows the header in the same read.
    socket.input = responseFor(client.getKey().c_str()) +
                   wsFrame(ws::opBinary, frameOf(*makeChat(0xFFFFFFFF, 0xFEFEFEFE, "x")), false);
    const std::string atypical = "Server sent some data immediately after header. It is atypical.\n";
    const size_t logged = countInLog(atypical);
    EXPECT_FALSE(client.read(socket, nullptr));
    EXPECT_EQ(countInLog(atypical), logged + 1);
    EXPECT_FALSE(client.isClosed());
    const std::shared_ptr<CMessage> m = client.read(socket, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatSeat(*m), 0xFEFEFEFEu);
}

TEST(WSHandshake, BytesBeforeTheRequestFailTheRead)
{
    CClockedDistiler client(CWSFrameDistiler::roleClient);
    CScriptSocket socket;
    socket.input = "x";
    EXPECT_EQ(testsupport::whatOf<tvl::base::EException>([&] { client.read(socket, nullptr); }),
              "CWSFrameDistiler::read() - Unexpected readed data in InitialClient state");
}

TEST(WSHandshake, TimesOutThirtySecondsAfterTheLastReset)
{
    CClockedDistiler client(CWSFrameDistiler::roleClient);
    CScriptSocket socket;
    client.flush(socket);
    client.clock += 29 * kSecond;
    EXPECT_FALSE(client.read(socket, nullptr));
    EXPECT_FALSE(client.isClosed());

    // A reset gives the new handshake its own 30 seconds.
    client.resetRead();
    client.flush(socket);
    client.clock += 29 * kSecond;
    EXPECT_FALSE(client.read(socket, nullptr));
    EXPECT_FALSE(client.isClosed());
    client.clock += 2 * kSecond;
    EXPECT_FALSE(client.read(socket, nullptr));
    EXPECT_TRUE(client.isClosed());
}

// --- frames ---------------------------------------------------------------------

TEST_F(WSPairTest, MessagesTravelBothWaysClientFramesMasked)
{
    open();
    const std::shared_ptr<CMessage> up = makeChat(1, 2, "to server");
    client.write(cs, up);
    const std::vector<SFrame> upFrames = parseFrames(pending(ss));
    ASSERT_EQ(upFrames.size(), 1u);
    EXPECT_TRUE(upFrames[0].fin);
    EXPECT_TRUE(upFrames[0].masked);
    EXPECT_EQ(upFrames[0].opcode, ws::opBinary);
    EXPECT_EQ(upFrames[0].payload, frameOf(*up));

    std::shared_ptr<CMessage> m = server.read(ss, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "to server");

    server.write(ss, makeChat(2, 3, "to client"));
    const std::vector<SFrame> downFrames = parseFrames(pending(cs));
    ASSERT_EQ(downFrames.size(), 1u);
    EXPECT_FALSE(downFrames[0].masked);
    m = client.read(cs, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "to client");
    EXPECT_FALSE(client.read(cs, nullptr));
}

TEST_F(WSPairTest, PayloadLengthForms)
{
    open();
    struct Case
    {
        uint64_t payload;
        uint8_t lengthByte;
    } cases[] = {{125, 125}, {126, 126}, {65535, 126}, {65536, 127}, {300000, 127}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.payload);
        const std::shared_ptr<CMessage> message = makeBulk(7, c.payload - 4);
        client.write(cs, message);
        const std::string wire = pending(ss);
        ASSERT_GE(wire.size(), 2u);
        EXPECT_EQ(uint8_t(wire[1]), uint8_t(0x80 | c.lengthByte));
        EXPECT_EQ(wire.size(), ws::frameHeaderSize(c.payload, true) + c.payload);
        const std::shared_ptr<CMessage> back = server.read(ss, nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(kVersion), c.payload - 4);
    }
}

TEST_F(WSPairTest, TwoDataFramesTogetherYieldTwoMessages)
{
    open();
    client.write(cs, makeChat(1, 1, "first"));
    client.write(cs, makeChat(2, 2, "second"));
    std::shared_ptr<CMessage> m = server.read(ss, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "first");
    m = server.read(ss, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "second");
    EXPECT_FALSE(server.read(ss, nullptr));
}

TEST_F(WSPairTest, ADataFrameCarryingSeveralBinaryFramesYieldsAll)
{
    open();
    const std::string payload =
        frameOf(*makeChat(1, 1, "a")) + frameOf(*makeChat(2, 2, "b")) + frameOf(*makeChat(3, 3, "c"));
    ss.input += wsFrame(ws::opBinary, payload, true);
    for (const char* text : {"a", "b", "c"})
    {
        const std::shared_ptr<CMessage> m = server.read(ss, nullptr);
        ASSERT_TRUE(m) << text;
        EXPECT_EQ(chatText(*m), text);
    }
    EXPECT_FALSE(server.read(ss, nullptr));
}

TEST_F(WSPairTest, ABinaryFrameSpanningTwoDataFramesIsAssembled)
{
    open();
    const std::string frame = frameOf(*makeChat(1, 1, "spanning two"));
    cs.input += wsFrame(ws::opBinary, frame.substr(0, 7), false);
    cs.input += wsFrame(ws::opBinary, frame.substr(7), false);
    EXPECT_FALSE(client.read(cs, nullptr));
    const std::shared_ptr<CMessage> m = client.read(cs, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "spanning two");
}

TEST_F(WSPairTest, FragmentedMessagesAreReassembledAroundControlFrames)
{
    open();
    const std::string payload = frameOf(*makeChat(1, 1, "in fragments")) + frameOf(*makeChat(2, 2, "and more"));
    ss.input += wsFrame(ws::opBinary, payload.substr(0, 5), true, false);
    ss.input += wsFrame(ws::opContinuation, payload.substr(5, 10), true, false);
    ss.input += wsFrame(ws::opPing, "mid", true);
    ss.input += wsFrame(ws::opContinuation, payload.substr(15), true, true);
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i)
    {
        const std::shared_ptr<CMessage> m = server.read(ss, nullptr);
        if (m)
            texts.push_back(chatText(*m));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"in fragments", "and more"}));
    // The ping in the middle was answered.
    server.flush(ss);
    const std::vector<SFrame> answers = parseFrames(pending(cs));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].opcode, ws::opPong);
    EXPECT_EQ(answers[0].payload, "mid");
}

TEST_F(WSPairTest, FragmentErrorsCloseTheConnection)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> frames;
        uint16_t code;
    } cases[] = {
        {"continuation without a start", {wsFrame(ws::opContinuation, "abc", true)}, 1002},
        {"new message inside a fragmented one",
         {wsFrame(ws::opBinary, "abc", true, false), wsFrame(ws::opBinary, "def", true)},
         1002},
        {"reassembled message too long",
         {wsFrame(ws::opBinary, std::string(3000000, 'x'), true, false),
          wsFrame(ws::opContinuation, std::string(1500000, 'y'), true, true)},
         1009},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CClockedDistiler srv(CWSFrameDistiler::roleServer);
        CClockedDistiler cli(CWSFrameDistiler::roleClient);
        CScriptSocket a, b;
        a.peer = &b;
        b.peer = &a;
        cli.flush(a);
        srv.read(b, nullptr);
        cli.read(a, nullptr);
        ASSERT_EQ(srv.getState(), uint32_t(CWSFrameDistiler::stOpen));
        for (const std::string& f : c.frames)
        {
            b.input += f;
            EXPECT_FALSE(srv.read(b, nullptr));
        }
        EXPECT_EQ(srv.getState(), uint32_t(CWSFrameDistiler::stClosing));
        srv.flush(b);
        const std::vector<SFrame> out = parseFrames(a.unread());
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].opcode, ws::opClose);
        EXPECT_EQ(out[0].payload, ws::closePayload(c.code));
        // The peer's answer finishes the transport.
        b.input += wsFrame(ws::opClose, out[0].payload, true);
        srv.read(b, nullptr);
        EXPECT_TRUE(srv.isClosed());
    }
}

TEST_F(WSPairTest, PingIsAnsweredWithTheSamePayloadMaskedByTheClient)
{
    open();
    cs.input += wsFrame(ws::opPing, "abc", false);
    EXPECT_FALSE(client.read(cs, nullptr));
    EXPECT_TRUE(client.hasDataToWrite());
    client.flush(cs);
    const std::vector<SFrame> out = parseFrames(pending(ss));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].opcode, ws::opPong);
    EXPECT_TRUE(out[0].masked);
    EXPECT_EQ(out[0].payload, "abc");
    EXPECT_FALSE(client.hasDataToWrite());
}

TEST_F(WSPairTest, PeerCloseIsAnsweredThenWritesAreDroppedUntilTheTimeout)
{
    open();
    client.write(cs, makeChat(1, 1, "queued")); // sent at once
    ss.readPos = ss.input.size();
    cs.input += wsFrame(ws::opClose, std::string("\x03\xe9", 2) + "bye", false);
    EXPECT_FALSE(client.read(cs, nullptr));
    EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stClosing));
    EXPECT_FALSE(client.isClosed());

    client.write(cs, makeChat(2, 2, "dropped"));
    const std::vector<SFrame> out = parseFrames(pending(ss));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].opcode, ws::opClose);
    EXPECT_EQ(out[0].payload, std::string("\x03\xe9", 2) + "bye");

    EXPECT_TRUE(client.hasDataToWrite());
    client.clock += 3 * kSecond;
    client.flush(cs);
    EXPECT_FALSE(client.isClosed());
    client.clock += kSecond / 2;
    client.flush(cs);
    EXPECT_TRUE(client.isClosed());
}

TEST_F(WSPairTest, AFrameLongerThanAnyBufferFailsAtOnce)
{
    open();
    const uint64_t before = bigBuffersInUse();
    cs.input += std::string("\x82\x7f\x00\x00\x00\x01\x00\x00\x00\x00", 10);
    EXPECT_EQ(testsupport::whatOf<tvl::base::EException>([&] { client.read(cs, nullptr); }), "read: not enough space for frame data");
    EXPECT_EQ(bigBuffersInUse(), before);
}

TEST_F(WSPairTest, ResetInOpenStartsANewHandshake)
{
    open();
    const std::string oldKey = client.getKey().c_str();
    client.resetRead();
    EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stInitialClient));
    EXPECT_TRUE(client.hasDataToWrite());
    const size_t before = ss.input.size();
    client.flush(cs);
    EXPECT_NE(client.getKey().c_str(), oldKey);
    EXPECT_EQ(ss.input.substr(before, 4), "GET ");
}

TEST_F(WSPairTest, ServerPingsEveryThirtySeconds)
{
    open();
    EXPECT_FALSE(server.hasDataToWrite());
    server.clock += 31 * kSecond;
    EXPECT_TRUE(server.hasDataToWrite());
    server.flush(ss);
    const std::vector<SFrame> out = parseFrames(pending(cs));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].opcode, ws::opPing);
    EXPECT_FALSE(out[0].masked);
    EXPECT_EQ(out[0].payload, "");
    EXPECT_FALSE(server.hasDataToWrite());
    // The client answers, and never pings by itself.
    EXPECT_FALSE(client.read(cs, nullptr));
    client.clock += 60 * kSecond;
    client.flush(cs);
    const std::vector<SFrame> back = parseFrames(pending(ss));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].opcode, ws::opPong);
}

TEST_F(WSPairTest, MessagesWrittenBeforeTheHandshakeWaitInTheQueue)
{
    client.write(cs, makeChat(1, 1, "early bird"));
    EXPECT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stWaitResponse));
    server.read(ss, nullptr);
    client.read(cs, nullptr);
    ASSERT_EQ(client.getState(), uint32_t(CWSFrameDistiler::stOpen));
    EXPECT_TRUE(client.hasDataToWrite());
    client.flush(cs);
    const std::shared_ptr<CMessage> m = server.read(ss, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(chatText(*m), "early bird");
}

TEST(WSFakeSocket, BehavesAsAConnectedMemorySocket)
{
    Poker::CMemoryBufferedFakeSocket socket;
    EXPECT_TRUE(socket.isConnected());
    EXPECT_EQ(socket.getState(), tvl::base::net::ssConnected);
    EXPECT_FALSE(socket.isDataToReadAvailable());
    socket.appendInput("abc", 3);
    EXPECT_TRUE(socket.isDataToReadAvailable());
    char buf[8];
    EXPECT_EQ(socket.recv(buf, 2), 2u);
    EXPECT_EQ(socket.recv(buf + 2, 8), 1u);
    EXPECT_EQ(std::string(buf, 3), "abc");
    EXPECT_EQ(socket.recv(buf, 8), 0u);
    EXPECT_FALSE(socket.outputEndsWithZero());
    EXPECT_EQ(socket.send("x\0", 2), 2u);
    EXPECT_TRUE(socket.outputEndsWithZero());
    EXPECT_EQ(testsupport::whatOf<tvl::base::EException>([&] { socket.accept(); }), "should never be called");
}

namespace
{

// An inner distiller whose frames are zero-terminated texts.
class CTextInner : public Poker::CBaseDistiler
{
public:
    CTextInner() : CBaseDistiler(true) {}

    std::shared_ptr<CMessage> read(tvl::base::net::ISocket& socket,
                                   const std::shared_ptr<Poker::IMessageSession>&) override
    {
        char buf[256];
        const uint64_t n = socket.recv(buf, sizeof(buf));
        received.append(buf, size_t(n));
        return n > 0 ? makeChat(1, 1, "text") : nullptr;
    }
    void resetRead() override {}
    void writeToBuffer(const std::shared_ptr<CMessage>&) override { m_writeBuffer.append("abc\0", 4); }

    std::string received;
};

} // namespace

TEST(WSTextMode, TextInnerDistillerUsesTextFramesWithoutTheTerminator)
{
    factory();
    CTextInner* inner = new CTextInner;
    CWSFrameDistiler server(CWSFrameDistiler::roleServer, inner, "");
    CScriptSocket socket;
    // The client's first frame arrives together with its request.
    socket.input = "GET / HTTP/1.1\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n" +
                   wsFrame(ws::opText, "xyz", true);
    const std::string atypical = "Client sent some data immediately after header. It is atypical. Num bytes=9\n";
    const size_t logged = countInLog(atypical);
    server.read(socket, nullptr);
    ASSERT_EQ(server.getState(), uint32_t(CWSFrameDistiler::stOpen));
    EXPECT_EQ(countInLog(atypical), logged + 1);
    EXPECT_FALSE(server.isTextMode());
    socket.output.clear();

    server.write(socket, makeChat(1, 1, "ignored"));
    const std::vector<SFrame> out = parseFrames(socket.output);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].opcode, ws::opText);
    EXPECT_EQ(out[0].payload, "abc");

    EXPECT_TRUE(server.read(socket, nullptr));
    EXPECT_EQ(inner->received, std::string("xyz\0", 4));
}

TEST(WSHandshake, ARequestLongerThanItsBufferFailsBeforeSending)
{
    CClockedDistiler client(CWSFrameDistiler::roleClient, std::string(6000, 'p').c_str());
    CScriptSocket socket;
    EXPECT_EQ(testsupport::whatOf<tvl::base::EException>([&] { client.flush(socket); }), "Memory buffer overflow");
    EXPECT_EQ(socket.output, "");
}
