#pragma once

// How the client shows amounts: converted into the money type in which the
// player wants to see them (the display money type, normally the client's
// current currency), written with the currency record of that money type,
// and for currencies that ask for it with the separators of the player's
// language. Next to it, the conversions that input fields need: from the
// display money type back to a money type, and from a decimal number typed
// by the player to funds.
//
// Amounts (funds) are signed 64-bit counts of minor units of their money
// type; money types are one-character codes ('T' tournament chips, never
// converted; '_' none).

#include <cstdint>

#include "common/records/CurrencyInfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace common {

// The display text of an amount of `moneyType` shown in `displayMoneyType`.
// applyPattern puts the text into the currency's pattern ("%1"),
// showZeroIntegerPart writes "0.05" instead of ".05", zerosForWholeAmounts
// writes "1,000.00" instead of "1,000".
tvl::base::CStringUtf8 formatMoney(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType,
                                   bool applyPattern, bool showZeroIntegerPart, bool zerosForWholeAmounts);

// The amount converted into the display money type when that applies and a
// rate is known; `currency` receives the record of the money type the result
// is in (it stays as it was when no currency source is installed).
std::int64_t toDisplayMoney(std::int64_t amount, std::int32_t moneyType, CCurrencyInfo& currency,
                            std::int32_t displayMoneyType);

// An amount given in the display money type, back in `moneyType`; unchanged
// when nothing is to be converted or no rate is known.
std::int64_t fromDisplayMoney(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType);

// A decimal amount as the player typed it in the display money type, as funds
// of `moneyType` (rounded to the nearest minor unit, halves up).
std::int64_t decimalToFunds(std::int32_t moneyType, std::int32_t displayMoneyType, double amount);

// Whether the amount shows as anything but zero in the display money type
// (digits below the shown precision do not count).
bool isShownAsNonZero(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType);

}  // namespace common
}  // namespace Poker
