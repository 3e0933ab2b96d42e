#include "common/records/TableHistoryRecords.h"

#include "common/records/RecordKeys.h"
#include "common/records/RecordRowList.h"

namespace Poker {

const CRecordLayout& CPlayerInfoForTableHistory::layout() {
    using C = CPlayerInfoForTableHistory;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U32)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::toTable, ECodec::I64)
        .wire(&C::fromTable, ECodec::I64)
        .wire(&C::startedStamp, ECodec::Text)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::avatarId, ECodec::U32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::sumHands, ECodec::U32)
        .wire(&C::leaveMethod, ECodec::I8)
        .wire(&C::leaveAmount, ECodec::I64)
        .wire(&C::maxPot, ECodec::I64)
        .wire(&C::sumOnTable, ECodec::I64)
        .wire(&C::sumInsuranceFee, ECodec::I64, Gate::from(202), Closed::value(0))
        .wire(&C::sumInsuranceClaimback, ECodec::I64, Gate::from(202), Closed::value(0))
        .wire(&C::playerOnTableId, ECodec::U32, Gate::from(294), Closed::value(0))
        .lit("CPlayerInfoForTableHistory(")
        .text("playerId=", &C::playerId)
        .text(", playerEntryIdx=", &C::playerEntryIdx)
        .text(", playerNick=", &C::playerNick)
        .text(", toTable=", &C::toTable)
        .text(", fromTable=", &C::fromTable)
        .text(", startedStamp=", &C::startedStamp)
        .text(", endedStamp=", &C::endedStamp)
        .text(", avatarId=", &C::avatarId)
        .text(", displayName=", &C::displayName)
        .text(", sumRake=", &C::sumRake)
        .text(", sumHands=", &C::sumHands)
        .chr(", leaveMethod=", &C::leaveMethod)
        .text(", leaveAmount=", &C::leaveAmount)
        .text(", maxPot=", &C::maxPot)
        .text(", sumOnTable=", &C::sumOnTable)
        .text(", sumInsuranceFee=", &C::sumInsuranceFee, Gate::from(202))
        .text(", sumInsuranceClaimback=", &C::sumInsuranceClaimback, Gate::from(202))
        .text(", playerOnTableId=", &C::playerOnTableId, Gate::from(294))
        .lit(")")
        .build();
    return s;
}

// The table row ends its wire form and its text with its player rows, which
// CRecordWithRows appends after the fields declared here.

const CRecordLayout& CTableInfoForTableHistory::layout() {
    using C = CTableInfoForTableHistory;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tableName, ECodec::Text)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::lowBet, ECodec::I64)
        .wire(&C::highBet, ECodec::I64)
        .wire(&C::sumToTable, ECodec::I64)
        .wire(&C::sumFromTable, ECodec::I64)
        .wire(&C::resumeStamp, ECodec::Text)
        .wire(&C::playTimeLimit, ECodec::U32)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::maxPot, ECodec::I64)
        .wire(&C::sumInsuranceFee, ECodec::I64, Gate::from(202), Closed::value(0))
        .wire(&C::sumInsuranceClaimback, ECodec::I64, Gate::from(202), Closed::value(0))
        // The text up to the number of player rows.
        .lit("CTableInfoForTableHistory( ")
        .text("tableId=", &C::tableId)
        .text(", tableName=", &C::tableName)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .text(", lowBet=", &C::lowBet)
        .text(", highBet=", &C::highBet)
        .text(", sumToTable=", &C::sumToTable)
        .text(", sumFromTable=", &C::sumFromTable)
        .text(", resumeStamp=", &C::resumeStamp)
        .text(", playTimeLimit=", &C::playTimeLimit)
        .build();
    return s;
}

const CRecordLayout& CTableInfoForTableHistory::textTail() {
    using C = CTableInfoForTableHistory;
    static const CRecordLayout s = CRecordDecl<C>()
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .text(", endedStamp=", &C::endedStamp)
        .text(", sumRake=", &C::sumRake)
        .text(", maxPot=", &C::maxPot)
        .text(", sumInsuranceFee=", &C::sumInsuranceFee, Gate::from(202))
        .text(", sumInsuranceClaimback=", &C::sumInsuranceClaimback, Gate::from(202))
        .build();
    return s;
}

}  // namespace Poker
