#include "common/protocol/WSFrame.h"

#include "common/protocol/Base64.h"
#include "common/protocol/Sha1.h"
#include "tvl/Core/Exception.h"

#include <openssl/rand.h>

#include <climits>
#include <cstring>
#include <sstream>

namespace Poker
{
namespace ws
{

const char* const kKeyGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool parseFrameHeader(const uint8_t* p, size_t n, SFrameHeader& header)
{
    if (n < 2)
        return false;
    header.fin = (p[0] & 0x80) != 0;
    header.opcode = p[0] & 0x0F;
    header.masked = (p[1] & 0x80) != 0;
    const uint8_t shortLength = p[1] & 0x7F;
    size_t pos = 2;
    if (shortLength == 126)
    {
        if (n < 4)
            return false;
        header.payloadLength = (uint64_t(p[2]) << 8) | p[3];
        pos = 4;
    }
    else if (shortLength == 127)
    {
        if (n < 10)
            return false;
        uint64_t length = 0;
        for (size_t i = 2; i < 10; ++i)
            length = (length << 8) | p[i];
        header.payloadLength = length;
        pos = 10;
    }
    else
    {
        header.payloadLength = shortLength;
    }
    if (header.masked)
    {
        if (n < pos + 4)
            return false;
        std::memcpy(header.mask, p + pos, 4);
        pos += 4;
    }
    header.headerSize = pos;
    return true;
}

bool isFrameComplete(const SFrameHeader& header, size_t n)
{
    return n >= header.headerSize && header.payloadLength <= uint64_t(n - header.headerSize);
}

size_t frameHeaderSize(uint64_t payloadLength, bool masked)
{
    size_t size = 2;
    if (payloadLength > 0xFFFF)
        size += 8;
    else if (payloadLength > 125)
        size += 2;
    return masked ? size + 4 : size;
}

size_t writeFrameHeader(uint8_t* out, uint8_t opcode, uint64_t payloadLength, const uint8_t* maskKey)
{
    out[0] = uint8_t(0x80 | (opcode & 0x0F));
    const uint8_t maskBit = maskKey ? 0x80 : 0x00;
    size_t pos = 2;
    if (payloadLength <= 125)
    {
        out[1] = uint8_t(maskBit | payloadLength);
    }
    else if (payloadLength <= 0xFFFF)
    {
        out[1] = uint8_t(maskBit | 126);
        out[2] = uint8_t(payloadLength >> 8);
        out[3] = uint8_t(payloadLength);
        pos = 4;
    }
    else
    {
        out[1] = uint8_t(maskBit | 127);
        for (int i = 0; i < 8; ++i)
            out[2 + i] = uint8_t(payloadLength >> (56 - 8 * i));
        pos = 10;
    }
    if (maskKey)
    {
        std::memcpy(out + pos, maskKey, 4);
        pos += 4;
    }
    return pos;
}

void applyMask(uint8_t* data, size_t n, const uint8_t key[4], size_t offset)
{
    uint8_t rotated[8];
    for (size_t i = 0; i < 8; ++i)
        rotated[i] = key[(offset + i) & 3];
    size_t i = 0;
    // Eight bytes at a time: the key pattern repeats every four bytes, so a
    // 64-bit word of it lines up with every aligned step.
    if (n >= 8)
    {
        uint64_t wideKey;
        std::memcpy(&wideKey, rotated, 8);
        for (; i + 8 <= n; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            word ^= wideKey;
            std::memcpy(data + i, &word, 8);
        }
    }
    for (; i < n; ++i)
        data[i] ^= rotated[i & 7];
}

void randomBytes(uint8_t* out, size_t n)
{
    if (n > size_t(INT_MAX) || RAND_bytes(out, int(n)) != 1)
        throw tvl::base::ELogicError("random generator failed");
}

std::string closePayload(uint16_t code)
{
    std::string payload(2, '\0');
    payload[0] = char(code >> 8);
    payload[1] = char(code & 0xFF);
    return payload;
}

std::string closeAnswerPayload(const uint8_t* payload, size_t n)
{
    if (n == 0)
        return closePayload(1000);
    if (n >= 2 && n <= 130)
    {
        const unsigned code = (unsigned(payload[0]) << 8) | payload[1];
        if (code >= 1000 && code <= 4999 && code != 1005 && code != 1006 && code != 1015)
            return std::string(reinterpret_cast<const char*>(payload), n);
    }
    return closePayload(1002);
}

namespace
{

std::string asciiLower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

} // namespace

std::string findHeader(const std::string& block, const std::string& name)
{
    const std::string wanted = asciiLower(name);
    size_t lineStart = 0;
    while (lineStart <= block.size())
    {
        size_t lineEnd = block.find("\r\n", lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = block.size();
        const std::string line = block.substr(lineStart, lineEnd - lineStart);
        // The name ends at the first ": "; the value is the whole rest of the
        // line, a further ": " included. A line with an empty value is passed
        // over, so a later line of the same name is found.
        const size_t sep = line.find(": ");
        if (sep != std::string::npos && sep + 2 < line.size())
        {
            if (asciiLower(line.substr(0, sep)) == wanted)
                return line.substr(sep + 2);
        }
        if (lineEnd == block.size())
            break;
        lineStart = lineEnd + 2;
    }
    return std::string();
}

std::string requestPath(const std::string& path)
{
    if (path.empty())
        return "/";
    if (path[0] == '/')
        return path;
    return "/" + path;
}

std::string makeKey()
{
    uint8_t raw[16];
    randomBytes(raw, sizeof(raw));
    return encodeBase64(raw, sizeof(raw));
}

std::string computeAccept(const std::string& key)
{
    CSha1 sha;
    sha.update(key + kKeyGuid);
    sha.finish();
    std::ostringstream digest;
    sha.writeDigest(digest);
    const std::string raw = digest.str();
    return encodeBase64(reinterpret_cast<const uint8_t*>(raw.data()), uint32_t(raw.size()));
}

std::string buildClientRequest(const std::string& path, const std::string& key, const std::string& host,
                               uint32_t port)
{
    std::string request;
    request.reserve(256);
    request += "GET " + requestPath(path) + " HTTP/1.1\r\n";
    request += "Upgrade: Websocket\r\n";
    request += "Connection: Upgrade\r\n";
    request += "Sec-Websocket-Version: 13\r\n";
    request += "Sec-Websocket-Key: " + key + "\r\n";
    request += "Accept: * /*\r\n";
    request += "Host: " + host + ":" + std::to_string(port) + "\r\n";
    request += "User-Agent: unknown/1.0\r\n";
    request += "\r\n";
    return request;
}

std::string buildServerResponse(const std::string& accept)
{
    std::string response;
    response.reserve(256);
    response += "HTTP/1.1 101 Switching Protocols\r\n";
    response += "Upgrade: Websocket\r\n";
    response += "Connection: upgrade\r\n";
    response += "Transfer-Encoding: chunked\r\n";
    response += "Sec-Websocket-Accept: " + accept + "\r\n";
    response += "Content-Type: application/octet-stream\r\n";
    response += "Server: Unknown/1.0\r\n";
    response += "\r\n";
    return response;
}

} // namespace ws
} // namespace Poker
