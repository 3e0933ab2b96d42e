#pragma once

// Byte helpers shared by the tests of every wire area: what a record writes at
// a protocol version, and bytes as hex text ("05 00 00 00") and back. Header
// only, so that a test program uses it without linking anything beyond the
// protocol library.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"

namespace testbytes {

typedef std::vector<std::uint8_t> Bytes;

// The bytes a record writes to an unbounded stream, as raw text.
inline std::string bytesOf(const Poker::ISerializable& record, std::uint32_t protocolVersion) {
    std::ostringstream buffer(std::ios::out | std::ios::binary);
    {
        Poker::COutStream out(buffer, protocolVersion);
        record.write(out);
    }
    return buffer.str();
}

inline std::string hex(const std::uint8_t* data, std::size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        if (i != 0) out += ' ';
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// Upper-case hex digits, the bytes separated by spaces.
inline std::string hex(const Bytes& bytes) { return hex(bytes.data(), bytes.size()); }
inline std::string hex(const std::string& bytes) {
    return hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The bytes of hex digits taken in pairs; blanks and any other characters
// between them are ignored.
inline Bytes fromHex(const std::string& text) {
    Bytes out;
    int high = -1;
    for (const char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// The same bytes as raw text.
inline std::string unhex(const std::string& text) {
    const Bytes bytes = fromHex(text);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace testbytes
