#include "common/records/Money.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace Poker {

using tvl::base::CStringUtf8;

const char* const kAllMoneyTypeCodes = "_TRfghijklmnoqsuvwPABCDExyz1234567890!@#$%^&*<>-+=;:?,.{}[]|~";
const char* const kCurrencyMoneyTypeCodes = "RfghijklmnoqsuvwPABCDExyz1234567890!@#$%^&*<>-+=;:?,.{}[]|~";

namespace {

// Written only while the client data model is constructed and destroyed,
// read from every thread that formats money.
std::atomic<ICurrencyInfoSource*> s_source{nullptr};

std::unordered_set<int> codeSet(const char* codes) {
    std::unordered_set<int> set;
    for (const char* c = codes; *c != '\0'; ++c) set.insert(static_cast<unsigned char>(*c));
    return set;
}

// A conversion is worth trying only into another real money type; tournament
// chips are never converted.
bool conversionApplies(int moneyType, int target) {
    return target != moneyType && moneyType != MONEY_TYPE_TOURNAMENT && target != MONEY_TYPE_NONE;
}

// The currency record of the money type, or the default record.
CCurrencyInfo currencyOf(int moneyType) {
    CCurrencyInfo info;
    if (!getCurrencyInfo(info, moneyType)) info = CCurrencyInfo();
    return info;
}

// The amount and money type to show: converted when that applies and works.
void applyTarget(std::int64_t& amount, int& moneyType, int target) {
    std::int64_t converted = 0;
    if (conversionApplies(moneyType, target) && convertMoney(amount, moneyType, target, false, converted)) {
        amount = converted;
        moneyType = target;
    }
}

// The power of ten of a signed exponent; outside 0-18 it is 1, as in the table.
std::int64_t signedPowerOfTen(std::int64_t n) { return n >= 0 && n <= 18 ? powerOfTen(static_cast<std::uint32_t>(n)) : 1; }

class CCurrencyMoneyBackend : public IMoneyBackend {
public:
    CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat, bool leadingZero,
                            bool showZeroFraction, int targetMoneyType) const override {
        applyTarget(amount, moneyType, targetMoneyType);
        return currencyOf(moneyType).formatAmount(amount, applyFormat, leadingZero, showZeroFraction);
    }
};

}  // namespace

const IMoneyBackend& detail::currencyMoneyBackend() {
    static const CCurrencyMoneyBackend backend;
    return backend;
}

void setCurrencyInfoSource(ICurrencyInfoSource* source) {
    ICurrencyInfoSource* none = nullptr;
    s_source.compare_exchange_strong(none, source);
}

void resetCurrencyInfoSource() { s_source.store(nullptr); }

bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) {
    ICurrencyInfoSource* source = s_source.load();
    return source != nullptr && source->getCurrencyInfo(info, moneyType);
}

bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType) {
    ICurrencyInfoSource* source = s_source.load();
    return source != nullptr && source->getExchangeRate(rate, fromMoneyType, toMoneyType);
}

bool convertMoney(std::int64_t amount, int from, int to, bool inverse, std::int64_t& result) {
    CCurrencyInfo fromInfo;
    CCurrencyInfo toInfo;
    if (!getCurrencyInfo(fromInfo, from) || !getCurrencyInfo(toInfo, to)) return false;
    CCurrencyExchangeRateInfo rate;
    if (!(inverse ? getExchangeRate(rate, to, from) : getExchangeRate(rate, from, to))) return false;
    return convertAmountByRate(amount, fromInfo.prec, toInfo.prec, rate.er, rate.prec, inverse, result);
}

std::int64_t convertMoneyOrKeep(std::int64_t amount, int from, int& target) {
    std::int64_t converted = 0;
    if (conversionApplies(from, target) && convertMoney(amount, from, target, false, converted)) return converted;
    target = from;
    return amount;
}

bool convertAmountByRate(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t rate,
                         std::uint32_t ratePrecision, bool inverse, std::int64_t& result) {
    // The inverse of a zero rate has no value: report no conversion rather
    // than an infinite or undefined amount.
    if (inverse && rate == 0) return false;
    const long double scale = static_cast<long double>(powerOfTen(ratePrecision));
    const long double ratio = inverse ? scale / static_cast<long double>(rate) : static_cast<long double>(rate) / scale;
    double x = static_cast<double>(amount) * static_cast<double>(ratio);
    const std::int64_t shift = static_cast<std::int64_t>(fromPrecision) - static_cast<std::int64_t>(toPrecision);
    if (shift >= 0) {
        x /= static_cast<double>(signedPowerOfTen(shift));
    } else {
        x *= static_cast<double>(signedPowerOfTen(-shift));
    }
    result = roundAmount(x);
    return true;
}

bool convertAmountByInverseRate(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision,
                                std::int64_t rate, std::uint32_t ratePrecision, std::int64_t& result) {
    return convertAmountByRate(amount, fromPrecision, toPrecision, rate, ratePrecision, true, result);
}

bool convertMoneyByInverseRate(int a, std::int64_t amount, int b, std::int64_t& result) {
    CCurrencyInfo infoA;
    CCurrencyInfo infoB;
    CCurrencyExchangeRateInfo rate;
    if (!getCurrencyInfo(infoB, b) || !getCurrencyInfo(infoA, a) || !getExchangeRate(rate, a, b)) return false;
    return convertAmountByInverseRate(amount, infoA.prec, infoB.prec, rate.er, rate.prec, result);
}

bool rescaleAmount(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t& result,
                   std::int32_t fromExtra, std::int32_t toExtra) {
    const std::int64_t shift = (static_cast<std::int64_t>(toPrecision) + toExtra) -
                               (static_cast<std::int64_t>(fromPrecision) + fromExtra);
    if (shift < 0) {
        result = amount / signedPowerOfTen(-shift);
        return true;
    }
    std::int64_t product = 0;
    if (__builtin_mul_overflow(amount, signedPowerOfTen(shift), &product)) {
        product = amount < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    result = product;
    return true;
}

bool convertMoneyPrecision(std::int64_t amount, int from, int to, std::int64_t& result, std::int32_t fromExtra,
                           std::int32_t toExtra) {
    CCurrencyInfo fromInfo;
    CCurrencyInfo toInfo;
    if (!getCurrencyInfo(fromInfo, from) || !getCurrencyInfo(toInfo, to)) return false;
    return rescaleAmount(amount, fromInfo.prec, toInfo.prec, result, fromExtra, toExtra);
}

double toMajorUnits(int moneyType, double amount) {
    if (moneyType == MONEY_TYPE_TOURNAMENT) return amount;
    return amount / static_cast<double>(currencyOf(moneyType).getMultiplier());
}

double toMinorUnits(int moneyType, double amount) {
    if (moneyType == MONEY_TYPE_TOURNAMENT) return amount;
    return amount * static_cast<double>(currencyOf(moneyType).getMultiplier());
}

CStringUtf8 formatMoneyPlain(std::int64_t amount, int moneyType, int targetMoneyType) {
    applyTarget(amount, moneyType, targetMoneyType);
    CCurrencyInfo info = currencyOf(moneyType);
    info.digitGroupType = '_';
    return info.formatAmount(amount, false, true, true);
}

const std::unordered_set<int>& allMoneyTypes() {
    static const std::unordered_set<int> set = codeSet(kAllMoneyTypeCodes);
    return set;
}

const std::unordered_set<int>& currencyMoneyTypes() {
    static const std::unordered_set<int> set = codeSet(kCurrencyMoneyTypeCodes);
    return set;
}

bool isMoneyType(int code) { return allMoneyTypes().count(code) != 0; }

bool isCurrencyMoneyType(int code) { return currencyMoneyTypes().count(code) != 0; }

int toMoneyType(const CStringUtf8& text) {
    if (text.empty()) return MONEY_TYPE_NONE;
    const int first = static_cast<unsigned char>(*text.begin());
    return isMoneyType(first) ? first : MONEY_TYPE_NONE;
}

}  // namespace Poker
