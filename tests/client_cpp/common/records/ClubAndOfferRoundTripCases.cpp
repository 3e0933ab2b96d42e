// Offers, shoot-out rounds, the room's small records, clubs, unions and
// their members and requests, jackpots, levels and features, referrals,
// batch items, agents' players and entity collections.

#include "RoundTripSupport.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/OfferRecords.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/RoomExtrasRecords.h"
#include "common/records/ShootoutRecords.h"

using namespace Poker;

namespace rectest {

namespace {

template <class Offer>
void fillOfferLists(Offer& offer, std::uint32_t seed) {
    offer.outs = CCards{static_cast<int>(seed), -1, 51, 52};
    offer.seats.resize(2);
    offer.seats[0].idx = seed;
    offer.seats[0].win = 0.3f;
    offer.seats[0].outs = 9;
    offer.seats[1].idx = 200;
    offer.seats[1].win = -1.5f * static_cast<float>(seed);
    offer.seats[1].outs = 255;
}

void fillShootoutTable(CTournamentShootoutRoundTableInfo& table, std::uint32_t seed) {
    CTournamentShootoutRoundTableInfo::layout().fillSample(&table, seed);
    table.players.resize(2);
    CTournamentShootoutRoundPlayerInfo::layout().fillSample(&table.players[0], seed);
    CTournamentShootoutRoundPlayerInfo::layout().fillSample(&table.players[1], seed + 1);
}

}  // namespace

std::vector<RecordCase> clubAndOfferRecordCases() {
    std::vector<RecordCase> cases;

    cases.push_back(withEquality<CInsuranceOffer>(make<CInsuranceOffer>(
        "CInsuranceOffer",
        [](CInsuranceOffer& o, std::uint32_t seed) {
            CInsuranceOffer::layout().fillSample(&o, seed);
            fillOfferLists(o, seed);
        },
        {})));
    cases.push_back(withEquality<CRunItTwiceOffer>(make<CRunItTwiceOffer>(
        "CRunItTwiceOffer",
        [](CRunItTwiceOffer& o, std::uint32_t seed) {
            CRunItTwiceOffer::layout().fillSample(&o, seed);
            fillOfferLists(o, seed);
        },
        {})));
    cases.push_back(declared<CInsuranceHistoryInfo>("CInsuranceHistoryInfo"));

    cases.push_back(declared<CTournamentShootoutRoundPlayerInfo>("CTournamentShootoutRoundPlayerInfo"));
    cases.push_back(make<CTournamentShootoutRoundTableInfo>("CTournamentShootoutRoundTableInfo", fillShootoutTable, {}));
    cases.push_back(make<CTournamentShootoutRoundInfo>(
        "CTournamentShootoutRoundInfo",
        [](CTournamentShootoutRoundInfo& r, std::uint32_t seed) {
            CTournamentShootoutRoundInfo::keyLayout().fillSample(&r, seed);
            CTournamentShootoutRoundInfo::bodyLayout().fillSample(&r, seed);
            r.tables.resize(2);
            fillShootoutTable(r.tables[0], seed);
            fillShootoutTable(r.tables[1], seed + 4);
        },
        {}));
    cases.push_back(make<CTournamentShootoutRoundInfo>(
        "CTournamentShootoutRoundInfo unchanged",
        [](CTournamentShootoutRoundInfo& r, std::uint32_t seed) {
            r.updateKind = CTournamentShootoutRoundInfo::kUnchanged;
            r.roundId = 70000 + seed;
        },
        {}));

    cases.push_back(withEquality<CSpinTournamentBankInfo>(declared<CSpinTournamentBankInfo>("CSpinTournamentBankInfo")));
    cases.push_back(withEquality<CTableSpectatorInfo>(declared<CTableSpectatorInfo>("CTableSpectatorInfo")));
    cases.push_back(declared<CPlayerNotificationInfo>("CPlayerNotificationInfo"));
    cases.push_back(declared<CStickerInfo>("CStickerInfo"));
    cases.push_back(declared<CInterserverTableListCacheStickerInfo>("CInterserverTableListCacheStickerInfo"));
    cases.push_back(withEquality<CPlayerOnTableInfoDataBase>(declared<CPlayerOnTableInfoDataBase>("CPlayerOnTableInfoDataBase")));
    cases.push_back(declared<CSkinInfo>("CSkinInfo"));

    // One entry per balance list: several would travel in the hash map's own order.
    cases.push_back(withEquality<CClubInfo>(make<CClubInfo>(
        "CClubInfo",
        [](CClubInfo& c, std::uint32_t seed) {
            CClubInfo::layout().fillSample(&c, seed);
            c.setBalance('R', -3000000000LL - seed);
            c.setUnionBalance('T', seed);
            c.setPlayerBalance(-56, 1LL << 40);
        },
        CClubInfo::layout().gateVersions())));
    cases.push_back(declared<CClubMemberInfo>("CClubMemberInfo"));
    cases.push_back(declared<CClubMembershipInviteInfo>("CClubMembershipInviteInfo"));
    cases.push_back(declared<CClubMembershipRequestInfo>("CClubMembershipRequestInfo"));
    cases.push_back(declared<CClubTableParticipationRequestInfo>("CClubTableParticipationRequestInfo"));
    cases.push_back(declared<CClubTournamentRegistrationRequestInfo>("CClubTournamentRegistrationRequestInfo"));
    cases.push_back(make<CClubUnionInfo>(
        "CClubUnionInfo",
        [](CClubUnionInfo& u, std::uint32_t seed) {
            CClubUnionInfo::layout().fillSample(&u, seed);
            u.setBalance('R', 12345 + seed);
        },
        {}));
    cases.push_back(declared<CClubUnionMembershipRequestInfo>("CClubUnionMembershipRequestInfo"));

    cases.push_back(declared<CJackpotCandidateInfo>("CJackpotCandidateInfo"));
    cases.push_back(declared<CPlayerLevelInfo>("CPlayerLevelInfo"));
    cases.push_back(declared<CFastMessageInfo>("CFastMessageInfo"));
    cases.push_back(declared<CPlayerFeatureInfo>("CPlayerFeatureInfo"));
    cases.push_back(withEquality<CJackpotGameInfo>(declared<CJackpotGameInfo>("CJackpotGameInfo")));
    cases.push_back(declared<CClubFeatureInfo>("CClubFeatureInfo"));

    cases.push_back(declared<CReferalInfo>("CReferalInfo"));
    cases.push_back(declared<CBatchTransactionItem>("CBatchTransactionItem"));
    cases.push_back(declared<CClubPlayerOfAgentInfo>("CClubPlayerOfAgentInfo"));
    cases.push_back(make<CEntityCollectionGroupInfo>(
        "CEntityCollectionGroupInfo",
        [](CEntityCollectionGroupInfo& g, std::uint32_t seed) {
            CEntityCollectionGroupInfo::layout().fillSample(&g, seed);
            g.items = {seed, 0xFFFFFFFFu, seed};
        },
        {}));
    cases.push_back(declared<CEntityCollectionPermissionInfo>("CEntityCollectionPermissionInfo"));
    return cases;
}

}  // namespace rectest
