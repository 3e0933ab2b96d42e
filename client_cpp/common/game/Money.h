#pragma once

// Text of money amounts. Amounts are signed 64-bit counts of the minor units
// of a money type, named by a one-character code ("_" none, "T" tournament
// chips).
//
// No currency-info source is installed in this library: every amount prints
// with the default currency record (precision 0, no digit grouping, format
// "%1"), that is as the signed decimal count of its minor units, and nothing
// is converted to the target money type.

#include <cstddef>
#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

const int MONEY_TYPE_NONE = '_';
const int MONEY_TYPE_TOURNAMENT = 'T';

tvl::base::CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat, bool leadingZero,
                                   bool showZeroFraction, int targetMoneyType);

// formatMoney (format applied, leading zero, zero fraction hidden, no target),
// padded on the left with blanks to `width` characters.
tvl::base::CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, std::size_t width);

}  // namespace Poker
