#pragma once

// Display texts by key. A strings file holds one entry per line: the key, the
// separator ":=" and the text, whose escapes ("\n", "\t", "\v", "\=", "\\",
// a backslash before r) are decoded on loading. Lookups may ask for a
// variant first (the language code): with the variant "ru", "key.ru" is tried
// before "key".

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/records/TranslationRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CStringBundle {
public:
    CStringBundle();
    ~CStringBundle();

    CStringBundle(const CStringBundle&) = delete;
    CStringBundle& operator=(const CStringBundle&) = delete;

    void clear();
    // Replaces the contents by the strings file at `path`; a file that cannot
    // be opened throws tvl::base::EOSError and leaves the bundle empty. A line
    // that is not valid UTF-8 (or escapes a non-ASCII character) is logged
    // and skipped; the other lines load.
    void loadFromFile(const tvl::base::CStringUtf8& path);
    // Replaces the contents by translation records (key, raw text), decoding
    // the escapes.
    void loadFromVector(const std::vector<CTranslation>& records);
    // Replaces the contents by the lines of a strings file held in memory.
    void loadFromText(const std::string& bytes);

    // The text of key + "." + variant, else of the key, else the key itself.
    // The reference stays valid until the bundle changes.
    const tvl::base::CStringUtf8& getString(const tvl::base::CStringUtf8& key,
                                            const tvl::base::CStringUtf8& variant) const;
    bool hasString(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& variant) const;
    // Stores the text as given (no escape decoding).
    void setString(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text);
    void removeString(const tvl::base::CStringUtf8& key);

    // One (key, decoded text) per entry, in the order the keys were added.
    void getTranslations(std::vector<CTranslation>& out) const;
    // CRC-32 over every key followed by its decoded text, in key order; 0 when empty.
    std::uint32_t getChecksum() const;
    // The bundle in the strings-file format, in key order.
    const tvl::base::CStringUtf8& getText() const;

    std::size_t size() const;

    static tvl::base::CStringUtf8 unescape(const char* begin, const char* end);
    static void escape(tvl::base::CStringUtf8& out, const tvl::base::CStringUtf8& text);

private:
    void parseLines(std::vector<std::string>& lines);
    void parseLine(const std::string& line);
    void addString(const tvl::base::CStringUtf8& key, const char* rawBegin, const char* rawEnd);
    void invalidate();

    mutable tvl::base::CRecursiveMutex m_mutex;
    std::unordered_map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> m_strings;
    std::vector<tvl::base::CStringUtf8> m_keyOrder;
    mutable bool m_checksumValid = false;
    mutable std::uint32_t m_checksum = 0;
    mutable tvl::base::CStringUtf8 m_text;
};

// The process-wide holder of the client's own texts: the bundle, the current
// language code as variant, and a lock of its own around every access.
class CStringsBundle {
public:
    CStringsBundle();
    static CStringsBundle& instance();

    tvl::base::CStringUtf8 getString(const tvl::base::CStringUtf8& key) const;
    bool hasString(const tvl::base::CStringUtf8& key) const;
    void loadFromFile(const tvl::base::CStringUtf8& path);
    tvl::base::CStringUtf8 getVariant() const;
    void setVariant(const tvl::base::CStringUtf8& variant);
    // Runs `action` on the bundle under the holder's lock.
    template <class Action>
    void withBundle(Action action) {
        tvl::base::CMutexLocker lock(m_mutex);
        action(m_bundle);
    }

private:
    mutable tvl::base::CRecursiveMutex m_mutex;
    tvl::base::CStringUtf8 m_variant;
    CStringBundle m_bundle;
};

}  // namespace Poker
