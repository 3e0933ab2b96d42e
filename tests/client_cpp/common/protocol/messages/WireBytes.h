#pragma once

// Byte helpers shared by the message tests and the catalogue tests: the
// bytes an object writes at a protocol version, and those bytes as hex text
// ("05 00 00 00") and back. Header only, so that a test program uses it
// without linking anything beyond the protocol library.

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"

namespace wirebytes {

inline std::string bytesOf(const Poker::ISerializable& object, uint32_t protocolVersion) {
    std::ostringstream buffer(std::ios::out | std::ios::binary);
    {
        Poker::COutStream out(buffer, protocolVersion);
        object.write(out);
    }
    return buffer.str();
}

// Hex digits separated by spaces.
inline std::string hex(const std::string& bytes) {
    std::string text;
    char digits[4];
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof(digits), "%02X", byte);
        if (!text.empty())
            text += ' ';
        text += digits;
    }
    return text;
}

// Bytes from hex digits separated by blanks.
inline std::string unhex(const std::string& text) {
    std::string bytes;
    std::istringstream in(text);
    std::string digits;
    while (in >> digits)
        bytes += static_cast<char>(std::stoi(digits, nullptr, 16));
    return bytes;
}

}  // namespace wirebytes
