#pragma once

// Money records: a currency with its display rules, the exchange rate between
// two currencies, one balance, and a player's financial limits. Amounts are
// signed 64-bit counts of minor units; money types are one-character codes
// held in 32-bit integers ('_' none, 'T' tournament chips).

#include <cstdint>

#include "common/game/Money.h"  // powerOfTen, decimalExponent, groupDigits
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CCurrencyInfo : public CDeclaredRecord<CCurrencyInfo> {
public:
    // Bits of `flags`.
    enum : std::uint32_t {
        FLAG_ACTIVE = 0x1,
        FLAG_ALLOW_TABLE_CREATION = 0x2,
        FLAG_DEFAULT = 0x20000,
        FLAG_ONLY_FOR_EXCHANGE = 0x80000,
        FLAG_DISPLAY_MONEY_TYPE = 0x100000,
        FLAGS_COMPARED = 0x1FFFFF,  // bits 21-31 mean nothing to the record
    };

    std::uint32_t id = 0;
    tvl::base::CStringUtf8 alias;
    std::int32_t mt = '_';
    tvl::base::CStringUtf8 name;
    tvl::base::CStringUtf8 isoCode;
    std::uint32_t flags = 0x13E;
    tvl::base::CStringUtf8 activateDate;
    std::int32_t prec = 0;       // decimal places of the minor unit
    std::int32_t precShow = 0;   // decimal places shown
    std::int32_t extPrec = 0;
    std::int32_t round = 0;
    tvl::base::CStringUtf8 fullName;
    tvl::base::CStringUtf8 format{tvl::base::CStringUtf8::inlineLiteral("%1")};   // "%1" stands for the number
    tvl::base::CStringUtf8 decimalSep{tvl::base::CStringUtf8::inlineLiteral(".")};
    tvl::base::CStringUtf8 digitGroupSep;
    char digitGroupType = '_';             // 'A', 'B', 'C'; anything else groups nothing

    static const CRecordLayout& layout();

    // Minor units per major unit: 10^prec, or 1 when prec is outside 0-18.
    std::int64_t getMultiplier() const;
    // The money text of an amount in this currency. Never throws on any
    // amount, the lowest 64-bit value included.
    tvl::base::CStringUtf8 formatAmount(std::int64_t amount, bool applyTemplate, bool showZeroInteger,
                                        bool forceFraction) const;
    // The amount moved from `prec` to `precShow` decimal places (truncating).
    std::int64_t toDisplayPrecision(std::int64_t amount) const;
    // The zeros in front of a fraction shown with `precShow` digits.
    tvl::base::CStringUtf8 fractionLeadingZeros(std::int64_t fraction) const;

    static std::int32_t clampPrecision(std::int32_t p) { return p >= 0 && p <= 18 ? p : 0; }

    bool operator==(const CCurrencyInfo& other) const;
    bool operator!=(const CCurrencyInfo& other) const { return !(*this == other); }
};

// The same record under the servers' currency-cache name.
class CInterserverCurrencyCacheCurrencyInfo : public CCurrencyInfo {};

class CCurrencyExchangeRateInfo : public CDeclaredRecord<CCurrencyExchangeRateInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t cf = 0;   // currency id converted from
    std::uint32_t ct = 0;   // currency id converted to
    std::int32_t mtf = '_';
    std::int32_t mtt = '_';
    long long er = 100000;  // the rate, fixed point with `prec` decimals
    tvl::base::CStringUtf8 cdt;
    std::uint32_t prec = 5;

    static const CRecordLayout& layout();
};

class CCashInfo : public CDeclaredRecord<CCashInfo> {
public:
    CCashInfo() = default;
    CCashInfo(std::int32_t moneyType, long long amount) : mt(moneyType), ma(amount) {}

    std::int32_t mt = '_';
    long long ma = 0;

    static const CRecordLayout& layout();
};

class CFinancialLimitsInfo : public CDeclaredRecord<CFinancialLimitsInfo> {
public:
    std::int32_t mt = '_';
    long long lcsh = 0;
    long long lsng = 0;
    long long lmtt = 0;
    long long lp2p = 0;
    long long lwd = 0;
    long long la = 0;
    long long tranml = 0;
    long long tournml = 0;
    bool isBonusBalanceLimit = false;

    static const CRecordLayout& layout();
};

}  // namespace Poker
