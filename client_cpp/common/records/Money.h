#pragma once

// Money through the currency records: the process-wide currency-info source,
// conversions between money types, minor and major units, and the sets of
// valid money-type codes.
//
// Poker::formatMoney and Poker::formatMoneyPadded are declared in
// common/game/Money.h (included here) so that game code can call them; this
// library installs the backend that makes them format through the currency
// records (see CurrencyInfo.cpp), so every caller gets the same text.

#include <cstdint>
#include <unordered_set>

#include "common/game/Money.h"
#include "common/records/CurrencyInfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Where the running client keeps its currencies and exchange rates. The
// client data model installs one; records and game states ask it through the
// functions below.
class ICurrencyInfoSource {
public:
    // Fills the currency record of the money type; whether one was found.
    virtual bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) = 0;
    // Fills the rate stored for the ordered pair; whether one was found.
    virtual bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType) = 0;

protected:
    ~ICurrencyInfoSource() = default;
};

// Installs the source only when none is installed yet (the first one stays).
// The caller keeps ownership and must keep the source alive until it calls
// resetCurrencyInfoSource; the source is asked from every thread that formats
// money, so its answers must be safe to give concurrently.
void setCurrencyInfoSource(ICurrencyInfoSource* source);
// Clears the installed source, whichever it is.
void resetCurrencyInfoSource();

// False when no source is installed, else the source's answer.
bool getCurrencyInfo(CCurrencyInfo& info, int moneyType);
bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int fromMoneyType, int toMoneyType);

// The amount in minor units of `to`, through the rate from `from` to `to`
// (with `inverse`, the rate from `to` to `from` used backwards). False, and
// `result` untouched, when a currency or the rate is unknown.
bool convertMoney(std::int64_t amount, int from, int to, bool inverse, std::int64_t& result);
// The amount converted to `target` when a conversion applies and succeeds;
// otherwise the amount unchanged and `target` set to `from`.
std::int64_t convertMoneyOrKeep(std::int64_t amount, int from, int& target);
// The arithmetic of a conversion: amount times rate / 10^ratePrecision (or
// its inverse), moved from `fromPrecision` to `toPrecision` decimals and
// rounded. False only for the inverse of a zero rate, which has no value.
bool convertAmountByRate(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t rate,
                         std::uint32_t ratePrecision, bool inverse, std::int64_t& result);
bool convertAmountByInverseRate(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision,
                                std::int64_t rate, std::uint32_t ratePrecision, std::int64_t& result);
// The amount of money type `a` in money type `b`, through the rate from `a`
// to `b` used backwards.
bool convertMoneyByInverseRate(int a, std::int64_t amount, int b, std::int64_t& result);
// Integer change of scale from fromPrecision + fromExtra to toPrecision +
// toExtra decimals; division truncates toward zero, a product beyond the
// 64-bit range gives its ends. Always true.
bool rescaleAmount(std::int64_t amount, std::int32_t fromPrecision, std::int32_t toPrecision, std::int64_t& result,
                   std::int32_t fromExtra = 0, std::int32_t toExtra = 0);
// rescaleAmount with the precisions of the two currencies; false when either
// is unknown.
bool convertMoneyPrecision(std::int64_t amount, int from, int to, std::int64_t& result, std::int32_t fromExtra = 0,
                           std::int32_t toExtra = 0);

// The amount divided or multiplied by the currency's multiplier; money type
// "T" is returned unchanged.
double toMajorUnits(int moneyType, double amount);
double toMinorUnits(int moneyType, double amount);

// The number alone: no currency format and no digit grouping, leading zero
// and fraction always shown.
tvl::base::CStringUtf8 formatMoneyPlain(std::int64_t amount, int moneyType, int targetMoneyType);

// Every valid money-type code (61), and the same without "_" and "T" (59).
extern const char* const kAllMoneyTypeCodes;
extern const char* const kCurrencyMoneyTypeCodes;
const std::unordered_set<int>& allMoneyTypes();
const std::unordered_set<int>& currencyMoneyTypes();
bool isMoneyType(int code);
bool isCurrencyMoneyType(int code);
// The first character of the text when it is a money-type code, else "_".
int toMoneyType(const tvl::base::CStringUtf8& text);

namespace detail {
// The backend that makes Poker::formatMoney format through the currency
// records; installed from CurrencyInfo.cpp.
const IMoneyBackend& currencyMoneyBackend();
}  // namespace detail

}  // namespace Poker
