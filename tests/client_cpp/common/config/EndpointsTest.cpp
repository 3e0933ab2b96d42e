#include <gtest/gtest.h>

#include <string>

#include <QtCore/QString>
#include <QtCore/QUrl>

#include "ConfigTestUtil.h"
#include "common/config/MiniConfig.h"
#include "common/config/TextHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace endpoints_test {

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

void load(CMiniConfig& c, const std::string& body, const std::string& options) {
    Doc doc("<config><custom-options>" + options + "</custom-options><rate-table/>" + body + "</config>");
    c.configure(doc.root, 1);
}

const char* kEndpoints = R"(
  <reserved-endpoints>
    <endpoint value="https://update-b.example"/><endpoint value="https://update-a.example"/>
    <endpoints type="web"><endpoint value="https://any.example/"/></endpoints>
    <endpoints type="web" platform="macosx"><endpoint value="https://mac.example/" ping="/ping"/>
      <endpoint value="https://mac2.example"/></endpoints>
    <endpoints type="zz" platform="macosx"><endpoint value="https://z.example"/></endpoints>
    <endpoints type="api" platform="any"><endpoint value="api.example"/></endpoints>
    <endpoints type="win" platform="windows"><endpoint value="https://win.example"/></endpoints>
    <endpoints type="blank"><endpoint value=""/></endpoints>
  </reserved-endpoints>)";

const char* kOptions = R"(<option name="AccountURL" value="/account" endpoint="web"/>
  <option name="SupportURL" value="https://help.example/x"/>
  <option name="RulesURL" value="rules"/>
  <option name="ApiURL" value="v2?lang=en" endpoint="api"/>
  <option name="AvatarURL" value="img" endpoint="nothing"/>)";

}  // namespace

TEST(Endpoints, BuildUrlJoinsPathsAndQueries) {
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"https://a.example/", "/x", "https://a.example/x"},
        {"https://a.example", "x", "https://a.example/x"},
        {"https://a.example/?q=1", "x", "https://a.example/?q=1x"},
        {"https://a.example/p/%option-path%?lang=en", "page?id=3", "https://a.example/p/page?id=3&lang=en"},
        {"", "https://b.example/y", "https://b.example/y"},
        {"", "y", ""},
        {"a.example", "x", "https://a.example/x"},
        {"https://a.example", "", "https://a.example/"},
        {"https://a.example/", "/", "https://a.example/"},
        {"https://a.example/?a=1", "?b=2", "https://a.example/?a=1&b=2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMiniConfig::buildUrl(CStringUtf8(c.base), CStringUtf8(c.path)), CStringUtf8(c.url))
            << c.base << " + " << c.path;
}

TEST(Endpoints, GroupsByPlatformAndOptions) {
    CMiniConfig c;
    load(c, kEndpoints, kOptions);
    const auto endpoints = c.getEndpoints();
    ASSERT_EQ(endpoints.size(), 3u);
    EXPECT_EQ(endpoints[0].name, CStringUtf8("web"));  // the platform group replaces the any-platform one
    EXPECT_EQ(endpoints[0].urls.size(), 2u);
    EXPECT_EQ(endpoints[1].name, CStringUtf8("zz"));   // platform groups come first, whatever their names
    EXPECT_EQ(endpoints[2].name, CStringUtf8("api"));
    EXPECT_EQ(c.getReservedEndpoints(),
              (std::vector<CStringUtf8>{CStringUtf8("https://update-a.example"), CStringUtf8("https://update-b.example")}));

    EXPECT_EQ(c.getEndpointUrl(CStringUtf8("AccountURL"), false), CStringUtf8("https://mac.example/account"));
    EXPECT_EQ(c.getEndpointUrl(CStringUtf8("SupportURL"), false), CStringUtf8("https://help.example/x"));
    EXPECT_EQ(c.getEndpointUrl(CStringUtf8("RulesURL"), false), CStringUtf8(""));
    EXPECT_EQ(c.getEndpointUrl(CStringUtf8("ApiURL"), false), CStringUtf8("https://api.example/v2?lang=en"));
    EXPECT_EQ(c.getEndpointUrl(CStringUtf8("AccountURL"), true), CStringUtf8(""));

    const auto pairs = c.getEndpointUrls(CStringUtf8("AccountURL"));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].second, CStringUtf8("https://mac.example/ping"));
    EXPECT_EQ(pairs[1].second, CStringUtf8("https://mac2.example/"));
    const auto full = c.getEndpointUrls(CStringUtf8("SupportURL"));
    ASSERT_EQ(full.size(), 1u);
    EXPECT_TRUE(full[0].second.empty());

    // Availability states survive a reload for unchanged addresses.
    CMiniConfig::Endpoint web = c.getEndpoint(CStringUtf8("web"));
    web.urls[1].tested = true;
    web.urls[1].available = true;
    c.applyEndpointState(web);
    EXPECT_EQ(c.getEndpointBaseUrl(CStringUtf8("web"), true), CStringUtf8("https://mac2.example"));
    EXPECT_EQ(c.selectEndpointUrl(CStringUtf8("web")).url, CStringUtf8("https://mac2.example"));
    load(c, kEndpoints, kOptions);
    EXPECT_TRUE(c.getEndpoint(CStringUtf8("web")).urls[1].available);
    EXPECT_EQ(c.selectEndpointUrlForOption(CStringUtf8("AccountURL")).url, CStringUtf8("https://mac2.example"));
    EXPECT_TRUE(c.getEndpoint(CStringUtf8("none")).urls.empty());

    // The avatar base falls back to the plain option.
    load(c, std::string(kEndpoints) + R"(<property-str name="AvatarUrl" value="https://img.example/a"/>)", kOptions);
    EXPECT_EQ(c.getAvatarUrl(), CStringUtf8("https://img.example/a/"));
}

TEST(Endpoints, BrokenGroupsEmptyTheTableAndPlatformReservedListWins) {
    CMiniConfig c;
    load(c, R"(<reserved-endpoints><endpoints type="a"><endpoint value="https://a"/></endpoints>
                 <endpoints><endpoint value="https://b"/></endpoints><endpoint value="x"/></reserved-endpoints>
               <reserved-endpoints-macosx/>)",
         "");
    EXPECT_TRUE(c.getEndpoints().empty());
    EXPECT_TRUE(c.getReservedEndpoints().empty());
}

TEST(Endpoints, TrustedHostsAndUrls) {
    CMiniConfig c;
    load(c, R"(<property-str-list name="ClientTrustedHosts"><item value="Pay.Example.com"/></property-str-list>)", "");
    EXPECT_TRUE(c.isTrustedHost(CStringUtf8("LOCALHOST")));
    EXPECT_TRUE(c.isTrustedHost(CStringUtf8("pay.EXAMPLE.com")));
    EXPECT_FALSE(c.isTrustedHost(CStringUtf8("evil.example")));
    const struct {
        const char* url;
        bool trusted;
    } urls[] = {
        {"https://pay.example.com/cashier", true},
        {"HTTPS://Pay.Example.com:443/x?y", true},
        {"https://user@pay.example.com/", true},
        {"http://pay.example.com/", false},
        {"https://pay.example.com.evil.example/", false},
        {"https://evil.example/?h=pay.example.com", false},
        {"file:///etc/passwd", false},
        {"poker://anything", false},
        {"https://localhost/", false},
        {"https://127.0.0.1/", false},
        {"pay.example.com", false},
        // A browser opens the host before a backslash, not the one after "@".
        {"https://evil.example\\@pay.example.com/", false},
        {"https://evil.example\\.pay.example.com/", false},
        {"https://pay.example.com /", false},
        {"https://pay.example.com/?path=a\\b", true},
    };
    for (const auto& u : urls) EXPECT_EQ(c.isTrustedUrl(CStringUtf8(u.url)), u.trusted) << u.url;
}

TEST(Endpoints, TrustedParsedUrls) {
    CMiniConfig c;
    load(c, R"(<property-str-list name="ClientTrustedHosts"><item value="Pay.Example.com"/></property-str-list>)", "");
    const struct {
        const char* url;
        bool trusted;
    } urls[] = {
        {"https://pay.example.com/cashier", true},
        {"HTTPS://PAY.example.COM:8443/x?y#z", true},
        {"https://user:pw@pay.example.com/", true},
        {"http://pay.example.com/", false},
        {"https://pay.example.com.evil.example/", false},
        {"https://evil.example/?h=pay.example.com", false},
        {"file:///etc/passwd", false},
        {"poker://pay.example.com", false},
        {"https://localhost/", false},
        {"https:///no-host", false},
        {"pay.example.com", false},
        {"https://evil.example\\@pay.example.com/", false},
    };
    for (const auto& u : urls) EXPECT_EQ(c.isTrustedUrl(QUrl(QString::fromUtf8(u.url))), u.trusted) << u.url;
}

// An empty entry on the list must not make a URL without a host trusted.
TEST(Endpoints, EmptyTrustedHostEntryTrustsNoHostlessUrl) {
    CMiniConfig c;
    load(c, R"(<property-str-list name="ClientTrustedHosts"><item value=""/><item value="pay.example.com"/></property-str-list>)",
         "");
    EXPECT_FALSE(c.isTrustedUrl(CStringUtf8("https:///no-host")));
    EXPECT_FALSE(c.isTrustedUrl(CStringUtf8("https://")));
    EXPECT_FALSE(c.isTrustedUrl(QUrl(QStringLiteral("https:///no-host"))));
    EXPECT_TRUE(c.isTrustedUrl(QUrl(QStringLiteral("https://pay.example.com/"))));
}

}  // namespace endpoints_test
