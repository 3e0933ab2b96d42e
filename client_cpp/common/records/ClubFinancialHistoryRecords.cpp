#include "common/records/ClubFinancialHistoryRecords.h"

#include "common/records/RecordKeys.h"

namespace Poker {

const CRecordLayout& CClubFinancialHistoryInfo::layout() {
    using C = CClubFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::transactionStamp, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::transactionType, ECodec::I8)
        .wire(&C::transactionSubtype, ECodec::I32)
        .wire(&C::transferOption, ECodec::I8)
        .wire(&C::fromPlayerId, ECodec::U32)
        .wire(&C::fromPlayerNick, ECodec::Text)
        .wire(&C::fromPlayerAvatarId, ECodec::U32)
        .wire(&C::fromPlayerDisplayName, ECodec::Text)
        .wire(&C::toPlayerId, ECodec::U32)
        .wire(&C::toPlayerNick, ECodec::Text)
        .wire(&C::toPlayerAvatarId, ECodec::U32)
        .wire(&C::toPlayerDisplayName, ECodec::Text)
        .wire(&C::initPlayerId, ECodec::U32)
        .wire(&C::initPlayerNick, ECodec::Text)
        .wire(&C::initPlayerAvatarId, ECodec::U32)
        .wire(&C::initPlayerDisplayName, ECodec::Text)
        .lit("CClubFinancialHistoryInfo( ")
        .text("transactionStamp=", &C::transactionStamp)
        .text(", amount=", &C::amount)
        .text(", commission=", &C::commission)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .key(", transactionType=", &C::transactionType, EKeyTable::MoneyTransactionType)
        .text(", transactionSubtype=", &C::transactionSubtype)
        .chr(", transferOption=", &C::transferOption)
        .text(", fromPlayerId=", &C::fromPlayerId)
        .text(", fromPlayerNick=", &C::fromPlayerNick)
        .text(", fromPlayerAvatarId=", &C::fromPlayerAvatarId)
        .text(", fromPlayerDisplayName=", &C::fromPlayerDisplayName)
        .text(", toPlayerId=", &C::toPlayerId)
        .text(", toPlayerNick=", &C::toPlayerNick)
        .text(", toPlayerAvatarId=", &C::toPlayerAvatarId)
        .text(", toPlayerDisplayName=", &C::toPlayerDisplayName)
        .text(", initPlayerId=", &C::initPlayerId)
        .text(", initPlayerNick=", &C::initPlayerNick)
        .text(", initPlayerAvatarId=", &C::initPlayerAvatarId)
        .text(", initPlayerDisplayName=", &C::initPlayerDisplayName)
        .build();
    return s;
}


// Opens with the club row's class name, as the servers' logs have it.
const CRecordLayout& CClubUnionFinancialHistoryInfo::layout() {
    using C = CClubUnionFinancialHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::transactionStamp, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::transactionType, ECodec::I8)
        .wire(&C::transactionSubtype, ECodec::I32)
        .wire(&C::toClubId, ECodec::U32)
        .wire(&C::toClubName, ECodec::Text)
        .wire(&C::initPlayerId, ECodec::U32)
        .wire(&C::initPlayerNick, ECodec::Text)
        .wire(&C::initPlayerAvatarId, ECodec::U32)
        .wire(&C::initPlayerDisplayName, ECodec::Text)
        .lit("CClubFinancialHistoryInfo( ")
        .text("transactionStamp=", &C::transactionStamp)
        .text(", amount=", &C::amount)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .key(", transactionType=", &C::transactionType, EKeyTable::MoneyTransactionType)
        .text(", transactionSubtype=", &C::transactionSubtype)
        .text(", toClubId=", &C::toClubId)
        .text(", toClubName=", &C::toClubName)
        .text(", initPlayerId=", &C::initPlayerId)
        .text(", initPlayerNick=", &C::initPlayerNick)
        .text(", initPlayerAvatarId=", &C::initPlayerAvatarId)
        .text(", initPlayerDisplayName=", &C::initPlayerDisplayName)
        .build();
    return s;
}

}  // namespace Poker
