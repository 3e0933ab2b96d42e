#pragma once

// The people around a club: a member's totals, invitations into a club,
// requests to join it, to play at one of its tables and to register in one
// of its tournaments.

#include <cstdint>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClubMemberInfo : public CDeclaredRecord<CClubMemberInfo> {
public:
    std::uint32_t playerId = 0;
    std::uint64_t totalGames = 0;
    std::uint64_t totalHands = 0;
    long long totalRake = 0;
    // Carried only at protocol versions 193 and 194; a read at any other
    // version leaves them as they were.
    long long totalSumFromTable = 0;
    long long totalSumToTable = 0;
    long long totalSumResult = 0;
    long long totalFee = 0;

    // Sets every field to 0.
    void reset() { *this = CClubMemberInfo(); }

    static const CRecordLayout& layout();
};

class CClubMembershipInviteInfo : public CDeclaredRecord<CClubMembershipInviteInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;  // the invited player
    bool reviewed = false;
    bool accepted = false;
    tvl::base::CStringUtf8 comment;
    tvl::base::CStringUtf8 inviteTimestamp;
    tvl::base::CStringUtf8 decisionTimestamp;

    static const CRecordLayout& layout();
};

class CClubMembershipRequestInfo : public CDeclaredRecord<CClubMembershipRequestInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t playerId = 0;  // the requesting player
    bool reviewed = false;
    bool accepted = false;
    tvl::base::CStringUtf8 requestTimestamp;
    tvl::base::CStringUtf8 decisionTimestamp;
    tvl::base::CStringUtf8 comment;
    tvl::base::CStringUtf8 requestText;
    std::uint32_t agentPlayerId = 0;  // 0: no agent
    tvl::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;
    tvl::base::CStringUtf8 agentNick;
    std::uint32_t agentAvatarId = 0;

    static const CRecordLayout& layout();
};

class CClubTableParticipationRequestInfo : public CDeclaredRecord<CClubTableParticipationRequestInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    // The table of the request: never written, read or printed. The message
    // names the table once and the data model copies it into each record.
    std::uint32_t tableId = 0;
    std::uint32_t playerId = 0;
    bool reviewed = false;
    bool accepted = false;
    tvl::base::CStringUtf8 requestTimestamp;
    tvl::base::CStringUtf8 decisionTimestamp;
    long long buyIn = 0;
    tvl::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;

    static const CRecordLayout& layout();
};

class CClubTournamentRegistrationRequestInfo : public CDeclaredRecord<CClubTournamentRegistrationRequestInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t clubId = 0;
    std::uint32_t tournamentId = 0;  // travels but is not printed
    std::uint32_t playerId = 0;
    std::uint64_t playerEntryIdx = 0;  // its low byte travels
    bool reviewed = false;
    bool accepted = false;
    tvl::base::CStringUtf8 requestTimestamp;
    tvl::base::CStringUtf8 decisionTimestamp;
    tvl::base::CStringUtf8 playerNick;
    std::uint32_t playerAvatarId = 0;

    static const CRecordLayout& layout();
};

}  // namespace Poker
