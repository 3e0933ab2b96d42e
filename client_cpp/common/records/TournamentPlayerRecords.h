#pragma once

// One entry of a player in a tournament (a player who re-enters has one per
// entry, told apart by the entry index), and what one entry paid. An update
// kind of 2 means "unchanged": only the keys and the kind travel.

#include <cstdint>

#include "common/game/AttributesMixin.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CPlayerInTournamentInfo : public ISerializable, public CAttributesMixin {
public:
    std::uint32_t recordId = 0;  // carried and compared, never printed
    std::uint32_t id = 0;        // the player
    std::uint32_t tournamentId = 0;
    std::uint64_t plEntryIdx = 0;  // one byte on the wire
    std::uint64_t entryCnt = 0;    // one byte on the wire
    std::int32_t updateKind = 1;
    tvl::base::CStringUtf8 nick;
    std::uint32_t level = 0;
    std::int32_t outLevel = -1;  // -1 while the entry is still in; one byte on the wire
    long long cash = 0;
    std::int32_t place = -1;  // two bytes on the wire, as the other places
    std::int32_t placeTo = -1;
    bool participated = false;
    std::uint32_t playerRate = 0;
    std::uint32_t tableId = 0;
    long long mainPrizeAmount = 0;
    long long secondPrizeAmount = 0;
    long long extraBuyIn = 0;
    long long rebuyFee = 0;
    long long addonFee = 0;
    std::uint32_t numberRebuy = 0;
    std::uint32_t numberAddon = 0;
    std::int32_t expectedPlace = -1;
    std::int32_t expectedPlaceTo = -1;
    bool withTicket = false;
    bool pro = false;
    std::int32_t proColor = 0xFF0000;
    std::uint32_t satelliteId = 0;
    tvl::base::CStringUtf8 displayName;
    std::uint32_t playerCountryId = 0;
    tvl::base::CStringUtf8 playerName;
    tvl::base::CStringUtf8 playerFamilyName;
    std::uint32_t tableIdAtLeavingTournament = 0;
    bool wonTicket = false;
    std::uint32_t avatar = 0;
    std::int32_t gender = ' ';
    std::uint32_t entryFeeTransactionId = 0;
    std::uint32_t secondEntryFeeTransactionId = 0;
    bool wonGrantTicket = false;
    bool wonTokenPrize = false;
    bool secondPrizeWonGrantTicket = false;
    bool bounty = false;
    bool tournamentKnockout = false;
    long long bntyKnockoutReward = 0;
    long long bntyPrize = 0;
    bool isRabbitHuntingPurchased = false;
    std::uint32_t shootoutRound = 0;
    long long endingFunds = 0;
    bool subphaseWin = false;
    long long initialFundsForShow = 0;
    std::uint32_t sumHands = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool isUnchanged() const { return updateKind == 2; }

    // Every field but tournamentId and the update kind.
    bool operator==(const CPlayerInTournamentInfo& other) const;
    bool operator!=(const CPlayerInTournamentInfo& other) const { return !(*this == other); }

    // The fields before the "tag2" place (with the text), and those after it.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

class CPlayerInTournamentFeesInfo : public CDeclaredRecord<CPlayerInTournamentFeesInfo> {
public:
    std::uint32_t playerId = 0;
    std::uint64_t playerEntryIdx = 0;  // one byte on the wire
    long long buyIn = 0;
    long long extraBuyIn = 0;
    long long entryFee = 0;
    long long rebuyFee = 0;
    long long addonFee = 0;
    std::uint32_t numberRebuy = 0;
    std::uint32_t numberAddon = 0;

    static const CRecordLayout& layout();

    bool operator==(const CPlayerInTournamentFeesInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CPlayerInTournamentFeesInfo& other) const { return !declaredEquals(other); }
};

}  // namespace Poker
