#pragma once

// A seat of a table on a game server with its buy-in, and the players at a
// table: as every table shows them, with the chat switch, and as a club owner
// sees them at a club table (role, agent, rights, club sums and balances).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/game/AttributesMixin.h"
#include "common/records/BalanceList.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CPlayerInfo;

class CTableSeat : public CDeclaredRecord<CTableSeat> {
public:
    CTableSeat() = default;
    CTableSeat(std::uint32_t serverId, std::uint32_t tableId, std::int32_t tableMT, long long buyInAmount,
               std::uint32_t buyInBBMult, std::uint64_t seatIdx);

    std::uint32_t tableId = 0;
    std::int32_t tableMT = '_';
    long long buyInAmount = 0;
    std::uint32_t buyInBBMult = 0;  // the buy-in in big blinds
    std::uint64_t seatIdx = 255;    // low 32 bits on the wire
    std::uint32_t serverId = 0;     // the game server

    static const CRecordLayout& layout();
};

class CTablePlayerInfo : public ISerializable, public CAttributesMixin {
public:
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 playerNick;
    long long cash = 0;  // chips at the table
    std::uint32_t playerRate = 0;
    std::uint32_t playerAvatar = 0;
    std::uint32_t playerLevel = 0;
    bool pro = false;
    std::int32_t proColor = 0xFF0000;
    tvl::base::CStringUtf8 displayName;
    std::uint32_t playerCountryId = 0;
    std::uint64_t entryCnt = 1;        // number of entries; low 8 bits on the wire
    std::uint64_t extraEntryIdx = 1;
    bool bounty = false;
    long long bntyKnockoutReward = 0;
    std::uint64_t playerEntryIdx = 0;  // the entry this record describes
    std::int32_t entryState = 0;
    std::uint8_t leavedEntriesMask = 0;
    std::uint64_t seatIdx = 255;
    bool isSeatReserved = false;
    tvl::base::CStringUtf8 playerName;  // first name
    tvl::base::CStringUtf8 playerFamilyName;
    tvl::base::CStringUtf8 lastPlayerActivity{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    bool isRabbitHuntingPurchased = false;
    std::vector<std::uint32_t> stickers;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const;

    // Whether playerEntryIdx names one of the player's entries. A table
    // player is identified by playerId, this answer and playerEntryIdx.
    bool isEntryIdxInRange() const { return playerEntryIdx < entryCnt; }
    // Copies the profile fields and the attribute set; the table's own
    // fields stay as they are.
    void assignFromPlayerInfo(const CPlayerInfo& info);

    // The fields before the "tag2" place, and the two after it.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();

protected:
    void appendFieldsText(std::uint32_t protocolVersion, tvl::base::CStringUtf8& out) const;
    tvl::base::CStringUtf8 wrappedText(const char* className, std::uint32_t protocolVersion) const;
};

class CTablePlayerInfoEx : public CTablePlayerInfo {
public:
    bool chatDisabled = false;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const override;

    static const CRecordLayout& layout();
};

class CClubTablePlayerInfoEx : public CTablePlayerInfoEx {
public:
    typedef TBalanceList TBalances;  // money type -> amount

    std::uint8_t clubPlayerRole = 'X';
    std::uint8_t clubPlayerAgentType = 'X';
    std::uint32_t clubAgentPlayerId = 0;
    tvl::base::CStringUtf8 clubAgentPlayerNick;
    bool clubCanApproveMemberRequests = false;
    bool clubAccessToAllGames = false;
    long long clubSumToTable = 0;
    long long clubSumCommission = 0;
    long long clubSumFromTable = 0;
    long long clubSumRake = 0;
    tvl::base::CStringUtf8 clubLastLogin{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    std::uint32_t clubSumGames = 0;
    std::uint32_t clubSumHands = 0;
    long long clubSumResult = 0;
    long long clubSumFee = 0;
    long long clubSumOnTable = 0;
    long long clubSumInTournament = 0;
    TBalances balances;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const override;

    // Stores the amount under the money type, replacing an earlier one.
    void setBalance(std::int32_t moneyType, long long amount) { balances[moneyType] = amount; }
    void clearBalances() { balances.clear(); }

    static const CRecordLayout& layout();
};

}  // namespace Poker
