#pragma once

// An open set of named text attributes carried by a record beside its fixed
// fields. Names are looked up without regard to the case of ASCII letters but
// travel and print in the case in which they were set.

#include <cstdint>
#include <memory>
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

    CAttributesMixin() = default;
    CAttributesMixin(const CAttributesMixin& other);
    CAttributesMixin(CAttributesMixin&& other) noexcept = default;
    CAttributesMixin& operator=(const CAttributesMixin& other);
    CAttributesMixin& operator=(CAttributesMixin&& other) noexcept = default;
    ~CAttributesMixin();

    void setAttribute(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& value);
    bool hasAttribute(const tvl::base::CStringUtf8& name) const;
    // The stored value, or `defaultValue` (owned by the caller) when absent.
    const tvl::base::CStringUtf8& findAttribute(const tvl::base::CStringUtf8& name,
                                                const tvl::base::CStringUtf8& defaultValue) const;
    // An absent name or a value that is not a decimal int32 gives the default.
    std::int32_t getAttributeAsInt(const tvl::base::CStringUtf8& name, std::int32_t defaultValue) const;
    void setAttributes(const TAttributes& attributes);
    void clearAttributes() {
        if (m_block) clearBlock();
    }
    const TAttributes& getAttributes() const;
    bool attributesEmpty() const { return !m_block || m_block->attributes.empty(); }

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

    // The attributes and their view, made when the first attribute is set
    // or read: most records carry none, and then hold a null pointer
    // instead of an empty map and vector. Once made, the block stays
    // (emptied) for the record's next attributes.
    struct CBlock {
        TAttributes attributes;
        TIndex lowerCase;
    };

    CBlock& block();
    void clearBlock();
    void rebuildIndex();
    // The entry whose lower-cased name equals `name` folded to lower case,
    // or null.
    const TIndex::value_type* findLower(const tvl::base::CStringUtf8& name) const;

    std::unique_ptr<CBlock> m_block;
};

bool operator==(const CAttributesMixin& a, const CAttributesMixin& b);
bool operator!=(const CAttributesMixin& a, const CAttributesMixin& b);

}  // namespace Poker
