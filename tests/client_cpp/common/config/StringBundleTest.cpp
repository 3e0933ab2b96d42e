#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/config/StringBundle.h"
#include "tvl/Core/Exception.h"

using Poker::CStringBundle;
using tvl::base::CStringUtf8;

namespace {

const CStringUtf8 kNoVariant;

// zlib's own crc32, the independent reference for the bundle's checksum.
unsigned long zlibCrc32(const std::string& bytes) {
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

std::string get(const CStringBundle& b, const char* key, const char* variant = "") {
    return b.getString(CStringUtf8(key), CStringUtf8(variant)).c_str();
}

}  // namespace

TEST(StringBundle, LineFormat) {
    CStringBundle b;
    b.loadFromText("a:=b\n x := y \nk:=b:=c\n:=empty key\nwhole line\n#c:=not a comment\n");
    EXPECT_EQ(get(b, "a"), "b");
    EXPECT_EQ(get(b, " x "), " y ");
    EXPECT_EQ(get(b, "k"), "b:=c");
    EXPECT_EQ(get(b, ""), "empty key");
    EXPECT_TRUE(b.hasString(CStringUtf8("whole line"), kNoVariant));
    EXPECT_EQ(get(b, "whole line"), "");
    EXPECT_EQ(get(b, "#c"), "not a comment");
    EXPECT_EQ(get(b, "missing"), "missing");
    EXPECT_FALSE(b.hasString(CStringUtf8("missing"), kNoVariant));
}

TEST(StringBundle, EscapesAndEncodingErrors) {
    const struct {
        const char* raw;
        const char* decoded;
    } cases[] = {
        {"a\\nb", "a\nb"}, {"x\\=y=z", "x=y=z"}, {"one\\\\two", "one\\two"}, {"end\\", "end"},
        {"\\q", "q"},      {"t\\tv\\v", "t\tv\v"}, {"cr\\r", "cr\r"},
    };
    for (const auto& c : cases) {
        CStringBundle b;
        b.loadFromText(std::string("k:=") + c.raw + "\n");
        EXPECT_EQ(get(b, "k"), c.decoded) << c.raw;
    }
    CStringBundle b;
    b.loadFromText("good:=1\nbad:=\\\xC3\xA9\nbroken:=\xFF\nlast:=2\n");
    EXPECT_EQ(get(b, "good"), "1");
    EXPECT_EQ(get(b, "last"), "2");
    EXPECT_FALSE(b.hasString(CStringUtf8("bad"), kNoVariant));
    EXPECT_FALSE(b.hasString(CStringUtf8("broken"), kNoVariant));
    EXPECT_EQ(b.size(), 2u);
}

TEST(StringBundle, ByteOrderMarkDuplicatesAndLineEnds) {
    CStringBundle lf;
    lf.loadFromText("\xEF\xBB\xBFk:=1\nk:=2\n\xEF\xBB\xBFz:=3\n");
    EXPECT_EQ(get(lf, "k"), "1");  // the first definition wins
    EXPECT_TRUE(lf.hasString(CStringUtf8("\xEF\xBB\xBFz"), kNoVariant));
    CStringBundle crlf;
    crlf.loadFromText("\xEF\xBB\xBFk:=1\r\nk:=2\r\n\xEF\xBB\xBFz:=3");
    EXPECT_EQ(crlf.getText(), lf.getText());
    EXPECT_EQ(crlf.getChecksum(), lf.getChecksum());
}

TEST(StringBundle, VariantsFirst) {
    CStringBundle b;
    b.loadFromText("k:=plain\nk.ru:=russian\nonly:=x\nn.ru:=own key\n");
    EXPECT_EQ(get(b, "k", "ru"), "russian");
    EXPECT_EQ(get(b, "only", "ru"), "x");
    EXPECT_EQ(get(b, "k"), "plain");
    EXPECT_EQ(get(b, "nope", "ru"), "nope");
    EXPECT_EQ(get(b, "n.ru"), "own key");
}

TEST(StringBundle, ChecksumMatchesZlibAndTextRoundTrips) {
    CStringBundle empty;
    EXPECT_EQ(empty.getChecksum(), 0u);

    CStringBundle b;
    b.setString(CStringUtf8("12345"), CStringUtf8("6789"));
    EXPECT_EQ(b.getChecksum(), 0xCBF43926u);  // the standard check value
    EXPECT_EQ(b.getChecksum(), zlibCrc32("123456789"));
    // Keys and texts run together, in key order.
    CStringBundle two;
    two.setString(CStringUtf8("k1"), CStringUtf8("t\xC3\xA9xt"));
    two.setString(CStringUtf8("k2"), CStringUtf8(""));
    EXPECT_EQ(two.getChecksum(), zlibCrc32("k1t\xC3\xA9xtk2"));
    const std::uint32_t before = b.getChecksum();
    b.setString(CStringUtf8("12345"), CStringUtf8("other"));
    EXPECT_NE(b.getChecksum(), before);

    CStringBundle t;
    t.setString(CStringUtf8("a"), CStringUtf8("x=y"));
    EXPECT_EQ(std::string(t.getText().c_str()), "a:=x\\=y\n");
    t.setString(CStringUtf8("c"), CStringUtf8("cr\rlf\ntab\tback\\"));
    t.removeString(CStringUtf8("a"));
    CStringBundle back;
    back.loadFromText(t.getText().c_str());
    EXPECT_EQ(get(back, "c"), "cr\nlf\ntab\tback\\");

    std::vector<Poker::CTranslation> records;
    back.getTranslations(records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].key, CStringUtf8("c"));
    EXPECT_EQ(records[0].value, CStringUtf8("cr\nlf\ntab\tback\\"));
    std::vector<Poker::CTranslation> incoming(2);
    incoming[0].key = "v";
    incoming[0].value = "a\\nb";
    incoming[1].key = "w";
    incoming[1].value = "\\\xC3\xA9";
    CStringBundle fromVector;
    fromVector.loadFromVector(incoming);
    EXPECT_EQ(get(fromVector, "v"), "a\nb");
    EXPECT_FALSE(fromVector.hasString(CStringUtf8("w"), kNoVariant));
}

TEST(StringBundle, LoadsFilesAndRejectsMissingOnes) {
    // Named for this process: other test runs on the machine use the same folder.
    const std::string path = ::testing::TempDir() + "strings_bundle_test-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary);
        out << "title:=Lobby\r\n\r\nbutton.ok:=OK\n";
    }
    CStringBundle b;
    b.loadFromFile(CStringUtf8(path.c_str()));
    EXPECT_EQ(get(b, "title"), "Lobby");
    EXPECT_EQ(get(b, "button.ok"), "OK");
    std::remove(path.c_str());
    EXPECT_THROW(b.loadFromFile(CStringUtf8(path.c_str())), tvl::base::EOSError);
    EXPECT_EQ(b.size(), 0u);
}
