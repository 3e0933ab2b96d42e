// The web API requestor: its request table, the addresses and forms it sends
// (seen by the loopback HTTP peer), and the result trees it makes of canned
// answers.

#include "clientcore/WebServicesRequestor.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "client_cpp/clientcore/WebApiTestSupport.h"

using Poker::cc::CNetworkClient;
using Poker::cc::CWebServicesDataItem;
using Poker::cc::CWebServicesRequestor;
using Poker::cc::WebServiceRequestType;
using tvl::base::CStringUtf8;

namespace test_webservicesrequestor {

CStringUtf8 s(const std::string& text) { return CStringUtf8(text.c_str(), text.size()); }

// "key=value" lines of the leaves (and of texts of inner nodes), "/"-joined
// paths, in the tree's key order.
void flatten(const CWebServicesDataItem& item, const std::string& path, std::string& out) {
    if (!item.m_value.empty() || item.m_children.empty()) {
        if (!path.empty()) out += path + "=" + item.m_value.c_str() + ";";
    }
    for (const auto& child : item.m_children)
        flatten(child.second, path.empty() ? child.first.c_str() : path + "/" + child.first.c_str(), out);
}

std::string flat(const CWebServicesDataItem& item) {
    std::string out;
    flatten(item, "", out);
    return out;
}

using FakeHost = coretest::FakeWebHost;

struct Finished {
    WebServiceRequestType type;
    std::uint32_t id;
    bool ok;
    std::string tree;
};

class Listener : public Poker::cc::IWebServicesRequestorEvents {
public:
    void webServiceRequestDidStart(CWebServicesRequestor*, WebServiceRequestType, std::uint32_t id) override {
        started.push_back(id);
    }
    void webServiceRequestDidFinish(CWebServicesRequestor*, WebServiceRequestType type, std::uint32_t id,
                                    bool succeeded, CWebServicesDataItem& result) override {
        finished.push_back(Finished{type, id, succeeded, flat(result)});
        if (stamp) result.set(CStringUtf8("stamp"), CStringUtf8("1"));
    }
    std::vector<std::uint32_t> started;
    std::vector<Finished> finished;
    bool stamp = false;
};

std::string b64(const std::string& text) { return coretest::cannedAnswer(text); }

CWebServicesDataItem params(std::initializer_list<std::pair<const char*, const char*>> items,
                            const char* own = "") {
    CWebServicesDataItem p{CStringUtf8(own)};
    for (const auto& item : items) p.set(CStringUtf8(item.first), CStringUtf8(item.second));
    return p;
}

TEST(WebServicesDataItem, KeysOrderDigitsAsNumbersAndStayStrict) {
    CWebServicesDataItem item;
    for (const char* key : {"b", "10", "2", "a", "1a", "01", "1", "99999999999", ""}) item.set(CStringUtf8(key), CStringUtf8(key));
    std::vector<std::string> keys;
    for (const auto& child : item.m_children) keys.push_back(child.first.c_str());
    // "01" and "1" are one key (the first spelling stays, the later value
    // wins); digit keys come first.
    EXPECT_EQ(keys, (std::vector<std::string>{"01", "2", "10", "", "1a", "99999999999", "a", "b"}));
    EXPECT_EQ(item.getValue(CStringUtf8("01")), CStringUtf8("1"));
}

TEST(WebServicesDataItem, AccessorsNeverThrow) {
    const CWebServicesDataItem item = params({{"n", "-12"}, {"u", "4294967295"}, {"big", "4294967296"},
                                              {"d", "0.25"}, {"t", "true"}, {"T", "TRUE"}, {"x", "12x"}});
    EXPECT_EQ(item.getInt(CStringUtf8("n")), -12);
    EXPECT_EQ(item.getUInt(CStringUtf8("u")), 4294967295u);
    EXPECT_EQ(item.getUInt(CStringUtf8("big")), 0u);
    EXPECT_EQ(item.getUInt(CStringUtf8("n")), 0u);
    EXPECT_EQ(item.getInt(CStringUtf8("x")), 0);
    EXPECT_EQ(item.getInt(CStringUtf8("missing")), 0);
    EXPECT_DOUBLE_EQ(item.getDouble(CStringUtf8("d")), 0.25);
    EXPECT_TRUE(item.getBool(CStringUtf8("t")));
    EXPECT_FALSE(item.getBool(CStringUtf8("T")));
    EXPECT_TRUE(item.getValue(CStringUtf8("missing")).empty());

    CWebServicesDataItem error;
    error.setError(7, CStringUtf8(), CStringUtf8("failed"));
    EXPECT_EQ(flat(error), "code=7;error=failed;");
    error.setError(0, CStringUtf8("ignored"), CStringUtf8("failed"));
    EXPECT_EQ(flat(error), "code=0;");
}

TEST(WebServicesDataItem, JsonNumbersKeepEveryDigit) {
    const struct {
        const char* json;
        const char* text;
    } cases[] = {
        {"100", "100"},          {"0.5", "0.5"},
        {"-3", "-3"},            {"12345678901234", "12345678901234"},
        {"9007199254740991", "9007199254740991"},
        {"0.1", "0.1"},          {"1234.5678901234567", "1234.5678901234567"},
        {"1e300", "1e+300"}, {"-2.5e-7", "-2.5e-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + c.json + "]");
        const CWebServicesDataItem item = Poker::cc::webServicesItemFromJson(doc.array().at(0));
        EXPECT_STREQ(item.m_value.c_str(), c.text);
    }
    const QJsonDocument doc = QJsonDocument::fromJson(R"({"a":[true,null,"x"],"01":1,"1":2})");
    EXPECT_EQ(flat(Poker::cc::webServicesItemFromJson(doc.object())), "01=2;a/0=true;a/1=;a/2=x;");
}

TEST(WebServicesUrl, AddUrlParameterEncodesAndReplaces) {
    const struct {
        const char* url;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {"https://h/p", "a", "1", "https://h/p?a=1"},
        {"https://h/p?a=1&b=2", "a", "3", "https://h/p?b=2&a=3"},
        {"https://h/p?x=1", "q", "a&b=c#d/e f", "https://h/p?x=1&q=a%26b%3Dc%23d%2Fe%20f"},
        {"https://h/p?", "k", "v", "https://h/p?k=v"},
        {"https://h/p?a%20b=1", "a b", "2", "https://h/p?a%20b=2"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(Poker::cc::addUrlParameter(CStringUtf8(c.url), CStringUtf8(c.key), CStringUtf8(c.value)).c_str(),
                     c.expected);
}

class WebServicesRequestorTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::app(); }
    void TearDown() override { coretest::drainDeferredDeletes(); }

    // A requestor whose base URL answers every request with `answer`.
    std::unique_ptr<CWebServicesRequestor> requestor(const char* option, const std::string& answer, int delayMs = 0) {
        host.endpoints[option] = peer.url("/answer/" + std::to_string(delayMs) + "/" + b64(answer));
        auto r = std::make_unique<CWebServicesRequestor>(&host, &client, CStringUtf8(option));
        r->addListener(&listener);
        return r;
    }

    QJsonObject lastLogged() {
        coretest::waitFor([] { return false; }, 30);
        const QJsonArray all = coretest::peerLog(client, peer);
        return all.isEmpty() ? QJsonObject() : all.last().toObject();
    }

    // The logged path after the base URL's canned-answer prefix.
    static std::string relativePath(const QJsonObject& entry) {
        const std::string path = entry[QStringLiteral("path")].toString().toStdString();
        std::size_t slash = 0;
        for (int i = 0; i < 3 && slash != std::string::npos; ++i) slash = path.find('/', slash + 1);
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

    static std::string form(const QJsonObject& entry) {
        std::string out;
        for (const QJsonValue& pair : entry[QStringLiteral("form")].toArray())
            out += pair.toArray()[0].toString().toStdString() + "=" + pair.toArray()[1].toString().toStdString() + ";";
        return out;
    }

    Finished runOne(CWebServicesRequestor& r, WebServiceRequestType type, const CWebServicesDataItem& p,
                    std::uint32_t clubId = 0, std::uint32_t unionId = 0) {
        const std::size_t before = listener.finished.size();
        const auto sent = r.sendRequest(type, p, clubId, unionId);
        EXPECT_NE(sent.requestId, 0u) << sent.errorText.c_str();
        EXPECT_TRUE(coretest::waitFor([&] { return listener.finished.size() > before; }));
        return listener.finished.empty() ? Finished{} : listener.finished.back();
    }

    coretest::HttpPeer peer;
    CNetworkClient client;
    FakeHost host;
    Listener listener;
};

TEST_F(WebServicesRequestorTest, EveryKindHasItsPathAndName) {
    FakeHost local;
    CNetworkClient c;
    CWebServicesRequestor r(&local, &c, CStringUtf8("webApiUrl"));
    const CWebServicesDataItem p = params({{"clubId", "12"}, {"unionId", "5"}, {"deviceId", "d1"},
                                           {"playerId", "77"}, {"tournamentId", "9"}});
    const struct {
        int type;
        std::uint32_t clubId;
        std::uint32_t unionId;
        const char* path;
    } cases[] = {
        {1, 0, 0, "clientapi/users/can-change-nick"},
        {13, 0, 0, "in-app-purchase/app-store/products"},
        {15, 0, 0, "clubs/in-app-purchase/app-store/products"},
        {16, 0, 0, "in-app-purchase/internal/products?clubId=12&deviceId=d1&playerId=77&tournamentId=9&unionId=5"},
        {16, 3, 0, "clubs/in-app-purchase/internal/products?clubId=12&deviceId=d1&playerId=77&tournamentId=9&unionId=5"},
        {16, 3, 4, "unions/in-app-purchase/internal/products?clubId=12&deviceId=d1&playerId=77&tournamentId=9&unionId=5"},
        {17, 0, 0, "in-app-purchase/internal/product/purchase"},
        {17, 12, 0, "clubs/12/in-app-purchase/internal/product/purchase"},
        {17, 12, 5, "unions/5/in-app-purchase/internal/product/purchase"},
        {18, 0, 0, "clubs/12/in-app-purchase/app-store/transaction/verify"},
        {21, 0, 0, "notifications/onesignal/device"},
        {21, 1, 0, "notifications/onesignal/device/bind-user"},
        {22, 0, 0, "clubs/12/export/results"},
        {27, 0, 0, "clubs/0/in-app-purchase/internal/product/purchase"},
        {29, 0, 0, "devices/d1/appsflyer/bind"},
        {36, 0, 0, "unions/5/export/results"},
        {38, 0, 0, "users/77/profile"},
        {40, 0, 0, "tournaments/9/trophies"},
        {43, 0, 0, "users/me/password-restore"},
        {0, 0, 0, ""},
        {44, 0, 0, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type);
        EXPECT_STREQ(r.getRequestPath(static_cast<WebServiceRequestType>(k.type), p, k.clubId, k.unionId).c_str(), k.path);
    }
    // A missing or empty child and the dot steps give no path; a hostile
    // value stays one step.
    EXPECT_STREQ(r.getRequestPath(Poker::cc::wsrtUserProfile, CWebServicesDataItem(), 0, 0).c_str(), "");
    for (const char* dots : {"", ".", ".."})
        EXPECT_STREQ(r.getRequestPath(Poker::cc::wsrtUserProfile, params({{"playerId", dots}}), 0, 0).c_str(), "") << dots;
    EXPECT_STREQ(r.getRequestPath(Poker::cc::wsrtUserProfile, params({{"playerId", "../admin?x=1"}}), 0, 0).c_str(),
                 "users/%2E%2E%2Fadmin%3Fx%3D1/profile");
    // Every kind 1 to 43 has a path, a name and only known endpoints.
    for (int t = 1; t <= 43; ++t) {
        const auto type = static_cast<WebServiceRequestType>(t);
        EXPECT_FALSE(r.getRequestPath(type, p, 0, 0).empty()) << t;
        EXPECT_EQ(std::string(CWebServicesRequestor::getRequestName(type)).rfind("wsrt", 0), 0u) << t;
        const std::string endpoint = CWebServicesRequestor::getRequestEndpoint(type);
        EXPECT_TRUE(endpoint.empty() || endpoint == "ServicesURL" || endpoint == "webApiUrl") << t;
    }
    EXPECT_STREQ(CWebServicesRequestor::getRequestName(Poker::cc::wsrtLogin), "wsrtLogin");
    EXPECT_STREQ(CWebServicesRequestor::getRequestEndpoint(Poker::cc::wsrtAccountData), "ServicesURL");
}

TEST_F(WebServicesRequestorTest, RefusedRequestsReturnTextsAndSendNothing) {
    FakeHost local;
    CNetworkClient c;
    Listener quiet;
    CWebServicesRequestor services(&local, &c, CStringUtf8("ServicesURL"));
    services.addListener(&quiet);
    auto sent = services.sendRequest(Poker::cc::wsrtAccountData);
    EXPECT_EQ(sent.requestId, 0u);
    EXPECT_STREQ(sent.errorText.c_str(), "Address ServicesURL is not configured");

    local.endpoints["ServicesURL"] = "api.example.test/v1";
    services.onNotificationType(5);
    EXPECT_TRUE(services.getBaseUrl().empty());
    services.onNotificationType(6);
    // No scheme: https, and a trailing slash.
    EXPECT_STREQ(services.getBaseUrl().c_str(), "https://api.example.test/v1/");
    for (int type : {0, 44}) {
        sent = services.sendRequest(static_cast<WebServiceRequestType>(type));
        EXPECT_EQ(sent.requestId, 0u);
        EXPECT_EQ(std::string(sent.errorText.c_str()), "Unknown request " + std::to_string(type));
    }

    local.endpoints["webApiUrl"] = "https://web.example.test/";
    local.clientId.clear();
    CWebServicesRequestor web(&local, &c, CStringUtf8("webApiUrl"));
    EXPECT_STREQ(web.getBaseUrl().c_str(), "https://web.example.test/");
    sent = web.sendRequest(Poker::cc::wsrtUserMe);
    EXPECT_EQ(sent.requestId, 0u);
    EXPECT_STREQ(sent.errorText.c_str(), "No client id");
    EXPECT_EQ(c.runningCount(), 0u);
    coretest::waitFor([] { return false; }, 20);
    EXPECT_TRUE(quiet.started.empty());
    EXPECT_TRUE(quiet.finished.empty());
}

TEST_F(WebServicesRequestorTest, AddressesAndFormsOnTheWire) {
    CORETEST_REQUIRE_PEER(peer);
    struct Case {
        const char* option;
        int type;
        CWebServicesDataItem params;
        const char* path;  // after the base URL
        const char* form;  // null for a GET
    };
    const Case cases[] = {
        {"ServicesURL", 7, CWebServicesDataItem(), "clientapi/player/account-data?channel=clients", nullptr},
        {"webApiUrl", 12, params({{"longitude", "-0.5"}, {"latitude", "51.5"}, {"clientId", "evil&x=1"}}),
         "users/check-lat-long-location?channel=clients&clientId=evil%26x%3D1&latitude=51.5&longitude=-0.5", nullptr},
        {"webApiUrl", 24, params({{"filter", "{\"a\":1}"}, {"include", "included-products"}}),
         "in-app-purchase/internal/products?filter=%7B%22a%22%3A1%7D&include=included-products&channel=clients&"
         "clientId=tarvoline",
         nullptr},
        {"ServicesURL", 2, params({{"ignored", "1"}}, "New Nick"), "clientapi/users/nickname-availability-check?channel=clients",
         "nick=New Nick;"},
        {"webApiUrl", 28, params({{"accessToken", "tok"}, {"identityProvider", "google"}}),
         "v2/login?channel=clients&clientId=tarvoline&identityProvider=google", "accessToken=tok;"},
        {"webApiUrl", 42, params({{"identityProvider", "google"}, {"accessToken", "tok"}}),
         "auth/oauth2/logout?channel=clients&clientId=tarvoline", "accessToken=tok;identityProvider=google;"},
        {"webApiUrl", 25, params({{"quantity", "2"}, {"productId", "5"}, {"extraData", "x"}}),
         "in-app-purchase/internal/product/purchase?channel=clients&clientId=tarvoline",
         "extraData=x;productId=5;quantity=2;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        auto r = requestor(k.option, "{\"code\":0,\"data\":{}}");
        runOne(*r, static_cast<WebServiceRequestType>(k.type), k.params);
        const QJsonObject entry = lastLogged();
        EXPECT_EQ(relativePath(entry), k.path);
        EXPECT_EQ(entry[QStringLiteral("method")].toString(), QString::fromLatin1(k.form ? "POST" : "GET"));
        if (k.form != nullptr) {
            EXPECT_EQ(form(entry), k.form);
        }
    }
}

// What the peer receives in its request line, not the text the client built:
// the URL parser turns an encoded ".." back into a step up, so the dot steps
// and empty values are refused before anything is sent.
TEST_F(WebServicesRequestorTest, PathValuesStayOneStepOnTheWire) {
    CORETEST_REQUIRE_PEER(peer);
    auto r = requestor("webApiUrl", "{\"code\":0,\"data\":{}}");
    const std::size_t logged = static_cast<std::size_t>(coretest::peerLog(client, peer).size());
    const struct {
        WebServiceRequestType type;
        const char* child;
    } kinds[] = {{Poker::cc::wsrtUserProfile, "playerId"},
                 {Poker::cc::wsrtClubStoreVerifyTransaction, "clubId"},
                 {Poker::cc::wsrtAppsFlyerBind, "deviceId"},
                 {Poker::cc::wsrtTournamentTrophies, "tournamentId"}};
    for (const auto& kind : kinds) {
        for (const char* refused : {"", ".", ".."}) {
            SCOPED_TRACE(std::string(kind.child) + "=" + refused);
            const auto sent = r->sendRequest(kind.type, params({{kind.child, refused}}), 0, 0);
            EXPECT_EQ(sent.requestId, 0u);
            EXPECT_STREQ(sent.errorText.c_str(), "Operation failed");
        }
        SCOPED_TRACE(kind.child);
        const auto sent = r->sendRequest(kind.type, CWebServicesDataItem(), 0, 0);
        EXPECT_EQ(sent.requestId, 0u);
    }
    EXPECT_EQ(client.runningCount(), 0u);
    EXPECT_TRUE(listener.started.empty());
    EXPECT_EQ(static_cast<std::size_t>(coretest::peerLog(client, peer).size()), logged);

    // Values that look like dot steps but are not stay one encoded step.
    const struct {
        const char* value;
        const char* path;
    } kept[] = {{"...", "users/.../profile"},
                {"%2E%2E", "users/%252E%252E/profile"},
                {"../me", "users/..%2Fme/profile"},
                {"a.b", "users/a.b/profile"}};
    for (const auto& k : kept) {
        SCOPED_TRACE(k.value);
        runOne(*r, Poker::cc::wsrtUserProfile, params({{"playerId", k.value}}));
        const std::string path = relativePath(lastLogged());
        EXPECT_EQ(path.substr(0, path.find('?')), k.path);
    }
}

TEST_F(WebServicesRequestorTest, IdsGrowAndListenersAreCalledOnceEach) {
    CORETEST_REQUIRE_PEER(peer);
    auto r = requestor("webApiUrl", "{\"data\":[]}");
    r->addListener(&listener);  // twice: still called once
    Listener second;
    second.stamp = true;
    Listener third;
    r->addListener(&second);
    r->addListener(&third);
    std::vector<std::uint32_t> ids;
    for (auto type : {Poker::cc::wsrtBannerPlaces, Poker::cc::wsrtUserMe, Poker::cc::wsrtCasinoCategories})
        ids.push_back(r->sendRequest(type).requestId);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3}));
    ASSERT_TRUE(coretest::waitFor([&] { return third.finished.size() == 3; }));
    for (const Finished& f : third.finished) EXPECT_TRUE(f.ok) << f.tree;
    EXPECT_EQ(listener.finished.size(), 3u);
    // The second listener's change reaches the third.
    EXPECT_NE(third.finished[0].tree.find("stamp=1"), std::string::npos);
    EXPECT_EQ(listener.finished[0].tree.find("stamp=1"), std::string::npos);
    r->removeListener(&listener);
    r->sendRequest(Poker::cc::wsrtBannerPlaces);
    ASSERT_TRUE(coretest::waitFor([&] { return third.finished.size() == 4; }));
    EXPECT_EQ(listener.finished.size(), 3u);
}

TEST_F(WebServicesRequestorTest, DuplicateGetIsAnsweredWithItsOwnId) {
    CORETEST_REQUIRE_PEER(peer);
    auto r = requestor("webApiUrl", "{\"data\":{\"id\":1}}", 300);
    const std::uint32_t first = r->sendRequest(Poker::cc::wsrtUserMe).requestId;
    const std::uint32_t second = r->sendRequest(Poker::cc::wsrtUserMe).requestId;
    ASSERT_TRUE(coretest::waitFor([&] { return listener.finished.size() == 2; }));
    EXPECT_EQ(listener.finished[0].id, second);
    EXPECT_FALSE(listener.finished[0].ok);
    EXPECT_EQ(listener.finished[0].tree,
              "code=-1;data/code=-1;data/error=error-message.operation-failed;error=error-message.operation-failed;");
    EXPECT_EQ(listener.finished[1].id, first);
    EXPECT_TRUE(listener.finished[1].ok);
    EXPECT_EQ(listener.started, std::vector<std::uint32_t>{first});
}

TEST_F(WebServicesRequestorTest, CannedAnswersBecomeResultTrees) {
    CORETEST_REQUIRE_PEER(peer);
    struct Case {
        int type;
        std::string answer;
        bool ok;
        const char* tree;
    };
    std::string twelve = "{\"data\":[";
    for (int i = 0; i < 12; ++i) twelve += std::string(i ? "," : "") + "{\"n\":" + std::to_string(i) + "}";
    twelve += "]}";
    const std::string page = "<html><body>Bad gateway</body></html>";
    const Case cases[] = {
        // Envelope
        {37, " \n{\"data\":{\"id\":12,\"attributes\":{\"name\":\"Ann\"}}}\n ", true,
         "code=0;data/attributes/name=Ann;data/id=12;"},
        {37, "{\"data\":\"text\"}", false, "code=0;"},
        {37, page, false, nullptr},  // not JSON: checked below
        {7, "", false, "code=-1;data/code=-1;data/error=Operation failed;error=Operation failed;"},
        {7, "{\"code\":5,\"error\":\"Blocked\"}", false, "code=5;error=Blocked;"},
        {7, "{\"code\":7}", false, "code=7;error=Operation failed;"},
        {7, "{\"data\":{\"balance\":12345678901234}}", true, "code=0;data/balance=12345678901234;"},
        {7, "{\"data\":{\"id\":1234567890123456789,\"sum\":-98765432109876543.25,\"s\":\"9 \\\" 12345678901234567\",\"x\":[0.000000000000000012345]}}",
         true, "code=0;data/id=1234567890123456789;data/s=9 \" 12345678901234567;data/sum=-98765432109876543.25;data/x/0=1.2345e-17;"},
        {1, "{\"data\":{\"canChange\":true}}", false, nullptr},
        {1, "{\"code\":0,\"data\":{\"canChange\":true,\"requiredPoints\":0,\"x\":1}}", true,
         "code=0;data/canChange=true;data/receivedPoints=;data/remainingPoints=;data/requiredPoints=0;"},
        {2, "{\"code\":0,\"data\":{\"available\":false,\"validationCode\":3}}", true,
         "code=0;data/available=false;data/validationCode=3;"},
        {4, "{\"code\":0,\"data\":17}", true, "code=0;data=17;"},
        {4, "{\"code\":0,\"data\":{}}", false, "code=0;"},
        {5, "{\"count\":3}", true, "code=0;data=3;"},
        {9, "{\"success\":true,\"messages\":[\"sent\"]}", true, "code=0;data/0=sent;"},
        {10, "{\"success\":false,\"messages\":[\"wrong\"]}", false, "code=0;data/0=wrong;"},
        {11, "{\"messageId\":\"m1\",\"data\":[0.5]}", true, "code=0;data/0=0.5;messageId=m1;"},
        {12, "{\"data\":{\"attributes\":{\"success\":true,\"region\":\"EU\",\"message\":\"\"}}}", true,
         "code=0;data/canLogin=true;data/error=;data/region=EU;"},
        {12, "{\"errors\":[{\"detail\":\"Outside\"}]}", false, "code=0;data/canLogin=false;data/error=Outside;"},
        {12, "{\"data\":[]}", false, "code=0;"},
        {13, "{\"data\":[{\"id\":1}],\"included\":[{\"id\":2}]}", true,
         "code=0;data/included/0/id=2;data/products/0/id=1;"},
        {16, "{\"errors\":[]}", false, "code=0;data/error=;"},
        {14, "{\"errors\":[{\"detail\":\"A\"},{\"title\":\"B\"},{\"detail\":\"C\"}]}", false, "code=0;data/error=A\nC;"},
        {14, "{\"data\":{}}", true, "code=0;"},
        {17, "{\"data\":{\"attributes\":{\"success\":true,\"product-id\":4}}}", true,
         "code=0;data/productId=4;data/success=true;"},
        {19, "{\"data\":[{\"R\":1}]}", true, "code=0;data/balances/0/R=1;"},
        {28, "{\"data\":null}", true, "code=0;data/data=;"},
        {28, "{\"errors\":[{\"detail\":\"Denied\"}]}", false, "code=0;data/error=Denied;"},
        {35, twelve, true, nullptr},
        {33, "{\"data\":{\"attributes\":{\"time-to-next-send\":60,\"is-valid\":false}}}", true,
         "code=0;data/is-valid=false;data/time-to-next-send=60;"},
        {42, "{\"data\":\"bye\"}", true, "code=0;data=bye;"},
        {43, "{\"errors\":[{\"detail\":\"No\"}]}", false, "code=0;data/error=No;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + k.answer);
        auto r = requestor("webApiUrl", k.answer);
        static const std::set<int> posts = {2, 3, 6, 8, 10, 11, 14, 17, 18, 21, 22, 25, 27, 28, 29, 31, 32, 33, 34, 36, 39, 42, 43};
        const bool post = posts.count(k.type) != 0;
        const Finished f = runOne(*r, static_cast<WebServiceRequestType>(k.type),
                                  post ? params({{"a", "1"}}, "nick") : CWebServicesDataItem());
        EXPECT_EQ(f.ok, k.ok);
        if (k.tree != nullptr) {
            EXPECT_EQ(f.tree, k.tree);
        }
        if (k.type == 1 && !k.ok) {
            EXPECT_EQ(f.tree, "code=-1;data/code=-1;data/error=" + k.answer + ";error=" + k.answer + ";");
        }
        if (k.answer == page) {
            EXPECT_EQ(f.tree, "code=-1;data/code=-1;data/error=" + page + ";error=" + page + ";");
        }
        if (k.type == 35) {
            const std::size_t nine = f.tree.find("items/9/n=9");
            const std::size_t ten = f.tree.find("items/10/n=10");
            const std::size_t eleven = f.tree.find("items/11/n=11");
            EXPECT_TRUE(nine < ten && ten < eleven && eleven != std::string::npos) << f.tree;
        }
    }
}

TEST_F(WebServicesRequestorTest, OkTextKindAndTransferFailures) {
    CORETEST_REQUIRE_PEER(peer);
    auto r = requestor("webApiUrl", "OK:0:SUCCESS");
    Finished f = runOne(*r, Poker::cc::wsrtGameEnvironmentSettings, params({{"k", "v"}}));
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.tree, "");

    host.endpoints["webApiUrl"] = peer.url("/status/500");
    r->updateBaseUrl();
    f = runOne(*r, Poker::cc::wsrtUserMe, CWebServicesDataItem());
    EXPECT_FALSE(f.ok);
    EXPECT_NE(f.tree.find("code=-1;data/code=-1;data/error="), std::string::npos);
    EXPECT_EQ(f.tree.find("error=Operation failed"), std::string::npos) << "the client's text is kept";
}

TEST(WebServicesNickInfo, AllowanceIsHeldInRange) {
    Poker::cc::CCanChangeNickInfo info;
    CWebServicesDataItem result;
    result[CStringUtf8("data")] = params({{"requiredPoints", "0"}, {"remainingPoints", "150"}, {"canChange", "true"}});
    Poker::cc::parseCanChangeNickInfo(info, result);
    EXPECT_TRUE(info.m_canChange);
    EXPECT_EQ(info.m_requiredPoints, 100);
    EXPECT_EQ(info.m_remainingPoints, 100);
    EXPECT_FALSE(info.m_loaded);

    CWebServicesDataItem empty;
    Poker::cc::parseCanChangeNickInfo(info, empty);
    EXPECT_FALSE(info.m_canChange);
    EXPECT_EQ(info.m_requiredPoints, 100);
    EXPECT_EQ(info.m_remainingPoints, 0);
    EXPECT_EQ(info.m_receivedPoints, 0);
    info.reset();
    EXPECT_EQ(info.m_remainingPoints, 100);
}

}  // namespace
