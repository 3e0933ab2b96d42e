#pragma once

#include <cstdint>
#include <string>

namespace Poker {

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks) over byte
// strings.

// Four characters for every three bytes, the last group padded with "=".
std::string encodeBase64(const void* data, uint32_t length);

// Decodes from the start of the text up to the first "=", the first character
// outside the alphabet, or the end; whatever follows is ignored. A final group
// of two or three characters gives one or two bytes, a single one nothing.
std::string decodeBase64(const std::string& text);

} // namespace Poker
