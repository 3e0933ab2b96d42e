// The player context menu of the common table window: its rows for each kind
// of table, the backlight colours the texts name, and which entries a right
// click on felt, on the player's own seat or on another player enables.

#include <gtest/gtest.h>

#include <string>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "scl/ui/imenu.h"

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;

namespace {

constexpr std::uint32_t kMenuTable = 50;

// The menu as command ids, "-" for a separator.
std::vector<std::string> rows(const Poker::scl::IMenu& menu) {
    std::vector<std::string> out;
    for (const Poker::scl::IMenuItem* item : menu.items())
        out.push_back(item->isSeparator() ? "-" : std::to_string(item->getCommandId()));
    return out;
}

using Rows = std::vector<std::string>;

TEST(PlayerMenu, TheRowsFollowTheTable) {
    dlgtest::CModel m;
    struct Case {
        const char* label;
        std::uint32_t flags;
        std::uint32_t tour;
        std::uint64_t seats;
        bool extras;  // pop-up chat, bet amounts, the optional texts
        Rows expected;
    } const cases[] = {
        {"a cash table", 0, 0, 6, false,
         {"41696", "41695", "-", "41676", "-", "40174", "41709", "41710", "-", "41673", "41675", "-", "41711", "41682",
          "41683", "-", "41678", "41679", "-", "41677", "-", "40103", "40104", "40117", "40145"}},
        {"a fast cash table offers no seat choice", 0x100, 0, 6, false,
         {"41696", "41695", "-", "41676", "-", "40174", "41709", "41710", "-", "41673", "41675", "-", "41711", "41682",
          "41683", "-", "41677", "-", "40103", "40104", "40117", "40145"}},
        {"a timed tournament table with everything", 0x20 | 0x400 | 0x200000, 7, 9, true,
         {"41696", "41695", "-", "41676", "-", "41708", "40174", "41709", "41710", "-", "41714", "41673", "41713",
          "41674", "41720", "41675", "-", "41682", "41683", "-", "41677", "-", "40103", "40104", "40112", "40117",
          "40145", "-", "41722"}},
        {"an eight-seat tournament table keeps the seat choice", 0, 7, 8, false,
         {"41696", "41695", "-", "41676", "-", "40174", "41709", "41710", "-", "41673", "41674", "41675", "-", "41682",
          "41683", "-", "41678", "41679", "-", "41677", "-", "40103", "40104", "40117", "40145"}},
    };
    for (const Case& c : cases) {
        Poker::CTableInfo table = tabletest::tableInfo(kMenuTable, c.flags, c.seats);
        table.tour = c.tour;
        CCommonWindow w(m.model.get(), m.pump.get(), table);
        w.popupChat = c.extras;
        w.featureSupported = c.extras;
        if (c.extras) {
            w.texts["dlg.table.context-menu.auto-straddle"] = "Auto straddle";
            w.texts["dlg.table.context-menu.rebuy-2x"] = "Rebuy 2x";
        }
        w.buildPlayerContextMenu();
        EXPECT_EQ(c.expected, rows(*w.m_playerContextMenu)) << c.label;
        // Built again (a new skin), nothing doubles.
        w.buildPlayerContextMenu();
        EXPECT_EQ(c.expected, rows(*w.m_playerContextMenu)) << c.label;
    }
}

TEST(PlayerMenu, OnlyTheColoursTheTextsNameAndEachKeepsItsId) {
    dlgtest::CModel m;
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kMenuTable));
    for (int colour : {1, 2, 3, 4, 6, 12})
        w.texts["dlg.table.context-menu.backlight-avatar.color-" + std::to_string(colour)] = "c";
    w.buildPlayerContextMenu();
    Poker::scl::IMenuItem* backlight = w.m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdBacklight);
    ASSERT_NE(nullptr, backlight);
    ASSERT_NE(nullptr, backlight->getSubMenu());
    EXPECT_EQ((Rows{"41697", "-", "42101", "42102", "42103", "42104", "42106", "42112", "-", "41707"}),
              rows(*backlight->getSubMenu()));
}

TEST(PlayerMenu, ARightClickEnablesWhatConcernsThePlaceClicked) {
    dlgtest::CModel m;
    constexpr std::uint64_t kNone = 255;
    struct Case {
        const char* label;
        std::int32_t gameType;
        std::uint64_t clicked;
        bool note, sitHere, block, report, hideAvatar;
        std::int64_t noteData, sitHereData;
    } const cases[] = {
        {"empty felt", 72, kNone, false, false, false, false, false, -1, -1},
        {"the own seat", 72, 1, false, true, false, false, false, -1, 1},
        {"another player", 72, 0, true, true, true, true, true, 0, 0},
        {"a free seat", 72, 2, false, true, false, false, false, -1, 2},
        {"another player at a Chinese-poker table", 78, 0, true, false, true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        Poker::CTableInfo table = tabletest::tableInfo(kMenuTable);
        table.GT = c.gameType;
        CCommonWindow w(m.model.get(), m.pump.get(), table);
        Poker::CClientGameState s = tabletest::stateWith(kMenuTable, {{777, 0}, {4242, 0}, {0, 0}}, 1);
        s.seats[0].avatar = 3;
        w.setState(s);
        w.buildPlayerContextMenu();
        Poker::scl::IMenu& menu = *w.m_playerContextMenu;
        for (int id : {ITableDialogCommon::kCmdPlayerNote, ITableDialogCommon::kCmdSitDownHere})
            menu.setMenuItemData(id, -1);
        w.pointSeat = c.clicked;
        w.updatePlayerContextMenu(Poker::scl::CPoint(5, 5));
        auto enabled = [&](int id) { return menu.itemByCommandId(id)->isEnabled(); };
        auto data = [&](int id) { return menu.itemByCommandId(id)->getData(); };
        EXPECT_EQ(c.note, enabled(ITableDialogCommon::kCmdPlayerNote)) << c.label;
        EXPECT_EQ(c.sitHere, enabled(ITableDialogCommon::kCmdSitDownHere)) << c.label;
        EXPECT_EQ(c.sitHere, enabled(ITableDialogCommon::kCmdFavoriteSeat)) << c.label;
        EXPECT_EQ(c.block, enabled(ITableDialogCommon::kCmdBlockChat)) << c.label;
        EXPECT_EQ(c.report, enabled(ITableDialogCommon::kCmdReportChat)) << c.label;
        EXPECT_EQ(c.hideAvatar, enabled(ITableDialogCommon::kCmdHideAvatar)) << c.label;
        EXPECT_FALSE(menu.itemByCommandId(ITableDialogCommon::kCmdBacklight)->isEnabled())
            << c.label << ": no backlight colours without a log-in";
        EXPECT_EQ(c.noteData, data(ITableDialogCommon::kCmdPlayerNote)) << c.label;
        EXPECT_EQ(c.sitHereData, data(ITableDialogCommon::kCmdSitDownHere)) << c.label;
    }
}

TEST(PlayerMenu, AReportStaysOffWhileItsCoolDownRuns) {
    dlgtest::CModel m;
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kMenuTable));
    w.setState(tabletest::stateWith(kMenuTable, {{777, 0}, {4242, 0}, {778, 0}}, 1));
    w.buildPlayerContextMenu();
    w.coolingDown.insert(0);
    w.pointSeat = 0;
    w.updatePlayerContextMenu(Poker::scl::CPoint());
    EXPECT_FALSE(w.m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdReportChat)->isEnabled());
    EXPECT_TRUE(w.m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdBlockChat)->isEnabled());
    w.pointSeat = 2;
    w.updatePlayerContextMenu(Poker::scl::CPoint());
    EXPECT_TRUE(w.m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdReportChat)->isEnabled());
}

// A logged-in player's menu over another player: the backlight colours the
// texts name, checked by the player's colour, and the per-player checks.
class CLoggedInMenuWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool isLoggedIn() override { return true; }
    bool canChangeAvatar() override { return true; }
};

TEST(PlayerMenu, TheBacklightAndThePerPlayerChecksFollowThePlayerClicked) {
    dlgtest::CModel m;
    CLoggedInMenuWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kMenuTable));
    w.texts["dlg.table.context-menu.backlight-avatar.color-2"] = "Green";
    w.texts["dlg.table.context-menu.backlight-avatar.color-7"] = "Blue";
    Poker::CClientGameState s = tabletest::stateWith(kMenuTable, {{777, 0}, {4242, 0}, {778, 0}}, 1);
    s.seats[0].avatar = 3;
    w.setState(s);
    w.buildPlayerContextMenu();
    Poker::scl::IMenu& menu = *w.m_playerContextMenu;
    auto item = [&](int id) { return menu.itemByCommandId(id); };
    w.setPlayerAvatarBacklight(777, 7);
    w.setHidePlayerAvatar(777, true);
    w.setBlockPlayerChatMessages(777, true);
    w.setDisableDealerChatMessages(true);

    w.pointSeat = 0;
    w.updatePlayerContextMenu(Poker::scl::CPoint());
    EXPECT_TRUE(item(ITableDialogCommon::kCmdBacklight)->isEnabled());
    EXPECT_FALSE(item(ITableDialogCommon::kCmdBacklightDisable)->isChecked());
    EXPECT_FALSE(item(ITableDialogCommon::kCmdBacklightFirst + 1)->isChecked()) << "colour 2";
    EXPECT_TRUE(item(ITableDialogCommon::kCmdBacklightFirst + 6)->isChecked()) << "colour 7, the player's";
    EXPECT_EQ(nullptr, item(ITableDialogCommon::kCmdBacklightFirst + 2)) << "colour 3 has no text";
    for (int id : {int{ITableDialogCommon::kCmdBacklight}, int{ITableDialogCommon::kCmdBacklightDisable},
                   int{ITableDialogCommon::kCmdBacklightChoose}, ITableDialogCommon::kCmdBacklightFirst + 6})
        EXPECT_EQ(0, item(id)->getData()) << id;
    EXPECT_TRUE(item(ITableDialogCommon::kCmdHideAvatar)->isChecked());
    EXPECT_TRUE(item(ITableDialogCommon::kCmdBlockChat)->isChecked());
    EXPECT_TRUE(item(ITableDialogCommon::kCmdDisableDealerChat)->isChecked());
    EXPECT_TRUE(item(ITableDialogCommon::kCmdChangeAvatar)->isEnabled());

    // Another player without a colour: "disable" is the checked entry.
    w.pointSeat = 2;
    w.updatePlayerContextMenu(Poker::scl::CPoint());
    EXPECT_TRUE(item(ITableDialogCommon::kCmdBacklightDisable)->isChecked());
    EXPECT_FALSE(item(ITableDialogCommon::kCmdBacklightFirst + 6)->isChecked());
    EXPECT_EQ(2, item(ITableDialogCommon::kCmdBacklightFirst + 6)->getData());
    EXPECT_FALSE(item(ITableDialogCommon::kCmdBlockChat)->isChecked());
    EXPECT_FALSE(item(ITableDialogCommon::kCmdHideAvatar)->isEnabled()) << "no avatar to hide";

    // Sitting out or in everywhere: this window is the player's only table.
    EXPECT_TRUE(item(ITableDialogCommon::kCmdSitOutAll)->isEnabled()) << "seated and playing here";
    EXPECT_FALSE(item(ITableDialogCommon::kCmdSitInAll)->isEnabled()) << "sitting out at one table is not enough";
}

}  // namespace
