#pragma once

// Money amounts as game code sees them. Amounts are signed 64-bit counts of
// the minor units of a money type, named by a one-character code ("_" none,
// "T" tournament chips, other codes the server's currencies).
//
// Formatting an amount needs the currency records, which live in a library
// above this one. So the formatting functions here forward to a backend that
// the records library installs (common/records/Money.h holds the currency
// source and the conversions). Without a backend every amount prints as a
// currency without a record would: the signed decimal count of its minor
// units, nothing converted.
//
// The helpers that need no currency record (powers of ten, rounding, digit
// grouping, percent text) are defined here and used by the records too.

#include <cstddef>
#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

const int MONEY_TYPE_NONE = '_';
const int MONEY_TYPE_TOURNAMENT = 'T';

// 10^n for n from 0 to 18; 1 for any larger n.
std::int64_t powerOfTen(std::uint32_t n);
// The n from 0 to 18 with 10^n == v, or 19 when v is no such power.
std::uint32_t decimalExponent(std::uint64_t v);

// The integral part plus 1 when the fraction is at least one half. Negative
// values round symmetrically (halves away from zero); values beyond the
// 64-bit range give its ends, NaN gives 0.
std::int64_t roundAmount(long double value);

// The text with `separator` inserted into its first run of decimal digits
// (the characters before and after that run are copied unchanged):
// 'A' before every further group of three digits from the right, 'B' once
// before the last three when the run has at least four, 'C' before the last
// three and then before every further pair; any other type inserts nothing.
// Works on UTF-8 text: separator and surrounding text may hold any character.
tvl::base::CStringUtf8 groupDigits(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& separator,
                                   char groupType);

// The percent text of a share given as a fraction of 1, in tenths of a
// percent cut toward zero: 0.275 gives "27.5".
tvl::base::CStringUtf8 formatPercentText(double share);

// The currency-aware formatting, supplied by a higher library.
class IMoneyBackend {
public:
    virtual tvl::base::CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat,
                                               bool leadingZero, bool showZeroFraction,
                                               int targetMoneyType) const = 0;

protected:
    ~IMoneyBackend() = default;
};

// Installs the backend (null goes back to the plain decimal text). The
// backend must outlive every call; it is meant to be a static object.
void setMoneyBackend(const IMoneyBackend* backend);
const IMoneyBackend* getMoneyBackend();

// The display text of an amount: converted to the target money type when
// that applies and a rate is known, then written in the currency's format.
tvl::base::CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat, bool leadingZero,
                                   bool showZeroFraction, int targetMoneyType);

// formatMoney (format applied, leading zero, zero fraction hidden, no target),
// padded on the left with blanks to `width` characters.
tvl::base::CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, std::size_t width);

}  // namespace Poker
