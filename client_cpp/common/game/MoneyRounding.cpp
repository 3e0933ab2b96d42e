// Poker::roundAmount sits in an object file of its own, so that a program
// pulls it in only when nothing else defines it: the configuration library
// still has its own copy (MoneyRules.cpp), and a program that links both must
// not meet two definitions. The two agree on every value that is not negative.

#include <cmath>
#include <limits>

#include "common/game/Money.h"

namespace Poker {

std::int64_t roundAmount(long double value) {
    if (std::isnan(value)) return 0;
    const long double magnitude = std::fabs(value);
    const long double whole = std::trunc(magnitude);
    const long double rounded = magnitude - whole >= 0.5L ? whole + 1 : whole;
    if (rounded >= static_cast<long double>(std::numeric_limits<std::int64_t>::max())) {
        return value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    const std::int64_t result = static_cast<std::int64_t>(rounded);
    return value < 0 ? -result : result;
}

}  // namespace Poker
