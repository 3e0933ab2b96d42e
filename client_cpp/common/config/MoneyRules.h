#pragma once

// Money rule sets sent by the server: the add-money (deposit) limits per
// money type and the fixed rake with its cap parts.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/config/CustomOptionsConfig.h"

namespace Poker {

class CClientAddMoneyLimistConfig : public CRuleSet {
public:
    struct CDepositItem {
        std::uint32_t moneyType = 'P';
        std::int64_t amountFrom = 50000;
        std::int64_t amountLimit = 200000;
        std::int64_t amountStep = 200000;
        bool useTimeLimitation = false;
    };

    CClientAddMoneyLimistConfig();
    // Replaces all rows at the end; a failure keeps the previous rows.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;

    bool hasItem(std::uint32_t moneyType) const;
    // The first row of the money type; tvl::base::ELogicError "deposit item not found".
    const CDepositItem& getItem(std::uint32_t moneyType) const;
    void forEachItem(const std::function<void(const CDepositItem&)>& action) const;
    static tvl::base::CStringUtf8 toXmlText(tvl::base::config::IConfigurable& config);

    const std::vector<CDepositItem>& items() const noexcept { return m_items; }

private:
    std::vector<CDepositItem> m_items;
};

struct CFixedRakeEntry {
    std::uint32_t playersMin = 0;
    std::uint32_t playersMax = 0;
    double rakePart = 0.0;
};

struct CFixedCapEntry {
    std::int64_t lowBetMin = 0;
    std::int64_t lowBetMax = 0;
    double capPart = 0.0;
};

class CFixedRakeConfig : public CRuleSet {
public:
    CFixedRakeConfig();
    // All or nothing: a failure keeps the previous rules.
    void configure(const tvl::base::xml::CXmlElem& element) override;
    void reset() override;
    void save(tvl::base::xml::CXmlWriter& writer) override;
    void saveWithRoot(tvl::base::xml::CXmlWriter& writer);

    // The parts of every entry covering the count (or low bet), ascending;
    // the default part alone when none does.
    std::vector<double> getRakeParts(std::uint32_t players) const;
    std::vector<double> getCapParts(std::int64_t lowBet) const;
    static std::int64_t calculateRake(std::int64_t amount, std::int64_t cap, double p, double q, std::int64_t& share);

private:
    std::vector<CFixedRakeEntry> m_rakeEntries;
    std::vector<CFixedCapEntry> m_capEntries;
    double m_defaultRakePart = 0.01;
    double m_defaultCapPart = 1.0;
};

}  // namespace Poker
