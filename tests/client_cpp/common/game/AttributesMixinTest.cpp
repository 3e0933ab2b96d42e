#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/game/AttributesMixin.h"
#include "common/protocol/Stream.h"
#include "WireHelpers.h"

using Poker::CAttributesMixin;
using tvl::base::CStringUtf8;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

Bytes writeAttributes(const CAttributesMixin& set) {
    const std::uint64_t size = set.attributesSize();
    Bytes bytes(static_cast<std::size_t>(size));
    Poker::COutStream out(bytes.data(), bytes.size(), 308);
    set.writeAttributes(out);
    EXPECT_FALSE(out.hasError());
    EXPECT_EQ(out.getWrittenSize(), size);
    return bytes;
}

bool readAttributes(CAttributesMixin& set, const Bytes& bytes) {
    Poker::CInStream in(bytes.data(), bytes.size(), 308);
    set.readAttributes(in);
    return !in.hasError();
}

}  // namespace

TEST(Attributes, LookupIgnoresAsciiCase) {
    CAttributesMixin set;
    set.setAttribute("tag2", "x");
    const CStringUtf8 fallback("none");
    for (const char* name : {"tag2", "TAG2", "Tag2", "tAg2"}) {
        EXPECT_TRUE(set.hasAttribute(name)) << name;
        EXPECT_EQ(text(set.findAttribute(name, fallback)), "x") << name;
    }
    EXPECT_FALSE(set.hasAttribute("tag3"));
    EXPECT_EQ(&set.findAttribute("tag3", fallback), &fallback);

    // Only A-Z fold: other bytes compare exactly.
    set.setAttribute("\xC3\xA9t\xC3\xA9", "e");
    EXPECT_FALSE(set.hasAttribute("\xC3\x89T\xC3\x89"));
    EXPECT_TRUE(set.hasAttribute("\xC3\xA9T\xC3\xA9"));
}

TEST(Attributes, NamesDifferingInCaseAreTwoEntriesAndTheLaterWinsTheLookup) {
    CAttributesMixin set;
    set.setAttribute("Tag2", "first");
    set.setAttribute("tag2", "second");
    EXPECT_EQ(set.getAttributes().size(), 2u);
    EXPECT_EQ(text(set.findAttribute("TAG2", CStringUtf8())), "second");
    const std::string printed = text(set.attributesToString());
    EXPECT_NE(printed.find("'Tag2':'first'"), std::string::npos);
    EXPECT_NE(printed.find("'tag2':'second'"), std::string::npos);
}

TEST(Attributes, GetAttributeAsInt) {
    struct Case {
        const char* value;
        int expected;
    };
    const Case cases[] = {{"-7", -7}, {"42", 42}, {"12x", 99}, {"", 99}, {"99999999999", 99}, {"2147483647", 2147483647}};
    for (const Case& c : cases) {
        CAttributesMixin set;
        set.setAttribute("pinToTop", c.value);
        EXPECT_EQ(set.getAttributeAsInt("pintotop", 99), c.expected) << c.value;
    }
    EXPECT_EQ(CAttributesMixin().getAttributeAsInt("absent", 5), 5);
}

TEST(Attributes, EmptySetWireAndText) {
    CAttributesMixin set;
    EXPECT_EQ(hex(writeAttributes(set)), "00");
    EXPECT_EQ(set.attributesSize(), 1u);
    EXPECT_EQ(text(set.attributesToString()), "[]");
}

TEST(Attributes, WireFormAndRoundTrip) {
    CAttributesMixin one;
    one.setAttribute("pinToTop", "1");
    EXPECT_EQ(hex(writeAttributes(one)), "01 08 00 70 69 6E 54 6F 54 6F 70 01 00 31");
    EXPECT_EQ(text(one.attributesToString()), "['pinToTop':'1']");

    CAttributesMixin many;
    for (int i = 0; i < 200; ++i) many.setAttribute(("k" + std::to_string(i)).c_str(), std::to_string(i * 7).c_str());
    many.setAttribute("long", std::string(40000, 'v').c_str());
    CAttributesMixin back;
    back.setAttribute("stale", "gone");
    ASSERT_TRUE(readAttributes(back, writeAttributes(many)));
    EXPECT_EQ(back, many);
    EXPECT_FALSE(back.hasAttribute("stale"));
    EXPECT_EQ(back.getAttributeAsInt("K199", 0), 1393);
}

TEST(Attributes, DuplicateNameOnTheWireKeepsTheSecondValue) {
    // Two entries "a" = "1" and "a" = "2".
    CAttributesMixin set;
    ASSERT_TRUE(readAttributes(set, fromHex("02 01 00 61 01 00 31 01 00 61 01 00 32")));
    EXPECT_EQ(set.getAttributes().size(), 1u);
    EXPECT_EQ(text(set.findAttribute("A", CStringUtf8())), "2");
}

TEST(Attributes, ForgedOrTruncatedCountFailsTheStream) {
    // A count of 4,294,967,295 with a handful of bytes behind it, a count the
    // data cannot hold, and an entry cut short.
    for (const char* bytes : {"FF FF FF FF 0F 01 00 61 01 00 31", "03 01 00 61 01 00 31", "01 05 00 61"}) {
        CAttributesMixin set;
        EXPECT_FALSE(readAttributes(set, fromHex(bytes))) << bytes;
    }
}

TEST(Attributes, FailedReadLeavesLookupsInStepWithTheEntriesRead) {
    // A forged count, a count the data cannot hold, and a second entry cut
    // short after a first one "a" = "1" was read.
    for (const char* bytes : {"FF FF FF FF 0F 01 00 61 01 00 31", "03 01 00 61 01 00 31",
                              "02 01 00 61 01 00 31 01 00 62"}) {
        CAttributesMixin set;
        set.setAttribute("Old", "x");
        EXPECT_FALSE(readAttributes(set, fromHex(bytes))) << bytes;
        EXPECT_FALSE(set.hasAttribute("old")) << bytes;
        CAttributesMixin same;
        same.setAttributes(set.getAttributes());
        EXPECT_TRUE(set.attributesEqual(same)) << bytes;
    }
}

TEST(Attributes, EqualityUsesTheCaseInsensitiveView) {
    CAttributesMixin upper, lower, other;
    upper.setAttribute("A", "v");
    lower.setAttribute("a", "v");
    other.setAttribute("a", "w");
    EXPECT_EQ(upper, lower);
    EXPECT_NE(lower, other);
    EXPECT_NE(lower, CAttributesMixin());

    CAttributesMixin replaced;
    replaced.setAttributes({{"Tag2", "t"}, {"x", "y"}});
    EXPECT_TRUE(replaced.hasAttribute("TAG2"));
    replaced.clearAttributes();
    EXPECT_TRUE(replaced.attributesEmpty());
    EXPECT_FALSE(replaced.hasAttribute("tag2"));
}

// Many names set in no particular order: each is found in any case, names
// that only share a prefix stay apart, and copies, moves and a set built in
// another order agree.
TEST(Attributes, ManyNamesInAnyOrderStayFoundThroughCopiesAndMoves) {
    const char* const names[] = {"pinToTop", "a", "A1", "ab", "abc", "Zeta", "zet", "MixedGameParameters",
                                 "m", "mixed", "x\x7Fy", "\xC3\xA9", "tag2", "TAG", "b"};
    CAttributesMixin forward;
    CAttributesMixin backward;
    const std::size_t count = sizeof names / sizeof names[0];
    for (std::size_t i = 0; i < count; ++i) {
        forward.setAttribute(names[i], CStringUtf8::fromUInt64(i));
        backward.setAttribute(names[count - 1 - i], CStringUtf8::fromUInt64(count - 1 - i));
    }
    EXPECT_TRUE(forward.attributesEqual(backward));
    CAttributesMixin copy(forward);
    CAttributesMixin moved(std::move(backward));
    for (const CAttributesMixin* set : {&forward, &copy, &moved}) {
        for (std::size_t i = 0; i < count; ++i) {
            std::string upper(names[i]);
            for (char& c : upper) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            EXPECT_EQ(set->getAttributeAsInt(upper.c_str(), -1), static_cast<std::int32_t>(i)) << names[i];
        }
        for (const char* absent : {"", "abcd", "z", "ze", "zetaa", "mixedgameparameter", "tag"}) {
            EXPECT_EQ(set->getAttributeAsInt(absent, -1), std::string(absent) == "tag" ? 13 : -1) << absent;
        }
    }
    moved.setAttribute("ZET", "changed");
    EXPECT_FALSE(forward.attributesEqual(moved));
    EXPECT_EQ(text(moved.findAttribute("zet", CStringUtf8())), "changed");

    // The read builds the same view from the wire.
    CAttributesMixin read;
    ASSERT_TRUE(readAttributes(read, writeAttributes(forward)));
    EXPECT_TRUE(read.attributesEqual(forward));
    EXPECT_EQ(read.getAttributeAsInt("MIXEDGAMEPARAMETERS", -1), 7);
}

// A set replaced whole or read from the wire sorts its view at once: small
// sets and large ones, with names that differ only in case, find the value
// that comes last among a name's spellings in the map's own order (what
// assigning the entries one after the other gives), and every name is found.
TEST(Attributes, ViewsBuiltAtOnceKeepTheLastSpellingInMapOrder) {
    for (const std::size_t names : {1u, 3u, 16u, 17u, 40u}) {
        CAttributesMixin::TAttributes entries;
        for (std::size_t i = 0; i < names; ++i) {
            const std::string base = "name" + std::to_string((i * 7) % names);
            entries[CStringUtf8(base.c_str())] = CStringUtf8::fromUInt64(i);
            // Every third name again in capitals, with another value.
            if (i % 3 == 0) {
                std::string upper = base;
                for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                entries[CStringUtf8(upper.c_str())] = CStringUtf8::fromUInt64(1000 + i);
            }
        }
        CAttributesMixin replaced;
        replaced.setAttributes(entries);
        CAttributesMixin read;
        read.setAttribute("stale", "x");
        ASSERT_TRUE(readAttributes(read, writeAttributes(replaced))) << names;
        EXPECT_FALSE(read.hasAttribute("STALE")) << names;
        for (const CAttributesMixin* set : {&replaced, &read}) {
            std::map<std::string, std::string> expected;
            for (const auto& entry : set->getAttributes()) {
                std::string lowered = entry.first.c_str();
                for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                expected[lowered] = entry.second.c_str();
            }
            EXPECT_EQ(expected.size(), names);
            for (const auto& want : expected) {
                EXPECT_EQ(text(set->findAttribute(want.first.c_str(), CStringUtf8("absent"))), want.second)
                    << names << " " << want.first;
            }
        }
    }
}

// Copies and assignments between sets with and without attributes: each
// ends up with its own entries (a change to one never shows in the other),
// an empty source empties the target, and a moved-from or emptied set is
// an empty set that takes new attributes.
TEST(Attributes, CopiesAndAssignmentsKeepTheirOwnEntries) {
    CAttributesMixin full;
    full.setAttribute("pinToTop", "1");
    full.setAttribute("MixedGameParameters", "H:F");
    const CAttributesMixin empty;

    CAttributesMixin copied(full);
    copied.setAttribute("PINTOTOP", "2");
    EXPECT_EQ(text(full.findAttribute("pintotop", CStringUtf8())), "1");
    EXPECT_EQ(text(copied.findAttribute("pintotop", CStringUtf8())), "2");

    CAttributesMixin assignedOverFull;
    assignedOverFull.setAttribute("other", "x");
    assignedOverFull = full;
    EXPECT_TRUE(assignedOverFull.attributesEqual(full));
    EXPECT_FALSE(assignedOverFull.hasAttribute("other"));
    assignedOverFull.setAttribute("MixedGameParameters", "O:P");
    EXPECT_EQ(text(full.findAttribute("mixedgameparameters", CStringUtf8())), "H:F");

    CAttributesMixin assignedOverEmpty;
    assignedOverEmpty = full;
    EXPECT_TRUE(assignedOverEmpty.attributesEqual(full));
    assignedOverEmpty = empty;
    EXPECT_TRUE(assignedOverEmpty.attributesEmpty());
    EXPECT_FALSE(assignedOverEmpty.hasAttribute("pinToTop"));
    EXPECT_TRUE(assignedOverEmpty.getAttributes().empty());
    EXPECT_EQ(hex(writeAttributes(assignedOverEmpty)), "00");
    const CAttributesMixin& self = assignedOverFull;
    assignedOverFull = self;
    EXPECT_EQ(assignedOverFull.getAttributes().size(), 2u);

    CAttributesMixin moved(std::move(copied));
    EXPECT_EQ(text(moved.findAttribute("pintotop", CStringUtf8())), "2");
    // NOLINTNEXTLINE(bugprone-use-after-move): a moved-from set stays usable
    EXPECT_TRUE(copied.attributesEmpty());
    EXPECT_TRUE(copied.attributesEqual(empty));
    copied.setAttribute("again", "3");
    EXPECT_EQ(copied.getAttributeAsInt("AGAIN", -1), 3);

    // Cleared, then read from the wire: the entries of the read alone.
    moved.clearAttributes();
    EXPECT_TRUE(moved.attributesEmpty());
    EXPECT_FALSE(moved.hasAttribute("pintotop"));
    ASSERT_TRUE(readAttributes(moved, writeAttributes(copied)));
    EXPECT_TRUE(moved.attributesEqual(copied));
    EXPECT_FALSE(moved.hasAttribute("MixedGameParameters"));
}
