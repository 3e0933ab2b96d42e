#include "common/records/TournamentPlayerRecords.h"

#include "common/records/PlayerRecords.h"

namespace Poker {

using tvl::base::CStringUtf8;

// The tournament player keeps code of its own: below version 299 the "tag2"
// attribute travels as a plain text between two runs of fields, and its
// unchanged form prints other fields than the full one.

const CRecordLayout& CPlayerInTournamentInfo::headLayout() {
    using C = CPlayerInTournamentInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::recordId, ECodec::U32)
        .wire(&C::id, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32).notCompared()
        .wire(&C::plEntryIdx, ECodec::U8)
        .wire(&C::entryCnt, ECodec::U8)
        .wire(&C::updateKind, ECodec::I8).stopWhenUnchanged()
        .wire(&C::nick, ECodec::Text)
        .wire(&C::level, ECodec::VarU32)
        .wire(&C::outLevel, ECodec::I8)
        .wire(&C::cash, ECodec::I64)
        .wire(&C::place, ECodec::I16)
        .wire(&C::placeTo, ECodec::I16)
        .wire(&C::participated, ECodec::U8)
        .wire(&C::playerRate, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::mainPrizeAmount, ECodec::I64)
        .wire(&C::secondPrizeAmount, ECodec::I64)
        .wire(&C::extraBuyIn, ECodec::I64)
        .wire(&C::rebuyFee, ECodec::I64)
        .wire(&C::addonFee, ECodec::I64)
        .wire(&C::numberRebuy, ECodec::U32)
        .wire(&C::numberAddon, ECodec::U32)
        .wire(&C::expectedPlace, ECodec::I16)
        .wire(&C::expectedPlaceTo, ECodec::I16)
        .wire(&C::withTicket, ECodec::U8)
        .wire(&C::pro, ECodec::U8)
        .wire(&C::proColor, ECodec::I32)
        .wire(&C::satelliteId, ECodec::U32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::playerCountryId, ECodec::U32)
        .wire(&C::playerName, ECodec::Text)
        .wire(&C::playerFamilyName, ECodec::Text)
        // The full text; the unchanged text is built in toString.
        .lit("CPlayerInTournamentInfo( ")
        .text("id=", &C::id)
        .text(", tournamentId=", &C::tournamentId)
        .text(", plEntryIdx=", &C::plEntryIdx)
        .text(", entryCnt=", &C::entryCnt)
        .text(", nick=", &C::nick)
        .text(", level=", &C::level)
        .text(", outLevel=", &C::outLevel)
        .money(", cash=", &C::cash)
        .text(", place=", &C::place)
        .text(", placeTo=", &C::placeTo)
        .text(", participated=", &C::participated)
        .text(", playerRate=", &C::playerRate)
        .text(", tableId=", &C::tableId)
        .text(", mainPrizeAmount=", &C::mainPrizeAmount)
        .text(", secondPrizeAmount=", &C::secondPrizeAmount)
        .text(", extraBuyIn=", &C::extraBuyIn)
        .text(", rebuyFee=", &C::rebuyFee)
        .text(", addonFee=", &C::addonFee)
        .text(", numberRebuy=", &C::numberRebuy)
        .text(", numberAddon=", &C::numberAddon)
        .text(", expectedPlace=", &C::expectedPlace)
        .text(", expectedPlaceTo=", &C::expectedPlaceTo)
        .text(", withTicket=", &C::withTicket)
        .boolWord(", pro=", &C::pro)
        .text(", proColor=", &C::proColor)
        .text(", satelliteId=", &C::satelliteId)
        .text(", displayName=", &C::displayName)
        .text(", playerCountryId=", &C::playerCountryId)
        .text(", playerName=", &C::playerName)
        .text(", playerFamilyName=", &C::playerFamilyName)
        .text(", tableIdAtLeavingTournament=", &C::tableIdAtLeavingTournament)
        .text(", wonTicket=", &C::wonTicket)
        .text(", avatar=", &C::avatar)
        .chr(", gender=", &C::gender)
        .text(", entryFeeTransactionId=", &C::entryFeeTransactionId)
        .text(", secondEntryFeeTransactionId=", &C::secondEntryFeeTransactionId)
        .text(", wonGrantTicket=", &C::wonGrantTicket)
        .text(", wonTokenPrize=", &C::wonTokenPrize)
        .text(", secondPrizeWonGrantTicket=", &C::secondPrizeWonGrantTicket)
        .text(", bounty=", &C::bounty)
        .text(", tournament-knockout=", &C::tournamentKnockout)
        .text(", bntyKnockoutReward=", &C::bntyKnockoutReward)
        .text(", bntyPrize=", &C::bntyPrize)
        .text(", is-rabbit-hunting-purchased=", &C::isRabbitHuntingPurchased)
        .text(", shootout-round=", &C::shootoutRound)
        .text(", endingFunds=", &C::endingFunds)
        .text(", subphaseWin=", &C::subphaseWin)
        .text(", initialFundsForShow=", &C::initialFundsForShow)
        .text(", sumHands=", &C::sumHands)
        .attributesText(", attributes=")
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CPlayerInTournamentInfo::tailLayout() {
    using C = CPlayerInTournamentInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableIdAtLeavingTournament, ECodec::U32)
        .wire(&C::wonTicket, ECodec::U8)
        .wire(&C::avatar, ECodec::VarU32)
        .wire(&C::gender, ECodec::I8)
        .wire(&C::entryFeeTransactionId, ECodec::U32)
        .wire(&C::secondEntryFeeTransactionId, ECodec::U32)
        .wire(&C::wonGrantTicket, ECodec::U8)
        .wire(&C::wonTokenPrize, ECodec::U8, Gate::from(242), Closed::value(0))
        .wire(&C::secondPrizeWonGrantTicket, ECodec::U8, Gate::from(252), Closed::value(0))
        .wire(&C::bounty, ECodec::U8)
        .wire(&C::tournamentKnockout, ECodec::U8)
        .wire(&C::bntyKnockoutReward, ECodec::I64)
        .wire(&C::bntyPrize, ECodec::I64)
        .wire(&C::isRabbitHuntingPurchased, ECodec::U8)
        .wire(&C::shootoutRound, ECodec::VarU32)
        .wire(&C::endingFunds, ECodec::I64, Gate::from(194), Closed::value(0))
        .wire(&C::subphaseWin, ECodec::U8, Gate::from(194), Closed::value(0))
        .wire(&C::initialFundsForShow, ECodec::I64, Gate::from(238), Closed::value(0))
        .wire(&C::sumHands, ECodec::VarU32, Gate::from(286), Closed::value(0))
        .attributes(Gate::from(kWholeAttributeSetVersion))
        .build();
    return s;
}

void CPlayerInTournamentInfo::write(COutStream& stream) const {
    headLayout().write(this, stream);
    if (isUnchanged()) return;
    if (stream.m_protocolVersion < kWholeAttributeSetVersion) writeTag2Attribute(*this, stream);
    tailLayout().write(this, stream);
}

void CPlayerInTournamentInfo::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError() || isUnchanged()) return;
    if (stream.m_protocolVersion < kWholeAttributeSetVersion) {
        readTag2Attribute(*this, stream);
        if (stream.hasError()) return;
    }
    tailLayout().read(this, stream);
}

std::uint64_t CPlayerInTournamentInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion);
    if (isUnchanged()) return total;
    if (protocolVersion < kWholeAttributeSetVersion) total += tag2AttributeSize(*this);
    return total + tailLayout().size(this, protocolVersion);
}

CStringUtf8 CPlayerInTournamentInfo::toString(std::uint32_t protocolVersion) const {
    if (!isUnchanged()) return headLayout().toString(this, protocolVersion);
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerInTournamentInfo( id=";
    out += CStringUtf8::fromUInt32(id, 10);
    out += ", plEntryIdx=";
    out += CStringUtf8::fromUInt64(plEntryIdx, 10);
    out += " [UNCHANGED] )";
    return out;
}

bool CPlayerInTournamentInfo::operator==(const CPlayerInTournamentInfo& other) const {
    return headLayout().equals(this, &other) && tailLayout().equals(this, &other);
}

const CRecordLayout& CPlayerInTournamentFeesInfo::layout() {
    using C = CPlayerInTournamentFeesInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::buyIn, ECodec::I64)
        .wire(&C::extraBuyIn, ECodec::I64)
        .wire(&C::entryFee, ECodec::I64)
        .wire(&C::rebuyFee, ECodec::I64)
        .wire(&C::addonFee, ECodec::I64)
        .wire(&C::numberRebuy, ECodec::U32)
        .wire(&C::numberAddon, ECodec::U32)
        .lit("CPlayerInTournamentFeesInfo( ")
        .text("playerId=", &C::playerId)
        .text(", playerEntryIdx=", &C::playerEntryIdx)
        .text(", buyIn=", &C::buyIn)
        .text(", extraBuyIn=", &C::extraBuyIn)
        .text(", entryFee=", &C::entryFee)
        .text(", rebuyFee=", &C::rebuyFee)
        .text(", addonFee=", &C::addonFee)
        .text(", numberRebuy=", &C::numberRebuy)
        .text(", numberAddon=", &C::numberAddon)
        .lit(" )")
        .build();
    return s;
}

}  // namespace Poker
