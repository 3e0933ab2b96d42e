#pragma once

// The game history of club play: the cash tables and tournaments a club
// player played, and what a club owner sees of the club's tables and
// tournaments with one row per player (entry) in them.

#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "common/records/RecordRowList.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClubPlayerHistoryInfoForTable : public CDeclaredRecord<CClubPlayerHistoryInfoForTable> {
public:
    std::uint32_t tableId = 0;
    tvl::base::CStringUtf8 tableName;
    std::uint32_t clubId = 0;
    tvl::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    long long lowBet = 0;
    long long highBet = 0;
    tvl::base::CStringUtf8 startedStamp;
    tvl::base::CStringUtf8 endedStamp;
    long long toTable = 0;
    long long commission = 0;
    long long fromTable = 0;
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    long long sumRake = 0;

    static const CRecordLayout& layout();
};

class CClubPlayerHistoryInfoForTournament : public CDeclaredRecord<CClubPlayerHistoryInfoForTournament> {
public:
    std::uint32_t tournamentId = 0;
    tvl::base::CStringUtf8 tournamentName;
    std::uint32_t clubId = 0;
    tvl::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    tvl::base::CStringUtf8 startedStamp;
    tvl::base::CStringUtf8 endedStamp;
    long long buyin = 0;
    std::int32_t moneyType = '_';
    std::int32_t place = -1;  // finishing place, 0 the winner
    std::int32_t tournamentType = -1;
    long long entryFee = 0;
    long long sumRebuyFee = 0;
    long long sumAddonFee = 0;
    long long commission = 0;
    long long mainPrizeAmount = 0;
    long long secondPrizeAmount = 0;
    long long bountyPrizeAmount = 0;
    long long bountyKnockoutWinnerReward = 0;
    long long ticketPrice = 0;
    long long sumAddon = 0;
    long long sumRebuy = 0;
    long long bountyKnockoutValue = 0;

    static const CRecordLayout& layout();
};

class CClubOwnerHistoryPlayerInfoForTable : public CDeclaredRecord<CClubOwnerHistoryPlayerInfoForTable> {
public:
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 playerNick;
    long long toTable = 0;
    long long commission = 0;
    long long fromTable = 0;
    tvl::base::CStringUtf8 startedStamp;
    tvl::base::CStringUtf8 endedStamp;
    std::uint32_t avatarId = 0;
    tvl::base::CStringUtf8 displayName;
    long long sumRake = 0;
    std::uint64_t sumHands = 0;  // low 32 bits on the wire
    long long sumIns = 0;
    long long sumOnTable = 0;
    long long sumBuyIn = 0;
    std::uint64_t sumIsVpip = 0;  // low 32 bits on the wire

    bool operator==(const CClubOwnerHistoryPlayerInfoForTable& other) const { return declaredEquals(other); }
    bool operator!=(const CClubOwnerHistoryPlayerInfoForTable& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CClubOwnerHistoryPlayerInfoForTournament : public CDeclaredRecord<CClubOwnerHistoryPlayerInfoForTournament> {
public:
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 playerNick;
    std::uint32_t avatarId = 0;
    tvl::base::CStringUtf8 displayName;
    tvl::base::CStringUtf8 finishedStamp;
    std::uint64_t place = 0;  // low 32 bits on the wire
    std::uint64_t sumHands = 0;
    long long finishStack = 0;
    long long buyIn = 0;
    long long commission = 0;
    long long entryFee = 0;
    long long bountyKnockoutValue = 0;
    std::uint64_t numberAddon = 0;
    long long sumAddon = 0;
    long long sumAddonFee = 0;
    std::uint64_t numberRebuy = 0;
    long long sumRebuy = 0;
    long long sumRebuyFee = 0;
    long long mainPrizeAmount = 0;
    long long secondPrizeAmount = 0;
    long long bountyPrizeAmount = 0;
    long long bountyKnockoutWinnerReward = 0;
    long long ticketPrice = 0;

    bool operator==(const CClubOwnerHistoryPlayerInfoForTournament& other) const { return declaredEquals(other); }
    bool operator!=(const CClubOwnerHistoryPlayerInfoForTournament& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CClubOwnerHistoryInfoForTable
    : public CRecordWithRows<CClubOwnerHistoryInfoForTable, CClubOwnerHistoryPlayerInfoForTable> {
public:
    std::uint32_t tableId = 0;
    tvl::base::CStringUtf8 tableName;
    std::uint32_t clubId = 0;
    tvl::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    long long lowBet = 0;
    long long highBet = 0;
    long long sumToTable = 0;
    long long sumFromTable = 0;
    long long sumCommission = 0;
    tvl::base::CStringUtf8 resumeStamp;
    std::uint64_t playTimeLimit = 0;  // low 32 bits on the wire
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    tvl::base::CStringUtf8 endedStamp;
    long long sumRake = 0;
    long long sumInsurance = 0;
    long long sumBuyIn = 0;
    long long sumOnTable = 0;

    // The fields before the player rows with the text up to playTimeLimit;
    // the rest of the text up to the player block.
    static const CRecordLayout& layout();
    static const CRecordLayout& textTail();
};

class CClubOwnerHistoryInfoForTournament
    : public CRecordWithRows<CClubOwnerHistoryInfoForTournament, CClubOwnerHistoryPlayerInfoForTournament> {
public:
    std::uint32_t tournamentId = 0;
    tvl::base::CStringUtf8 tournamentName;
    std::uint32_t clubId = 0;
    tvl::base::CStringUtf8 clubName;
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    std::int32_t moneyType = '_';
    tvl::base::CStringUtf8 startedStamp;
    tvl::base::CStringUtf8 endedStamp;
    std::int32_t tourType = -1;
    long long initialFunds = 0;
    long long sumBuyIn = 0;
    long long sumCommission = 0;
    long long sumEntryFee = 0;
    long long sumBountyKnockoutValue = 0;
    std::uint64_t sumNumberAddon = 0;  // low 32 bits on the wire
    long long sumAddon = 0;
    long long sumAddonFee = 0;
    std::uint64_t sumNumberRebuy = 0;  // low 32 bits on the wire
    long long sumRebuy = 0;
    long long sumRebuyFee = 0;
    long long sumMainPrizeAmount = 0;
    long long sumSecondPrizeAmount = 0;
    long long sumBountyPrizeAmount = 0;
    long long sumBountyKnockoutWinnerReward = 0;
    long long sumTicketPrice = 0;

    // The fields before the player rows, with the text up to the player
    // block.
    static const CRecordLayout& layout();
};

}  // namespace Poker
