// The common table window of both back ends, made over a table description
// and destroyed: every control of the common part exists from construction,
// of the window's own back end, unbound; destruction takes the window out of
// the foreground queue and destroys its native window before any control.

#include <gtest/gtest.h>

#include <QtCore/QObject>

#include <map>
#include <set>
#include <typeinfo>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/guiforegroundqueue.h"
#include "gui/table/TableForegroundQueue.h"
#include "scl/ui/quick/sclquicktouchedlistview.h"
#include "scl/ui/widgets/scltouchedlistview.h"

namespace {

using Poker::forms::ITableDialogCommon;
using Poker::scl::WindowingSubsystem;

constexpr std::uint32_t kCompositionTable = 2610;

template <class TWindow>
struct Backend;
template <>
struct Backend<wintest::CWidgetWindow> {
    static constexpr WindowingSubsystem kind = WindowingSubsystem::wsWidgets;
};
template <>
struct Backend<wintest::CQuickWindow> {
    static constexpr WindowingSubsystem kind = WindowingSubsystem::wsQuick;
};

// Every control of the common part by its member, and its interface.
std::vector<std::pair<const char*, Poker::scl::IWindow*>> allControls(ITableDialogCommon& w) {
    using Poker::scl::WIN;
    return {
        {"m_btnGoto", WIN(w.m_btnGoto.get())}, {"m_btnHome", WIN(w.m_btnHome.get())},
        {"m_btnBack", WIN(w.m_btnBack.get())}, {"m_btnBackAnywhere", WIN(w.m_btnBackAnywhere.get())},
        {"m_btnStandUp", WIN(w.m_btnStandUp.get())}, {"m_btnConfirmPlaying", WIN(w.m_btnConfirmPlaying.get())},
        {"m_btnTakeRandomSeat", WIN(w.m_btnTakeRandomSeat.get())}, {"m_btnSitOut", WIN(w.m_btnSitOut.get())},
        {"m_btnMenu", WIN(w.m_btnMenu.get())}, {"m_btnSettings", WIN(w.m_btnSettings.get())},
        {"m_btnAccount", WIN(w.m_btnAccount.get())}, {"m_btnWallet", WIN(w.m_btnWallet.get())},
        {"m_btnTournamentInfo", WIN(w.m_btnTournamentInfo.get())}, {"m_btnTableInfo", WIN(w.m_btnTableInfo.get())},
        {"m_btnCasino", WIN(w.m_btnCasino.get())}, {"m_btnExpandChat", WIN(w.m_btnExpandChat.get())},
        {"m_btnExpandChatWithIndicator", WIN(w.m_btnExpandChatWithIndicator.get())},
        {"m_btnExpandLobbyChat", WIN(w.m_btnExpandLobbyChat.get())},
        {"m_btnExpandTableChat", WIN(w.m_btnExpandTableChat.get())},
        {"m_btnRabbitHunting", WIN(w.m_btnRabbitHunting.get())}, {"m_btnReturnPoints", WIN(w.m_btnReturnPoints.get())},
        {"m_btnAddMoney", WIN(w.m_btnAddMoney.get())}, {"m_btnReplay", WIN(w.m_btnReplay.get())},
        {"m_btnResumeClub", WIN(w.m_btnResumeClub.get())}, {"m_lblLobbyChatUnread", WIN(w.m_lblLobbyChatUnread.get())},
        {"m_lblTableChatUnread", WIN(w.m_lblTableChatUnread.get())}, {"m_reLobbyChat", WIN(w.m_reLobbyChat.get())},
        {"m_reChatEdit", WIN(w.m_reChatEdit.get())}, {"m_btnEmoticons", WIN(w.m_btnEmoticons.get())},
        {"m_chkDealerChat", WIN(w.m_chkDealerChat.get())},
        {"m_btnSpecialChatFeatures", WIN(w.m_btnSpecialChatFeatures.get())},
        {"m_btnSpecialChatFeaturesSeatedOnly", WIN(w.m_btnSpecialChatFeaturesSeatedOnly.get())},
        {"m_reNotes", WIN(w.m_reNotes.get())}, {"m_cmbPlayers", WIN(w.m_cmbPlayers.get())},
        {"m_reStatistics", WIN(w.m_reStatistics.get())}, {"m_lvStatistics", WIN(w.m_lvStatistics.get())},
        {"m_btnResetStat", WIN(w.m_btnResetStat.get())}, {"m_reInfo", WIN(w.m_reInfo.get())},
        {"m_btnRebuyAddon1", WIN(w.m_btnRebuyAddon1.get())}, {"m_btnRebuyAddon2", WIN(w.m_btnRebuyAddon2.get())},
        {"m_btnRebuyAddon3", WIN(w.m_btnRebuyAddon3.get())}, {"m_chkSitOut", WIN(w.m_chkSitOutControl.get())},
        {"m_stHintSitDown", WIN(w.m_stHintSitDown.get())}, {"m_stUserBalance", WIN(w.m_stUserBalance.get())},
        {"m_stLevelTitle", WIN(w.m_stLevelTitle.get())}, {"m_stLevel", WIN(w.m_stLevel.get())},
        {"m_stCurBlindTitle", WIN(w.m_stCurBlindTitle.get())}, {"m_stCurBlind", WIN(w.m_stCurBlind.get())},
        {"m_stNextBlindTitle", WIN(w.m_stNextBlindTitle.get())}, {"m_stNextBlind", WIN(w.m_stNextBlind.get())},
        {"m_stLevelTimeTitle", WIN(w.m_stLevelTimeTitle.get())}, {"m_stLevelTime", WIN(w.m_stLevelTime.get())},
        {"m_stBreakTimeTitle", WIN(w.m_stBreakTimeTitle.get())}, {"m_stBreakTime", WIN(w.m_stBreakTime.get())},
        {"m_stTournamentPlayersNumTitle", WIN(w.m_stTournamentPlayersNumTitle.get())},
        {"m_stTournamentPlayersNum", WIN(w.m_stTournamentPlayersNum.get())},
        {"m_stPlayTime", WIN(w.m_stPlayTime.get())}, {"m_stLateRegistrationTime", WIN(w.m_stLateRegistrationTime.get())},
        {"m_stPopupInfo", WIN(w.m_stPopupInfo.get())}, {"m_btnTabChat", WIN(w.m_btnTabChat.get())},
        {"m_btnTabNotes", WIN(w.m_btnTabNotes.get())}, {"m_btnTabStat", WIN(w.m_btnTabStat.get())},
        {"m_btnTabInfo", WIN(w.m_btnTabInfo.get())}, {"m_btnJoinWaitList", WIN(w.m_btnJoinWaitListControl.get())},
        {"m_btnLeaveWaitList", WIN(w.m_btnLeaveWaitListControl.get())},
        {"m_lblWaitListState", WIN(w.m_lblWaitListStateControl.get())},
        {"m_chkAutoRebuy", WIN(w.m_chkAutoRebuy.get())}, {"m_chkAutoRebuy2x", WIN(w.m_chkAutoRebuy2x.get())},
        {"m_chkAutoAddon", WIN(w.m_chkAutoAddon.get())}, {"m_lblRebuyTimerTitle", WIN(w.m_lblRebuyTimerTitle.get())},
        {"m_lblRebuyTimer", WIN(w.m_lblRebuyTimer.get())}, {"m_lblRebuyNumberTitle", WIN(w.m_lblRebuyNumberTitle.get())},
        {"m_lblRebuyNumber", WIN(w.m_lblRebuyNumber.get())}, {"m_chkSound", WIN(w.m_chkSound.get())},
        {"m_chkSharePrize", WIN(w.m_chkSharePrize.get())}, {"m_lblSharePrizeComment", WIN(w.m_lblSharePrizeComment.get())},
        {"m_lblSharePrize", WIN(w.m_lblSharePrize.get())},
        {"m_lblReadyToSharePrizeComment", WIN(w.m_lblReadyToSharePrizeComment.get())},
        {"m_lblReadyToSharePrize", WIN(w.m_lblReadyToSharePrize.get())},
        {"m_chkSharedPrizeNone", WIN(w.m_chkSharedPrizeNone.get())},
        {"m_chkSharedPrizeEqual", WIN(w.m_chkSharedPrizeEqual.get())},
        {"m_chkSharedPrizeStake", WIN(w.m_chkSharedPrizeStake.get())},
        {"m_chkSharedPrizeIcm", WIN(w.m_chkSharedPrizeIcm.get())}, {"m_btnTableSkins", WIN(w.m_btnTableSkins.get())},
        {"m_stClubAutoResumeTitle", WIN(w.m_stClubAutoResumeTitle.get())},
        {"m_stConnectionState", WIN(w.m_stConnectionState.get())},
        {"m_btnAuthorizedToBuyIn", WIN(w.m_btnAuthorizedToBuyIn.get())},
        {"m_lblAuthorizedToBuyInNotice", WIN(w.m_lblAuthorizedToBuyInNotice.get())},
        {"m_lblPrizePool", WIN(w.m_lblPrizePool.get())}, {"m_btnGameResults", WIN(w.m_btnGameResults.get())},
        {"m_btnRealTimeResults", WIN(w.m_btnRealTimeResults.get())}, {"m_chkInsurance", WIN(w.m_chkInsurance.get())},
        {"m_btnRebuyThreshold", WIN(w.m_btnRebuyThreshold.get())}, {"m_btnShowMiniGames", WIN(w.m_btnShowMiniGames.get())},
        {"m_btnHideMiniGames", WIN(w.m_btnHideMiniGames.get())},
        {"m_btnCombinationsHelp", WIN(w.m_btnCombinationsHelp.get())}, {"m_btnWaitingList", WIN(w.m_btnWaitingList.get())},
    };
}

const char* kindOf(Poker::scl::IWindow* control) {
    if (dynamic_cast<Poker::scl::IButton*>(control) != nullptr) return "button";
    if (dynamic_cast<Poker::scl::IStatic*>(control) != nullptr) return "static";
    if (dynamic_cast<Poker::scl::ICheckBox*>(control) != nullptr) return "check box";
    if (dynamic_cast<Poker::scl::IRichEdit*>(control) != nullptr) return "rich edit";
    if (dynamic_cast<Poker::scl::IComboBox*>(control) != nullptr) return "combo box";
    if (dynamic_cast<Poker::scl::ITouchedListView*>(control) != nullptr) return "list view";
    return "other";
}

template <class TWindow>
class CommonWindowComposition : public ::testing::Test {
protected:
    void SetUp() override { wintest::useCheckoutSkins(kCompositionTable); }
    dlgtest::CModel m_model;
};

using CompositionWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowComposition, CompositionWindows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowComposition, HoldsEveryControlOfItsOwnBackEndUnbound) {
    TypeParam window(this->m_model, wintest::table(kCompositionTable));
    ITableDialogCommon& common = window;
    std::map<std::string, int> kinds;
    std::set<Poker::scl::IWindow*> distinct;
    for (const auto& [name, control] : allControls(common)) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->windowingSubsystem(), Backend<TypeParam>::kind) << name;
        EXPECT_FALSE(control->isWindow()) << name << " is bound before any skin load";
        ++kinds[kindOf(control)];
        distinct.insert(control);
    }
    EXPECT_EQ(distinct.size(), 97u);
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"button", 46},
                                                 {"static", 32},
                                                 {"check box", 12},
                                                 {"rich edit", 5},
                                                 {"combo box", 1},
                                                 {"list view", 1}}));
    ASSERT_NE(common.m_popupMenu, nullptr);
    ASSERT_NE(common.m_layoutMenuContainer, nullptr);
    EXPECT_EQ(common.m_layoutMenuContainer->owner(), static_cast<Poker::gui::IPokerDialog*>(&window));
    ASSERT_NE(common.m_lobbyChatProcessor, nullptr);
    EXPECT_EQ(common.m_lobbyChatProcessor->chatView(), common.m_reLobbyChat.get());
    EXPECT_EQ(common.m_lobbyChatProcessor->parent(), static_cast<Poker::gui::IPokerDialog*>(&window));
    // The plain pointers of the common part reach the owned controls.
    EXPECT_EQ(common.m_chkSitOut, common.m_chkSitOutControl.get());
    EXPECT_EQ(common.m_lblWaitListState, Poker::scl::WIN(common.m_lblWaitListStateControl.get()));
    EXPECT_EQ(common.m_btnJoinWaitList, Poker::scl::WIN(common.m_btnJoinWaitListControl.get()));
    EXPECT_EQ(common.m_btnLeaveWaitList, Poker::scl::WIN(common.m_btnLeaveWaitListControl.get()));
}

TYPED_TEST(CommonWindowComposition, OnlyTheSideTabsClickOnPressAndButtonsReportToTheTableBase) {
    TypeParam window(this->m_model, wintest::table(kCompositionTable));
    const std::set<std::string> tabs = {"m_btnTabChat", "m_btnTabNotes", "m_btnTabStat", "m_btnTabInfo"};
    auto* tableEvents = static_cast<Poker::scl::IButtonEvents*>(static_cast<Poker::gui::ITableDialogBase*>(&window));
    for (const auto& [name, control] : allControls(window)) {
        auto* button = dynamic_cast<Poker::scl::IButton*>(control);
        if (button == nullptr) continue;
        EXPECT_EQ(button->m_clickOnPress, tabs.count(name) != 0) << name;
        EXPECT_FALSE(button->m_adjustWidth) << name;
        EXPECT_EQ(button->m_eventProcessor, tableEvents) << name;
    }
}

TEST(CommonWindowStatistics, TheWidgetWindowListsStatisticsInTheHostedQuickList) {
    wintest::useCheckoutSkins(kCompositionTable);
    dlgtest::CModel model;
    wintest::CWidgetWindow widgets(model, wintest::table(kCompositionTable));
    auto* list = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(widgets.m_lvStatistics.get());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->usesQuickListView());
    wintest::CQuickWindow quick(model, wintest::table(kCompositionTable));
    EXPECT_NE(dynamic_cast<Poker::scl::CQuickTouchedListView*>(quick.m_lvStatistics.get()), nullptr);
}

TYPED_TEST(CommonWindowComposition, DestroyedWithoutANativeWindowLeavesTheQueueAlone) {
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    const std::size_t before = queue.size();
    {
        TypeParam window(this->m_model, wintest::table(kCompositionTable));
        EXPECT_FALSE(window.isWindow());
    }
    EXPECT_EQ(queue.size(), before);
}

TYPED_TEST(CommonWindowComposition, LeavesTheQueueAndLosesItsWindowBeforeItsControls) {
    Poker::gui::CForegroundQueue& queue = Poker::gui::CForegroundQueue::instance();
    auto window = wintest::openWindow<TypeParam>(this->m_model, wintest::table(kCompositionTable));
    ASSERT_TRUE(window->isWindow());
    Poker::gui::CTableForegroundQueue::addForm(window.get());
    const std::size_t queued = queue.size();
    ASSERT_GE(queued, 1u);
    bool sawWindowGo = false;
    std::size_t queueWhenGone = 0;
    bool controlsWhenGone = false;
    ITableDialogCommon* common = window.get();
    QObject::connect(window->dialogWindow()->qObject(), &QObject::destroyed, [&] {
        sawWindowGo = true;
        queueWhenGone = queue.size();
        controlsWhenGone = common->m_btnGoto != nullptr && common->m_chkSound != nullptr &&
                           common->m_lobbyChatProcessor != nullptr;
    });
    window.reset();
    EXPECT_TRUE(sawWindowGo);
    EXPECT_EQ(queueWhenGone, queued - 1);
    EXPECT_TRUE(controlsWhenGone);
}

}  // namespace
