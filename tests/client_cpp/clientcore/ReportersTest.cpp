// The analytics reporter and the marketing event reporter: what they queue,
// when they are off, and how they batch. Their posts go to a closed port of
// the loopback address (they accept only https addresses).

#include "clientcore/GoogleAnalytics.h"
#include "clientcore/WebEngage.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include <algorithm>
#include <memory>
#include <set>

#include <string>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

using Poker::cc::CGoogleAnalytics;
using Poker::cc::CWebEngage;
using tvl::base::CStringUtf8;

namespace test_reporters {

const char* const kClosedHttps = "https://127.0.0.1:9/batch";

Poker::cc::CAnalyticsConfig analyticsConfig(const char* tid, const char* endpoint = kClosedHttps) {
    Poker::cc::CAnalyticsConfig c;
    c.trackingId = tid;
    c.batchEndpoint = endpoint;
    c.appVersion = "1.2.3";
    return c;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::app(); }
    void TearDown() override { coretest::drainDeferredDeletes(); }
    Poker::cc::CNetworkClient client;
};

TEST_F(AnalyticsTest, OffWithoutTrackingIdOrHttpsEndpoint) {
    for (const auto& config : {analyticsConfig(""), analyticsConfig("UA-1", ""), analyticsConfig("UA-1", "http://127.0.0.1:9/batch")}) {
        CGoogleAnalytics analytics(&client, config);
        analytics.reportLogin(CStringUtf8("7"));
        analytics.reportException(CStringUtf8("7"), CStringUtf8("boom"), true);
        EXPECT_TRUE(analytics.queuedHits().empty());
        analytics.sendBatch();
        EXPECT_EQ(client.runningCount(), 0u);
    }
}

TEST_F(AnalyticsTest, HitsCarryTheirParametersEncoded) {
    CGoogleAnalytics analytics(&client, analyticsConfig("UA-1"));
    analytics.reportScreenView(CStringUtf8("42"), CStringUtf8("Lobby/Cash tables?&x=1 \xc3\xa9"));
    analytics.reportSignUp(CStringUtf8(""));
    analytics.reportException(CStringUtf8("42"), CStringUtf8("bad"), true);
    ASSERT_EQ(analytics.queuedHits().size(), 3u);
    const std::string av = "av=1.2.3%20(" + std::string(QUrl::toPercentEncoding(QString::fromUtf8(CGoogleAnalytics::systemText().c_str()), "!$'()*,;:@").constData()) + ")";
    EXPECT_EQ(std::string(analytics.queuedHits()[0].c_str()),
              "v=1&t=screenview&tid=UA-1&uid=42&" + av + "&an=Tarvoline&cd=Lobby%2FCash%20tables%26x%3D1%20%C3%A9");
    // An empty user id is still sent (the key is not an extra parameter).
    EXPECT_EQ(std::string(analytics.queuedHits()[1].c_str()),
              "v=1&t=event&tid=UA-1&uid=&" + av + "&an=Tarvoline&ec=signup&ea=complete");
    const std::string exception = analytics.queuedHits()[2].c_str();
    EXPECT_NE(exception.find("&exd=bad&exf=1&ul=en-us&ua="), std::string::npos) << exception;
    EXPECT_EQ(exception.find("sr="), std::string::npos) << "no screen without a GUI application";
}

TEST_F(AnalyticsTest, ChatOncePerSessionQueueBoundAndBatches) {
    CGoogleAnalytics analytics(&client, analyticsConfig("UA-1"));
    analytics.reportChatSent(CStringUtf8("1"));
    analytics.reportChatSent(CStringUtf8("1"));
    analytics.reportSessionEnd(CStringUtf8("1"));
    analytics.reportChatSent(CStringUtf8("1"));
    ASSERT_EQ(analytics.queuedHits().size(), 3u);
    EXPECT_NE(std::string(analytics.queuedHits()[2].c_str()).find("ec=chat"), std::string::npos);

    for (int i = 0; i < 97; ++i) analytics.reportCashierClick(CStringUtf8::fromInt32(i));
    EXPECT_EQ(analytics.queuedHits().size(), 100u);
    analytics.reportOpenAccountClick(CStringUtf8("a"));
    EXPECT_EQ(analytics.queuedHits().size(), 101u);
    analytics.reportSitToTableClick(CStringUtf8("b"));
    EXPECT_EQ(analytics.queuedHits().size(), 101u);
    EXPECT_NE(std::string(analytics.queuedHits().front().c_str()).find("sc=end"), std::string::npos)
        << "the oldest was dropped";

    analytics.sendBatch();
    EXPECT_TRUE(analytics.queuedHits().empty());
    EXPECT_EQ(client.runningCountOf(&analytics), 6u);  // 101 hits: 20 * 5 + 1
    for (int i = 0; i < 45; ++i) analytics.reportCashierClick(CStringUtf8("x"));
    ASSERT_TRUE(coretest::waitFor([&] { return client.runningCountOf(&analytics) == 0; }));
    analytics.sendBatch();
    EXPECT_EQ(client.runningCountOf(&analytics), 3u);  // 20, 20 and 5
}

class Host : public Poker::cc::IWebEngageHost {
public:
    std::uint32_t getLoggedInPlayerId() override { return 1234; }
    CStringUtf8 getAccountPhone() override { return "+44 1"; }
    CStringUtf8 getAccountEmail() override { return "a@b.c"; }
    CStringUtf8 getAccountNickname() override { return "Ann"; }
    CStringUtf8 getDeviceString() override { return "device-1"; }
};

class WebEngageTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::app(); }
    void TearDown() override { coretest::drainDeferredDeletes(); }
    Host host;
    Poker::cc::CNetworkClient client;

    static std::string at(const CWebEngage& w, std::size_t i) { return w.queuedEvents().at(i).c_str(); }
};

TEST_F(WebEngageTest, OffWithoutAnHttpsEndpoint) {
    for (const char* endpoint : {"", "http://127.0.0.1:9/events", "not a url"}) {
        CWebEngage reporter(&host, &client, QString::fromLatin1(endpoint), QStringLiteral("Bearer k"));
        reporter.sendAppStartEvent();
        reporter.sendLoginSuccessEvent(5);
        EXPECT_TRUE(reporter.queuedEvents().empty()) << endpoint;
        reporter.sendEvents();
        EXPECT_EQ(client.runningCount(), 0u);
    }
    // Without the authorization value events queue up but are discarded.
    CWebEngage reporter(&host, &client, QString::fromLatin1(kClosedHttps), QString());
    reporter.sendAppStartEvent();
    EXPECT_EQ(reporter.queuedEvents().size(), 1u);
    reporter.sendEvents();
    EXPECT_TRUE(reporter.queuedEvents().empty());
    EXPECT_EQ(client.runningCount(), 0u);
}

TEST_F(WebEngageTest, EventDocumentsHaveTheirExactShape) {
    CWebEngage reporter(&host, &client, QString::fromLatin1(kClosedHttps), QStringLiteral("Bearer k"));
    reporter.sendLoginSuccessEvent(1234);
    reporter.sendAppInstallUpdateEvent(0);
    reporter.sendAppInstallUpdateEvent(2);
    reporter.sendLoginFailureEvent(CStringUtf8("ann"));
    const std::map<std::string, std::string> fields = {{"phoneNumber", "+1"}, {"firstName", "A"}, {"lastName", "B"},
                                                       {"city", "Oslo"}, {"address", "Main 1"}, {"zipCode", "0150"}};
    reporter.sendProfileEditEvent(1234, false, [&](const char* name) { return CStringUtf8(fields.at(name).c_str()); }, 40);
    reporter.sendProfileEditEvent(1234, true, [](const char*) { return CStringUtf8(); }, 12);
    reporter.sendDropEvent(1, 2, 3, 1);
    reporter.sendDropEvent(1, 2, 3, 2);
    Poker::CTableInfoPermanent table;
    table.GT = 'O';
    table.name = "Oslo 1";
    reporter.sendCashGameRegisterEvent(1234, table, -500, 6);
    reporter.sendWalletTicketsEvent();
    reporter.sendCashGameStartGameEvent();

    ASSERT_EQ(reporter.queuedEvents().size(), 12u);
    EXPECT_EQ(at(reporter, 0), R"({"eventData":{"Mobile Number":"+44 1"},"eventName":"Application_Login_Success","userId":"1234"})");
    EXPECT_EQ(at(reporter, 1), R"({"anonymousId":"anonimousIdForEvents","eventData":{"description":"first installation"},"eventName":"App_Install_Update"})");
    EXPECT_EQ(at(reporter, 2), R"({"anonymousId":"anonimousIdForEvents","eventData":{"Mobile Number or login or email":"ann"},"eventName":"Application_Login_Failure"})");
    EXPECT_EQ(at(reporter, 3),
              R"J({"eventData":{"Address":"Oslo, Main 1","Email Address":"a@b.c","Phone Number":"+1","Postal code":"0150","User edits":"Personal Information (failure)","first name":"A","last name":"B"},"eventName":"Profile_editEvent","userId":"1234"})J");
    EXPECT_EQ(at(reporter, 4), R"({"eventName":"Profile_edit_Failure","userId":"1234"})");
    EXPECT_EQ(at(reporter, 5), R"({"eventData":{},"eventName":"Profile_editEvent","userId":"1234"})");
    EXPECT_EQ(at(reporter, 6), R"({"eventName":"Profile_edit_Success","userId":"1234"})");
    EXPECT_NE(at(reporter, 7).find(R"("eventName":"Drop")"), std::string::npos);
    EXPECT_NE(at(reporter, 8).find(R"("eventName":"Mid Drop")"), std::string::npos);
    const QJsonObject cash = QJsonDocument::fromJson(QByteArray::fromStdString(at(reporter, 9))).object();
    const QJsonObject data = cash[QStringLiteral("eventData")].toObject();
    EXPECT_EQ(data[QStringLiteral("CashGame_Type")].toString(), QStringLiteral("O"));
    EXPECT_EQ(data[QStringLiteral("Entry fee")].toString(), QStringLiteral("-500"));
    EXPECT_EQ(data[QStringLiteral("number of players on the table")].toString(), QStringLiteral("6"));
    EXPECT_EQ(at(reporter, 10), R"({"eventData":{"Player Id":"1234","ticket id":"","tournament ID":""},"eventName":"Wallet_TicketsEvent","userId":"1234"})");
    EXPECT_EQ(at(reporter, 11).rfind(R"({"anonymousId":"anonimousIdForEvents","eventData":{"CashGame_id":"",)", 0), 0u);
}

TEST_F(WebEngageTest, QueueKeepsTheLatest101AndPostsOneRequestEach) {
    CWebEngage reporter(&host, &client, QString::fromLatin1(kClosedHttps), QStringLiteral("Bearer k"));
    for (int i = 0; i < 150; ++i) reporter.sendApplicationFailureEvent(1, CStringUtf8::fromInt32(i));
    ASSERT_EQ(reporter.queuedEvents().size(), 101u);
    EXPECT_NE(at(reporter, 0).find(R"("Error description":"49")"), std::string::npos);
    EXPECT_NE(at(reporter, 100).find(R"("Error description":"149")"), std::string::npos);
    reporter.sendEvents();
    EXPECT_TRUE(reporter.queuedEvents().empty());
    EXPECT_EQ(client.runningCountOf(&reporter), 101u);
    ASSERT_TRUE(coretest::waitFor([&] { return client.runningCountOf(&reporter) == 0; }));
    reporter.sendEvents();  // nothing is resent
    EXPECT_EQ(client.runningCountOf(&reporter), 0u);
}

}  // namespace

namespace test_reporters {

// An https peer whose certificate the test makes and trusts for its own run.
class TlsReportersTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::app();
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return;
        saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificates(QSslCertificate::fromPath(cert));
        QSslConfiguration::setDefaultConfiguration(trusting);
        peer = std::make_unique<coretest::HttpPeer>(cert, key);
    }
    void TearDown() override {
        peer.reset();
        QSslConfiguration::setDefaultConfiguration(saved);
        coretest::drainDeferredDeletes();
    }

    // The POSTs the peer received for a path, oldest first.
    std::vector<QJsonObject> posts(const std::string& path) {
        Poker::cc::CNetworkClient reader;
        std::vector<QJsonObject> out;
        for (const QJsonValue& e : coretest::peerLog(reader, *peer))
            if (e.toObject()[QStringLiteral("path")].toString().toStdString() == path) out.push_back(e.toObject());
        return out;
    }

    QTemporaryDir dir;
    QSslConfiguration saved;
    std::unique_ptr<coretest::HttpPeer> peer;
    Poker::cc::CNetworkClient client;
    Host host;
};

TEST_F(TlsReportersTest, AnalyticsPostsBatchesOfTwentyHitsOverHttps) {
    ASSERT_TRUE(peer) << "openssl could not make the test certificate";
    CORETEST_REQUIRE_PEER(*peer);
    CGoogleAnalytics analytics(&client, analyticsConfig("UA-9", peer->url("/batch-a").c_str()));
    for (int i = 0; i < 45; ++i) analytics.reportScreenView(CStringUtf8("7"), CStringUtf8::fromInt32(i));
    analytics.sendBatch();
    ASSERT_TRUE(coretest::waitFor([&] { return client.runningCountOf(&analytics) == 0; }));
    const std::vector<QJsonObject> received = posts("/batch-a");
    ASSERT_EQ(received.size(), 3u);
    std::vector<int> sizes;
    std::string last;
    for (const QJsonObject& post : received) {
        const QStringList lines = post[QStringLiteral("body")].toString().split(QLatin1Char('\n'));
        sizes.push_back(lines.size());
        EXPECT_EQ(post[QStringLiteral("headers")].toObject()[QStringLiteral("Content-Type")].toString(),
                  QStringLiteral("application/octet-stream"));
        last = lines.last().toStdString();
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{5, 20, 20}));
    EXPECT_EQ(last.rfind("v=1&t=screenview&tid=UA-9&uid=7&", 0), 0u);
}

TEST_F(TlsReportersTest, MarketingEventsPostOneRequestEachWithTheirHeaders) {
    ASSERT_TRUE(peer) << "openssl could not make the test certificate";
    CORETEST_REQUIRE_PEER(*peer);
    CWebEngage reporter(&host, &client, QString::fromStdString(peer->url("/events")), QStringLiteral("Bearer k1"));
    reporter.sendAppStartEvent();
    reporter.sendExitApplicationEvent(1234);
    reporter.sendEvents();
    ASSERT_TRUE(coretest::waitFor([&] { return client.runningCountOf(&reporter) == 0; }));
    const std::vector<QJsonObject> received = posts("/events");
    ASSERT_EQ(received.size(), 2u);
    std::set<std::string> bodies;
    for (const QJsonObject& post : received) {
        const QJsonObject headers = post[QStringLiteral("headers")].toObject();
        EXPECT_EQ(headers[QStringLiteral("Authorization")].toString(), QStringLiteral("Bearer k1"));
        EXPECT_EQ(headers[QStringLiteral("Content-Type")].toString(), QStringLiteral("application/json"));
        bodies.insert(post[QStringLiteral("body")].toString().toStdString());
    }
    EXPECT_EQ(bodies, (std::set<std::string>{
                          R"({"anonymousId":"anonimousIdForEvents","eventData":{"Device ID":"device-1"},"eventName":"App Start"})",
                          R"({"eventData":{"Player ID":"1234","Screen":"..."},"eventName":"Exit Application","userId":"1234"})"}));
}

}  // namespace
