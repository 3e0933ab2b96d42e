#pragma once

// Buy-in rules of cash tables as the server sends them: per pot type and big
// blind a minimum and maximum rate (in big blinds), or per unit cost a
// minimum and maximum unit count (Chinese poker, rummy), and the named tables
// of such rule sets with their mandatory "Default" set.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/config/CustomOptionsConfig.h"
#include "tvl/Core/Exception.h"

namespace Poker {

// A named rule table without its "Default" set.
class OperationFailedException : public tvl::base::EException {
public:
    OperationFailedException(const tvl::base::CStringUtf8& message, std::int32_t code)
        : tvl::base::EException(message), code(code) {}
    std::int32_t code;
};

struct CTableCashEntry {
    std::int32_t potType = 'F';
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double minRate = 0.0;
    double maxRate = -1.0;
};

struct CUnitsCashEntry {
    std::int64_t unitCostFrom = 0;
    std::int64_t unitCostTo = 0;
    double minUnits = 0.0;
    double maxUnits = -1.0;
};
using CChineseTableCashEntry = CUnitsCashEntry;
using CRummyTableCashEntry = CUnitsCashEntry;

struct CAllinOrFoldTableCashEntry {
    std::int32_t potType = 'F';
    std::int64_t bbFrom = 0;
    std::int64_t bbTo = 0;
    double rate = 0.0;
};

class CTableCashConfig : public CRuleSet {
public:
    CTableCashConfig();
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    // (minimum rate, maximum rate) of the first entry for the pot type whose
    // big-blind range holds the big blind; the defaults when none does.
    std::pair<double, double> getRates(std::int32_t potType, std::int64_t bigBlind) const;

    const tvl::base::CStringUtf8& name() const noexcept { return m_name; }
    const std::vector<CTableCashEntry>& entries() const noexcept { return m_entries; }

private:
    double m_defaultMinRate = 10.0;
    double m_defaultMaxRate = -1.0;
    std::vector<CTableCashEntry> m_entries;
    tvl::base::CStringUtf8 m_name;
};

// Rule sets by unit cost; the Chinese and the rummy sets differ only in their
// defaults and log texts.
class CUnitsCashConfig : public CRuleSet {
public:
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    std::pair<double, double> getUnits(std::int64_t unitCost) const;

    const tvl::base::CStringUtf8& name() const noexcept { return m_name; }
    const std::vector<CUnitsCashEntry>& entries() const noexcept { return m_entries; }

protected:
    CUnitsCashConfig(double defaultMinUnits, const char* warningPrefix);

private:
    double m_resetMinUnits;
    const char* m_warningPrefix;
    double m_defaultMinUnits;
    double m_defaultMaxUnits = -1.0;
    std::vector<CUnitsCashEntry> m_entries;
    tvl::base::CStringUtf8 m_name;
};

class CChineseTableCashConfig : public CUnitsCashConfig {
public:
    CChineseTableCashConfig();
};

class CRummyTableCashConfig : public CUnitsCashConfig {
public:
    CRummyTableCashConfig();
};

class CAllinOrFoldTableCashConfig : public CRuleSet {
public:
    CAllinOrFoldTableCashConfig();
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    double getRate(std::int32_t potType, std::int64_t bigBlind) const;

private:
    double m_defaultRate = 10.0;
    std::vector<CAllinOrFoldTableCashEntry> m_entries;
};

// Named rule sets; after a successful configure the names are unique and one
// set is named "Default".
template <class TItem>
class CCashTableConfig : public CRuleSet {
public:
    // Reads every set; a later set of a name already read is dropped (logged).
    // Without a set named "Default" it throws OperationFailedException and
    // keeps the sets held before.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override { m_items.clear(); }
    void save(tvl::base::xml::CXmlWriter& writer) override;
    // The set of that name, else the "Default" set, else the built-in defaults.
    const TItem& getItem(const tvl::base::CStringUtf8& name) const;
    bool hasItem(const tvl::base::CStringUtf8& name) const;
    static tvl::base::CStringUtf8 getItemName(const tvl::base::CStringUtf8& name);
    tvl::base::CStringUtf8 toXmlText();

    const std::vector<TItem>& items() const noexcept { return m_items; }

protected:
    CCashTableConfig(const char* tableElement, const char* itemElement, const char* duplicateText,
                     const char* noDefaultText);

private:
    const char* m_tableElement;
    const char* m_itemElement;
    const char* m_duplicateText;
    const char* m_noDefaultText;
    std::vector<TItem> m_items;
    TItem m_defaultItem;
};

class CTableCashTableConfig : public CCashTableConfig<CTableCashConfig> {
public:
    CTableCashTableConfig();
};

class CChineseTableCashTableConfig : public CCashTableConfig<CChineseTableCashConfig> {
public:
    CChineseTableCashTableConfig();
};

}  // namespace Poker
