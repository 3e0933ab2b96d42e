#pragma once

// The state of a call-break table (a trick-taking game: bids, plays, tricks)
// as the client sees it: the shared game state plus the results of the
// rounds, shared prizes, the cards that may be played, the current trick, the
// bids and the seat whose card leads the trick so far.

#include <cstdint>
#include <vector>

#include "common/game/CallBreakGameResults.h"
#include "common/game/CardsSet.h"
#include "common/game/ClientGameStateBase.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Event kinds of the call-break table; the shared steps are all they need.
enum ECallBreakEventKind : std::uint32_t {
    EVENT_CALLBREAK_BID = 40,
    EVENT_CALLBREAK_PLAY = 41,
    EVENT_CALLBREAK_TRICK_TO_PLAYER = 42,
};

class CallBreakClientGameState : public CClientGameStateBase {
public:
    struct TrickEntry {
        std::uint64_t seat = NO_SEAT;
        // One byte on the wire, read back zero-extended: a card -1 returns as 255.
        std::int32_t card = CCardsSet::HIDDEN_CARD;

        bool operator==(const TrickEntry& other) const { return seat == other.seat && card == other.card; }
        bool operator!=(const TrickEntry& other) const { return !(*this == other); }
    };

    struct BidEntry {
        std::uint32_t seat = 0;
        std::uint32_t bid = 0;
        std::int32_t value = 0;  // the server's third value of a bid

        bool operator==(const BidEntry& other) const {
            return seat == other.seat && bid == other.bid && value == other.value;
        }
        bool operator!=(const BidEntry& other) const { return !(*this == other); }
    };

    CallBreakClientGameState();
    explicit CallBreakClientGameState(std::size_t seatCount);
    CallBreakClientGameState(const CallBreakClientGameState&) = default;
    CallBreakClientGameState& operator=(const CallBreakClientGameState&) = default;
    ~CallBreakClientGameState() override;

    // The shared fields, then the call-break fields with no version gate of
    // their own (the seat results carry their rank from version 281).
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    CClientGameStateBase* clone() const override;

    using CClientGameStateBase::processEvent;
    using CClientGameStateBase::processEventFunds;
    // The shared steps; `next` must be a call-break state (std::bad_cast
    // otherwise, nothing changed).
    void processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                      bool withRemovals) override;
    void processEventFunds(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                           bool withRemovals) override;

    bool operator==(const CallBreakClientGameState& other) const;
    bool operator!=(const CallBreakClientGameState& other) const { return !(*this == other); }

    std::int32_t gameTableState;  // the call-break phase of the table
    CallBreakGameResults handResults;
    std::vector<std::int64_t> sharedPrizes;
    CCardsSet suitableCards;  // cards that may be played to the current trick
    std::vector<TrickEntry> currentTrick;
    std::vector<BidEntry> seatsBids;
    std::uint64_t bestSeatIdxSoFar;  // seat whose card is best in the trick so far
};

}  // namespace Poker
