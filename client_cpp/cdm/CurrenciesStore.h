#pragma once

// The currencies and exchange rates that the server sends, each store under
// its own lock, read from any thread by copies.

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include "common/records/CurrencyInfo.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CCurrencyExchangeRateInfoEx : public CCurrencyExchangeRateInfo {
public:
    CCurrencyExchangeRateInfoEx() = default;
    explicit CCurrencyExchangeRateInfoEx(const CCurrencyExchangeRateInfo& base) : CCurrencyExchangeRateInfo(base) {}
    // "1.50000" for one and a half at precision 5, "1" for one; the plain
    // integer above precision 18.
    tvl::base::CStringUtf8 getRateText() const;
};

class CCurrencyExchangeRatesStore {
public:
    CCurrencyExchangeRatesStore();
    CCurrencyExchangeRatesStore(const CCurrencyExchangeRatesStore&) = delete;
    CCurrencyExchangeRatesStore& operator=(const CCurrencyExchangeRatesStore&) = delete;

    void addOrUpdateRate(const CCurrencyExchangeRateInfo& rate);
    bool getExchangeRate(std::uint32_t fromCurrency, std::uint32_t toCurrency, CCurrencyExchangeRateInfoEx& out);

private:
    tvl::base::CRecursiveMutex m_mutex;
    std::unordered_map<std::uint32_t, std::unordered_map<std::uint32_t, CCurrencyExchangeRateInfoEx>> m_rates;
};

class CCurrenciesStore {
public:
    CCurrenciesStore();
    CCurrenciesStore(const CCurrenciesStore&) = delete;
    CCurrenciesStore& operator=(const CCurrenciesStore&) = delete;

    void addOrUpdateCurrency(const CCurrencyInfo& record);
    bool isEmpty();
    std::int64_t getVersion();
    void setVersion(std::int64_t version);

    CCurrencyInfo getCurrencyInfo(std::uint32_t id);
    CCurrencyInfo getCurrencyInfoByMoneyType(std::int32_t moneyType);
    std::int32_t getMoneyTypeOfCurrency(std::uint32_t id);
    std::uint32_t getCurrencyIdOfMoneyType(std::int32_t moneyType);
    tvl::base::CStringUtf8 getIsoCodeOfCurrency(std::uint32_t id);
    tvl::base::CStringUtf8 getIsoCodeOfMoneyType(std::int32_t moneyType);
    std::uint32_t getCurrencyIdOfIsoCode(const tvl::base::CStringUtf8& isoCode);
    std::int32_t getMoneyTypeOfIsoCode(const tvl::base::CStringUtf8& isoCode);
    std::int32_t getPrecisionOfMoneyType(std::int32_t moneyType);
    std::int32_t getDisplayPrecisionOfMoneyType(std::int32_t moneyType);
    bool isMoneyTypeActive(std::int32_t moneyType);
    bool hasMoneyTypeFlag2(std::int32_t moneyType);
    bool isPlayMoneyType(std::int32_t moneyType);
    bool isCustomMoneyType(std::int32_t moneyType);
    std::int32_t getFirstEnabledMoneyType();
    std::int32_t getFirstCreatableMoneyType(bool forTables);
    std::vector<std::int32_t> getMoneyTypes();
    std::vector<std::int32_t> getDisplayMoneyTypes();
    void addPlayMoneyTypes(std::set<std::int32_t>& codes);
    void addRealMoneyTypes(std::set<std::int32_t>& codes);
    std::set<std::int32_t> getPossibleMoneyTypes();
    // Calls the function with each record under the store's lock, in the
    // order of the id index.
    void forEachCurrency(const std::function<void(const CCurrencyInfo&)>& visit);
    std::uint64_t getNoFundsThreshold(std::int32_t moneyType);

    // Flag bits used by the store.
    enum : std::uint32_t {
        kActive = 1u << 0,
        kAllowTableCreation = 1u << 1,
        kAllowTournamentCreation = 1u << 2,
        kRealMoney = 1u << 9,
        kPlayMoney = 1u << 11,
        kCustomMoney = 1u << 12,
        kDefault = 1u << 17,
        kDisplayMoneyType = 1u << 20,
    };

private:
    const CCurrencyInfo* findByMoneyType(std::int32_t moneyType) const;
    bool flagOf(std::int32_t moneyType, std::uint32_t flag);
    std::int32_t firstWith(std::uint32_t flags);

    tvl::base::CRecursiveMutex m_mutex;
    std::list<CCurrencyInfo> m_currencies;
    std::unordered_map<std::uint32_t, CCurrencyInfo*> m_byId;
    std::unordered_map<std::int32_t, CCurrencyInfo*> m_byMoneyType;
    std::unordered_map<tvl::base::CStringUtf8, CCurrencyInfo*> m_byIsoCode;
    std::set<std::int32_t> m_possibleMoneyTypes;
    std::int64_t m_version;
};

}  // namespace cdm
}  // namespace Poker
