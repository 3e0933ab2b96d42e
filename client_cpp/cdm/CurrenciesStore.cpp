#include "cdm/CurrenciesStore.h"

#include <map>

#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

CStringUtf8 CCurrencyExchangeRateInfoEx::getRateText() const {
    if (prec > 18)
        return CStringUtf8::fromInt64(er);
    CCurrencyInfo currency;
    currency.prec = static_cast<std::int32_t>(prec);
    currency.precShow = static_cast<std::int32_t>(prec);
    return currency.formatAmount(er, false, true, false);
}

CCurrencyExchangeRatesStore::CCurrencyExchangeRatesStore() {
    m_rates.max_load_factor(1.0f);
}

void CCurrencyExchangeRatesStore::addOrUpdateRate(const CCurrencyExchangeRateInfo& rate) {
    CMutexLocker lock(m_mutex);
    auto& inner = m_rates[rate.cf];
    inner.max_load_factor(1.0f);
    inner[rate.ct] = CCurrencyExchangeRateInfoEx(rate);
}

bool CCurrencyExchangeRatesStore::getExchangeRate(std::uint32_t fromCurrency, std::uint32_t toCurrency,
                                                  CCurrencyExchangeRateInfoEx& out) {
    CMutexLocker lock(m_mutex);
    const auto from = m_rates.find(fromCurrency);
    if (from == m_rates.end())
        return false;
    const auto to = from->second.find(toCurrency);
    if (to == from->second.end())
        return false;
    out = to->second;
    return true;
}

CCurrenciesStore::CCurrenciesStore() : m_version(0) {
    m_byId.max_load_factor(1.0f);
    m_byMoneyType.max_load_factor(1.0f);
    m_byIsoCode.max_load_factor(1.0f);
}

void CCurrenciesStore::addOrUpdateCurrency(const CCurrencyInfo& record) {
    CMutexLocker lock(m_mutex);
    const bool active = (record.flags & kActive) != 0;
    CCurrencyInfo* stored = nullptr;
    for (auto it = m_currencies.begin(); it != m_currencies.end(); ++it) {
        if (it->id != record.id)
            continue;
        // Drop the old record's index entries (only those pointing at it).
        for (auto i = m_byId.begin(); i != m_byId.end();)
            i = i->second == &*it ? m_byId.erase(i) : std::next(i);
        for (auto i = m_byMoneyType.begin(); i != m_byMoneyType.end();)
            i = i->second == &*it ? m_byMoneyType.erase(i) : std::next(i);
        for (auto i = m_byIsoCode.begin(); i != m_byIsoCode.end();)
            i = i->second == &*it ? m_byIsoCode.erase(i) : std::next(i);
        if (active) {
            *it = record;
            stored = &*it;
        } else {
            m_currencies.erase(it);
        }
        break;
    }
    if (!stored && active) {
        m_currencies.push_back(record);
        stored = &m_currencies.back();
    }
    if (!active) {
        m_possibleMoneyTypes.erase(record.mt);
        return;
    }
    if (stored->mt == 'R' && stored->isoCode == CStringUtf8("R"))
        stored->isoCode = CStringUtf8("USD");
    m_byId.emplace(stored->id, stored);
    m_byMoneyType.emplace(stored->mt, stored);
    m_byIsoCode.emplace(stored->isoCode.toLower(), stored);
    m_possibleMoneyTypes.insert(stored->mt);
}

bool CCurrenciesStore::isEmpty() {
    CMutexLocker lock(m_mutex);
    return m_currencies.empty();
}

std::int64_t CCurrenciesStore::getVersion() {
    CMutexLocker lock(m_mutex);
    return m_version;
}

void CCurrenciesStore::setVersion(std::int64_t version) {
    CMutexLocker lock(m_mutex);
    m_version = version;
}

const CCurrencyInfo* CCurrenciesStore::findByMoneyType(std::int32_t moneyType) const {
    const auto it = m_byMoneyType.find(moneyType);
    return it == m_byMoneyType.end() ? nullptr : it->second;
}

CCurrencyInfo CCurrenciesStore::getCurrencyInfo(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? CCurrencyInfo() : *it->second;
}

CCurrencyInfo CCurrenciesStore::getCurrencyInfoByMoneyType(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c ? *c : CCurrencyInfo();
}

std::int32_t CCurrenciesStore::getMoneyTypeOfCurrency(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? '_' : it->second->mt;
}

std::uint32_t CCurrenciesStore::getCurrencyIdOfMoneyType(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c ? c->id : 0;
}

CStringUtf8 CCurrenciesStore::getIsoCodeOfCurrency(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    const auto it = m_byId.find(id);
    return it == m_byId.end() ? CStringUtf8() : it->second->isoCode;
}

CStringUtf8 CCurrenciesStore::getIsoCodeOfMoneyType(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c ? c->isoCode : CStringUtf8();
}

std::uint32_t CCurrenciesStore::getCurrencyIdOfIsoCode(const CStringUtf8& isoCode) {
    CMutexLocker lock(m_mutex);
    const auto it = m_byIsoCode.find(isoCode.toLower());
    return it == m_byIsoCode.end() ? 0 : it->second->id;
}

std::int32_t CCurrenciesStore::getMoneyTypeOfIsoCode(const CStringUtf8& isoCode) {
    CMutexLocker lock(m_mutex);
    const auto it = m_byIsoCode.find(isoCode.toLower());
    return it == m_byIsoCode.end() ? '_' : it->second->mt;
}

std::int32_t CCurrenciesStore::getPrecisionOfMoneyType(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c ? c->prec : 0;
}

std::int32_t CCurrenciesStore::getDisplayPrecisionOfMoneyType(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c ? c->precShow : 0;
}

bool CCurrenciesStore::flagOf(std::int32_t moneyType, std::uint32_t flag) {
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    return c && (c->flags & flag) != 0;
}

bool CCurrenciesStore::isMoneyTypeActive(std::int32_t moneyType) { return flagOf(moneyType, kActive); }
bool CCurrenciesStore::hasMoneyTypeFlag2(std::int32_t moneyType) { return flagOf(moneyType, kRealMoney); }
bool CCurrenciesStore::isPlayMoneyType(std::int32_t moneyType) { return flagOf(moneyType, kPlayMoney); }
bool CCurrenciesStore::isCustomMoneyType(std::int32_t moneyType) { return flagOf(moneyType, kCustomMoney); }

std::int32_t CCurrenciesStore::firstWith(std::uint32_t flags) {
    CMutexLocker lock(m_mutex);
    for (const CCurrencyInfo& c : m_currencies)
        if ((c.flags & flags) == flags)
            return c.mt;
    return '_';
}

std::int32_t CCurrenciesStore::getFirstEnabledMoneyType() { return firstWith(kActive | kDefault); }

std::int32_t CCurrenciesStore::getFirstCreatableMoneyType(bool forTables) {
    return firstWith(kActive | kDefault | (forTables ? kAllowTableCreation : kAllowTournamentCreation));
}

std::vector<std::int32_t> CCurrenciesStore::getMoneyTypes() {
    CMutexLocker lock(m_mutex);
    std::vector<std::int32_t> codes;
    for (const CCurrencyInfo& c : m_currencies)
        codes.push_back(c.mt);
    return codes;
}

std::vector<std::int32_t> CCurrenciesStore::getDisplayMoneyTypes() {
    CMutexLocker lock(m_mutex);
    std::vector<std::int32_t> codes;
    for (const CCurrencyInfo& c : m_currencies)
        if ((c.flags & (kActive | kDisplayMoneyType)) == (kActive | kDisplayMoneyType))
            codes.push_back(c.mt);
    return codes;
}

void CCurrenciesStore::addPlayMoneyTypes(std::set<std::int32_t>& codes) {
    CMutexLocker lock(m_mutex);
    for (const CCurrencyInfo& c : m_currencies)
        if ((c.flags & (kActive | kPlayMoney)) == (kActive | kPlayMoney))
            codes.insert(c.mt);
}

void CCurrenciesStore::addRealMoneyTypes(std::set<std::int32_t>& codes) {
    CMutexLocker lock(m_mutex);
    for (const CCurrencyInfo& c : m_currencies)
        if ((c.flags & (kActive | kRealMoney)) == (kActive | kRealMoney))
            codes.insert(c.mt);
}

std::set<std::int32_t> CCurrenciesStore::getPossibleMoneyTypes() {
    CMutexLocker lock(m_mutex);
    return m_possibleMoneyTypes;
}

void CCurrenciesStore::forEachCurrency(const std::function<void(const CCurrencyInfo&)>& visit) {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_byId)
        visit(*entry.second);
}

std::uint64_t CCurrenciesStore::getNoFundsThreshold(std::int32_t moneyType) {
    if (!Poker::common::CPokerConfiguration::instance()->useCurrencyPrecisionsForNoFundsThreshold())
        return 1;
    CMutexLocker lock(m_mutex);
    const CCurrencyInfo* c = findByMoneyType(moneyType);
    if (!c || c->prec <= c->precShow)
        return 1;
    std::uint64_t threshold = 1;
    for (std::int32_t i = c->precShow; i < c->prec && i < 18; ++i)
        threshold *= 10;
    return threshold;
}

}  // namespace cdm
}  // namespace Poker
