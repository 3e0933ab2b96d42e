// The model's own rules without a server: notifications, traces, the log-in
// answer, session resets, local settings, currency store and link quality.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/MessageFields.h"
#include "cdm/MessageTrace.h"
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
