// The timers of the common table window: one table of ids (or id ranges),
// each with what its expiry does and whether the table base still sees it.

#include "cdm/ClientDataModel.h"
#include "common/datetime/DateTime.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/scltimer.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

using M = ITableDialogCommon;

enum class ETimerAction {
    requestTableState,
    nothing,
    blindsAnnouncement,
    timeBankCountdown,
    playTimeWarning,
    hideDealerChat,
    tournamentTexts,
    hidePopupInfo,
    rebuyStatus,
    saveNote,
    hideChatBubble,
    hideSeatEmoji,
    reportGuard,
    closedTableBoxes,
};

struct STimerRow {
    int first;
    int last;
    ETimerAction action;
    // Handled here only: the table base does not see the timer.
    bool handled;
};

const STimerRow kTimerRows[] = {
    {M::kTimerTableState, M::kTimerTableState, ETimerAction::requestTableState, false},
    {1080, 1080, ETimerAction::nothing, false},
    {M::kTimerBlindsAnnouncement, M::kTimerBlindsAnnouncement, ETimerAction::blindsAnnouncement, false},
    {M::kTimerTimeBank, M::kTimerTimeBank, ETimerAction::timeBankCountdown, false},
    {M::kTimerPlayTime, M::kTimerPlayTime, ETimerAction::playTimeWarning, true},
    {M::kTimerDealerChat, M::kTimerDealerChat, ETimerAction::hideDealerChat, false},
    {M::kTimerTournamentTexts, M::kTimerTournamentTexts, ETimerAction::tournamentTexts, true},
    {M::kTimerPopupInfo, M::kTimerPopupInfo, ETimerAction::hidePopupInfo, true},
    {M::kTimerRebuyInfo, M::kTimerRebuyInfo, ETimerAction::rebuyStatus, false},
    {9082, 9082, ETimerAction::nothing, false},
    {M::kTimerNotes, M::kTimerNotes, ETimerAction::saveNote, true},
    {M::kTimerChatBubbleFirst, M::kTimerChatBubbleFirst + 9, ETimerAction::hideChatBubble, true},
    {M::kTimerSeatEmojiFirst, M::kTimerSeatEmojiFirst + 9, ETimerAction::hideSeatEmoji, false},
    {M::kReportTimerBase, M::kReportTimerBase + 9, ETimerAction::reportGuard, true},
    {M::kTimerTableClosed, M::kTimerTableClosed, ETimerAction::closedTableBoxes, true},
};

}  // namespace

scl::CTimersHolder* ITableDialogCommon::commonTimers() {
    gui::ITableDialogBase* base = getTableBase();
    return base ? base->tableTimers() : nullptr;
}

void ITableDialogCommon::startCommonTimer(int id, unsigned milliseconds, bool repeat) {
    if (scl::CTimersHolder* timers = commonTimers()) timers->startTimer(id, milliseconds, repeat);
}

void ITableDialogCommon::stopCommonTimer(int id) {
    if (scl::CTimersHolder* timers = commonTimers()) timers->stopTimer(id);
}

bool ITableDialogCommon::onTableTimerFired(scl::CTimer* timer) {
    if (timer == nullptr) return false;
    const int id = static_cast<int>(timer->getId());
    const STimerRow* row = nullptr;
    for (const STimerRow& candidate : kTimerRows)
        if (id >= candidate.first && id <= candidate.last) {
            row = &candidate;
            break;
        }
    if (row == nullptr) return false;
    switch (row->action) {
        case ETimerAction::nothing:
            break;
        case ETimerAction::requestTableState:
            if (cdm::CClientDataModel* model = dataModel()) model->requestTableState(tableId(), requester());
            break;
        case ETimerAction::blindsAnnouncement:
            showSystemChatMessage(timer->getName());
            break;
        case ETimerAction::timeBankCountdown:
            return !updateTimeBankCountdown();
        case ETimerAction::playTimeWarning:
            onPlayTimeTimer();
            break;
        case ETimerAction::hideDealerChat:
            hideDealerChatPopup();
            break;
        case ETimerAction::tournamentTexts:
            updateTournamentTexts();
            if (isWindowAlive()) getTableBase()->updateCaption();
            break;
        case ETimerAction::hidePopupInfo:
            hidePopupInfo();
            break;
        case ETimerAction::rebuyStatus:
            if (cdm::CClientDataModel* model = dataModel())
                model->requestPlayerInTournamentStatus(commonTableRecord().tour, entryIdx(), requester());
            break;
        case ETimerAction::saveNote:
            savePlayerNote();
            break;
        case ETimerAction::hideChatBubble:
            hidePlayerChatPopup(id, static_cast<std::uint64_t>(id - kTimerChatBubbleFirst));
            break;
        case ETimerAction::hideSeatEmoji:
            hideSeatEmoji(id, static_cast<std::uint64_t>(id - kTimerSeatEmojiFirst));
            break;
        case ETimerAction::reportGuard:
            stopCommonTimer(id);
            break;
        case ETimerAction::closedTableBoxes:
            stopCommonTimer(id);
            // Each box closed runs its completion; the next one goes shortly after.
            if (closeFirstMessageBox()) startCommonTimer(kTimerTableClosed, 100, true);
            break;
    }
    return row->handled;
}

bool ITableDialogCommon::updateTimeBankCountdown() {
    if (m_timeBankButton != nullptr && !isActionButtonHidden(*m_timeBankButton)) {
        gui::CGameDataHelperBase* data = getGameDataHelper();
        Poker::CClientGameStateBase state;
        const std::int32_t leftMs =
            data && readCurrentState(state) ? data->getActionTimeLeftMs(state, state.clientIdx) : 0;
        setActionButtonText(*m_timeBankButton, formatTimeBankText(leftMs / 1000));
        return true;
    }
    m_timeBankButton = nullptr;
    stopCommonTimer(kTimerTimeBank);
    return false;
}

std::int64_t ITableDialogCommon::playTimeRemainingSeconds() {
    cdm::CClientDataModel* model = dataModel();
    if (!model) return 0;
    const std::int64_t limit = static_cast<std::int64_t>(model->tables().getTableInfoPermanent(tableId()).playTimeLimit);
    const CStringUtf8 stamp = model->tables().getTableInfoState(tableId()).resumeStamp;
    if (stamp.empty() || stamp == CStringUtf8("0000-00-00 00:00:00")) return limit;
    return limit - Poker::timeDiff(Poker::utcNowAsString(), stamp);
}

void ITableDialogCommon::onPlayTimeTimer() {
    const std::int64_t remaining = playTimeRemainingSeconds();
    if (remaining <= 0) return;
    if (remaining >= 301) {
        // Fires again five minutes before the end.
        startCommonTimer(kTimerPlayTime, static_cast<unsigned>(remaining * 1000 - 300000), false);
        return;
    }
    showPopupInfo(tvl::base::formatArg(commonText("info-message.table-duration.until-game-finish"),
                                       playTimeToEndText()),
                  3000);
    startCommonTimer(kTimerPlayTime, static_cast<unsigned>(remaining * 1000), false);
}

CStringUtf8 ITableDialogCommon::playTimeToEndText() {
    return Poker::secondsToMinutesString(static_cast<std::int32_t>(playTimeRemainingSeconds()));
}

}  // namespace forms
}  // namespace Poker
