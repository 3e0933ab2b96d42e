#pragma once

// Rows of the player's own history: one hand of the hand-history list, and
// one money transaction of the account.

#include <cstdint>
#include <vector>

#include "common/game/CardsSet.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CHandHistoryRec : public ISerializable {
public:
    std::uint32_t gameId = 0;
    std::uint32_t tableId = 0;
    tvl::base::CStringUtf8 tableName;
    tvl::base::CStringUtf8 gameEnd;  // empty, not the no-date text, by default
    tvl::base::CStringUtf8 result;
    tvl::base::CStringUtf8 gameStart;
    long long playerPot = 0;
    long long tablePot = 0;
    bool replayReady = false;
    // Only the card codes travel (at most 255 each); the sets' values and
    // split mode stay in memory.
    CCardsSet tableCards;
    CCardsSet handCards;
    std::uint32_t tournamentId = 0;
    std::int32_t gameType = 0;  // one byte on the wire
    std::int32_t potType = 0;   // one byte on the wire
    std::int32_t moneyType = '_';
    long long smallBlind = 0;
    long long bigBlind = 0;
    std::uint32_t tableFlags = 0;
    std::vector<tvl::base::CStringUtf8> winners;

    // Throws tvl::base::ELogicError "vector size too long" for a card set of
    // 256 or more cards, before anything is written.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Every wire field; the card sets by their codes.
    bool operator==(const CHandHistoryRec& other) const;
    bool operator!=(const CHandHistoryRec& other) const { return !(*this == other); }

    // The fields before the card sets, and those after them up to the
    // winners; each with the text of its part.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

class CTransHistoryRec : public ISerializable {
public:
    std::uint32_t transactionId = 0;
    tvl::base::CStringUtf8 stamp;
    // A character code, or a number above 255; four bytes on the wire.
    std::int32_t type = '_';
    std::uint32_t subType = 0;
    long long amount = 0;
    tvl::base::CStringUtf8 notes;
    std::int32_t moneyType = '_';  // one byte on the wire
    long long bb = 0;
    long long ba = 0;

    void write(COutStream& stream) const override { layout().write(this, stream); }
    void read(CInStream& stream) override { layout().read(this, stream); }
    std::uint64_t size(std::uint32_t protocolVersion) const override { return layout().size(this, protocolVersion); }
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CTransHistoryRec& other) const { return layout().equals(this, &other); }
    bool operator!=(const CTransHistoryRec& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

}  // namespace Poker
