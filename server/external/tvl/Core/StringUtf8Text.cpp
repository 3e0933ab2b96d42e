// Character-level text operations of CStringUtf8.

#include "tvl/Core/StringUtf8.h"

#include <cstring>

namespace tvl {
namespace base {

CStringUtf8 CStringUtf8::substrAt(std::size_t start, std::size_t count) const {
    const char* p = m_begin;
    for (std::size_t i = 0; i < start && p < m_end; ++i) p = nextChar(p);
    return substr(p, count);
}

CStringUtf8 CStringUtf8::substr(const char* position, std::size_t count) const {
    const char* last = position;
    for (std::size_t i = 0; i < count && last < m_end; ++i) last = nextChar(last);
    return CStringUtf8(position, last);
}

CStringUtf8 CStringUtf8::right(std::size_t count) const {
    std::size_t total = 0;
    for (const char* p = m_begin; p < m_end; p = nextChar(p)) ++total;
    if (count >= total) return CStringUtf8(m_begin, m_end);
    const char* p = m_begin;
    for (std::size_t i = 0; i < total - count; ++i) p = nextChar(p);
    return CStringUtf8(p, m_end);
}

const char* CStringUtf8::find(const CStringUtf8& needle, const char* start) const {
    if (start == nullptr) start = m_begin;
    if (needle.empty()) return start;
    for (const char* p = start; p < m_end; p = nextChar(p)) {
        const char* t = p;
        const char* n = needle.m_begin;
        while (n < needle.m_end) {
            // The text ends before the needle does: no later start can match.
            if (t >= m_end) return m_end;
            if (decodeChar(t) != decodeChar(n)) break;
            t = nextChar(t);
            n = nextChar(n);
        }
        if (n >= needle.m_end) return p;
    }
    return m_end;
}

const char* CStringUtf8::find(CodePoint codePoint, const char* start) const {
    if (start == nullptr) start = m_begin;
    for (const char* p = start; p < m_end; p = nextChar(p)) {
        if (decodeChar(p) == codePoint) return p;
    }
    return m_end;
}

CStringUtf8 CStringUtf8::replace(CodePoint oldCodePoint, CodePoint newCodePoint) const {
    CStringUtf8 result;
    for (const char* p = m_begin; p < m_end;) {
        const char* next = nextChar(p);
        if (decodeChar(p) == oldCodePoint) {
            result.appendCodePoint(newCodePoint);
        } else {
            result.appendBytes(p, static_cast<std::size_t>(next - p));
        }
        p = next;
    }
    return result;
}

std::vector<CStringUtf8> CStringUtf8::split(const CStringUtf8& separator) const {
    std::vector<CStringUtf8> parts;
    if (separator.empty()) {
        if (!empty()) parts.push_back(*this);
        return parts;
    }
    std::size_t separatorChars = 0;
    for (const char* p = separator.m_begin; p < separator.m_end; p = nextChar(p)) ++separatorChars;

    const char* current = m_begin;
    for (;;) {
        const char* match = find(separator, current);
        if (match >= m_end) {
            if (current < m_end) parts.emplace_back(current, m_end);
            return parts;
        }
        parts.emplace_back(current, match);
        current = match;
        for (std::size_t i = 0; i < separatorChars && current < m_end; ++i) current = nextChar(current);
    }
}

CStringUtf8 CStringUtf8::trimmed() const {
    const char* first = m_begin;
    while (first < m_end && isWhitespace(decodeChar(first))) first = nextChar(first);
    if (first >= m_end) return CStringUtf8();
    const char* last = m_end;
    for (;;) {
        const char* lead = last - 1;
        while (lead > first && (static_cast<unsigned char>(*lead) & 0xC0) == 0x80) --lead;
        if (lead < first || !isWhitespace(decodeChar(lead))) break;
        last = lead;
    }
    return CStringUtf8(first, last);
}

CStringUtf8 CStringUtf8::toLower() const {
    CStringUtf8 result;
    for (const char* p = m_begin; p < m_end; p = nextChar(p)) result.appendCodePoint(toLowerChar(decodeChar(p)));
    return result;
}

CStringUtf8 CStringUtf8::toUpper() const {
    CStringUtf8 result;
    for (const char* p = m_begin; p < m_end; p = nextChar(p)) result.appendCodePoint(toUpperChar(decodeChar(p)));
    return result;
}

CStringUtf8 CStringUtf8::escapeXml(const CStringUtf8& text) {
    const std::size_t n = text.size();
    CStringUtf8 result(n + n / 2 + 1);
    result.appendXmlEscaped(text);
    return result;
}

CStringUtf8& CStringUtf8::appendXmlEscaped(const CStringUtf8& text) {
    const char* run = text.m_begin;
    const char* p = text.m_begin;
    for (; *p != '\0'; ++p) {
        const char* replacement = nullptr;
        switch (*p) {
            case '\n': replacement = "&#10;"; break;
            case '\r': replacement = "&#13;"; break;
            case '"': replacement = "&quot;"; break;
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            default: continue;
        }
        appendBytes(run, static_cast<std::size_t>(p - run));
        appendBytes(replacement, std::strlen(replacement));
        run = p + 1;
    }
    appendBytes(run, static_cast<std::size_t>(p - run));
    return *this;
}

bool CStringUtf8::isWhitespace(CodePoint cp) noexcept {
    return cp == 9 || cp == 10 || cp == 11 || cp == 13 || cp == 32;
}

CStringUtf8::CodePoint CStringUtf8::toLowerChar(CodePoint cp) noexcept {
    return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
}

CStringUtf8::CodePoint CStringUtf8::toUpperChar(CodePoint cp) noexcept {
    return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
}

}  // namespace base
}  // namespace tvl
