#include "tvl/Core/StringUtf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using tvl::base::CStringUtf8;
using tvl::base::EConversionException;
using tvl::base::EInvalidArgument;

namespace {

// Runs f and returns the conversion error's message, or "" when it succeeded.
template <typename F>
std::string conversionError(F f) {
    try {
        f();
    } catch (const EConversionException& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(StringUtf8Number, ToInt32) {
    const struct {
        const char* text;
        int radix;
        std::int32_t value;
        const char* error;  // null when the text parses
    } cases[] = {
        {"42", 10, 42, nullptr},
        {" 42", 10, 42, nullptr},
        {"\t\n42", 10, 42, nullptr},
        {"+7", 10, 7, nullptr},
        {"-0", 10, 0, nullptr},
        {"2147483647", 10, 2147483647, nullptr},
        {"-2147483648", 10, std::numeric_limits<std::int32_t>::min(), nullptr},
        {"0x10", 16, 16, nullptr},
        {"ff", 16, 255, nullptr},
        {"FF", 16, 255, nullptr},
        {"010", 0, 8, nullptr},
        {"z", 36, 35, nullptr},
        {"42 ", 10, 0, "' has bad format"},
        {"", 10, 0, "' has bad format"},
        {" ", 10, 0, "' has bad format"},
        {"-", 10, 0, "' has bad format"},
        {"0x10", 10, 0, "' has bad format"},
        {"12a", 10, 0, "' has bad format"},
        {"2147483648", 10, 0, "' overflow"},
        {"-2147483649", 10, 0, "' overflow"},
        {"99999999999999999999", 10, 0, "' overflow"},
    };
    for (const auto& c : cases) {
        const CStringUtf8 text(c.text);
        if (c.error == nullptr) {
            EXPECT_EQ(text.toInt32(c.radix), c.value) << c.text;
        } else {
            EXPECT_EQ(conversionError([&] { text.toInt32(c.radix); }),
                      std::string("CStringUtf8 conversion to int32: '") + c.text + c.error);
        }
    }
}

TEST(StringUtf8Number, ToUInt32RefusesNegativeText) {
    EXPECT_EQ(CStringUtf8("4294967295").toUInt32(), 4294967295u);
    EXPECT_EQ(CStringUtf8("ff").toUInt32(16), 255u);
    EXPECT_EQ(CStringUtf8(" +3").toUInt32(), 3u);
    EXPECT_EQ(conversionError([] { CStringUtf8("4294967296").toUInt32(); }),
              "CStringUtf8 conversion to uint32: '4294967296' overflow");
    for (const char* bad : {"-1", " -0", "\t-5", "-0", "", "1 "}) {
        EXPECT_EQ(conversionError([&] { CStringUtf8(bad).toUInt32(); }),
                  std::string("CStringUtf8 conversion to uint32: '") + bad + "' has bad format");
    }
}

TEST(StringUtf8Number, SixtyFourBitLimits) {
    EXPECT_EQ(CStringUtf8("9223372036854775807").toInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CStringUtf8("-9223372036854775808").toInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(conversionError([] { CStringUtf8("9223372036854775808").toInt64(); }),
              "CStringUtf8 conversion to int64: '9223372036854775808' overflow");
    EXPECT_EQ(conversionError([] { CStringUtf8("1234567890123456789012345").toInt64(); }),
              "CStringUtf8 conversion to int64: '1234567890123456789012345' overflow");
    EXPECT_EQ(conversionError([] { CStringUtf8("1.5").toInt64(); }),
              "CStringUtf8 conversion to int64: '1.5' has bad format");

    EXPECT_EQ(CStringUtf8("18446744073709551615").toUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(CStringUtf8("-1").toUInt64(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(conversionError([] { CStringUtf8("18446744073709551616").toUInt64(); }),
              "CStringUtf8 conversion to uint64: '18446744073709551616' overflow");
    EXPECT_EQ(CStringUtf8("FFFFFFFFFFFFFFFF").toUInt64(16), std::numeric_limits<std::uint64_t>::max());
}

TEST(StringUtf8Number, TextAfterAnEmbeddedNulIsLeftOver) {
    const char bytes[] = {'1', '2', '\0', '3'};
    const CStringUtf8 s(bytes, 4);
    EXPECT_THROW(s.toInt32(), EConversionException);
    EXPECT_THROW(s.toFloat(), EConversionException);
}

TEST(StringUtf8Number, ToFloat) {
    EXPECT_EQ(CStringUtf8("1.5").toFloat(), 1.5);
    EXPECT_EQ(CStringUtf8(" -2.5e3").toFloat(), -2500.0);
    EXPECT_EQ(CStringUtf8("0x1p4").toFloat(), 16.0);
    EXPECT_TRUE(std::isinf(CStringUtf8("inf").toFloat()));
    EXPECT_TRUE(std::isinf(CStringUtf8("-Infinity").toFloat()));
    EXPECT_TRUE(std::isnan(CStringUtf8("nan").toFloat()));
    EXPECT_EQ(CStringUtf8("1e-400").toFloat(), 0.0);
    EXPECT_EQ(conversionError([] { CStringUtf8("1e400").toFloat(); }), "CStringUtf8 conversion to float: '1e400' overflow");
    EXPECT_EQ(conversionError([] { CStringUtf8("-1e400").toFloat(); }), "CStringUtf8 conversion to float: '-1e400' overflow");
    EXPECT_EQ(conversionError([] { CStringUtf8("1.5x").toFloat(); }),
              "CStringUtf8 conversion to float: '1.5x' has bad format");
    EXPECT_EQ(conversionError([] { CStringUtf8("").toFloat(); }), "CStringUtf8 conversion to float: '' has bad format");
}

TEST(StringUtf8Number, FromIntegers) {
    EXPECT_EQ(CStringUtf8::fromInt32(255, 16), CStringUtf8("FF"));
    EXPECT_EQ(CStringUtf8::fromInt32(-255, 16), CStringUtf8("-FF"));
    EXPECT_EQ(CStringUtf8::fromInt32(5, 2), CStringUtf8("101"));
    EXPECT_EQ(CStringUtf8::fromInt32(35, 36), CStringUtf8("Z"));
    EXPECT_EQ(CStringUtf8::fromUInt32(4294967295u, 10), CStringUtf8("4294967295"));
    EXPECT_EQ(CStringUtf8::fromInt32(std::numeric_limits<std::int32_t>::min(), 10), CStringUtf8("-2147483648"));
    EXPECT_EQ(CStringUtf8::fromInt64(std::numeric_limits<std::int64_t>::min(), 10),
              CStringUtf8("-9223372036854775808"));
    EXPECT_EQ(CStringUtf8::fromInt64(std::numeric_limits<std::int64_t>::min(), 2),
              CStringUtf8(("-1" + std::string(63, '0')).c_str()));
    EXPECT_EQ(CStringUtf8::fromUInt64(std::numeric_limits<std::uint64_t>::max(), 2), CStringUtf8(std::string(64, '1').c_str()));
    for (int radix = 2; radix <= 36; ++radix) {
        EXPECT_EQ(CStringUtf8::fromInt32(0, radix), CStringUtf8("0"));
        EXPECT_EQ(CStringUtf8::fromUInt64(0, radix), CStringUtf8("0"));
    }
    for (int radix : {1, 37, 0, -10}) {
        EXPECT_THROW(CStringUtf8::fromInt32(1, radix), EInvalidArgument);
        EXPECT_THROW(CStringUtf8::fromInt64(1, radix), EInvalidArgument);
        EXPECT_THROW(CStringUtf8::fromUInt32(1, radix), EInvalidArgument);
        EXPECT_THROW(CStringUtf8::fromUInt64(1, radix), EInvalidArgument);
    }
    try {
        CStringUtf8::fromUInt32(1, 1);
    } catch (const EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "CStringUtf8::from*: radix should be in range [2-36]");
    }
}

TEST(StringUtf8Number, RoundTripAgainstTheStandardLibrary) {
    std::mt19937_64 rng(12345);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t bits = rng();
        const auto s64 = static_cast<std::int64_t>(bits >> (rng() % 64));
        const auto u64 = bits >> (rng() % 64);
        const auto s32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        const int radix = 2 + static_cast<int>(rng() % 35);

        EXPECT_EQ(CStringUtf8::fromInt64(s64, 10), CStringUtf8(std::to_string(s64).c_str()));
        EXPECT_EQ(CStringUtf8::fromUInt64(u64, 10), CStringUtf8(std::to_string(u64).c_str()));
        EXPECT_EQ(CStringUtf8::fromInt32(s32, 10), CStringUtf8(std::to_string(s32).c_str()));
        EXPECT_EQ(CStringUtf8::fromInt64(s64, radix).toInt64(radix), s64) << radix;
        EXPECT_EQ(CStringUtf8::fromUInt64(u64, radix).toUInt64(radix), u64) << radix;
        EXPECT_EQ(CStringUtf8::fromInt32(s32, radix).toInt32(radix), s32) << radix;
        EXPECT_EQ(CStringUtf8::fromUInt32(static_cast<std::uint32_t>(u64), radix).toUInt32(radix),
                  static_cast<std::uint32_t>(u64));
    }
}

TEST(StringUtf8Number, FromDouble) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333"},
        {100.0, "100"},
        {1e15, "1e+15"},
        {123456789012345.0, "1.234567890123e+14"},
        {-0.0, "-0"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStringUtf8::fromDouble(c.value), CStringUtf8(c.text)) << c.text;
    EXPECT_EQ(CStringUtf8::fromDouble(1.0 / 3.0, -1), CStringUtf8("0.333333"));
    EXPECT_EQ(CStringUtf8::fromDouble(1.0 / 3.0, 2), CStringUtf8("0.33"));
    EXPECT_EQ(CStringUtf8::fromDouble(2.5, 0), CStringUtf8("2"));
    // A precision wider than the usual buffer still gives the whole number.
    const CStringUtf8 wide = CStringUtf8::fromDouble(1e300, 100);
    char expected[512];
    std::snprintf(expected, sizeof expected, "%0.*g", 100, 1e300);
    EXPECT_EQ(wide, CStringUtf8(expected));
    EXPECT_TRUE(std::isnan(CStringUtf8::fromDouble(std::nan("")).toFloat()));
}
