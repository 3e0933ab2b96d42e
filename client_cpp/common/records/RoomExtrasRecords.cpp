#include "common/records/RoomExtrasRecords.h"

#include <cstring>

namespace Poker {

namespace {

constexpr std::uint32_t kSpectatorCountryVersion = 292;

}  // namespace

const CRecordLayout& CSpinTournamentBankInfo::layout() {
    using C = CSpinTournamentBankInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::prizeTable, ECodec::Text)
        .wire(&C::pool, ECodec::I64)
        .wire(&C::poolUpperLimit, ECodec::I64)
        .wire(&C::autoTopUp, ECodec::I64)
        .lit("CSpinTournamentBankInfo( ")
        .text("id=", &C::id)
        .dec(", moneyType=", &C::moneyType)
        .text(", prizeTable=", &C::prizeTable)
        .text(", pool=", &C::pool)
        .text(", poolUpperLimit=", &C::poolUpperLimit)
        .text(", autoTopUp=", &C::autoTopUp)
        .lit(")")
        .build();
    return s;
}

const CRecordLayout& CTableSpectatorInfo::layout() {
    using C = CTableSpectatorInfo;
    const Gate country = Gate::from(kSpectatorCountryVersion);
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::avatarId, ECodec::U32)
        .wire(&C::nickName, ECodec::Text)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::lastVisitStamp, ECodec::Text)
        .wire(&C::playerCountryId, ECodec::U32, country, Closed::value(0))
        .lit("CTableSpectatorInfo( ")
        .text("tableId=", &C::tableId)
        .text(", playerId=", &C::playerId)
        .text(", avatarId=", &C::avatarId)
        .text(", nickName=", &C::nickName)
        .text(", displayName=", &C::displayName)
        .text(", lastVisitStamp=", &C::lastVisitStamp)
        .text(", playerCountryId=", &C::playerCountryId, country)
        .lit(")")
        .build();
    return s;
}

bool CTableSpectatorInfo::operator<(const CTableSpectatorInfo& other) const {
    return std::strcmp(lastVisitStamp.c_str(), other.lastVisitStamp.c_str()) > 0;
}

const CRecordLayout& CPlayerNotificationInfo::layout() {
    using C = CPlayerNotificationInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::externalId, ECodec::Text)
        .wire(&C::externalSystemCode, ECodec::Text)
        .wire(&C::skinId, ECodec::U32)
        .lit("CPlayerNotificationInfo(")
        .text(" playerId=", &C::playerId)
        .text(" externalId=", &C::externalId)
        .text(" externalSystemCode=", &C::externalSystemCode)
        .text(" skinId=", &C::skinId)
        .lit(")")
        .build();
    return s;
}

const CRecordLayout& CStickerInfo::layout() {
    using C = CStickerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::srcPlayerId, ECodec::U32)
        .wire(&C::destPlayerId, ECodec::U32)
        .wire(&C::stickerProductId, ECodec::U32)
        .wire(&C::beginTimeStamp, ECodec::Text)
        .wire(&C::showTimeSeconds, ECodec::I32)
        .wire(&C::active, ECodec::U8)
        .lit("StickerInfo( ")
        .text("id=", &C::id)
        .text(", tableId=", &C::tableId)
        .text(", srcPlayerId=", &C::srcPlayerId)
        .text(", destPlayerId=", &C::destPlayerId)
        .text(", stickerProductId=", &C::stickerProductId)
        .text(", beginTimeStamp=", &C::beginTimeStamp)
        .text(", showTimeSeconds=", &C::showTimeSeconds)
        .text(", active=", &C::active)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CPlayerOnTableInfoDataBase::layout() {
    using C = CPlayerOnTableInfoDataBase;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::plEntryIdx, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::standupStamp, ECodec::Text)
        .wire(&C::sitdownStamp, ECodec::Text)
        .wire(&C::sumToTable, ECodec::I64)
        .wire(&C::sumFromTable, ECodec::I64)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::sumHands, ECodec::U32)
        .wire(&C::leaveMethod, ECodec::I8)
        .wire(&C::leaveStamp, ECodec::Text)
        .wire(&C::leaveAmount, ECodec::I64)
        .wire(&C::maxPot, ECodec::I64)
        .wire(&C::sumInsuranceFee, ECodec::I64)
        .wire(&C::sumInsuranceClaimBack, ECodec::I64)
        .wire(&C::sumOnTable, ECodec::I64)
        .wire(&C::sumBet, ECodec::I64)
        .wire(&C::sumUseStackForPurchase, ECodec::I64)
        .wire(&C::sumJackpotPotAmountX100, ECodec::I64)
        .wire(&C::sumJackpotRakeAmountX100, ECodec::I64)
        .lit("CPlayerOnTableInfoDataBase( ")
        .text("id=", &C::id)
        .text(", playerId=", &C::playerId)
        .text(", plEntryIdx=", &C::plEntryIdx)
        .text(", tableId=", &C::tableId)
        .text(", standupStamp=", &C::standupStamp)
        .text(", sitdownStamp=", &C::sitdownStamp)
        .text(", sumToTable=", &C::sumToTable)
        .text(", sumFromTable=", &C::sumFromTable)
        .text(", sumRake=", &C::sumRake)
        .text(", sumHands=", &C::sumHands)
        .chr(", leaveMethod=", &C::leaveMethod)
        .text(", leaveStamp=", &C::leaveStamp)
        .text(", leaveAmount=", &C::leaveAmount)
        .text(", maxPot=", &C::maxPot)
        .text(", sumInsuranceFee=", &C::sumInsuranceFee)
        .text(", sumInsuranceClaimBack=", &C::sumInsuranceClaimBack)
        .text(", sumOnTable=", &C::sumOnTable)
        .text(", sumBet=", &C::sumBet)
        .text(", sumUseStackForPurchase=", &C::sumUseStackForPurchase)
        .text(", sumJackpotPotAmountX100=", &C::sumJackpotPotAmountX100)
        .text(", sumJackpotRakeAmountX100=", &C::sumJackpotRakeAmountX100)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CSkinInfo::layout() {
    using C = CSkinInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::skinFlags, ECodec::U32)
        .wire(&C::key, ECodec::Text)
        .wire(&C::name, ECodec::Text)
        .lit("CSkinInfo( ")
        .text("id=", &C::id)
        .text(", key=", &C::key)
        .text(", name=", &C::name)
        .bit(", externalLogin=", &C::skinFlags, FLAG_EXTERNAL_LOGIN)
        .bit(", enabled=", &C::skinFlags, FLAG_ENABLED)
        .lit(")")
        .build();
    return s;
}

}  // namespace Poker
