#include "common/config/StringBundle.h"

#include <cstring>

#include "tvl/Core/Exception.h"
#include "tvl/Files/File.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_bundleLogger("Poker.Config.CStringBundle");

// Splits raw bytes into lines as the strings files are read: a line feed or a
// NUL ends a line, carriage returns are dropped, a last line without a line
// feed counts when it is not empty.
void splitLines(const std::string& bytes, std::vector<std::string>& lines) {
    std::string line;
    for (char c : bytes) {
        if (c == '\r') continue;
        if (c == '\n' || c == '\0') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        line.push_back(c);
    }
    if (!line.empty()) lines.push_back(line);
}

void removeByteOrderMark(std::string& line) {
    const auto starts = [&line](const char* prefix, std::size_t n) {
        return line.size() >= n && std::memcmp(line.data(), prefix, n) == 0;
    };
    if (starts("\xEF\xBB\xBF", 3)) line.erase(0, 3);
    else if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) line.erase(0, 2);
    else if (starts("\x00\x00\xFE\xFF", 4)) line.erase(0, 4);
}

// A text from bytes that must be valid UTF-8.
CStringUtf8 utf8Text(const char* begin, const char* end) {
    if (!CStringUtf8::isValidUtf8(begin, end - begin)) throw tvl::base::EUtf8EncodingException();
    return CStringUtf8(begin, static_cast<std::size_t>(end - begin));
}

// Quotes a line for a log message without tripping over invalid bytes.
CStringUtf8 printableLine(const std::string& line) {
    if (CStringUtf8::isValidUtf8(line.data(), static_cast<std::int64_t>(line.size())))
        return CStringUtf8(line.data(), line.size());
    CStringUtf8 out;
    for (unsigned char c : line) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            const char esc[5] = {'\\', 'x', hex[c >> 4], hex[c & 15], 0};
            out += esc;
        }
    }
    return out;
}

}  // namespace

CStringBundle::CStringBundle() = default;
CStringBundle::~CStringBundle() = default;

void CStringBundle::invalidate() {
    m_checksumValid = false;
    m_text.clear();
}

void CStringBundle::clear() {
    CMutexLocker lock(m_mutex);
    m_strings.clear();
    m_keyOrder.clear();
    invalidate();
}

std::size_t CStringBundle::size() const {
    CMutexLocker lock(m_mutex);
    return m_keyOrder.size();
}

void CStringBundle::loadFromFile(const CStringUtf8& path) {
    TVL_LOG_INFO(s_bundleLogger, "Loading strings bundle from: " + path);
    clear();
    std::string bytes;
    {
        tvl::base::CFile file(path, 0);
        char block[16384];
        for (;;) {
            const std::size_t got = file.read(block, sizeof block);
            bytes.append(block, got);
            if (got < sizeof block) break;
        }
    }
    std::vector<std::string> lines;
    splitLines(bytes, lines);
    if (!lines.empty()) parseLines(lines);
    TVL_LOG_INFO(s_bundleLogger, "Loaded strings bundle from: " + path);
}

void CStringBundle::loadFromText(const std::string& bytes) {
    std::vector<std::string> lines;
    splitLines(bytes, lines);
    parseLines(lines);
}

void CStringBundle::parseLines(std::vector<std::string>& lines) {
    clear();
    CMutexLocker lock(m_mutex);
    m_strings.reserve(lines.size());
    m_keyOrder.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (i == 0) removeByteOrderMark(line);
        try {
            parseLine(line);
        } catch (const tvl::base::EEncodingException&) {
            TVL_LOG_ERROR(s_bundleLogger, "Encoding error at line " + CStringUtf8::fromUInt64(i) + ": \"" +
                                        printableLine(line) + "\"");
        }
    }
}

void CStringBundle::parseLine(const std::string& line) {
    if (line.empty()) return;
    const char* begin = line.data();
    const char* end = begin + line.size();
    const char* sep = nullptr;
    for (const char* p = begin; p + 1 < end; ++p) {
        if (p[0] == ':' && p[1] == '=') {
            sep = p;
            break;
        }
    }
    if (sep == nullptr) {
        addString(utf8Text(begin, end), end, end);
        return;
    }
    if (!CStringUtf8::isValidUtf8(sep + 2, end - (sep + 2))) throw tvl::base::EUtf8EncodingException();
    addString(utf8Text(begin, sep), sep + 2, end);
}

void CStringBundle::addString(const CStringUtf8& key, const char* rawBegin, const char* rawEnd) {
    const auto slot = m_strings.try_emplace(key);
    if (!slot.second) {
        TVL_LOG_WARN(s_bundleLogger, "Duplicate key in Strings bundle found; ignored: " + key);
        return;
    }
    try {
        slot.first->second = unescape(rawBegin, rawEnd);
    } catch (...) {
        m_strings.erase(slot.first);  // a line that does not decode adds nothing
        throw;
    }
    m_keyOrder.push_back(key);
}

CStringUtf8 CStringBundle::unescape(const char* begin, const char* end) {
    CStringUtf8 out(static_cast<std::size_t>(end - begin));
    const char* run = begin;  // start of the bytes not yet copied
    for (const char* p = begin; p < end; ++p) {
        if (*p != '\\') continue;
        out.append(run, p);
        ++p;
        run = p + 1;
        if (p >= end) break;  // a final backslash is dropped
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            default:
                if (c == 0 || c >= 0x80) throw tvl::base::EAnsiEncodingException();
                out += static_cast<char>(c);
        }
    }
    if (run < end) out.append(run, end);
    return out;
}

void CStringBundle::escape(CStringUtf8& out, const CStringUtf8& text) {
    const char* run = text.begin();
    for (const char* p = text.begin(); p < text.end(); ++p) {
        const char* replacement = nullptr;
        switch (*p) {
            case '\t': replacement = "\\t"; break;
            case '\n': replacement = "\\n"; break;
            case '\v': replacement = "\\v"; break;
            case '\r': replacement = "\\n"; break;
            case '=': replacement = "\\="; break;
            case '\\': replacement = "\\\\"; break;
            default: break;
        }
        if (replacement == nullptr) continue;
        out.append(run, p);
        out += replacement;
        run = p + 1;
    }
    out.append(run, text.end());
}

void CStringBundle::loadFromVector(const std::vector<CTranslation>& records) {
    TVL_LOG_INFO(s_bundleLogger, "Loading strings bundle from vector");
    clear();
    {
        CMutexLocker lock(m_mutex);
        for (const CTranslation& r : records) {
            try {
                addString(r.key, r.value.begin(), r.value.end());
            } catch (const tvl::base::EEncodingException&) {
                TVL_LOG_ERROR(s_bundleLogger, "Encoding error at " + r.key + ": \"" + r.value + "\"");
            }
        }
    }
    TVL_LOG_INFO(s_bundleLogger, "Loaded strings bundle from vector");
}

const CStringUtf8& CStringBundle::getString(const CStringUtf8& key, const CStringUtf8& variant) const {
    CMutexLocker lock(m_mutex);
    if (!variant.empty()) {
        const auto it = m_strings.find(key + "." + variant);
        if (it != m_strings.end()) return it->second;
    }
    const auto it = m_strings.find(key);
    return it != m_strings.end() ? it->second : key;
}

bool CStringBundle::hasString(const CStringUtf8& key, const CStringUtf8& variant) const {
    CMutexLocker lock(m_mutex);
    if (!variant.empty() && m_strings.count(key + "." + variant) != 0) return true;
    return m_strings.count(key) != 0;
}

void CStringBundle::setString(const CStringUtf8& key, const CStringUtf8& text) {
    CMutexLocker lock(m_mutex);
    const auto it = m_strings.find(key);
    if (it == m_strings.end()) {
        m_strings.emplace(key, text);
        m_keyOrder.push_back(key);
    } else {
        it->second = text;
    }
    invalidate();
}

void CStringBundle::removeString(const CStringUtf8& key) {
    CMutexLocker lock(m_mutex);
    if (m_strings.erase(key) != 0) {
        for (auto it = m_keyOrder.begin(); it != m_keyOrder.end(); ++it) {
            if (*it == key) {
                m_keyOrder.erase(it);
                break;
            }
        }
    }
    invalidate();
}

void CStringBundle::getTranslations(std::vector<CTranslation>& out) const {
    out.clear();
    CMutexLocker lock(m_mutex);
    out.reserve(m_keyOrder.size());
    for (const CStringUtf8& key : m_keyOrder) {
        CTranslation record;
        record.key = key;
        record.value = m_strings.at(key);
        out.push_back(std::move(record));
    }
}

std::uint32_t CStringBundle::getChecksum() const {
    CMutexLocker lock(m_mutex);
    if (m_checksumValid) return m_checksum;
    std::uint32_t result = 0;
    if (!m_keyOrder.empty()) {
        std::uint32_t state = 0xFFFFFFFFu;
        for (const CStringUtf8& key : m_keyOrder) {
            tvl::base::crc32(state, key.c_str(), key.size());
            const CStringUtf8& text = m_strings.at(key);
            result = tvl::base::crc32(state, text.c_str(), text.size());
        }
    }
    m_checksum = result;
    m_checksumValid = true;
    return m_checksum;
}

const CStringUtf8& CStringBundle::getText() const {
    CMutexLocker lock(m_mutex);
    if (!m_text.empty()) return m_text;
    CStringUtf8 text(static_cast<std::size_t>(256));
    for (const CStringUtf8& key : m_keyOrder) {
        text += key;
        text += ":=";
        escape(text, m_strings.at(key));
        text += '\n';
    }
    m_text = text;
    return m_text;
}

// ---------------------------------------------------------------------------

CStringsBundle::CStringsBundle() = default;

CStringsBundle& CStringsBundle::instance() {
    static CStringsBundle holder;
    return holder;
}

CStringUtf8 CStringsBundle::getString(const CStringUtf8& key) const {
    CMutexLocker lock(m_mutex);
    return m_bundle.getString(key, m_variant);
}

bool CStringsBundle::hasString(const CStringUtf8& key) const {
    CMutexLocker lock(m_mutex);
    return m_bundle.hasString(key, m_variant);
}

void CStringsBundle::loadFromFile(const CStringUtf8& path) {
    CMutexLocker lock(m_mutex);
    m_bundle.loadFromFile(path);
}

CStringUtf8 CStringsBundle::getVariant() const {
    CMutexLocker lock(m_mutex);
    return m_variant;
}

void CStringsBundle::setVariant(const CStringUtf8& variant) {
    CMutexLocker lock(m_mutex);
    m_variant = variant;
}

}  // namespace Poker
