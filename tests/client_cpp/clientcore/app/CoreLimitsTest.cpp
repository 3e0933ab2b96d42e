// The core's responsible-gaming limits: when a change request goes out, what
// it carries, and how an accepted change updates the cache; and the web page
// addresses the core builds.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "common/config/QtHelpers.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"

namespace corelimitstest {

using Poker::CPlayerLimitsInfo;
using tvl::base::CStringUtf8;

using CCore = apptest::CQuietCore;

class LimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        Poker::common::CPokerConfiguration::instance()->setProperty("useResponsibleGaming", true);
        core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        core.dataModel()->credentials().markLoggedIn();
    }
    void TearDown() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("useResponsibleGaming", false);
    }

    std::vector<std::shared_ptr<Poker::CMessage>> sent() {
        std::vector<std::shared_ptr<Poker::CMessage>> requests;
        core.dataModel()->dispatcher().collectRequestsOfType(412, requests);
        return requests;
    }
    std::shared_ptr<Poker::CMessage> last() {
        std::shared_ptr<Poker::CMessage> newest;
        for (const auto& m : sent())
            if (!newest || m->getId() > newest->getId())
                newest = m;
        return newest;
    }
    long long lastValue() { return Poker::cdm::fieldValue<long long>(*last(), "value"); }
    // The server accepts the last request.
    void accept() { core.applyPlayerLimitsRequest(*last()); }

    CCore core;
};

TEST_F(LimitsTest, AmountLimitsAreSentOnlyWhenTheyChange) {
    EXPECT_TRUE(core.setDepositLimit(true, 'P', 500, nullptr));
    EXPECT_EQ(lastValue(), 500);
    accept();
    EXPECT_EQ(core.getPlayerLimits('P').getLimit(CPlayerLimitsInfo::LIMIT_DEPOSIT).amount, 500);
    EXPECT_FALSE(core.setDepositLimit(true, 'P', 500, nullptr)) << "the same limit again sends nothing";
    EXPECT_FALSE(core.setCashTableLimit(false, 'P', 0, nullptr)) << "switching off a limit that is off sends nothing";
    EXPECT_TRUE(core.setDepositLimit(false, 'D', 0, nullptr)) << "nothing cached for D: the request goes out";

    CPlayerLimitsInfo cached;
    cached.limits[CPlayerLimitsInfo::LIMIT_CASH_TABLE].amount = 100;
    core.setPlayerLimitsRecord(cached);
    EXPECT_TRUE(core.setCashTableLimit(true, 'P', 200, nullptr));
    EXPECT_EQ(lastValue(), 200);
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(LimitsTest, SelfRestrictionSecondsAreRoundedUpToWholeHours) {
    const std::pair<std::int32_t, std::int64_t> cases[] = {{1, 1}, {59, 1}, {3600, 1}, {3601, 2}, {5400, 2}, {86400, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(Poker::cc::CCoreAppManager::selfRestrictionHours(c.first), c.second) << c.first << " seconds";

    EXPECT_TRUE(core.setSelfRestriction(true, 'P', 5400, nullptr));
    EXPECT_EQ(lastValue(), 2) << "an hour and a half is two hours, not one";
    accept();
    const CPlayerLimitsInfo::LimitEntry item = core.getPlayerLimits('P').getLimit(CPlayerLimitsInfo::LIMIT_SELF_RESTRICTION);
    EXPECT_EQ(Poker::timeDiff(item.end, item.start), 7200);
    EXPECT_FALSE(core.setSelfRestriction(true, 'P', 5400, nullptr)) << "the same period is not sent twice";
    EXPECT_TRUE(core.setSelfRestriction(false, 'P', 0, nullptr)) << "switching off always sends";
}

TEST_F(LimitsTest, AcceptedChangesUpdateTheCacheAndNothingGoesOutWhenOff) {
    auto request = apptest::message("ClientChangePlayerLimits");
    Poker::cdm::setField(*request, "operation", 7);
    Poker::cdm::setField(*request, "active", true);
    Poker::cdm::setField(*request, "moneyType", static_cast<int>('X'));
    core.applyPlayerLimitsRequest(*request);
    EXPECT_EQ(core.getPlayerLimits('X').moneyType, 'X');
    EXPECT_TRUE(core.getPlayerLimits('X').limits.empty());
    EXPECT_EQ(core.getPlayerLimits('D').moneyType, 'D');
    EXPECT_EQ(core.getPlayerLimits('D').playerId, 0u);

    core.dataModel()->credentials().setAuthorised(false);
    EXPECT_FALSE(core.setDepositLimit(true, 'P', 10, nullptr)) << "nobody logged in";
    core.dataModel()->credentials().setAuthorised(true);
    Poker::common::CPokerConfiguration::instance()->setProperty("useResponsibleGaming", false);
    EXPECT_FALSE(core.setDepositLimit(true, 'P', 10, nullptr)) << "the product switch is off";
    EXPECT_TRUE(sent().empty());
}

TEST(WebPagesTest, TheSessionGoesOnlyToTrustedHttpsPages) {
    apptest::app();
    CCore core;
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    core.dataModel()->setSessionToken("secret-session");
    const std::string plain = core.buildWebPageUrl("http://example.com/page", {{"a", "b@c"}, {"", "x"}, {"k", ""}}).c_str();
    EXPECT_EQ(plain.find("secret-session"), std::string::npos);
    EXPECT_NE(plain.find("a=b%40c"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("k="), std::string::npos) << "a pair with an empty value is skipped";
    const std::string file = core.buildWebPageUrl("file:///tmp/page.html").c_str();
    EXPECT_NE(file.find("playerId=0"), std::string::npos) << file;
    EXPECT_EQ(file.find("secret-session"), std::string::npos) << "local files never get the session";
}


std::vector<std::string> g_openedPages;
void recordOpenedPage(const QUrl& url) { g_openedPages.push_back(url.toString().toStdString()); }

TEST(WebPagesTest, OnlyWebPagesAndMailReachTheDesktopAndTheClubIconNeedsAModel) {
    apptest::app();
    const Poker::common::TUrlOpener previous = Poker::common::setUrlOpener(&recordOpenedPage);
    g_openedPages.clear();
    CCore core;
    QImage icon;
    EXPECT_FALSE(core.getClubProductIcon(7, icon)) << "no data model, no store";
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    EXPECT_FALSE(core.getClubProductIcon(7, icon)) << "an unknown product has no icon";
    core.openWebPage("https://example.com/help", {});
    core.openWebPage("file:///etc/passwd", {});
    core.openWebPage("poker://table/1", {});
    Poker::cc::openUrlInBrowser("mailto:support@example.com");
    Poker::common::setUrlOpener(previous);
    ASSERT_EQ(g_openedPages.size(), 2u) << ::testing::PrintToString(g_openedPages);
    EXPECT_EQ(g_openedPages[0].rfind("https://example.com/help", 0), 0u);
    EXPECT_EQ(g_openedPages[1], "mailto:support@example.com");
}

}  // namespace corelimitstest

namespace corelimitstest {

TEST_F(LimitsTest, ResultRepliesMarkNewAccountsAndDropExtraPageParametersWhenAsked) {
    auto result = [](const char* requestType, std::int32_t code) {
        auto n = apptest::note(Poker::cdm::ntResponse);
        auto reply = apptest::message("Result");
        Poker::cdm::setField(*reply, "resultCode", code);
        n->setMessage(reply);
        n->setRequest(apptest::message(requestType));
        n->setTag("lobby");
        return n;
    };
    core.setExtraUrlParameter("utm", "a");
    core.setExtraUrlParameter("ref", "b");
    core.setExtraUrlParameter("utm", "c");
    core.setExtraUrlParameter("", "ignored");
    EXPECT_EQ(core.extraUrlParameters(), (Poker::cc::CUrlParameters{{"utm", "c"}, {"ref", "b"}}));
    core.onNotification(result("GetBalance", 1).get());
    EXPECT_EQ(core.extraUrlParameters().size(), 2u);
    core.onNotification(result("GetBalance", 5).get());
    EXPECT_TRUE(core.extraUrlParameters().empty()) << "result code 5 drops them";

    EXPECT_FALSE(core.isNewAccount());
    core.onNotification(result("Register", 0).get());
    EXPECT_TRUE(core.isNewAccount());

    while (core.dataModel()->notificationQueue().pop()) {
    }
    core.setDisplayMoneyType('P');
    EXPECT_EQ(QSettings().value("Lobby/DisplayMoneyType").toInt(), 'P');
    auto n = core.dataModel()->notificationQueue().pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->getKind(), static_cast<std::uint32_t>(Poker::cdm::ntLocaleChanged));
}

// The banner place's page: from the place itself, the given address or the
// server option; the place is always one path step.
TEST(WebPagesTest, BannerPlacesAreOneStepOfTheirEndpoint) {
    apptest::app();
    CCore core;
    EXPECT_TRUE(core.getBannerUrl("top", "", "", {}).empty()) << "no data model, no endpoint";
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    configtest::builtInTexts();
    configtest::Doc doc(
        R"(<config><custom-options>)"
        R"(<option name="BannerPlaceURL" value="https://banners.example/%option-path%/show"/>)"
        R"(<option name="SideBanners" value="places/" endpoint="banners"/>)"
        R"(</custom-options><rate-table/><reserved-endpoints><endpoints type="banners">)"
        R"(<endpoint value="side.example"/></endpoints></reserved-endpoints></config>)");
    core.dataModel()->miniConfig().configure(doc.root, 1);
    Poker::common::CPokerConfiguration& config = *Poker::common::CPokerConfiguration::instance();
    const CStringUtf8 bonus = config.bonusCode();
    config.setProperty("bonusCode", QString());

    const struct {
        const char* place;
        const char* url;
        const char* option;
        const char* expected;  // the address before its query; "" for none
    } cases[] = {
        {"lobby-top", "", "", "https://banners.example/lobby-top/show"},
        {"lobby-top", "", "SideBanners", "https://side.example/places/lobby-top"},
        {"lobby-top", "https://given.example/b/", "SideBanners", "https://given.example/b/lobby-top"},
        {"https://full.example/page", "https://given.example/b/", "", "https://full.example/page"},
        {"a/../../admin", "", "", "https://banners.example/a%2F..%2F..%2Fadmin/show"},
        {"..", "", "", ""},
        {".", "https://given.example/b/", "", ""},
        {"", "", "", ""},
        {"lobby-top", "", "NoSuchOption", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.place) + " | " + k.url + " | " + k.option);
        const std::string url = core.getBannerUrl(k.place, k.url, k.option, {{"size", "big"}}).c_str();
        EXPECT_EQ(url.substr(0, url.find('?')), k.expected);
        if (*k.expected != '\0') {
            EXPECT_NE(url.find("size=big"), std::string::npos) << url;
            EXPECT_EQ(url.find("bonusCode"), std::string::npos) << url;
        }
    }
    config.setProperty("bonusCode", QString("WELCOME"));
    const std::string withBonus = core.getBannerUrl("lobby-top", "", "", {}).c_str();
    EXPECT_NE(withBonus.find("bonusCode=WELCOME"), std::string::npos) << withBonus;
    config.setProperty("bonusCode", QString::fromUtf8(bonus.c_str()));
}

TEST(CoreStateTest, TheTableFlagAndTheTournamentEntriesOfAPlayer) {
    apptest::app();
    CCore core;
    EXPECT_FALSE(core.setTableFlag(true));
    EXPECT_TRUE(core.setTableFlag(true));
    EXPECT_TRUE(core.tableFlag());
    EXPECT_TRUE(core.setTableFlag(false));
    EXPECT_FALSE(core.tableFlag());
    EXPECT_FALSE(core.tableCompanionFlag());

    std::vector<Poker::CPlayerInTournamentInfo> entries(1);
    entries[0].nick = "kept";
    core.getTournamentItems(1, 7, entries);
    ASSERT_EQ(entries.size(), 1u) << "no data model: the list stays";
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    auto entry = [](std::uint32_t player, std::uint64_t index) {
        Poker::CPlayerInTournamentInfo p;
        p.id = player;
        p.plEntryIdx = index;
        p.updateKind = 1;
        return p;
    };
    core.dataModel()->tournaments().setTournamentPlayers(1, {entry(5, 0), entry(7, 0), entry(7, 1)});
    core.getTournamentItems(1, 9, entries);
    ASSERT_EQ(entries.size(), 1u) << "a player without entries leaves the list as it was";
    EXPECT_EQ(std::string(entries[0].nick.c_str()), "kept");
    core.getTournamentItems(2, 7, entries);
    ASSERT_EQ(entries.size(), 1u) << "so does an unknown tournament";
    core.getTournamentItems(1, 7, entries);
    ASSERT_EQ(entries.size(), 2u);
    for (const auto& e : entries)
        EXPECT_EQ(e.id, 7u);
}

}  // namespace corelimitstest
