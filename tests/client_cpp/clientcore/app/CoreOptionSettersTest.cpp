// The core's option setters: what reaches the server, when, and what is kept
// per player in the settings store.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/records/AccountRecords.h"
#include "tvl/Core/Exception.h"

namespace optionsetterstest {

using tvl::base::CStringUtf8;

struct CCore : apptest::CQuietCore {
    void updateTableHotKeys() override { ++hotKeyUpdates; }
    int hotKeyUpdates = 0;
};

class OptionSettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        QSettings().remove("RunItTwice");
        core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        core.dataModel()->credentials().markLoggedIn();
    }

    // The options sent so far, oldest first, as "key=value".
    std::vector<std::string> sent() {
        std::vector<std::shared_ptr<Poker::CMessage>> requests;
        core.dataModel()->dispatcher().collectRequestsOfType(385, requests);
        std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
        std::vector<std::string> out;
        for (const auto& r : requests)
            for (const auto& o : Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*r, "optionsList"))
                out.push_back(std::string(o.key.c_str()) + "=" + o.value.c_str());
        return out;
    }

    CCore core;
};

TEST_F(OptionSettersTest, TurningOneStraddleOnSendsTheOtherWhenItIsCleared) {
    core.setNoStraddle(true);
    EXPECT_EQ(sent(), std::vector<std::string>{"NoStraddle=1"});
    core.setAutoStraddle(true);
    EXPECT_FALSE(core.isNoStraddle());
    EXPECT_EQ(sent(), (std::vector<std::string>{"NoStraddle=1", "AutoStraddle=1", "NoStraddle=0"}))
        << "the server must learn that no-straddle is off too";
    core.setAutoStraddle(true);
    EXPECT_EQ(sent().size(), 3u) << "an unchanged value sends nothing";
    core.setAutoStraddle(false);
    EXPECT_EQ(sent().back(), "AutoStraddle=0");
    EXPECT_EQ(sent().size(), 4u) << "switching one off leaves the other alone";
}

TEST_F(OptionSettersTest, ServerBoolsAreSentOnChangeOrWhileAnOldGlobalKeyRemains) {
    core.setRunItTwice(false);
    EXPECT_TRUE(sent().empty());
    QSettings().setValue("RunItTwice", 1);
    core.setRunItTwice(false);
    EXPECT_EQ(sent(), std::vector<std::string>{"RunItTwice=0"});
    QSettings().remove("RunItTwice");
    core.setShowRatesSliderButtons(false);
    EXPECT_EQ(sent().back(), "ShowRatesSliderButtons=0");
    EXPECT_FALSE(core.isShowRatesSliderButtons());

    core.dataModel()->credentials().setAuthorised(false);
    core.setShowRatesSliderButtons(true);
    core.setAutoStraddle(true);
    EXPECT_EQ(sent().size(), 2u) << "nothing is sent while nobody is logged in";
    EXPECT_FALSE(core.isShowRatesSliderButtons()) << "nor is the option changed";
}

TEST_F(OptionSettersTest, PerPlayerListsAreStoredAscendingAndTheFlagOnAvatarIsAnnounced) {
    core.setHidePlayerAvatar(12, true);
    core.setHidePlayerAvatar(5, true);
    const QString key = "PlayerSpecificOptions/0/HidePlayerAvatar";
    EXPECT_EQ(QSettings().value(key).toString(), "5,12");
    core.setHidePlayerAvatar(12, false);
    core.setHidePlayerAvatar(5, false);
    EXPECT_EQ(QSettings().value(key).toString(), "");

    core.setDisplayFlagOnAvatar(false);
    core.setDisplayFlagOnAvatar(false);
    std::size_t announced = 0;
    while (auto n = core.dataModel()->notificationQueue().pop())
        announced += n->getKind() == 75 ? 1 : 0;
    EXPECT_EQ(announced, 1u);
}

}  // namespace optionsetterstest

namespace optionsetterstest {

// The core answers the lobby's log-in refusals for every sink's request.
TEST_F(OptionSettersTest, TheCoreRecognisesTheLobbysLogInRefusals) {
    auto reply = [](std::int32_t code, const char* tag) {
        auto n = apptest::note(Poker::cdm::ntResponse);
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", code);
        n->setMessage(result);
        n->setRequest(apptest::message("Login"));
        n->setTag(tag);
        n->setRequester(12345);  // some form's sink, not the core's
        return n;
    };
    using Test = bool (Poker::cc::CCoreAppManager::*)(const Poker::cdm::CNotification*);
    const std::pair<Test, std::int32_t> cases[] = {
        {&Poker::cc::CCoreAppManager::isLoginFailedActivationRequired, 7},
        {&Poker::cc::CCoreAppManager::isLoginFailedTfaRequired, 10},
        {&Poker::cc::CCoreAppManager::isLoginFailedPasswordResetRequired, 14},
        {&Poker::cc::CCoreAppManager::isLoginFailedPasswordValidityExpired, 15},
        {&Poker::cc::CCoreAppManager::isLoginFailedRegistrationRequired, 16},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE((core.*c.first)(reply(c.second, "lobby").get())) << c.second;
        EXPECT_FALSE((core.*c.first)(reply(c.second, "game").get())) << c.second << " from a game server";
        EXPECT_FALSE((core.*c.first)(reply(c.second + 100, "lobby").get())) << c.second + 100;
    }
    EXPECT_EQ(core.getHandlerOverrideMask(), 0xAA004u);
    EXPECT_FALSE(core.isLoginFailed(reply(3, "lobby").get())) << "without phone log-in the forms handle it";
}

}  // namespace optionsetterstest

namespace optionsetterstest {

TEST_F(OptionSettersTest, FavouritesAreSentAsTheirTextAndTablesAreAnnounced) {
    core.setFavoriteSeat(9, 5);
    core.setFavoriteSeat(6, 2);
    EXPECT_EQ(sent().back(), "FavoriteSeat=6:2 9:5");
    core.setFavoriteSeat(9, 255);
    EXPECT_EQ(sent().back(), "FavoriteSeat=6:2");
    core.addFavoriteTable(40);
    core.addFavoriteTable(12);
    core.addFavoriteTable(0);
    EXPECT_EQ(sent().back(), "FavoriteTable=12;40") << "table 0 is never a favourite";
    core.removeFavoriteTable(40);
    EXPECT_EQ(sent().back(), "FavoriteTable=12");
    std::size_t announced = 0;
    while (auto n = core.dataModel()->notificationQueue().pop())
        announced += n->getKind() == 106 ? 1 : 0;
    EXPECT_EQ(announced, 4u);

    Poker::cc::CFavoriteSeats seats;
    seats.fromText("6:2 bad 9:x 10:3");
    EXPECT_EQ(seats.toText(), "6:2 10:3");
    QSettings().setValue("FavoriteTable", "7;3");
    Poker::cc::CFavoriteTables tables;
    tables.fromText("");
    EXPECT_EQ(tables.toText(), "3;7") << "an empty server value reads the old global key";
    QSettings().remove("FavoriteTable");
}

TEST_F(OptionSettersTest, LoadingGameOptionsTakesStoredValuesAndDefaultsAndSendsNothing) {
    QSettings settings;
    for (const char* key : {"UseFoldAsFastFold", "DisplayFlagOnAvatar", "Lobby/DisplayMoneyType", "Animation"})
        settings.remove(key);
    settings.setValue("RunItTwice", true);
    settings.setValue("Lobby/DisplayMoneyType", static_cast<int>('Z'));
    settings.sync();
    const char before = core.dataModel()->getSelectedMoneyType();
    core.loadGameOptions();
    EXPECT_TRUE(core.isRunItTwice());
    EXPECT_FALSE(core.isUseFoldAsFastFold());
    EXPECT_TRUE(core.isDisplayFlagOnAvatar());
    EXPECT_EQ(core.isAnimation(),
              core.dataModel()->miniConfig().getBool(Poker::EMiniOption::Animation))
        << "an absent key takes the server's default";
    EXPECT_EQ(core.dataModel()->getSelectedMoneyType(), before) << "a money type the room does not offer is ignored";
    EXPECT_TRUE(sent().empty()) << "loading sends nothing";
    settings.remove("RunItTwice");
    settings.remove("Lobby/DisplayMoneyType");
}

}  // namespace optionsetterstest

namespace optionsetterstest {

TEST_F(OptionSettersTest, KeepsTheTablesThatWantAttentionAndTheActingTable) {
    using Entries = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    core.setTableAttention(0, 5);
    EXPECT_EQ(core.hotKeyUpdates, 0) << "table 0 is ignored, without the hook";
    core.setTableAttention(7, 2);
    core.setTableAttention(3, 1);
    core.setTableAttention(7, 4);
    EXPECT_EQ(core.tableAttention(), (Entries{{7, 4}, {3, 1}}));
    core.setTableAttention(7, 0);
    core.setTableAttention(9, 0);
    EXPECT_EQ(core.tableAttention(), (Entries{{3, 1}}));
    EXPECT_EQ(core.hotKeyUpdates, 5);

    core.hotKeyUpdates = 0;
    core.setActingTable(7, false);
    EXPECT_EQ(core.hotKeyUpdates, 0) << "nothing was acting";
    core.setActingTable(7, true);
    core.setActingTable(9, false);
    EXPECT_EQ(core.actingTableId(), 7u);
    core.setActingTable(7, false);
    EXPECT_EQ(core.actingTableId(), 0u);
    EXPECT_EQ(core.hotKeyUpdates, 2);
}

}  // namespace optionsetterstest

namespace optionsetterstest {

TEST_F(OptionSettersTest, AppliesTheServersOptionListAndDropsOldCopiesOnceConfirmed) {
    auto answer = apptest::message("CustomOptionsList");
    for (const auto& kv : std::vector<std::pair<const char*, const char*>>{{"RunItTwice", " 1 "},
                                                                           {"NoStraddle", "1"},
                                                                           {"HideLoginMessage", "1"},
                                                                           {"PlayerCustomSubRate", "7"},
                                                                           {"FavoriteTable", "5;2"},
                                                                           {"SomethingNew", "x"}})
        Poker::cdm::addRecordListItem(*answer, "optionsList", Poker::CPlayerOptionInfo(kv.first, kv.second));
    auto n = apptest::note(Poker::cdm::ntResponse);
    n->setRequest(apptest::message("GetFullPlayerOptionsList"));
    n->setMessage(answer);
    n->setRequester(Poker::cc::requesterOf(&core));
    core.onNotification(n.get());
    EXPECT_TRUE(core.isRunItTwice()) << "the value is trimmed before it is read";
    EXPECT_TRUE(core.isNoStraddle());
    EXPECT_FALSE(core.showLoginMessage());
    EXPECT_EQ(core.playerCustomSubRate(), 7);
    EXPECT_EQ(core.favoriteTables().toText(), "2;5");
    EXPECT_TRUE(sent().empty()) << "applying the server's list sends nothing back";

    // A list asked for by a form is the form's.
    auto other = apptest::note(Poker::cdm::ntResponse);
    auto otherAnswer = apptest::message("CustomOptionsList");
    Poker::cdm::addRecordListItem(*otherAnswer, "optionsList", Poker::CPlayerOptionInfo("RunItTwice", "0"));
    other->setRequest(apptest::message("GetFullPlayerOptionsList"));
    other->setMessage(otherAnswer);
    other->setRequester(999);
    core.onNotification(other.get());
    EXPECT_TRUE(core.isRunItTwice());

    // The server confirms a set: the old global copy goes.
    QSettings().setValue("RunItTwice", 1);
    core.setRunItTwice(false);
    std::vector<std::shared_ptr<Poker::CMessage>> requests;
    core.dataModel()->dispatcher().collectRequestsOfType(385, requests);
    ASSERT_EQ(requests.size(), 1u);
    auto ok = apptest::message("Result");
    Poker::cdm::setField(*ok, "resultCode", 0);
    auto confirmed = apptest::note(Poker::cdm::ntResponse);
    confirmed->setRequest(requests[0]);
    confirmed->setMessage(ok);
    confirmed->setRequester(Poker::cc::requesterOf(&core));
    core.onNotification(confirmed.get());
    EXPECT_FALSE(QSettings().contains("RunItTwice"));
}

}  // namespace optionsetterstest

namespace optionsetterstest {

TEST_F(OptionSettersTest, NotesGoToTheServerAsEscapedXmlAndComeBackWhole) {
    EXPECT_TRUE(core.setPlayerNote(77, "Bob", "bluffs <always> & \"often\""));
    EXPECT_FALSE(core.setPlayerNote(77, "Bob", "bluffs <always> & \"often\"")) << "the same text sends nothing";
    ASSERT_EQ(sent().size(), 1u);
    const std::string value = sent()[0].substr(sent()[0].find('=') + 1);
    Poker::cc::CPlayerNote back;
    back.fromXml(value.c_str());
    EXPECT_EQ(back.getPlayerId(), 77u);
    EXPECT_EQ(back.getNote(), "bluffs <always> & \"often\"");
    EXPECT_EQ(core.findPlayerNote(77)->getPendingSaves(), 1);
    EXPECT_THROW(back.fromXml("<other/>"), tvl::base::EException);
    EXPECT_EQ(Poker::cc::CPlayerNote::idFromKey("player_note_12"), 12u);
    EXPECT_EQ(Poker::cc::CPlayerNote::idFromKey("player_note_x"), 0u);

    core.setAutoRebuy(true, 10, 50);
    core.setAutoRebuy(true, 10, 60);
    const auto all = sent();
    EXPECT_EQ(std::vector<std::string>(all.end() - 4, all.end()),
              (std::vector<std::string>{"AutoRebuyEnabled=1", "AutoRebuyMinLimitInBb=10", "AutoRebuyAmountInBb=50",
                                        "AutoRebuyAmountInBb=60"}));
    core.removePlayerNote(77);
    core.removePlayerNote(77);
    EXPECT_EQ(sent().size(), all.size() + 1) << "removing a note that is not there sends nothing";
}

}  // namespace optionsetterstest
