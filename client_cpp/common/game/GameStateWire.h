#pragma once

// Small wire and text helpers shared by the desk, the seats and the client
// game states. Game states are written by hand (their shapes do not fit a
// field list), so these keep each field to one line and keep sizes and writes
// in step. countFits also guards every list count the records read.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gswire {

// --- writing --------------------------------------------------------------

inline void putU8(COutStream& s, std::uint64_t v) { s.writeByte(static_cast<std::uint8_t>(v)); }
inline void putI8(COutStream& s, std::int64_t v) { s.writeByte(static_cast<std::uint8_t>(v)); }
inline void putI16(COutStream& s, std::int32_t v) { detail::writeLE<std::int16_t>(s, static_cast<std::int16_t>(v)); }
inline void putU16(COutStream& s, std::uint32_t v) { detail::writeLE<std::uint16_t>(s, static_cast<std::uint16_t>(v)); }
inline void putU32(COutStream& s, std::uint32_t v) { detail::writeLE<std::uint32_t>(s, v); }
inline void putDouble(COutStream& s, double v) { detail::writeLE<double>(s, v); }
inline void putBool(COutStream& s, bool v) { s.writeByte(v ? 1 : 0); }

inline void putFunds(COutStream& s, std::int64_t v) {
    const long long value = v;
    CSerializer<long long>::instance().write(s, &value);
}

// The count before a list that travels with a one-byte count; a longer list
// would wrap the count and corrupt everything after it, so it is refused.
inline void putCount8(COutStream& s, std::size_t count) {
    if (count > 255) throw tvl::base::ELogicError("vector size too long");
    s.writeByte(static_cast<std::uint8_t>(count));
}

inline void putVarUInt(COutStream& s, std::uint32_t v) { CVarUIntMSBSerializer<unsigned int>::instance().writeValue(s, v); }

inline void putText(COutStream& s, const tvl::base::CStringUtf8& text) {
    CSerializer<tvl::base::CStringUtf8>::instance().write(s, &text);
}

// --- reading: a failed stream leaves the byte values 0 ---------------------

inline std::uint8_t takeU8(CInStream& s) {
    std::uint8_t byte = 0;
    s.readByte(&byte);
    return s.hasError() ? 0 : byte;
}
inline std::int8_t takeI8(CInStream& s) { return static_cast<std::int8_t>(takeU8(s)); }
inline std::int16_t takeI16(CInStream& s) { return detail::readLE<std::int16_t>(s); }
inline std::uint16_t takeU16(CInStream& s) { return detail::readLE<std::uint16_t>(s); }
inline std::uint32_t takeU32(CInStream& s) { return detail::readLE<std::uint32_t>(s); }
inline double takeDouble(CInStream& s) { return detail::readLE<double>(s); }
inline bool takeBool(CInStream& s) { return takeU8(s) != 0; }

inline std::int64_t takeFunds(CInStream& s) {
    long long value = 0;
    CSerializer<long long>::instance().read(s, &value);
    return value;
}

inline std::uint32_t takeVarUInt(CInStream& s) { return CVarUIntMSBSerializer<unsigned int>::instance().readValue(s); }

inline void takeText(CInStream& s, tvl::base::CStringUtf8& text) {
    CSerializer<tvl::base::CStringUtf8>::instance().read(s, &text);
}

// A count read from the wire is trusted only when the bytes left can hold
// that many elements of at least minBytes each; otherwise the stream is
// failed and nothing is sized by the count.
inline bool countFits(CInStream& s, std::uint64_t count, std::uint64_t minBytes) {
    if (s.hasError()) return false;
    const std::uint64_t remaining = s.getRemainingSize();
    if (remaining != CInStream::kUnknownRemaining && minBytes != 0 && count > remaining / minBytes) {
        s.setError();
        return false;
    }
    return true;
}

// --- card codes after a one-byte count ------------------------------------

// Refuses more than 255 codes before writing anything; each code travels as
// its low byte.
inline void putCodes8(COutStream& s, const std::vector<int>& codes) {
    putCount8(s, codes.size());
    for (int code : codes) putI8(s, code);
}

// Sizes the list to the count read, then reads each code sign-extended. A
// count the bytes left cannot supply fails the stream and leaves the list as
// it was.
inline void takeCodes8(CInStream& s, std::vector<int>& codes) {
    const std::uint8_t count = takeU8(s);
    if (!countFits(s, count, 1)) return;
    codes.resize(count);
    for (int& code : codes) code = takeI8(s);
}

// --- sizes ------------------------------------------------------------------

inline std::uint64_t fundsSize(std::int64_t v) {
    const long long value = v;
    return CSerializer<long long>::instance().size(&value, 0);
}
inline std::uint64_t varUIntSize(std::uint32_t v) { return CVarUIntMSBSerializer<unsigned int>::instance().sizeOf(v); }
inline std::uint64_t textSize(const tvl::base::CStringUtf8& text) {
    return CSerializer<tvl::base::CStringUtf8>::sizeForLength(text.size());
}

// --- amounts after a one-byte count ----------------------------------------

inline void putFundsList8(COutStream& s, const std::vector<std::int64_t>& amounts) {
    putCount8(s, amounts.size());
    for (std::int64_t amount : amounts) putFunds(s, amount);
}

// A count the bytes left cannot hold (an amount takes one byte at least)
// fails the stream and leaves the list as it was.
inline void takeFundsList8(CInStream& s, std::vector<std::int64_t>& amounts) {
    const std::uint8_t count = takeU8(s);
    if (!countFits(s, count, 1)) return;
    amounts.resize(count);
    for (std::int64_t& amount : amounts) amount = takeFunds(s);
}

inline std::uint64_t fundsList8Size(const std::vector<std::int64_t>& amounts) {
    std::uint64_t total = 1;
    for (std::int64_t amount : amounts) total += fundsSize(amount);
    return total;
}

// --- text ---------------------------------------------------------------------

inline std::string str(const tvl::base::CStringUtf8& text) { return std::string(text.c_str(), text.size()); }
inline tvl::base::CStringUtf8 utf8(const std::string& text) { return tvl::base::CStringUtf8(text.data(), text.size()); }

// "%0.13g", the form of every double in the text forms.
inline std::string doubleText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.13g", value);
    return buffer;
}

}  // namespace gswire
}  // namespace Poker
