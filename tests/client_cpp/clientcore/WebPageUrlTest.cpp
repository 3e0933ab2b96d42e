// Web page addresses: which ones carry the session and the client's
// parameters, and that no text can add parameters of its own.

#include "clientcore/WebPageUrl.h"

#include <string>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "common/config/MiniConfig.h"

#include <gtest/gtest.h>

using tvl::base::CStringUtf8;

namespace test_webpageurl {

TEST(WebPageUrl, SessionGoesOnlyToHttpsPagesOfTrustedHosts) {
    Poker::CMiniConfig config;
    configtest::builtInTexts();
    configtest::Doc doc(R"(<config><custom-options/><rate-table/>
        <property-str-list name="ClientTrustedHosts"><item value="room.example"/></property-str-list></config>)");
    config.configure(doc.root, 1);

    Poker::cc::CWebPageContext context;
    context.authorization = "T0K";
    context.skin = "blue";
    context.locale = "de";
    context.platform = "desktop";
    context.timeZoneOffsetMinutes = -60;
    context.extraParameters = {{CStringUtf8("ref"), CStringUtf8("srv")}, {CStringUtf8(""), CStringUtf8("x")}};
    const std::string common = "channel=clients&tz=-60&skin=blue&locale=de&client=desktop&design=desktop";
    const struct {
        const char* url;
        std::string expected;
    } cases[] = {
        {"https://room.example/cashier", "https://room.example/cashier?auth=T0K&" + common + "&ref=srv"},
        {"https://ROOM.example/p?locale=ru&a=1", "https://room.example/p?a=1&auth=T0K&" + common + "&ref=srv"},
        {"http://room.example/cashier", "http://room.example/cashier?" + common + "&ref=srv"},
        {"http://localhost:8080/x", "http://localhost:8080/x?" + common + "&ref=srv"},
        {"https://127.0.0.1/x", "https://127.0.0.1/x?" + common + "&ref=srv"},
        {"poker://lobby/page", "poker://lobby/page?" + common + "&ref=srv"},
        {"file:///tmp/help.html", "file:///tmp/help.html?" + common + "&playerId=0&ref=srv"},
        {"https://elsewhere.example/page", "https://elsewhere.example/page?ref=srv"},
        {"https://room.example.evil.example/", "https://room.example.evil.example/?ref=srv"},
        {"", "http://localhost?" + common + "&ref=srv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(Poker::cc::buildWebPageUrl(config, context, CStringUtf8(c.url), {}).c_str()), c.expected)
            << c.url;
    }

    // Caller values cannot add parameters; an at sign is written %40; empty
    // keys or values are skipped.
    const Poker::cc::CUrlParameters callerParams = {
        {CStringUtf8("email"), CStringUtf8("a@b.c&auth=stolen")}, {CStringUtf8("empty"), CStringUtf8("")}};
    EXPECT_EQ(std::string(Poker::cc::buildWebPageUrl(config, context, CStringUtf8("https://elsewhere.example/p"),
                                                     callerParams).c_str()),
              "https://elsewhere.example/p?email=a%40b.c%26auth%3Dstolen&ref=srv");
}

}  // namespace
