// The floating child panels of the common table window: which panels the
// window takes, and what it does when the slot machine, a chat panel or the
// mini-games panel closes.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;

constexpr std::uint32_t kPanelTable = 50;
constexpr std::uint32_t kSpinTournament = 8;

// A panel without a window of its own, of the kinds the window knows.
template <class... Kinds>
class CKindPanel : public Poker::gui::CWidgetPokerPanel, public Kinds... {
public:
    CKindPanel(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : CWidgetPokerPanel(model, pump, nullptr, false) {}
    tvl::base::CStringUtf8 getFormNodeName() const override { return "/panel"; }
};

class CSlotMachine : public CKindPanel<Poker::forms::ISpinAndGoSlotMachinePanel> {
public:
    using CKindPanel::CKindPanel;
    void stopRolling() override {}
};

class CSelector : public CKindPanel<Poker::forms::ITableChatSelectorPanel> {
public:
    using CKindPanel::CKindPanel;
    int pushedChatTab() const override { return ITableDialogCommon::kChatTabLobby; }
};

class CPanelWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool restoreSpinAndGoBackground() override {
        ++restored;
        return prizeImage;
    }
    void loadChildPanelControls(Poker::gui::IPokerPanel*) override { ++loaded; }
    char tournamentTypeLetter() override { return typeLetter; }
    int restored = 0;
    int loaded = 0;
    bool prizeImage = true;
    char typeLetter = 'P';
};

TEST(FloatingPanels, OnlyCustomTextMessagesAreTakenAsChildPanels) {
    dlgtest::CModel m;
    CPanelWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPanelTable));
    CKindPanel<Poker::forms::ICustomTextMessagePanel> message(m.model.get(), m.pump.get());
    CKindPanel<> other(m.model.get(), m.pump.get());
    EXPECT_FALSE(w.createChildPanel(&other));
    EXPECT_EQ(0, w.loaded);
    EXPECT_TRUE(w.createChildPanel(&message));
    EXPECT_EQ(1, w.loaded);
    EXPECT_TRUE(w.m_floatingPanels.empty()) << "a panel without a window is not kept";
}

TEST(FloatingPanels, TheSlotMachineGivesBackTheSpinAndGoBackgroundOnlyAtSpinAndGo) {
    dlgtest::CModel m;
    CControlHost host;
    Poker::CTableInfo table = tabletest::tableInfo(kPanelTable);
    table.tour = kSpinTournament;
    CPanelWindow w(m.model.get(), m.pump.get(), table);
    host.label(w.m_lblPrizePool, 11790);
    Poker::scl::WIN(w.m_lblPrizePool.get())->show(false);
    CSlotMachine machine(m.model.get(), m.pump.get());

    w.typeLetter = 'S';
    w.m_floatingPanels.push_back(&machine);
    w.unregisterPokerDialog(&machine, "slot", 1);
    EXPECT_EQ(0, w.restored);
    EXPECT_TRUE(w.m_floatingPanels.empty()) << "a closed panel leaves the list";

    w.typeLetter = 'P';
    w.unregisterPokerDialog(&machine, "slot", 1);
    EXPECT_EQ(1, w.restored);
    EXPECT_FALSE(Poker::scl::WIN(w.m_lblPrizePool.get())->isHidden()) << "the prize image brings the pool label";

    Poker::CTableInfo cash = tabletest::tableInfo(kPanelTable);
    CPanelWindow atCash(m.model.get(), m.pump.get(), cash);
    atCash.unregisterPokerDialog(&machine, "slot", 1);
    EXPECT_EQ(0, atCash.restored) << "a cash table has no spin-and-go background";
}

TEST(FloatingPanels, AClosedChatSelectorLeavesItsChatTabChosen) {
    dlgtest::CModel m;
    CControlHost host;
    CPanelWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPanelTable));
    host.button(w.m_btnExpandTableChat, ITableDialogCommon::kChatTabTable,
                static_cast<Poker::scl::IButtonEvents*>(&w));
    host.button(w.m_btnExpandLobbyChat, ITableDialogCommon::kChatTabLobby,
                static_cast<Poker::scl::IButtonEvents*>(&w));
    w.m_chatTabButtons.add(w.m_btnExpandTableChat.get(), w.m_btnExpandLobbyChat.get(), nullptr);
    w.m_chatTabButtons.pushByDlgCtlId(ITableDialogCommon::kChatTabTable);
    CSelector selector(m.model.get(), m.pump.get());
    w.unregisterPokerDialog(&selector, "chat", 1);
    EXPECT_TRUE(w.isLobbyChatTabPushed());
    EXPECT_TRUE(w.m_floatingPanels.empty()) << "a closing panel is not kept";
}

TEST(FloatingPanels, TheClosedMiniGamesPanelIsForgotten) {
    dlgtest::CModel m;
    CControlHost host;
    CPanelWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPanelTable));
    host.button(w.m_btnShowMiniGames, 11771, static_cast<Poker::scl::IButtonEvents*>(&w));
    host.button(w.m_btnHideMiniGames, 11772, static_cast<Poker::scl::IButtonEvents*>(&w));
    m.model->playerData().setPermissions({ITableDialogCommon::kMiniGamesPermission});
    CKindPanel<> games(m.model.get(), m.pump.get());
    w.m_miniGamesPanel = &games;
    w.unregisterPokerDialog(&games, "games", 1);
    EXPECT_EQ(nullptr, w.m_miniGamesPanel);
    EXPECT_FALSE(Poker::scl::WIN(w.m_btnShowMiniGames.get())->isHidden());
    EXPECT_TRUE(Poker::scl::WIN(w.m_btnHideMiniGames.get())->isHidden());
}

}  // namespace
