#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"

namespace rectest {

typedef std::vector<std::uint8_t> Bytes;

inline Bytes writeBytes(const Poker::ISerializable& record, std::uint32_t version) {
    std::ostringstream sink(std::ios::binary);
    Poker::COutStream out(sink, version);
    record.write(out);
    const std::string data = sink.str();
    return Bytes(data.begin(), data.end());
}

// Reads `bytes` into `record`; answers whether the stream stayed sound and
// every byte was consumed.
inline bool readBytes(Poker::ISerializable& record, const Bytes& bytes, std::uint32_t version) {
    Poker::CInStream in(bytes.data(), bytes.size(), version);
    record.read(in);
    return !in.hasError() && in.getReadSize() == bytes.size();
}

inline std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

inline Bytes fromHex(const std::string& text) {
    Bytes out;
    int nibble = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

// Whether `needle` occurs in `haystack`.
inline bool contains(const Bytes& haystack, const Bytes& needle) {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    }
    return false;
}

}  // namespace rectest
