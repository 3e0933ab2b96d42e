#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/DefaultPermissions.h"
#include "common/game/TextUtils.h"

namespace {

std::string tuText(const tvl::base::CStringUtf8& text) { return std::string(text.c_str(), text.size()); }

}  // namespace

TEST(TextUtils, Durations) {
    const struct {
        int seconds;
        const char* full;
        const char* shortText;
    } cases[] = {
        {90061, "1d 01:01:01", "1d 01:01:01"}, {-65, "-00:01:05", "-00:01:05"}, {0, "00:00:00", "0"},
        {65, "00:01:05", "1:05"},               {5, "00:00:05", "5"},           {3600, "01:00:00", "1:00:00"},
        {-2147483647 - 1, "-24855d 03:14:08", "-24855d 03:14:08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tuText(Poker::formatDuration(c.seconds)), c.full) << c.seconds;
        EXPECT_EQ(tuText(Poker::formatDurationShort(c.seconds)), c.shortText) << c.seconds;
    }
}

TEST(TextUtils, MaskEscapeSplitAndNames) {
    EXPECT_EQ(tuText(Poker::maskText("123456789", 2, 3)), "12***6789");
    EXPECT_EQ(tuText(Poker::maskText("123456789", 7, 5)), "1234567**");
    EXPECT_EQ(tuText(Poker::maskText("\xc3\xa9t\xc3\xa9!", 1, 2)), "\xc3\xa9**!");  // by character, not byte
    EXPECT_EQ(tuText(Poker::escapeChars("a;b,c", ";,")), "a\\;b\\,c");

    const std::vector<tvl::base::CStringUtf8> pieces = Poker::splitString(" a, ,b ,", ',');
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(tuText(pieces[0]), "a");
    EXPECT_EQ(tuText(pieces[1]), "b");
    EXPECT_TRUE(Poker::splitString("", ',').empty());

    EXPECT_EQ(tuText(Poker::insertBeforeExtension("card.png", "2x")), "card.2x.png");
    EXPECT_EQ(tuText(Poker::insertBeforeExtension("card", "2x")), "card.2x");
    EXPECT_EQ(tuText(Poker::insertBeforeExtension("a.b/card.png", "")), "a.b/card.png");
    EXPECT_EQ(tuText(Poker::boolToString(true)), "1");
    EXPECT_EQ(Poker::colorToArgb(0x00112233u), 0xFF332211u);
}

TEST(TextUtils, NonBmpAndCrc) {
    const tvl::base::CStringUtf8 emoji("ok \xf0\x9f\x98\x80 \xe2\x82\xac");
    EXPECT_TRUE(Poker::hasNonBmpChars(emoji));
    EXPECT_FALSE(Poker::hasNonBmpChars("\xe2\x82\xac"));
    EXPECT_EQ(tuText(Poker::replaceNonBmpChars(emoji)), "ok # \xe2\x82\xac");
    try {
        Poker::checkNoNonBmpChars(emoji);
        ADD_FAILURE();
    } catch (const Poker::DataValidationException& e) {
        EXPECT_STREQ(e.what(), "4-byte char strings not avaliable");
    }
    EXPECT_NO_THROW(Poker::checkNoNonBmpChars("plain"));

    // The check value of CRC-32/ISO-HDLC.
    EXPECT_EQ(Poker::crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Poker::crc32("", 0), 0u);
}

TEST(TextUtils, LookAlikeFolding) {
    // Latin "Ace" and the same word typed with Cyrillic letters.
    EXPECT_EQ(tuText(Poker::foldLookAlikeText("Ace")), "ACE");
    EXPECT_EQ(tuText(Poker::foldLookAlikeText("\xd0\x90\xd1\x81\xd0\xb5")), "ACE");
    const struct {
        std::uint32_t from;
        std::uint32_t to;
    } cases[] = {{'$', 'S'}, {'&', 'S'}, {'0', 'O'}, {'1', '1'}, {'@', '@'}, {'_', ' '}, {160, ' '},
                 {233, 'E'}, {223, 'B'}, {1081, 1048}, {1079, '3'}, {1073, 1041}, {1103, 1071},
                 {1105, 'E'}, {4095, 4095}, {4096, 4096}, {0x1F600, 0x1F600}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Poker::foldLookAlikeChar(c.from), c.to) << c.from;
}

TEST(DefaultPermissions, ListsByKind) {
    const std::vector<std::uint32_t>& player = Poker::getDefaultPermissions(0);
    EXPECT_EQ(player.size(), 34u);
    EXPECT_NE(std::find(player.begin(), player.end(), 91u), player.end());
    for (std::uint32_t absent : {108u, 115u, 116u, 117u, 118u, 119u}) {
        EXPECT_EQ(std::find(player.begin(), player.end(), absent), player.end()) << absent;
    }
    EXPECT_EQ(&Poker::getDefaultPermissions(12), &Poker::getDefaultPermissions(2));
    EXPECT_EQ(&Poker::getDefaultPermissions(13), &Poker::getDefaultPermissions(3));
    EXPECT_EQ(Poker::getDefaultPermissions(2).front(), 1001u);
    EXPECT_EQ(Poker::getDefaultPermissions(3).back(), 2007u);
    for (int kind : {1, 4, -1}) EXPECT_TRUE(Poker::getDefaultPermissions(kind).empty()) << kind;
}
