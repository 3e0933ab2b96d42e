#include "common/game/Money.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const std::int64_t kPowersOfTen[19] = {
    1LL, 10LL, 100LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL, 1000000000LL,
    10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL, 100000000000000LL,
    1000000000000000LL, 10000000000000000LL, 100000000000000000LL, 1000000000000000000LL,
};

// Constant-initialised, so a backend installed from any static constructor
// is never overwritten by this file's own initialisation.
std::atomic<const IMoneyBackend*> s_backend{nullptr};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a separator follows a digit of a run of n digits when k digits of
// the run come after it.
bool separatorAfter(char groupType, std::size_t n, std::size_t k) {
    switch (groupType) {
        case 'A': return k > 0 && k % 3 == 0;
        case 'B': return n >= 4 && k == 3;
        case 'C': return (n >= 4 && k == 3) || (k >= 4 && k % 2 == 1);
        default: return false;
    }
}

// The text of a currency without a record: precision 0, format "%1", no
// grouping; the fraction is always 0, so only its separator can show.
CStringUtf8 plainMoneyText(std::int64_t amount, bool showZeroFraction) {
    const std::uint64_t magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text = amount < 0 ? "-" : "";
    text += std::to_string(magnitude);
    if (showZeroFraction) text += '.';
    return CStringUtf8(text.data(), text.size());
}

}  // namespace

std::int64_t powerOfTen(std::uint32_t n) { return n <= 18 ? kPowersOfTen[n] : 1; }

std::uint32_t decimalExponent(std::uint64_t v) {
    for (std::uint32_t n = 0; n <= 18; ++n) {
        if (static_cast<std::uint64_t>(kPowersOfTen[n]) == v) return n;
    }
    return 19;
}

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

CStringUtf8 groupDigits(const CStringUtf8& text, const CStringUtf8& separator, char groupType) {
    // Digits are ASCII and never part of a multi-byte UTF-8 sequence, so the
    // run can be found byte by byte.
    const char* const begin = text.begin();
    const char* const end = text.end();
    const char* first = begin;
    while (first != end && !isDigit(*first)) ++first;
    if (first == end) return text;
    const char* last = first;
    while (last != end && isDigit(*last)) ++last;

    const std::size_t n = static_cast<std::size_t>(last - first);
    CStringUtf8 out;
    out.append(begin, first);
    for (std::size_t i = 0; i < n; ++i) {
        out.append(first + i, first + i + 1);
        if (separatorAfter(groupType, n, n - 1 - i)) out.append(separator.begin(), separator.end());
    }
    out.append(last, end);
    return out;
}

CStringUtf8 formatPercentText(double share) {
    const double scaled = share * 1000.0;
    std::int32_t n = 0;
    if (std::isfinite(scaled)) {
        n = scaled >= 2147483647.0    ? std::numeric_limits<std::int32_t>::max()
            : scaled <= -2147483648.0 ? std::numeric_limits<std::int32_t>::min()
                                      : static_cast<std::int32_t>(scaled);
    }
    CStringUtf8 text = CStringUtf8::fromInt32(n / 10, 10);
    text += ".";
    text += CStringUtf8::fromInt32(std::abs(n % 10), 10);
    return text;
}

void setMoneyBackend(const IMoneyBackend* backend) { s_backend.store(backend); }

const IMoneyBackend* getMoneyBackend() { return s_backend.load(); }

CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat, bool leadingZero, bool showZeroFraction,
                        int targetMoneyType) {
    if (const IMoneyBackend* backend = s_backend.load()) {
        return backend->formatMoney(amount, moneyType, applyFormat, leadingZero, showZeroFraction, targetMoneyType);
    }
    return plainMoneyText(amount, showZeroFraction);
}

CStringUtf8 formatMoneyPadded(std::int64_t amount, int moneyType, std::size_t width) {
    const CStringUtf8 text = formatMoney(amount, moneyType, true, true, false, MONEY_TYPE_NONE);
    const std::size_t length = text.length();
    if (length >= width) return text;
    CStringUtf8 padded;
    padded.fill(width - length, ' ');
    padded += text;
    return padded;
}

}  // namespace Poker
