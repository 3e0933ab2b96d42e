// The player's options over the real connection to the local test room: at
// log-in the core carries the values an older client kept locally to the
// room, applies the room's options list, and drops the local copies once
// the room confirms them.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtCore/QSettings>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/records/AccountRecords.h"

namespace playeroptionsroomtest {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4343;

TEST(PlayerOptionsRoomTest, LegacyValuesReachTheRoomAndItsListReachesTheTables) {
    apptest::app();
    // The core names the settings store: made first, so that the test writes
    // where the core reads.
    apptest::CQuietCore core;
    const QString backlights = QString("PlayerSpecificOptions/%1/AvatarsBacklight").arg(kPlayerId);
    {
        QSettings settings;
        settings.setValue("TableHotKeys_UseHotKeys", true);
        settings.setValue(backlights, "7,4278190335");
    }
    cdmtest::CRoom room("credentials player secret " + std::to_string(kPlayerId) +
                            "\nrecord received.bin\non GetFullPlayerOptionsList frames options.bin\n"
                            "on CustomOptionsQuery result 0\n",
                        [](const std::string& dir) {
                            auto list = cdmtest::make("CustomOptionsList");
                            for (const auto& kv : std::vector<std::pair<const char*, const char*>>{
                                     {"TableHotKeys_FoldHotKeySequence", "F"},
                                     {"TableHotKeys_NextFrameColor", "#112233"},
                                     {"ChangeCashBtn2PostKey", "cbt.percent"},
                                     {"player_avatar_backlight_9", "#80112233"},
                                     {"NoStraddle", "1"},
                                     {"HideLoginMessage", " 1"}})
                                Poker::cdm::addRecordListItem(*list, "optionsList",
                                                              Poker::CPlayerOptionInfo(kv.first, kv.second));
                            cdmtest::writeFrames(dir + "/options.bin", {list});
                        });
    if (!room.started()) {
        if (apptest::peersRequired())
            FAIL() << "the test room did not start: " << room.error();
        GTEST_SKIP() << "the test room did not start: " << room.error();
    }

    core.useModel(new Poker::cdm::CClientDataModel(
        Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
        CStringUtf8(room.authorityPem().c_str())));
    Poker::cdm::CClientDataModel& model = *core.dataModel();
    // The core takes every notification, as its sink would hand them over.
    bool ready = false;
    auto pump = [&] {
        while (auto n = model.notificationQueue().pop()) {
            ready = ready || n->getKind() == Poker::cdm::ntReady;
            core.onNotification(n.get());
        }
    };
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        return ready;
    }, 15000)) << "no connection to the room";
    model.login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);

    const bool settled = apptest::waitFor([&] {
        pump();
        QSettings settings;
        return core.m_tableHotKeys.m_foldHotKeySequence == CStringUtf8("F") &&
               !settings.contains("TableHotKeys_UseHotKeys") && !settings.contains(backlights);
    }, 20000);
    EXPECT_TRUE(settled) << "the room's list was not applied, or the local copies were not dropped";

    // What the room received from the core.
    std::vector<std::string> sets;
    for (const auto& m : cdmtest::readFrames(room.dir() + "/received.bin")) {
        if (std::string(m->getType().getName().c_str()) != "CustomOptionsQuery")
            continue;
        EXPECT_EQ(Poker::cdm::fieldValue<unsigned int>(*m, "playerId"), kPlayerId);
        EXPECT_EQ(Poker::cdm::fieldValue<unsigned int>(*m, "operation"), 73u);
        for (const auto& o : Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*m, "optionsList"))
            sets.push_back(std::string(o.key.c_str()) + "=" + o.value.c_str());
    }
    EXPECT_NE(std::find(sets.begin(), sets.end(), "TableHotKeys_UseHotKeys=1"), sets.end());
    EXPECT_NE(std::find(sets.begin(), sets.end(), "player_avatar_backlight_7=#FFFF0000"), sets.end());

    EXPECT_EQ(core.m_tableHotKeys.m_nextFrameColor, 0xFF332211u);
    std::uint32_t colour = 0;
    EXPECT_TRUE(core.getPlayerAvatarBacklight(9, colour));
    EXPECT_EQ(colour, 0x80332211u);
    EXPECT_TRUE(core.isNoStraddle());
    EXPECT_FALSE(core.isShowLoginMessage());
    EXPECT_EQ(std::string(core.getChangeCashButtons().m_buttons[1].m_postFlopKey.c_str()), "cbt.23")
        << "without bet-size buttons in the product the presets are not taken";
}

}  // namespace playeroptionsroomtest
