#pragma once

// A club as the server describes it to the logged-in player: identity,
// owner, commissions, counts and limits, the player's role, the union the
// club belongs to with the union's totals, and three balance lists by money
// type.

#include <cstdint>
#include <unordered_map>

#include "common/records/BalanceList.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClubInfo : public ISerializable {
public:
    // Role and agent type codes: 'X' is none; 'O' and 'M' are the roles the
    // table views single out.
    static constexpr char ROLE_NONE = 'X';

    CClubInfo();

    std::uint32_t id = 0;
    tvl::base::CStringUtf8 name;
    tvl::base::CStringUtf8 createdStamp;
    std::uint32_t groupActivityId = 0;
    std::uint32_t ownerPlayerId = 0;
    std::uint32_t clubPlayerId = 0;
    double tableBuyinCommission = 0.0;
    double tournamentBuyinCommission = 0.0;
    double transferCommission = 0.0;
    bool archived = false;
    std::uint32_t searchId = 0;
    std::uint64_t numberOfClubMembers = 0;
    std::uint64_t numberOfClubTables = 0;
    std::uint64_t numberOfClubAndUnionTables = 0;
    std::uint64_t numberOfClubTournaments = 0;
    std::uint64_t numberOfClubAndUnionTournaments = 0;
    std::uint32_t avatarId = 0;
    tvl::base::CStringUtf8 ownerNick;
    std::uint64_t maxTablesPerClub = 0;
    std::uint64_t maxTournamentsPerClub = 0;
    tvl::base::CStringUtf8 lastPlayerActivity;
    char playerRole = ROLE_NONE;                  // the logged-in player's role
    unsigned char playerAgentType = ROLE_NONE;    // the player's agent type
    std::uint32_t unionId = 0;                    // 0: in no union
    bool levelIsOn = false;
    std::uint64_t level = 0;
    tvl::base::CStringUtf8 levelExpirationDate;
    long long unionSumToTable = 0;
    long long unionSumCommission = 0;
    long long unionSumFromTable = 0;
    long long unionSumRake = 0;
    std::uint64_t unionSumGames = 0;
    std::uint64_t unionSumHands = 0;
    long long unionSumInsurance = 0;
    long long unionSumJackpot = 0;
    long long unionSumJackpotFee = 0;
    long long unionTrnClubEarnings = 0;
    long long unionWeekSumToTable = 0;
    long long unionWeekSumCommission = 0;
    long long unionWeekSumFromTable = 0;
    long long unionWeekSumRake = 0;
    std::uint64_t unionWeekSumGames = 0;
    std::uint64_t unionWeekSumHands = 0;
    long long unionWeekSumInsurance = 0;
    long long unionWeekSumJackpot = 0;
    long long unionWeekSumJackpotFee = 0;
    long long unionWeekTrnClubEarnings = 0;
    tvl::base::CStringUtf8 unionWeekSumCheckStamp;
    long long unionLastWeekSumToTable = 0;
    long long unionLastWeekSumCommission = 0;
    long long unionLastWeekSumFromTable = 0;
    long long unionLastWeekSumRake = 0;
    std::uint64_t unionLastWeekSumGames = 0;
    std::uint64_t unionLastWeekSumHands = 0;
    long long unionLastWeekSumInsurance = 0;
    long long unionLastWeekSumJackpot = 0;
    long long unionLastWeekSumJackpotFee = 0;
    long long unionLastWeekTrnClubEarnings = 0;
    tvl::base::CStringUtf8 unionLastWeekSumCheckStamp;
    long long sumOnTable = 0;
    long long sumInTournament = 0;
    long long weekSumOnTable = 0;
    long long lastWeekSumOnTable = 0;
    TBalanceList balanceList;
    TBalanceList unionBalanceList;
    TBalanceList playerBalanceList;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Every field; doubles as numbers; maps by content, whatever their order.
    bool operator==(const CClubInfo& other) const;
    bool operator!=(const CClubInfo& other) const { return !(*this == other); }

    void clearBalanceList() { balanceList.clear(); }
    void clearUnionBalanceList() { unionBalanceList.clear(); }
    void clearPlayerBalanceList() { playerBalanceList.clear(); }
    void setBalance(std::int32_t moneyType, long long amount) { balanceList[moneyType] = amount; }
    void setUnionBalance(std::int32_t moneyType, long long amount) { unionBalanceList[moneyType] = amount; }
    void setPlayerBalance(std::int32_t moneyType, long long amount) { playerBalanceList[moneyType] = amount; }

    long long getUnionTrnClubEarnings() const { return unionTrnClubEarnings; }
    long long getUnionWeekTrnClubEarnings() const { return unionWeekTrnClubEarnings; }
    long long getUnionLastWeekTrnClubEarnings() const { return unionLastWeekTrnClubEarnings; }
    // Money out minus money in; wraps around rather than overflowing.
    long long getUnionResult() const { return difference(unionSumFromTable, unionSumToTable); }
    long long getUnionWeekResult() const { return difference(unionWeekSumFromTable, unionWeekSumToTable); }
    long long getUnionLastWeekResult() const { return difference(unionLastWeekSumFromTable, unionLastWeekSumToTable); }

    static const CRecordLayout& layout();

private:
    static long long difference(long long a, long long b) {
        return static_cast<long long>(static_cast<unsigned long long>(a) - static_cast<unsigned long long>(b));
    }
};

}  // namespace Poker
