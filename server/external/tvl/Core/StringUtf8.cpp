#include "tvl/Core/StringUtf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "tvl/Core/Crc32.h"

namespace tvl {
namespace base {

// Constant-initialised (constexpr constructors), so safe to use during static
// initialisation of other translation units.
const CStringUtf8 CStringUtf8::sm_empty{};
const CStringUtf8 CStringUtf8::sm_newLine{CStringUtf8::NewLineTag{}};

namespace {

// Length of a character from its first byte; 0 where no character can start.
constexpr std::array<unsigned char, 256> makeLeadTable() {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        unsigned char len = 0;
        if (b <= 0x7F) len = 1;
        else if (b <= 0xBF) len = 0;
        else if (b <= 0xDF) len = 2;
        else if (b <= 0xEF) len = 3;
        else if (b <= 0xF7) len = 4;
        else if (b <= 0xFB) len = 5;
        else if (b <= 0xFD) len = 6;
        t[static_cast<std::size_t>(b)] = len;
    }
    return t;
}

constexpr std::array<unsigned char, 256> kLeadLength = makeLeadTable();

inline std::size_t leadLength(const char* p) { return kLeadLength[static_cast<unsigned char>(*p)]; }

inline bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Checks the continuation bytes of a character of length len at p. A NUL is
// never a continuation byte, so this never reads past a terminator.
inline bool continuationsOk(const char* p, std::size_t len) {
    for (std::size_t i = 1; i < len; ++i) {
        if (!isContinuation(p[i])) return false;
    }
    return true;
}

// NUL-terminated input; on success `size` is the byte count before the NUL.
bool validateCString(const char* s, std::size_t& size) {
    const char* p = s;
    while (*p != '\0') {
        const std::size_t len = leadLength(p);
        if (len == 0 || !continuationsOk(p, len)) return false;
        p += len;
    }
    size = static_cast<std::size_t>(p - s);
    return true;
}

// Exactly n bytes; a character must end inside them.
bool validateCounted(const char* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        // Runs of 7-bit bytes (most texts on the wire) are passed eight at a
        // time.
        if (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const std::size_t len = kLeadLength[static_cast<unsigned char>(s[i])];
        if (len == 0 || len > n - i) return false;
        if (!continuationsOk(s + i, len)) return false;
        i += len;
    }
    return true;
}

// A range that ends at `last` or at the first NUL where a character starts.
bool validateRange(const char* first, const char* last, std::size_t& size) {
    const char* p = first;
    while (p < last && *p != '\0') {
        const std::size_t len = leadLength(p);
        if (len == 0 || len > static_cast<std::size_t>(last - p)) return false;
        if (!continuationsOk(p, len)) return false;
        p += len;
    }
    size = static_cast<std::size_t>(p - first);
    return true;
}

inline bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

inline bool overlaps(const char* p, const char* begin, const char* end) { return p >= begin && p < end; }

}  // namespace

// --- construction ----------------------------------------------------------

CStringUtf8::CStringUtf8(std::size_t capacity) : CStringUtf8() {
    if (capacity > kInlineCapacity) {
        m_begin = new char[capacity]();
        m_end = m_begin;
        m_capacityEnd = m_begin + capacity;
    }
}

CStringUtf8::CStringUtf8(const char* utf8) : CStringUtf8() { assign(utf8); }

CStringUtf8::CStringUtf8(const char* utf8, std::size_t byteCount) : CStringUtf8() { assign(utf8, byteCount); }

CStringUtf8::CStringUtf8(const char* utf8, std::size_t offset, std::size_t byteCount) : CStringUtf8() {
    assign(utf8 + offset, byteCount);
}

CStringUtf8::CStringUtf8(const char* first, const char* last) : CStringUtf8() { initFromUTF8Range(first, last); }

CStringUtf8::CStringUtf8(const char16_t* ucs2) : CStringUtf8() { assign(ucs2); }

CStringUtf8::CStringUtf8(const wchar_t* ucs4) : CStringUtf8() { assign(ucs4); }

CStringUtf8::CStringUtf8(const CStringUtf8& other) : CStringUtf8() {
    const std::size_t n = other.size();
    if (n + 1 > kInlineCapacity) {
        m_begin = new char[n + 1]();
        m_capacityEnd = m_begin + n + 1;
    }
    std::memcpy(m_begin, other.m_begin, n);
    m_end = m_begin + n;
}

// Every byte from the end of the text to the end of the buffer is zero; the
// operations below keep that, so only the bytes of the old text need zeroing.
CStringUtf8::CStringUtf8(CStringUtf8&& other) noexcept : CStringUtf8() {
    if (other.m_begin == other.m_inline) {
        const std::size_t n = other.size();
        std::memcpy(m_inline, other.m_inline, n);
        m_end = m_inline + n;
        std::memset(other.m_inline, 0, n);
        other.m_end = other.m_inline;
    } else {
        m_begin = other.m_begin;
        m_end = other.m_end;
        m_capacityEnd = other.m_capacityEnd;
        other.resetToInline();
    }
}

void CStringUtf8::resetToInline() noexcept {
    std::memset(m_inline, 0, kInlineCapacity);
    m_begin = m_inline;
    m_end = m_inline;
    m_capacityEnd = m_inline + kInlineCapacity;
}

void CStringUtf8::prepareAssign(std::size_t bytes) {
    if (bytes <= capacity()) {
        std::memset(m_begin, 0, size());
    } else {
        // A heap buffer is always larger than the inline one, so a text that
        // does not fit is never one for the inline store.
        char* block = new char[bytes]();
        if (m_begin != m_inline) delete[] m_begin;
        m_begin = block;
        m_capacityEnd = block + bytes;
    }
    m_end = m_begin;
}

void CStringUtf8::assignBytes(const char* bytes, std::size_t n) {
    if (n < capacity()) {
        const std::size_t old = size();
        if (n > 0) std::memcpy(m_begin, bytes, n);
        if (old > n) std::memset(m_begin + n, 0, old - n);
        m_begin[n] = '\0';
        m_end = m_begin + n;
        return;
    }
    char* block = new char[n + 1];
    std::memcpy(block, bytes, n);
    block[n] = '\0';
    if (m_begin != m_inline) delete[] m_begin;
    m_begin = block;
    m_end = block + n;
    m_capacityEnd = block + n + 1;
}

CStringUtf8& CStringUtf8::copyFrom(const CStringUtf8& other) {
    if (this == &other) return *this;
    assignBytes(other.m_begin, other.size());
    return *this;
}

CStringUtf8& CStringUtf8::operator=(CStringUtf8&& other) noexcept {
    if (this == &other) return *this;
    if (other.m_begin == other.m_inline) {
        // Fits any buffer (the inline one at least), so nothing is allocated.
        assignBytes(other.m_inline, other.size());
        other.clear();
        return *this;
    }
    if (m_begin != m_inline) delete[] m_begin;
    m_begin = other.m_begin;
    m_end = other.m_end;
    m_capacityEnd = other.m_capacityEnd;
    other.resetToInline();
    return *this;
}

CStringUtf8& CStringUtf8::operator=(const char* utf8) { return assign(utf8); }

CStringUtf8& CStringUtf8::assign(const char* utf8) {
    if (utf8 == m_begin) return *this;
    std::size_t n = 0;
    if (utf8 != nullptr && !validateCString(utf8, n)) throw EUtf8EncodingException();
    assignValidatedCounted(utf8, n);
    return *this;
}

CStringUtf8& CStringUtf8::assign(const char* utf8, std::size_t byteCount) {
    if (byteCount > 0 && !validateCounted(utf8, byteCount)) throw EUtf8EncodingException();
    assignValidatedCounted(utf8, byteCount);
    return *this;
}

void CStringUtf8::assignValidatedCounted(const char* utf8, std::size_t byteCount) {
    if (byteCount > 0 && overlaps(utf8, m_begin, m_capacityEnd)) {
        // The source lies in this buffer, which the assignment rewrites.
        const CStringUtf8 copy(utf8, byteCount);
        *this = copy;
        return;
    }
    assignBytes(utf8, byteCount);
}

CStringUtf8& CStringUtf8::initFromUTF8Range(const char* first, const char* last) {
    if (first > last) throw EInvalidArgument("CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    std::size_t n = 0;
    if (!validateRange(first, last, n)) throw EUtf8EncodingException();
    assignValidatedCounted(first, n);
    return *this;
}

namespace {

// Sums the encoded length of UCS-2 input, validating it.
std::size_t ucs2EncodedSize(const char16_t* units) {
    std::size_t total = 0;
    for (const char16_t* p = units; *p != 0;) {
        const CStringUtf8::CodePoint cp = CStringUtf8::decodeUcs2Char(p);
        p += cp >= 0x10000 ? 2 : 1;
        total += CStringUtf8::encodedLength(cp);
    }
    return total;
}

std::size_t ucs4EncodedSize(const wchar_t* values) {
    std::size_t total = 0;
    for (const wchar_t* p = values; *p != 0; ++p) {
        total += CStringUtf8::encodedLength(static_cast<CStringUtf8::CodePoint>(*p));
    }
    return total;
}

// Encodes already validated input at `out`; returns the end.
char* encodeUcs2(const char16_t* units, char* out) {
    for (const char16_t* p = units; *p != 0;) {
        const CStringUtf8::CodePoint cp = CStringUtf8::decodeUcs2Char(p);
        p += cp >= 0x10000 ? 2 : 1;
        out += CStringUtf8::encodeChar(cp, out);
    }
    return out;
}

char* encodeUcs4(const wchar_t* values, char* out) {
    for (const wchar_t* p = values; *p != 0; ++p) {
        out += CStringUtf8::encodeChar(static_cast<CStringUtf8::CodePoint>(*p), out);
    }
    return out;
}

}  // namespace

CStringUtf8& CStringUtf8::assign(const char16_t* ucs2) {
    const std::size_t total = ucs2 == nullptr ? 0 : ucs2EncodedSize(ucs2);
    prepareAssign(total + 1);
    if (ucs2 != nullptr) m_end = encodeUcs2(ucs2, m_begin);
    return *this;
}

CStringUtf8& CStringUtf8::assign(const wchar_t* ucs4) {
    const std::size_t total = ucs4 == nullptr ? 0 : ucs4EncodedSize(ucs4);
    prepareAssign(total + 1);
    if (ucs4 != nullptr) m_end = encodeUcs4(ucs4, m_begin);
    return *this;
}

CStringUtf8& CStringUtf8::fill(std::size_t count, CodePoint codePoint) {
    char encoded[6];
    const std::size_t n = encodeChar(codePoint, encoded);
    // A size that does not fit the address space would wrap to a small block
    // and the copies below would run past it.
    if (count > (std::numeric_limits<std::size_t>::max() - 1) / n) throw std::bad_alloc();
    prepareAssign(n * count + 1);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(m_end, encoded, n);
        m_end += n;
    }
    return *this;
}

void CStringUtf8::clear() {
    std::memset(m_begin, 0, size());
    m_end = m_begin;
}

// --- appending -------------------------------------------------------------

void CStringUtf8::growFor(std::size_t addedBytes) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    if (addedBytes > kMax - size() - 1) throw std::bad_alloc();
    const std::size_t needed = size() + addedBytes + 1;
    std::size_t newCapacity = std::max(capacity(), kInlineCapacity);
    if (needed <= capacity()) return;
    // Doubling past half the address space would wrap to zero.
    while (newCapacity < needed) newCapacity = newCapacity > kMax / 2 ? needed : newCapacity * 2;
    char* block = new char[newCapacity]();
    const std::size_t n = size();
    std::memcpy(block, m_begin, n + 1);
    if (m_begin != m_inline) delete[] m_begin;
    m_begin = block;
    m_end = block + n;
    m_capacityEnd = block + newCapacity;
}

void CStringUtf8::appendBytes(const char* bytes, std::size_t n) {
    if (n == 0) return;
    if (overlaps(bytes, m_begin, m_capacityEnd)) {
        const std::size_t offset = static_cast<std::size_t>(bytes - m_begin);
        growFor(n);
        bytes = m_begin + offset;
    } else {
        growFor(n);
    }
    std::memmove(m_end, bytes, n);
    m_end += n;
    *m_end = '\0';
}

CStringUtf8& CStringUtf8::append(const char* utf8) {
    if (utf8 != nullptr) appendBytes(utf8, std::strlen(utf8));
    return *this;
}

CStringUtf8& CStringUtf8::append(const CStringUtf8& other) {
    appendBytes(other.m_begin, other.size());
    return *this;
}

CStringUtf8& CStringUtf8::append(const wchar_t* ucs4) {
    if (ucs4 == nullptr) return *this;
    const std::size_t total = ucs4EncodedSize(ucs4);
    growFor(total);
    m_end = encodeUcs4(ucs4, m_end);
    return *this;
}

CStringUtf8& CStringUtf8::append(const char16_t* ucs2) {
    if (ucs2 == nullptr) return *this;
    const std::size_t total = ucs2EncodedSize(ucs2);
    growFor(total);
    m_end = encodeUcs2(ucs2, m_end);
    return *this;
}

CStringUtf8& CStringUtf8::append(const char* first, const char* last) {
    if (first < last) appendBytes(first, static_cast<std::size_t>(last - first));
    return *this;
}

CStringUtf8& CStringUtf8::appendCodePoint(CodePoint codePoint) {
    char encoded[6];
    const std::size_t n = encodeChar(codePoint, encoded);
    appendBytes(encoded, n);
    return *this;
}

CStringUtf8& CStringUtf8::appendChar(const char* position) {
    appendBytes(position, static_cast<std::size_t>(nextChar(position) - position));
    return *this;
}

CStringUtf8& CStringUtf8::operator+=(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b == 0 || b >= 0x80) throw EAnsiEncodingException();
    appendBytes(&c, 1);
    return *this;
}

void CStringUtf8::reserve(std::size_t newCapacity) {
    if (capacity() >= newCapacity) return;
    char* block = new char[newCapacity]();
    const std::size_t n = size();
    std::memcpy(block, m_begin, n + 1);
    if (m_begin != m_inline) delete[] m_begin;
    m_begin = block;
    m_end = block + n;
    m_capacityEnd = block + newCapacity;
}

void CStringUtf8::reserveExtra(std::size_t byteCount) { growFor(byteCount); }

// --- inspection --------------------------------------------------------------

std::size_t CStringUtf8::length() const noexcept {
    std::size_t count = 0;
    for (const char* p = m_begin; *p != '\0'; p = nextChar(p)) ++count;
    return count;
}

bool CStringUtf8::isAscii() const noexcept {
    for (const char* p = m_begin; *p != '\0'; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

bool CStringUtf8::startsWith(const CStringUtf8& prefix) const noexcept {
    return prefix.size() <= size() && std::memcmp(m_begin, prefix.m_begin, prefix.size()) == 0;
}

bool CStringUtf8::endsWith(const CStringUtf8& suffix) const noexcept {
    return suffix.size() <= size() && std::memcmp(m_end - suffix.size(), suffix.m_begin, suffix.size()) == 0;
}

bool CStringUtf8::isValid() const noexcept {
    if (m_begin == nullptr || m_begin > m_end || m_end >= m_capacityEnd || *m_end != '\0') return false;
    for (const char* p = m_begin; p < m_end;) {
        const std::size_t len = leadLength(p);
        if (*p == '\0' || len == 0 || len > static_cast<std::size_t>(m_end - p) || !continuationsOk(p, len)) {
            return false;
        }
        p += len;
    }
    for (const char* p = m_end; p < m_capacityEnd; ++p) {
        if (*p != '\0') return false;
    }
    return true;
}

// --- character helpers -------------------------------------------------------

std::size_t CStringUtf8::charLength(unsigned char lead) noexcept { return kLeadLength[lead]; }

const char* CStringUtf8::nextChar(const char* position) noexcept {
    // Steps by the lead-byte table but never past a NUL, so a text holding
    // unvalidated bytes cannot make a walk leave its buffer.
    std::size_t len = leadLength(position);
    if (len == 0) len = 1;
    for (std::size_t i = 1; i < len; ++i) {
        if (position[i] == '\0') return position + i;
    }
    return position + len;
}

CStringUtf8::CodePoint CStringUtf8::decodeChar(const char* position) {
    static constexpr unsigned char kPayloadMask[7] = {0, 0x7F, 0x1F, 0x0F, 0x07, 0x03, 0x01};
    const std::size_t len = leadLength(position);
    if (len == 0) throw EUtf8EncodingException();
    if (len > 6) throw EInternalEncodingException();
    CodePoint cp = static_cast<unsigned char>(position[0]) & kPayloadMask[len];
    for (std::size_t i = 1; i < len; ++i) {
        if (!isContinuation(position[i])) throw EUtf8EncodingException();
        cp = (cp << 6) | (static_cast<unsigned char>(position[i]) & 0x3Fu);
    }
    return cp;
}

std::size_t CStringUtf8::encodedLength(CodePoint cp) {
    if (cp < 0x80) return 1;
    if (cp < 0x800) return 2;
    if (cp < 0x10000) return 3;
    if (cp < 0x200000) return 4;
    if (cp < 0x4000000) return 5;
    if (cp < 0x80000000u) return 6;
    throw EUcs4EncodingException();
}

std::size_t CStringUtf8::encodeChar(CodePoint cp, char* out) {
    static constexpr unsigned char kFirstMark[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    const std::size_t len = encodedLength(cp);
    if (len == 1) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    for (std::size_t i = len - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80u | (cp & 0x3Fu));
        cp >>= 6;
    }
    out[0] = static_cast<char>(kFirstMark[len] | cp);
    return len;
}

CStringUtf8::CodePoint CStringUtf8::decodeUcs2Char(const char16_t* units) {
    const std::uint32_t u = units[0];
    if (isLowSurrogate(u)) throw EUcs2EncodingException();
    if (!isHighSurrogate(u)) return u;
    const std::uint32_t low = units[1];
    if (!isLowSurrogate(low)) throw EUcs2EncodingException();
    return 0x10000u + ((u & 0x3FFu) << 10) + (low & 0x3FFu);
}

bool CStringUtf8::isValidChar(const char* position) noexcept {
    const std::size_t len = leadLength(position);
    return len != 0 && continuationsOk(position, len);
}

bool CStringUtf8::isValidUcs2Char(const char16_t* units) noexcept {
    const std::uint32_t u = units[0];
    if (isLowSurrogate(u)) return false;
    if (isHighSurrogate(u)) return isLowSurrogate(units[1]);
    return true;
}

bool CStringUtf8::isValidUtf8(const char* utf8) noexcept {
    std::size_t n = 0;
    return utf8 == nullptr || validateCString(utf8, n);
}

bool CStringUtf8::isValidUtf8(const char* utf8, std::int64_t byteCount) noexcept {
    if (byteCount < 0) return false;
    if (byteCount == 0) return true;
    return validateCounted(utf8, static_cast<std::size_t>(byteCount));
}

bool CStringUtf8::isValidUtf8BeforeNul(const char* utf8, std::size_t n, std::size_t& length) noexcept {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    while (i < n) {
        if (n - i >= 8) {
            // Eight 7-bit bytes none of which is a NUL pass at once.
            std::uint64_t word;
            std::memcpy(&word, utf8 + i, sizeof word);
            const std::uint64_t zeroBytes = (word - kOnes) & ~word & kHighBits;
            if (((word & kHighBits) | zeroBytes) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0) break;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // A NUL is no continuation byte: a character cut by one is invalid,
        // as it is in the text that ends at that NUL.
        const std::size_t len = kLeadLength[lead];
        if (len == 0 || len > n - i || !continuationsOk(utf8 + i, len)) return false;
        i += len;
    }
    length = i;
    return true;
}

// --- hashing, comparison, conversion -----------------------------------------

std::uint64_t CStringUtf8::hash() const noexcept {
    const std::size_t n = size();
    const std::size_t half = n / 2;
    std::uint32_t reg = crc32Update(0xFFFFFFFFu, m_begin, half);
    const std::uint32_t high = ~reg;
    reg = crc32Update(reg, m_begin + half, n - half);
    const std::uint32_t low = ~reg;
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

void CStringUtf8::throwUnsupportedCharSize() {
    throw EConversionException("CStringUtf8::toStdString: Unsupported size of CharType");
}

bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept { return std::strcmp(a.c_str(), b.c_str()) == 0; }

bool operator!=(const CStringUtf8& a, const CStringUtf8& b) noexcept { return !(a == b); }

bool operator<(const CStringUtf8& a, const CStringUtf8& b) noexcept { return std::strcmp(a.c_str(), b.c_str()) < 0; }

CStringUtf8 operator+(const char* a, const CStringUtf8& b) {
    CStringUtf8 result(a);
    result.append(b);
    return result;
}

CStringUtf8 operator+(const CStringUtf8& a, const char* b) {
    CStringUtf8 result(a);
    result.append(b);
    return result;
}

CStringUtf8 operator+(const CStringUtf8& a, const CStringUtf8& b) {
    CStringUtf8 result(a);
    result.append(b);
    return result;
}

}  // namespace base
}  // namespace tvl
