// The core's device registration and server-state services against the test
// room's web service (tools/testroom/http/webapi.py) on loopback: push
// registration and opened push messages, the address resolver's form over
// https, the store's products at log-in; and, without a peer, the marketing
// reporter's start, disconnect reports and the rate of position reports.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MachineIdentity.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreDevicePlatform.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/NotificationPump.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"

namespace coredevicetest {

using tvl::base::CStringUtf8;

using Switches = apptest::CProductSwitches;

// The room's web service on loopback, plain or (with a certificate) https.
class WebService {
public:
    explicit WebService(const QString& certificate = QString(), const QString& key = QString()) {
        QStringList args = {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                            m_dir.path() + "/port.txt", "--lifetime", "60"};
        if (!certificate.isEmpty())
            args << "--cert" << certificate << "--key" << key;
        m_process.start("python3", args);
        if (!m_process.waitForStarted(10000))
            return;
        apptest::waitFor([&] {
            QFile f(m_dir.path() + "/port.txt");
            const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (!text.endsWith('\n'))
                return false;
            m_base = QString("%1://127.0.0.1:%2").arg(QString(text.left(text.indexOf('='))))
                         .arg(QString(text.mid(text.indexOf('=') + 1).trimmed()));
            return true;
        });
    }
    ~WebService() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ok() const { return !m_base.isEmpty(); }
    QString url(const QString& path) const { return m_base + path; }

    // The requests served so far whose path is the given one.
    std::vector<QJsonObject> requests(const QString& path) {
        struct Reader : Poker::cc::INetworkClientEvents {
            void networkRequestComplete(Poker::cc::CNetworkClient*, const Poker::cc::CNetworkRequest*, bool,
                                        const CStringUtf8& t) override {
                text = QByteArray(t.c_str(), static_cast<int>(t.size()));
                done = true;
            }
            QByteArray text;
            bool done = false;
        } reader;
        Poker::cc::CNetworkClient client;
        client.executeRequest(new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::GET,
                                                             CStringUtf8(url("/log").toUtf8().constData())),
                              &reader, true, false);
        apptest::waitFor([&] { return reader.done; });
        std::vector<QJsonObject> out;
        for (const QJsonValue& entry : QJsonDocument::fromJson(reader.text).array())
            if (entry.toObject()["path"].toString() == path)
                out.push_back(entry.toObject());
        return out;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_base;
};

std::map<std::string, std::string> fieldsOf(const QJsonObject& request) {
    std::map<std::string, std::string> out;
    for (const QJsonValue& pair : request["fields"].toArray())
        out[pair.toArray()[0].toString().toStdString()] = pair.toArray()[1].toString().toStdString();
    return out;
}

std::vector<std::string> fieldNamesOf(const QJsonObject& request) {
    std::vector<std::string> out;
    for (const QJsonValue& pair : request["fields"].toArray())
        out.push_back(pair.toArray()[0].toString().toStdString());
    return out;
}

void writeClientIni(const QByteArray& text) {
    const QString content = QString::fromUtf8(Poker::cc::getContentFolder().c_str());
    QDir().mkpath(content);
    QFile ini(content + "Client.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
}

class CFakePlatform : public Poker::cc::IDevicePlatform {
public:
    CFakePlatform(const char* service, std::vector<CStringUtf8> payloads)
        : m_service(service), m_payloads(std::move(payloads)) {}
    CStringUtf8 pushServiceName() const override { return m_service; }
    std::vector<CStringUtf8> openedPushNotifications() const override { return m_payloads; }

private:
    CStringUtf8 m_service;
    std::vector<CStringUtf8> m_payloads;
};

// A core over a data model without a server, with a pump, counting the
// positions it passes to the lobby.
struct CCore : apptest::CQuietCore {
    CCore() {
        useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        m_notificationPump.reset(new Poker::cc::CNotificationPumpBase(dataModel()));
    }
    void sendDeviceLocation() override { ++positionsSent; }
    void notify(std::uint32_t kind, const char* tag = nullptr) {
        auto n = apptest::note(kind);
        if (tag)
            n->setTag(tag);
        onNotification(n.get());
    }
    void configure(const std::string& options, const std::string& body = std::string()) {
        configtest::builtInTexts();
        configtest::Doc doc("<config><custom-options>" + options + "</custom-options><rate-table/>" + body +
                            "</config>");
        dataModel()->miniConfig().configure(doc.root, ++version);
    }
    bool idle() { return getNetworkClient()->runningCount() == 0; }
    using CCoreAppManager::provideDeviceIdentityKey;
    using CCoreAppManager::m_currencyRefreshTimer;
    using CCoreAppManager::m_lastCurrencyRefresh;
    int positionsSent = 0;
    std::int64_t version = 0;
};

#define COREDEVICE_REQUIRE(service)                                                   \
    do {                                                                              \
        if (!(service).ok()) {                                                        \
            if (apptest::peersRequired())                                             \
                FAIL() << "the test room's web service did not start";                \
            GTEST_SKIP() << "the test room's web service did not start (python3?)";   \
        }                                                                             \
    } while (0)

TEST(PushPayloadTest, ReadsQuotedAndKeyValuePairsKeepingTheFirstValueOfAKey) {
    using Pairs = std::map<CStringUtf8, CStringUtf8>;
    const struct {
        const char* payload;
        Pairs expected;
    } cases[] = {
        {R"({"i":"abc-123","x":"y"})", {{"i", "abc-123"}, {"x", "y"}}},
        {"a=1,i=42", {{"a", "1"}, {"i", "42"}}},
        {"i=1,i=2", {{"i", "1"}}},
        // A value ends at its first inner quote; quotes and slashes are dropped.
        {R"({"u":"a/b\"c"})", {{"u", "ab"}}},
        {"no pairs at all", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Poker::cc::parsePushPayload(c.payload), c.expected) << c.payload;
}

class DeviceServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        switches.set("webApiClientId", QString("tarvoline")).set("useContextBanners", false);
    }
    Switches switches;
};

TEST_F(DeviceServicesTest, RegistersThePushTokenAtReadyAndReportsOpenedMessagesToTheWebApi) {
    WebService service;
    COREDEVICE_REQUIRE(service);
    writeClientIni("[Services]\nwebApiUrl=" + service.url("/api/").toUtf8() + "\n");
    switches.set("useRemotePushNotifications", true);
    CCore core;
    core.setDevicePlatform(std::make_unique<CFakePlatform>(
        "onesignal", std::vector<CStringUtf8>{R"({"i":"abc-123","x":"y"})", "a=1,i=42"}));

    // Before the server has configured the client the token is only kept.
    core.setPushDeviceToken("tok-1");
    EXPECT_EQ(core.pushDeviceToken(), CStringUtf8("tok-1"));
    EXPECT_TRUE(core.idle());

    core.provideDeviceIdentityKey();
    core.dataModel()->credentials().markLoggedIn();
    core.notify(Poker::cdm::ntReady);
    ASSERT_TRUE(apptest::waitFor([&] { return core.idle(); }));
    const auto bound = service.requests("/api/notifications/onesignal/device/bind-user");
    ASSERT_EQ(bound.size(), 1u) << "a logged-in player's device is bound to the player";
    EXPECT_EQ(fieldsOf(bound[0]), (std::map<std::string, std::string>{{"deviceType", "onesignal"},
                                                                       {"deviceToken", "tok-1"}}));
    const auto opened = service.requests("/api/notifications/onesignal/push-notification/opened");
    ASSERT_EQ(opened.size(), 2u);
    std::vector<std::string> ids;
    for (const QJsonObject& request : opened) {
        const auto fields = fieldsOf(request);
        ids.push_back(fields.at("id"));
        // The device goes as a keyed hash of this installation, never as the
        // machine's own id.
        ASSERT_EQ(fields.count("deviceId"), 1u);
        const std::string deviceId = fields.at("deviceId");
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(QString::fromStdString(deviceId)).hasMatch()) << deviceId;
        const std::string raw = Poker::cdm::getPlatformUuid().c_str();
        if (!raw.empty())
            EXPECT_EQ(deviceId.find(raw), std::string::npos);
        EXPECT_EQ(deviceId, Poker::cdm::getDeviceIdentity().c_str());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"42", "abc-123"}));
    // Another installation's key names the same machine differently.
    const std::string here = Poker::cdm::getDeviceIdentity().c_str();
    Poker::cdm::setDeviceIdentityKey(QByteArray(32, 'x'));
    EXPECT_NE(here, Poker::cdm::getDeviceIdentity().c_str());
    Poker::cdm::setDeviceIdentityKey(QByteArray());
    EXPECT_TRUE(Poker::cdm::getDeviceIdentity().empty()) << "without a key no identity at all";

    // The same token again sends nothing.
    core.setPushDeviceToken("tok-1");
    EXPECT_TRUE(core.idle());
}

TEST_F(DeviceServicesTest, APayloadWithoutAnIdStopsTheReportAndTheDesktopRegistersNothing) {
    WebService service;
    COREDEVICE_REQUIRE(service);
    writeClientIni("[Services]\nwebApiUrl=" + service.url("/api/").toUtf8() + "\n");
    switches.set("useRemotePushNotifications", true).set("enableRemotePushNotificationsForAllUsers", true);
    CCore core;
    core.setDevicePlatform(std::make_unique<CFakePlatform>("onesignal", std::vector<CStringUtf8>{"x=1", "i=5"}));
    core.reportOpenedPushNotifications();
    EXPECT_TRUE(core.idle()) << "the first payload has no id: neither is reported";

    // The desktop's push service has no name, so even a token sends nothing.
    core.setDevicePlatform(std::make_unique<Poker::cc::CDesktopDevicePlatform>());
    core.setPushDeviceToken("tok-2");
    core.registerPushDevice();
    core.notify(Poker::cdm::ntReady);
    EXPECT_TRUE(core.idle());
    EXPECT_TRUE(service.requests("/api/notifications/onesignal/device").empty());
}

TEST_F(DeviceServicesTest, ALogInAsksTheStoreForFastPurchaseProductsOfThePlayerAndOfClubs) {
    WebService service;
    COREDEVICE_REQUIRE(service);
    writeClientIni("[Services]\nwebApiUrl=" + service.url("/api/").toUtf8() + "\n");
    switches.set("useClubsParadigm", true).set("mainLobbyCurrencyExchangeRateUpdatePeriodInMinutes", 0u);
    CCore core;
    core.dataModel()->credentials().markLoggedIn();
    core.notify(Poker::cdm::ntAuthorizationStateUpdated);
    ASSERT_TRUE(apptest::waitFor([&] { return core.idle(); }));
    for (const char* path : {"/api/in-app-purchase/internal/products", "/api/clubs/in-app-purchase/internal/products"}) {
        const auto asked = service.requests(path);
        ASSERT_EQ(asked.size(), 1u) << path;
        EXPECT_TRUE(asked[0]["query"].toString().contains("isFastPurchase")) << path;
    }
}

// An https web service whose certificate the test makes and trusts.
class TlsWebServiceTest : public DeviceServicesTest {
protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        const QString cert = dir.path() + "/cert.pem";
        const QString key = dir.path() + "/key.pem";
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
                                  "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificates(QSslCertificate::fromPath(cert));
        QSslConfiguration::setDefaultConfiguration(trusting);
        service = std::make_unique<WebService>(cert, key);
    }
    void TearDown() override {
        service.reset();
        QSslConfiguration::setDefaultConfiguration(saved);
    }

    QTemporaryDir dir;
    QSslConfiguration saved;
    std::unique_ptr<WebService> service;
};

TEST_F(TlsWebServiceTest, PostsTheSessionOnlyToATrustedHttpsResolver) {
    ASSERT_TRUE(service) << "openssl could not make the test certificate";
    COREDEVICE_REQUIRE(*service);
    CCore core;
    const std::string trusted =
        R"(<property-str-list name="ClientTrustedHosts"><item value="127.0.0.1"/></property-str-list>)";
    const std::string resolver = service->url("/resolver").toStdString();
    auto raise = [&](const char* auth, int lobby) {
        auto n = apptest::note(Poker::cdm::ntIpResolverRequested);
        n->setTag(auth);
        n->setIntParam(lobby);
        core.onNotification(n.get());
    };

    core.configure(R"(<option name="AddressResolverURL" value=")" + resolver + R"("/>)", trusted);
    raise("sess-1", 1);
    raise("sess-2", 0);
    ASSERT_TRUE(apptest::waitFor([&] { return core.idle(); }));
    auto posts = service->requests("/resolver");
    ASSERT_EQ(posts.size(), 2u);
    std::map<std::string, std::string> servers;
    for (const QJsonObject& post : posts) {
        EXPECT_TRUE(post["headers"].toObject()["Content-Type"].toString().startsWith("multipart/form-data"));
        EXPECT_EQ(fieldNamesOf(post), (std::vector<std::string>{"auth", "channel", "server"}));
        const auto fields = fieldsOf(post);
        EXPECT_EQ(fields.at("channel"), "clients");
        servers[fields.at("auth")] = fields.at("server");
    }
    EXPECT_EQ(servers, (std::map<std::string, std::string>{{"sess-1", "LS"}, {"sess-2", "GS"}}));

    // The session never goes to a host the server does not trust, nor over
    // plain http, nor anywhere when no resolver is named.
    const std::string plain = "http://127.0.0.1:9/resolver";
    const std::pair<std::string, std::string> refused[] = {
        {R"(<option name="AddressResolverURL" value=")" + resolver + R"("/>)", ""},
        {R"(<option name="AddressResolverURL" value=")" + plain + R"("/>)", trusted},
        {"", trusted},
    };
    for (const auto& r : refused) {
        CCore other;
        other.configure(r.first, r.second);
        auto n = apptest::note(Poker::cdm::ntIpResolverRequested);
        n->setTag("sess-3");
        n->setIntParam(1);
        other.onNotification(n.get());
        EXPECT_TRUE(other.idle()) << r.first << r.second;
    }
    EXPECT_EQ(service->requests("/resolver").size(), 2u);
}

TEST_F(TlsWebServiceTest, StoppingSendsTheMarketingEventsWithTheExitBeforeTheHttpClientGoes) {
    ASSERT_TRUE(service) << "openssl could not make the test certificate";
    COREDEVICE_REQUIRE(*service);
    writeClientIni("[Services]\nWebEngageURL=" + service->url("/events").toUtf8() +
                   "\nWebEngageAuthorization=Bearer t\n");
    switches.set("useWebengage", true);
    CCore core;
    core.setInstallationKind(1);
    core.notify(Poker::cdm::ntReady);
    core.dataModel()->credentials().markLoggedIn();
    core.stopApp();
    std::vector<std::string> names;
    for (const QJsonObject& post : service->requests("/events")) {
        EXPECT_EQ(post["headers"].toObject()["Authorization"].toString(), "Bearer t");
        names.push_back(
            QJsonDocument::fromJson(post["body"].toString().toUtf8()).object()["eventName"].toString().toStdString());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"App Start", "App_Install_Update", "Exit Application"}));
}

TEST_F(DeviceServicesTest, StoppingWithTheMarketingServiceUnreachableEndsCleanly) {
    // Nothing listens on port 9: the last events fail, and nothing of them
    // may outlive the HTTP client (the address sanitizer watches).
    writeClientIni("[Services]\nWebEngageURL=https://127.0.0.1:9/events\nWebEngageAuthorization=Bearer t\n");
    switches.set("useWebengage", true);
    CCore core;
    core.setInstallationKind(1);
    core.notify(Poker::cdm::ntReady);
    core.dataModel()->credentials().markLoggedIn();
    core.stopApp();
    EXPECT_EQ(core.marketingReporter(), nullptr);
    apptest::spin(300);
}

TEST_F(DeviceServicesTest, TheMarketingReporterStartsOnceAtReadyWithTheStartEvents) {
    writeClientIni("[Services]\nWebEngageURL=https://127.0.0.1:9/events\nWebEngageAuthorization=Bearer t\n");
    {
        CCore off;
        off.notify(Poker::cdm::ntReady);
        EXPECT_EQ(off.marketingReporter(), nullptr) << "off unless the product switch is on";
    }
    switches.set("useWebengage", true).set("useGoogleAnalytics", true);
    CCore core;
    core.setInstallationKind(2);
    core.notify(Poker::cdm::ntReady);
    Poker::cc::CWebEngage* reporter = core.marketingReporter();
    ASSERT_NE(reporter, nullptr);
    core.notify(Poker::cdm::ntReady);
    EXPECT_EQ(core.marketingReporter(), reporter);
    auto names = [&] {
        std::vector<std::string> out;
        for (const CStringUtf8& event : reporter->queuedEvents())
            out.push_back(QJsonDocument::fromJson(event.c_str()).object()["eventName"].toString().toStdString());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"App Start", "App_Install_Update"})) << "sent once per run";

    // A first disconnect of the lobby, or of a game server a table still
    // uses, is a failure of a logged-in player's session.
    core.dataModel()->credentials().markLoggedIn();
    auto disconnect = [&](const char* tag, int first, int references) {
        auto n = apptest::note(Poker::cdm::ntDisconnected);
        n->setTag(tag);
        n->setIntProperty("firstDisconnect", first);
        n->setIntProperty("referenceCount", references);
        core.onNotification(n.get());
    };
    disconnect("lobby", 0, 0);
    disconnect("game-7", 1, 0);
    EXPECT_EQ(names().size(), 2u);
    disconnect("lobby", 1, 0);
    disconnect("game-7", 1, 2);
    ASSERT_EQ(names().size(), 4u);
    EXPECT_EQ(names()[2], "Application_Failure");
    EXPECT_NE(std::string(reporter->queuedEvents()[2].c_str()).find("Lobby server disconnected"), std::string::npos);
    EXPECT_NE(std::string(reporter->queuedEvents()[3].c_str()).find("Game server disconnected"), std::string::npos);
}

TEST_F(DeviceServicesTest, PositionsReachTheServerAtMostOncePerInterval) {
    Poker::g_timeSource.reset(new Poker::FakeTimeSource("2026-05-01 12:00:00"));
    struct Case {
        bool reporting;
        unsigned interval;
        std::vector<int> secondsBetween;
        int sent;
    };
    const Case cases[] = {
        {true, 60, {0, 30, 29, 1}, 2},  // 0 sent, 30 and 59 within the minute, 60 sent
        {true, 0, {0, 1, 1}, 3},        // no limit
        {false, 60, {0, 100}, 0},       // reporting off
    };
    for (const Case& c : cases) {
        Switches local;
        local.set("useGeoLocationReporting", c.reporting).set("geoLocationReportingIntervalSeconds", c.interval);
        CCore core;
        for (int seconds : c.secondsBetween) {
            Poker::g_timeSource->advance(seconds);
            core.geoLocationUpdated(nullptr, 55.75, 37.62);
        }
        EXPECT_EQ(core.positionsSent, c.sent) << "interval " << c.interval;
    }
    Poker::g_timeSource.reset();
}

TEST(FeatureLabelTest, KnownFeatureCodesHaveTheirDisplayTextOthersNone) {
    apptest::app();
    Poker::CStringsBundle::instance().withBundle([](auto& bundle) {
        bundle.setString("dlg.account.label-features-rabbit-hunting", "Rabbit hunting");
        bundle.setString("dlg.account.label-features-vip-card", "VIP card");
    });
    EXPECT_EQ(Poker::cc::CCoreAppManager::getFeatureLabelText('R'), CStringUtf8("Rabbit hunting"));
    EXPECT_EQ(Poker::cc::CCoreAppManager::getFeatureLabelText('V'), CStringUtf8("VIP card"));
    EXPECT_EQ(Poker::cc::CCoreAppManager::getFeatureLabelText('Z'), CStringUtf8());
    EXPECT_EQ(Poker::cc::CCoreAppManager::getFeatureLabelText('r'), CStringUtf8()) << "codes are case-sensitive";
}

}  // namespace coredevicetest
