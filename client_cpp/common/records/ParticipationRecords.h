#pragma once

// One player's part in one finished hand: as a game reports it (bets, pot,
// cards, cash before and after, statistics flags, call-break results), and
// as the room's history keeps it (ids, cards and combinations as texts).

#include <cstdint>
#include <vector>

#include "common/game/CallBreakGameResults.h"
#include "common/game/CardsSet.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CParticipationInfo : public ISerializable {
public:
    std::uint32_t plId = 0;
    std::uint32_t plEntryIdx = 0;  // 0 to 255 on the wire
    long long bet = 0;
    long long pot = 0;
    bool isOut = false;
    bool isWin = false;
    std::uint32_t outRnd = 0;      // the round in which the player went out
    long long rake = 0;            // printed divided by 1000
    long long ratePoints = 0;      // printed divided by 1000
    long long jackpotPotAmountX100 = 0;
    long long jackpotRakeAmountX100 = 0;
    CCardsSet cards;
    long long lastCashAmount = 0;
    bool lastCashValid = false;
    long long firstCashAmount = 0;
    bool cardsShown = false;
    bool isAway = false;
    bool isSB = false;
    bool isBB = false;
    std::int32_t scorePoints = 0;
    std::int32_t wonPoints = 0;
    std::int32_t totalPoints = 0;
    std::uint32_t loginSessionId = 0;
    long long extras = 0;
    long long jackpotFeeFromWinningAmount = 0;
    long long governmentFee = 0;
    long long betOnPreflop = 0;
    long long betOnFlop = 0;
    long long betOnTurn = 0;
    long long betOnRiver = 0;
    // Statistics flags; the paired ones print as "first/second".
    bool isVpip = false;
    bool isPfr = false;
    bool is3Bet1 = false;
    bool is3Bet2 = false;
    bool isFoldTo3Bet1 = false;
    bool isFoldTo3Bet2 = false;
    bool afq1 = false;
    bool afq2 = false;
    bool cbet1 = false;
    bool cbet2 = false;
    bool wtsd1 = false;
    bool wtsd2 = false;
    bool wsd1 = false;
    bool wsd2 = false;
    std::vector<CallBreakGameResults::SeatResult> callbreak;
    // Held in memory only; handed on to a game-done callback participation.
    std::uint32_t playerOnTableId = 0;
    std::uint32_t playerInTournamentId = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // The fields before the card set, and those between it and the
    // call-break list.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

class CParticipationInfoDataBase : public CDeclaredRecord<CParticipationInfoDataBase> {
public:
    std::uint32_t id = 0;
    std::uint32_t gId = 0;  // the game
    std::uint32_t tId = 0;
    std::uint32_t plId = 0;
    tvl::base::CStringUtf8 cards;  // the card set's compact text
    long long bet = 0;
    long long pot = 0;
    bool isOut = false;
    std::uint32_t outRnd = 0;
    bool isWin = false;
    long long rake = 0;  // printed divided by 1000
    tvl::base::CStringUtf8 highComb;
    tvl::base::CStringUtf8 lowComb;
    bool cardsShown = false;
    long long stackAtHandEnd = 0;
    std::uint32_t plEntryIdx = 0;
    std::uint32_t loginSessionId = 0;
    std::int32_t scorePoints = 0;
    std::int32_t wonPoints = 0;
    std::int32_t totalPoints = 0;
    long long extras = 0;
    std::uint32_t potId = 0;  // the player-on-table id of the stay at the table
    std::uint32_t pitId = 0;  // the player-in-tournament id

    // The rake prints divided by 1000, which no declared text style does.
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CParticipationInfoDataBase& other) const { return declaredEquals(other); }
    bool operator!=(const CParticipationInfoDataBase& other) const { return !(*this == other); }

    // Wire form, and the text up to the rake.
    static const CRecordLayout& layout();
    // The text after the rake.
    static const CRecordLayout& textTailLayout();
};

}  // namespace Poker
