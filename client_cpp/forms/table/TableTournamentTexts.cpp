// The tournament and wait-list texts of the common table window: the stakes
// of a level (one table of text rules), the countdown texts and the player's
// place on the wait list.

#include <algorithm>
#include <chrono>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "utils/PokerFormatter.h"
#include "common/config/GameTypeLists.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

enum class EStakesGame { chinese, anteOnly, other };

// The values a stakes text may name, in the order of this list.
enum EStakesValue : int { vUnit, vFirst, vSmall, vBig, vAnte, vNone };

struct SStakesRule {
    bool ante;
    EStakesGame game;
    const char* key;
    EStakesValue values[3];
};

const SStakesRule kStakesRules[] = {
    {false, EStakesGame::chinese, "common-string.table-stakes-chinese-fmt-ext", {vUnit, vNone, vNone}},
    {false, EStakesGame::anteOnly, "common-string.tournament.stakes-ante-only-no-ante-fmt", {vFirst, vNone, vNone}},
    {false, EStakesGame::other, "common-string.tournament.blinds-no-ante-fmt", {vSmall, vBig, vNone}},
    {true, EStakesGame::chinese, "common-string.tournament.unit-cost-ante-fmt", {vUnit, vAnte, vNone}},
    {true, EStakesGame::anteOnly, "common-string.tournament.stakes-ante-only-fmt", {vFirst, vAnte, vNone}},
    {true, EStakesGame::other, "common-string.tournament.blinds-fmt", {vSmall, vBig, vAnte}},
};

bool isChineseGame(std::int32_t gameType) { return common::isChineseGameType(gameType); }

}  // namespace

bool ITableDialogCommon::isCountdownShown(std::int64_t left, std::int64_t limitA, std::int64_t limitB) {
    return left > 0 && left <= 300 && (limitA == 0 || left <= limitA) && (limitB == 0 || left <= limitB);
}

CStringUtf8 ITableDialogCommon::countdownText(const CStringUtf8& format, const CStringUtf8& period) {
    if (std::string(format.c_str()).find("%1") == std::string::npos) return format + period;
    return tvl::base::formatArg(format, period);
}

CStringUtf8 ITableDialogCommon::levelStakesText(const SLevelStakes& level) {
    // The game decides the rule: Chinese poker counts units, game 75 (and,
    // with an ante, an ante-type 'D' table) shows one amount.
    const bool chinese = isChineseGame(level.gameType);
    const bool anteOnly = level.gameType == 75 || (level.hasAnte && level.anteType == 'D');
    const EStakesGame game = chinese ? EStakesGame::chinese : anteOnly ? EStakesGame::anteOnly : EStakesGame::other;
    for (const SStakesRule& rule : kStakesRules) {
        if (rule.ante != level.hasAnte || rule.game != game) continue;
        const CStringUtf8* values[] = {&level.unit, &level.first, &level.smallBlind, &level.bigBlind, &level.ante};
        const CStringUtf8 none;
        auto value = [&](EStakesValue v) -> const CStringUtf8& { return v == vNone ? none : *values[v]; };
        return tvl::base::formatArg(commonText(rule.key), value(rule.values[0]), value(rule.values[1]),
                                    value(rule.values[2]));
    }
    return CStringUtf8();
}

// --- the wait list ------------------------------------------------------------------------

namespace {

bool shown(scl::IWindow* window) { return window != nullptr && window->isWindow() && !window->isHidden(); }

}  // namespace

bool ITableDialogCommon::isWaitListControlShown(EWaitListControl control) {
    switch (control) {
        case EWaitListControl::label: return shown(m_lblWaitListState);
        case EWaitListControl::join: return shown(m_btnJoinWaitList);
        case EWaitListControl::leave: return shown(m_btnLeaveWaitList);
    }
    return false;
}

void ITableDialogCommon::setWaitListLabel(const CStringUtf8& text) {
    if (m_lblWaitListState != nullptr && m_lblWaitListState->isWindow()) m_lblWaitListState->setText(text);
}

std::uint32_t ITableDialogCommon::ownPlayerId() {
    cdm::CClientDataModel* model = dataModel();
    return model ? model->playerData().getPlayerId() : 0;
}

void ITableDialogCommon::updateWaitListState() {
    if (!isWaitListControlShown(EWaitListControl::label)) return;
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const std::size_t length = model->tables().getTableWaitList(tableId()).size();
    std::size_t index = 0;
    const bool onList = model->tables().findPlayerInWaitList(tableId(), ownPlayerId(), index);
    CStringUtf8 text;
    if (!isWaitListControlShown(EWaitListControl::join)) {
        if (onList && isWaitListControlShown(EWaitListControl::leave))
            text = tvl::base::formatArg(commonText("dlg.table.waitlist"), index + 1, length);
    } else if (hasCommonText("dlg.table.waitlist-join") && !onList) {
        text = tvl::base::formatArg(commonText("dlg.table.waitlist-join"), length + 1);
    }
    setWaitListLabel(text);
}

}  // namespace forms
}  // namespace Poker

// --- the level texts and the countdowns ------------------------------------------------------

namespace Poker {
namespace forms {

namespace {

// The tournament's clocks as the window counts them down.
struct SClocks {
    cdm::CTournamentExtraInfo extra;
    Poker::CTournamentInfoEx tournament;
    std::int64_t since = 0;  // seconds since the clocks were received
    std::int64_t left(std::int32_t clock) const { return std::max<std::int64_t>(0, clock - since); }
};

SClocks readClocks(cdm::CClientDataModel& model, std::uint32_t tournamentId, std::int64_t now) {
    SClocks c;
    c.extra = model.tournaments().getTournamentExtraInfo(tournamentId);
    c.tournament = model.tournaments().getTournamentInfo(tournamentId);
    c.since = c.extra.receivedAt == 0 ? 0 : std::max<std::int64_t>(0, now - c.extra.receivedAt);
    return c;
}

CStringUtf8 chips(std::int64_t amount) { return PokerFormatter::formatMoney(amount, 'T'); }

}  // namespace

std::int64_t ITableDialogCommon::nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

CStringUtf8 ITableDialogCommon::periodText(std::int64_t seconds) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr) return CStringUtf8(std::to_string(seconds).c_str());
    return PokerFormatter::formatSecondsPeriod(static_cast<std::int32_t>(seconds), *dialog);
}

void ITableDialogCommon::setCountdownText(scl::IWindow* label, const CStringUtf8& key, std::int64_t seconds) {
    if (label != nullptr && label->isWindow()) label->setText(countdownText(commonText(key), periodText(seconds)));
}

void ITableDialogCommon::updateTournamentTexts() {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour == 0) {
        buildTableInfoText();
        return;
    }
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const SClocks c = readClocks(*model, table.tour, nowSeconds());
    const bool shown =
        c.extra.level >= 0 && c.extra.receivedAt != 0 && (c.tournament.state == 'R' || c.tournament.state == 'S');
    if (shown)
        startCommonTimer(kTimerTournamentTexts, kTournamentTextsMs, true);
    else
        stopCommonTimer(kTimerTournamentTexts);

    if (shown) {
        const std::int64_t levelLeft = c.left(c.extra.levelTime);
        const std::int64_t breakLeft = c.left(c.extra.breakTime);
        auto stakes = [&](std::int64_t small, std::int64_t big, std::int64_t ante) {
            SLevelStakes level;
            level.gameType = table.GT;
            level.anteType = static_cast<char>(table.gameAnteType);
            level.hasAnte = ante > 0;
            level.unit = chips(small);
            level.first = chips(small);
            level.smallBlind = chips(small);
            level.bigBlind = chips(big);
            level.ante = chips(ante);
            return levelStakesText(level);
        };
        if (scl::IWindow* label = liveWindow(m_stLevel))
            label->setText(CStringUtf8(std::to_string(c.extra.level + 1).c_str()));
        if (scl::IWindow* label = liveWindow(m_stCurBlind))
            label->setText(stakes(c.extra.currentBlind, c.extra.currentBigBlind, c.extra.currentAnte));
        const CStringUtf8 levelTime = periodText(levelLeft);
        if (scl::IWindow* label = liveWindow(m_stLevelTime)) label->setText(levelTime);
        if (scl::IWindow* label = liveWindow(m_stNextBlind)) {
            const CStringUtf8 next = stakes(c.extra.nextBlind, c.extra.nextBigBlind, c.extra.nextAnte);
            const CStringUtf8 withTime("common-string.tournament.next-level-blinds-with-time");
            label->setText(hasCommonText(withTime) ? tvl::base::formatArg(commonText(withTime), next, levelTime)
                                                   : next);
        }
        if (scl::IWindow* label = liveWindow(m_stBreakTime)) label->setText(periodText(breakLeft));
        if (scl::IWindow* label = liveWindow(m_stTournamentPlayersNum))
            label->setText(tvl::base::formatArg(commonText("common-string.table-players-fmt"),
                                                c.tournament.numPlayersLeft, c.tournament.numEntries));
    } else {
        for (scl::IWindow* label : {liveWindow(m_stCurBlind), liveWindow(m_stNextBlind), liveWindow(m_stLevelTime),
                                    liveWindow(m_stTournamentPlayersNum), liveWindow(m_stLevelTitle),
                                    liveWindow(m_stCurBlindTitle), liveWindow(m_stNextBlindTitle),
                                    liveWindow(m_stLevelTimeTitle), liveWindow(m_stTournamentPlayersNumTitle)})
            if (label != nullptr && !label->isHidden()) label->show(false);
    }
    updateTournamentCountdowns();
    refreshSharePrizeControls();
}

void ITableDialogCommon::updateTournamentCountdowns() {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    cdm::CClientDataModel* model = dataModel();
    if (table.tour == 0 || model == nullptr) return;
    const SClocks c = readClocks(*model, table.tour, nowSeconds());
    const std::int64_t play = c.left(c.extra.playTime);
    const std::int64_t breakRaw = c.extra.breakTime - c.since;
    const std::int64_t breakLeft = std::max<std::int64_t>(0, breakRaw);
    const bool lateRegistration =
        (c.tournament.flags & 0x2) != 0 && (c.tournament.flags & Poker::CTournamentInfo::FLAG_LATE_REGISTRATION) != 0;
    const std::int64_t late = lateRegistration ? c.left(c.extra.levelTime) : 0;
    std::int64_t rebuy = 0;
    if ((c.tournament.flags & kTournamentRebuys) != 0)
        rebuy = cdm::getTimerSecondsLeft(model->tournaments().getPlayerInTournamentStatus(table.tour, entryIdx()));

    if (scl::IWindow* label = liveWindow(m_stPlayTime)) {
        if (c.extra.playTime < 1) {
            if (!label->isHidden()) label->show(false);
        } else {
            setCountdownText(label, "dlg.table.play-time-title", play);
            if (label->isHidden()) label->show(true);
        }
    }

    scl::IWindow* breakLabel = liveWindow(m_stBreakTime);
    scl::IWindow* lateLabel = liveWindow(m_stLateRegistrationTime);
    const auto hideRebuyTimer = [this] {
        showControl(m_lblRebuyTimerTitle, false);
        showControl(m_lblRebuyTimer, false);
    };
    if (isCountdownShown(rebuy, breakRaw > 0 ? breakLeft : 0, late)) {
        if (isControlShown(m_lblRebuyTimer)) liveWindow(m_lblRebuyTimer)->setText(periodText(rebuy));
    } else if (breakRaw > 0 && isCountdownShown(breakLeft, rebuy, late)) {
        setCountdownText(breakLabel, "dlg.table.break-time-title", breakLeft);
        showControl(m_stBreakTime, true);
        showControl(m_stLateRegistrationTime, false);
        hideRebuyTimer();
    } else if (isCountdownShown(late, rebuy, breakRaw > 0 ? breakLeft : 0)) {
        setCountdownText(lateLabel, "dlg.table.late-registration-time-title", late);
        showControl(m_stLateRegistrationTime, true);
        showControl(m_stBreakTime, false);
        hideRebuyTimer();
    } else if (rebuy <= 0 && breakRaw <= 0 && late <= 0) {
        if (isControlShown(m_stBreakTime))
            setCountdownText(breakLabel, "dlg.table.break-time-title", breakLeft);
        else if (isControlShown(m_stLateRegistrationTime))
            setCountdownText(lateLabel, "dlg.table.late-registration-time-title", late);
    } else {
        showControl(m_stBreakTime, false);
        showControl(m_stLateRegistrationTime, false);
        hideRebuyTimer();
        updateRebuyInfo();
    }
    refreshSharePrizeControls();
}

}  // namespace forms
}  // namespace Poker
