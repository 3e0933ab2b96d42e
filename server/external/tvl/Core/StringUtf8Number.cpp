// Number parsing and formatting of CStringUtf8, and the "%1" pattern formatter.

#include "tvl/Core/StringUtf8.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tvl {
namespace base {

namespace {

[[noreturn]] void throwConversion(const char* prefix, const CStringUtf8& text, const char* what) {
    CStringUtf8 message(prefix);
    message += text;
    message += what;
    throw EConversionException(message);
}

[[noreturn]] void throwBadFormat(const char* prefix, const CStringUtf8& text) {
    throwConversion(prefix, text, "' has bad format");
}

[[noreturn]] void throwOverflow(const char* prefix, const CStringUtf8& text) {
    throwConversion(prefix, text, "' overflow");
}

constexpr const char* kInt32Prefix = "CStringUtf8 conversion to int32: '";
constexpr const char* kInt64Prefix = "CStringUtf8 conversion to int64: '";
constexpr const char* kUInt32Prefix = "CStringUtf8 conversion to uint32: '";
constexpr const char* kUInt64Prefix = "CStringUtf8 conversion to uint64: '";
constexpr const char* kFloatPrefix = "CStringUtf8 conversion to float: '";

// Runs a C conversion over the whole text: an empty text, no digits or any
// character left over (an embedded NUL included) is a bad format.
template <typename T, typename Convert>
T convertWhole(const CStringUtf8& text, const char* prefix, Convert convert, bool& rangeError) {
    if (text.empty()) throwBadFormat(prefix, text);
    char* stop = nullptr;
    errno = 0;
    const T value = convert(text.c_str(), &stop);
    rangeError = errno == ERANGE;
    if (stop == text.c_str() || stop != text.end()) throwBadFormat(prefix, text);
    return value;
}

void checkRadix(int radix) {
    if (radix < 2 || radix > 36) throw EInvalidArgument("CStringUtf8::from*: radix should be in range [2-36]");
}

CStringUtf8 formatMagnitude(std::uint64_t magnitude, bool negative, int radix) {
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char buffer[64 + 2];
    char* p = buffer + sizeof buffer;
    const auto base = static_cast<std::uint64_t>(radix);
    do {
        *--p = kDigits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    return CStringUtf8(p, static_cast<std::size_t>(buffer + sizeof buffer - p));
}

CStringUtf8 formatDouble(const char* format, int precision, bool withPrecision, double value) {
    char buffer[60];
    const int n = withPrecision ? std::snprintf(buffer, sizeof buffer, format, precision, value)
                                : std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return CStringUtf8();
    if (static_cast<std::size_t>(n) < sizeof buffer) return CStringUtf8(buffer, static_cast<std::size_t>(n));
    // A large precision needs more room than the usual buffer; never cut the number.
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    if (withPrecision) std::snprintf(big.data(), big.size(), format, precision, value);
    else std::snprintf(big.data(), big.size(), format, value);
    return CStringUtf8(big.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::int32_t CStringUtf8::toInt32(int radix) const {
    bool rangeError = false;
    const long long value = convertWhole<long long>(
        *this, kInt32Prefix, [radix](const char* s, char** stop) { return std::strtoll(s, stop, radix); }, rangeError);
    if (rangeError || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throwOverflow(kInt32Prefix, *this);
    }
    return static_cast<std::int32_t>(value);
}

std::int64_t CStringUtf8::toInt64(int radix) const {
    bool rangeError = false;
    const long long value = convertWhole<long long>(
        *this, kInt64Prefix, [radix](const char* s, char** stop) { return std::strtoll(s, stop, radix); }, rangeError);
    if (rangeError) throwOverflow(kInt64Prefix, *this);
    return static_cast<std::int64_t>(value);
}

std::uint32_t CStringUtf8::toUInt32(int radix) const {
    // A negative text is refused outright rather than wrapped modulo 2^n.
    const char* p = m_begin;
    while (p < m_end && isWhitespace(static_cast<unsigned char>(*p))) ++p;
    if (p < m_end && *p == '-') throwBadFormat(kUInt32Prefix, *this);
    bool rangeError = false;
    const unsigned long long value = convertWhole<unsigned long long>(
        *this, kUInt32Prefix, [radix](const char* s, char** stop) { return std::strtoull(s, stop, radix); },
        rangeError);
    if (rangeError || value > std::numeric_limits<std::uint32_t>::max()) throwOverflow(kUInt32Prefix, *this);
    return static_cast<std::uint32_t>(value);
}

std::uint64_t CStringUtf8::toUInt64(int radix) const {
    bool rangeError = false;
    const unsigned long long value = convertWhole<unsigned long long>(
        *this, kUInt64Prefix, [radix](const char* s, char** stop) { return std::strtoull(s, stop, radix); },
        rangeError);
    if (rangeError) throwOverflow(kUInt64Prefix, *this);
    return static_cast<std::uint64_t>(value);
}

double CStringUtf8::toFloat() const {
    bool rangeError = false;
    const double value = convertWhole<double>(
        *this, kFloatPrefix, [](const char* s, char** stop) { return std::strtod(s, stop); }, rangeError);
    if (rangeError && std::isinf(value)) throwOverflow(kFloatPrefix, *this);
    return value;
}

CStringUtf8 CStringUtf8::fromInt32(std::int32_t value, int radix) { return fromInt64(value, radix); }

CStringUtf8 CStringUtf8::fromInt64(std::int64_t value, int radix) {
    checkRadix(radix);
    const bool negative = value < 0;
    // Unsigned negation keeps the most negative value's magnitude whole.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return formatMagnitude(magnitude, negative, radix);
}

CStringUtf8 CStringUtf8::fromUInt32(std::uint32_t value, int radix) { return fromUInt64(value, radix); }

CStringUtf8 CStringUtf8::fromUInt64(std::uint64_t value, int radix) {
    checkRadix(radix);
    return formatMagnitude(value, false, radix);
}

CStringUtf8 CStringUtf8::fromDouble(double value) { return formatDouble("%0.13g", 0, false, value); }

CStringUtf8 CStringUtf8::fromDouble(double value, int precision) {
    if (precision < 0) return formatDouble("%g", 0, false, value);
    return formatDouble("%0.*g", precision, true, value);
}

namespace detail {

void appendFormatText(CStringUtf8& out, const CStringUtf8& value) { out.append(value); }

void appendFormatText(CStringUtf8& out, const char* value) { out.append(value); }

void appendFormatText(CStringUtf8& out, const wchar_t* value) { out.append(value); }

void appendFormatText(CStringUtf8& out, char value) {
    const auto byte = static_cast<unsigned char>(value);
    if (byte == 0) {
        out.append("\\0");
    } else if (byte >= 0x80) {
        // A single byte of an 8-bit code is no character on its own: print it
        // as an escape instead of failing the whole text.
        static constexpr char kHex[] = "0123456789ABCDEF";
        const char escaped[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
        out.append(escaped);
    } else {
        out += value;
    }
}

void appendFormatText(CStringUtf8& out, std::int64_t value) { out.append(CStringUtf8::fromInt64(value, 10)); }

void appendFormatText(CStringUtf8& out, std::uint64_t value) { out.append(CStringUtf8::fromUInt64(value, 10)); }

void appendFormatText(CStringUtf8& out, double value) { out.append(CStringUtf8::fromDouble(value)); }

void appendFormatText(CStringUtf8& out, const void* address) {
    out.append(CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(address), 16));
}

CStringUtf8 formatArgImpl(const CStringUtf8& pattern, const FormatArgRef* args, std::size_t count) {
    CStringUtf8 result(static_cast<std::size_t>(256));
    for (const char* p = pattern.begin(); p < pattern.end();) {
        if (CStringUtf8::decodeChar(p) != '%') {
            result.appendChar(p);
            p = CStringUtf8::nextChar(p);
            continue;
        }
        p = CStringUtf8::nextChar(p);
        if (p >= pattern.end()) break;  // a final "%" is dropped
        const CStringUtf8::CodePoint next = CStringUtf8::decodeChar(p);
        if (next >= '1' && next < '1' + count) {
            const FormatArgRef& arg = args[next - '1'];
            arg.append(result, arg.value);
        } else {
            result.appendChar(p);
        }
        p = CStringUtf8::nextChar(p);
    }
    return CStringUtf8(result);
}

}  // namespace detail

}  // namespace base
}  // namespace tvl
