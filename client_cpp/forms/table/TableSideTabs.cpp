// The side area of the common table window: its four tabs (chat, notes,
// statistics, information), the two chat sources with their unread counts,
// the pop-up information line, the seats' chat and emoji pop-ups, the
// mini-games buttons, and the refresh after a game state change that keeps
// the keyboard focus where the player left it.

#include <QtCore/QDateTime>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/itouchedlistview.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

bool isShownButton(scl::IButton* button) { return isControlShown(button); }

}  // namespace

// --- side tabs ----------------------------------------------------------------------------

void ITableDialogCommon::selectSideTab(int controlId) {
    if (controlId == -1) controlId = m_tabButtons.pushedButtonDlgCtlId();
    if (controlId == -1 || controlId == 0) controlId = kTabChat;
    const bool chat = controlId == kTabChat;
    const bool lobbySource = isLobbyChatTabPushed();

    showControl(m_reChatEdit, chat);
    showControl(m_chkDealerChat, chat);
    showControl(m_reLobbyChat, chat && lobbySource);
    showControl(m_btnEmoticons, chat && !lobbySource && useEmoticons());
    showControl(m_btnSpecialChatFeatures, chat && !lobbySource);
    Poker::CClientGameStateBase state;
    const bool seated = readCurrentState(state) && state.clientIdx < state.seats.size();
    showControl(m_btnSpecialChatFeaturesSeatedOnly, chat && !lobbySource && seated);
    setTableChatViewActive(chat && !lobbySource);

    showControl(m_reNotes, controlId == kTabNotes);
    showControl(m_cmbPlayers, controlId == kTabNotes);
    showControl(m_reStatistics, controlId == kTabStat);
    showControl(m_lvStatistics, controlId == kTabStat);
    showControl(m_reInfo, controlId == kTabInfo);

    updateExpandChatButtons();
    updateUnreadChatLabels();
}

bool ITableDialogCommon::useEmoticons() {
    // The player's "Settings/Chat/UseEmoticons"; on unless the window's
    // settings say otherwise.
    return true;
}

bool ITableDialogCommon::isChatAreaExpanded() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data != nullptr && data->isClientTurnWithTimeLeft() && m_sideTabsInUse;
}

void ITableDialogCommon::updateExpandChatButtons() {
    if (!liveWindow(m_btnExpandChat)) return;
    bool hide = isChatAreaExpanded();
    if (!hide && m_tabButtons.isWindow()) hide = m_tabButtons.pushedButtonDlgCtlId() != kTabChat;
    if (hide) {
        showControl(m_btnExpandChat, false);
        showControl(m_btnExpandChatWithIndicator, false);
    } else {
        showControl(m_btnExpandChat, true);
    }
}

// --- chat sources -------------------------------------------------------------------------

bool ITableDialogCommon::isLobbyChatTabPushed() { return m_chatTabButtons.isPushedByDlgCtlId(kChatTabLobby); }

void ITableDialogCommon::selectChatTab(int controlId) {
    m_chatTabButtons.pushByDlgCtlId(controlId);
    if (controlId == kChatTabTable) {
        m_unreadTableChat = 0;
        setTableChatViewActive(true);
        showControl(m_reLobbyChat, false);
    } else if (controlId == kChatTabLobby) {
        if (cdm::CClientDataModel* model = dataModel()) {
            model->chat().reset();
            model->notificationQueue().push(std::make_unique<cdm::CNotification>(kLobbyChatReadNotification));
        }
        setTableChatViewActive(false);
        if (liveWindow(m_reLobbyChat)) {
            showControl(m_reLobbyChat, true);
            m_reLobbyChat->scrollToBottom();
        }
    }
    updateUnreadChatLabels();
}

void ITableDialogCommon::updateUnreadChatLabels() {
    // A count of 0 hides its label and leaves the label's text as it was.
    if (liveWindow(m_lblLobbyChatUnread)) {
        cdm::CClientDataModel* model = dataModel();
        const std::uint64_t count = model ? model->chat().getUnreadCount() : 0;
        if (count != 0) liveWindow(m_lblLobbyChatUnread)->setText(tvl::base::formatArg("%1", count));
        showControl(m_lblLobbyChatUnread, count != 0 && isShownButton(m_chatTabButtons.buttonWithDlgCtlId(kChatTabLobby)));
    }
    if (liveWindow(m_lblTableChatUnread)) {
        if (m_unreadTableChat != 0) liveWindow(m_lblTableChatUnread)->setText(tvl::base::formatArg("%1", m_unreadTableChat));
        showControl(m_lblTableChatUnread,
                    m_unreadTableChat != 0 && isShownButton(m_chatTabButtons.buttonWithDlgCtlId(kChatTabTable)));
    }
}

void ITableDialogCommon::onLobbyChatMessage() {
    if (isLobbyChatTabPushed())
        if (cdm::CClientDataModel* model = dataModel()) model->chat().reset();
    updateUnreadChatLabels();
    updateLobbyChatMessages();
    if (liveWindow(m_reLobbyChat) != nullptr) m_reLobbyChat->scrollToBottom();
}

namespace {

// The player at a seat of the state, 0 for none.
std::uint32_t seatPlayer(const Poker::CClientGameStateBase& state, std::uint64_t seat) {
    return seat < state.seats.size() && state.seats[seat].isOccupied() ? state.seats[seat].playerId : 0;
}

}  // namespace

bool ITableDialogCommon::isPlayerChatBlocked(std::uint32_t playerId) {
    gui::ITableDialogBase* base = getTableBase();
    return base != nullptr && base->isPlayerChatMessagesBlocked(playerId);
}

void ITableDialogCommon::togglePlayerPopupChat(std::uint64_t seat) {
    Poker::CClientGameStateBase state;
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr || !readCurrentState(state)) return;
    const std::uint32_t player = seatPlayer(state, seat);
    if (player == 0) return;
    base->setHidePlayerPopupChatMessages(player, !base->isPlayerPopupChatMessagesHidden(player));
}

void ITableDialogCommon::togglePlayerChatBlock(std::uint64_t seat) {
    Poker::CClientGameStateBase state;
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr || !readCurrentState(state)) return;
    const std::uint32_t player = seatPlayer(state, seat);
    if (player == 0) return;
    base->setBlockPlayerChatMessages(player, !base->isPlayerChatMessagesBlocked(player));
}

// --- after a game state change ----------------------------------------------------------

void ITableDialogCommon::updateChatPanels() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !model->lobby().isConnected()) {
        showActionControls(0);
        updateChildPanels();
        updatePreActionControls();
        checkAwayControlsVisibility();
        return;
    }
    // Where the caret was, so that the refresh does not take it away.
    scl::IWindow* focused = nullptr;
    for (scl::IWindow* window : {liveWindow(m_reChatEdit), liveWindow(m_reNotes)})
        if (focused == nullptr && window != nullptr && !window->isHidden() && window->hasFocus()) focused = window;

    checkAwayControlsVisibility();
    updateStakeControls();
    gui::CGameDataHelperBase* data = getGameDataHelper();
    const bool turn = data != nullptr && data->isClientTurnWithTimeLeft();
    const bool actionPanel = turn && isActionPanelVisible();
    updatePreActionControls();
    if (!turn || !actionPanel) {
        Poker::CClientGameStateBase state;
        if (readCurrentState(state)) setGraphicsGameStateFlags(state.flags);
        updateActionButtons(false);
    } else {
        updateChildPanels();
    }
    forceControlsUpdate();
    if (focused != nullptr && focused->isWindow() && focused->isEnabled() && !focused->isHidden() &&
        !focused->hasFocus())
        focused->setFocus();
}

// --- mini-games ----------------------------------------------------------------------------

void ITableDialogCommon::updateMiniGamesButtons() {
    if (!liveWindow(m_btnShowMiniGames)) return;
    cdm::CClientDataModel* model = dataModel();
    const bool permitted = model != nullptr && model->playerData().hasPermission(kMiniGamesPermission);
    const bool showState = !(isLoggedIn() && m_miniGamesPanel != nullptr && !isMiniGamesDialogShown());
    showControl(m_btnShowMiniGames, permitted && showState);
    showControl(m_btnHideMiniGames, permitted && !showState);
}

// --- pop-ups ---------------------------------------------------------------------------------

void ITableDialogCommon::showPopupInfo(const CStringUtf8& text, unsigned milliseconds, const CStringUtf8& remembered) {
    if (!liveWindow(m_stPopupInfo)) return;
    liveWindow(m_stPopupInfo)->setText(text);
    showControl(m_stPopupInfo, true);
    m_popupInfoText = remembered;
    if (milliseconds != 0) startCommonTimer(kTimerPopupInfo, milliseconds, false);
}

void ITableDialogCommon::hidePopupInfo(const CStringUtf8& text) {
    if (!liveWindow(m_stPopupInfo)) {
        stopCommonTimer(kTimerPopupInfo);
        return;
    }
    if (!text.empty() && text != m_popupInfoText) return;
    stopCommonTimer(kTimerPopupInfo);
    showControl(m_stPopupInfo, false);
    liveWindow(m_stPopupInfo)->setText(CStringUtf8());
    m_popupInfoText = CStringUtf8();
}

namespace {

gui::CTableGraphicsDataBase* graphicsOf(gui::ITableDialogBase* base) {
    return base ? dynamic_cast<gui::CTableGraphicsDataBase*>(base->tableGraphics()) : nullptr;
}

gui::CTableQuickSceneBase* sceneOf(gui::ITableDialogBase* base) {
    return base ? dynamic_cast<gui::CTableQuickSceneBase*>(base->tableScene()) : nullptr;
}

}  // namespace

void ITableDialogCommon::hidePlayerChatPopup(int timerId, std::uint64_t drawnSeat) {
    stopCommonTimer(timerId);
    if (drawnSeat == kNoSeat) return;
    gui::ITableDialogBase* base = getTableBase();
    gui::CTableGraphicsDataBase* graphics = graphicsOf(base);
    if (graphics == nullptr || drawnSeat >= graphics->seatCount()) return;
    graphics->setSeatText(gui::CTableGraphicsDataBase::kChatText, drawnSeat, CStringUtf8());
    if (gui::CTableQuickSceneBase* scene = sceneOf(base)) scene->updatePlayerChatPopup(drawnSeat);
}

void ITableDialogCommon::hideDealerChatPopup() {
    stopCommonTimer(kTimerDealerChat);
    gui::ITableDialogBase* base = getTableBase();
    gui::CTableGraphicsDataBase* graphics = graphicsOf(base);
    if (graphics == nullptr) return;
    graphics->setDealerChatText(CStringUtf8());
    if (gui::CTableQuickSceneBase* scene = sceneOf(base)) scene->updateDealerChatPopup();
}

void ITableDialogCommon::hideSeatEmoji(int timerId, std::uint64_t seat) {
    stopCommonTimer(timerId);
    if (seat == kNoSeat) return;
    gui::ITableDialogBase* base = getTableBase();
    gui::CTableGraphicsDataBase* graphics = graphicsOf(base);
    if (graphics == nullptr || seat >= graphics->seatCount()) return;
    graphics->setSeatPopupImage(seat, scl::CImage());
    if (gui::CTableQuickSceneBase* scene = sceneOf(base)) scene->updateSeatEmoji(seat);
}

void ITableDialogCommon::showSystemChatMessage(const CStringUtf8& text) {
    showPopupInfo(text, kSystemChatPopupMs, CStringUtf8());
    Poker::CChatMessageInfo record;
    record.message = text;
    record.creationTime =
        CStringUtf8(QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss").toUtf8().constData());
    m_chatHistory.push_back(record);
    showChatLine(record, false);
}

}  // namespace forms
}  // namespace Poker
