#pragma once

// The state of one rummy hand (points, deals and pool rummy) as the client
// sees it: the shared game state plus the wild joker, the open deck (the
// discard pile), the finish slot, the position of the hand in its batch of
// deals, the results of the batch's hands, shared prizes and the seats that
// started the batch.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "common/game/RummyHandResults.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Event kinds of the rummy table.
enum ERummyEventKind : std::uint32_t {
    EVENT_RUMMY_CARD_TO_WILD_JOKER = 26,
    EVENT_RUMMY_CARD_TO_OPEN_DECK = 27,
    EVENT_RUMMY_CARD_FROM_OPEN_DECK = 28,
    EVENT_RUMMY_CARD_TO_FINISH_SLOT = 29,
    EVENT_RUMMY_DISCARD_FINISH_SLOT = 30,
};

class CRummyClientGameState : public CClientGameStateBase {
public:
    // In this table phase a dealt card reaches its seat when the step starts.
    static constexpr std::int32_t TABLE_STATE_DEAL_AT_ONCE = 6;

    struct OpenDeckEntry {
        std::int32_t card = CCardsSet::HIDDEN_CARD;
        std::uint64_t seat = NO_SEAT;  // the seat that put the card there

        bool operator==(const OpenDeckEntry& other) const { return card == other.card && seat == other.seat; }
        bool operator!=(const OpenDeckEntry& other) const { return !(*this == other); }
    };

    CRummyClientGameState();
    explicit CRummyClientGameState(std::size_t seatCount);
    CRummyClientGameState(const CRummyClientGameState&) = default;
    CRummyClientGameState& operator=(const CRummyClientGameState&) = default;
    ~CRummyClientGameState() override;

    // The shared fields, then the rummy fields with no version gate of their
    // own: one-byte values and counts, the prizes in the sign-and-length form
    // and the batch seats' texts as length-prefixed strings.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    CClientGameStateBase* clone() const override;

    using CClientGameStateBase::processEvent;
    using CClientGameStateBase::processEventFunds;
    // `next` must be a rummy state (std::bad_cast otherwise, nothing changed).
    void processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                      bool withRemovals) override;
    void processEventFunds(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                           bool withRemovals) override;

    bool operator==(const CRummyClientGameState& other) const;
    bool operator!=(const CRummyClientGameState& other) const { return !(*this == other); }

    std::int32_t gameTableState;  // the rummy phase of the table
    std::int32_t wildJoker;       // card naming the wild rank; -1 while unknown
    std::int32_t finishSlot;      // card in the finish slot; -1 when empty
    std::uint64_t finishSeat;     // seat whose card lies in the finish slot
    std::deque<OpenDeckEntry> openDeck;  // bottom first: the last entry is the top card
    std::uint64_t batchTotal;
    std::uint64_t batchCurrent;
    std::vector<CRummyHandResults> handResults;  // the batch's hands, oldest first
    std::vector<std::int64_t> sharedPrizes;      // by seat index
    // Seats that took part when the batch began, with their score-board heads.
    std::map<std::uint64_t, tvl::base::CStringUtf8> seatsAtBatchStart;

private:
    void takeSeatCardsFrom(const CRummyClientGameState& next, std::size_t seatIndex);
};

}  // namespace Poker
