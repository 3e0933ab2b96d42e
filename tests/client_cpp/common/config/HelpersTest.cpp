#include <gtest/gtest.h>

#include <cstdlib>

#include "common/config/GameTypeLists.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/TextHelpers.h"
#include "common/game/AttributesMixin.h"
#include "common/game/Seat.h"

using namespace Poker::common;
using tvl::base::CStringUtf8;

TEST(TextHelpers, ReplaceAll) {
    const struct {
        const char *text, *from, *to, *result;
    } cases[] = {{"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "x", "abc"}, {"abcabc", "bc", "", "aa"},
                 {"xyx", "x", "xx", "xxyxx"},  {"", "a", "b", ""},      {"h\xC3\xA9llo", "\xC3\xA9", "e", "hello"}};
    for (const auto& c : cases) {
        CStringUtf8 text(c.text);
        replaceAll(text, CStringUtf8(c.from), CStringUtf8(c.to));
        EXPECT_EQ(text, CStringUtf8(c.result)) << c.text;
    }
    EXPECT_EQ(ensureTrailingNewline(CStringUtf8("")), CStringUtf8(""));
    EXPECT_EQ(ensureTrailingNewline(CStringUtf8("x\n")), CStringUtf8("x\n"));
    EXPECT_EQ(ensureTrailingNewline(CStringUtf8("x")), CStringUtf8("x\n"));
}

TEST(TextHelpers, UrlSchemesHostsAndOpening) {
    const struct {
        const char *url, *scheme, *host;
        bool openable;
    } cases[] = {
        {"", "", "", false},
        {"no scheme here", "", "", false},
        {"MAILTO:x@example.com", "mailto", "", true},
        {"svn+ssh://host/repo", "", "host", false},
        {"https://Example.COM:8443/a?b", "https", "example.com", true},
        {"http://user:pw@h.example/", "http", "h.example", true},
        {"https://[::1]:80/", "https", "::1", true},
        {"file:///etc/hosts", "file", "", false},
        {"javascript:alert(1)", "javascript", "", false},
        {"https:///nohost", "https", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getUrlScheme(CStringUtf8(c.url)), CStringUtf8(c.scheme)) << c.url;
        EXPECT_EQ(getUrlHost(CStringUtf8(c.url)), CStringUtf8(c.host)) << c.url;
        EXPECT_EQ(isOpenableUrl(CStringUtf8(c.url)), c.openable) << c.url;
    }
}

TEST(TextHelpers, AvatarsPinAndRating) {
    EXPECT_EQ(getAvatarFileName(123456), CStringUtf8("456/123456.png"));
    EXPECT_EQ(getAvatarFileName(7), CStringUtf8("7/7.png"));
    for (const char* folder : {"data", "data/", "data/avatars", "data/avatars/"})
        EXPECT_EQ(getAvatarFilePath(CStringUtf8(folder), 7), CStringUtf8("data/avatars/7/7.png")) << folder;

    Poker::CAttributesMixin record;
    EXPECT_FALSE(isPinToTop(record));
    record.setAttribute(CStringUtf8("pinToTop"), CStringUtf8("2"));
    EXPECT_FALSE(isPinToTop(record));
    record.setAttribute(CStringUtf8("pinToTop"), CStringUtf8("yes"));
    EXPECT_FALSE(isPinToTop(record));
    record.setAttribute(CStringUtf8("pinToTop"), CStringUtf8("1"));
    EXPECT_TRUE(isPinToTop(record));

    Poker::CClientSeat seat;
    seat.level = 4;
    seat.rate = 9;
    EXPECT_EQ(getPlayerRating(seat), 9u);
    CPokerConfiguration::instance()->setProperty("usePlayerLevelAsRaiting", true);
    EXPECT_EQ(getPlayerRating(seat), 5u);
    CPokerConfiguration::instance()->setProperty("usePlayerLevelAsRaiting", false);
    EXPECT_TRUE(toBool(-1));
    EXPECT_FALSE(toBool(0));
}

namespace {

// Checks the lists against the start-up switches; exits 0 when all hold.
void checkEnabledLists() {
    CPokerConfiguration& config = *CPokerConfiguration::instance();
    config.applyStartupValues();
    const std::vector<std::int32_t> all = {72, 79, 80, 88, 71, 91, 93, 89, 54};
    const std::vector<std::int32_t> holdem = {72, 54};
    const std::vector<std::int32_t> razz = {82};
    bool ok = getEnabledGameTypes() == all && getEnabledHoldemGameTypes() == holdem;
    ok = ok && getEnabledStudGameTypes().empty() && !isEnabledRummyGameType(65);
    config.gamesConfiguration()->set_enableRazz(true);
    ok = ok && getEnabledStudGameTypes() == razz;  // an empty list is built again
    ok = ok && !getEnabledOmahaGameTypes().empty();
    config.gamesConfiguration()->set_enableOmaha(false);
    ok = ok && isEnabledOmahaGameType(79);  // built before, kept
    ok = ok && isChineseGameType(70) && !isChineseGameType(35) && !isChineseGameType(0);
    std::exit(ok ? 0 : 1);
}

}  // namespace

TEST(GameTypeLists, BuiltFromTheSwitchesOnce) {
    // Runs in a child so that the process-wide lists start empty.
    EXPECT_EXIT(checkEnabledLists(), ::testing::ExitedWithCode(0), "");
}
