#include "tvl/Core/StringUtf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using tvl::base::CStringUtf8;
using tvl::base::formatArg;

namespace {

// A type with its own conversion to the string type, like a lobby cell.
struct Cell {
    int value;
    explicit operator CStringUtf8() const { return formatArg("<%1>", value); }
};

enum class Colour { Red = 2 };

}  // namespace

TEST(FormatArg, Placeholders) {
    EXPECT_EQ(formatArg("%1 of %2", 3, "table"), CStringUtf8("3 of table"));
    EXPECT_EQ(formatArg("100%% %1", 5), CStringUtf8("100% 5"));
    EXPECT_EQ(formatArg("%1%", "x"), CStringUtf8("x"));
    EXPECT_EQ(formatArg("%3", 1, 2), CStringUtf8("3"));
    EXPECT_EQ(formatArg("%0%1", 7), CStringUtf8("07"));
    EXPECT_EQ(formatArg("%5 %a %\xC3\xA9", 1, 2, 3), CStringUtf8("5 a \xC3\xA9"));
    EXPECT_EQ(formatArg("%1%1", CStringUtf8("ab")), CStringUtf8("abab"));
    EXPECT_EQ(formatArg("%7%6%5%4%3%2%1", 1, 2, 3, 4, 5, 6, 7), CStringUtf8("7654321"));
    EXPECT_EQ(formatArg("/tablegraphics/tables/table[seats=%1]", 9u),
              CStringUtf8("/tablegraphics/tables/table[seats=9]"));
    EXPECT_EQ(formatArg("\xE2\x82\xAC%1\xE2\x82\xAC", 1), CStringUtf8("\xE2\x82\xAC" "1\xE2\x82\xAC"));
    // The result is an exact-size copy.
    EXPECT_EQ(formatArg("%1", "x").capacity(), 20u);
    EXPECT_EQ(formatArg("%1", std::string(30, 'y').c_str()).capacity(), 31u);
}

TEST(FormatArg, ArgumentTexts) {
    EXPECT_EQ(formatArg("%1 %2 %3 %4", std::int32_t{-5}, std::uint32_t{4294967295u},
                        std::int64_t{-9223372036854775807LL - 1}, std::uint64_t{18446744073709551615ull}),
              CStringUtf8("-5 4294967295 -9223372036854775808 18446744073709551615"));
    EXPECT_EQ(formatArg("%1 %2", 0.1, 1e15), CStringUtf8("0.1 1e+15"));
    EXPECT_EQ(formatArg("[%1]", 'A'), CStringUtf8("[A]"));
    EXPECT_EQ(formatArg("[%1]", '\0'), CStringUtf8("[\\0]"));
    const wchar_t spade[] = {0x2660, 0};
    EXPECT_EQ(formatArg("%1", static_cast<const wchar_t*>(spade)), CStringUtf8("\xE2\x99\xA0"));
    EXPECT_EQ(formatArg("%1", spade), CStringUtf8("\xE2\x99\xA0"));
    const char* cstr = "plain";
    EXPECT_EQ(formatArg("%1", cstr), CStringUtf8("plain"));
    EXPECT_EQ(formatArg("%1", Cell{4}), CStringUtf8("<4>"));
    EXPECT_EQ(formatArg("%1", Colour::Red), CStringUtf8("2"));
    EXPECT_EQ(formatArg("%1", true), CStringUtf8("1"));
    EXPECT_EQ(formatArg("%1", static_cast<short>(-3)), CStringUtf8("-3"));

    int object = 0;
    const void* address = &object;
    EXPECT_EQ(formatArg("%1", &object), CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(address), 16));
    EXPECT_EQ(formatArg("%1", static_cast<const void*>(nullptr)), CStringUtf8("0"));
}

TEST(FormatArg, HighCharactersPrintAsEscapesInsteadOfFailing) {
    EXPECT_EQ(formatArg("[%1]", static_cast<char>(0xE9)), CStringUtf8("[\\xE9]"));
    EXPECT_EQ(formatArg("%1%2", static_cast<char>(0x80), static_cast<char>(0xFF)), CStringUtf8("\\x80\\xFF"));
    EXPECT_EQ(formatArg("%1", static_cast<char>(0x7F)), CStringUtf8("\x7F"));
}

TEST(FormatArg, PlaceholderUsedTwiceConvertsTwice) {
    int conversions = 0;
    struct Counting {
        int* count;
        explicit operator CStringUtf8() const {
            ++*count;
            return CStringUtf8("c");
        }
    };
    EXPECT_EQ(formatArg("%1-%1", Counting{&conversions}), CStringUtf8("c-c"));
    EXPECT_EQ(conversions, 2);
    EXPECT_EQ(formatArg("none", Counting{&conversions}), CStringUtf8("none"));
    EXPECT_EQ(conversions, 2);
}
