// The model's own rules without a server: notifications, traces, the log-in
// answer, session resets, local settings, currency store and link quality.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/MessageFields.h"
#include "cdm/MessageTrace.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "tvl/Net/SimpleSocket.h"

#include <thread>
#include "common/records/AttributesInfo.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

std::shared_ptr<CMessage> make(const char* type) {
    return Poker::CMessageFactory::instance().createInstance(CStringUtf8(type));
}

TEST(Notification, NumericPropertiesReadZeroUnlessTheTextFitsTheType) {
    CNotification n(Poker::cdm::ntReady);
    EXPECT_FALSE(n.hasProperty("objectId"));
    EXPECT_EQ(0u, n.getObjectId());
    EXPECT_EQ("0", std::string(CNotification(Poker::cdm::ntReady, 0).getProperty("objectId").c_str()));
    n.setIntProperty("a", -5);
    n.setProperty("b", CStringUtf8("abc"));
    n.setInt64Property("c", -8000000000LL);
    struct Case {
        const char* name;
        std::uint32_t asUInt;
        std::int32_t asInt;
        std::int64_t asInt64;
    };
    const Case cases[] = {{"a", 0, -5, -5}, {"b", 0, 0, 0}, {"c", 0, 0, -8000000000LL}, {"absent", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.asUInt, n.getUIntProperty(c.name));
        EXPECT_EQ(c.asInt, n.getIntProperty(c.name));
        EXPECT_EQ(c.asInt64, n.getInt64Property(c.name));
    }
    EXPECT_EQ(CStringUtf8("abc"), n.getProperty("b"));
    EXPECT_TRUE(n.getTag().empty());
    EXPECT_STREQ("ntMixedGameTypeChanged", Poker::cdm::notificationKindName(111));
    EXPECT_EQ(nullptr, Poker::cdm::notificationKindName(49));
}

TEST(MessageTrace, SecretsAndPersonalDataNeverReachTheText) {
    auto login = make("Login");
    setField(*login, "login", CStringUtf8("alice"));
    setField(*login, "password", CStringUtf8("pw-secret"));
    setField(*login, "oldAuth", CStringUtf8("token-secret"));
    setField(*login, "tfaAuth", CStringUtf8("123456"));
    auto registration = make("Register");
    setField(*registration, "eMail", CStringUtf8("alice@example.org"));
    setField(*registration, "phoneNumber", CStringUtf8("+15550100"));
    setField(*registration, "address", CStringUtf8("1 Main Street"));
    setField(*registration, "password", CStringUtf8("pw-secret"));
    for (const auto& message : {login, registration}) {
        const std::string text = Poker::cdm::maskedMessageText(*message).c_str();
        for (const char* secret : {"pw-secret", "token-secret", "123456", "alice@example.org", "+15550100", "1 Main"})
            EXPECT_EQ(std::string::npos, text.find(secret)) << text;
    }
    // The message itself keeps its values.
    EXPECT_EQ(CStringUtf8("alice@example.org"), Poker::cdm::fieldValue<CStringUtf8>(*registration, "eMail"));
    EXPECT_NE(std::string::npos, std::string(Poker::cdm::maskedMessageText(*login).c_str()).find("alice"));
}

TEST(Connection, OnlyLoopbackPeersMayReceiveAPlainLogin) {
    const std::pair<const char*, bool> cases[] = {{"127.0.0.1", true}, {"127.3.4.5", true},   {"::1", true},
                                                  {"::ffff:127.0.0.1", true}, {"10.0.0.1", false}, {"", false},
                                                  {"128.0.0.1", false},      {"::ffff:10.0.0.1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Poker::cdm::isLoopbackPeer(CStringUtf8(c.first))) << c.first;
}

class ModelTest : public ::testing::Test {
protected:
    ModelTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {}

    std::shared_ptr<CMessage> pendingLogin() {
        model.lobby().sendLogin(model.dispatcher(), CStringUtf8("alice"), CStringUtf8("pw"), CStringUtf8(), '_',
                                CStringUtf8(), 0, false);
        std::vector<std::shared_ptr<CMessage>> logins;
        model.dispatcher().collectRequestsOfType(4, logins);
        return logins.back();
    }

    void answer(std::uint32_t srcMsgId, int code, const char* text) {
        auto r = make("Result");
        setField(*r, "srcMsgId", srcMsgId);
        setField(*r, "resultCode", code);
        setField(*r, "text", CStringUtf8(text));
        model.dispatcher().handleMessage(model.lobby(), r);
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(ModelTest, OnlyTheAnswerToThePendingLoginLogsIn) {
    const auto login = pendingLogin();
    answer(login->getId() + 1000, 2, "12345");  // answers no log-in
    answer(login->getId(), 2, "12x45");         // text is not a player id
    EXPECT_FALSE(model.credentials().isAuthorised());
    EXPECT_EQ(0u, model.playerData().getPlayerId());
    log.drain();
    EXPECT_EQ(0u, log.count(Poker::cdm::ntAuthorizationStateUpdated));

    const auto second = pendingLogin();
    answer(second->getId(), 2, "12345");
    EXPECT_TRUE(model.credentials().isAuthorised());
    EXPECT_EQ(12345u, model.playerData().getPlayerId());
    log.drain();
    EXPECT_EQ(1u, log.count(Poker::cdm::ntAuthorizationStateUpdated));
}

TEST_F(ModelTest, ForcedLogoutForgetsTheCredentialsAndNamesTheBrowserSignIn) {
    model.credentials().setLogin(CStringUtf8("alice"), CStringUtf8("pw"));
    answer(pendingLogin()->getId(), 2, "7");
    model.playerData().setExternalLogin(CStringUtf8("google"), CStringUtf8("access-token"));
    log.drain();

    auto notify = make("NotifyFromServer");
    setField(*notify, "resultCode", 4);
    model.dispatcher().handleMessage(model.lobby(), notify);

    log.drain();
    const CNotification* reset = nullptr;
    for (const auto& n : log.all())
        if (n->getKind() == Poker::cdm::ntAuthorizationStateUpdated)
            reset = n.get();
    ASSERT_NE(nullptr, reset);
    EXPECT_EQ(CStringUtf8("access-token"), reset->getProperty("oauth_access_token"));
    EXPECT_EQ(CStringUtf8("google"), reset->getProperty("oauth_identity_provider"));
    EXPECT_FALSE(model.credentials().isAuthorised());
    EXPECT_TRUE(model.credentials().getLogin().empty());
    EXPECT_EQ(0u, model.playerData().getPlayerId());
    EXPECT_TRUE(model.isRequestPending(443));
}

TEST_F(ModelTest, RefusedLoginWhileLoggedOutOnlyDropsTheWaitingQueue) {
    answer(pendingLogin()->getId(), 3, "no");
    log.drain();
    EXPECT_EQ(0u, log.count(Poker::cdm::ntAuthorizationStateUpdated));
    EXPECT_FALSE(model.credentials().isAuthorised());
}

TEST_F(ModelTest, HandHistoryFolderOfALoginIsOneComponentUnderTheRoot) {
    struct Case {
        const char* folder;
        const char* login;
        const char* expected;
    };
    const Case cases[] = {
        {"/hh", "alice", "/hh/alice/"},
        {"/hh/", "alice", "/hh/alice/"},
        {"", "alice", ""},
        {"/hh", "../../etc", "/hh/.._.._etc/"},
        {"/hh", "..", "/hh/_/"},
        {"/hh", ".", "/hh/_/"},
        {"/hh", "", "/hh/_/"},
        {"/hh", "a/b\\c", "/hh/a_b_c/"},
    };
    for (const Case& c : cases) {
        model.setHandsHistoryOptions(true, CStringUtf8(c.folder), 30);
        model.credentials().setLogin(CStringUtf8(c.login), CStringUtf8("pw"));
        EXPECT_EQ(std::string(c.expected), model.getPlayerHandsHistoryDir().c_str()) << c.login;
    }
}

TEST(CurrenciesStore, InactiveUpdatesRemoveAndIsoCodeRMeansUsd) {
    Poker::cdm::CCurrenciesStore store;
    Poker::CCurrencyInfo real;
    real.id = 1;
    real.mt = 'R';
    real.isoCode = CStringUtf8("R");
    real.flags = Poker::cdm::CCurrenciesStore::kActive | Poker::cdm::CCurrenciesStore::kRealMoney;
    Poker::CCurrencyInfo play = real;
    play.id = 2;
    play.mt = 'P';
    play.isoCode = CStringUtf8("PLY");
    store.addOrUpdateCurrency(real);
    store.addOrUpdateCurrency(play);
    for (const char* iso : {"usd", "USD", "Usd"})
        EXPECT_EQ(1u, store.getCurrencyIdOfIsoCode(CStringUtf8(iso))) << iso;
    EXPECT_EQ(CStringUtf8("USD"), store.getIsoCodeOfMoneyType('R'));

    Poker::CCurrencyInfo gone = real;
    gone.flags = 0;
    store.addOrUpdateCurrency(gone);
    EXPECT_EQ(0u, store.getCurrencyIdOfMoneyType('R'));
    EXPECT_EQ(0u, store.getPossibleMoneyTypes().count('R'));
    store.addOrUpdateCurrency(real);
    EXPECT_EQ((std::vector<std::int32_t>{'P', 'R'}), store.getMoneyTypes());

    const Poker::CCurrencyInfo none = store.getCurrencyInfoByMoneyType('_');
    EXPECT_EQ(0u, none.id);
    EXPECT_EQ(CStringUtf8("%1"), none.format);

    Poker::cdm::CCurrencyExchangeRatesStore rates;
    Poker::CCurrencyExchangeRateInfo rate;
    rate.cf = 1;
    rate.ct = 2;
    rates.addOrUpdateRate(rate);
    Poker::cdm::CCurrencyExchangeRateInfoEx out;
    EXPECT_TRUE(rates.getExchangeRate(1, 2, out));
    EXPECT_FALSE(rates.getExchangeRate(2, 1, out));
}

std::int64_t g_indicatorNow = 0;
std::int64_t indicatorClock() { return g_indicatorNow; }

TEST(ConnectionIndicator, LevelFollowsTheAverageRoundTrip) {
    const std::pair<std::int64_t, std::uint32_t> cases[] = {{150, 0}, {151, 1}, {350, 1}, {351, 2}, {1500, 2},
                                                           {1501, 3}, {2000, 3}, {2001, 4}};
    for (const auto& c : cases) {
        Poker::cdm::CConnectionIndicator indicator;
        indicator.setClock(&indicatorClock);
        EXPECT_EQ(4u, indicator.getQualityLevel());
        g_indicatorNow = 5000000000LL;
        auto ping = make("ClientPing");
        indicator.onMessageSent(ping);
        g_indicatorNow += c.first * 1000;
        auto reply = make("Result");
        setField(*reply, "srcMsgId", ping->getId());
        indicator.onMessageReceived(reply);
        EXPECT_EQ(static_cast<std::uint32_t>(c.first), indicator.getAverageRoundTripMs());
        EXPECT_EQ(c.second, indicator.getQualityLevel()) << c.first;
        indicator.onConnectionLost();
        EXPECT_EQ(4u, indicator.getQualityLevel());
    }
}

}  // namespace

namespace {

TEST(Balances, ConvertAmountMovesBetweenPrecisions) {
    Poker::CCurrencyInfo cents;
    cents.prec = 2;
    Poker::CCurrencyInfo whole;
    whole.prec = 0;
    Poker::CCurrencyExchangeRateInfo one;  // 100000 at precision 5: one to one
    Poker::CCurrencyExchangeRateInfo half = one;
    half.er = 50000;
    Poker::CCurrencyExchangeRateInfo tooFine = one;
    tooFine.prec = 19;
    struct Case {
        std::int64_t amount;
        const Poker::CCurrencyInfo& from;
        const Poker::CCurrencyInfo& to;
        const Poker::CCurrencyExchangeRateInfo& rate;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1000, cents, whole, one, 10},
        {1000, whole, cents, one, 100000},
        {1000, cents, cents, half, 500},
        {3, cents, cents, half, 2},  // 1.5 rounds half away from zero
        {-3, cents, cents, half, -2},
        {1000, cents, whole, tooFine, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CClientDataModel::convertAmount(c.amount, c.from, c.to, c.rate)) << c.amount;
}

}  // namespace

namespace {

class RequestTest : public ::testing::Test {
protected:
    RequestTest() : model(CStringUtf8(), CStringUtf8(), false) {}

    std::shared_ptr<CMessage> pending(std::int32_t type) {
        std::vector<std::shared_ptr<CMessage>> requests;
        model.dispatcher().collectRequestsOfType(type, requests);
        return requests.empty() ? nullptr : requests.back();
    }

    CClientDataModel model;
};

TEST_F(RequestTest, AccountRequestsCarryTheFixedValues) {
    Poker::cdm::CRegistrationDetails details;
    details.nickName = CStringUtf8("newbie");
    details.bonusCode = CStringUtf8("FORM");
    details.attributes[CStringUtf8("a")] = CStringUtf8("1");
    details.extraAttributes[CStringUtf8("b")] = CStringUtf8("2");
    Poker::common::CPokerConfiguration::instance()->setProperty("bonusCode", QString("PRODUCT"));
    model.requestRegister(details, CStringUtf8("pw"), 77, 0);
    Poker::common::CPokerConfiguration::instance()->setProperty("bonusCode", QString());
    auto registration = pending(36);
    ASSERT_NE(nullptr, registration);
    EXPECT_EQ(CStringUtf8("PRODUCT"), Poker::cdm::fieldValue<CStringUtf8>(*registration, "bonusCode"));
    EXPECT_EQ(77u, Poker::cdm::fieldValue<unsigned int>(*registration, "referrerPlayerId"));
    EXPECT_TRUE(Poker::cdm::fieldValue<bool>(*registration, "sendInfoNotifications"));
    EXPECT_EQ(2u, Poker::cdm::recordField<Poker::CAttributesInfo>(*registration, "attributes").getAttributes().size());

    model.requestAddPlayMoney(0);
    EXPECT_EQ('P', Poker::cdm::fieldValue<int>(*pending(38), "moneyType"));
    model.requestPlayerBalanceWithTableStacks('R', 0);
    EXPECT_EQ(0u, Poker::cdm::fieldValue<unsigned int>(*pending(282), "playerId"));
    // A second currency list while one is pending is not sent.
    model.requestCurrencyList(0);
    model.requestCurrencyList(0);
    std::vector<std::shared_ptr<CMessage>> lists;
    model.dispatcher().collectRequestsOfType(443, lists);
    EXPECT_EQ(1u, lists.size());
}

TEST_F(RequestTest, LogoutWhileLoggedOutOnlyForgetsTheCredentials) {
    model.credentials().setLogin(CStringUtf8("alice"), CStringUtf8("pw"));
    model.logout(0);
    EXPECT_TRUE(model.credentials().getLogin().empty());
    EXPECT_TRUE(model.credentials().getPassword().empty());
    EXPECT_EQ(nullptr, pending(5));
}

}  // namespace

namespace {

TEST(Connection, FramingAndTransportFollowPortAndSwitches) {
    auto& config = Poker::common::CPokerConfiguration::instance();
    struct Case {
        std::uint32_t port;
        bool webSocketSwitch;
        bool simpleSocket;
        bool webSocket;
        bool tls;
    };
    const Case cases[] = {
        {20001, false, false, false, true},
        {9999, false, false, true, true},
        {20001, true, false, true, true},
        {20001, false, true, false, false},
    };
    for (const Case& c : cases) {
        config->setProperty("enableWebSocketFrameDistiler", c.webSocketSwitch);
        config->setProperty("enableSimpleSocket", c.simpleSocket);
        Poker::cdm::CConnection connection(nullptr, CStringUtf8("lobby"),
                                           Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), c.port, CStringUtf8()),
                                           {});
        EXPECT_EQ(c.webSocket, connection.usesWebSocket()) << c.port;
        EXPECT_EQ(c.tls, connection.usesTls()) << c.port;
        EXPECT_FALSE(connection.isUsingIPv6());
        EXPECT_GE(connection.getRetryInterval(), 5);
        EXPECT_LE(connection.getRetryInterval(), 10);
    }
    config->setProperty("enableWebSocketFrameDistiler", false);
    config->setProperty("enableSimpleSocket", false);
}

}  // namespace

namespace {

class LogInRoadTest : public ::testing::Test {
protected:
    LogInRoadTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {}
    ~LogInRoadTest() override { Poker::g_timeSource.reset(); }

    std::shared_ptr<CMessage> serverVersion(unsigned protocol) {
        auto version = make("ServerVersion");
        setField(*version, "protocolVersion", protocol);
        return version;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(LogInRoadTest, AnOldLobbyProtocolIsReportedButTheSessionGoesOn) {
    Poker::cdm::CServerCB game(&model, CStringUtf8("game"));
    model.dispatcher().handleMessage(game, serverVersion(100));
    EXPECT_EQ(0, model.getServerProtocolVersion());

    model.dispatcher().handleMessage(model.lobby(), serverVersion(184));
    log.drain();
    EXPECT_EQ(1u, log.count(Poker::cdm::ntServerProtocolInconsistence));
    EXPECT_EQ(184, model.getServerProtocolVersion());
    EXPECT_TRUE(model.isRequestPending(443));

    model.dispatcher().handleMessage(model.lobby(), serverVersion(185));
    log.drain();
    EXPECT_EQ(1u, log.count(Poker::cdm::ntServerProtocolInconsistence));
}

TEST_F(LogInRoadTest, ConfigurationStoresTheClockOffsetAndLogsInWithStoredCredentials) {
    Poker::g_timeSource = std::make_unique<Poker::FakeTimeSource>(CStringUtf8("2020-01-01 00:01:40"));
    model.credentials().setLogin(CStringUtf8("alice"), CStringUtf8("pw"));
    auto configure = make("ConfigureClient");
    setField(*configure, "serverUTCTime", CStringUtf8("2020-01-01 00:00:00"));
    model.dispatcher().handleMessage(model.lobby(), configure);
    log.drain();
    EXPECT_EQ(100, model.miniConfig().getServerClockOffset());
    EXPECT_EQ(1u, log.count(Poker::cdm::ntReady));
    EXPECT_TRUE(model.isConfiguredOnce());
    EXPECT_TRUE(model.isRequestPending(4));

    // A bad configuration later only fails the handler.
    auto bad = make("ConfigureClient");
    setField(*bad, "convertersXML", CStringUtf8("<broken"));
    setField(*bad, "serverUTCTime", CStringUtf8("2020-01-01 00:00:00"));
    model.dispatcher().handleMessage(model.lobby(), bad);
    log.drain();
    EXPECT_EQ(1u, log.count(Poker::cdm::ntReady));
}

TEST_F(LogInRoadTest, WithoutAPasswordNoLoginIsSent) {
    auto configure = make("ConfigureClient");
    setField(*configure, "serverUTCTime", Poker::utcNowAsString());
    model.dispatcher().handleMessage(model.lobby(), configure);
    EXPECT_FALSE(model.isRequestPending(4));
}

}  // namespace

namespace {

TEST(Identity, DeviceLabelAndRandomIntervals) {
    const std::string label = CClientDataModel::getDeviceLabel().c_str();
    EXPECT_EQ(0u, label.rfind("platform=M;os=M", 0)) << label;
    // Without a GUI application there are no screens: the text ends with ";res=".
    EXPECT_EQ(label.size() - 5, label.rfind(";res=")) << label;
    EXPECT_EQ(std::string::npos, label.find(";;"));

    EXPECT_EQ(5.0, Poker::cdm::randomBetween(10.0, 5.0));
    for (int i = 0; i < 100; ++i) {
        const double r = Poker::cdm::randomBetween(5.0, 10.0);
        EXPECT_GE(r, 5.0);
        EXPECT_LE(r, 10.0);
    }
    CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    EXPECT_GE(model.getPingInterval(), 30);
    EXPECT_LE(model.getPingInterval(), 38);
    model.setPingInterval(40);
    EXPECT_GE(model.getPingInterval(), 40);
    EXPECT_LE(model.getPingInterval(), 50);
    model.setPingInterval(0);
    EXPECT_EQ(0, model.getPingInterval());
}

}  // namespace

namespace {

// The retry cycle on a stepped clock: a refused attempt is handled once, the
// next attempt waits its pause, and nothing gives up.
TEST(Connection, RefusedAttemptsRetryAfterTheirPause) {
    auto& config = Poker::common::CPokerConfiguration::instance();
    tvl::base::net::CSimpleSocket probe(false);
    probe.bind(CStringUtf8("127.0.0.1"), 0);
    probe.refreshLocalAddress();
    const std::uint32_t closedPort = probe.getLocalPort();
    probe.disconnect();

    Poker::g_timeSource = std::make_unique<Poker::FakeTimeSource>(CStringUtf8("2021-06-01 10:00:00"));
    config->setProperty("enableSimpleSocket", true);
    Poker::cdm::CConnection connection(
        nullptr, CStringUtf8("lobby"), Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), closedPort, CStringUtf8()),
        {});
    config->setProperty("enableSimpleSocket", false);

    // Steps until the loss has been handled (a ConnectionClosed is queued).
    auto stepUntilClosed = [&] {
        for (int i = 0; i < 200; ++i) {
            try {
                connection.poll();
            } catch (const tvl::base::EException&) {
                // A refused connect raises once; the next step handles the loss.
            }
            if (connection.receiveQueueSize() > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    ASSERT_TRUE(stepUntilClosed());
    auto closed = connection.popReceived();
    EXPECT_EQ(2u, closed->getType().getId());
    EXPECT_EQ(5, connection.getRetryCounter());

    // Within the same second nothing new is tried.
    for (int i = 0; i < 20; ++i)
        connection.poll();
    EXPECT_EQ(0u, connection.receiveQueueSize());
    // A second later the next attempt runs and fails again; an address with
    // IPv4 only stays on IPv4.
    Poker::g_timeSource->advance(1);
    ASSERT_TRUE(stepUntilClosed());
    EXPECT_FALSE(connection.isUsingIPv6());
    Poker::g_timeSource.reset();
}

}  // namespace
