#pragma once

// Free-form named options that the server sends: each a name, a text value
// and further attributes, optionally per skin. Lookups take the first option
// of a name among the top-level options.

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tvl/Config/Configurable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Base of the server-sent rule sets: `reset` restores the built-in defaults.
class CRuleSet : public tvl::base::config::IConfigurable {
public:
    virtual void reset() = 0;
    void setDefaults() override { reset(); }
};

class CCustomOptionsConfig : public CRuleSet {
public:
    struct COption {
        tvl::base::CStringUtf8 name;
        tvl::base::CStringUtf8 value;
        bool useInClient = false;
        std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>> attributes;
    };

    explicit CCustomOptionsConfig(bool skin = false);

    void configure(const tvl::base::xml::CXmlElem& element) override;
    // Empties the top-level options; the skins stay.
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    // The options marked for the client, for one skin, inside "custom-options".
    void writeClientOptions(tvl::base::xml::CXmlWriter& writer, const tvl::base::CStringUtf8& skinName);

    tvl::base::CStringUtf8 getValue(const tvl::base::CStringUtf8& name) const;
    tvl::base::CStringUtf8 getAttribute(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& attr) const;
    // The default for a missing or empty text; a text that is not a signed
    // 32-bit decimal number throws tvl::base::EConversionException.
    std::int32_t getIntValue(const tvl::base::CStringUtf8& name, std::int32_t def) const;
    std::int32_t getAttributeIntValue(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& attr,
                                      std::int32_t def) const;
    void getSkinNames(std::set<tvl::base::CStringUtf8>& names) const;

    const std::vector<COption>& options() const noexcept { return m_options; }

private:
    void writeOptions(tvl::base::xml::CXmlWriter& writer, const tvl::base::CStringUtf8& skinName, bool forClient);

    bool m_skin;
    std::vector<COption> m_options;
    std::unordered_map<tvl::base::CStringUtf8, std::shared_ptr<CCustomOptionsConfig>> m_skinsByName;
    std::vector<std::pair<tvl::base::CStringUtf8, CCustomOptionsConfig>> m_skinsInOrder;
};

namespace common {
// ASCII letters A-Z lowered; other characters unchanged.
tvl::base::CStringUtf8 asciiLower(const tvl::base::CStringUtf8& text);
// Leading and trailing tab, line feed, vertical tab, carriage return and blank removed.
tvl::base::CStringUtf8 trimBlanks(const tvl::base::CStringUtf8& text);
}  // namespace common

}  // namespace Poker
