// The tournament side of the common table window: the blind levels kept
// complete in the game data, and the rebuy prompt that brings the window
// forward once when the player's chips are gone.

#include <algorithm>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/game/Seat.h"
#include "forms/table/TableControls.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "utils/PokerFormatter.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/GameDataHelperBase.h"

namespace Poker {
namespace forms {

namespace {

// The blind games whose levels the window completes from the table record.
bool isBlindGame(std::int32_t gameType) {
    switch (gameType) {
        case 54: case 66: case 67: case 68: case 69: case 71: case 72: case 74: case 79: case 80: case 81:
        case 88: case 89: case 90: case 91: case 93: case 94:
            return true;
        default:
            return false;
    }
}

// The game data holds no level block yet.
bool isEmptyLevel(const gui::CTournamentLevelState& l) {
    return l.level == 0 && l.currentBlind == 0 && l.currentBigBlind == 0 && l.currentAnte == 0 && l.nextBlind == 0 &&
           l.nextBigBlind == 0 && l.nextAnte == 0 && l.levelTime == 0 && l.breakTime == 0 && l.resumeTime == 0 &&
           l.playTime == 0 && !l.isLevelTimePaused && l.receivedAt == 0;
}

}  // namespace

void ITableDialogCommon::updateTournamentBlinds(bool force) {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    if (!data) return;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour == 0) return;
    gui::CTournamentLevelState& level = data->m_tournamentLevelState;
    // The tournament's level block, once or when asked again.
    cdm::CClientDataModel* model = dataModel();
    if (model != nullptr && (force || isEmptyLevel(level))) {
        const cdm::CTournamentExtraInfo extra = model->tournaments().getTournamentExtraInfo(table.tour);
        level.level = static_cast<std::uint32_t>(extra.level);
        level.currentBlind = extra.currentBlind;
        level.currentBigBlind = extra.currentBigBlind;
        level.currentAnte = extra.currentAnte;
        level.nextBlind = extra.nextBlind;
        level.nextBigBlind = extra.nextBigBlind;
        level.nextAnte = extra.nextAnte;
        level.levelTime = static_cast<std::uint32_t>(extra.levelTime);
        level.breakTime = static_cast<std::uint32_t>(extra.breakTime);
        level.resumeTime = static_cast<std::uint32_t>(extra.resumeTime);
        level.playTime = static_cast<std::uint32_t>(extra.playTime);
        level.isLevelTimePaused = extra.isLevelTimePaused;
        level.receivedAt = static_cast<std::time_t>(extra.receivedAt);
    }
    if (isBlindGame(table.GT) && blindStructureLetter() != 'D') {
        bool complete = false;
        if (level.currentBlind < 1)
            level.currentBlind = table.blindsSmall;
        else
            complete = level.nextBlind >= 1 && level.currentBigBlind >= 1 && level.nextBigBlind >= 1;
        if (!complete) {
            if (level.currentBigBlind < 1) level.currentBigBlind = table.blindsBig;
            level.currentBlind = std::max<std::int64_t>(1, level.currentBlind);
            level.currentBigBlind = std::max<std::int64_t>(1, level.currentBigBlind);
            level.nextBlind = std::max(level.nextBlind, level.currentBlind);
            level.nextBigBlind = std::max(level.nextBigBlind, level.currentBigBlind);
        }
    }
    if (level.currentAnte < 0) level.currentAnte = table.ante;
}

void ITableDialogCommon::checkRebuyPrompt() {
    if (!isWindowAlive() || !isRebuyAllowed() || !m_rebuyPromptArmed || isAutoRebuyChecked()) return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.clientIdx >= state.seats.size()) return;
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    // Chips still in front (a bet) are no empty stack.
    if (seat.stack + seat.bet != 0) return;
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const std::uint32_t tournament = commonTableRecord().tour;
    if (model->isTournamentRequestPending(kRequestRebuy, tournament) ||
        model->isTournamentRequestPending(kRequestPlayerInTournamentStatus, tournament))
        return;
    const bool returning = model->isTableEntryRequestPending(kRequestReturnFromAway, tableId(), entryIdx());
    if (isClientAway() && !returning) return;
    if (isSitOutNextHandChecked()) return;
    m_rebuyPromptArmed = false;
    requestAttention(true);
}

}  // namespace forms
}  // namespace Poker

using tvl::base::CStringUtf8;

// --- rebuy information, the add-on prompt, prize sharing, the anti-bot question -------------

namespace Poker {
namespace forms {

namespace {

// What the rebuy controls need of the player's entry.
struct SEntryRebuy {
    bool valid = false;
    bool rebuyOpen = false;
    bool limited = false;
    std::uint32_t rebuysLeft = 0;
    bool addonAvailable = false;
    std::int32_t secondsLeft = 0;
};

bool overlaps(const scl::CPosition& a, const scl::CPosition& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

SEntryRebuy entryRebuy(cdm::CClientDataModel& model, std::uint32_t tournamentId, std::uint32_t entry) {
    const cdm::CPlayerInTournamentStatus status = model.tournaments().getPlayerInTournamentStatus(tournamentId, entry);
    SEntryRebuy out;
    out.valid = status.receivedAt != 0;
    out.rebuyOpen = status.isRebuyPeriodActive && status.rebuyAllowedPersonal;
    // A tournament without a rebuy limit counts none.
    out.limited = model.tournaments().getTournamentInfo(tournamentId).numRebuyAllowed != 0;
    out.rebuysLeft = status.numberOfRebuyAllowed;
    out.addonAvailable = status.isAddonPeriodActive && status.addonAllowedPersonal;
    out.secondsLeft = cdm::getTimerSecondsLeft(status);
    return out;
}

}  // namespace

bool ITableDialogCommon::canRebuyOrAddon() {
    cdm::CClientDataModel* model = dataModel();
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    Poker::CClientGameStateBase state;
    if (model == nullptr || table.tour == 0 || !readCurrentState(state) || state.clientIdx >= state.seats.size())
        return false;
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    if (!entryRebuy(*model, table.tour, entryIdx()).valid || (seat.status & kSeatFlagReserved) != 0 ||
        model->isTableEntryRequestPending(kRequestSitDown, tableId(), entryIdx()))
        return false;
    if (state.tableState == 0 || state.tableState == 3) return true;
    return (seat.status & kSeatFlagDealt) == 0;
}

void ITableDialogCommon::updateRebuyInfo() {
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t tournamentId = commonTableRecord().tour;
    if (model == nullptr || tournamentId == 0) return;
    const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(tournamentId);
    if ((tournament.flags & kTournamentRebuys) == 0) return;
    const SEntryRebuy entry = entryRebuy(*model, tournamentId, entryIdx());
    const bool seated = isLoggedIn() && isClientSeated();

    if (entry.rebuyOpen)
        if (scl::IWindow* number = liveWindow(m_lblRebuyNumber))
            number->setText(entry.limited ? CStringUtf8(std::to_string(entry.rebuysLeft).c_str())
                                          : commonText("dlg.tournament-lobby.lbl-rebuy-number-value"));
    showControl(m_lblRebuyNumberTitle, entry.rebuyOpen);
    showControl(m_lblRebuyNumber, entry.rebuyOpen);
    showControl(m_chkAutoRebuy, entry.rebuyOpen && seated);
    showControl(m_chkAutoRebuy2x, (tournament.flags & kTournamentDoubleRebuys) != 0 && entry.rebuyOpen && seated &&
                                      (entry.rebuysLeft > 1 || !entry.limited));
    if (entry.rebuyOpen) {
        if (scl::IWindow* title = liveWindow(m_lblRebuyTimerTitle))
            title->setText(commonText("dlg.table.lbl-rebuy-time-left"));
        gui::IPokerDialog* dialog = pokerDialog();
        if (scl::IWindow* timer = liveWindow(m_lblRebuyTimer))
            if (dialog != nullptr) timer->setText(PokerFormatter::formatSecondsPeriod(entry.secondsLeft, *dialog));
        // Only the last five minutes are shown by this update.
        if (entry.secondsLeft <= kRebuyTimerShownSeconds) {
            showControl(m_lblRebuyTimerTitle, true);
            showControl(m_lblRebuyTimer, true);
        }
    }
    if ((tournament.flags & kTournamentAddon) != 0) showControl(m_chkAutoAddon, seated && entry.addonAvailable);

    if (tournament.state != 'R' && tournament.state != 'S') {
        stopCommonTimer(kTimerRebuyInfo);
        m_rebuyTimerRunning = false;
    } else if (!m_rebuyTimerRunning) {
        startCommonTimer(kTimerRebuyInfo, kRebuyInfoTimerMs, true);
        m_rebuyTimerRunning = true;
    }

    // Rebuy controls give way to the late-registration and break labels.
    for (scl::IWindow* label : {liveWindow(m_stLateRegistrationTime), liveWindow(m_stBreakTime)}) {
        if (label == nullptr || label->isHidden()) continue;
        const scl::CPosition place = label->getFramePosition();
        for (scl::IWindow* control :
             {liveWindow(m_lblRebuyNumberTitle), liveWindow(m_lblRebuyNumber), liveWindow(m_chkAutoRebuy),
              liveWindow(m_chkAutoRebuy2x), liveWindow(m_lblRebuyTimerTitle), liveWindow(m_lblRebuyTimer),
              liveWindow(m_chkAutoAddon)}) {
            if (control == nullptr || control->isHidden()) continue;
            if (overlaps(control->getFramePosition(), place)) control->show(false);
        }
    }
}

void ITableDialogCommon::checkAddonPrompt() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !isWindowAlive() || !canRebuyOrAddon() || !m_addonPromptArmed) return;
    if (liveWindow(m_chkAutoAddon) != nullptr && m_chkAutoAddon->isChecked()) return;
    const std::uint32_t tournament = commonTableRecord().tour;
    if (model->isTournamentRequestPending(kRequestRebuy, tournament) ||
        model->isTournamentRequestPending(kRequestPlayerInTournamentStatus, tournament))
        return;
    const bool returning = model->isTableEntryRequestPending(kRequestReturnFromAway, tableId(), entryIdx());
    if (isClientAway() && !returning) return;
    if (isSitOutNextHandChecked()) return;
    if (entryRebuy(*model, tournament, entryIdx()).secondsLeft >= 1) return;
    m_addonPromptArmed = false;
    requestAttention(true);
}

bool ITableDialogCommon::isSharePrizeOffered() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data != nullptr && data->isSharedPrizeOfferAvailable();
}

void ITableDialogCommon::refreshSharePrizeControls() {
    const bool spinAndGo = commonTableRecord().tour != 0 && tournamentTypeLetter() == 'P';
    if (!spinAndGo && liveWindow(m_chkSharePrize) == nullptr) return;
    const bool offered = isSharePrizeOffered();
    showControl(m_chkSharePrize, offered);
    showControl(m_lblSharePrizeComment, offered);
    showControl(m_lblSharePrize, offered);
    showControl(m_lblReadyToSharePrizeComment, offered);
    showControl(m_lblReadyToSharePrize, offered);
    if (spinAndGo)
        for (auto* box : {&m_chkSharedPrizeNone, &m_chkSharedPrizeEqual, &m_chkSharedPrizeStake, &m_chkSharedPrizeIcm})
            showControl(*box, offered);
    if (!offered) {
        if (scl::IWindow* ready = liveWindow(m_lblReadyToSharePrize)) ready->setText(CStringUtf8());
        if (scl::IWindow* prize = liveWindow(m_lblSharePrize)) prize->setText(CStringUtf8());
        updateStakeControls();
        return;
    }
    Poker::CClientGameStateBase state;
    std::size_t ready = 0;
    std::size_t occupied = 0;
    if (readCurrentState(state))
        for (const Poker::CClientSeat& seat : state.seats) {
            if (!seat.isOccupied()) continue;
            ++occupied;
            if ((seat.status & kSeatFlagReadyToShare) != 0) ++ready;
        }
    if (scl::IWindow* label = liveWindow(m_lblReadyToSharePrize))
        label->setText(tvl::base::formatArg(commonText("dlg.table.stat-ready-to-share-prize"), ready, occupied));
    if (scl::IWindow* label = liveWindow(m_lblSharePrize)) {
        cdm::CClientDataModel* model = dataModel();
        if (model != nullptr) {
            const Poker::CTournamentInfoEx tournament = model->tournaments().getTournamentInfo(commonTableRecord().tour);
            label->setText(PokerFormatter::formatMoney(tournament.guaranteedPrize, tournament.MT));
        }
    }
    updateStakeControls();
}

void ITableDialogCommon::showAntiBotCodeDialog(std::uint32_t attemptsLeft) {
    bringWindowToFront();
    const int result = runAntiBotCodeDialog(3 - std::min<std::uint32_t>(attemptsLeft, 3));
    if (result == 5) {
        // The player gave up the questions: none at any table any more.
        setAntiBotBlocked();
        m_antiBotAttemptsLeft = 0;
    } else {
        m_antiBotAttemptsLeft = attemptsLeft == 0 ? 0 : attemptsLeft - 1;
    }
    clearAntiBotStamp();
}

}  // namespace forms
}  // namespace Poker
