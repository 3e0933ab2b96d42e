#include "common/records/ClubUnionRecords.h"

#include "common/datetime/DateTime.h"

namespace Poker {

using tvl::base::CStringUtf8;

CClubUnionInfo::CClubUnionInfo() : createdStamp(nullDateTimeString()) {}

// The balance list follows the declared fields in code of its own.
const CRecordLayout& CClubUnionInfo::layout() {
    using C = CClubUnionInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::name, ECodec::Text)
        .wire(&C::createdStamp, ECodec::Text)
        .wire(&C::unionOwnerClubId, ECodec::U32)
        .wire(&C::gamePermissionSchema, ECodec::I8)
        .wire(&C::archived, ECodec::U8)
        .wire(&C::searchId, ECodec::U32)
        .wire(&C::maxClubsPerUnion, ECodec::U32)
        .wire(&C::tableCreationComissionPart, ECodec::F64)
        .wire(&C::tournamentCreationComissionPart, ECodec::F64)
        .wire(&C::groupActivityId, ECodec::U32)
        .wire(&C::unionPlayerId, ECodec::U32)
        .wire(&C::maxRoleForUnionMembers, ECodec::I8)
        .wire(&C::allowClubPurchaseChipsInUnion, ECodec::I8)
        .wire(&C::allowTransferFromUnionToClub, ECodec::I8)
        .wire(&C::useSeparateJackpotBank, ECodec::U8)
        .wire(&C::badBeatJackpot, ECodec::I64)
        .wire(&C::monteCarloBoardJackpot, ECodec::I64)
        .wire(&C::smartJackpot, ECodec::I64)
        .wire(&C::badBeatMonteCarloBoardJackpot, ECodec::I64)
        .wire(&C::jackpotAutoTopUp, ECodec::U8)
        .lit("ClubUnionInfo( ")
        .text("id=", &C::id)
        .text(", name=", &C::name)
        .text(", createdStamp=", &C::createdStamp)
        .text(", unionOwnerClubId=", &C::unionOwnerClubId)
        .dec(", gamePermissionSchema=", &C::gamePermissionSchema)
        .text(", archived=", &C::archived)
        .text(", searchId=", &C::searchId)
        .text(", maxClubsPerUnion=", &C::maxClubsPerUnion)
        .text(", tableCreationComissionPart=", &C::tableCreationComissionPart)
        .text(", tournamentCreationComissionPart=", &C::tournamentCreationComissionPart)
        .text(", groupActivityId=", &C::groupActivityId)
        .text(", unionPlayerId=", &C::unionPlayerId)
        .dec(", maxRoleForUnionMembers=", &C::maxRoleForUnionMembers)
        .dec(", allowClubPurchaseChipsInUnion=", &C::allowClubPurchaseChipsInUnion)
        .dec(", allowTransferFromUnionToClub=", &C::allowTransferFromUnionToClub)
        .text(", useSeparateJackpotBank=", &C::useSeparateJackpotBank)
        .text(", badBeatJackpot=", &C::badBeatJackpot)
        .text(", monteCarloBoardJackpot=", &C::monteCarloBoardJackpot)
        .text(", smartJackpot=", &C::smartJackpot)
        .text(", badBeatMonteCarloBoardJackpot=", &C::badBeatMonteCarloBoardJackpot)
        .text(", jackpotAutoTopUp=", &C::jackpotAutoTopUp)
        .build();
    return s;
}

void CClubUnionInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    balancelist::write(stream, balanceList);
}

void CClubUnionInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    balancelist::read(stream, balanceList);
}

std::uint64_t CClubUnionInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + balancelist::size(balanceList);
}

CStringUtf8 CClubUnionInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    balancelist::appendText(out, ", balanceListSize=", balanceList);
    out += " )";
    return out;
}

const CRecordLayout& CClubUnionMembershipRequestInfo::layout() {
    using C = CClubUnionMembershipRequestInfo;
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
        .wire(&C::clubName, ECodec::Text)
        .wire(&C::clubAvatarId, ECodec::U32)
        .wire(&C::clubSearchId, ECodec::U32)
        .lit("ClubUnionMembershipRequestInfo( ")
        .text("id=", &C::id)
        .text(",clubId=", &C::clubId)
        .text(",playerId=", &C::playerId)
        .text(",reviewed=", &C::reviewed)
        .text(",accepted=", &C::accepted)
        .text(",requestTimestamp=", &C::requestTimestamp)
        .text(",decisionTimestamp=", &C::decisionTimestamp)
        .text(",comment=", &C::comment)
        .text(",requestText=", &C::requestText)
        .text(",clubName=", &C::clubName)
        .text(",clubAvatarId=", &C::clubAvatarId)
        .text(",clubSearchId=", &C::clubSearchId)
        .lit(" )")
        .build();
    return s;
}

}  // namespace Poker
