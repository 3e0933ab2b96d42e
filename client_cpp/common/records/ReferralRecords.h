#pragma once

// Records of the referral program, of money operations on many players at
// once, of the totals of the players a club agent brought, and of named
// groups of entities with permissions on them.

#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// A referral link between two players.
class CReferalInfo : public CDeclaredRecord<CReferalInfo> {
public:
    std::uint32_t rrplr = 0;  // the referrer
    std::uint32_t rlplr = 0;  // the referred player
    std::uint32_t iplr = 0;
    tvl::base::CStringUtf8 rrplrn;
    tvl::base::CStringUtf8 rlplnr;

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString() const;

    static const CRecordLayout& layout();
};

// One player's line of a batch money operation, with the server's result.
class CBatchTransactionItem : public CDeclaredRecord<CBatchTransactionItem> {
public:
    // Spending priority codes.
    enum : std::int32_t {
        SPENDING_UNKNOWN = 0,
        SPENDING_MONEY_BALANCE_FIRST = 1,
        SPENDING_BONUS_BALANCE_FIRST = 2,
        SPENDING_MONEY_BALANCE_ONLY = 3,
        SPENDING_BONUS_BALANCE_ONLY = 4,
        SPENDING_BONUS_BALANCE_ONLY_NO_THRESHOLD_ON_RETURN = 5,
        SPENDING_MONEY_BALANCE_FIRST_PROPORTIONAL_RETURN = 6,
        SPENDING_BONUS_BALANCE_FIRST_PROPORTIONAL_RETURN = 7,
    };

    std::uint32_t playerId = 0;
    std::int32_t moneyType = 'P';  // one byte on the wire
    long long amount = 0;
    std::int32_t subtype = 0;
    tvl::base::CStringUtf8 notes;
    bool isReverse = false;
    bool isResultSuccess = false;
    tvl::base::CStringUtf8 resultText;
    std::uint32_t resultTransactionId = 0;
    std::int32_t spendingPriority = SPENDING_UNKNOWN;

    static const CRecordLayout& layout();
};

// The totals of one player under a club agent: overall, this week and last week.
class CClubPlayerOfAgentInfo : public CDeclaredRecord<CClubPlayerOfAgentInfo> {
public:
    // The week check stamps start as no date; the login texts start empty.
    CClubPlayerOfAgentInfo();

    std::uint32_t agentPlayerId = 0;
    std::uint32_t playerId = 0;
    long long sumToTable = 0;
    long long sumCommission = 0;
    long long sumFromTable = 0;
    long long sumRake = 0;
    std::uint64_t sumGames = 0;
    std::uint64_t sumHands = 0;
    long long sumInsurance = 0;
    long long sumJackpot = 0;
    long long sumJackpotFee = 0;
    long long trnClubResult = 0;
    long long trnClubFee = 0;
    long long weekSumToTable = 0;
    long long weekSumCommission = 0;
    long long weekSumFromTable = 0;
    long long weekSumRake = 0;
    std::uint64_t weekSumGames = 0;
    std::uint64_t weekSumHands = 0;
    long long weekSumInsurance = 0;
    long long weekSumJackpot = 0;
    long long weekSumJackpotFee = 0;
    long long weekTrnClubResult = 0;
    long long weekTrnClubFee = 0;
    tvl::base::CStringUtf8 weekCheckStamp;
    long long lastWeekSumToTable = 0;
    long long lastWeekSumCommission = 0;
    long long lastWeekSumFromTable = 0;
    long long lastWeekSumRake = 0;
    std::uint64_t lastWeekSumGames = 0;
    std::uint64_t lastWeekSumHands = 0;
    long long lastWeekSumInsurance = 0;
    long long lastWeekSumJackpot = 0;
    long long lastWeekSumJackpotFee = 0;
    long long lastWeekTrnClubResult = 0;
    long long lastWeekTrnClubFee = 0;
    tvl::base::CStringUtf8 lastWeekCheckStamp;
    long long sumOnTable = 0;
    long long sumInTournament = 0;
    tvl::base::CStringUtf8 lastLogin;
    std::uint32_t lastLoginSessionId = 0;
    tvl::base::CStringUtf8 lastActivity;
    long long weekSumOnTable = 0;
    long long lastWeekSumOnTable = 0;

    long long getTrnClubResult() const { return trnClubResult; }
    long long getWeekTrnClubResult() const { return weekTrnClubResult; }
    long long getLastWeekTrnClubResult() const { return lastWeekTrnClubResult; }
    long long getTrnClubFee() const { return trnClubFee; }
    long long getWeekTrnClubFee() const { return weekTrnClubFee; }
    long long getLastWeekTrnClubFee() const { return lastWeekTrnClubFee; }

    static const CRecordLayout& layout();
};

// A named group of entity ids.
class CEntityCollectionGroupInfo : public ISerializable {
public:
    CEntityCollectionGroupInfo(std::uint32_t id_ = 0, std::uint32_t type_ = 0,
                               const tvl::base::CStringUtf8& name_ = tvl::base::CStringUtf8(), bool system_ = false,
                               const std::vector<std::uint32_t>& items_ = std::vector<std::uint32_t>());

    std::uint32_t id = 0;
    std::uint32_t type = 0;
    tvl::base::CStringUtf8 name;
    bool system = false;
    std::vector<std::uint32_t> items;

    void write(COutStream& stream) const override;
    // Appends the ids read to those already held.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    static const CRecordLayout& layout();
};

// One permission of a subject on an entity collection item.
class CEntityCollectionPermissionInfo : public CDeclaredRecord<CEntityCollectionPermissionInfo> {
public:
    CEntityCollectionPermissionInfo(std::uint32_t subjectType_ = 0, std::uint32_t subjectId_ = 0,
                                    std::uint32_t type_ = 0, std::uint32_t itemId_ = 0,
                                    std::uint32_t permission_ = 0, bool allow_ = false)
        : subjectType(subjectType_), subjectId(subjectId_), type(type_), itemId(itemId_), permission(permission_),
          allow(allow_) {}

    std::uint32_t subjectType = 0;
    std::uint32_t subjectId = 0;
    std::uint32_t type = 0;
    std::uint32_t itemId = 0;
    std::uint32_t permission = 0;
    bool allow = false;

    static const CRecordLayout& layout();
};

}  // namespace Poker
