#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "common/config/PokerConfiguration.h"
#include "tvl/Core/Exception.h"

using namespace Poker::common;
using tvl::base::CStringUtf8;

TEST(PokerConfiguration, PropertyTableHasEveryPropertyInOrder) {
    const auto& names = CPokerConfiguration::propertyNames();
    ASSERT_EQ(names.size(), 142u);
    EXPECT_STREQ(names.front(), "alwaysConfirmClosingApp");
    EXPECT_STREQ(names[35], "enableAppsFlyer");
    EXPECT_STREQ(names.back(), "tableStakesConfiguration");
    EXPECT_EQ(CPokerGamesConfiguration::propertyNames().size(), 48u);
}

TEST(PokerConfiguration, DefaultsAndStartupValues) {
    CPokerConfiguration c;
    EXPECT_EQ(c.lobbyWsURI(), CStringUtf8("/"));
    EXPECT_EQ(c.maxTableDialogsNumber(), 2147483647);
    EXPECT_EQ(c.timeToShowLastPlayerAction(), 4294967295u);
    EXPECT_EQ(c.specificMoneyTypeToUseWithRealMoneyInFilter(), '_');
    EXPECT_TRUE(c.hideMoneyTextWhileSittingOut());
    EXPECT_TRUE(c.checkServerCertificate());
    EXPECT_EQ(c.tournamentSpeeds(), std::vector<int>{2147483647});
    ASSERT_EQ(c.buyInSliderButtons().size(), 4u);
    EXPECT_DOUBLE_EQ(c.buyInSliderButtons()[1].value, 1.0 / 3.0);

    c.applyStartupValues();
    EXPECT_EQ(c.tournamentSpeeds(), (std::vector<int>{180, 300, 480, 720, 900, 2147483647}));
    EXPECT_EQ(c.tournamentAllowedMaxPlayers(), (std::vector<int>{2, 4, 6, 9, 12, 18, 27, 45, 90}));
    EXPECT_EQ(c.maxLoaderParallelDownloads(), 5);
    EXPECT_EQ(c.timeToShowLastPlayerAction(), 2500u);
    EXPECT_FALSE(c.hideMoneyTextWhileSittingOut());
    EXPECT_TRUE(c.checkServerCertificate());  // certificate checks stay on in the product
    EXPECT_TRUE(c.endpointsEncryptionHash().empty());
    EXPECT_EQ(c.tableStakesConfiguration()->low(), 26);
    EXPECT_EQ(c.sngBuyInPlusEntryFeeLevelConfiguration()->high(), 10000);
    EXPECT_TRUE(c.gamesConfiguration()->enableOmaha6Hl());
    EXPECT_FALSE(c.gamesConfiguration()->enableStud());
    EXPECT_NO_THROW(c.validate());
}

TEST(PokerConfiguration, PropertyWritesEmitOnlyOnChange) {
    CPokerConfiguration c;
    int emitted = 0;
    c.connectConfigurationChanged([&] { ++emitted; });
    EXPECT_TRUE(c.setProperty("useNoStraddle", CPropertyValue(false)));
    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(c.setProperty("useNoStraddle", CPropertyValue(true)));
    EXPECT_EQ(emitted, 1);
    EXPECT_TRUE(c.useNoStraddle());
    // A value of another kind is refused and changes nothing.
    EXPECT_FALSE(c.setProperty("useNoStraddle", CPropertyValue(std::int32_t(0))));
    EXPECT_FALSE(c.setProperty("noSuchProperty", CPropertyValue(true)));
    EXPECT_TRUE(c.useNoStraddle());
    // NaN never equals itself, so it always counts as a change.
    EXPECT_TRUE(c.setProperty("tableSceneAnimationDurationFactor", CPropertyValue(std::nan(""))));
    EXPECT_TRUE(c.setProperty("tableSceneAnimationDurationFactor", CPropertyValue(std::nan(""))));
    EXPECT_EQ(emitted, 3);
    // Constants read false and ignore writes.
    EXPECT_TRUE(c.setProperty("enableAppsFlyer", CPropertyValue(true)));
    EXPECT_EQ(std::get<bool>(c.property("enableAppsFlyer")), false);
    EXPECT_EQ(emitted, 3);
    // The owned objects cannot be swapped for foreign ones.
    CPokerGamesConfiguration foreign;
    EXPECT_FALSE(c.setProperty("gamesConfiguration", CPropertyValue(&foreign)));
    EXPECT_NE(c.gamesConfiguration(), &foreign);
}

TEST(PokerConfigurationDeathTest, ChangeInReadOnlyModeEndsTheProcess) {
    EXPECT_EXIT(
        {
            CPokerConfiguration c;
            c.setReadOnly();
            c.setReadOnly();
            c.setProperty("useNoStraddle", CPropertyValue(false));  // same value: nothing happens
            c.gamesConfiguration()->setProperty("enableStud", CPropertyValue(false));
            c.setProperty("useNoStraddle", CPropertyValue(true));
        },
        ::testing::ExitedWithCode(69), "a property value changed in read-only mode, exiting");
}

TEST(PokerConfiguration, ButtonListsParseAndReport) {
    CPokerConfiguration c;
    std::vector<CStringUtf8> errors;
    c.setScriptErrorHandler([&](const CStringUtf8& m) { errors.push_back(m); });
    int emitted = 0;
    c.connectConfigurationChanged([&] { ++emitted; });

    CPropertyMap bigBlind{{CStringUtf8("type"), CStringUtf8("BigBlind")}, {CStringUtf8("value"), std::int64_t(20)}};
    ASSERT_TRUE(c.setProperty("buyInSliderButtonsWithBlinds", CPropertyValue(CPropertyMapList{bigBlind})));
    auto read = std::get<CPropertyMapList>(c.property("buyInSliderButtonsWithBlinds"));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(std::get<CStringUtf8>(read[0][CStringUtf8("type")]), CStringUtf8("BigBlind"));
    EXPECT_EQ(std::get<double>(read[0][CStringUtf8("value")]), 20.0);

    struct Case {
        CPropertyMapList list;
        const char* error;
    };
    const CPropertyMap minButton{{CStringUtf8("type"), CStringUtf8("Min")}, {CStringUtf8("value"), 0.0}};
    const Case cases[] = {
        {{minButton, {{CStringUtf8("type"), CStringUtf8("Bogus")}, {CStringUtf8("value"), 1.0}}},
         "Invalid object is passed to buyInSliderButtons property. Wrong type value Bogus"},
        {{{{CStringUtf8("type"), CStringUtf8("Max")}}},
         "Invalid object is passed to buyInSliderButtons property. The object must have fields: type (string) and "
         "value (double)"},
        {{{{CStringUtf8("type"), CStringUtf8("Bogus")}, {CStringUtf8("value"), CStringUtf8("abc")}}},
         "Invalid object is passed to buyInSliderButtons property. Can't convert abc to double"},
        {{{{CStringUtf8("type"), CStringUtf8("percent")}, {CStringUtf8("value"), 0.5}}},
         "Invalid object is passed to buyInSliderButtons property. Wrong type value percent"},
    };
    for (const Case& k : cases) {
        errors.clear();
        c.setProperty("buyInSliderButtons", CPropertyValue(k.list));
        ASSERT_EQ(errors.size(), 1u) << k.error;
        EXPECT_EQ(errors[0], CStringUtf8(k.error));
        EXPECT_TRUE(c.buyInSliderButtons().empty());
    }
    errors.clear();
    c.setProperty("buyInSliderButtons", CPropertyValue(CPropertyMapList{}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(emitted, 0);
}

TEST(PokerConfiguration, ValidateGeoLocationAndSkinKey) {
    CPokerConfiguration c;
    c.setProperty("useGeoLocationCheckForLogin", CPropertyValue(true));
    c.setProperty("useGeoLocationStartAtLogin", CPropertyValue(true));
    try {
        c.validate();
        FAIL();
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_NE(std::string(e.what()).find("useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen must be"),
                  std::string::npos);
    }
    c.setProperty("useGeoLocationCheckForLogin", CPropertyValue(false));
    c.setProperty("webApiClientId", CPropertyValue(CStringUtf8("room")));
    c.validate();
    EXPECT_EQ(c.clientSkinKey(), CStringUtf8("room"));
    c.setProperty("webApiClientId", CPropertyValue(CStringUtf8("other")));
    c.validate();
    EXPECT_EQ(c.clientSkinKey(), CStringUtf8("room"));
}

TEST(PokerConfiguration, GameSwitchesAndStakeLevels) {
    CPokerGamesConfiguration g;
    EXPECT_FALSE(g.enableRummyGames());
    EXPECT_FALSE(g.setProperty("enableRummyGames", CPropertyValue(true)));
    EXPECT_FALSE(std::get<bool>(g.property("enableRummyGames")));
    g.setProperty("enableRummyDeals", CPropertyValue(true));
    EXPECT_TRUE(g.enableRummyGames());

    CPokerStakesConfiguration s;
    s.setLow(26);
    s.setMedium(101);
    s.setHigh(601);
    const std::pair<std::int64_t, int> levels[] = {{25, 5}, {26, 3}, {101, 2}, {601, 1}};
    for (const auto& l : levels) EXPECT_EQ(s.stakeLevel(l.first), l.second) << l.first;
    s.setMicro(10);
    s.setLow(20);
    EXPECT_EQ(s.stakeLevel(10), 4);
    EXPECT_EQ(s.stakeLevel(9), 5);
}

TEST(PokerConfiguration, EverySwitchAfterStartup) {
    // The switches that are on in this product once the start-up values are
    // written; every other switch is off. Server certificate checks stay on.
    const std::set<std::string> on = {
        "alwaysConfirmClosingApp", "useContextBanners", "useResponsibleGaming", "enableAllGamesInTablesListByDefault",
        "useServersPing", "requireMobileInitialLogin", "useGeoLocationStartAtTableOpen", "useGeoLocationReporting",
        "useGoogleAnalytics", "gaUseNickname", "useRemotePushNotifications", "enableRemotePushNotificationsForAllUsers",
        "showBalanceInPreferredCurrency", "usePreferredMoneyTypeAsDisplay", "useTableFundsToBbConversion",
        "hideNameSuffixInTableAndTournamentLists", "showSatelliteAsRegular", "useTournamentSummarizedBuyInDisplay",
        "useTournamentSummarizedPrizePoolDisplay", "displayOwnPerformedActions",
        "hideBetRaiseAnyCheckBoxOnUnlimitedTables", "useChangeCashButtons", "useChineseInvalidHandMsgBox",
        "displayOwnNickAtTableSeat", "dontUseRakeAnimation", "hideNickTextWhileActionBalloon",
        "hideNickTextWhileTurnTimeBar", "showWinChance", "useActionInfoBalloons", "useParallelAnimations",
        "useParallelAnimationsCardToPlayer", "useParallelAnimationsCardToWidow", "useSeatHighlightingForPlayerTurn",
        "useSittingOutText", "useChatMessagePopups", "checkServerCertificate"};
    CPokerConfiguration c;
    c.applyStartupValues();
    std::size_t switches = 0;
    for (const char* name : CPokerConfiguration::propertyNames()) {
        const CPropertyValue value = c.property(name);
        if (!std::holds_alternative<bool>(value)) continue;
        ++switches;
        EXPECT_EQ(std::get<bool>(value), on.count(name) == 1) << name;
    }
    EXPECT_EQ(switches, 103u);  // 101 switches and the two constants
}
