#pragma once

// WebSocket (RFC 6455) building blocks used by CWSFrameDistiler: frame
// headers, masking, close-frame answers and the HTTP/1.1 upgrade texts.
// They work on plain bytes and standard strings so that they can be checked
// and measured without sockets.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Poker
{
namespace ws
{

enum EOpcode : uint8_t
{
    opContinuation = 0,
    opText = 1,
    opBinary = 2,
    opClose = 8,
    opPing = 9,
    opPong = 10
};

// Largest header: 2 bytes, 8 bytes of extended length, 4 bytes of key.
const size_t kMaxFrameHeaderSize = 14;

// The RFC 6455 key GUID appended to the key before hashing.
extern const char* const kKeyGuid;

struct SFrameHeader
{
    bool fin = false;
    uint8_t opcode = 0;
    bool masked = false;
    uint8_t mask[4] = {0, 0, 0, 0};
    uint64_t payloadLength = 0;
    size_t headerSize = 0; // bytes before the payload, masking key included
};

// Reads a frame header from the first n bytes. Returns false while the header
// is incomplete; the payload itself is not required to be present.
bool parseFrameHeader(const uint8_t* p, size_t n, SFrameHeader& header);

// True when header and payload are both within the n bytes available; the
// comparison cannot overflow whatever length the peer declared.
bool isFrameComplete(const SFrameHeader& header, size_t n);

size_t frameHeaderSize(uint64_t payloadLength, bool masked);

// Writes the header of a final frame (FIN set, reserved bits 0); maskKey is
// null for an unmasked frame. Returns the header size; out needs
// kMaxFrameHeaderSize bytes.
size_t writeFrameHeader(uint8_t* out, uint8_t opcode, uint64_t payloadLength, const uint8_t* maskKey);

// XORs data with the key in place; offset is the position of data[0] inside
// the payload, so that a payload can be masked in pieces.
void applyMask(uint8_t* data, size_t n, const uint8_t key[4], size_t offset = 0);

// Fills the buffer from the cryptographic generator; throws ELogicError when
// the generator fails.
void randomBytes(uint8_t* out, size_t n);

// The payload of the close frame that answers a peer's close payload: 1000 for
// an empty payload, the payload itself when it carries a valid code and at
// most 128 bytes of reason, otherwise 1002.
std::string closeAnswerPayload(const uint8_t* payload, size_t n);

// Two-byte close payload of a code.
std::string closePayload(uint16_t code);

// The value of a header in a block of "Name: value" lines, the name compared
// without regard to ASCII letter case; empty when absent. The value is the
// rest of the line after the first ": "; lines with an empty value are
// skipped.
std::string findHeader(const std::string& block, const std::string& name);

// The request path: "/" for an empty path, a leading "/" added when missing.
std::string requestPath(const std::string& path);

// A fresh request key: 16 random bytes in base64.
std::string makeKey();

// base64(SHA-1(key + GUID)).
std::string computeAccept(const std::string& key);

std::string buildClientRequest(const std::string& path, const std::string& key, const std::string& host,
                               uint32_t port);

std::string buildServerResponse(const std::string& accept);

} // namespace ws
} // namespace Poker
