#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <QtCore/QMetaProperty>
#include <QtCore/QVariantMap>

#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/NoCopy.h"

using namespace Poker::common;
using tvl::base::CStringUtf8;

namespace {

// One row of a property table as the Qt property system must show it.
struct PropertyRow {
    const char* name;
    int type;
    bool writable;
    const char* kind = "";
};

int typeOfKind(const char* kind) {
    const std::string k(kind);
    if (k == "Bool" || k == "Constant") return QMetaType::Bool;
    if (k == "UInt") return QMetaType::UInt;
    if (k == "Int") return QMetaType::Int;
    if (k == "Double") return QMetaType::Double;
    if (k == "Text") return QMetaType::QString;
    if (k == "IntList") return qMetaTypeId<std::vector<int>>();
    if (k == "Buttons") return QMetaType::QVariantList;
    if (k == "Games") return qMetaTypeId<CPokerGamesConfiguration*>();
    if (k == "Stakes") return qMetaTypeId<CPokerStakesConfiguration*>();
    return QMetaType::UnknownType;
}

const std::vector<PropertyRow>& configurationRows() {
    static const std::vector<PropertyRow> rows = {
#define TVL_PROPERTY(kind, name, ...) {#name, typeOfKind(#kind), true, #kind},
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY
    };
    return rows;
}

const std::vector<PropertyRow>& gamesRows() {
    static const std::vector<PropertyRow> rows = {
#define TVL_GAME_SWITCH(name, def, gameType) {#name, QMetaType::Bool, true},
#define TVL_GAME_COMPUTED(name) {#name, QMetaType::Bool, false},
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_COMPUTED
#undef TVL_GAME_SWITCH
    };
    return rows;
}

// Compares a class's own properties, in index order, with a table.
void expectProperties(const QMetaObject& meta, const std::vector<PropertyRow>& rows, bool notifies) {
    const int offset = meta.propertyOffset();
    ASSERT_EQ(meta.propertyCount() - offset, static_cast<int>(rows.size())) << meta.className();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QMetaProperty p = meta.property(offset + static_cast<int>(i));
        EXPECT_STREQ(p.name(), rows[i].name) << "index " << i;
        EXPECT_EQ(p.userType(), rows[i].type) << rows[i].name;
        EXPECT_TRUE(p.isReadable()) << rows[i].name;
        EXPECT_EQ(p.isWritable(), rows[i].writable) << rows[i].name;
        EXPECT_EQ(p.hasNotifySignal(), notifies) << rows[i].name;
        if (notifies) {
            EXPECT_EQ(p.notifySignal().name(), QByteArray("configurationChanged")) << rows[i].name;
        }
    }
}

// Counts the emissions of configurationChanged.
struct ChangeCounter {
    explicit ChangeCounter(CPokerConfiguration& c) {
        QObject::connect(&c, &CPokerConfiguration::configurationChanged, [this] { ++count; });
    }
    int count = 0;
};

// A value of the property's type that differs from `current`.
QVariant differentValue(const QVariant& current) {
    switch (current.userType()) {
        case QMetaType::Bool: return !current.toBool();
        case QMetaType::UInt: return current.toUInt() ^ 1u;
        case QMetaType::Int: return current.toInt() ^ 1;
        case QMetaType::Double: return current.toDouble() + 0.25;
        case QMetaType::QString: return current.toString() + QString::fromUtf8("-\xC3\xA9");
        default: break;
    }
    if (current.userType() == qMetaTypeId<std::vector<int>>()) {
        std::vector<int> list = current.value<std::vector<int>>();
        list.push_back(-7);
        return QVariant::fromValue(list);
    }
    return QVariant();
}

// QVariant compares registered container types by identity, so lists are
// compared by value here.
void expectSameVariant(const QVariant& a, const QVariant& b, const char* name) {
    ASSERT_EQ(a.userType(), b.userType()) << name;
    if (a.userType() == qMetaTypeId<std::vector<int>>()) {
        EXPECT_EQ(a.value<std::vector<int>>(), b.value<std::vector<int>>()) << name;
    } else {
        EXPECT_EQ(a, b) << name;
    }
}

// The getter of a property agrees with what the property system reads.
void expectSame(bool member, const QVariant& v, const char* name) { EXPECT_EQ(member, v.toBool()) << name; }
void expectSame(std::uint32_t member, const QVariant& v, const char* name) { EXPECT_EQ(member, v.toUInt()) << name; }
void expectSame(std::int32_t member, const QVariant& v, const char* name) { EXPECT_EQ(member, v.toInt()) << name; }
void expectSame(double member, const QVariant& v, const char* name) {
    if (std::isnan(member)) {
        EXPECT_TRUE(std::isnan(v.toDouble())) << name;
    } else {
        EXPECT_EQ(member, v.toDouble()) << name;
    }
}
void expectSame(const CStringUtf8& member, const QVariant& v, const char* name) {
    EXPECT_EQ(member, fromQString(v.toString())) << name;
}
void expectSame(const std::vector<int>& member, const QVariant& v, const char* name) {
    EXPECT_EQ(member, v.value<std::vector<int>>()) << name;
}
void expectSame(const CPokerConfiguration::ButtonList& member, const QVariant& v, const char* name) {
    EXPECT_EQ(CPokerConfiguration::buyInSliderButtonsToVariantList(member), v.toList()) << name;
}
void expectSame(CPokerGamesConfiguration* member, const QVariant& v, const char* name) {
    EXPECT_EQ(member, v.value<CPokerGamesConfiguration*>()) << name;
}
void expectSame(CPokerStakesConfiguration* member, const QVariant& v, const char* name) {
    EXPECT_EQ(member, v.value<CPokerStakesConfiguration*>()) << name;
}

void expectGettersMatchProperties(const CPokerConfiguration& c) {
#define TVL_PROPERTY(kind, name, ...) expectSame(c.name(), c.property(#name), #name);
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY
}

QVariantMap button(const QVariant& type, const QVariant& value) {
    QVariantMap map;
    if (type.isValid()) map.insert(QStringLiteral("type"), type);
    if (value.isValid()) map.insert(QStringLiteral("value"), value);
    return map;
}

}  // namespace

TEST(PokerConfiguration, QtPropertiesFollowTheTables) {
    ASSERT_EQ(configurationRows().size(), 142u);
    expectProperties(CPokerConfiguration::staticMetaObject, configurationRows(), true);
    ASSERT_EQ(gamesRows().size(), 48u);
    expectProperties(CPokerGamesConfiguration::staticMetaObject, gamesRows(), false);
    expectProperties(CPokerStakesConfiguration::staticMetaObject,
                     {{"micro", QMetaType::LongLong, true},
                      {"low", QMetaType::LongLong, true},
                      {"medium", QMetaType::LongLong, true},
                      {"high", QMetaType::LongLong, true}},
                     false);
}

TEST(PokerConfiguration, IsAQObjectThatCannotBeCopied) {
    static_assert(!std::is_copy_constructible<CPokerConfiguration>::value, "the configuration is never copied");
    static_assert(std::is_base_of<tvl::base::NoCopy, CPokerConfiguration>::value, "singletons derive from NoCopy");
    CPokerConfiguration c;
    EXPECT_EQ(qobject_cast<CPokerConfiguration*>(static_cast<QObject*>(&c)), &c);
    EXPECT_NE(c.qt_metacast("CSingleton<CPokerConfiguration>"), nullptr);
    EXPECT_EQ(c.gamesConfiguration()->parent(), nullptr);
    EXPECT_EQ(c.parent(), nullptr);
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
    expectGettersMatchProperties(c);

    ChangeCounter changes(c);
    c.applyStartupValues();
    EXPECT_EQ(changes.count, 0);  // start-up values bypass the property system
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
    EXPECT_EQ(c.property("clientSkinKey").toString(), QStringLiteral("tarvoline"));
    expectGettersMatchProperties(c);
    EXPECT_NO_THROW(c.validate());
}

TEST(PokerConfiguration, EveryValuePropertyIsWritableByNameAndNotifiesOnlyOnChange) {
    CPokerConfiguration c;
    ChangeCounter changes(c);
    int values = 0;
    for (const PropertyRow& row : configurationRows()) {
        const QVariant before = c.property(row.name);
        ASSERT_EQ(before.userType(), row.type) << row.name;
        if (std::string(row.kind) == "Constant") continue;  // below, with buttons and objects
        const QVariant changed = differentValue(before);
        if (!changed.isValid()) continue;
        ++values;
        const int emitted = changes.count;
        EXPECT_TRUE(c.setProperty(row.name, before)) << row.name;
        EXPECT_EQ(changes.count, emitted) << row.name << ": an equal value changes nothing";
        EXPECT_TRUE(c.setProperty(row.name, changed)) << row.name;
        EXPECT_EQ(changes.count, emitted + 1) << row.name;
        expectSameVariant(c.property(row.name), changed, row.name);
    }
    EXPECT_EQ(values, 142 - 2 - 2 - 4);
    // Every getter sees what the property system wrote.
    expectGettersMatchProperties(c);
    EXPECT_EQ(c.lobbyWsURI(), CStringUtf8("/-\xC3\xA9"));
    EXPECT_EQ(c.maxTableDialogsNumber(), 2147483646);
}

TEST(PokerConfiguration, SpecialPropertyWrites) {
    CPokerConfiguration c;
    ChangeCounter changes(c);
    // NaN never equals itself, so it always counts as a change.
    c.setProperty("tableSceneAnimationDurationFactor", std::nan(""));
    c.setProperty("tableSceneAnimationDurationFactor", std::nan(""));
    EXPECT_EQ(changes.count, 2);
    EXPECT_TRUE(std::isnan(c.tableSceneAnimationDurationFactor()));

    // Constants read false and ignore writes.
    for (const char* name : {"enableAppsFlyer", "enableInAppPurchasing"}) {
        EXPECT_TRUE(c.setProperty(name, true));
        EXPECT_EQ(c.property(name), QVariant(false)) << name;
    }
    // A button list is replaced without the signal.
    c.setProperty("buyInSliderButtons", QVariantList{button(QStringLiteral("Max"), 1.0)});
    EXPECT_EQ(c.buyInSliderButtons(), (CPokerConfiguration::ButtonList{{BuyInSliderButton::Max, 1.0}}));

    // The owned objects cannot be swapped, neither for foreign ones nor for none.
    CPokerGamesConfiguration foreign;
    CPokerGamesConfiguration* own = c.gamesConfiguration();
    c.setProperty("gamesConfiguration", QVariant::fromValue(&foreign));
    c.setProperty("gamesConfiguration", QVariant::fromValue<CPokerGamesConfiguration*>(nullptr));
    c.setProperty("gamesConfiguration", QVariant::fromValue(own));
    EXPECT_EQ(c.gamesConfiguration(), own);
    EXPECT_EQ(c.property("gamesConfiguration").value<CPokerGamesConfiguration*>(), own);
    EXPECT_EQ(c.property("tableStakesConfiguration").value<CPokerStakesConfiguration*>(),
              c.tableStakesConfiguration());
    EXPECT_EQ(changes.count, 2);

    // A write of the wrong type that Qt cannot convert changes nothing.
    EXPECT_FALSE(c.setProperty("tournamentSpeeds", QStringLiteral("1,2")));
    EXPECT_EQ(c.tournamentSpeeds(), std::vector<int>{2147483647});
    EXPECT_EQ(changes.count, 2);
}

TEST(PokerConfiguration, ReadOnlyModeWithoutChangesGoesOn) {
    CPokerConfiguration c;
    c.setProperty("useNoStraddle", true);  // before read-only mode a change is stored
    EXPECT_TRUE(c.useNoStraddle());
    c.setReadOnly();
    c.setReadOnly();
    EXPECT_TRUE(c.isReadOnly());
    c.setProperty("useNoStraddle", true);  // same value
    c.setProperty("lobbyWsURI", QStringLiteral("/"));
    c.setProperty("enableAppsFlyer", true);
    c.setProperty("buyInSliderButtons", QVariantList{button(QStringLiteral("Bogus"), 1.0)});
    c.gamesConfiguration()->setProperty("enableStud", false);
    c.tableStakesConfiguration()->setProperty("high", 5);
    EXPECT_EQ(c.tableStakesConfiguration()->high(), 5);
    EXPECT_TRUE(c.buyInSliderButtons().empty());
    EXPECT_TRUE(c.isReadOnly());
}

TEST(PokerConfigurationDeathTest, ChangeInReadOnlyModeEndsTheProcess) {
    const struct {
        const char* name;
        QVariant value;
    } cases[] = {
        {"useNoStraddle", true},
        {"lobbyWsURI", QStringLiteral("/other")},
        {"tournamentSpeeds", QVariant::fromValue(std::vector<int>{1})},
        {"tableSceneAnimationDurationFactor", std::nan("")},
    };
    for (const auto& k : cases) {
        EXPECT_EXIT(
            {
                CPokerConfiguration c;
                c.setProperty("tableSceneAnimationDurationFactor", std::nan(""));
                c.setReadOnly();
                c.setReadOnly();
                c.setProperty(k.name, k.value);
                std::exit(0);
            },
            ::testing::ExitedWithCode(69),
            "^!!!! CPokerConfiguration: a property value changed in read-only mode, exiting...\n$")
            << k.name;
    }
}

TEST(PokerConfiguration, ButtonListsParseAndReport) {
    CPokerConfiguration c;
    std::vector<CStringUtf8> errors;
    c.setScriptErrorHandler([&](const CStringUtf8& m) { errors.push_back(m); });
    ChangeCounter changes(c);

    ASSERT_TRUE(c.setProperty("buyInSliderButtonsWithBlinds", QVariantList{button(QStringLiteral("BigBlind"), 20)}));
    const QVariantList read = c.property("buyInSliderButtonsWithBlinds").toList();
    ASSERT_EQ(read.size(), 1);
    const QVariantMap map = read[0].toMap();
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map.value(QStringLiteral("type")), QVariant(QStringLiteral("BigBlind")));
    EXPECT_EQ(map.value(QStringLiteral("value")).userType(), QMetaType::Double);
    EXPECT_EQ(map.value(QStringLiteral("value")).toDouble(), 20.0);
    // A number written as text is a value Qt converts.
    c.setProperty("buyInSliderButtons", QVariantList{button(QStringLiteral("Percent"), QStringLiteral("0.5"))});
    EXPECT_EQ(c.buyInSliderButtons(), (CPokerConfiguration::ButtonList{{BuyInSliderButton::Percent, 0.5}}));

    const QVariantMap minButton = button(QStringLiteral("Min"), 0.0);
    const struct {
        QVariantList list;
        const char* error;
    } cases[] = {
        {{minButton, button(QStringLiteral("Bogus"), 1.0)},
         "Invalid object is passed to buyInSliderButtons property. Wrong type value Bogus"},
        {{button(QStringLiteral("Max"), QVariant())},
         "Invalid object is passed to buyInSliderButtons property. The object must have fields: type (string) and "
         "value (double)"},
        {{minButton, QVariant(5)},
         "Invalid object is passed to buyInSliderButtons property. The object must have fields: type (string) and "
         "value (double)"},
        {{button(QStringLiteral("Bogus"), QStringLiteral("abc"))},
         "Invalid object is passed to buyInSliderButtons property. Can't convert abc to double"},
        {{button(QStringLiteral("percent"), 0.5)},
         "Invalid object is passed to buyInSliderButtons property. Wrong type value percent"},
    };
    for (const auto& k : cases) {
        c.setProperty("buyInSliderButtons", QVariantList{minButton});
        ASSERT_EQ(c.buyInSliderButtons().size(), 1u);
        errors.clear();
        c.setProperty("buyInSliderButtons", k.list);
        ASSERT_EQ(errors.size(), 1u) << k.error;
        EXPECT_EQ(errors[0], CStringUtf8(k.error));
        EXPECT_TRUE(c.buyInSliderButtons().empty()) << k.error;
    }
    errors.clear();
    c.setProperty("buyInSliderButtonsWithBlinds", QVariantList{});
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(c.buyInSliderButtonsWithBlinds().empty());
    EXPECT_EQ(changes.count, 0);

    // Both lists convert back and forth without loss.
    const CPokerConfiguration defaults;
    EXPECT_EQ(c.parseBuyInSliderButtons(
                  CPokerConfiguration::buyInSliderButtonsToVariantList(defaults.buyInSliderButtons()),
                  QStringLiteral("x")),
              defaults.buyInSliderButtons());
}

TEST(PokerConfiguration, ValidateGeoLocationAndSkinKey) {
    CPokerConfiguration c;
    c.setProperty("useGeoLocationCheckForLogin", true);
    c.setProperty("useGeoLocationStartAtLogin", true);
    try {
        c.validate();
        FAIL();
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(),
                     "Poker Configuration error: useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen must "
                     "be disabled while useGeoLocationCheckForLogin enabled!");
    }
    c.setProperty("useGeoLocationCheckForLogin", false);
    c.setProperty("webApiClientId", QStringLiteral("room"));
    c.validate();
    EXPECT_EQ(c.clientSkinKey(), CStringUtf8("room"));
    c.setProperty("webApiClientId", QStringLiteral("other"));
    c.validate();
    EXPECT_EQ(c.clientSkinKey(), CStringUtf8("room"));
}

TEST(PokerConfiguration, GameSwitchesAndStakeLevels) {
    CPokerGamesConfiguration g;
    EXPECT_FALSE(g.enableRummyGames());
    EXPECT_FALSE(g.setProperty("enableRummyGames", true));  // read-only
    EXPECT_EQ(g.property("enableRummyGames"), QVariant(false));
    EXPECT_TRUE(g.setProperty("enableRummyDeals", true));
    EXPECT_TRUE(g.enableRummyGames());
    EXPECT_EQ(g.property("enableRummyGames"), QVariant(true));
    // Every switch is readable and writable through the property system.
    for (const PropertyRow& row : gamesRows()) {
        if (!row.writable) continue;
        const bool before = g.property(row.name).toBool();
        EXPECT_TRUE(g.setProperty(row.name, !before)) << row.name;
        EXPECT_EQ(g.property(row.name).toBool(), !before) << row.name;
    }
    EXPECT_TRUE(g.enableHoldem() == false && g.enablePromo() == true && g.enable7aDrawHoldem() == true);

    CPokerStakesConfiguration s;
    for (const char* name : {"micro", "low", "medium", "high"}) EXPECT_EQ(s.property(name), QVariant(qlonglong(0)));
    EXPECT_TRUE(s.setProperty("high", qlonglong(9000000000)));
    EXPECT_EQ(s.high(), 9000000000);
    s.setProperty("low", 26);
    s.setProperty("medium", 101);
    s.setProperty("high", 601);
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
    for (const PropertyRow& row : configurationRows()) {
        if (row.type != QMetaType::Bool) continue;
        ++switches;
        EXPECT_EQ(c.property(row.name).toBool(), on.count(row.name) == 1) << row.name;
    }
    EXPECT_EQ(switches, 103u);  // 101 switches and the two constants
}
