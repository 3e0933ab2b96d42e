#pragma once

// The one text type of the library: an owned, NUL-terminated UTF-8 buffer with
// a small inline store, conversions from 7-bit, UTF-8, UCS-2 and UCS-4 text,
// character-level text operations, number conversions and the "%1" pattern
// formatter.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace tvl {
namespace base {

class CStringUtf8 {
public:
    using CodePoint = std::uint32_t;

    static constexpr std::size_t kInlineCapacity = 20;

    // Shared default values; constant-initialised, so they are usable from any
    // static constructor.
    static const CStringUtf8 sm_empty;
    static const CStringUtf8 sm_newLine;

    // --- construction, assignment, destruction ---------------------------
    // A 7-bit text known when compiling that fits the inline store: built
    // without validation or allocation, for default values of records that
    // are made by the thousand.
    template <std::size_t N>
    static CStringUtf8 inlineLiteral(const char (&text)[N]) noexcept {
        static_assert(N >= 1 && N <= kInlineCapacity, "an inline literal fits the inline store with its NUL");
        return CStringUtf8(LiteralTag{}, text, N - 1);
    }
    constexpr CStringUtf8() noexcept
        : m_begin(m_inline), m_end(m_inline), m_capacityEnd(m_inline + kInlineCapacity), m_inline{} {}
    // Empty text with `capacity` bytes reserved (inline when 20 or fewer).
    explicit CStringUtf8(std::size_t capacity);
    // NUL-terminated UTF-8, validated; null means the empty text.
    CStringUtf8(const char* utf8);
    // Exactly `byteCount` bytes, validated; a NUL byte counts as a character.
    CStringUtf8(const char* utf8, std::size_t byteCount);
    CStringUtf8(const char* utf8, std::size_t offset, std::size_t byteCount);
    // A byte range; the text ends at the first NUL inside it.
    CStringUtf8(const char* first, const char* last);
    // NUL-terminated UTF-16 units; null means the empty text.
    CStringUtf8(const char16_t* ucs2);
    // NUL-terminated 32-bit code points; null means the empty text.
    CStringUtf8(const wchar_t* ucs4);
    CStringUtf8(const CStringUtf8& other);
    // Takes a heap buffer over; an inline text is copied. The source is left
    // empty.
    CStringUtf8(CStringUtf8&& other) noexcept;
    ~CStringUtf8() {
        if (m_begin != m_inline) delete[] m_begin;
    }

    CStringUtf8& operator=(const CStringUtf8& other) {
        // Two empty texts (most texts of a record reset to its defaults)
        // need nothing; an inline text over an inline one is its whole
        // inline store copied (bytes after the NUL included, so the target
        // keeps whatever the source keeps there), without a call.
        if (other.m_begin == other.m_end && m_begin == m_end) return *this;
        if (other.m_begin == other.m_inline && m_begin == m_inline) {
            if (this != &other) {
                std::memcpy(m_inline, other.m_inline, kInlineCapacity);
                m_end = m_inline + (other.m_end - other.m_begin);
            }
            return *this;
        }
        return copyFrom(other);
    }
    CStringUtf8& operator=(CStringUtf8&& other) noexcept;
    CStringUtf8& operator=(const char* utf8);

    CStringUtf8& assign(const char* utf8);
    CStringUtf8& assign(const char* utf8, std::size_t byteCount);
    CStringUtf8& assign(const char16_t* ucs2);
    CStringUtf8& assign(const wchar_t* ucs4);
    CStringUtf8& initFromUTF8Range(const char* first, const char* last);

    // The text becomes `count` copies of the code point.
    CStringUtf8& fill(std::size_t count, CodePoint codePoint);
    void clear();

    // --- appending ------------------------------------------------------
    CStringUtf8& append(const char* utf8);  // not validated
    CStringUtf8& append(const CStringUtf8& other);
    CStringUtf8& append(const wchar_t* ucs4);
    CStringUtf8& append(const char16_t* ucs2);
    CStringUtf8& append(const char* first, const char* last);  // not validated
    CStringUtf8& appendCodePoint(CodePoint codePoint);
    // Appends the one character that starts at `position` (of another text).
    CStringUtf8& appendChar(const char* position);

    CStringUtf8& operator+=(const char* utf8) { return append(utf8); }
    CStringUtf8& operator+=(const CStringUtf8& other) { return append(other); }
    CStringUtf8& operator+=(const wchar_t* ucs4) { return append(ucs4); }
    CStringUtf8& operator+=(const char16_t* ucs2) { return append(ucs2); }
    // One 7-bit character (1 to 127); anything else raises EAnsiEncodingException.
    CStringUtf8& operator+=(char c);

    void reserve(std::size_t capacity);
    void reserveExtra(std::size_t byteCount);

    // --- inspection -----------------------------------------------------
    const char* c_str() const noexcept { return m_begin; }
    std::size_t size() const noexcept { return static_cast<std::size_t>(m_end - m_begin); }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_capacityEnd - m_begin); }
    bool empty() const noexcept { return m_begin == m_end; }
    bool isInline() const noexcept { return m_begin == m_inline; }
    // Characters up to the first NUL.
    std::size_t length() const noexcept;
    const char* begin() const noexcept { return m_begin; }
    const char* end() const noexcept { return m_end; }
    bool isAscii() const noexcept;
    bool startsWith(const CStringUtf8& prefix) const noexcept;
    bool endsWith(const CStringUtf8& suffix) const noexcept;
    bool isValid() const noexcept;

    // --- character helpers ----------------------------------------------
    // Length of the character whose first byte is `lead` (0 when it cannot start one).
    static std::size_t charLength(unsigned char lead) noexcept;
    // The position after the character at `position`.
    static const char* nextChar(const char* position) noexcept;
    static CodePoint decodeChar(const char* position);
    static std::size_t encodeChar(CodePoint codePoint, char* out);
    static std::size_t encodedLength(CodePoint codePoint);
    static CodePoint decodeUcs2Char(const char16_t* units);
    static bool isValidChar(const char* position) noexcept;
    static bool isValidUcs2Char(const char16_t* units) noexcept;
    static bool isValidUtf8(const char* utf8) noexcept;
    static bool isValidUtf8(const char* utf8, std::int64_t byteCount) noexcept;
    // Whether the bytes before the first NUL among the n at utf8 (all n when
    // there is none) are valid UTF-8; when they are, their count goes to
    // `length`. One pass, for readers that take a text up to a NUL.
    static bool isValidUtf8BeforeNul(const char* utf8, std::size_t n, std::size_t& length) noexcept;

    // --- hashing and conversion -----------------------------------------
    // High 32 bits: CRC-32 of the first half of the bytes; low: of all bytes.
    std::uint64_t hash() const noexcept;

    template <typename CharType>
    std::basic_string<CharType> toStdString() const;

    // --- text operations --------------------------------------------------
    // Skips `start` characters, then takes up to `count` characters.
    template <typename Index, std::enable_if_t<std::is_integral<Index>::value, int> = 0>
    CStringUtf8 substr(Index start, std::size_t count = SIZE_MAX) const {
        if constexpr (std::is_signed<Index>::value) {
            if (start < 0) return CStringUtf8();
        }
        return substrAt(static_cast<std::size_t>(start), count);
    }
    // Up to `count` characters from a position of this text.
    CStringUtf8 substr(const char* position, std::size_t count = SIZE_MAX) const;
    CStringUtf8 right(std::size_t count) const;
    // Searches from `start` (a position of this text; null means the beginning).
    const char* find(const CStringUtf8& needle, const char* start = nullptr) const;
    const char* find(CodePoint codePoint, const char* start = nullptr) const;
    CStringUtf8 replace(CodePoint oldCodePoint, CodePoint newCodePoint) const;
    std::vector<CStringUtf8> split(const CStringUtf8& separator) const;
    CStringUtf8 trimmed() const;
    CStringUtf8 toLower() const;
    CStringUtf8 toUpper() const;
    static CStringUtf8 escapeXml(const CStringUtf8& text);
    CStringUtf8& appendXmlEscaped(const CStringUtf8& text);
    static bool isWhitespace(CodePoint codePoint) noexcept;
    static CodePoint toLowerChar(CodePoint codePoint) noexcept;
    static CodePoint toUpperChar(CodePoint codePoint) noexcept;

    // --- numbers ----------------------------------------------------------
    std::int32_t toInt32(int radix = 10) const;
    std::int64_t toInt64(int radix = 10) const;
    std::uint32_t toUInt32(int radix = 10) const;
    std::uint64_t toUInt64(int radix = 10) const;
    double toFloat() const;

    static CStringUtf8 fromInt32(std::int32_t value, int radix = 10);
    static CStringUtf8 fromInt64(std::int64_t value, int radix = 10);
    static CStringUtf8 fromUInt32(std::uint32_t value, int radix = 10);
    static CStringUtf8 fromUInt64(std::uint64_t value, int radix = 10);
    static CStringUtf8 fromDouble(double value);
    // A negative precision uses "%g".
    static CStringUtf8 fromDouble(double value, int precision);

private:
    struct NewLineTag {};
    struct LiteralTag {};
    constexpr CStringUtf8(LiteralTag, const char* text, std::size_t n) noexcept
        : m_begin(m_inline), m_end(m_inline + n), m_capacityEnd(m_inline + kInlineCapacity), m_inline{} {
        for (std::size_t i = 0; i < n; ++i) m_inline[i] = text[i];
    }
    constexpr explicit CStringUtf8(NewLineTag) noexcept
        : m_begin(m_inline), m_end(m_inline + 1), m_capacityEnd(m_inline + kInlineCapacity), m_inline{'\n'} {}

    CStringUtf8 substrAt(std::size_t start, std::size_t count) const;
    // Makes room for exactly `bytes` (text plus NUL) for an assignment,
    // reusing the buffer when it fits; the text is zeroed and emptied.
    void prepareAssign(std::size_t bytes);
    // Replaces the text by `n` bytes that lie outside this buffer.
    void assignBytes(const char* bytes, std::size_t n);
    // Back to the empty inline text, without freeing anything.
    void resetToInline() noexcept;
    CStringUtf8& copyFrom(const CStringUtf8& other);
    void growFor(std::size_t addedBytes);
    void appendBytes(const char* bytes, std::size_t n);
    void assignValidatedCounted(const char* utf8, std::size_t byteCount);
    [[noreturn]] static void throwUnsupportedCharSize();

    char* m_begin;
    char* m_end;
    char* m_capacityEnd;
    char m_inline[kInlineCapacity];
};

bool operator==(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator!=(const CStringUtf8& a, const CStringUtf8& b) noexcept;
bool operator<(const CStringUtf8& a, const CStringUtf8& b) noexcept;

// A validated C string followed by the text.
CStringUtf8 operator+(const char* a, const CStringUtf8& b);
// The text followed by the C string's bytes.
CStringUtf8 operator+(const CStringUtf8& a, const char* b);
CStringUtf8 operator+(const CStringUtf8& a, const CStringUtf8& b);

template <typename CharType>
std::basic_string<CharType> CStringUtf8::toStdString() const {
    if constexpr (sizeof(CharType) == 1) {
        return std::basic_string<CharType>(reinterpret_cast<const CharType*>(m_begin), size());
    } else if constexpr (sizeof(CharType) == 2) {
        std::basic_string<CharType> out;
        for (const char* p = m_begin; p < m_end; p = nextChar(p)) {
            CodePoint cp = decodeChar(p);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                out.push_back(static_cast<CharType>(0xD800 + ((cp >> 10) & 0x3FF)));
                out.push_back(static_cast<CharType>(0xDC00 + (cp & 0x3FF)));
            } else {
                out.push_back(static_cast<CharType>(cp));
            }
        }
        return out;
    } else if constexpr (sizeof(CharType) == 4) {
        std::basic_string<CharType> out;
        for (const char* p = m_begin; p < m_end; p = nextChar(p)) {
            out.push_back(static_cast<CharType>(decodeChar(p)));
        }
        return out;
    } else {
        throwUnsupportedCharSize();
    }
}

// --- pattern formatting ---------------------------------------------------

namespace detail {

// Appends the text of one formatArg argument.
void appendFormatText(CStringUtf8& out, const CStringUtf8& value);
void appendFormatText(CStringUtf8& out, const char* value);
void appendFormatText(CStringUtf8& out, const wchar_t* value);
void appendFormatText(CStringUtf8& out, char value);
void appendFormatText(CStringUtf8& out, std::int64_t value);
void appendFormatText(CStringUtf8& out, std::uint64_t value);
void appendFormatText(CStringUtf8& out, double value);
void appendFormatText(CStringUtf8& out, const void* address);

struct FormatArgRef {
    const void* value;
    void (*append)(CStringUtf8& out, const void* value);
};

template <typename T>
void appendFormatArg(CStringUtf8& out, const void* value) {
    using D = std::remove_cv_t<T>;
    if constexpr (std::is_array<D>::value) {
        // A character array (usually a literal) points at its first element.
        using E = std::remove_cv_t<std::remove_extent_t<D>>;
        if constexpr (std::is_same<E, char>::value) {
            appendFormatText(out, static_cast<const char*>(value));
        } else if constexpr (std::is_same<E, wchar_t>::value) {
            appendFormatText(out, static_cast<const wchar_t*>(value));
        } else {
            appendFormatText(out, value);
        }
        return;
    } else {
    const D& v = *static_cast<const D*>(value);
    if constexpr (std::is_same<D, CStringUtf8>::value) {
        appendFormatText(out, v);
    } else if constexpr (std::is_same<D, char>::value) {
        appendFormatText(out, v);
    } else if constexpr (std::is_same<D, char*>::value || std::is_same<D, const char*>::value) {
        appendFormatText(out, static_cast<const char*>(v));
    } else if constexpr (std::is_same<D, wchar_t*>::value || std::is_same<D, const wchar_t*>::value) {
        appendFormatText(out, static_cast<const wchar_t*>(v));
    } else if constexpr (std::is_integral<D>::value && std::is_signed<D>::value) {
        appendFormatText(out, static_cast<std::int64_t>(v));
    } else if constexpr (std::is_integral<D>::value) {
        appendFormatText(out, static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_enum<D>::value) {
        appendFormatText(out, static_cast<std::int64_t>(v));
    } else if constexpr (std::is_floating_point<D>::value) {
        appendFormatText(out, static_cast<double>(v));
    } else if constexpr (std::is_pointer<D>::value) {
        appendFormatText(out, static_cast<const void*>(v));
    } else {
        appendFormatText(out, static_cast<CStringUtf8>(v));
    }
    }
}

CStringUtf8 formatArgImpl(const CStringUtf8& pattern, const FormatArgRef* args, std::size_t count);

}  // namespace detail

// Replaces "%1" to "%7" in the pattern by the texts of the arguments; "%"
// followed by any other character writes that character; a final "%" is dropped.
template <typename... Args>
CStringUtf8 formatArg(const CStringUtf8& pattern, const Args&... args) {
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 7, "formatArg takes one to seven arguments");
    const detail::FormatArgRef refs[] = {
        detail::FormatArgRef{static_cast<const void*>(&args), &detail::appendFormatArg<Args>}...};
    return detail::formatArgImpl(pattern, refs, sizeof...(Args));
}

}  // namespace base
}  // namespace tvl

namespace std {
template <>
struct hash<tvl::base::CStringUtf8> {
    std::size_t operator()(const tvl::base::CStringUtf8& s) const noexcept {
        return static_cast<std::size_t>(s.hash());
    }
};
}  // namespace std

// The exception family is declared alongside so that users of the string see
// the exceptions it raises.
#include "tvl/Core/Exception.h"
