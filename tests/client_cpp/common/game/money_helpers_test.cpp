// The money helpers of the game library that need no currency record, and
// the money text as it is before any backend is installed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "common/game/Money.h"

using Poker::formatMoney;
using Poker::formatMoneyPadded;
using Poker::groupDigits;
using Poker::roundAmount;
using tvl::base::CStringUtf8;

namespace {

std::string str(const CStringUtf8& s) { return std::string(s.begin(), s.end()); }

const char* const kNbsp = "\xC2\xA0";           // no-break space
const char* const kApostrophe = "\xE2\x80\x99";  // right single quotation mark

TEST(GroupDigits, GroupTypesAndSeparators) {
    const struct {
        const char* text;
        const char* separator;
        char type;
        const char* expected;
    } cases[] = {
        {"1234567", ",", 'A', "1,234,567"},
        {"1234567", ",", 'B', "1234,567"},
        {"1234567", ",", 'C', "12,34,567"},
        {"1234567", ",", '_', "1234567"},
        {"1234567", ",", 'a', "1234567"},
        {"123456789", ",", 'C', "12,34,56,789"},
        {"123456789", ",", 'B', "123456,789"},
        {"123456789012", ",", 'C', "1,23,45,67,89,012"},
        {"999", ",", 'A', "999"},
        {"999", ",", 'C', "999"},
        {"1000", ",", 'A', "1,000"},
        {"1000", ",", 'B', "1,000"},
        {"1000", ",", 'C', "1,000"},
        {"12345", ",", 'C', "12,345"},
        {"123456", ",", 'A', "123,456"},
        // Sign and fraction are copied; only the first run of digits is grouped.
        {"-1234567.50", " ", 'A', "-1 234 567.50"},
        {"1234 5678", ",", 'A', "1,234 5678"},
        {"abc", ",", 'A', "abc"},
        {"", ",", 'A', ""},
        // Separators and surrounding text of several bytes per character.
        {"1234567", kNbsp, 'A', "1\xC2\xA0" "234\xC2\xA0" "567"},
        {"\xE2\x82\xAC" "1234567.89", kApostrophe, 'C', "\xE2\x82\xAC" "12\xE2\x80\x99" "34\xE2\x80\x99" "567.89"},
        {"1234", "", 'A', "1234"},
        {"1234", ", ", 'A', "1, 234"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(groupDigits(CStringUtf8(c.text), CStringUtf8(c.separator), c.type)), c.expected)
            << c.text << " type " << c.type;
    }
}

TEST(RoundAmount, HalvesUpAndStaysInRange) {
    const struct {
        long double value;
        std::int64_t expected;
    } cases[] = {
        {2.5L, 3},     {2.4999L, 2}, {2.49L, 2},   {0.0L, 0},   {0.5L, 1},   {7.0L, 7},
        {-2.7L, -3},   {-2.2L, -2},  {-2.5L, -3},  {1e15L + 0.5L, 1000000000000001LL},
        {1e30L, std::numeric_limits<std::int64_t>::max()},
        {-1e30L, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<long double>::infinity(), std::numeric_limits<std::int64_t>::max()},
        {std::nanl(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundAmount(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(FormatPercentText, TenthsCutTowardZero) {
    const struct {
        double share;
        const char* expected;
    } cases[] = {
        {0.275, "27.5"},
        {1.0, "100.0"},
        {0.0, "0.0"},
        {1.0 / 3, "33.3"},
        {0.0009, "0.0"},
        {-0.275, "-27.5"},
        // Shares that cannot be a percent still give a text.
        {std::numeric_limits<double>::infinity(), "0.0"},
        {1e300, "214748364.7"},
    };
    for (const auto& c : cases) EXPECT_EQ(str(Poker::formatPercentText(c.share)), c.expected) << c.share;
}

TEST(PowersOfTen, TableEnds) {
    EXPECT_EQ(Poker::powerOfTen(0), 1);
    EXPECT_EQ(Poker::powerOfTen(18), 1000000000000000000LL);
    EXPECT_EQ(Poker::powerOfTen(19), 1);
    EXPECT_EQ(Poker::powerOfTen(0xFFFFFFFFu), 1);
    EXPECT_EQ(Poker::decimalExponent(100), 2u);
    EXPECT_EQ(Poker::decimalExponent(101), 19u);
}

// With no backend installed (this program links no currency records) an
// amount prints as a currency without a record: the count of minor units.
TEST(FormatMoney, PlainTextWithoutBackend) {
    ASSERT_EQ(Poker::getMoneyBackend(), nullptr);
    EXPECT_EQ(str(formatMoney(12345, 'R', true, true, false, 'P')), "12345");
    EXPECT_EQ(str(formatMoney(-5, -1, true, false, false, '_')), "-5");
    EXPECT_EQ(str(formatMoney(7, 'T', true, true, true, '_')), "7.");
    EXPECT_EQ(str(formatMoney(std::numeric_limits<std::int64_t>::min(), -1, true, true, false, '_')),
              "-9223372036854775808");
    EXPECT_EQ(str(formatMoneyPadded(300, -1, 7)), "    300");
    EXPECT_EQ(str(formatMoneyPadded(-1234567, -1, 7)), "-1234567");
    EXPECT_EQ(str(formatMoneyPadded(0, -1, 0)), "0");
}

// A backend that records what it was asked.
class CRecordingBackend : public Poker::IMoneyBackend {
public:
    CStringUtf8 formatMoney(std::int64_t amount, int moneyType, bool applyFormat, bool leadingZero,
                            bool showZeroFraction, int target) const override {
        std::string text = "<" + std::to_string(amount) + " " + static_cast<char>(moneyType) + " " +
                           (applyFormat ? "1" : "0") + (leadingZero ? "1" : "0") + (showZeroFraction ? "1" : "0") +
                           " " + static_cast<char>(target) + "\xC2\xB7>";
        return CStringUtf8(text.data(), text.size());
    }
};

TEST(FormatMoney, ForwardsEveryArgumentToTheBackend) {
    static const CRecordingBackend backend;
    Poker::setMoneyBackend(&backend);
    EXPECT_EQ(str(formatMoney(-42, 'R', false, true, false, 'P')), "<-42 R 010 P\xC2\xB7>");
    // Padding counts characters, not bytes: the backend's text ends in a
    // two-byte character.
    EXPECT_EQ(str(formatMoneyPadded(9, 'j', 15)), "   <9 j 110 _\xC2\xB7>");
    Poker::setMoneyBackend(nullptr);
    EXPECT_EQ(str(formatMoney(-42, 'R', false, true, false, 'P')), "-42");
}

}  // namespace
