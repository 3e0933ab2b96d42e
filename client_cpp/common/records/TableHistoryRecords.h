#pragma once

// The money history of one cash table (stakes, sums to and from the table,
// rake, largest pot, insurance, times) with one row per player entry at it.

#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "common/records/RecordRowList.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CPlayerInfoForTableHistory : public CDeclaredRecord<CPlayerInfoForTableHistory> {
public:
    std::uint32_t playerId = 0;
    std::uint64_t playerEntryIdx = 0;  // low 32 bits on the wire
    tvl::base::CStringUtf8 playerNick;
    long long toTable = 0;
    long long fromTable = 0;
    tvl::base::CStringUtf8 startedStamp;
    tvl::base::CStringUtf8 endedStamp;
    std::uint32_t avatarId = 0;
    tvl::base::CStringUtf8 displayName;
    long long sumRake = 0;
    std::uint64_t sumHands = 0;  // low 32 bits on the wire
    // How the entry left the table: 'c' and 'C' alike, 'N', others; '_' none.
    char leaveMethod = '_';
    long long leaveAmount = 0;
    long long maxPot = 0;
    long long sumOnTable = 0;
    long long sumInsuranceFee = 0;
    long long sumInsuranceClaimback = 0;
    std::uint32_t playerOnTableId = 0;

    bool operator==(const CPlayerInfoForTableHistory& other) const { return declaredEquals(other); }
    bool operator!=(const CPlayerInfoForTableHistory& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CTableInfoForTableHistory : public CRecordWithRows<CTableInfoForTableHistory, CPlayerInfoForTableHistory> {
public:
    std::uint32_t tableId = 0;
    tvl::base::CStringUtf8 tableName;
    std::int32_t gameType = 0;  // one byte on the wire
    long long lowBet = 0;
    long long highBet = 0;
    long long sumToTable = 0;
    long long sumFromTable = 0;
    tvl::base::CStringUtf8 resumeStamp;
    std::uint64_t playTimeLimit = 0;  // low 32 bits on the wire
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    tvl::base::CStringUtf8 endedStamp;
    long long sumRake = 0;
    long long maxPot = 0;
    long long sumInsuranceFee = 0;
    long long sumInsuranceClaimback = 0;

    // The fields before the player rows with the text up to playTimeLimit;
    // the rest of the text up to the player block.
    static const CRecordLayout& layout();
    static const CRecordLayout& textTail();
};

}  // namespace Poker
