#pragma once

// An open set of named text attributes carried by a record beside its fixed
// fields. Names are looked up without regard to the case of ASCII letters but
// travel and print in the case in which they were set.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

class COutStream;
class CInStream;

class CAttributesMixin {
public:
    typedef std::unordered_map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> TAttributes;

    void setAttribute(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& value);
    bool hasAttribute(const tvl::base::CStringUtf8& name) const;
    // The stored value, or `defaultValue` (owned by the caller) when absent.
    const tvl::base::CStringUtf8& findAttribute(const tvl::base::CStringUtf8& name,
                                                const tvl::base::CStringUtf8& defaultValue) const;
    // An absent name or a value that is not a decimal int32 gives the default.
    std::int32_t getAttributeAsInt(const tvl::base::CStringUtf8& name, std::int32_t defaultValue) const;
    void setAttributes(const TAttributes& attributes);
    void clearAttributes();
    const TAttributes& getAttributes() const { return m_attributes; }
    bool attributesEmpty() const { return m_attributes.empty(); }

    // Equal when the case-insensitive views hold the same names and values.
    bool attributesEqual(const CAttributesMixin& other) const;

    void writeAttributes(COutStream& stream) const;
    void readAttributes(CInStream& stream);
    std::uint64_t attributesSize() const;
    tvl::base::CStringUtf8 attributesToString() const;

private:
    // The case-insensitive view: lower-cased names with their values, sorted
    // by name. A record holds a handful of attributes, so a sorted vector is
    // searched without hashing and built without a node per entry.
    typedef std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>> TIndex;

    void rebuildIndex();
    // The entry whose lower-cased name equals `name` folded to lower case.
    TIndex::const_iterator findLower(const tvl::base::CStringUtf8& name) const;

    TAttributes m_attributes;
    TIndex m_lowerCaseAttributes;
};

bool operator==(const CAttributesMixin& a, const CAttributesMixin& b);
bool operator!=(const CAttributesMixin& a, const CAttributesMixin& b);

}  // namespace Poker
