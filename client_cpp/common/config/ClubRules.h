#pragma once

// Club rule sets sent by the server: the automatic resume of club tables by
// player count, the club transfer options, and the club money table that
// binds club money types to the room's money types.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/config/CustomOptionsConfig.h"

namespace Poker {

class CClubTableAutoResumeConfig : private CRuleSet {
public:
    using CRange = std::pair<std::uint64_t, std::uint64_t>;
    using CMap = std::map<CRange, std::vector<std::uint64_t>>;

    CClubTableAutoResumeConfig();
    // Empties the map and fills it while reading: a failure keeps the ranges
    // read before it. A range starting below 2 or ending before its start
    // throws tvl::base::ELogicError.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override { writeXml(writer, false); }
    void saveWithRoot(tvl::base::xml::CXmlWriter& writer) { writeXml(writer, true); }

    const CMap& autoResumeNumPlayers() const noexcept { return m_autoResumeNumPlayers; }

private:
    void writeXml(tvl::base::xml::CXmlWriter& writer, bool withRoot);
    CMap m_autoResumeNumPlayers;
};

class CClubTransferOptionsConfig : public CRuleSet {
public:
    struct COption {
        std::uint8_t optionType = 0;
        std::uint8_t direction = 0;
    };

    // Empties the list and fills it while reading; an option type given twice
    // for the same direction throws tvl::base::ELogicError and keeps the
    // options read before it.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override { m_options.clear(); }
    void save(tvl::base::xml::CXmlWriter& writer) override;
    tvl::base::CStringUtf8 toXmlText();

    const std::vector<COption>& options() const noexcept { return m_options; }

private:
    std::vector<COption> m_options;
};

struct CClubMoneyEntry {
    std::uint32_t moneyType = '_';
    std::int32_t clubMoneyType = '_';
    bool clubCreation = false;
    std::int64_t clubCreationAmount = 0;
    bool unionCreation = false;
    std::int64_t unionCreationAmount = 0;
};

class CClubMoneyTableConfig : public CRuleSet {
public:
    CClubMoneyTableConfig();
    // Replaces the list and adds to the two maps; a failure keeps what was
    // read before it. A repeated money type or club money type throws
    // tvl::base::ELogicError.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    tvl::base::CStringUtf8 toXmlText();

    const CClubMoneyEntry& findEntry(std::uint32_t moneyType) const;
    std::uint32_t getMoneyType(std::int8_t clubMoneyType) const;
    std::int32_t getClubMoneyType(std::uint32_t moneyType) const;

    const std::vector<CClubMoneyEntry>& entries() const noexcept { return m_entries; }

private:
    void addPair(const CClubMoneyEntry& entry);

    std::vector<CClubMoneyEntry> m_entries;
    CClubMoneyEntry m_fallbackEntry;
    std::unordered_map<std::int8_t, std::uint32_t> m_moneyTypeByClubMoneyType;
    std::unordered_map<std::uint32_t, std::int32_t> m_clubMoneyTypeByMoneyType;
};

}  // namespace Poker
