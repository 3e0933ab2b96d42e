// The side panels of the table's buttons, without a screen: each button
// closes an open panel of its own kind (and only that), the player menu
// opens only over a seat with a player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "client_cpp/forms/table/TableCommonRoom.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace sidepanelstest {

using Poker::forms::ITableDialogCommon;
using ESide = ITableDialogCommon::ESidePanel;

constexpr std::uint32_t kSideTable = 2511;

// A panel without a window of its own, of the given kinds; its closing is
// recorded.
template <class... Kinds>
class CFakePanel : public Poker::gui::CWidgetPokerPanel, public Kinds... {
public:
    CFakePanel(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : CWidgetPokerPanel(model, pump, nullptr, false) {}
    tvl::base::CStringUtf8 getFormNodeName() const override { return "/panel"; }
    void closePanel(int result) override { closed.push_back(result); }
    std::vector<int> closed;
};

class CSelectorPanel : public CFakePanel<Poker::forms::ITableChatSelectorPanel> {
public:
    using CFakePanel::CFakePanel;
    int pushedChatTab() const override { return ITableDialogCommon::kChatTabLobby; }
};

// The window records the panels it asks its factories for.
class CSideWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    Poker::gui::IPokerPanel* makeSidePanel(ESide kind, const SSidePanelRequest& request) override {
        made.push_back({kind, request});
        return nullptr;
    }
    struct CMade {
        ESide kind;
        SSidePanelRequest request;
    };
    std::vector<CMade> made;
};

// Each button finds its own kind among the floating panels and closes it;
// panels of other kinds stay, and no new panel is asked for.
TEST(SidePanels, AButtonClosesTheOpenPanelOfItsOwnKindOnly) {
    dlgtest::CModel m;
    m.model->playerData().setPlayerId(7);
    Poker::CTableInfo table = tabletest::tableInfo(kSideTable);
    CSideWindow w(m.model.get(), m.pump.get(), table);
    w.setState(tabletest::stateWith(kSideTable, {{0, 0}, {42, 0}}));

    CFakePanel<Poker::forms::ITableMenuPanel> menu(m.model.get(), m.pump.get());
    CFakePanel<Poker::forms::IPlayerAccountNavControllerPanel> account(m.model.get(), m.pump.get());
    CFakePanel<Poker::forms::IWalletPanel> wallet(m.model.get(), m.pump.get());
    CFakePanel<Poker::forms::ISpecialChatFeaturesPanel> special(m.model.get(), m.pump.get());
    CFakePanel<Poker::forms::ITableCombinationsHelpPanel> help(m.model.get(), m.pump.get());
    CFakePanel<Poker::forms::ITablePlayerMenuPanel> player(m.model.get(), m.pump.get());
    std::vector<Poker::gui::IPokerPanel*> all{&menu, &account, &wallet, &special, &help, &player};
    const struct {
        const char* button;
        std::function<void()> click;
        Poker::gui::IPokerPanel* expected;
    } cases[] = {
        {"menu", [&] { w.showPopupMenu(); }, &menu},
        {"settings menu", [&] { w.showPopupSettingsMenu(); }, &menu},
        {"account", [&] { w.accountButtonClicked(); }, &account},
        {"wallet", [&] { w.walletButtonClicked(); }, &wallet},
        {"special chat features", [&] { w.specialChatFeaturesButtonClicked(); }, &special},
        {"combinations help", [&] { w.combinationsHelpButtonClicked(); }, &help},
        {"player menu", [&] { w.playerMenuButtonClicked(1); }, &player},
    };
    const auto closings = [&] {
        return std::vector<std::size_t>{menu.closed.size(), account.closed.size(), wallet.closed.size(),
                                        special.closed.size(), help.closed.size(),   player.closed.size()};
    };
    for (const auto& c : cases) {
        w.m_floatingPanels = all;
        const std::vector<std::size_t> before = closings();
        c.click();
        const std::vector<std::size_t> after = closings();
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(after[i] - before[i], all[i] == c.expected ? 1u : 0u) << c.button << " / panel " << i;
        EXPECT_TRUE(w.made.empty()) << c.button << ": an open panel is closed, not made again";
    }
    EXPECT_EQ(menu.closed, (std::vector<int>{0, 0})) << "closed with false";
}

// The player menu opens only over a seat with a player, at a table that has
// player menus; the factory learns the seat and its player.
TEST(SidePanels, ThePlayerMenuOpensOnlyOverASeatWithAPlayer) {
    dlgtest::CModel m;
    const struct {
        const char* what;
        std::uint32_t tableFlags;
        std::uint64_t seat;
        bool made;
    } cases[] = {
        {"no seat", 0, 255, false},
        {"empty seat", 0, 0, false},
        {"beyond the seats", 0, 6, false},
        {"table without player menus", ITableDialogCommon::kTableFlagOtherAvatarsOff, 1, false},
        {"seated player", 0, 1, true},
    };
    for (const auto& c : cases) {
        CSideWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kSideTable, c.tableFlags));
        w.setState(tabletest::stateWith(kSideTable, {{0, 0}, {42, 0}, {0, 0}}));
        w.playerMenuButtonClicked(c.seat);
        ASSERT_EQ(w.made.size(), c.made ? 1u : 0u) << c.what;
        if (!c.made) continue;
        EXPECT_EQ(w.made[0].kind, ESide::playerMenu);
        EXPECT_EQ(w.made[0].request.seat, 1u);
        EXPECT_EQ(w.made[0].request.playerId, 42u);
        EXPECT_TRUE(w.m_floatingPanels.empty()) << "no panel came, none is kept";
    }
}

// The tournament information button acts only at a tournament table, the
// emoticons button only with a chat input.
TEST(SidePanels, TheTournamentAndEmoticonsButtonsNeedTheirTableAndInput) {
    dlgtest::CModel m;
    CSideWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kSideTable));
    CFakePanel<Poker::forms::ITableMenuPanel> menu(m.model.get(), m.pump.get());
    w.m_floatingPanels = {&menu};
    w.tournamentInfoButtonClicked();
    w.emoticonsButtonClicked();
    EXPECT_TRUE(w.made.empty());
    EXPECT_TRUE(menu.closed.empty());
    EXPECT_EQ(w.m_floatingPanels.size(), 1u);
}

// A rebuy or add-on button hands its tag and text to the purchase's
// questions; a button without its window does nothing.
TEST(SidePanels, ARebuyButtonAsksThePurchaseItsTagNames) {
    dlgtest::CModel m;
    tabletest::CControlHost host;
    Poker::CTableInfo table = tabletest::tableInfo(kSideTable);
    table.tour = 25;
    CSideWindow w(m.model.get(), m.pump.get(), table);
    w.alive = true;
    w.texts["dlg.table.rebuy-or-addon-shure"] = "Sure?";
    w.texts["dlg.table.title.rebuy-or-addon-shure"] = "Rebuy or add-on";
    w.rebuyAddonButtonClicked(w.m_btnRebuyAddon1.get());
    EXPECT_TRUE(w.questions.empty()) << "no window, no question";

    host.button(w.m_btnRebuyAddon1, 11721, static_cast<Poker::scl::IButtonEvents*>(&w));
    Poker::scl::WIN(w.m_btnRebuyAddon1.get())->setCtrlTag("rebuy");
    w.rebuyAddonButtonClicked(w.m_btnRebuyAddon1.get());
    ASSERT_EQ(w.questions.size(), 1u);
    EXPECT_EQ(w.questions[0].text, "Sure?");
    EXPECT_EQ(w.questions[0].caption, "Rebuy or add-on");
}

// After a state change, when it is not the player's turn, the graphics data
// gets the current state's flags before the action buttons are refreshed.
class CFlagsWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void setGraphicsGameStateFlags(std::uint32_t flags) override {
        steps.push_back("flags " + std::to_string(flags));
    }
    void updateActionButtons(bool silent) override { steps.push_back(silent ? "buttons silent" : "buttons"); }
    void updateStakeControls() override {}
    std::vector<std::string> steps;
};

using GameStateFlagsRoom = tabletest::CCommonRoomTest;

TEST_F(GameStateFlagsRoom, TheGraphicsGetTheStateFlagsBeforeTheActionButtons) {
    CFlagsWindow w(model.get(), pump.get(), tabletest::tableInfo(kTable));
    Poker::CClientGameState state = tabletest::stateWith(kTable, {{kPlayerId, 0}, {kOther, 0}}, 0);
    state.flags = Poker::STATE_FLAG_TWO_BOARDS | Poker::STATE_FLAG_J;
    w.setState(state);
    w.updateChatPanels();
    EXPECT_EQ(w.steps, (std::vector<std::string>{"flags 33", "buttons"}));
}

// The replay button: without an earlier hand the game selector, a hand the
// game store does not hold comes from the server, a held one opens in the
// table's replay window with this window's seat rotation.
class CReplayWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void openGameSelector(std::uint32_t rotation) override { opened.push_back("selector " + std::to_string(rotation)); }
    void openTableReplay(std::uint32_t gameId, std::uint32_t rotation) override {
        opened.push_back("replay " + std::to_string(gameId) + " " + std::to_string(rotation));
    }
    std::vector<std::string> opened;
};

using ReplayRoom = tabletest::CCommonRoomTest;

TEST_F(ReplayRoom, TheReplayButtonOpensAHeldHandAndAsksTheServerForAnotherOne) {
    CReplayWindow w(model.get(), pump.get(), tabletest::tableInfo(kTable));
    Poker::CClientGameState state = tabletest::stateWith(kTable, {{kPlayerId, 0}, {kOther, 0}}, 0);
    state.gameId = 301;
    w.setState(state);
    w.replayButtonClicked();
    EXPECT_EQ(w.opened, std::vector<std::string>{"selector 0"}) << "no earlier hand of the table";

    model->tables().addTableGame(kTable, 0, 300);
    model->tables().addTableGame(kTable, 0, 301);
    w.replayButtonClicked();
    const auto asked = next("GetGameReplay");
    ASSERT_TRUE(asked) << "the store does not hold hand 300: the server sends it";
    EXPECT_EQ(u32(*asked, "gameId"), 300u);
    EXPECT_EQ(w.opened.size(), 1u);

    Poker::CClientGameState held = state;
    held.gameId = 300;
    model->games().applyGameState({}, held);
    w.replayButtonClicked();
    EXPECT_EQ(w.opened, (std::vector<std::string>{"selector 0", "replay 300 0"}));
}

}  // namespace sidepanelstest
