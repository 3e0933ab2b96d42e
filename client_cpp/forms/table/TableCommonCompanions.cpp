// The windows that live beside a table window (a tournament table's
// companion dialog, the tournament's lobby), the window's answer to a change
// of the log-in state, the resynchronisation of its game state, and the
// window's set-up once the table is known and once the dialog is up.

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "common/config/PokerConfiguration.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

cc::CAppManager* companionsManager() { return dynamic_cast<cc::CAppManager*>(cc::g_appManager); }

// Shown when hidden, then brought to the front; false without a window.
bool bringDialogForward(gui::IPokerDialog* dialog) {
    if (dialog == nullptr || !dialog->hasWindow()) return false;
    if (dialog->dialogWindow()->isHidden()) dialog->dialogWindow()->show(true);
    if (scl::IForm* form = dialog->dialogForm()) form->bringToFront();
    return true;
}

}  // namespace

void ITableDialogCommon::closeTableCompanionDialog() {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    cc::CAppManager* manager = companionsManager();
    if (table.tour == 0 || table.tableId == 0 || manager == nullptr) return;
    gui::IPokerDialog* companion = manager->findPokerDialog(gui::toDecimalString(table.tableId), false);
    // Another table's window never counts as this table's companion.
    if (companion == nullptr || companion == pokerDialog() ||
        dynamic_cast<gui::ITableDialogBase*>(companion) != nullptr)
        return;
    companion->closeDialog(-1);
}

gui::IPokerDialog* ITableDialogCommon::openTournamentLobbyDialog() {
    const std::uint32_t tournament = commonTableRecord().tour;
    cc::CAppManager* manager = companionsManager();
    if (tournament == 0 || manager == nullptr) return nullptr;
    gui::IPokerDialog* lobby = manager->findPokerDialog(gui::toDecimalString(tournament), false);
    if (lobby == nullptr || lobby == pokerDialog() || dynamic_cast<gui::ITableDialogBase*>(lobby) != nullptr)
        return nullptr;
    return lobby;
}

void ITableDialogCommon::bringLobbyForwardAfterLastTable(bool minimised) {
    if (minimised || openTableWindows().size() > 1) return;
    if (bringDialogForward(openTournamentLobbyDialog())) return;
    bringMainLobbyToFront();
}

void ITableDialogCommon::followLogInState(bool loggedIn) {
    if (loggedIn) {
        resyncGameState();
        return;
    }
    clearAntiBotStamp();
    m_antiBotAttemptsLeft = 3;
}

void ITableDialogCommon::resyncGameState() { checkSeatReconnect(); }

void ITableDialogCommon::onTableGameUpdated() {
    if (commonTableRecord().tour != 0) updateTournamentTexts();
    resyncGameState();
    if (gui::ITableDialogBase* base = getTableBase()) base->CheckAnimationNeeded(false);
}

// --- the window's set-up ------------------------------------------------------------------

namespace {

using TOptionsHolder = gui::CGameOptionsHolder;

// One switch of the player's table options: how it is read from the
// application's holder and set on the window's.
struct SSwitchOption {
    bool (TOptionsHolder::*get)() const;
    void (TOptionsHolder::*set)(bool);
};

// Taken over by every window, in this order.
constexpr SSwitchOption kWindowSwitches[] = {
    {&TOptionsHolder::isAnimation, &TOptionsHolder::setAnimation},
    {&TOptionsHolder::isSound, &TOptionsHolder::setSound},
    {&TOptionsHolder::isAutoOpenTable, &TOptionsHolder::setAutoOpenTable},
    {&TOptionsHolder::isDisplayBetAmounts, &TOptionsHolder::setDisplayBetAmounts},
    {&TOptionsHolder::isBetOnEnterPressed, &TOptionsHolder::setBetOnEnterPressed},
    {&TOptionsHolder::isDisableStatistics, &TOptionsHolder::setDisableStatistics},
    {&TOptionsHolder::isMuckLosingHand, &TOptionsHolder::setMuckLosingHand},
    {&TOptionsHolder::isAutoPostAnte, &TOptionsHolder::setAutoPostAnte},
    {&TOptionsHolder::isRunItTwice, &TOptionsHolder::setRunItTwice},
    {&TOptionsHolder::isBankUp, &TOptionsHolder::setBankUp},
    {&TOptionsHolder::isHideOtherPlayersBankUp, &TOptionsHolder::setHideOtherPlayersBankUp},
    {&TOptionsHolder::isDisablePopUpChatMessages, &TOptionsHolder::setDisablePopUpChatMessages},
    {&TOptionsHolder::isDisableDealerChatMessages, &TOptionsHolder::setDisableDealerChatMessages},
    {&TOptionsHolder::isAutoStraddle, &TOptionsHolder::setAutoStraddle},
    {&TOptionsHolder::isLockTableOrientation, &TOptionsHolder::setLockTableOrientation},
};

// Taken over only where the product shows the bet-size buttons.
constexpr SSwitchOption kChangeCashSwitches[] = {
    {&TOptionsHolder::isActivateWheelEventForRatesSlider, &TOptionsHolder::setActivateWheelEventForRatesSlider},
    {&TOptionsHolder::isRatesSliderWheelStepEqualBB, &TOptionsHolder::setRatesSliderWheelStepEqualBB},
    {&TOptionsHolder::isShowRatesSliderButtons, &TOptionsHolder::setShowRatesSliderButtons},
};

// The per-player lists of a holder, whole (entries set to false included):
// the holder keeps them to itself, a copy of it hands them out.
class COptionPlayerLists : public TOptionsHolder {
public:
    explicit COptionPlayerLists(const TOptionsHolder& from) : TOptionsHolder(from) {}
    const std::map<std::uint32_t, bool>& hiddenAvatars() const { return m_hiddenAvatars; }
    const std::map<std::uint32_t, bool>& hiddenPopupChat() const { return m_hiddenPopupChat; }
    const std::map<std::uint32_t, bool>& blockedChat() const { return m_blockedChat; }
    const std::map<std::uint32_t, std::uint32_t>& backlights() const { return m_avatarBacklights; }
};

// The Chinese pocket-card order "none" stored by older clients shows the
// cards by value.
constexpr std::uint32_t kSetUpChineseSortNone = 0;
constexpr std::uint32_t kSetUpChineseSortByValue = 2;

}  // namespace

void ITableDialogCommon::setUpForTable() {
    clearAntiBotStamp();
    const tvl::base::CStringUtf8 key("dlg.table.chat-history-one-message-format");
    // A skin without the format keeps the built-in one: a report must
    // never go out without the chat it is about.
    if (hasCommonText(key)) {
        const tvl::base::CStringUtf8 format = commonText(key);
        if (!format.empty()) m_chatHistoryFormat = format;
    }
    refreshTournamentExtraInfo(true);
}

void ITableDialogCommon::takeOverTableOptions(const gui::CGameOptionsHolder& application) {
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr) return;
    TOptionsHolder& window = *base;
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    for (const SSwitchOption& option : kWindowSwitches) (window.*option.set)((application.*option.get)());
    if (config.useChangeCashButtons()) {
        for (const SSwitchOption& option : kChangeCashSwitches) (window.*option.set)((application.*option.get)());
        window.setChangeCashButtons(application.getChangeCashButtons());
    }
    const COptionPlayerLists lists(application);
    for (const auto& entry : lists.hiddenAvatars()) window.setHidePlayerAvatar(entry.first, entry.second);
    for (const auto& entry : lists.backlights()) window.setPlayerAvatarBacklight(entry.first, entry.second);
    for (const auto& entry : lists.blockedChat()) window.setBlockPlayerChatMessages(entry.first, entry.second);
    if (config.useChatMessagePopups())
        for (const auto& entry : lists.hiddenPopupChat())
            window.setHidePlayerPopupChatMessages(entry.first, entry.second);
    window.setUseFoldAsFastFold(application.isUseFoldAsFastFold());
    const std::uint32_t order = application.m_chinesePocketCardsSortOrder;
    window.setChinesePocketCardsSortOrder(order == kSetUpChineseSortNone ? kSetUpChineseSortByValue : order);
    window.setQuickSeatingEnabled(application.isQuickSeatingEnabled());
    window.setQuickSeatingAmountInBb(application.getQuickSeatingAmountInBb());
    window.setAutoRebuyEnabled(application.isAutoRebuyEnabled());
    window.setAutoRebuyMinLimitInBb(application.getAutoRebuyMinLimitInBb());
    window.setAutoRebuyAmountInBb(application.getAutoRebuyAmountInBb());
}

bool ITableDialogCommon::mayManageClubTable() {
    gui::CGameDataHelperBase* helper = getGameDataHelper();
    cdm::CClientDataModel* model = dataModel();
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (helper == nullptr || model == nullptr || table.club == 0 || !model->credentials().isAuthorised()) return false;
    const char role = helper->m_clubInfo.playerRole;
    if (role == 'M' || role == 'O') return true;
    return helper->m_clubInfo.unionId != 0 ? helper->isClubManagerOrOwner(true) : helper->isClientTableOwner();
}

void ITableDialogCommon::initTableDialog() {
    gui::ITableDialogBase* base = getTableBase();
    gui::IPokerDialog* dialog = pokerDialog();
    cdm::CClientDataModel* model = dataModel();
    if (base == nullptr || dialog == nullptr) return;
    if (const gui::CGameOptionsHolder* application = applicationOptions()) takeOverTableOptions(*application);

    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour != 0) {
        updateTournamentTexts();
        base->updateCaption();
        if (model != nullptr) {
            model->requestSubscribeTournament(table.tour, requester(), false);
            model->requestPlayerInTournamentStatus(table.tour, entryIdx(), requester());
        }
    } else {
        buildTableInfoText();
    }

    afterTableDialogInitialised();
    // The first step run: the add-money command stays off while it draws,
    // as while a buy-in dialog is open.
    if (getGameDataHelper() != nullptr) {
        const bool buyInOpen = m_seatCashDialogOpen;
        m_seatCashDialogOpen = true;
        base->CheckAnimationNeeded(false);
        m_seatCashDialogOpen = buyInOpen;
    }
    if (!isWindowAlive()) return;
    // A game already running is drawn as the window opens.
    if (gui::CGameDataHelperBase* helper = getGameDataHelper()) {
        Poker::CClientGameStateBase state;
        if (helper->getCurrentGameState(state) && state.gameId != 0) base->parseGraphicData(true);
    }
    if (!isWindowAlive()) return;
    m_chatTabButtons.pushByDlgCtlId(kChatTabTable);
    if (m_lobbyChatProcessor) m_lobbyChatProcessor->init();
    if (liveWindow(m_reLobbyChat) != nullptr) m_reLobbyChat->scrollToBottom();
    if (liveWindow(m_btnExpandChat) != nullptr) expandChatButtonClicked(false, true, false, -1);
    if (!isWindowAlive()) return;
    if (m_tabButtons.isWindow()) selectSideTab(-1);

    gui::CGameDataHelperBase* helper = getGameDataHelper();
    if (helper != nullptr && helper->m_isReplay && isLoggedIn() && model != nullptr)
        model->requestTableHandsHistory(table.tableId, requester());

    if (table.isClubTable && model != nullptr && mayManageClubTable())
        model->requestClubTableParticipationRequestList(table.club, table.tableId, requester());
}

void ITableDialogCommon::updateLobbyChatMessages() {
    if (m_lobbyChatProcessor) m_lobbyChatProcessor->updateMessages();
}

bool ITableDialogCommon::isChatPanelExpanded() {
    if (liveWindow(m_btnExpandChat) == nullptr) return false;
    gui::IPokerPanel* panel = findSidePanel(m_lobbyChatInSideArea ? ESidePanel::chatSelector : ESidePanel::chat);
    return panel != nullptr && panel->hasWindow() && !panel->dialogWindow()->isHidden() && !panel->isCollapsed();
}

void ITableDialogCommon::reinitTableDialog(bool sceneWasAnimating, bool chatWasExpanded) {
    if (!sceneWasAnimating) {
        clearAntiBotStamp();
        m_antiBotAttemptsLeft = 3;
    }
    updateStatisticsViews();
    buildTableInfoText();
    updateChatPanels();
    if (!isWindowAlive()) return;
    // The chat keeps the expansion it had before the rebuild: the button's
    // handler is asked for the other state only when the rebuild changed
    // it (asked unconditionally, it would fold an expanded chat away).
    if (liveWindow(m_btnExpandChat) != nullptr && isChatPanelExpanded() != chatWasExpanded)
        expandChatButtonClicked(!chatWasExpanded, true, false, -1);
    if (!isWindowAlive()) return;
    // The skin load has placed the child panels again already.
    if (m_lobbyChatProcessor) m_lobbyChatProcessor->applyToView();
    if (m_chatViewProvider) m_chatViewProvider->rebuildFromStoredMessages();
    if (commonTableRecord().tour != 0) {
        updateTournamentTexts();
        if (gui::ITableDialogBase* base = getTableBase()) base->updateCaption();
        updateRebuyInfo();
    }
    if (!isWindowAlive()) return;
    if (m_tabButtons.isWindow()) selectSideTab(-1);
}

}  // namespace forms
}  // namespace Poker
