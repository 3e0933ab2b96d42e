#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/records/CurrencyInfo.h"

using namespace Poker;

namespace {

struct Format {
    std::int32_t prec;
    std::int32_t precShow;
    const char* decimalSep;
    const char* groupSep;
    char groupType;
    const char* format;
};

struct FormatCase {
    Format currency;
    std::int64_t amount;
    bool applyTemplate;
    bool showZeroInteger;
    bool forceFraction;
    const char* expected;
};

CCurrencyInfo currencyOf(const Format& f) {
    CCurrencyInfo c;
    c.prec = f.prec;
    c.precShow = f.precShow;
    c.decimalSep = f.decimalSep;
    c.digitGroupSep = f.groupSep;
    c.digitGroupType = f.groupType;
    c.format = f.format;
    return c;
}

const Format kPlain{0, 0, ".", "", '_', "%1"};
const Format kCents{2, 2, ".", ",", 'A', "%1"};
const Format kFour{4, 2, ".", "", '_', "%1"};

TEST(FormatAmount, Table) {
    const FormatCase cases[] = {
        {kPlain, 12345, true, true, false, "12345"},
        {kCents, 123456789, true, true, false, "1,234,567.89"},
        {kCents, -5, true, false, false, "-.05"},
        {kCents, -5, true, true, false, "-0.05"},
        {kCents, 100, true, true, false, "1"},
        {kCents, 100, true, true, true, "1.00"},
        {kCents, 150, true, true, false, "1.50"},
        {kCents, 105, true, true, false, "1.05"},
        {kFour, 12345, true, true, false, "1.23"},   // truncated, not rounded
        {kFour, 10001, true, true, false, "1"},      // the fraction truncates to 0
        {{0, 2, ".", "", '_', "%1"}, 7, true, true, true, "7.00"},
        {{2, 2, ".", "", '_', "%1 \xE2\x82\xAC"}, 150, true, true, false, "1.50 \xE2\x82\xAC"},
        {{2, 2, ".", "", '_', "%1 \xE2\x82\xAC"}, 150, false, true, false, "1.50"},
        {{0, 0, ".", "", '_', "%1%%"}, 5, true, true, false, "5%"},
        {{0, 0, ".", ",", 'C', "%1"}, 123456789, true, true, false, "12,34,56,789"},
        {{0, 0, ".", ",", 'B', "%1"}, 123456789, true, true, false, "123456,789"},
        {{0, 0, ".", ",", 'A', "%1"}, 999, true, true, false, "999"},
        {{0, 0, ".", ",", 'A', "%1"}, 1000, true, true, false, "1,000"},
        {{0, 0, ".", "\xC2\xA0", 'A', "%1"}, 1234567, true, true, false, "1\xC2\xA0" "234\xC2\xA0" "567"},
        {{2, 2, ",", ".", 'A', "%1"}, -123456, true, true, false, "-1.234,56"},
        // Precisions outside 0-18: the whole amount is the integer part, no fraction digits.
        {{19, 2, ".", "", '_', "%1"}, 12345, true, true, true, "12345.00"},
        {{-1, 0, ".", "", '_', "%1"}, 12345, true, true, false, "12345"},
        {{2, 40, ".", "", '_', "%1"}, 300, true, true, true, "3."},
        // The lowest amount has no positive counterpart; it still prints.
        {kPlain, std::numeric_limits<std::int64_t>::min(), true, true, false, "-9223372036854775808"},
        {kCents, std::numeric_limits<std::int64_t>::min(), true, true, false, "-92,233,720,368,547,758.08"},
        {kCents, std::numeric_limits<std::int64_t>::max(), true, true, false, "92,233,720,368,547,758.07"},
    };
    for (const FormatCase& c : cases) {
        const CCurrencyInfo currency = currencyOf(c.currency);
        EXPECT_EQ(std::string(currency.formatAmount(c.amount, c.applyTemplate, c.showZeroInteger, c.forceFraction).c_str()),
                  c.expected)
            << c.amount << " prec " << c.currency.prec << "/" << c.currency.precShow;
    }
}

TEST(CurrencyHelpers, PowersAndMultipliers) {
    EXPECT_EQ(powerOfTen(0), 1);
    EXPECT_EQ(powerOfTen(18), 1000000000000000000LL);
    EXPECT_EQ(powerOfTen(19), 1);
    EXPECT_EQ(decimalExponent(1), 0u);
    EXPECT_EQ(decimalExponent(1000), 3u);
    EXPECT_EQ(decimalExponent(1000000000000000000ULL), 18u);
    EXPECT_EQ(decimalExponent(0), 19u);
    EXPECT_EQ(decimalExponent(20), 19u);

    CCurrencyInfo c;
    const struct {
        std::int32_t prec;
        std::int64_t multiplier;
    } multipliers[] = {{2, 100}, {18, 1000000000000000000LL}, {19, 1}, {-1, 1}, {0, 1}};
    for (const auto& m : multipliers) {
        c.prec = m.prec;
        EXPECT_EQ(c.getMultiplier(), m.multiplier) << m.prec;
    }
    EXPECT_EQ(CCurrencyInfo::clampPrecision(18), 18);
    EXPECT_EQ(CCurrencyInfo::clampPrecision(19), 0);
    EXPECT_EQ(CCurrencyInfo::clampPrecision(-2), 0);
}

TEST(CurrencyHelpers, DisplayPrecisionAndLeadingZeros) {
    CCurrencyInfo c;
    c.prec = 4;
    c.precShow = 2;
    EXPECT_EQ(c.toDisplayPrecision(12345), 123);
    EXPECT_EQ(c.toDisplayPrecision(-12345), -123);
    c.prec = 0;
    EXPECT_EQ(c.toDisplayPrecision(7), 700);
    c.prec = 2;
    EXPECT_EQ(c.toDisplayPrecision(7), 7);
    c.precShow = 3;
    EXPECT_EQ(std::string(c.fractionLeadingZeros(5).c_str()), "00");
    EXPECT_EQ(std::string(c.fractionLeadingZeros(123).c_str()), "");
    c.precShow = 25;
    EXPECT_EQ(std::string(c.fractionLeadingZeros(5).c_str()), "");
}

TEST(CurrencyEquality, HighFlagBitsAreIgnored) {
    CCurrencyInfo a;
    CCurrencyInfo b;
    b.flags |= 0x80000000u;
    EXPECT_TRUE(a == b);
    b.flags |= 0x40000u;  // carried and compared, never printed
    EXPECT_FALSE(a == b);
    CCurrencyInfo c;
    c.digitGroupType = 'A';
    EXPECT_FALSE(a == c);
}

}  // namespace
