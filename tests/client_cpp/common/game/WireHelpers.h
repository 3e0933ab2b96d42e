#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"

namespace gametest {

typedef std::vector<std::uint8_t> Bytes;

// Writes a record into exactly size(version) bytes, as the frame writer does,
// and checks that the record filled them without error.
inline Bytes writeExact(const Poker::ISerializable& record, std::uint32_t version) {
    const std::uint64_t size = record.size(version);
    Bytes bytes(static_cast<std::size_t>(size) + 1, 0xEE);
    {
        Poker::COutStream out(bytes.data(), static_cast<std::size_t>(size), version);
        record.write(out);
        EXPECT_FALSE(out.hasError()) << "size " << size << " at version " << version << " was too small";
        EXPECT_EQ(out.getWrittenSize(), size) << "at version " << version;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// Reads a record from the bytes; returns the number of bytes consumed and
// whether the stream failed.
struct ReadResult {
    std::uint64_t consumed;
    bool failed;
};

inline ReadResult readFrom(Poker::ISerializable& record, const Bytes& bytes, std::uint32_t version) {
    Poker::CInStream in(bytes.data(), bytes.size(), version);
    record.read(in);
    return ReadResult{in.getReadSize(), in.hasError()};
}

inline std::string hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) out += ' ';
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
    return out;
}

inline Bytes fromHex(const std::string& text) {
    Bytes bytes;
    unsigned value = 0;
    int nibbles = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) continue;
        value = value * 16 + static_cast<unsigned>(digit);
        if (++nibbles == 2) {
            bytes.push_back(static_cast<std::uint8_t>(value));
            value = 0;
            nibbles = 0;
        }
    }
    return bytes;
}

}  // namespace gametest
