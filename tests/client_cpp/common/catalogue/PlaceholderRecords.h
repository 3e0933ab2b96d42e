#pragma once

// TEST BUILDS ONLY. Stand-ins for the record classes that record fields carry
// but that the record libraries do not provide yet: each writes, reads and
// sizes nothing and prints empty. The catalogue unit that instantiates the
// record members includes this file only when POKER_CATALOGUE_PLACEHOLDER_RECORDS
// is defined (a development build configured with
// -DPOKER_CATALOGUE_PLACEHOLDER_RECORDS -I<repo>/tests). When a real record
// lands, add its header to common/catalogue/RecordHeaders.h and drop its line
// here.

#include <cstdint>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

#define POKER_PLACEHOLDER_RECORD(cls)                                                     \
    class cls : public ISerializable {                                                    \
    public:                                                                               \
        cls() = default;                                                                  \
        explicit cls(int) {}                                                              \
        void write(COutStream&) const override {}                                         \
        void read(CInStream&) override {}                                                 \
        uint64_t size(uint32_t) const override { return 0; }                              \
        tvl::base::CStringUtf8 toString(uint32_t) const override { return {}; }           \
    }

POKER_PLACEHOLDER_RECORD(CBatchTransactionItem);
POKER_PLACEHOLDER_RECORD(CBountyKnockoutInfo);
POKER_PLACEHOLDER_RECORD(CBountyPlayerInfo);
POKER_PLACEHOLDER_RECORD(CClubFeatureInfo);
POKER_PLACEHOLDER_RECORD(CClubFinancialHistoryInfo);
POKER_PLACEHOLDER_RECORD(CClubInfo);
POKER_PLACEHOLDER_RECORD(CClubMemberInfo);
POKER_PLACEHOLDER_RECORD(CClubMembershipInviteInfo);
POKER_PLACEHOLDER_RECORD(CClubMembershipRequestInfo);
POKER_PLACEHOLDER_RECORD(CClubOwnerHistoryInfoForTable);
POKER_PLACEHOLDER_RECORD(CClubOwnerHistoryInfoForTournament);
POKER_PLACEHOLDER_RECORD(CClubPlayerHistoryInfoForTable);
POKER_PLACEHOLDER_RECORD(CClubPlayerHistoryInfoForTournament);
POKER_PLACEHOLDER_RECORD(CClubPlayerOfAgentInfo);
POKER_PLACEHOLDER_RECORD(CClubTableParticipationRequestInfo);
POKER_PLACEHOLDER_RECORD(CClubTournamentRegistrationRequestInfo);
POKER_PLACEHOLDER_RECORD(CClubUnionFinancialHistoryInfo);
POKER_PLACEHOLDER_RECORD(CClubUnionInfo);
POKER_PLACEHOLDER_RECORD(CClubUnionMembershipRequestInfo);
POKER_PLACEHOLDER_RECORD(CCountryInfo);
POKER_PLACEHOLDER_RECORD(CEntityCollectionGroupInfo);
POKER_PLACEHOLDER_RECORD(CEntityCollectionPermissionInfo);
POKER_PLACEHOLDER_RECORD(CFastMessageInfo);
POKER_PLACEHOLDER_RECORD(CGameReplayInfo);
POKER_PLACEHOLDER_RECORD(CHandHistoryRec);
POKER_PLACEHOLDER_RECORD(CInsuranceHistoryInfo);
POKER_PLACEHOLDER_RECORD(CInsuranceOffer);
POKER_PLACEHOLDER_RECORD(CInterserverAchievement);
POKER_PLACEHOLDER_RECORD(CInterserverTableListCacheStickerInfo);
POKER_PLACEHOLDER_RECORD(CJackpotCandidateInfo);
POKER_PLACEHOLDER_RECORD(CJackpotGameInfo);
POKER_PLACEHOLDER_RECORD(CNameTranslation);
POKER_PLACEHOLDER_RECORD(CPlayerAchievement);
POKER_PLACEHOLDER_RECORD(CPlayerFeatureInfo);
POKER_PLACEHOLDER_RECORD(CPlayerLevelInfo);
POKER_PLACEHOLDER_RECORD(CPlayerNotificationInfo);
POKER_PLACEHOLDER_RECORD(CPlayerOnTableInfoDataBase);
POKER_PLACEHOLDER_RECORD(CPlayerStatisticBaseInfo);
POKER_PLACEHOLDER_RECORD(CPlayerStatisticInfo);
POKER_PLACEHOLDER_RECORD(CPrizeConfig);
POKER_PLACEHOLDER_RECORD(CReferalInfo);
POKER_PLACEHOLDER_RECORD(CRunItTwiceOffer);
POKER_PLACEHOLDER_RECORD(CSkinInfo);
POKER_PLACEHOLDER_RECORD(CSpinTournamentBankInfo);
POKER_PLACEHOLDER_RECORD(CTableInfoForTableHistory);
POKER_PLACEHOLDER_RECORD(CTableSpectatorInfo);
POKER_PLACEHOLDER_RECORD(CTournamentGroupActivityAssignementInfo);
POKER_PLACEHOLDER_RECORD(CTournamentShootoutRoundInfo);
POKER_PLACEHOLDER_RECORD(CTransHistoryRec);

#undef POKER_PLACEHOLDER_RECORD

}  // namespace Poker
