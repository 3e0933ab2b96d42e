#pragma once

// Value-text converters: for one enumeration that the server and the client
// share, the rows binding each value to a stable key ("gt.holdem"), a display
// text and a display format ("%1" stands for the quantity shown). The 28
// process-wide converters are listed in ValueTextConverters.def; their
// built-in English rows are data in BuiltInTexts.def.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/XmlFwd.h"

namespace Poker {

class CValueTextConverter {
public:
    struct CItem {
        CItem() = default;
        CItem(std::int32_t value, const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text,
              const tvl::base::CStringUtf8& format);

        std::int32_t value = 0;
        tvl::base::CStringUtf8 key;
        tvl::base::CStringUtf8 text;
        tvl::base::CStringUtf8 format;
    };

    CValueTextConverter(const tvl::base::CStringUtf8& unknownText, const tvl::base::CStringUtf8& name);
    ~CValueTextConverter();

    CValueTextConverter(const CValueTextConverter&) = delete;
    CValueTextConverter& operator=(const CValueTextConverter&) = delete;

    // Copies of the row of a value or a key; the default item {0, "default",
    // "unknown", "%1"} when there is none.
    CItem findByValue(std::int32_t value) const;
    CItem findByKey(const tvl::base::CStringUtf8& key) const;

    void clear();
    // Replaces all rows: the last row of a key wins in the key map, the first
    // row of a value in the value map.
    void setItems(const CItem* items, std::size_t count);
    void setItems(const std::vector<CItem>& items);
    // setItems with the rows compiled into the program; configure falls back
    // to their texts for rows that the server's XML leaves out.
    void setBuiltInItems(const std::vector<CItem>& items);
    void getKeys(std::vector<tvl::base::CStringUtf8>& keys) const;

    // Applies the server's texts and formats (the `converter` element named
    // like this converter under `root`) to the existing rows. A missing
    // element throws EElementNotFound and changes nothing; a row that the
    // element does not list is logged at ERROR; a built-in row keeps its
    // built-in text, any other row shows its key.
    void configure(tvl::base::xml::CXmlElem root);
    // Replaces all rows by the items of the element (the converter without
    // built-in rows). Any failure leaves the converter empty.
    void load(tvl::base::xml::CXmlElem root);

    // True when the text begins with "enum.", the prefix of the strings-bundle
    // keys of enumeration texts.
    static bool isEnumKey(const tvl::base::CStringUtf8& text);

    const tvl::base::CStringUtf8& name() const noexcept { return m_name; }
    const tvl::base::CStringUtf8& unknownText() const noexcept { return m_unknownText; }

private:
    tvl::base::xml::CXmlElem findConverterElement(const tvl::base::xml::CXmlElem& root) const;

    tvl::base::CStringUtf8 m_unknownText;
    tvl::base::CStringUtf8 m_name;
    std::unordered_map<std::int32_t, CItem> m_byValue;
    std::unordered_map<tvl::base::CStringUtf8, CItem> m_byKey;
    // Built-in text per key of the rows loaded by setBuiltInItems; emptied
    // with the rows by clear().
    std::unordered_map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> m_builtInTexts;
    mutable tvl::base::CRecursiveMutex m_mutex;
};

#define TVL_CONVERTER(xmlName, object, unknownText) extern CValueTextConverter object;
#include "common/config/ValueTextConverters.def"
#undef TVL_CONVERTER

// Loads the built-in rows into the 27 converters that have them (the player
// rates have none); earlier server texts are discarded. Installs the record
// key resolver.
void initValueTextConverters();
// Applies the converters XML of the server (its root element).
void configureValueTextConverters(tvl::base::xml::CXmlElem root);
// Makes record texts print the keys that the converters hold, so that the
// server's converter configuration and currency list reach them. Called by
// initValueTextConverters.
void installRecordKeyResolver();

}  // namespace Poker
