#include "forms/table/TableCommonLoader.h"

#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/scltouchedlistview.h"

namespace Poker {
namespace forms {

namespace {

using C = ITableDialogCommon;

// A control to make: its member and whether a button reports its click
// when pressed (the side tabs) rather than when released.
struct SMadeControl {
    TCommonControlMember member;
    bool clickOnPress;
};

// The controls of the common part in the order of their declaration.
const SMadeControl kMadeControls[] = {
    {&C::m_btnGoto, false},
    {&C::m_btnHome, false},
    {&C::m_btnBack, false},
    {&C::m_btnBackAnywhere, false},
    {&C::m_btnStandUp, false},
    {&C::m_btnConfirmPlaying, false},
    {&C::m_btnTakeRandomSeat, false},
    {&C::m_btnSitOut, false},
    {&C::m_btnMenu, false},
    {&C::m_btnSettings, false},
    {&C::m_btnAccount, false},
    {&C::m_btnWallet, false},
    {&C::m_btnTournamentInfo, false},
    {&C::m_btnTableInfo, false},
    {&C::m_btnCasino, false},
    {&C::m_btnExpandChat, false},
    {&C::m_btnExpandChatWithIndicator, false},
    {&C::m_btnExpandLobbyChat, false},
    {&C::m_btnExpandTableChat, false},
    {&C::m_btnRabbitHunting, false},
    {&C::m_btnReturnPoints, false},
    {&C::m_btnAddMoney, false},
    {&C::m_btnReplay, false},
    {&C::m_btnResumeClub, false},
    {&C::m_lblLobbyChatUnread, false},
    {&C::m_lblTableChatUnread, false},
    {&C::m_reLobbyChat, false},
    {&C::m_reChatEdit, false},
    {&C::m_btnEmoticons, false},
    {&C::m_chkDealerChat, false},
    {&C::m_btnSpecialChatFeatures, false},
    {&C::m_btnSpecialChatFeaturesSeatedOnly, false},
    {&C::m_reNotes, false},
    {&C::m_cmbPlayers, false},
    {&C::m_reStatistics, false},
    {&C::m_lvStatistics, false},
    {&C::m_btnResetStat, false},
    {&C::m_reInfo, false},
    {&C::m_btnRebuyAddon1, false},
    {&C::m_btnRebuyAddon2, false},
    {&C::m_btnRebuyAddon3, false},
    {&C::m_chkSitOutControl, false},
    {&C::m_stHintSitDown, false},
    {&C::m_stUserBalance, false},
    {&C::m_stLevelTitle, false},
    {&C::m_stLevel, false},
    {&C::m_stCurBlindTitle, false},
    {&C::m_stCurBlind, false},
    {&C::m_stNextBlindTitle, false},
    {&C::m_stNextBlind, false},
    {&C::m_stLevelTimeTitle, false},
    {&C::m_stLevelTime, false},
    {&C::m_stBreakTimeTitle, false},
    {&C::m_stBreakTime, false},
    {&C::m_stTournamentPlayersNumTitle, false},
    {&C::m_stTournamentPlayersNum, false},
    {&C::m_stPlayTime, false},
    {&C::m_stLateRegistrationTime, false},
    {&C::m_stPopupInfo, false},
    {&C::m_btnTabChat, true},
    {&C::m_btnTabNotes, true},
    {&C::m_btnTabStat, true},
    {&C::m_btnTabInfo, true},
    {&C::m_btnJoinWaitListControl, false},
    {&C::m_btnLeaveWaitListControl, false},
    {&C::m_lblWaitListStateControl, false},
    {&C::m_chkAutoRebuy, false},
    {&C::m_chkAutoRebuy2x, false},
    {&C::m_chkAutoAddon, false},
    {&C::m_lblRebuyTimerTitle, false},
    {&C::m_lblRebuyTimer, false},
    {&C::m_lblRebuyNumberTitle, false},
    {&C::m_lblRebuyNumber, false},
    {&C::m_chkSound, false},
    {&C::m_chkSharePrize, false},
    {&C::m_lblSharePrizeComment, false},
    {&C::m_lblSharePrize, false},
    {&C::m_lblReadyToSharePrizeComment, false},
    {&C::m_lblReadyToSharePrize, false},
    {&C::m_chkSharedPrizeNone, false},
    {&C::m_chkSharedPrizeEqual, false},
    {&C::m_chkSharedPrizeStake, false},
    {&C::m_chkSharedPrizeIcm, false},
    {&C::m_btnTableSkins, false},
    {&C::m_stClubAutoResumeTitle, false},
    {&C::m_stConnectionState, false},
    {&C::m_btnAuthorizedToBuyIn, false},
    {&C::m_lblAuthorizedToBuyInNotice, false},
    {&C::m_lblPrizePool, false},
    {&C::m_btnGameResults, false},
    {&C::m_btnRealTimeResults, false},
    {&C::m_chkInsurance, false},
    {&C::m_btnRebuyThreshold, false},
    {&C::m_btnShowMiniGames, false},
    {&C::m_btnHideMiniGames, false},
    {&C::m_btnCombinationsHelp, false},
    {&C::m_btnWaitingList, false},
};

}  // namespace

scl::IWindow* commonControlWindow(ITableDialogCommon& common, const TCommonControlMember& member) {
    return std::visit([&common](auto pointer) -> scl::IWindow* { return scl::WIN((common.*pointer).get()); },
                      member);
}

void makeTableCommonControls(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IWindow& window,
                             scl::IButtonEvents* buttons) {
    common.m_controlSinks = std::make_unique<CTableControlSinks>(common);
    CTableControlSinks* sinks = common.m_controlSinks.get();
    common.m_layoutMenuContainer = std::make_unique<CTableLayoutMenuContainer>(&dialog);
    common.m_popupMenu.reset(scl::IMenu::createInstance(window.windowingSubsystem(), false));
    for (const SMadeControl& made : kMadeControls) {
        // The window answers for its back end before every control.
        const scl::WindowingSubsystem kind = window.windowingSubsystem();
        std::visit(
            [&](auto pointer) {
                auto& held = common.*pointer;
                using T = typename std::remove_reference_t<decltype(held)>::element_type;
                if constexpr (std::is_same_v<T, scl::IButton>)
                    held.reset(scl::IButton::createInstance(kind, buttons, made.clickOnPress, false));
                else if constexpr (std::is_same_v<T, scl::IStatic>)
                    held.reset(scl::IStatic::createInstance(kind));
                else if constexpr (std::is_same_v<T, scl::ICheckBox>)
                    held.reset(scl::ICheckBox::createInstance(kind, sinks));
                else if constexpr (std::is_same_v<T, scl::IRichEdit>)
                    held.reset(scl::IRichEdit::createInstance(kind, sinks));
                else if constexpr (std::is_same_v<T, scl::IComboBox>)
                    held.reset(scl::IComboBox::createInstance(kind, sinks));
                else
                    held.reset(scl::ITouchedListView::createInstance(kind, sinks, false));
            },
            made.member);
    }
    // The widget window shows its statistics in the Qt Quick list hosted in
    // a widget; the Qt Quick window's list is Qt Quick already.
    if (scl::WIN(*common.m_lvStatistics).windowingSubsystem() != scl::WindowingSubsystem::wsQuick)
        if (auto* list = dynamic_cast<scl::CWidgetTouchedListView*>(common.m_lvStatistics.get()))
            list->setUseQuickListView(true);
    common.m_lobbyChatProcessor = std::make_unique<utils::LobbyChatProcessor>(&dialog, common.m_reLobbyChat.get());
    // The plain pointers through which the common part reaches these.
    common.m_chkSitOut = common.m_chkSitOutControl.get();
    common.m_lblWaitListState = scl::WIN(common.m_lblWaitListStateControl.get());
    common.m_btnJoinWaitList = scl::WIN(common.m_btnJoinWaitListControl.get());
    common.m_btnLeaveWaitList = scl::WIN(common.m_btnLeaveWaitListControl.get());
}

}  // namespace forms
}  // namespace Poker
