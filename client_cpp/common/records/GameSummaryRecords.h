#pragma once

// Summaries of finished hands: the hand itself (ids, times, rake, the
// table's cards, game and pot type, players per street, stakes), and the
// report of a finished game for outside systems with one entry per player.

#include <cstdint>
#include <vector>

#include "common/game/CardsSet.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CParticipationInfo;

class CGameInfo : public ISerializable {
public:
    std::uint32_t id = 0;
    std::uint32_t tabId = 0;
    std::uint32_t ffRealTabId = 0;
    tvl::base::CStringUtf8 gameStart;
    tvl::base::CStringUtf8 gameEnd;
    long long rake = 0;
    // Card codes; at most 255 each on the wire.
    std::vector<int> tableCards;
    std::vector<int> cardList2;
    std::vector<int> cardList3;
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    double rakePart = 0.0;
    long long rakeCap = 0;
    std::uint32_t numOnFlop = 0;  // players who saw the flop
    std::uint32_t numOnTurn = 0;
    std::uint32_t numOnRiver = 0;
    std::uint32_t numOnShowdown = 0;
    std::int32_t moneyType = '_';
    long long smallBlind = 0;
    long long bigBlind = 0;
    long long ante = 0;
    // Held in memory only: copied and compared, never sent or printed.
    long long inMemoryValue1 = 0;
    long long inMemoryValue2 = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Every field, the in-memory values too; rakePart as a double.
    bool operator==(const CGameInfo& other) const;
    bool operator!=(const CGameInfo& other) const { return !(*this == other); }

    // The fields before the card vectors, and those after them.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

class CGameDoneCallbackParticipation : public ISerializable {
public:
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 externalId;          // the player's id in an outside system
    tvl::base::CStringUtf8 externalSystemCode;  // that system's code
    long long bet = 0;
    long long pot = 0;
    long long rake = 0;
    bool isOut = false;
    std::uint32_t outRound = 0;  // 0 to 255 on the wire
    bool isWin = false;
    CCardsSet highComb;
    tvl::base::CStringUtf8 highCombinationCode;
    tvl::base::CStringUtf8 lowCombinationCode;
    bool isAway = false;
    bool isSB = false;
    bool isBB = false;
    CCardsSet cards;
    long long stackAtBegin = 0;
    long long stackAtEnd = 0;
    std::uint32_t skinId = 0;
    long long betOnPreflop = 0;
    long long betOnFlop = 0;
    long long betOnTurn = 0;
    long long betOnRiver = 0;
    std::uint32_t playerOnTableId = 0;
    std::uint32_t playerInTournamentId = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    // The fields alone, without a class name or brackets.
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Takes the participation's player, amounts, flags, cards, stacks,
    // street bets and entry ids; the outside ids, the skin and the
    // combinations stay as they are.
    void setFromParticipation(const CParticipationInfo& participation);

    // playerId to skinId; the street bets and the entry ids take no part.
    bool operator==(const CGameDoneCallbackParticipation& other) const;
    bool operator!=(const CGameDoneCallbackParticipation& other) const { return !(*this == other); }

    // The runs of plain fields around the two card sets.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& middleLayout();
    static const CRecordLayout& tailLayout();
};

class CGameDoneCallback : public ISerializable {
public:
    // The participation count travels in one byte that readers take as
    // signed.
    static constexpr std::size_t kMaxParticipations = 127;

    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t tournamentId = 0;
    long long totalRake = 0;
    tvl::base::CStringUtf8 gameStart;
    tvl::base::CStringUtf8 gameEnd;
    CCardsSet cards;  // the table's cards
    CCardsSet cardList2;
    double rakePart = 0.0;
    long long rakeCap = 0;
    std::uint32_t numOnFlop = 0;
    std::uint32_t numOnTurn = 0;
    std::uint32_t numOnRiver = 0;
    std::uint32_t numOnShowdown = 0;
    std::int32_t gameType = 0;
    std::int32_t moneyType = '_';
    long long smallBlind = 0;
    long long bigBlind = 0;
    long long ante = 0;
    std::vector<CGameDoneCallbackParticipation> participations;

    // Throws tvl::base::ELogicError "vector size too long" for more than
    // kMaxParticipations participations, before anything is written.
    void write(COutStream& stream) const override;
    // Throws tvl::base::ELogicError for a negative participation count.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Takes ids, times, rake, cards, street counts and stakes of the game;
    // the participations stay as they are.
    void setFromGame(const CGameInfo& game, std::uint32_t tournamentId);

    // Participations pairwise in order and the fields except the street
    // counts; rakePart as a double.
    bool operator==(const CGameDoneCallback& other) const;
    bool operator!=(const CGameDoneCallback& other) const { return !(*this == other); }

    // The fields before the card sets, and those after them.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

}  // namespace Poker
