#pragma once

#include <algorithm>
#include <sstream>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/protocol/Holder.h"
#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "common/records/TableInfo.h"
#include "support/WireBytes.h"
#include "tvl/Core/StringUtf8.h"

namespace rectest {

using testbytes::Bytes;
using testbytes::fromHex;
using testbytes::hex;

// The bytes of a text, all of them (a NUL inside is kept).
inline std::string str(const tvl::base::CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

inline Bytes writeBytes(const Poker::ISerializable& record, std::uint32_t version) {
    const std::string data = testbytes::bytesOf(record, version);
    return Bytes(data.begin(), data.end());
}

// Reads `bytes` into `record`; answers whether the stream stayed sound and
// every byte was consumed.
inline bool readBytes(Poker::ISerializable& record, const Bytes& bytes, std::uint32_t version) {
    Poker::CInStream in(bytes.data(), bytes.size(), version);
    record.read(in);
    return !in.hasError() && in.getReadSize() == bytes.size();
}

// Whether `needle` occurs in `haystack`.
inline bool contains(const Bytes& haystack, const Bytes& needle) {
    if (needle.size() > haystack.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        if (std::equal(needle.begin(), needle.end(), haystack.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    }
    return false;
}

// A list of tables as it travels on the wire of the version.
inline Bytes listBytes(const std::vector<Poker::CTableInfo>& tables, std::uint32_t version) {
    Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>> list(false, 0);
    list.setValue(tables);
    std::ostringstream out;
    Poker::COutStream stream(out, version);
    list.write(stream);
    const std::string data = out.str();
    return Bytes(data.begin(), data.end());
}

// Two lists of tables alike in every field, in their update kinds, in their
// text and on the wire of the version.
inline void expectSameTables(const std::vector<Poker::CTableInfo>& expected,
                             const std::vector<Poker::CTableInfo>& actual, std::uint32_t version) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(expected[i] == actual[i]);
        EXPECT_EQ(expected[i].updateKind, actual[i].updateKind);
        EXPECT_EQ(expected[i].toString(version), actual[i].toString(version));
        EXPECT_EQ(hex(writeBytes(expected[i], version)), hex(writeBytes(actual[i], version)));
    }
}

}  // namespace rectest
