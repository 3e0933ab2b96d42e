#pragma once

// Helpers shared by the wire tests: hex texts to bytes and back, and the
// encode / decode round of one serializer over caller memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/protocol/Stream.h"
#include "support/WireBytes.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
// Readable failure messages for texts.
inline void PrintTo(const CStringUtf8& text, std::ostream* os) {
    *os << '"' << text.c_str() << '"';
}
} // namespace base
} // namespace tvl

namespace wiretest {

using testbytes::Bytes;

// "2C 01 00 00" -> {0x2C, 0x01, 0x00, 0x00}; blanks are ignored.
inline Bytes hex(const std::string& text) { return testbytes::fromHex(text); }

inline std::string toHex(const Bytes& bytes) { return testbytes::hex(bytes); }

// Writes value into an area of exactly size() bytes; the stream must neither
// fail nor leave bytes unused.
template <class S, class T>
Bytes encode(const S& serializer, const T& value, uint32_t version = 0) {
    const uint64_t n = serializer.size(&value, version);
    Bytes out(static_cast<std::size_t>(n));
    Poker::COutStream stream(out.data(), out.size(), version);
    serializer.write(stream, &value);
    EXPECT_FALSE(stream.hasError());
    EXPECT_EQ(stream.getWrittenSize(), n);
    return out;
}

// The value type a serializer writes.
template <class C, class T>
T valueTypeOf(void (C::*)(Poker::COutStream&, const T*) const);
template <class S>
using ValueOf = decltype(valueTypeOf(&S::write));

// Reads one value from exactly these bytes; all of them must be consumed.
template <class S, class T = ValueOf<S>>
T decode(const S& serializer, const Bytes& bytes, T start = T(), uint32_t version = 0) {
    Poker::CInStream stream(bytes.data(), bytes.size(), version);
    T value = start;
    serializer.read(stream, &value);
    EXPECT_FALSE(stream.hasError());
    EXPECT_EQ(stream.getReadSize(), bytes.size());
    return value;
}

} // namespace wiretest
