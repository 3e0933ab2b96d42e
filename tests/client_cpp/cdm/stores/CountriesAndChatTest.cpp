// The countries store and the lobby chat with its flood control.

#include <gtest/gtest.h>

#include <algorithm>

#include "StoresTestSupport.h"
#include "cdm/stores/ChatFloodControl.h"
#include "cdm/stores/CountriesStore.h"
#include "cdm/stores/PlayerDataStore.h"

using storestest::str;

namespace {

Poker::CCountryInfo country(std::uint32_t id, const char* iso, const char* name) {
    Poker::CCountryInfo c;
    c.id = id;
    c.isoCode = iso;
    c.name = name;
    return c;
}

Poker::CChatMessageInfo line(const char* time, std::uint32_t author, const char* text) {
    Poker::CChatMessageInfo l;
    l.creationTime = time;
    l.authorId = author;
    l.message = text;
    return l;
}

}  // namespace

TEST(CountriesStore, LookupsIgnoreTheCaseOfAsciiLettersAndSkipUncodedCountries) {
    Poker::cdm::CCountriesStore store;
    store.setCountries({country(10, "DE", "Germany"), country(11, "", "Nowhere"), country(12, "fr", "")});
    EXPECT_EQ(10u, store.getCountryByKey("de").id);
    EXPECT_EQ(10u, store.getCountryByName("GERMANY").id);
    EXPECT_EQ("DE", str(store.getIsoCodeByName("germany")));
    EXPECT_EQ(11u, store.getCountryInfo(11).id);
    EXPECT_EQ(0u, store.getCountryByName("Nowhere").id) << "a country without a code is found by id only";
    EXPECT_EQ(0u, store.getCountryInfo(12).id) << "a country without a name is not kept";
    const Poker::CCountryInfo absent = store.getCountryByKey("xx");
    EXPECT_EQ(0u, absent.id);
    EXPECT_EQ(18u, absent.minAgeToPlay);
}

TEST(CountriesStore, PickerOrderPutsZeroThenUnknownIdsThenNames) {
    Poker::cdm::CCountriesStore store;
    store.setCountries({country(20, "ZA", "Zambia"), country(21, "AT", "Austria")});
    std::vector<std::uint32_t> ids = {20, 7, 0, 21, 3};
    std::sort(ids.begin(), ids.end(), [&store](std::uint32_t a, std::uint32_t b) { return store.compareByName(a, b); });
    EXPECT_EQ((std::vector<std::uint32_t>{0, 3, 7, 21, 20}), ids);
}

TEST(CountriesStore, LinesCarryCodeSelectionKeyAndMinimumAge) {
    Poker::cdm::CCountriesStore store;
    store.loadFromLines({"Germany [de] _x_ |21|", "Unknown [??]", "Plain"}, "x");
    const Poker::CCountryInfo germany = store.getCountryInfo(1);
    EXPECT_EQ("DE", str(germany.isoCode));
    EXPECT_EQ(21u, germany.minAgeToPlay);
    EXPECT_EQ("Germany   ", str(germany.name)) << "the blanks around the cut parts stay";
    EXPECT_EQ("DE", str(store.getSelectedIsoCode()));
    EXPECT_TRUE(store.getCountryInfo(2).isoCode.empty());
    EXPECT_EQ(3u, store.getCountryInfo(3).id);
    store.setVersion(5);
    store.setCountries({});
    EXPECT_EQ(5, store.getVersion()) << "emptying keeps the version";
    EXPECT_TRUE(store.isEmpty());
}

TEST(ChatFloodControl, LinesAreKeptInOrderAndOthersLinesCountAsUnread) {
    Poker::cdm::CPlayerDataStore players;
    players.setPlayerId(7);
    Poker::cdm::CChatFloodControl chat(players);
    chat.addMessage(line("2026-01-01 10:00:00", 1, "a"));
    chat.addMessage(line("2026-01-01 09:59:59", 1, "older"));
    chat.addMessage(line("2026-01-01 10:00:00", 1, "a"));
    chat.addMessage(line("2026-01-01 10:00:00", 1, "b"));
    chat.addMessage(line("2026-01-01 10:00:05", 7, "mine"));
    EXPECT_EQ(3u, chat.getMessageCount());
    EXPECT_EQ(2u, chat.getUnreadCount());
    EXPECT_EQ(3u, chat.getMessagesFrom(0).size());
    EXPECT_TRUE(chat.getMessagesFrom(3).empty());
    EXPECT_TRUE(chat.getMessage(9).message.empty());

    chat.markReadUntil("2026-01-01 10:00:00");
    EXPECT_EQ(0u, chat.getUnreadCount());
    chat.addMessage(line("2026-01-01 10:01:00", 2, "c"));
    EXPECT_EQ(1u, chat.getUnreadCount());
    chat.reset();
    EXPECT_EQ(0u, chat.getUnreadCount());
}

TEST(ChatFloodControl, FourLinesWithinEightSecondsLockTheChat) {
    Poker::cdm::CPlayerDataStore players;
    Poker::cdm::CChatFloodControl chat(players);
    std::int64_t now = 1000000000000;
    chat.setClock([&now] { return now; });
    const std::int64_t second = 1000000;

    struct Case {
        const char* name;
        std::vector<std::int64_t> sends;  // offsets in tenths of a second
        std::int64_t later;               // seconds after the last send
        std::int64_t left;
    } cases[] = {
        {"three lines", {0, 10, 20}, 0, 0},
        {"four within 8 s", {0, 10, 20, 30}, 0, 900},
        {"twenty seconds on", {0, 10, 20, 30}, 20, 880},
        {"lock over", {0, 10, 20, 30}, 900, 0},
        {"exactly 8 s apart", {0, 30, 60, 80}, 0, 900},
        {"8.5 s apart", {0, 30, 60, 85}, 0, 0},
    };
    for (const Case& c : cases) {
        Poker::cdm::CChatFloodControl fresh(players);
        std::int64_t start = now;
        fresh.setClock([&now] { return now; });
        for (std::int64_t offset : c.sends) {
            now = start + offset * second / 10;
            fresh.noteChatSent();
        }
        now += c.later * second;
        EXPECT_EQ(c.left, fresh.getLockSecondsLeft()) << c.name;
        EXPECT_EQ(c.left == 0, fresh.canSendChat()) << c.name;
    }

    // A fifth line after the lock ended is judged with the last four.
    for (int i = 0; i < 4; ++i) chat.noteChatSent();
    now += 901 * second;
    EXPECT_EQ(0, chat.getLockSecondsLeft());
    chat.noteChatSent();
    EXPECT_EQ(0, chat.getLockSecondsLeft());

    players.setPermissions({});
    EXPECT_FALSE(chat.canSendChat()) << "no permission 91";
}
