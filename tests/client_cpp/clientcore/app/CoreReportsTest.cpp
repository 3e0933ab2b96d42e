// The core's reports to the marketing reporter: which forwards need the
// product switch and a logged-in player, the log-in reports of the first
// account update after each log-in, the events of accepted and refused
// requests; and the small accessors beside them.

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/records/TableInfo.h"

namespace corereportstest {

using tvl::base::CStringUtf8;

struct CHost : Poker::cc::IWebEngageHost {
    std::uint32_t getLoggedInPlayerId() override { return 0; }
    CStringUtf8 getAccountPhone() override { return CStringUtf8(); }
    CStringUtf8 getAccountEmail() override { return CStringUtf8(); }
    CStringUtf8 getAccountNickname() override { return CStringUtf8(); }
    CStringUtf8 getDeviceString() override { return "test-device"; }
};

struct CReportsCore : apptest::CQuietCore {
    // A reporter that queues events but has no HTTP client to send them.
    void useMarketing(CHost* host) {
        m_marketing.reset(new Poker::cc::CWebEngage(host, nullptr, "https://127.0.0.1:9/events", "key"));
    }
    void setPrizePools(std::uint32_t id, std::vector<std::int64_t> pools) { m_spinPrizePools[id] = std::move(pools); }
};

class CoreReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        config()->setProperty("useWebengage", true);
        core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        core.dataModel()->playerData().setPlayerId(321);
        core.dataModel()->credentials().markLoggedIn();
        core.useMarketing(&host);
    }
    void TearDown() override { config()->setProperty("useWebengage", false); }

    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance().get(); }

    // The names of the events queued so far, oldest first.
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const CStringUtf8& json : core.marketingReporter()->queuedEvents())
            names.push_back(QJsonDocument::fromJson(json.c_str()).object().value("eventName").toString().toStdString());
        return names;
    }
    QJsonObject lastEvent() {
        return QJsonDocument::fromJson(core.marketingReporter()->queuedEvents().back().c_str()).object();
    }
    void deliver(std::uint32_t kind) { core.onNotification(apptest::note(kind).get()); }
    void reply(const std::shared_ptr<Poker::CMessage>& request, std::int32_t code) {
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", code);
        auto n = apptest::note(Poker::cdm::ntResponse);
        n->setRequest(request);
        n->setMessage(result);
        core.onNotification(n.get());
    }

    CHost host;
    CReportsCore core;
};

TEST_F(CoreReportsTest, ForwardsNeedTheSwitchAndPlayerForwardsALoggedInPlayer) {
    core.sendDropEvent(2, 17, 5);
    ASSERT_EQ(events(), std::vector<std::string>{"Mid Drop"});
    const QJsonObject data = lastEvent().value("eventData").toObject();
    EXPECT_EQ(data.value("Table ID").toString(), "17") << "the round comes first at the core, last at the reporter";
    EXPECT_EQ(data.value("Game ID").toString(), "5");
    EXPECT_EQ(lastEvent().value("userId").toString(), "321");

    core.dataModel()->credentials().setAuthorised(false);
    core.sendDropEvent(1, 17, 5);
    core.sendDeclareEvent(17, 5);
    core.sendTableEvent(17, 5, "Fold");
    core.sendButtonClickedEvent("Lobby");
    core.sendCashGameNetworkHandlingEvent(17);
    core.sendApplicationFailureEvent("boom");
    EXPECT_EQ(events().size(), 1u) << "nothing of a player without one logged in";
    core.sendAppStartEvent();
    core.reportLoginFailureEvent("bob");
    EXPECT_EQ(events(), (std::vector<std::string>{"Mid Drop", "App Start", "Application_Login_Failure"}));

    config()->setProperty("useWebengage", false);
    core.dataModel()->credentials().setAuthorised(true);
    core.sendAppStartEvent();
    core.sendDeclareEvent(17, 5);
    core.sendAppInstallUpdateEvent();
    EXPECT_EQ(events().size(), 3u) << "the switch off silences every forward";
}

TEST_F(CoreReportsTest, TheFirstAccountUpdateAfterEachLogInReportsTheLogIn) {
    deliver(Poker::cdm::ntAccountUpdated);
    deliver(Poker::cdm::ntAccountUpdated);
    EXPECT_EQ(events(), std::vector<std::string>{"Application_Login_Success"});

    core.dataModel()->credentials().setAuthorised(false);
    deliver(Poker::cdm::ntAuthorizationStateUpdated);
    deliver(Poker::cdm::ntAccountUpdated);
    EXPECT_EQ(events().size(), 1u) << "logged out: nothing";
    core.dataModel()->credentials().setAuthorised(true);
    deliver(Poker::cdm::ntAuthorizationStateUpdated);
    deliver(Poker::cdm::ntAccountUpdated);
    EXPECT_EQ(events().size(), 1u) << "the update seen while logged out counted as the first";

    core.dataModel()->credentials().setAuthorised(false);
    deliver(Poker::cdm::ntAuthorizationStateUpdated);
    core.dataModel()->credentials().setAuthorised(true);
    deliver(Poker::cdm::ntAuthorizationStateUpdated);
    reply(apptest::message("Register"), 0);
    deliver(Poker::cdm::ntAccountUpdated);
    EXPECT_EQ(events(), (std::vector<std::string>{"Application_Login_Success", "Registered", "Application_Login_Success"}));
}

TEST_F(CoreReportsTest, RequestResultsBecomeEventsOnlyWhereTheyMeanOne) {
    auto login = apptest::message("Login");
    Poker::cdm::setField(*login, "login", CStringUtf8("someone"));
    reply(login, 3);
    ASSERT_EQ(events(), std::vector<std::string>{"Application_Login_Failure"});
    EXPECT_EQ(lastEvent().value("eventData").toObject().value("Mobile Number or login or email").toString(), "someone");
    reply(apptest::message("GetBalance"), 3);
    EXPECT_EQ(events().size(), 1u) << "code 3 of a request without a login";

    auto mail = apptest::message("ChangeEMail");
    reply(mail, 8);
    reply(mail, 0);
    const std::vector<std::string> all = events();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.end()),
              (std::vector<std::string>{"Profile_editEvent", "Profile_edit_Failure", "Profile_editEvent",
                                        "Profile_edit_Success"}));

    Poker::CTableInfo table;
    table.tableId = 44;
    table.name = "Oak";
    table.plrs = 5;
    core.dataModel()->tables().updateTable(table);
    auto sitDown = apptest::message("SitDown");
    Poker::cdm::setField(*sitDown, "tableId", 44u);
    const std::size_t before = events().size();
    reply(sitDown, 0);
    EXPECT_EQ(events().size(), before) << "a sit-down without cash is no registration";
    Poker::cdm::setField(*sitDown, "cash", 2500LL);
    reply(sitDown, 0);
    ASSERT_EQ(events().back(), "CashGame_Register");
    const QJsonObject data = lastEvent().value("eventData").toObject();
    EXPECT_EQ(data.value("Table name").toString(), "Oak");
    EXPECT_EQ(data.value("number of players on the table").toVariant().toString(), "5")
        << QJsonDocument(data).toJson().toStdString();

    Poker::CTournamentInfo tournament;
    tournament.id = 55;
    tournament.name = "Sunday";
    core.dataModel()->tournaments().updateTournament(tournament);
    auto registration = apptest::message("RegisterInTournament");
    Poker::cdm::setField(*registration, "tournamentId", 55u);
    reply(registration, 0);
    ASSERT_EQ(events().back(), "Tournament_Register");
    EXPECT_EQ(lastEvent().value("eventData").toObject().value("Tournament_Name").toString(), "Sunday")
        << "the tournament is found by the request's unsigned id";
    auto cancel = apptest::message("UnregisterInTournament");
    Poker::cdm::setField(*cancel, "tournamentId", 55u);
    reply(cancel, 0);
    EXPECT_EQ(events().back(), "Tournament_Register_Cancel");
}

TEST(CoreAccessorsTest, PrizePoolsAreCopiedAndTheScreenIsAskedAsItIs) {
    apptest::app();
    CReportsCore core;
    core.setPrizePools(7, {100, 200});
    EXPECT_EQ(core.getSpinPrizePools(7), (std::vector<std::int64_t>{100, 200}));
    EXPECT_TRUE(core.getSpinPrizePools(8).empty());
    EXPECT_EQ(core.spinPrizePools().count(8), 0u) << "asking adds no entry";

    // The offscreen screen is wider than high and not turned.
    EXPECT_EQ(Poker::cc::screenOrientation(), 2);
    EXPECT_FALSE(Poker::cc::isScreenOrientationInverted());
    Poker::cc::setPlatformOrientation(1);
}

TEST(CoreAccessorsTest, TheTimeZoneOffsetIsInWholeMinutesEastOfUtc) {
    apptest::app();
    const QByteArray saved = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    const std::pair<const char*, int> cases[] = {{"UTC0", 0}, {"IST-5:30", 330}, {"EST5", -300}, {"NPT-5:45", 345}};
    for (const auto& c : cases) {
        qputenv("TZ", c.first);
        tzset();
        EXPECT_EQ(Poker::cc::localTimeZoneOffsetMinutes(), c.second) << c.first;
    }
    if (had)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(CoreAccessorsTest, ReloadedTextsReachTheEnumerationTexts) {
    apptest::app();
    CReportsCore core;
    const QString strings = QString::fromUtf8((Poker::cc::getContentFolder() + "strings.txt").c_str());
    QFile file(strings);
    const bool existed = file.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? file.readAll() : QByteArray();
    file.close();
    const auto write = [&strings](const QByteArray& text) {
        QDir().mkpath(QFileInfo(strings).absolutePath());
        QFile out(strings);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    const std::vector<Poker::CValueTextConverter::CItem> rows = {{'P', "mt.real", "Real", "%1"},
                                                                 {'T', "mt.tour", "chips", "%1"}};
    Poker::g_moneyTypeConverter.setItems(rows);
    write("enum.mt.tour:=Tournament chips\n");
    core.reloadStrings();
    EXPECT_EQ(Poker::g_moneyTypeConverter.findByValue('T').text, "Tournament chips");
    EXPECT_EQ(Poker::g_moneyTypeConverter.findByValue('P').text, "Real") << "rows without a text of their own stay";
    if (existed)
        write(before);
    else
        QFile::remove(strings);
    try {
        core.reloadStrings();
    } catch (const std::exception&) {
        // Without a strings file the bundle stays empty, as before the test.
    }
}

}  // namespace corereportstest

namespace corereportstest {

// A dialog's Ctrl+F5 asks the manager for fresh content: the display texts
// and the web-socket switch of Client.ini are read again.
TEST(CoreAccessorsTest, ReloadingTheContentReadsTheTextsAndTheConnectionSwitchAgain) {
    apptest::app();
    CReportsCore core;
    const std::string folder = Poker::cc::getContentFolder().c_str();
    // Each file as it was before the test, written back at the end.
    struct CSaved {
        QString path;
        bool existed = false;
        QByteArray text;
    };
    std::vector<CSaved> saved;
    for (const char* name : {"strings.txt", "Client.ini"}) {
        CSaved file;
        file.path = QString::fromStdString(folder + name);
        QFile in(file.path);
        file.existed = in.open(QIODevice::ReadOnly);
        if (file.existed) file.text = in.readAll();
        saved.push_back(file);
    }
    const auto write = [](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    };
    Poker::common::CPokerConfiguration& config = *Poker::common::CPokerConfiguration::instance();
    const bool switchBefore = config.enableWebSocketFrameDistiler();

    for (const bool ws : {true, false}) {
        SCOPED_TRACE(ws);
        write(saved[0].path, ws ? "reload.probe:=first\n" : "reload.probe:=second\n");
        write(saved[1].path, ws ? "[Connection]\nEnableWebSockets=true\n" : "[Connection]\nEnableWebSockets=false\n");
        core.reloadContent();
        EXPECT_EQ(Poker::CStringsBundle::instance().getString(tvl::base::CStringUtf8("reload.probe")),
                  ws ? "first" : "second");
        EXPECT_EQ(config.enableWebSocketFrameDistiler(), ws);
    }

    for (const CSaved& file : saved) {
        if (file.existed)
            write(file.path, file.text);
        else
            QFile::remove(file.path);
    }
    config.setEnableWebSocketFrameDistiler(switchBefore);
    try {
        core.reloadStrings();
    } catch (const std::exception&) {
        // Without a strings file the bundle stays empty, as before the test.
    }
}

}  // namespace corereportstest
