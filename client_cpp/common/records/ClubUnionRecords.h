#pragma once

// Unions of clubs: the union with its settings, jackpot banks and balance
// list, and a club's request to join a union.

#include <cstdint>

#include "common/records/ClubInfo.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClubUnionInfo : public ISerializable {
public:
    CClubUnionInfo();

    std::uint32_t id = 0;
    tvl::base::CStringUtf8 name;
    tvl::base::CStringUtf8 createdStamp;
    std::uint32_t unionOwnerClubId = 0;  // the club that owns the union
    char gamePermissionSchema = 'U';
    bool archived = false;
    std::uint32_t searchId = 0;
    std::uint64_t maxClubsPerUnion = 0;  // its low 32 bits travel
    double tableCreationComissionPart = 0.0;
    double tournamentCreationComissionPart = 0.0;
    std::uint32_t groupActivityId = 0;
    std::uint32_t unionPlayerId = 0;
    // 'X': not set.
    char maxRoleForUnionMembers = 'X';
    char allowClubPurchaseChipsInUnion = 'X';
    char allowTransferFromUnionToClub = 'X';
    bool useSeparateJackpotBank = false;
    long long badBeatJackpot = 0;
    long long monteCarloBoardJackpot = 0;
    long long smartJackpot = 0;
    long long badBeatMonteCarloBoardJackpot = 0;
    bool jackpotAutoTopUp = false;
    TBalanceList balanceList;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    void clearBalanceList() { balanceList.clear(); }
    void setBalance(std::int32_t moneyType, long long amount) { balanceList[moneyType] = amount; }

    static const CRecordLayout& layout();
};

class CClubUnionMembershipRequestInfo : public CDeclaredRecord<CClubUnionMembershipRequestInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t clubId = 0;    // the requesting club
    std::uint32_t playerId = 0;  // the player who made the request
    bool reviewed = false;
    bool accepted = false;
    tvl::base::CStringUtf8 requestTimestamp;
    tvl::base::CStringUtf8 decisionTimestamp;
    tvl::base::CStringUtf8 comment;
    tvl::base::CStringUtf8 requestText;
    tvl::base::CStringUtf8 clubName;
    std::uint32_t clubAvatarId = 0;
    std::uint32_t clubSearchId = 0;

    static const CRecordLayout& layout();
};

}  // namespace Poker
