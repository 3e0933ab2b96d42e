// The server's messages to the common table window: table events (one table
// of reactions by event type), the closing of the table, free server texts
// and the table chat as far as the chat log and the unread count go.

#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableEventRecords.h"
#include "forms/table/ITableDialogCommon.h"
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
    gui::ITableDialogBase* base = tableBase();
    if (base && base->CGameOptionsHolder::isSound()) base->playGameSound(sound);
}

void ITableDialogCommon::bringToFrontForServer() { bringWindowToFront(); }

void ITableDialogCommon::closeWindowAfterBox() {
    closeAllMessageBoxes();
    if (gui::ITableDialogBase* base = tableBase()) base->closeTableDialog(-1);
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
    }
    updateUnreadChatLabels();
}

}  // namespace forms
}  // namespace Poker
