#pragma once

// What the game state of every game shares: the state of one hand at one
// table as the client sees it, with its seats, its desk, the dealer, active
// and own seat indexes, the ids of game, table and tournament, the move
// timers, the seat rakes and the state flags.
//
// The server sends a whole state with the events that lead to it from the
// previous one. The game-state store replays the events on a copy of the
// previous state so that the table can animate each step: every event goes
// through processEvent (the moment the step starts, with the removals) and
// then processEventFunds (the moment it ends). The poker, rummy, call-break
// and big-two states derive from this class, extend the wire form and
// override both steps.
//
// A derived class that overrides processEvent or processEventFunds should
// also say `using CClientGameStateBase::processEvent;` (and the same for
// processEventFunds) so that the overloads taking an animation event record
// stay visible on it.

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "common/game/Desk.h"
#include "common/game/GameEvent.h"
#include "common/game/Seat.h"
#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Bits of CClientGameStateBase::flags.
enum EGameStateFlags : std::uint32_t {
    STATE_FLAG_TWO_BOARDS = 1,  // 'T': two boards in play (poker)
    STATE_FLAG_L = 2,           // 'L'
    STATE_FLAG_A = 4,           // 'A': cleared by every poker event
    STATE_FLAG_F = 8,           // 'F'
    STATE_FLAG_J = 32,          // 'J'
};

class CClientGameStateBase : public ISerializable {
public:
    static constexpr std::uint64_t NO_SEAT = 255;
    // Protocol versions from which fields travel.
    static constexpr std::uint32_t VERSION_SIT_OUT = 274;
    static constexpr std::uint32_t VERSION_FAST_FOLD_TABLE = 284;
    static constexpr std::uint32_t VERSION_SEC_FROM_START = 297;

    CClientGameStateBase();
    explicit CClientGameStateBase(std::size_t seatCount);
    CClientGameStateBase(const CClientGameStateBase&) = default;
    CClientGameStateBase& operator=(const CClientGameStateBase&) = default;
    ~CClientGameStateBase() override;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // A new heap copy of the same class; the caller owns it.
    virtual CClientGameStateBase* clone() const;
    // The start of an event's step. `next` is the state the server sent after
    // the events; `parallel` applies the event's merged items as well;
    // `withRemovals` performs the removals (clearing an index, taking cards
    // or chips). Throws std::out_of_range when the state holds no seats.
    virtual void processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                              bool withRemovals);
    // The end of an event's step; arguments as processEvent.
    virtual void processEventFunds(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                                   bool withRemovals);
    virtual void clearRoundData();

    // The same two steps for an animation event record of the protocol.
    template <class TEvent, class = std::enable_if_t<!std::is_base_of<CGameEvent, TEvent>::value>>
    void processEvent(const TEvent& event, const CClientGameStateBase& next, bool parallel, bool withRemovals) {
        processEvent(CGameEvent::from(event), next, parallel, withRemovals);
    }
    template <class TEvent, class = std::enable_if_t<!std::is_base_of<CGameEvent, TEvent>::value>>
    void processEventFunds(const TEvent& event, const CClientGameStateBase& next, bool parallel,
                           bool withRemovals) {
        processEventFunds(CGameEvent::from(event), next, parallel, withRemovals);
    }

    // Queries.
    std::size_t countOccupiedSeats() const;
    std::size_t countDealtSeats() const;
    std::size_t countDealtSeatsWithStackBelow(std::int64_t amount) const;
    bool allDealtSeatsHaveOneCard() const;
    std::size_t getMinCardsInHand() const;
    std::uint64_t getSeatIndexByPlayerId(std::uint32_t playerId) const;
    std::int64_t getMaxBet() const;
    std::int64_t getMaxStack() const;
    std::int64_t getMinStack() const;
    std::size_t countOccupiedSeatsFlaggedH() const;
    std::int64_t getSeatRake(std::uint64_t seatIndex) const;
    std::int64_t getSeatRake(const CClientSeat& seat) const;

    // Mutators used by the game-state store and the table window.
    void clearActiveSeat();
    void clearClientSeat();
    void clearSeatCards();
    void clearTableState() { tableState = 0; }
    void applyTimeBank();

    // Every member except secSitOut, fastFoldRealTableId, secFromStart and
    // receivedAt.
    bool operator==(const CClientGameStateBase& other) const;
    bool operator!=(const CClientGameStateBase& other) const { return !(*this == other); }

    std::int32_t tableState;
    std::int32_t gameType;
    std::int32_t potType;
    std::vector<CClientSeat> seats;
    CDesk desk;
    std::set<std::int32_t> availableActions;
    std::uint64_t dealerIdx;
    std::uint64_t activeIdx;
    std::uint64_t clientIdx;
    std::uint64_t playerEntryIdx;
    std::uint32_t gameId;
    std::uint32_t tableId;
    std::uint32_t tournId;
    std::uint32_t tournLevel;
    std::uint32_t roundN;
    std::int32_t tablePauseType;
    std::int32_t pausedSec;
    std::uint32_t secPerMove;
    std::uint32_t secRemains;
    std::uint32_t secTimeBank;
    std::uint32_t secSitOut;
    // Chips on their way from the seats to the pot during one event; never
    // on the wire.
    std::int64_t collectedBets;
    // The last table message while it is shown; never on the wire.
    tvl::base::CStringUtf8 lastTableMessage;
    std::vector<std::int64_t> seatRakes;
    std::uint32_t flags;
    std::uint32_t fastFoldRealTableId;
    double secFromStart;
    // UTC time text of the last read from the wire; never on the wire.
    tvl::base::CStringUtf8 receivedAt;

protected:
    // The seat an event concerns: the one at seatIdx, or seat 0 when the
    // index is beyond the seats. Throws std::out_of_range without seats.
    std::size_t eventSeatIndex(const CGameEvent& event) const;
    // The state the server sent after the events, taken as the deriving
    // state's own kind before a step changes anything: std::out_of_range
    // without seats, std::bad_cast for a state of another kind.
    template <class TState>
    const TState& nextOfKind(const CGameEvent& event, const CClientGameStateBase& next) const {
        eventSeatIndex(event);
        return dynamic_cast<const TState&>(next);
    }
    // The seat index an item of an event's merged list names; not clamped.
    CClientSeat& seatAt(std::uint64_t index);

    // The pieces of the wire and text forms that derived states reuse.
    void writeBase(COutStream& stream) const;
    void readBase(CInStream& stream);
    std::uint64_t baseSize(std::uint32_t protocolVersion) const;
    // Seat lines, one per seat: "  i. <seat>\n".
    std::string seatLines(std::uint32_t protocolVersion) const;
    std::string availableText() const;
    std::string seatRakesText() const;
    void markReceived();

private:
    // Removes the widow cards of an event of kind 16.
    void removeWidowCards(const CGameEvent& event, bool parallel);
};

}  // namespace Poker
