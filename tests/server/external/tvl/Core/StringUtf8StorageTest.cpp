#include "tvl/Core/StringUtf8.h"
#include "tvl/Core/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <new>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_map>

using tvl::base::CStringUtf8;
using tvl::base::EAnsiEncodingException;
using tvl::base::EConversionException;
using tvl::base::EInvalidArgument;
using tvl::base::EUcs2EncodingException;
using tvl::base::EUcs4EncodingException;
using tvl::base::EUtf8EncodingException;

namespace {

std::string bytesOf(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

}  // namespace

TEST(StringUtf8Storage, NullPointersGiveTheEmptyText) {
    const CStringUtf8 fromUtf8(static_cast<const char*>(nullptr));
    const CStringUtf8 fromUcs2(static_cast<const char16_t*>(nullptr));
    const CStringUtf8 fromUcs4(static_cast<const wchar_t*>(nullptr));
    for (const CStringUtf8* s : {&fromUtf8, &fromUcs2, &fromUcs4}) {
        EXPECT_EQ(s->size(), 0u);
        EXPECT_EQ(s->length(), 0u);
        EXPECT_TRUE(s->empty());
        EXPECT_TRUE(s->isAscii());
        EXPECT_EQ(s->hash(), 0u);
        EXPECT_TRUE(s->isValid());
        EXPECT_STREQ(s->c_str(), "");
    }
}

TEST(StringUtf8Storage, InlineUpToNineteenBytesThenExactHeapBlocks) {
    const CStringUtf8 nineteen("0123456789012345678");
    EXPECT_TRUE(nineteen.isInline());
    EXPECT_EQ(nineteen.capacity(), 20u);

    const CStringUtf8 twenty("01234567890123456789");
    EXPECT_FALSE(twenty.isInline());
    EXPECT_EQ(twenty.capacity(), 21u);
    EXPECT_TRUE(twenty.isValid());

    // Appending one byte to a full inline text doubles from 20.
    CStringUtf8 grown(nineteen);
    grown += 'x';
    EXPECT_FALSE(grown.isInline());
    EXPECT_EQ(grown.capacity(), 40u);
    EXPECT_EQ(grown, CStringUtf8("0123456789012345678x"));
    EXPECT_TRUE(grown.isValid());

    // Copies are exact-size again, whatever the source's capacity.
    const CStringUtf8 copy(grown);
    EXPECT_EQ(copy.capacity(), 21u);
    EXPECT_EQ(copy, grown);
}

TEST(StringUtf8Storage, AppendingGrowsByDoublingAndKeepsTheRestZeroed) {
    CStringUtf8 s;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
        s += "ab";
        expected += "ab";
        ASSERT_TRUE(s.isValid()) << i;
    }
    EXPECT_EQ(bytesOf(s), expected);
    EXPECT_EQ(s.capacity(), 640u);  // 20 doubled until it holds 401 bytes
}

TEST(StringUtf8Storage, AssignmentReusesBufferAndNeverShrinks) {
    CStringUtf8 s("a text that is certainly longer than twenty bytes");
    const std::size_t capacity = s.capacity();
    const char* buffer = s.c_str();
    s = CStringUtf8("short");
    EXPECT_EQ(s.c_str(), buffer);
    EXPECT_EQ(s.capacity(), capacity);
    EXPECT_EQ(s, CStringUtf8("short"));
    EXPECT_TRUE(s.isValid());  // the old bytes behind the terminator are zeroed

    const CStringUtf8& alias = s;
    s = alias;  // self-assignment keeps the text
    EXPECT_EQ(s, CStringUtf8("short"));
    s = s.c_str();
    EXPECT_EQ(s, CStringUtf8("short"));
}

// Copies between every kind of text (empty, inline of any length, heap)
// give the source's text, keep the source, leave no old byte behind the
// terminator and keep a heap buffer that holds the copy.
TEST(StringUtf8Storage, CopyAssignmentBetweenEmptyInlineAndHeapTexts) {
    const char* const texts[] = {"", "x", "0123456789012345678", "a text that is certainly longer than twenty bytes"};
    for (const char* source : texts) {
        for (const char* target : texts) {
            SCOPED_TRACE(std::string(source) + " over " + target);
            const CStringUtf8 from(source);
            CStringUtf8 to(target);
            const bool keepsBuffer = !to.isInline() && std::strlen(source) < to.capacity();
            const char* const buffer = to.c_str();
            to = from;
            EXPECT_EQ(std::string(to.c_str()), std::string(source));
            EXPECT_EQ(to.size(), std::strlen(source));
            EXPECT_EQ(to.c_str()[to.size()], '\0');
            EXPECT_TRUE(to.isValid());
            EXPECT_EQ(std::string(from.c_str()), std::string(source));
            if (keepsBuffer) EXPECT_EQ(to.c_str(), buffer);
            // The copy grows and shrinks on its own.
            to += "!";
            EXPECT_EQ(std::string(to.c_str()), std::string(source) + "!");
            EXPECT_EQ(std::string(from.c_str()), std::string(source));
        }
    }
}

// Moves take a heap buffer over and copy an inline text; either way the
// source is left as a valid empty text that can be used again.
TEST(StringUtf8Storage, MovesTakeHeapBuffersAndLeaveTheSourceEmpty) {
    static_assert(std::is_nothrow_move_constructible<CStringUtf8>::value, "");
    static_assert(std::is_nothrow_move_assignable<CStringUtf8>::value, "");
    const char* const longText = "a text that is certainly longer than twenty bytes";
    struct Case {
        const char* source;
        const char* target;  // for the assignment
    };
    const Case cases[] = {
        {"short", ""},
        {"short", "an old text, longer than twenty bytes too"},
        {"0123456789012345678", "xy"},
        {longText, ""},
        {longText, "another long text of more than twenty bytes"},
        {"", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const CStringUtf8 expected(c.source);

        CStringUtf8 source(c.source);
        const char* const buffer = source.c_str();
        const bool heap = !source.isInline();
        CStringUtf8 moved(std::move(source));
        EXPECT_EQ(moved, expected);
        EXPECT_TRUE(moved.isValid());
        EXPECT_EQ(moved.c_str() == buffer, heap);  // a heap buffer changes hands
        EXPECT_TRUE(source.empty());
        EXPECT_TRUE(source.isInline());
        EXPECT_TRUE(source.isValid());
        source += "again";
        EXPECT_EQ(source, CStringUtf8("again"));

        CStringUtf8 target(c.target);
        CStringUtf8 other(c.source);
        target = std::move(other);
        EXPECT_EQ(target, expected);
        EXPECT_TRUE(target.isValid());  // a longer old text leaves no bytes behind
        EXPECT_EQ(std::strlen(target.c_str()), expected.size());
        EXPECT_TRUE(other.empty());
        EXPECT_TRUE(other.isValid());
        other = CStringUtf8(c.target);
        EXPECT_EQ(other, CStringUtf8(c.target));
    }

    CStringUtf8 self(longText);
    CStringUtf8& alias = self;
    self = std::move(alias);
    EXPECT_EQ(self, CStringUtf8(longText));
}

TEST(StringUtf8Storage, InlineLiteralsEqualValidatedTexts) {
    const CStringUtf8 stamp = CStringUtf8::inlineLiteral("0000-00-00 00:00:00");
    EXPECT_TRUE(stamp.isInline());
    EXPECT_TRUE(stamp.isValid());
    EXPECT_EQ(stamp.size(), 19u);
    EXPECT_EQ(stamp, CStringUtf8("0000-00-00 00:00:00"));
    EXPECT_EQ(stamp.hash(), CStringUtf8("0000-00-00 00:00:00").hash());
    EXPECT_TRUE(CStringUtf8::inlineLiteral("").empty());
    CStringUtf8 copy(stamp);
    copy += "!";
    EXPECT_EQ(copy, CStringUtf8("0000-00-00 00:00:00!"));
}

TEST(StringUtf8Storage, AssignAndAppendFromOwnBytes) {
    CStringUtf8 s("abcdefghijklmnopqrstuvwxyz");
    s.assign(s.c_str() + 3);
    EXPECT_EQ(s, CStringUtf8("defghijklmnopqrstuvwxyz"));
    s.append(s);
    EXPECT_EQ(s, CStringUtf8("defghijklmnopqrstuvwxyzdefghijklmnopqrstuvwxyz"));
    s.append(s.c_str(), s.c_str() + 3);
    EXPECT_TRUE(s.endsWith("zdef"));
    EXPECT_TRUE(s.isValid());
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
    std::uint32_t firstCodePoint;
};

class Utf8Validation : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Validation, AcceptsStructurallyWellFormedText) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(CStringUtf8::isValidUtf8(c.bytes.c_str()), c.valid);
    EXPECT_EQ(CStringUtf8::isValidUtf8(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size())), c.valid);
    if (c.valid) {
        const CStringUtf8 s(c.bytes.c_str());
        EXPECT_EQ(bytesOf(s), c.bytes);
        EXPECT_EQ(CStringUtf8::decodeChar(s.c_str()), c.firstCodePoint);
        EXPECT_TRUE(s.isValid());
    } else {
        EXPECT_THROW(CStringUtf8(c.bytes.c_str()), EUtf8EncodingException);
        EXPECT_THROW(CStringUtf8(c.bytes.data(), c.bytes.size()), EUtf8EncodingException);
        EXPECT_THROW(CStringUtf8(c.bytes.data(), c.bytes.data() + c.bytes.size()), EUtf8EncodingException);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Validation,
    ::testing::Values(Utf8Case{"ascii", "a", true, 'a'},
                      Utf8Case{"twoByte", "\xC3\xA9", true, 0xE9},
                      Utf8Case{"overlongNul", "\xC0\x80", true, 0},
                      Utf8Case{"surrogate", "\xED\xA0\x80", true, 0xD800},
                      Utf8Case{"fourByte", "\xF0\x9F\x98\x80", true, 0x1F600},
                      Utf8Case{"fiveByte", "\xF8\x88\x80\x80\x80", true, 0x200000},
                      Utf8Case{"sixByteMax", "\xFD\xBF\xBF\xBF\xBF\xBF", true, 0x7FFFFFFF},
                      Utf8Case{"loneContinuation", "\x80", false, 0},
                      Utf8Case{"byteFE", "a\xFE", false, 0},
                      Utf8Case{"byteFF", "\xFF", false, 0},
                      Utf8Case{"badContinuation", "\xC3\x41", false, 0},
                      Utf8Case{"truncatedAtEnd", "ab\xE2\x82", false, 0}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

// The one-pass check of the text before a NUL agrees with cutting at the
// first NUL and checking the rest, for texts built from bytes that meet the
// eight-byte steps, the NUL and every kind of character at every position.
TEST(StringUtf8Storage, ValidBeforeNulAgreesWithCuttingThenChecking) {
    const std::string pieces[] = {"a", std::string(1, '\0'), "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                  "\x80", "\xFF", "\xC3", "\xE2\x82", "abcdefgh"};
    const std::size_t kinds = sizeof pieces / sizeof pieces[0];
    std::uint32_t seed = 12345;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        const std::size_t parts = static_cast<std::size_t>(round % 7);
        for (std::size_t i = 0; i < parts; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes += pieces[(seed >> 16) % kinds];
        }
        const std::size_t nul = bytes.find('\0');
        const std::size_t cut = nul == std::string::npos ? bytes.size() : nul;
        const bool expected = CStringUtf8::isValidUtf8(bytes.data(), static_cast<std::int64_t>(cut));
        std::size_t length = 9999;
        EXPECT_EQ(expected, CStringUtf8::isValidUtf8BeforeNul(bytes.data(), bytes.size(), length)) << round;
        if (expected) {
            EXPECT_EQ(cut, length) << round;
        }
    }
    std::size_t length = 1;
    EXPECT_TRUE(CStringUtf8::isValidUtf8BeforeNul("", 0, length));
    EXPECT_EQ(0u, length);
    // Only the n bytes given are looked at: a character cut by n is invalid.
    EXPECT_FALSE(CStringUtf8::isValidUtf8BeforeNul("ab\xC3\xA9", 3, length));
    EXPECT_TRUE(CStringUtf8::isValidUtf8BeforeNul("abcdefghij\0\xFF", 12, length));
    EXPECT_EQ(10u, length);
}

TEST(StringUtf8Storage, FailedConversionLeavesTheOldText) {
    CStringUtf8 s("keep me");
    EXPECT_THROW(s.assign("bad \xFF"), EUtf8EncodingException);
    EXPECT_THROW(s = "bad \x80", EUtf8EncodingException);
    const char16_t loneLow[] = {u'x', 0xDC00, 0};
    EXPECT_THROW(s.assign(loneLow), EUcs2EncodingException);
    const wchar_t tooBig[] = {L'x', static_cast<wchar_t>(0x80000000u), 0};
    EXPECT_THROW(s.assign(tooBig), EUcs4EncodingException);
    EXPECT_THROW(s.fill(3, 0x80000000u), EUcs4EncodingException);
    EXPECT_THROW(s.appendCodePoint(0xFFFFFFFFu), EUcs4EncodingException);
    EXPECT_THROW(s += '\0', EAnsiEncodingException);
    EXPECT_THROW(s += static_cast<char>(0xE9), EAnsiEncodingException);
    EXPECT_EQ(s, CStringUtf8("keep me"));
    EXPECT_TRUE(s.isValid());
}

TEST(StringUtf8Storage, CountedFormKeepsNulBytesAndReadsNoFurther) {
    const char bytes[] = {'a', 'b', '\0', 'c'};
    const CStringUtf8 s(bytes, 4);
    EXPECT_EQ(s.size(), 4u);
    EXPECT_EQ(s.length(), 2u);
    EXPECT_EQ(s, CStringUtf8("ab"));
    EXPECT_FALSE(s.isValid());  // a NUL inside the text breaks the invariant

    // A character that would run past the count fails without looking beyond.
    const char cut[] = {'x', '\xE2', '\x82', '\xAC'};
    EXPECT_THROW(CStringUtf8(cut, 3), EUtf8EncodingException);
    EXPECT_EQ(bytesOf(CStringUtf8(cut, 4)), std::string(cut, 4));
    EXPECT_FALSE(CStringUtf8::isValidUtf8(cut, 3));
    EXPECT_TRUE(CStringUtf8::isValidUtf8(cut, 0));
    EXPECT_FALSE(CStringUtf8::isValidUtf8(cut, -1));

    EXPECT_EQ(CStringUtf8("xyz-abc", 4, 3), CStringUtf8("abc"));
}

TEST(StringUtf8Storage, RangeFormEndsAtNulAndChecksOrder) {
    const char bytes[] = {'a', 'b', '\0', 'c'};
    const CStringUtf8 s(bytes, bytes + 4);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s, CStringUtf8("ab"));
    EXPECT_THROW(CStringUtf8(bytes + 2, bytes), EInvalidArgument);
    try {
        CStringUtf8 r;
        r.initFromUTF8Range(bytes + 1, bytes);
        FAIL();
    } catch (const EInvalidArgument& e) {
        EXPECT_STREQ(e.what(), "CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    }
    const char euro[] = "\xE2\x82\xAC";
    EXPECT_THROW(CStringUtf8(euro, euro + 2), EUtf8EncodingException);
    EXPECT_EQ(CStringUtf8(euro, euro + 3).length(), 1u);
}

TEST(StringUtf8Storage, Ucs2Conversion) {
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    EXPECT_EQ(bytesOf(CStringUtf8(pair)), "\xF0\x9F\x98\x80");
    const char16_t mixed[] = {u'a', 0xE9, 0x20AC, 0};
    EXPECT_EQ(bytesOf(CStringUtf8(mixed)), "a\xC3\xA9\xE2\x82\xAC");

    const char16_t finalHigh[] = {u'a', 0xD83D, 0};
    const char16_t loneLow[] = {0xDC00, 0};
    const char16_t highThenAscii[] = {0xD83D, u'a', 0};
    for (const char16_t* bad : {finalHigh, loneLow, highThenAscii}) {
        EXPECT_THROW(CStringUtf8{bad}, EUcs2EncodingException);
    }
    EXPECT_FALSE(CStringUtf8::isValidUcs2Char(loneLow));
    EXPECT_FALSE(CStringUtf8::isValidUcs2Char(finalHigh + 1));
    EXPECT_TRUE(CStringUtf8::isValidUcs2Char(pair));
    EXPECT_EQ(CStringUtf8::decodeUcs2Char(pair), 0x1F600u);

    CStringUtf8 s("x");
    s += pair;
    EXPECT_EQ(bytesOf(s), "x\xF0\x9F\x98\x80");
}

TEST(StringUtf8Storage, Ucs4Conversion) {
    const wchar_t max[] = {static_cast<wchar_t>(0x7FFFFFFF), 0};
    EXPECT_EQ(bytesOf(CStringUtf8(max)), "\xFD\xBF\xBF\xBF\xBF\xBF");
    const wchar_t suits[] = {0x2660, 0x2665, 0x25B6, 0};
    const CStringUtf8 s(suits);
    EXPECT_EQ(s.length(), 3u);
    EXPECT_EQ(bytesOf(s), "\xE2\x99\xA0\xE2\x99\xA5\xE2\x96\xB6");
    const wchar_t tooBig[] = {static_cast<wchar_t>(0x80000000u), 0};
    EXPECT_THROW(CStringUtf8{tooBig}, EUcs4EncodingException);
}

TEST(StringUtf8Storage, EncodeAndDecodeRoundTripAtEveryLengthBoundary) {
    const struct {
        std::uint32_t cp;
        std::size_t length;
    } cases[] = {{0x0, 1},        {0x7F, 1},       {0x80, 2},        {0x7FF, 2},        {0x800, 3},
                 {0xFFFF, 3},     {0x10000, 4},    {0x10FFFF, 4},    {0x1FFFFF, 4},     {0x200000, 5},
                 {0x3FFFFFF, 5},  {0x4000000, 6},  {0x7FFFFFFF, 6}};
    for (const auto& c : cases) {
        char out[8] = {};
        ASSERT_EQ(CStringUtf8::encodeChar(c.cp, out), c.length) << std::hex << c.cp;
        EXPECT_EQ(CStringUtf8::encodedLength(c.cp), c.length);
        if (c.cp != 0) {
            EXPECT_TRUE(CStringUtf8::isValidChar(out));
            EXPECT_EQ(CStringUtf8::decodeChar(out), c.cp);
        }
    }
    char out[8];
    EXPECT_THROW(CStringUtf8::encodeChar(0x80000000u, out), EUcs4EncodingException);
    EXPECT_THROW(CStringUtf8::encodedLength(0x80000000u), EUcs4EncodingException);
    EXPECT_THROW(CStringUtf8::decodeChar("\x80"), EUtf8EncodingException);
    EXPECT_THROW(CStringUtf8::decodeChar("\xE2\x82"), EUtf8EncodingException);  // NUL where a byte is due
}

TEST(StringUtf8Storage, FillClearAndReserve) {
    CStringUtf8 s;
    s.fill(3, 0xE9);
    EXPECT_EQ(bytesOf(s), "\xC3\xA9\xC3\xA9\xC3\xA9");
    s.fill(30, ' ');
    EXPECT_EQ(s.size(), 30u);
    EXPECT_EQ(s.capacity(), 31u);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.capacity(), 31u);
    EXPECT_TRUE(s.isValid());

    CStringUtf8 r(static_cast<std::size_t>(256));
    EXPECT_EQ(r.capacity(), 256u);
    EXPECT_TRUE(r.empty());
    r = "abc";
    r.reserve(10);  // never shrinks
    EXPECT_EQ(r.capacity(), 256u);
    r.reserve(1000);
    EXPECT_EQ(r.capacity(), 1000u);
    EXPECT_EQ(r, CStringUtf8("abc"));
    EXPECT_TRUE(r.isValid());
    EXPECT_TRUE(CStringUtf8(static_cast<std::size_t>(0)).isValid());
}

TEST(StringUtf8Storage, SizesBeyondTheAddressSpaceAreRefused) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    CStringUtf8 s("keep");
    // Three bytes per copy: this count wraps the byte size around to 3.
    EXPECT_THROW(s.fill(kMax / 3 + 1, 0x20AC), std::bad_alloc);
    EXPECT_THROW(s.fill(kMax, ' '), std::bad_alloc);
    EXPECT_THROW(s.reserveExtra(kMax), std::bad_alloc);
    EXPECT_THROW(s.reserveExtra(kMax - s.size()), std::bad_alloc);
    EXPECT_EQ(bytesOf(s), "keep");
    EXPECT_TRUE(s.isValid());
}

TEST(StringUtf8Storage, AppendForms) {
    CStringUtf8 s("a");
    s += CStringUtf8("b");
    s += "c";
    s += 'd';
    s.appendCodePoint(0x20AC);
    const CStringUtf8 other("\xC3\xA9z");
    s.appendChar(other.c_str());
    const wchar_t wide[] = {L'w', 0};
    s += wide;
    EXPECT_EQ(bytesOf(s), "abcd\xE2\x82\xAC\xC3\xA9w");
    EXPECT_EQ(s.length(), 7u);

    EXPECT_EQ(bytesOf("x" + CStringUtf8("y")), "xy");
    EXPECT_EQ(bytesOf(CStringUtf8("x") + "y"), "xy");
    EXPECT_THROW("\xFF" + CStringUtf8("y"), EUtf8EncodingException);
}

TEST(StringUtf8Storage, Inspection) {
    const CStringUtf8 s("h\xC3\xA9llo");
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.length(), 5u);
    EXPECT_FALSE(s.isAscii());
    EXPECT_TRUE(CStringUtf8("plain").isAscii());
    EXPECT_TRUE(s.startsWith("h\xC3\xA9"));
    EXPECT_TRUE(s.startsWith(""));
    EXPECT_FALSE(s.startsWith("hello world"));
    EXPECT_TRUE(s.endsWith("llo"));
    EXPECT_FALSE(s.endsWith("xllo"));
    EXPECT_FALSE(CStringUtf8("lo").endsWith("llo"));
    EXPECT_EQ(s.end() - s.begin(), 6);
}

TEST(StringUtf8Storage, HashIsSplitCrc32) {
    EXPECT_EQ(CStringUtf8("").hash(), 0u);
    EXPECT_EQ(CStringUtf8("a").hash(), 0x00000000E8B7BE43ull);
    EXPECT_EQ(CStringUtf8("abc").hash(), 0xE8B7BE43352441C2ull);
    // Low half is the CRC-32 of the whole text (check value of the algorithm).
    EXPECT_EQ(CStringUtf8("123456789").hash() & 0xFFFFFFFFu, 0xCBF43926u);
    EXPECT_EQ(std::hash<CStringUtf8>()(CStringUtf8("abc")), static_cast<std::size_t>(0xE8B7BE43352441C2ull));

    std::unordered_map<CStringUtf8, int> map;
    map[CStringUtf8("one")] = 1;
    map[CStringUtf8("two")] = 2;
    EXPECT_EQ(map.at(CStringUtf8("two")), 2);
}

// The eight-bytes-a-step register gives what the bit-by-bit definition
// gives, for every length around the step and every split of the input.
TEST(StringUtf8Storage, Crc32StepMatchesTheBitwiseDefinition) {
    auto bitwise = [](std::uint32_t reg, const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            reg ^= p[i];
            for (int k = 0; k < 8; ++k) reg = (reg & 1u) ? (0xEDB88320u ^ (reg >> 1)) : (reg >> 1);
        }
        return reg;
    };
    unsigned char bytes[80];
    std::uint32_t seed = 12345;
    for (unsigned char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    for (std::size_t n = 0; n <= 70; ++n) {
        for (std::size_t split = 0; split <= n; split += 3) {
            const std::uint32_t expected = bitwise(bitwise(0xFFFFFFFFu, bytes + 1, split), bytes + 1 + split, n - split);
            const std::uint32_t reg = tvl::base::crc32Update(tvl::base::crc32Update(0xFFFFFFFFu, bytes + 1, split),
                                                             bytes + 1 + split, n - split);
            ASSERT_EQ(reg, expected) << n << " " << split;
        }
    }
}

TEST(StringUtf8Storage, ComparisonIsUnsignedByteOrder) {
    EXPECT_TRUE(CStringUtf8("a") < CStringUtf8("b"));
    EXPECT_TRUE(CStringUtf8("ab") < CStringUtf8("abc"));
    EXPECT_TRUE(CStringUtf8("z") < CStringUtf8("\xC3\xA9"));  // 0x7A < 0xC3 unsigned
    EXPECT_FALSE(CStringUtf8("b") < CStringUtf8("b"));
    EXPECT_TRUE(CStringUtf8("x") == "x");
    EXPECT_TRUE("x" != CStringUtf8("y"));
    EXPECT_THROW((void)(CStringUtf8("x") == "\xFF"), EUtf8EncodingException);

    std::map<CStringUtf8, int> ordered{{"\xC3\xA9", 3}, {"b", 2}, {"a", 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    EXPECT_EQ(ordered.rbegin()->second, 3);
}

TEST(StringUtf8Storage, SharedConstants) {
    EXPECT_TRUE(CStringUtf8::sm_empty.empty());
    EXPECT_EQ(CStringUtf8::sm_newLine, CStringUtf8("\n"));
    EXPECT_TRUE(CStringUtf8::sm_empty.isValid());
    EXPECT_TRUE(CStringUtf8::sm_newLine.isValid());
    const CStringUtf8 copy(CStringUtf8::sm_newLine);
    EXPECT_EQ(copy.size(), 1u);
}

TEST(StringUtf8Storage, ToStdString) {
    const CStringUtf8 s("a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(s.toStdString<char>(), std::string("a\xC3\xA9\xF0\x9F\x98\x80"));
    EXPECT_EQ(s.toStdString<char16_t>(), std::u16string(u"a\u00E9\U0001F600"));
    EXPECT_EQ(s.toStdString<char32_t>(), std::u32string(U"a\u00E9\U0001F600"));
    EXPECT_THROW(s.toStdString<unsigned long long>(), EConversionException);
}

TEST(StringUtf8Storage, UnvalidatedAppendNeverWalksPastTheEnd) {
    // Appending a C string copies bytes as they are; a truncated lead byte at
    // the end must not make length() or iteration read past the terminator.
    CStringUtf8 s("ok");
    s.append("\xF0");
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.length(), 3u);
    EXPECT_FALSE(s.isValid());
    EXPECT_THROW(s.toUpper(), EUtf8EncodingException);
}
