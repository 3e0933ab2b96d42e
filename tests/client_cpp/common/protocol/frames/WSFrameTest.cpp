#include "common/protocol/WSFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Poker::ws;

namespace
{

std::vector<uint8_t> header(uint8_t opcode, uint64_t length, const uint8_t* key)
{
    std::vector<uint8_t> out(kMaxFrameHeaderSize);
    out.resize(writeFrameHeader(out.data(), opcode, length, key));
    return out;
}

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

} // namespace

TEST(WSFrameHeader, LengthFormsAtTheirBoundaries)
{
    const uint8_t key[4] = {1, 2, 3, 4};
    struct Case
    {
        uint64_t length;
        std::vector<uint8_t> unmasked;
    } cases[] = {
        {0, {0x82, 0x00}},
        {125, {0x82, 125}},
        {126, {0x82, 126, 0x00, 126}},
        {65535, {0x82, 126, 0xFF, 0xFF}},
        {65536, {0x82, 127, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0x0102030405060708ull, {0x82, 127, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(header(opBinary, c.length, nullptr), c.unmasked);
        EXPECT_EQ(frameHeaderSize(c.length, false), c.unmasked.size());

        std::vector<uint8_t> masked = c.unmasked;
        masked[1] |= 0x80;
        masked.insert(masked.end(), key, key + 4);
        EXPECT_EQ(header(opBinary, c.length, key), masked);
        EXPECT_EQ(frameHeaderSize(c.length, true), masked.size());

        SFrameHeader parsed;
        ASSERT_TRUE(parseFrameHeader(masked.data(), masked.size(), parsed));
        EXPECT_TRUE(parsed.fin);
        EXPECT_TRUE(parsed.masked);
        EXPECT_EQ(parsed.opcode, opBinary);
        EXPECT_EQ(parsed.payloadLength, c.length);
        EXPECT_EQ(parsed.headerSize, masked.size());
        EXPECT_EQ(0, std::memcmp(parsed.mask, key, 4));
        // Every shorter prefix is an incomplete header.
        for (size_t n = 0; n < masked.size(); ++n)
            EXPECT_FALSE(parseFrameHeader(masked.data(), n, parsed)) << n;
    }
}

TEST(WSFrameHeader, ReadsFinAndOpcodeAndIgnoresReservedBits)
{
    const uint8_t continuation[] = {0x70, 0x03};
    SFrameHeader h;
    ASSERT_TRUE(parseFrameHeader(continuation, 2, h));
    EXPECT_FALSE(h.fin);
    EXPECT_EQ(h.opcode, opContinuation);
    EXPECT_FALSE(h.masked);
    EXPECT_EQ(h.payloadLength, 3u);
    EXPECT_EQ(h.headerSize, 2u);
}

TEST(WSFrameHeader, CompletenessNeverOverflowsOnHugeLengths)
{
    const uint8_t huge[] = {0x82, 127, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    SFrameHeader h;
    ASSERT_TRUE(parseFrameHeader(huge, sizeof(huge), h));
    EXPECT_EQ(h.payloadLength, ~uint64_t(0));
    EXPECT_FALSE(isFrameComplete(h, SIZE_MAX));

    const uint8_t small[] = {0x82, 3, 'a', 'b', 'c'};
    ASSERT_TRUE(parseFrameHeader(small, sizeof(small), h));
    EXPECT_FALSE(isFrameComplete(h, 4));
    EXPECT_TRUE(isFrameComplete(h, 5));
}

TEST(WSFrameMask, MatchesBytewiseXorForAnyLengthAndOffset)
{
    const uint8_t key[4] = {0x37, 0xFA, 0x21, 0x3D};
    std::vector<uint8_t> plain(67);
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = uint8_t(i * 7 + 1);
    for (size_t offset = 0; offset < 5; ++offset)
    {
        for (size_t n = 0; n <= plain.size(); n += (n < 20 ? 1 : 13))
        {
            std::vector<uint8_t> data(plain.begin(), plain.begin() + n);
            applyMask(data.data(), n, key, offset);
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(data[i], uint8_t(plain[i] ^ key[(offset + i) % 4])) << n << " " << offset << " " << i;
            applyMask(data.data(), n, key, offset);
            EXPECT_EQ(data, std::vector<uint8_t>(plain.begin(), plain.begin() + n));
        }
    }
}

TEST(WSFrameMask, RfcMaskedHelloExample)
{
    // "Hello" masked with 37 fa 21 3d, the example of RFC 6455 section 5.7.
    const uint8_t key[4] = {0x37, 0xfa, 0x21, 0x3d};
    uint8_t data[] = {'H', 'e', 'l', 'l', 'o'};
    applyMask(data, sizeof(data), key);
    const uint8_t expected[] = {0x7f, 0x9f, 0x4d, 0x51, 0x58};
    EXPECT_EQ(0, std::memcmp(data, expected, 5));
}

TEST(WSFrameClose, AnswerPayloads)
{
    const std::string normal = bytes({0x03, 0xE8});
    const std::string protocolError = bytes({0x03, 0xEA});
    struct Case
    {
        const char* what;
        std::string received;
        std::string answer;
    } cases[] = {
        {"empty", "", normal},
        {"1001 with reason", bytes({0x03, 0xE9}) + "bye", bytes({0x03, 0xE9}) + "bye"},
        {"4999", bytes({0x13, 0x87}), bytes({0x13, 0x87})},
        {"one byte", bytes({0x03}), protocolError},
        {"1005", bytes({0x03, 0xED}), protocolError},
        {"1006", bytes({0x03, 0xEE}), protocolError},
        {"1015", bytes({0x03, 0xF7}), protocolError},
        {"999", bytes({0x03, 0xE7}), protocolError},
        {"5000", bytes({0x13, 0x88}), protocolError},
        {"130 bytes", bytes({0x03, 0xE9}) + std::string(128, 'r'), bytes({0x03, 0xE9}) + std::string(128, 'r')},
        {"131 bytes", bytes({0x03, 0xE9}) + std::string(129, 'r'), protocolError},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(closeAnswerPayload(reinterpret_cast<const uint8_t*>(c.received.data()), c.received.size()),
                  c.answer);
    }
}

TEST(WSHandshakeText, HeaderLookup)
{
    const std::string block = "HTTP/1.1 101 Switching Protocols\r\n"
                              "sec-websocket-accept: lower\r\n"
                              "Odd:nospace\r\n"
                              "Two: pieces: here\r\n"
                              "Empty: \r\n"
                              "Dup: first\r\n"
                              "DUP: second\r\n"
                              "Later: \r\n"
                              "later: found\r\n"
                              "\r\n";
    struct Case
    {
        const char* name;
        const char* value;
    } cases[] = {
        {"Sec-Websocket-Accept", "lower"},
        {"SEC-WEBSOCKET-ACCEPT", "lower"},
        {"Odd", ""},
        {"Two", "pieces: here"},
        {"Empty", ""},
        {"Later", "found"},
        {"Dup", "first"},
        {"Missing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findHeader(block, c.name), c.value) << c.name;
}

TEST(WSHandshakeText, RequestPath)
{
    EXPECT_EQ(requestPath(""), "/");
    EXPECT_EQ(requestPath("ws"), "/ws");
    EXPECT_EQ(requestPath("/ws/lobby"), "/ws/lobby");
}

TEST(WSHandshakeText, ClientRequestAndServerResponseBytes)
{
    EXPECT_EQ(buildClientRequest("lobby", "dGhlIHNhbXBsZSBub25jZQ==", "example.com", 443),
              "GET /lobby HTTP/1.1\r\n"
              "Upgrade: Websocket\r\n"
              "Connection: Upgrade\r\n"
              "Sec-Websocket-Version: 13\r\n"
              "Sec-Websocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
              "Accept: * /*\r\n"
              "Host: example.com:443\r\n"
              "User-Agent: unknown/1.0\r\n"
              "\r\n");
    EXPECT_EQ(buildServerResponse("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="),
              "HTTP/1.1 101 Switching Protocols\r\n"
              "Upgrade: Websocket\r\n"
              "Connection: upgrade\r\n"
              "Transfer-Encoding: chunked\r\n"
              "Sec-Websocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
              "Content-Type: application/octet-stream\r\n"
              "Server: Unknown/1.0\r\n"
              "\r\n");
}

TEST(WSHandshakeText, RfcAcceptExample)
{
    EXPECT_EQ(computeAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WSHandshakeText, KeysAreRandomSixteenBytes)
{
    const std::string a = makeKey();
    const std::string b = makeKey();
    EXPECT_EQ(a.size(), 24u);
    EXPECT_EQ(a.substr(22), "==");
    EXPECT_NE(a, b);
}
