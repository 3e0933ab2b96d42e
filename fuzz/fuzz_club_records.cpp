// Reads arbitrary bytes as insurance and run-it-twice offers, shoot-out
// rounds, the room's small records, clubs, unions and their requests,
// promotion records, referrals, batch items, agents' players and entity
// collections, at a protocol version taken from the input. Nothing may
// crash, read outside the input or allocate beyond what the input can hold;
// the text form of whatever was read must never throw; and a record read
// from an intact stream must write exactly size() bytes, which read back
// whole.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/protocol/Stream.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/OfferRecords.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/RoomExtrasRecords.h"
#include "common/records/ShootoutRecords.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

std::vector<uint8_t> writeExact(const ISerializable& record, uint32_t version) {
    std::vector<uint8_t> area(static_cast<std::size_t>(record.size(version)));
    COutStream out(area.data(), area.size(), version);
    record.write(out);
    if (out.hasError() || out.getWrittenSize() != area.size()) std::abort();
    return area;
}

template <class R>
void readAndCheck(CInStream& in, uint32_t version) {
    R record;
    record.read(in);
    if (in.hasError()) return;
    try {
        (void)record.toString(version);
    } catch (...) {
        std::abort();
    }
    // Balance lists are hash maps whose order may change after a read: sizes
    // are compared, not bytes.
    const std::vector<uint8_t> first = writeExact(record, version);
    R back;
    CInStream again(first.data(), first.size(), version);
    back.read(again);
    if (again.hasError() || again.getReadSize() != first.size()) std::abort();
    if (back.size(version) != first.size()) std::abort();
}

typedef void (*TCheck)(CInStream&, uint32_t);

const TCheck kChecks[] = {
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
    if (size < 3) return 0;
    // 185 to 312: every gate of these records (189 to 292) and both sides.
    const uint32_t version = 185u + data[0] % 128u;
    const TCheck check = kChecks[data[1] % (sizeof kChecks / sizeof kChecks[0])];
    CInStream in(data + 2, size - 2, version);
    try {
        check(in, version);
    } catch (const tvl::base::EException&) {
        // Malformed input is reported by exceptions of the family: fine.
    }
    return 0;
}
