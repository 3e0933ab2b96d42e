// The tournament and wait-list texts of the common table window: the stakes
// of a level (one table of text rules), the countdown texts and the player's
// place on the wait list.

#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "forms/table/ITableDialogCommon.h"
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
