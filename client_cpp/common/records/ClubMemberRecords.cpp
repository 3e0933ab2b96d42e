#include "common/records/ClubMemberRecords.h"

namespace Poker {

namespace {

constexpr std::uint32_t kMemberTotalsVersion = 193;
constexpr std::uint32_t kMemberResultVersion = 195;

}  // namespace

const CRecordLayout& CClubMemberInfo::layout() {
    using C = CClubMemberInfo;
    const Gate totals = Gate::from(kMemberTotalsVersion);
    const Gate sums = Gate::between(kMemberTotalsVersion, kMemberResultVersion - 1);
    const Gate result = Gate::from(kMemberResultVersion);
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::totalGames, ECodec::U32, totals, Closed::value(0))
        .wire(&C::totalHands, ECodec::U32, totals, Closed::value(0))
        .wire(&C::totalRake, ECodec::I64, totals, Closed::value(0))
        .wire(&C::totalSumFromTable, ECodec::I64, sums, Closed::keep())
        .wire(&C::totalSumToTable, ECodec::I64, sums, Closed::keep())
        .wire(&C::totalSumResult, ECodec::I64, result, Closed::value(0))
        .wire(&C::totalFee, ECodec::I64, result, Closed::value(0))
        // No separator: each label follows the previous value directly.
        .lit("ClubMemberInfo( ")
        .text("playerId=", &C::playerId)
        .text("totalGames=", &C::totalGames, totals)
        .text("totalHands=", &C::totalHands, totals)
        .text("totalRake=", &C::totalRake, totals)
        .text("totalSumFromTable=", &C::totalSumFromTable, sums)
        .text("totalSumToTable=", &C::totalSumToTable, sums)
        .text("totalSumResult=", &C::totalSumResult, result)
        .text("totalFee=", &C::totalFee, result)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CClubMembershipInviteInfo::layout() {
    using C = CClubMembershipInviteInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::reviewed, ECodec::U8)
        .wire(&C::accepted, ECodec::U8)
        .wire(&C::comment, ECodec::Text)
        .wire(&C::inviteTimestamp, ECodec::Text)
        .wire(&C::decisionTimestamp, ECodec::Text)
        .lit("ClubMembershipInviteInfo( ")
        .text("id=", &C::id)
        .text(",clubId=", &C::clubId)
        .text(",playerId=", &C::playerId)
        .text(",reviewed=", &C::reviewed)
        .text(",accepted=", &C::accepted)
        .text(",comment=", &C::comment)
        .text(",inviteTimestamp=", &C::inviteTimestamp)
        .text(",decisionTimestamp=", &C::decisionTimestamp)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CClubMembershipRequestInfo::layout() {
    using C = CClubMembershipRequestInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::reviewed, ECodec::U8)
        .wire(&C::accepted, ECodec::U8)
        .wire(&C::requestTimestamp, ECodec::Text)
        .wire(&C::decisionTimestamp, ECodec::Text)
        .wire(&C::comment, ECodec::Text)
        .wire(&C::requestText, ECodec::Text)
        .wire(&C::agentPlayerId, ECodec::U32)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::playerAvatarId, ECodec::U32)
        .wire(&C::agentNick, ECodec::Text)
        .wire(&C::agentAvatarId, ECodec::U32)
        .lit("ClubMembershipRequestInfo( ")
        .text("id=", &C::id)
        .text(",clubId=", &C::clubId)
        .text(",playerId=", &C::playerId)
        .text(",reviewed=", &C::reviewed)
        .text(",accepted=", &C::accepted)
        .text(",requestTimestamp=", &C::requestTimestamp)
        .text(",decisionTimestamp=", &C::decisionTimestamp)
        .text(",comment=", &C::comment)
        .text(",requestText=", &C::requestText)
        .text(",agentPlayerId=", &C::agentPlayerId)
        .text(",playerNick=", &C::playerNick)
        .text(",playerAvatarId=", &C::playerAvatarId)
        .text(",agentNick=", &C::agentNick)
        .text(",agentAvatarId=", &C::agentAvatarId)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CClubTableParticipationRequestInfo::layout() {
    using C = CClubTableParticipationRequestInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::reviewed, ECodec::U8)
        .wire(&C::accepted, ECodec::U8)
        .wire(&C::requestTimestamp, ECodec::Text)
        .wire(&C::decisionTimestamp, ECodec::Text)
        .wire(&C::buyIn, ECodec::I64)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::playerAvatarId, ECodec::U32)
        .lit("ClubTableParticipationRequestInfo( ")
        .text("id=", &C::id)
        .text(",clubId=", &C::clubId)
        .text(",playerId=", &C::playerId)
        .text(",reviewed=", &C::reviewed)
        .text(",accepted=", &C::accepted)
        .text(",requestTimestamp=", &C::requestTimestamp)
        .text(",decisionTimestamp=", &C::decisionTimestamp)
        .text(",buyIn=", &C::buyIn)
        .text(",playerNick=", &C::playerNick)
        .text(",playerAvatarId=", &C::playerAvatarId)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CClubTournamentRegistrationRequestInfo::layout() {
    using C = CClubTournamentRegistrationRequestInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::reviewed, ECodec::U8)
        .wire(&C::accepted, ECodec::U8)
        .wire(&C::requestTimestamp, ECodec::Text)
        .wire(&C::decisionTimestamp, ECodec::Text)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::playerAvatarId, ECodec::U32)
        .lit("ClubTournamentRegistrationRequestInfo( ")
        .text("id=", &C::id)
        .text(",clubId=", &C::clubId)
        .text(",playerId=", &C::playerId)
        .text(",playerEntryIdx=", &C::playerEntryIdx)
        .text(",reviewed=", &C::reviewed)
        .text(",accepted=", &C::accepted)
        .text(",requestTimestamp=", &C::requestTimestamp)
        .text(",decisionTimestamp=", &C::decisionTimestamp)
        .text(",playerNick=", &C::playerNick)
        .text(",playerAvatarId=", &C::playerAvatarId)
        .lit(" )")
        .build();
    return s;
}

}  // namespace Poker
