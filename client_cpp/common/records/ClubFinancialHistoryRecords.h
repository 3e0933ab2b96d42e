#pragma once

// The money movements of a club (with the commission, the transfer option and
// the players the money came from, went to and who initiated it) and of a
// club union (with the club that received it).

#include <cstdint>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClubFinancialHistoryInfo : public CDeclaredRecord<CClubFinancialHistoryInfo> {
public:
    tvl::base::CStringUtf8 transactionStamp;
    long long amount = 0;
    long long commission = 0;
    std::int32_t moneyType = '_';        // one byte on the wire
    std::int32_t transactionType = '_';  // one byte on the wire
    std::int32_t transactionSubtype = 0;
    char transferOption = 'X';
    std::uint32_t fromPlayerId = 0;
    tvl::base::CStringUtf8 fromPlayerNick;
    std::uint32_t fromPlayerAvatarId = 0;
    tvl::base::CStringUtf8 fromPlayerDisplayName;
    std::uint32_t toPlayerId = 0;
    tvl::base::CStringUtf8 toPlayerNick;
    std::uint32_t toPlayerAvatarId = 0;
    tvl::base::CStringUtf8 toPlayerDisplayName;
    std::uint32_t initPlayerId = 0;
    tvl::base::CStringUtf8 initPlayerNick;
    std::uint32_t initPlayerAvatarId = 0;
    tvl::base::CStringUtf8 initPlayerDisplayName;

    bool operator==(const CClubFinancialHistoryInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CClubFinancialHistoryInfo& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CClubUnionFinancialHistoryInfo : public CDeclaredRecord<CClubUnionFinancialHistoryInfo> {
public:
    tvl::base::CStringUtf8 transactionStamp;
    long long amount = 0;
    std::int32_t moneyType = '_';        // one byte on the wire
    std::int32_t transactionType = '_';  // one byte on the wire
    std::int32_t transactionSubtype = 0;
    std::uint32_t toClubId = 0;
    tvl::base::CStringUtf8 toClubName;
    std::uint32_t initPlayerId = 0;
    tvl::base::CStringUtf8 initPlayerNick;
    std::uint32_t initPlayerAvatarId = 0;
    tvl::base::CStringUtf8 initPlayerDisplayName;

    bool operator==(const CClubUnionFinancialHistoryInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CClubUnionFinancialHistoryInfo& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

}  // namespace Poker
