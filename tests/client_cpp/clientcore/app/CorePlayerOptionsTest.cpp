// The player's table options of the core: bet-size presets, hot keys,
// avatar backlights and chat colour as the server keeps them, the server's
// list applied, confirmations dropping the copies older clients kept, and
// the upload of those copies at log-in.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/PlayerOptionFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/records/AccountRecords.h"
#include "common/records/PromotionRecords.h"

namespace playeroptionstest {

using tvl::base::CStringUtf8;
using Options = std::vector<std::pair<const char*, const char*>>;

struct CCore : apptest::CQuietCore {
    void updateTableHotKeys() override { ++hotKeyUpdates; }
    int hotKeyUpdates = 0;
    using apptest::CQuietCore::startGeoLocation;
    const tvl::base::CStringUtf8& lastGeoReport() const { return m_lastGeoReport; }
};

// Keys of the settings store that the tests write; removed around each test.
const char* const kTouchedKeys[] = {"ChangeCashBtn1PreKey",    "ChangeCashBtn1PostKey",
                                    "ChangeCashBBValue1",      "ChangeCashPercent1",
                                    "TableHotKeys_UseHotKeys", "TableHotKeys_FoldHotKeySequence",
                                    "RunItTwice",              "PlayerSubRate_42",
                                    "PlayerSpecificOptions"};

class PlayerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        clearSettings();
        setSwitch("useChangeCashButtons", true);
        core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
        core.dataModel()->credentials().markLoggedIn();
        core.dataModel()->playerData().setPlayerId(42);
    }

    void TearDown() override {
        clearSettings();
        for (const char* name : {"useChangeCashButtons", "useChatMessagePopups", "useCustomPlayerSubrate",
                                 "useGeoLocationReporting", "useTableFundsToBbConversion"})
            setSwitch(name, false);
    }

    static void clearSettings() {
        QSettings settings;
        for (const char* key : kTouchedKeys)
            settings.remove(key);
    }

    static void setSwitch(const char* name, bool on) {
        Poker::common::CPokerConfiguration::instance()->setProperty(name, on);
    }

    std::vector<std::shared_ptr<Poker::CMessage>> requests() { return apptest::optionRequests(core); }

    // The options sent so far, oldest first, as "key=value" ("-key" for a remove).
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        for (const auto& r : requests()) {
            const bool remove = Poker::cdm::fieldValue<unsigned int>(*r, "operation") == 'R';
            for (const auto& o : Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*r, "optionsList"))
                out.push_back(remove ? "-" + std::string(o.key.c_str())
                                     : std::string(o.key.c_str()) + "=" + o.value.c_str());
        }
        return out;
    }

    // Delivers the server's list as the answer to the core's own request.
    void receive(const Options& options) {
        auto answer = apptest::message("CustomOptionsList");
        for (const auto& kv : options)
            Poker::cdm::addRecordListItem(*answer, "optionsList", Poker::CPlayerOptionInfo(kv.first, kv.second));
        auto n = apptest::note(Poker::cdm::ntResponse);
        n->setRequest(apptest::message("GetFullPlayerOptionsList"));
        n->setMessage(answer);
        n->setRequester(Poker::cc::requesterOf(&core));
        core.onNotification(n.get());
    }

    // Confirms every request sent so far with the result code.
    void confirmAll(std::int32_t code) {
        for (const auto& request : requests()) {
            auto result = apptest::message("Result");
            Poker::cdm::setField(*result, "resultCode", code);
            auto n = apptest::note(Poker::cdm::ntResponse);
            n->setRequest(request);
            n->setMessage(result);
            n->setRequester(Poker::cc::requesterOf(&core));
            core.onNotification(n.get());
        }
    }

    std::size_t announced(std::uint32_t kind) {
        std::size_t count = 0;
        while (auto n = core.dataModel()->notificationQueue().pop())
            count += n->getKind() == kind ? 1 : 0;
        return count;
    }

    CCore core;
};

TEST(PlayerOptionValues, ColourTextsReadAndWriteWithRedInTheLowByte) {
    using Poker::utils::colorFromHexString;
    EXPECT_EQ(colorFromHexString("#112233"), 0xFF332211u) << "alpha 255 without its digits";
    EXPECT_EQ(colorFromHexString("#80112233"), 0x80332211u);
    EXPECT_EQ(colorFromHexString("#abcdef"), 0xFFEFCDABu) << "lower-case digits read too";
    for (const char* bad : {"", "112233", "#11223", "#1122334", "#11223G", "#1122334455"})
        EXPECT_EQ(colorFromHexString(bad), 0u) << bad;

    std::uint32_t colour = 5;
    EXPECT_TRUE(Poker::cc::playeroptions::readColour(" #D3D3D3 ", colour));
    EXPECT_EQ(colour, 0xFFD3D3D3u);
    EXPECT_TRUE(Poker::cc::playeroptions::readColour("ff0000ff", colour)) << "without '#': a hexadecimal number";
    EXPECT_EQ(colour, 0xFF0000FFu);
    colour = 5;
    EXPECT_FALSE(Poker::cc::playeroptions::readColour("grey", colour));
    EXPECT_EQ(colour, 5u) << "a text that does not read leaves the colour";
}

TEST_F(PlayerOptionsTest, ChangedBetSizeFieldsAreSentOneByOneAndOldGlobalCopiesWithThem) {
    Poker::gui::CChangeCashPresets presets = core.getChangeCashButtons();
    presets.m_percents[2] = 45;
    core.setChangeCashButtons(presets);
    EXPECT_EQ(sent(), std::vector<std::string>{"ChangeCashPercent3=45"});

    QSettings().setValue("ChangeCashBtn1PreKey", "cbt.bb");
    presets.m_bbValues[1] = 2.75;
    presets.m_buttons[3].m_postFlopKey = "cbt.percent";
    core.setChangeCashButtons(presets);
    EXPECT_EQ(sent(), (std::vector<std::string>{"ChangeCashPercent3=45", "ChangeCashBtn1PreKey=cbt.min",
                                                "ChangeCashBtn4PostKey=cbt.percent", "ChangeCashBBValue2=2.75"}))
        << "pre-flop keys, post-flop keys, percents, big blinds; a held global key is sent even unchanged";
    EXPECT_EQ(core.getChangeCashButtons().m_bbValues[1], 2.75);

    core.dataModel()->credentials().setAuthorised(false);
    presets.m_percents[0] = 10;
    core.setChangeCashButtons(presets);
    EXPECT_EQ(sent().size(), 4u);
    EXPECT_EQ(core.getChangeCashButtons().m_percents[0], 60) << "nothing changes while nobody is logged in";
}

TEST_F(PlayerOptionsTest, HotKeysGoInTheServersOrderAndTheTablesAreAlwaysTold) {
    core.setTableHotKeys(core.m_tableHotKeys);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(core.hotKeyUpdates, 1) << "the tables refresh even when nothing changed";

    Poker::gui::CTableHotKeys keys = core.m_tableHotKeys;
    keys.m_extraEntryHotKeySequence = "Ctrl+E";
    keys.m_activeFrameColor = 0xFF0000FFu;  // red
    keys.m_useColoredFrames = true;
    keys.m_useMoveCursorOnActiveTable = false;
    core.setTableHotKeys(keys);
    EXPECT_EQ(sent(), (std::vector<std::string>{"TableHotKeys_UseMoveCursorOnActiveTable=0",
                                                "TableHotKeys_UseColoredFrames=1",
                                                "TableHotKeys_ActiveFrameColor=#FF0000",
                                                "TableHotKeys_ExtraEntryHotKeySequence=Ctrl+E"}));
    EXPECT_TRUE(core.m_tableHotKeys == keys);
    EXPECT_EQ(core.hotKeyUpdates, 2);
}

TEST_F(PlayerOptionsTest, BacklightsAreSentWithAlphaAndRemovedByKey) {
    core.setPlayerAvatarBacklight(7, 0x80112233u);
    core.removePlayerAvatarBacklight(9);
    EXPECT_EQ(sent(), (std::vector<std::string>{"player_avatar_backlight_7=#80332211", "-player_avatar_backlight_9"}));
    std::uint32_t colour = 0;
    EXPECT_TRUE(core.getPlayerAvatarBacklight(7, colour));
    EXPECT_EQ(colour, 0x80112233u);
}

TEST_F(PlayerOptionsTest, AChatColourNeedsALevelThatAllowsIt) {
    core.setPlayerChatColor(0xFF00FF00u);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(core.getPlayerChatColor(), 0u) << "the player's level does not allow a colour";

    auto levels = apptest::message("PlayerLevels");
    Poker::CPlayerLevelInfo level;
    level.id = 0;  // the level of a new account
    level.flags = Poker::CPlayerLevelInfo::ALLOW_CHANGE_CHAT_COLOR;
    Poker::cdm::addRecordListItem(*levels, "levels", level);
    core.dataModel()->handlePlayerLevels(core.dataModel()->lobby(), levels);
    core.setPlayerChatColor(0xFF00FF00u);
    core.setPlayerChatColor(0xFF00FF00u);
    EXPECT_EQ(sent(), std::vector<std::string>{"PlayerChatColor=#00FF00"});
    EXPECT_EQ(core.getPlayerChatColor(), 0xFF00FF00u);
}

TEST_F(PlayerOptionsTest, AReceivedStructuredOptionIsRebuiltFromDefaultsAndItsReceivedFields) {
    Poker::gui::CChangeCashPresets mine;
    mine.m_percents[0] = 10;
    mine.m_buttons[2].m_preFlopKey = "cbt.pot";
    core.Poker::gui::CGameOptionsHolder::setChangeCashButtons(mine);
    Poker::gui::CTableHotKeys keys;
    keys.m_useHotKeys = true;
    core.Poker::gui::CGameOptionsHolder::setTableHotKeys(keys);

    receive({{"RunItTwice", "0"}});
    EXPECT_EQ(core.getChangeCashButtons().m_percents[0], 10) << "no bet-size key: the presets stay";
    EXPECT_TRUE(core.m_tableHotKeys.m_useHotKeys) << "no hot-key key: the hot keys stay";

    receive({{"ChangeCashBtn2PreKey", "cbt.pot"},
             {"TableHotKeys_FoldHotKeySequence", "F"},
             {"TableHotKeys_NextFrameColor", "#112233"},
             {"TableHotKeys_InsistentFrameColor", "not a colour"}});
    const Poker::gui::CChangeCashPresets& presets = core.getChangeCashButtons();
    EXPECT_EQ(std::string(presets.m_buttons[1].m_preFlopKey.c_str()), "cbt.pot");
    EXPECT_EQ(std::string(presets.m_buttons[2].m_preFlopKey.c_str()), "cbt.bb") << "back to its default";
    EXPECT_EQ(presets.m_percents[0], 60);
    EXPECT_FALSE(core.m_tableHotKeys.m_useHotKeys);
    EXPECT_EQ(std::string(core.m_tableHotKeys.m_foldHotKeySequence.c_str()), "F");
    EXPECT_EQ(core.m_tableHotKeys.m_nextFrameColor, 0xFF332211u);
    EXPECT_EQ(core.m_tableHotKeys.m_insistentFrameColor, Poker::gui::CTableHotKeys::kDefaultFrameColor);
    EXPECT_TRUE(sent().empty()) << "applying the list sends nothing back";

    setSwitch("useChangeCashButtons", false);
    receive({{"ChangeCashBtn1PreKey", "cbt.allin"}});
    EXPECT_EQ(std::string(core.getChangeCashButtons().m_buttons[0].m_preFlopKey.c_str()), "cbt.min")
        << "without bet-size buttons in the product the presets are not taken";
}

TEST_F(PlayerOptionsTest, ReceivedValuesThatDoNotReadAreSkipped) {
    receive({{"player_avatar_backlight_9", " #80112233 "},
             {"player_avatar_backlight_x", "#80112233"},
             {"player_avatar_backlight_4", "grey"},
             {"PlayerCustomSubRate", "abc"},
             {"AutoRebuyAmountInBb", "60"},
             {"AutoRebuyMinLimitInBb", "1.5"},
             {"PlayerChatColor", "#00FF00"},
             {"player_note_3", "<no-note/>"}});
    std::uint32_t colour = 0;
    EXPECT_TRUE(core.getPlayerAvatarBacklight(9, colour));
    EXPECT_EQ(colour, 0x80332211u);
    EXPECT_FALSE(core.getPlayerAvatarBacklight(4, colour));
    EXPECT_EQ(core.playerCustomSubRate(), -1) << "a sub rate that is no number leaves the field";
    EXPECT_EQ(core.getAutoRebuyAmountInBb(), 60);
    EXPECT_EQ(core.getAutoRebuyMinLimitInBb(), 0);
    EXPECT_EQ(core.getPlayerChatColor(), 0xFF00FF00u) << "the server's colour counts, whatever the level";
    EXPECT_EQ(core.findPlayerNote(3), nullptr);
    EXPECT_EQ(announced(75), 1u);
}

TEST_F(PlayerOptionsTest, ConfirmedSetsDropTheOldLocalCopiesOnlyOnSuccess) {
    QSettings settings;
    settings.setValue("TableHotKeys_UseHotKeys", true);
    settings.setValue("ChangeCashBtn1PostKey", "cbt.34");
    settings.setValue("PlayerSpecificOptions/42/AvatarsBacklight", "7,4278190335");
    settings.setValue("PlayerSpecificOptions/42/AutoRebuyEnabled", true);
    settings.setValue("PlayerSubRate_42", 3);
    settings.sync();
    core.dataModel()->requestCustomOptionsQuery("TableHotKeys_UseHotKeys", true, Poker::cc::requesterOf(&core));
    core.dataModel()->requestCustomOptionsQuery("ChangeCashBtn1PostKey", CStringUtf8("cbt.34"),
                                                Poker::cc::requesterOf(&core));
    core.setPlayerAvatarBacklight(8, 0xFF000000u);
    core.dataModel()->requestCustomOptionsQuery("AutoRebuyEnabled", true, Poker::cc::requesterOf(&core));
    core.dataModel()->requestCustomOptionsQuery("PlayerCustomSubRate", std::int32_t(3), Poker::cc::requesterOf(&core));
    core.setPlayerNote(3, "nick", "folds a lot");

    confirmAll(5);
    EXPECT_EQ(announced(75), 0u) << "a refused set announces nothing";
    ASSERT_NE(core.findPlayerNote(3), nullptr);
    EXPECT_EQ(core.findPlayerNote(3)->getPendingSaves(), 0) << "a refusal still answers the upload";
    EXPECT_TRUE(core.findPlayerNote(3)->isChanged()) << "a refused note stays to be sent again";
    for (const char* key : {"TableHotKeys_UseHotKeys", "ChangeCashBtn1PostKey",
                            "PlayerSpecificOptions/42/AvatarsBacklight", "PlayerSpecificOptions/42/AutoRebuyEnabled",
                            "PlayerSubRate_42"})
        EXPECT_TRUE(QSettings().contains(key)) << key << " stays after a refusal";

    setSwitch("useChangeCashButtons", false);
    confirmAll(0);
    EXPECT_GT(announced(75), 0u);
    for (const char* key : {"TableHotKeys_UseHotKeys", "PlayerSpecificOptions/42/AvatarsBacklight",
                            "PlayerSpecificOptions/42/AutoRebuyEnabled", "PlayerSubRate_42"})
        EXPECT_FALSE(QSettings().contains(key)) << key;
    EXPECT_TRUE(QSettings().contains("ChangeCashBtn1PostKey"))
        << "bet-size copies go only while the product has the buttons";
    EXPECT_FALSE(core.findPlayerNote(3)->isChanged());
}

TEST_F(PlayerOptionsTest, LoadingTheLocalOptionsTakesTheListsAndCarriesOldValuesToTheServer) {
    QSettings settings;
    settings.setValue("PlayerSpecificOptions/42/HidePlayerAvatar", "12,,x");
    settings.setValue("PlayerSpecificOptions/42/QuickSeatingAmountInBb", 30);
    settings.setValue("PlayerSpecificOptions/42/AutoRebuyAmountInBb", 70);
    settings.setValue("ChangeCashBtn1PreKey", "cbt.min");
    settings.setValue("ChangeCashBBValue1", 9.0);
    settings.setValue("ChangeCashBtn1PostKey", "cbt.percent");
    settings.setValue("ChangeCashPercent1", 33);
    settings.setValue("TableHotKeys_FoldHotKeySequence", "Ctrl+F");
    settings.sync();
    core.loadPlayerSpecificOptions();

    EXPECT_TRUE(core.isPlayerAvatarHidden(12));
    EXPECT_TRUE(core.isPlayerAvatarHidden(0)) << "an empty or bad id counts as player 0";
    EXPECT_EQ(core.getQuickSeatingAmountInBb(), 30);
    EXPECT_EQ(settings.value("PlayerSpecificOptions/42/HidePlayerAvatar").toString(), "12,,x")
        << "the list is taken as stored, not written back";
    const Poker::gui::CChangeCashPresets& presets = core.getChangeCashButtons();
    EXPECT_EQ(presets.m_bbValues[0], 2.5) << "a big-blind count counts only for a \"cbt.bb\" button";
    EXPECT_EQ(presets.m_percents[0], 33);
    EXPECT_EQ(sent(), (std::vector<std::string>{"AutoRebuyAmountInBb=70", "ChangeCashBtn1PreKey=cbt.min",
                                                "ChangeCashBtn1PostKey=cbt.percent", "ChangeCashPercent1=33",
                                                "ChangeCashBBValue1=2.5", "TableHotKeys_FoldHotKeySequence=Ctrl+F"}))
        << "held values go to the server, unchanged ones too";
}

TEST_F(PlayerOptionsTest, TheLogInUploadSendsDirtyNotesTheOldSubRateAndValidBacklights) {
    setSwitch("useCustomPlayerSubrate", true);
    // A note made while logged in and not yet confirmed by the server.
    core.onNotification(apptest::note(Poker::cdm::ntAuthorizationStateUpdated).get());
    core.setPlayerNote(3, "nick", "calls too much");
    QSettings settings;
    settings.setValue("PlayerSubRate_42", 12);
    settings.setValue("PlayerSpecificOptions/42/AvatarsBacklight", "7,4278190335;bad;3;,;5,x");
    settings.sync();
    const std::size_t noteSends = sent().size();
    // The core's log-in steps, for the same player again.
    core.onNotification(apptest::note(Poker::cdm::ntAuthorizationStateUpdated).get());

    std::vector<std::string> after = sent();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(noteSends));
    ASSERT_EQ(after.size(), 5u) << ::testing::PrintToString(after);
    EXPECT_EQ(after[0].rfind("player_note_3=", 0), 0u) << "an unconfirmed note goes again";
    EXPECT_EQ(after[1], "PlayerCustomSubRate=12");
    EXPECT_EQ(after[2], "player_avatar_backlight_7=#FFFF0000");
    EXPECT_EQ(after[3], "player_avatar_backlight_0=#00000000") << "an entry of two empty parts reads as zeros";
    EXPECT_EQ(after[4], "player_avatar_backlight_5=#00000000");
    EXPECT_EQ(core.playerCustomSubRate(), 12);
    std::uint32_t colour = 0;
    EXPECT_FALSE(core.getPlayerAvatarBacklight(7, colour)) << "the holder learns backlights from the server's list";
}

TEST_F(PlayerOptionsTest, GeoLocationAndStoreServicesAreMadeOnceAndOnlyWhenTheyCanBe) {
    core.startGeoLocation();
    EXPECT_EQ(core.getGeoLocationProcessor(), nullptr) << "no geo-location switch is on";
    setSwitch("useGeoLocationReporting", true);
    Poker::common::CPokerConfiguration::instance()->setProperty("geoLocationReportingIntervalSeconds", 60u);
    core.startGeoLocation();
    Poker::common::CPokerConfiguration::instance()->setProperty("geoLocationReportingIntervalSeconds", 0u);
    EXPECT_EQ(std::string(core.lastGeoReport().c_str()), "0000-00-00 00:00:00")
        << "reports are rate-limited from the start";
    Poker::cc::CGeoLocationProcessor* geo = core.getGeoLocationProcessor();
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(core.getGeoLocationProcessor(), geo);

    Poker::cc::CInAppPurchasingService* player = core.getInAppPurchasingService();
    Poker::cc::CInAppPurchasingService* clubs = core.getClubsInAppPurchasingService();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(clubs, nullptr);
    EXPECT_NE(player, clubs);
    EXPECT_EQ(core.getInAppPurchasingService(), player);
    EXPECT_NE(core.getClubPurchasingService(), nullptr);
    EXPECT_EQ(core.getClubPurchasingService(), core.getClubPurchasingService());

    CCore bare;
    EXPECT_EQ(bare.getInAppPurchasingService(), nullptr) << "no data model yet";
    EXPECT_EQ(bare.getClubPurchasingService(), nullptr);
}

}  // namespace playeroptionstest
