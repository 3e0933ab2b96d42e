// The tournament side of the common table window: the blind levels kept
// complete in the game data, and the rebuy prompt that brings the window
// forward once when the player's chips are gone.

#include "cdm/ClientDataModel.h"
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

}  // namespace

void ITableDialogCommon::updateTournamentBlinds(bool force) {
    static_cast<void>(force);
    gui::CGameDataHelperBase* data = gameData();
    if (!data) return;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour == 0) return;
    gui::CTournamentLevelState& level = data->m_tournamentLevelState;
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
