// Reads arbitrary bytes as insurance and run-it-twice offers, shoot-out
// rounds, the room's small records, clubs, unions and their requests,
// promotion records, referrals, batch items, agents' players and entity
// collections, at a protocol version taken from the input. Each record read
// goes through the checks of FuzzRecordCheck.h.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/OfferRecords.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/RoomExtrasRecords.h"
#include "common/records/ShootoutRecords.h"

using namespace Poker;
using fuzzrecords::readAndCheck;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CInsuranceOffer>,
    readAndCheck<CRunItTwiceOffer>,
    readAndCheck<CInsuranceHistoryInfo>,
    readAndCheck<CTournamentShootoutRoundInfo>,
    readAndCheck<CTournamentShootoutRoundTableInfo>,
    readAndCheck<CSpinTournamentBankInfo>,
    readAndCheck<CTableSpectatorInfo>,
    readAndCheck<CPlayerNotificationInfo>,
    readAndCheck<CStickerInfo>,
    readAndCheck<CPlayerOnTableInfoDataBase>,
    readAndCheck<CSkinInfo>,
    readAndCheck<CClubInfo>,
    readAndCheck<CClubMemberInfo>,
    readAndCheck<CClubMembershipInviteInfo>,
    readAndCheck<CClubMembershipRequestInfo>,
    readAndCheck<CClubTableParticipationRequestInfo>,
    readAndCheck<CClubTournamentRegistrationRequestInfo>,
    readAndCheck<CClubUnionInfo>,
    readAndCheck<CClubUnionMembershipRequestInfo>,
    readAndCheck<CJackpotCandidateInfo>,
    readAndCheck<CPlayerLevelInfo>,
    readAndCheck<CFastMessageInfo>,
    readAndCheck<CPlayerFeatureInfo>,
    readAndCheck<CJackpotGameInfo>,
    readAndCheck<CClubFeatureInfo>,
    readAndCheck<CReferalInfo>,
    readAndCheck<CBatchTransactionItem>,
    readAndCheck<CClubPlayerOfAgentInfo>,
    readAndCheck<CEntityCollectionGroupInfo>,
    readAndCheck<CEntityCollectionPermissionInfo>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 185 to 312: every gate of these records (189 to 292) and both sides.
    fuzzrecords::runListInput(kChecks, data, size);
    return 0;
}
