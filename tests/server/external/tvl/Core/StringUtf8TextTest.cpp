#include "tvl/Core/StringUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tvl::base::CStringUtf8;
using tvl::base::EUcs4EncodingException;

namespace {

std::vector<std::string> strings(const std::vector<CStringUtf8>& parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.emplace_back(p.c_str(), p.size());
    return out;
}

}  // namespace

TEST(StringUtf8Text, SubstrCountsCharacters) {
    const CStringUtf8 s("h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(s.substr(2, 3), CStringUtf8("llo"));
    EXPECT_EQ(s.substr(1, 1), CStringUtf8("\xC3\xA9"));
    EXPECT_EQ(s.substr(50, 2), CStringUtf8(""));
    EXPECT_EQ(s.substr(0, 0), CStringUtf8(""));
    EXPECT_EQ(s.substr(7, 100), CStringUtf8("\xC3\xB6rld"));
    EXPECT_EQ(s.substr(s.begin() + 3, 2), CStringUtf8("ll"));
    EXPECT_EQ(s.substr(s.end(), 2), CStringUtf8(""));
    // Slices are exact-size copies.
    EXPECT_EQ(CStringUtf8("abcdefghijklmnopqrstuvwxyz").substr(1, 20).capacity(), 21u);
}

TEST(StringUtf8Text, Right) {
    const CStringUtf8 s("abcdef");
    EXPECT_EQ(s.right(3), CStringUtf8("def"));
    EXPECT_EQ(s.right(0), CStringUtf8(""));
    EXPECT_EQ(s.right(10), s);
    EXPECT_EQ(CStringUtf8("x\xC3\xA9\xE2\x82\xAC").right(2), CStringUtf8("\xC3\xA9\xE2\x82\xAC"));
}

TEST(StringUtf8Text, FindString) {
    const CStringUtf8 s("aaab");
    EXPECT_EQ(s.find(CStringUtf8("aab")), s.begin() + 1);  // found after a failed partial match
    EXPECT_EQ(s.find(CStringUtf8(""), s.begin() + 2), s.begin() + 2);
    EXPECT_EQ(s.find(CStringUtf8("abc")), s.end());
    EXPECT_EQ(s.find(CStringUtf8("a"), s.end()), s.end());
    EXPECT_EQ(s.find(CStringUtf8("a"), s.begin() + 1), s.begin() + 1);
    EXPECT_EQ(s.find(CStringUtf8("aaabx")), s.end());

    const CStringUtf8 mixed("x\xC3\xA9y\xC3\xA9z");
    EXPECT_EQ(mixed.find(CStringUtf8("\xC3\xA9z")), mixed.begin() + 4);
}

TEST(StringUtf8Text, FindCodePointMatchesOverlongForms) {
    const CStringUtf8 path("a\xC0\xAF" "b/c");
    EXPECT_EQ(path.find(CStringUtf8::CodePoint('/')), path.begin() + 1);
    EXPECT_EQ(path.find(CStringUtf8::CodePoint('/'), path.begin() + 3), path.begin() + 4);
    EXPECT_EQ(path.find(CStringUtf8::CodePoint('q')), path.end());
    // A string needle compares decoded characters too.
    EXPECT_EQ(path.find(CStringUtf8("/b")), path.begin() + 1);
}

TEST(StringUtf8Text, Replace) {
    EXPECT_EQ(CStringUtf8("a,b,c").replace(',', ';'), CStringUtf8("a;b;c"));
    EXPECT_EQ(CStringUtf8("a\xC3\xA9" "a").replace('a', 0x20AC), CStringUtf8("\xE2\x82\xAC\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(CStringUtf8("abc").replace('x', 'y'), CStringUtf8("abc"));
    EXPECT_THROW(CStringUtf8("a,b").replace(',', 0x80000000u), EUcs4EncodingException);
    EXPECT_NO_THROW(CStringUtf8("ab").replace(',', 0x80000000u));  // nothing to replace
}

TEST(StringUtf8Text, Split) {
    const struct {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    } cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {",", ",", {""}},
        {"a,,b,", ",", {"a", "", "b"}},
        {"", ",", {}},
        {"abc", "", {"abc"}},
        {"", "", {}},
        {"k1::v1::k2", "::", {"k1", "v1", "k2"}},
        {"x\xC3\xA9y\xC3\xA9", "\xC3\xA9", {"x", "y"}},
        {"aaa", "aa", {"", "a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(strings(CStringUtf8(c.text).split(CStringUtf8(c.separator))), c.parts)
            << "'" << c.text << "' at '" << c.separator << "'";
    }
}

TEST(StringUtf8Text, Trimmed) {
    EXPECT_EQ(CStringUtf8("\t a b \r\n").trimmed(), CStringUtf8("a b"));
    EXPECT_EQ(CStringUtf8("\fa").trimmed(), CStringUtf8("\fa"));  // form feed is not white space
    EXPECT_EQ(CStringUtf8("    ").trimmed(), CStringUtf8(""));
    EXPECT_EQ(CStringUtf8("").trimmed(), CStringUtf8(""));
    EXPECT_EQ(CStringUtf8("\v\xC3\xA9 ").trimmed(), CStringUtf8("\xC3\xA9"));
    EXPECT_EQ(CStringUtf8("\xC2\xA0x\xC2\xA0").trimmed(), CStringUtf8("\xC2\xA0x\xC2\xA0"));  // no-break space stays
    const CStringUtf8 t = CStringUtf8("  a text that is longer than twenty bytes  ").trimmed();
    EXPECT_EQ(t.capacity(), t.size() + 1);

    for (CStringUtf8::CodePoint cp : {9u, 10u, 11u, 13u, 32u}) EXPECT_TRUE(CStringUtf8::isWhitespace(cp)) << cp;
    for (CStringUtf8::CodePoint cp : {0u, 12u, 0xA0u, 0x2003u, 97u}) EXPECT_FALSE(CStringUtf8::isWhitespace(cp)) << cp;
}

TEST(StringUtf8Text, CaseMappingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(CStringUtf8("stra\xC3\x9F" "e \xC3\xA9").toUpper(), CStringUtf8("STRA\xC3\x9F" "E \xC3\xA9"));
    EXPECT_EQ(CStringUtf8("\xC3\x80" "B").toLower(), CStringUtf8("\xC3\x80" "b"));
    EXPECT_EQ(CStringUtf8("Az@[`{09").toLower(), CStringUtf8("az@[`{09"));
    EXPECT_EQ(CStringUtf8("Az@[`{09").toUpper(), CStringUtf8("AZ@[`{09"));
    EXPECT_EQ(CStringUtf8::toUpperChar('q'), CStringUtf8::CodePoint('Q'));
    EXPECT_EQ(CStringUtf8::toLowerChar(0xC0), 0xC0u);
}

TEST(StringUtf8Text, EscapeXml) {
    EXPECT_EQ(CStringUtf8::escapeXml("a<b & \"c\"\n"), CStringUtf8("a&lt;b &amp; &quot;c&quot;&#10;"));
    EXPECT_EQ(CStringUtf8::escapeXml("it's\t>\r"), CStringUtf8("it's\t&gt;&#13;"));
    EXPECT_EQ(CStringUtf8::escapeXml(""), CStringUtf8(""));
    EXPECT_EQ(CStringUtf8::escapeXml("\xC3\xA9<"), CStringUtf8("\xC3\xA9&lt;"));

    CStringUtf8 out("<root a=\"");
    out.appendXmlEscaped("x&y").append("\"/>");
    EXPECT_EQ(out, CStringUtf8("<root a=\"x&amp;y\"/>"));
    EXPECT_TRUE(out.isValid());
}
