// The server's messages to the common table window: table events (one table
// of reactions by event type), the closing of the table, free server texts
// and the table chat as far as the chat log and the unread count go.

#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableEventRecords.h"
#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/iform.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

enum class EEventReaction {
    closed,
    warningSound1,
    warningSound2,
    infoThenCloseFastFold,
    nothing,
    tournamentTimeEnded,
    reentry,
    bounty,
    gameChange,
    popup,
    playTimeLimit,
    shoutoutWinner,
};

struct SEventRow {
    int first;
    int last;
    EEventReaction reaction;
};

// Event types 1 to 22; the rows cover each once.
const SEventRow kEventRows[] = {
    {1, 1, EEventReaction::closed},
    {2, 2, EEventReaction::warningSound1},
    {3, 3, EEventReaction::warningSound2},
    {4, 4, EEventReaction::infoThenCloseFastFold},
    {5, 6, EEventReaction::nothing},
    {7, 7, EEventReaction::tournamentTimeEnded},
    {8, 8, EEventReaction::reentry},
    {9, 9, EEventReaction::nothing},
    {10, 10, EEventReaction::warningSound1},
    {11, 12, EEventReaction::warningSound2},
    {13, 14, EEventReaction::nothing},
    {15, 15, EEventReaction::infoThenCloseFastFold},
    {16, 16, EEventReaction::bounty},
    {17, 17, EEventReaction::gameChange},
    {18, 19, EEventReaction::popup},
    {20, 20, EEventReaction::warningSound2},
    {21, 21, EEventReaction::playTimeLimit},
    {22, 22, EEventReaction::shoutoutWinner},
};

const char kServerCaption[] = "common-string.gameserver";

}  // namespace

void ITableDialogCommon::showServerBox(EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                                        const TAnswer& done) {
    scl::IForm* form = tableForm();
    if (!form) return;
    const scl::TModalCallback callback =
        done ? scl::TModalCallback([done](int result, bool) { done(result); }) : scl::IForm::noCompletion;
    if (kind == EBoxKind::warning)
        form->showWarningMessageAsync(text, caption, callback);
    else
        form->showInformationMessageAsync(text, caption, callback);
}

void ITableDialogCommon::playTableSound(std::uint32_t sound) {
    gui::ITableDialogBase* base = getTableBase();
    if (base && base->CGameOptionsHolder::isSound()) base->playGameSound(sound);
}

void ITableDialogCommon::bringToFrontForServer() { bringWindowToFront(); }

void ITableDialogCommon::closeWindowAfterBox() {
    closeAllMessageBoxes();
    if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(-1);
}

void ITableDialogCommon::handleTableEventMessage(const CMessage& message) {
    const Poker::CTableEvent& event = cdm::recordField<Poker::CTableEvent>(message, "event");
    if (event.tableId != tableId() || static_cast<std::uint32_t>(event.playerEntryIdx) != entryIdx()) return;
    const SEventRow* row = nullptr;
    for (const SEventRow& candidate : kEventRows)
        if (event.eventType >= candidate.first && event.eventType <= candidate.last) row = &candidate;
    if (row == nullptr) return;
    const CStringUtf8 caption = commonText(kServerCaption);
    switch (row->reaction) {
        case EEventReaction::closed:
            handleTableClosedMessage();
            break;
        case EEventReaction::warningSound1:
            playTableSound(kSoundTableWarning1);
            break;
        case EEventReaction::warningSound2:
            playTableSound(kSoundTableWarning2);
            break;
        case EEventReaction::infoThenCloseFastFold: {
            bringToFrontForServer();
            const CStepGuard guard = stepGuard();
            showServerBox(EBoxKind::information, event.text, caption, [this, guard](int) {
                if (!guard.exists()) return;
                if ((commonTableRecord().tableFlags & kTableFlagFast) != 0) closeWindowAfterBox();
            });
            break;
        }
        case EEventReaction::nothing:
            break;
        case EEventReaction::tournamentTimeEnded:
            updateTournamentTexts();
            closeAllMessageBoxes();
            bringToFrontForServer();
            showServerBox(EBoxKind::warning, commonText("info-message.tournament.time-ended"), caption, nullptr);
            break;
        case EEventReaction::reentry:
            updateTournamentTexts();
            checkForReentry();
            bringToFrontForServer();
            showServerBox(EBoxKind::information, event.text, caption, nullptr);
            break;
        case EEventReaction::bounty:
            bringToFrontForServer();
            showBountyMessageBox(event.text);
            break;
        case EEventReaction::gameChange:
            playTableSound(kSoundGameChange);
            showPopupInfo(event.text, 10000);
            break;
        case EEventReaction::popup:
            showPopupInfo(event.text, 10000);
            break;
        case EEventReaction::playTimeLimit:
            m_closedByPlayTimeLimit = true;
            handleTableClosedMessage();
            break;
        case EEventReaction::shoutoutWinner:
            showTournamentShoutoutRoundEndAsWinner();
            break;
    }
}

void ITableDialogCommon::handleTableClosedMessage() {
    if (m_tableClosedHandled) return;
    if (m_reentryQuestionOpen) {
        m_tableClosedDuringReentry = true;
        return;
    }
    m_tableClosedHandled = true;
    // The tournament's own end message closes the window.
    if (m_tournamentMessageShown || !m_prizeMessageText.empty() || !m_noPrizeMessageText.empty()) return;
    startCommonTimer(kTimerTableClosed, 5000, true);
    const CStepGuard guard = stepGuard();
    showServerBox(EBoxKind::warning, commonText("info-message.table.closed"), commonText(kServerCaption),
                   [this, guard](int) {
                       if (!guard.exists()) return;
                       if ((commonTableRecord().tableFlags & Poker::CTableInfoPermanent::FLAG_PLAY_TIME_LIMIT) != 0 &&
                           m_closedByPlayTimeLimit)
                           postPlayTimeLimitNotification(tableId());
                       closeWindowAfterBox();
                   });
}

void ITableDialogCommon::handleTableClosed() { handleTableClosedMessage(); }

void ITableDialogCommon::onServerTextMessage(const CMessage& message) {
    const CStringUtf8 text = cdm::fieldValue<CStringUtf8>(message, "message");
    if (text.empty()) return;
    bringToFrontForServer();
    showServerBox(EBoxKind::information, text, commonText(kServerCaption), nullptr);
}

void ITableDialogCommon::onChatMessage(const CMessage& message) {
    const std::uint32_t table = cdm::fieldValue<unsigned int>(message, "tableId");
    if (table != tableId() || cdm::fieldValue<unsigned int>(message, "playerEntryIdx") != entryIdx()) {
        if (table == 0) onLobbyChatMessage();
        return;
    }
    const bool history = cdm::fieldValue<bool>(message, "history");
    for (const Poker::CChatMessageInfo& record :
         cdm::recordListField<Poker::CChatMessageInfo>(message, "chatMessage")) {
        const bool adminPrivate = record.author == CStringUtf8("ADMIN_PRIVATE");
        const bool system = record.authorId == 0 && !adminPrivate;
        if (record.authorId != 0 && record.messageType == Poker::CChatMessageInfo::TYPE_SEAT_EMOJI) {
            if (!history) showSeatEmoji(record);
            continue;
        }
        if (!system && isLobbyChatTabPushed()) ++m_unreadTableChat;
        if (record.authorId != 0) {
            addChatLogLine(record);
            if (isPlayerChatBlocked(record.authorId)) continue;
        }
        showChatLine(record, history);
        m_chatHistory.push_back(record);
        ++m_chatViewCount;
        if (!history) {
            showChatPopup(record);
            if (record.authorId != 0) markNewChatLine(record);
        }
    }
    updateUnreadChatLabels();
    if (m_chatViewCount >= kChatViewRebuildAt) {
        // During a hand the view is only marked; it is rebuilt later.
        Poker::CClientGameStateBase state;
        const bool betweenHands = readCurrentState(state) && (state.tableState == 0 || state.tableState == 3);
        if (betweenHands)
            rebuildChatView();
        else
            m_chatViewRebuildPending = true;
    }
}

void ITableDialogCommon::showChatPopup(const Poker::CChatMessageInfo& record) {
    if (!common::CPokerConfiguration::instance()->useChatMessagePopups()) return;
    gui::ITableDialogBase* base = getTableBase();
    auto* graphics = base ? dynamic_cast<gui::CTableGraphicsDataBase*>(base->tableGraphics()) : nullptr;
    auto* scene = base ? dynamic_cast<gui::CTableQuickSceneBase*>(base->tableScene()) : nullptr;
    if (record.authorId == 0) {
        // The dealer's and the room's lines, unless the player turned them off.
        if (base != nullptr && base->isDisableDealerChatMessages()) return;
        if (graphics != nullptr) graphics->setDealerChatText(chatPopupText(record));
        if (scene != nullptr) scene->updateDealerChatPopup();
        startCommonTimer(kTimerDealerChat, kChatPopupMs, true);
        return;
    }
    // A player's own line shows only when the product shows own lines.
    if (!common::CPokerConfiguration::instance()->displayOwnPopupChatMessages() && record.authorId == ownPlayerId())
        return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return;
    const std::uint64_t seat = state.getSeatIndexByPlayerId(record.authorId);
    if (seat == kNoSeat || seat >= state.seats.size()) return;
    const std::uint64_t drawn = mapSeat(seat);
    // The bubble timers cover ten seats.
    if (drawn >= 10) return;
    if (graphics != nullptr && drawn < graphics->seatCount()) {
        graphics->setSeatText(gui::CTableGraphicsDataBase::kChatText, drawn, chatPopupText(record));
        if (scene != nullptr) scene->updatePlayerChatPopup(drawn);
    }
    startCommonTimer(kTimerChatBubbleFirst + static_cast<int>(drawn), kChatPopupMs, true);
}

gui::IPokerPanel* ITableDialogCommon::floatingChatPanel() {
    for (gui::IPokerPanel* panel : m_floatingPanels) {
        const bool selector = dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr;
        const bool chat = dynamic_cast<ITableChatPanel*>(panel) != nullptr;
        if (m_lobbyChatInSideArea ? selector : chat) return panel;
    }
    return nullptr;
}

void ITableDialogCommon::markNewChatLine(const Poker::CChatMessageInfo& record) {
    if (isLoggedIn() && record.authorId == ownPlayerId()) return;
    scl::IWindow* indicator = liveWindow(m_btnExpandChatWithIndicator);
    if (indicator == nullptr || !indicator->getCtrlTag().empty()) return;
    if (gui::IPokerPanel* panel = floatingChatPanel())
        if (panel->hasWindow() && !panel->dialogWindow()->isHidden() && !panel->isClosing()) return;
    indicator->setCtrlTag("V");
    if (isControlShown(m_btnExpandChat)) {
        indicator->show(true);
        showControl(m_btnExpandChat, false);
    }
}

void ITableDialogCommon::onInfoMessage(const CMessage& message) {
    const Poker::CTableInfo info = cdm::recordField<Poker::CTableInfo>(message, "info");
    if (info.tableId != tableId()) return;
    reloadChatView();
    if (gui::ITableDialogBase* base = getTableBase()) base->hideInfoTip();
}

void ITableDialogCommon::refreshStatistics() {
    if (isStatisticsPanelShown()) updateChatPanels();
    updateStatisticsViews();
    const std::uint32_t tournament = commonTableRecord().tour;
    if (tournament != 0) requestTournamentDetails(tournament);
}

void ITableDialogCommon::onTableMessage() {
    showActionControls(0);
    updatePreActionControls();
}

void ITableDialogCommon::onPlayerAction() {
    updatePreActionControls();
    if (common::CPokerConfiguration::instance()->useResponsibleGaming() && isSessionTimeLimitReached())
        if (cdm::CClientDataModel* model = dataModel())
            model->requestStandUpFromTable(tableId(), entryIdx(), static_cast<std::uint8_t>(m_leaveMethod), requester());
}

bool ITableDialogCommon::onButtonHook(int value) {
    if (value != 0) {
        requestSitDown();
        return true;
    }
    updatePreActionControls();
    updateChildPanels();
    return false;
}

}  // namespace forms
}  // namespace Poker
