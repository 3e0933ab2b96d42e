// What the core does when the player logs in or out: the requests of a
// log-in, the exchange-rate timer, the phone-number retry of a refused
// log-in, and where the geo-location processor starts.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtPositioning/QGeoCoordinate>
#include <QtPositioning/QGeoPositionInfo>
#include <QtPositioning/QGeoPositionInfoSource>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "clientcore/GeoLocationProcessor.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"

namespace coreloginsteps {

using tvl::base::CStringUtf8;

using Switches = apptest::CProductSwitches;

class CFakeSource : public QGeoPositionInfoSource {
public:
    explicit CFakeSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return QGeoPositionInfo(); }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 100; }
    Error error() const override { return NoError; }
    void startUpdates() override { ++starts; }
    void stopUpdates() override {}
    void requestUpdate(int) override {}
    void push(double lat, double lon) {
        emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(lat, lon), QDateTime::currentDateTimeUtc()));
    }
    int starts = 0;
};

class CFakeProcessor : public Poker::cc::CGeoLocationProcessor {
public:
    using CGeoLocationProcessor::CGeoLocationProcessor;
    QGeoPositionInfoSource* createSource() override { return source = new CFakeSource(this); }
    CFakeSource* source = nullptr;
};

struct CCore : apptest::CQuietCore {
    CCore() {
        useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        m_notificationPump.reset(new Poker::cc::CNotificationPumpBase(dataModel()));
    }
    Poker::cc::CGeoLocationProcessor* createGeoLocationProcessor() override {
        return new CFakeProcessor(nullptr, false, CStringUtf8());
    }
    CFakeProcessor* processor() { return static_cast<CFakeProcessor*>(m_geoLocationProcessor.get()); }
    void geoLocationUpdated(Poker::cc::CGeoLocationProcessor* p, double lat, double lon) override {
        ++positionsHeard;
        CCoreAppManager::geoLocationUpdated(p, lat, lon);
    }
    void sendDeviceLocation() override { ++positionsSent; }
    void authorization(bool loggedIn, const char* tag = nullptr) {
        dataModel()->credentials().setAuthorised(loggedIn);
        auto n = apptest::note(Poker::cdm::ntAuthorizationStateUpdated);
        if (tag)
            n->setTag(tag);
        onNotification(n.get());
    }
    void configure(const std::string& body) {
        configtest::builtInTexts();
        configtest::Doc doc("<config><custom-options/><rate-table/>" + body + "</config>");
        dataModel()->miniConfig().configure(doc.root, 1);
    }
    std::vector<std::shared_ptr<Poker::CMessage>> sent(std::int32_t type) {
        std::vector<std::shared_ptr<Poker::CMessage>> requests;
        dataModel()->dispatcher().collectRequestsOfType(type, requests);
        return requests;
    }
    using CCoreAppManager::m_currencyRefreshTimer;
    using CCoreAppManager::m_lastCurrencyRefresh;
    using CCoreAppManager::m_loginRetryTimer;
    int positionsHeard = 0;
    int positionsSent = 0;
};

// GetLobbyState, GetFullPlayerOptionsList, GetBalance,
// GetPlayerTablesByPlayerId, GetPlayerTournaments.
const std::int32_t kLoginRequests[] = {42, 387, 37, 170, 246};

class LoginStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        switches.set("mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes", 5u);
    }
    std::vector<std::size_t> counts() {
        std::vector<std::size_t> out;
        for (std::int32_t type : kLoginRequests)
            out.push_back(core.sent(type).size());
        return out;
    }
    Switches switches;
    CCore core;
};

TEST_F(LoginStepsTest, ALogInRequestsThePlayersStateAndALogOutForgetsThePerLogInState) {
    core.authorization(true, "fake");
    EXPECT_EQ(counts(), std::vector<std::size_t>(5, 0)) << "the start-up's fake notification means nothing";
    EXPECT_EQ(core.m_currencyRefreshTimer, nullptr);

    core.authorization(true);
    EXPECT_EQ(counts(), std::vector<std::size_t>(5, 1));
    const auto tables = core.sent(170);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(core.pendingPlayerTablesRequest(), tables[0]->getId());
    EXPECT_FALSE(Poker::cdm::fieldValue<bool>(*tables[0], "synchronous"));
    Poker::scl::CTimer* timer = core.m_currencyRefreshTimer.get();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isRepeating());
    EXPECT_EQ(timer->getId(), 0xFFFFFFFFu);

    core.setPlayerCustomSubRate(3);
    core.authorization(false);
    EXPECT_EQ(core.pendingPlayerTablesRequest(), 0u);
    EXPECT_EQ(core.playerCustomSubRate(), -1);
    EXPECT_TRUE(core.showLoginMessage());

    core.authorization(true);
    EXPECT_EQ(counts(), std::vector<std::size_t>(5, 2)) << "a second log-in asks again";
    EXPECT_EQ(core.m_currencyRefreshTimer.get(), timer) << "but keeps the one exchange-rate timer";
}

TEST_F(LoginStepsTest, NoExchangeRateTimerWhenTheRefreshIsOff) {
    switches.set("mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes", 0u);
    core.authorization(true);
    EXPECT_EQ(core.m_currencyRefreshTimer, nullptr);
}

TEST_F(LoginStepsTest, CurrenciesAreRefreshedAtMostOncePerPeriodAtTheTimersTicks) {
    Poker::g_timeSource.reset(new Poker::FakeTimeSource("2026-05-01 12:00:00"));
    core.authorization(true);
    EXPECT_EQ(core.m_lastCurrencyRefresh, CStringUtf8("2026-05-01 12:00:00"));
    std::vector<int> refreshedAt;
    CStringUtf8 last = core.m_lastCurrencyRefresh;
    for (int seconds = 10; seconds <= 620; seconds += 10) {
        Poker::g_timeSource->advance(10);
        core.onCurrencyRefreshTick();
        if (core.m_lastCurrencyRefresh != last) {
            refreshedAt.push_back(seconds);
            last = core.m_lastCurrencyRefresh;
        }
    }
    Poker::g_timeSource.reset();
    EXPECT_EQ(refreshedAt, (std::vector<int>{300, 600}));
    EXPECT_EQ(core.sent(446).size(), 2u) << "GetCurrencyExchangeRateList";
}

// A form whose log-in the lobby refused.
struct CForm : Poker::cc::IQueuedNotificationSink {
    void onNotification(N) override {}
    std::uint32_t getHandlerOverrideMask() override { return 0; }
};

class PhoneRetryTest : public LoginStepsTest {
protected:
    void SetUp() override {
        LoginStepsTest::SetUp();
        switches.set("phoneNumberLogonPrefix", QString("+7"));
        core.configure(R"(<property-bool name="UsePhoneAsLoginAtAuthentication" value="true"/>)");
        sink = std::make_unique<Poker::cc::CNotificationSinkBase>(core.dataModel(), core.notificationPump(), false);
        sink->attachNotifications(&form);
    }
    void TearDown() override { sink.reset(); }

    std::unique_ptr<Poker::cdm::CNotification> refusal(std::int32_t code, const char* tag = "lobby") {
        auto n = apptest::note(Poker::cdm::ntResponse);
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", code);
        n->setMessage(result);
        n->setRequest(apptest::message("Login"));
        n->setTag(tag);
        n->setRequester(Poker::cc::requesterOf(&form));
        return n;
    }
    // The logins sent so far, oldest first.
    std::vector<std::string> logins() {
        auto requests = core.sent(4);
        std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
        std::vector<std::string> out;
        for (const auto& r : requests)
            out.push_back(Poker::cdm::fieldValue<CStringUtf8>(*r, "login").c_str());
        return out;
    }

    CForm form;
    std::unique_ptr<Poker::cc::CNotificationSinkBase> sink;
};

TEST_F(PhoneRetryTest, ARefusedLogInOfDigitsIsRetriedOnceWithThePrefixAtTheNextPass) {
    EXPECT_EQ(core.getHandlerOverrideMask(), 0xAA046u);
    core.dataModel()->credentials().setLogin("9161234567", "pw");
    auto refused = refusal(3);
    ASSERT_TRUE(core.isLoginFailed(refused.get()));
    EXPECT_TRUE(core.isLoginFailed(refusal(11).get()));
    EXPECT_FALSE(core.isLoginFailed(refusal(3, "game-1").get()));
    core.onLoginFailed(refused.get());
    core.onLoginFailed(refused.get());  // a second failure replaces the waiting retry
    EXPECT_TRUE(logins().empty()) << "not before the next pass of the event loop";
    apptest::spin(50);
    ASSERT_EQ(logins(), std::vector<std::string>{"+79161234567"});
    const auto sent = core.sent(4);
    EXPECT_EQ(Poker::cdm::fieldValue<CStringUtf8>(*sent[0], "password"), CStringUtf8("pw"));
}

TEST_F(PhoneRetryTest, TheRetryTimerCarriesTheLoginAndTheFormAndOtherTimersAreIgnored) {
    core.dataModel()->credentials().setLogin("916", "pw");
    core.onLoginFailed(refusal(3).get());
    ASSERT_TRUE(core.hasPendingLoginRetry());
    Poker::scl::CTimer* retry = core.m_loginRetryTimer.get();
    EXPECT_EQ(retry->getId(), 0xFFFFFFFFu);
    const std::string name = retry->getName().c_str();
    const std::string hex = QString::number(static_cast<qulonglong>(Poker::cc::requesterOf(&form)), 16)
                                .toUpper()
                                .toStdString();
    EXPECT_EQ(name, "+7916\n" + hex);

    // A timer that is not the core's own is ignored, the retry stays.
    Poker::scl::CTimer stranger(&core, 0xFFFFFFFFu);
    core.onTimerFired(&stranger);
    EXPECT_TRUE(logins().empty());
    EXPECT_TRUE(core.hasPendingLoginRetry());

    // A requester part that is no hexadecimal number sends the log-in without one.
    retry->setName("+7916\nnot-hex");
    core.onTimerFired(retry);
    EXPECT_FALSE(core.hasPendingLoginRetry()) << "the timer is not used again";
    ASSERT_EQ(logins(), std::vector<std::string>{"+7916"});
}

TEST_F(PhoneRetryTest, NoRetryForALoginThatIsNotDigitsAGoneFormOrWithoutThePhoneOption) {
    struct Case {
        const char* login;
        bool formAlive;
        bool phoneOption;
    };
    const Case cases[] = {{"john", true, true}, {"", true, true}, {"916", false, true}, {"916", true, false}};
    for (const Case& c : cases) {
        core.dataModel()->credentials().setLogin(c.login, "pw");
        core.configure(std::string(R"(<property-bool name="UsePhoneAsLoginAtAuthentication" value=")") +
                       (c.phoneOption ? "true" : "false") + R"("/>)");
        if (!c.formAlive)
            sink->detachNotifications();
        core.onLoginFailed(refusal(3).get());
        apptest::spin(30);
        EXPECT_TRUE(logins().empty()) << c.login;
        sink->attachNotifications(&form);
    }
}

class GeoStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        switches.set("mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes", 0u);
    }
    Switches switches;
};

TEST_F(GeoStartTest, ReportingAloneStartsDetectionAtReadyAndPositionsReachTheServer) {
    switches.set("useGeoLocationReporting", true);
    CCore core;
    core.onNotification(apptest::note(Poker::cdm::ntReady).get());
    ASSERT_NE(core.processor(), nullptr);
    ASSERT_NE(core.processor()->source, nullptr);
    EXPECT_EQ(core.processor()->source->starts, 1);
    core.onNotification(apptest::note(Poker::cdm::ntReady).get());
    EXPECT_EQ(core.processor()->source->starts, 1) << "a detecting processor is not started again";
    core.processor()->source->push(55.75, 37.62);
    EXPECT_EQ(core.positionsSent, 1);

    Switches atLogin;
    atLogin.set("useGeoLocationStartAtLogin", true);
    CCore later;
    later.onNotification(apptest::note(Poker::cdm::ntReady).get());
    EXPECT_EQ(later.processor(), nullptr) << "with a start at log-in, ready starts nothing";
}

TEST_F(GeoStartTest, TheCheckForLogInStartsDetectionOrHandsTheKnownPositionToTheCoreAgain) {
    switches.set("useGeoLocationCheckForLogin", true);
    CCore core;
    core.authorization(true);
    ASSERT_NE(core.processor(), nullptr);
    ASSERT_NE(core.processor()->source, nullptr);
    core.processor()->source->push(55.75, 37.62);
    EXPECT_EQ(core.positionsHeard, 1);
    core.authorization(false);
    core.authorization(true);
    EXPECT_EQ(core.processor()->source->starts, 1);
    EXPECT_EQ(core.positionsHeard, 2) << "the log-in hands the known position over again";
    EXPECT_EQ(core.positionsSent, 0) << "reporting is off";
}

TEST_F(GeoStartTest, AStartAtLogInStartsOnlyAProcessorThatExists) {
    switches.set("useGeoLocationStartAtLogin", true);
    CCore none;
    none.authorization(true);
    EXPECT_EQ(none.processor(), nullptr) << "the switch alone makes no processor";

    switches.set("useGeoLocationReporting", true);
    CCore core;
    ASSERT_NE(core.getGeoLocationProcessor(), nullptr);
    EXPECT_EQ(core.processor()->source, nullptr);
    core.authorization(true);
    ASSERT_NE(core.processor()->source, nullptr);
    EXPECT_EQ(core.processor()->source->starts, 1);
}

}  // namespace coreloginsteps
