// Reads arbitrary bytes as player, table player, table event, participation,
// game summary and account records at a protocol version taken from the
// input. Each record read goes through the checks of FuzzRecordCheck.h.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/records/AccountRecords.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/PlayerRecords.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TablePlayerRecords.h"

using namespace Poker;
using fuzzrecords::readAndCheck;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CPlayerInfoLight>,
    readAndCheck<CPlayerInfo>,
    readAndCheck<CPlayerGroupAssignment>,
    readAndCheck<CPersonalJackpot>,
    readAndCheck<CTableSeat>,
    readAndCheck<CTablePlayerInfo>,
    readAndCheck<CTablePlayerInfoEx>,
    readAndCheck<CClubTablePlayerInfoEx>,
    readAndCheck<CTableEvent>,
    readAndCheck<CServerInfo>,
    readAndCheck<CRndBlock>,
    readAndCheck<CParticipationInfo>,
    readAndCheck<CParticipationInfoDataBase>,
    readAndCheck<CGameInfo>,
    readAndCheck<CGameDoneCallbackParticipation>,
    readAndCheck<CGameDoneCallback>,
    readAndCheck<CGrantTicketInfo>,
    readAndCheck<CHistoryPlayerInTournamentRec>,
    readAndCheck<CPlayerOptionInfo>,
    readAndCheck<CLobbyStatDetail>,
    readAndCheck<CPlayerLimitsInfo>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 185 to 312: every gate of these records (189 to 304) and both sides.
    fuzzrecords::runListInput(kChecks, data, size);
    return 0;
}
