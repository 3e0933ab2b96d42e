// Reads arbitrary bytes as history rows (hands, transactions, club play, club
// and union money, tables), achievements, statistics, bounties, replays, name
// translations and countries at a protocol version taken from the input. Each
// record read goes through the checks of FuzzRecordCheck.h.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/records/AchievementRecords.h"
#include "common/records/ClubFinancialHistoryRecords.h"
#include "common/records/ClubHistoryRecords.h"
#include "common/records/HistoryRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableHistoryRecords.h"

using namespace Poker;
using fuzzrecords::readAndCheck;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CPlayerAchievement>,
    readAndCheck<CInterserverAchievement>,
    readAndCheck<CPlayerStatisticBaseInfo>,
    readAndCheck<CPlayerStatisticInfo>,
    readAndCheck<CHandHistoryRec>,
    readAndCheck<CTransHistoryRec>,
    readAndCheck<CClubPlayerHistoryInfoForTable>,
    readAndCheck<CClubPlayerHistoryInfoForTournament>,
    readAndCheck<CClubOwnerHistoryInfoForTable>,
    readAndCheck<CClubOwnerHistoryInfoForTournament>,
    readAndCheck<CClubFinancialHistoryInfo>,
    readAndCheck<CClubUnionFinancialHistoryInfo>,
    readAndCheck<CTableInfoForTableHistory>,
    readAndCheck<CBountyKnockoutInfo>,
    readAndCheck<CBountyPlayerInfo>,
    readAndCheck<CTournamentGroupActivityAssignementInfo>,
    readAndCheck<CGameReplayInfo>,
    readAndCheck<CNameTranslation>,
    readAndCheck<CCountryInfo>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 185 to 312: every gate of these records (186 to 297) and both sides.
    fuzzrecords::runListInput(kChecks, data, size);
    return 0;
}
