#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/game/ClientGameStateBase.h"
#include "common/game/RummyClientGameState.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace rummy_client_game_state_test {

using namespace Poker;
using namespace gametest;

namespace {

const std::uint32_t kRummyVersion = 308;

// The bytes a state writes after the shared fields, which a base state with
// the same shared members writes alone.
Bytes tailAfterBase(const CRummyClientGameState& state, std::uint32_t version) {
    const Bytes all = writeExact(state, version);
    const Bytes base = writeExact(static_cast<const CClientGameStateBase&>(CClientGameStateBase(state)), version);
    EXPECT_GE(all.size(), base.size());
    EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin())) << "the shared fields come first";
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end());
}

CRummyClientGameState populatedRummy() {
    CRummyClientGameState state(3);
    state.gameType = 65;
    state.flags = 4 | 8;
    state.secSitOut = 300;
    state.fastFoldRealTableId = 77;
    state.secFromStart = 12.25;
    state.seatRakes = {0, 150, -3};
    state.seats[1].playerId = 7;
    state.seats[1].nick = "Ann";
    state.seats[1].stack = 5000;
    state.seats[1].status = SEAT_DEALT | SEAT_CHANGED;
    state.seats[1].setCards(CCardsSet(CCards{1, 2, 3}));
    state.gameTableState = -3;
    state.wildJoker = 22;
    state.finishSlot = 51;
    state.finishSeat = 1;
    state.openDeck = {{-1, 255}, {40, 2}, {52, 0}};
    state.batchTotal = 6;
    state.batchCurrent = 2;
    state.handResults.emplace_back(1);
    state.handResults.back().setSeatResult(1, 40, 80, -700, CRummyHandResults::RESULT_LOST);
    state.handResults.emplace_back(2);
    state.sharedPrizes = {0, 1000000, -5};
    state.seatsAtBatchStart = {{2, "Bo"}, {0, "Ann \xC3\xA9"}};
    return state;
}

}  // namespace

TEST(RummyClientGameState, DefaultTailBytes) {
    EXPECT_EQ(hex(tailAfterBase(CRummyClientGameState(), kRummyVersion)), "00 FF FF 00 00 00 00 FF 00 00");
    EXPECT_EQ(hex(tailAfterBase(CRummyClientGameState(4), kRummyVersion)), "00 FF FF 00 00 00 00 FF 00 00");
    EXPECT_EQ(CRummyClientGameState(4).seats.size(), 4u);

    CRummyClientGameState back;
    back.wildJoker = 5;
    back.finishSeat = 2;
    EXPECT_FALSE(readFrom(back, writeExact(CRummyClientGameState(), kRummyVersion), kRummyVersion).failed);
    EXPECT_EQ(back, CRummyClientGameState());
    EXPECT_FALSE(back.receivedAt.empty());
}

TEST(RummyClientGameState, TailBytesOfAPopulatedState) {
    CRummyClientGameState state;
    state.gameTableState = 6;
    state.wildJoker = 22;
    state.openDeck = {{-1, 255}, {40, 2}};
    state.batchTotal = 3;
    state.batchCurrent = 1;
    state.handResults.emplace_back(1);
    state.finishSeat = 1;
    state.sharedPrizes = {-1};
    state.seatsAtBatchStart = {{2, "Bo"}};
    EXPECT_EQ(hex(tailAfterBase(state, kRummyVersion)),
              "06 16 FF 02 FF FF 28 02 03 01 01 01 00 01 01 21 01 02 02 00 42 6F");
}

TEST(RummyClientGameState, RoundTripAroundTheSharedGates) {
    const CRummyClientGameState state = populatedRummy();
    for (std::uint32_t version : {0u, 273u, 274u, 283u, 284u, 296u, 297u, kRummyVersion, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        const Bytes bytes = writeExact(state, version);
        CRummyClientGameState back;
        const ReadResult read = readFrom(back, bytes, version);
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.consumed, bytes.size());
        EXPECT_EQ(back, state);
        EXPECT_EQ(back.secSitOut, version >= 274 ? 300u : 0u);
        EXPECT_EQ(back.fastFoldRealTableId, version >= 284 ? 77u : 0u);
        EXPECT_EQ(back.secFromStart, version >= 297 ? 12.25 : 0.0);
        EXPECT_EQ(writeExact(back, version), bytes);
    }
}

TEST(RummyClientGameState, ReadReplacesEveryList) {
    // A state read over an older one holds exactly what the server sent:
    // no open-deck entry, prize, batch seat or hand-result seat survives.
    CRummyClientGameState state = populatedRummy();
    CRummyClientGameState sent;
    sent.handResults.emplace_back(1);
    sent.handResults.back().setSeatResult(2, 5, 5, 5, CRummyHandResults::RESULT_WIN);
    readFrom(state, writeExact(sent, kRummyVersion), kRummyVersion);
    EXPECT_EQ(state, sent);
    ASSERT_EQ(state.handResults.size(), 1u);
    EXPECT_EQ(state.handResults[0].seats.size(), 1u);
}

TEST(RummyClientGameState, CloneKeepsTheClass) {
    const CRummyClientGameState state = populatedRummy();
    std::unique_ptr<CClientGameStateBase> copy(state.clone());
    const auto* rummy = dynamic_cast<const CRummyClientGameState*>(copy.get());
    ASSERT_NE(rummy, nullptr);
    EXPECT_EQ(*rummy, state);
}

TEST(RummyClientGameState, TextForm) {
    CRummyClientGameState state(1);
    state.gameType = 65;
    state.gameTableState = -2;
    state.secFromStart = 1.5;
    state.availableActions = {1, 3};
    state.activeIdx = 0;
    state.wildJoker = 22;
    state.finishSeat = 0;
    state.openDeck = {{-1, 255}, {44, 0}};
    state.gameId = 9;
    state.tableId = 8;
    state.tournLevel = 2;
    state.roundN = 1;
    state.batchTotal = 6;
    state.batchCurrent = 2;
    state.secPerMove = 20;
    state.secSitOut = 4;
    state.flags = 8 | 32;
    state.seatRakes = {5};
    state.sharedPrizes = {-5, 10};
    state.handResults.emplace_back(1);
    state.handResults.back().setSeatResult(0, 1, 2, 3, 0);
    state.handResults.emplace_back(2);
    state.seatsAtBatchStart = {{0, "Ann"}, {3, "Bo"}};
    const std::string seat = state.seats[0].toString(kRummyVersion).c_str();
    EXPECT_EQ(std::string(state.toString(kRummyVersion).c_str()),
              "CRummyClientGameState( tableState=-2 gameType=gt.rummy.points secFromStart=1.5\n"
              "  0. " + seat + "\n"
              "Available[pa.fold pa.call ] )\n"
              "dealerIdx=255   activeIdx=0   clientIdx=255   playerEntryIdx=0\n"
              "wildJoker=7h   finishSlot=##   finishSeat=0   openDeck=[( 255 : ## )( 0 : Kc )]\n"
              "gameId=9   tableId=8   tournId=0\n"
              "tournLevel=2   roundN=1   batch=2/6\n"
              "tablePauseType=78   pausedSec=-1   secPerMove=20   secRemains=0   secTimeBank=0   secSitout=4\n"
              "Flags=[_F]\n"
              "Seat rakes [ 5 ]\n"
              "Shared prizes [-5 10 ]\n"
              "Hand results [\n"
              "    CRummyHandResults( handNumber=1, [seat=0, type=0, score=1, won=2, funds=3, lostBatch=0] )\n"
              "    CRummyHandResults( handNumber=2 )\n"
              "]\n"
              "seatsAtBatchStart={ [0] Ann [3] Bo}");
}

TEST(RummyClientGameState, TextFormLeavesOutEmptyLists) {
    const std::string text = CRummyClientGameState().toString(kRummyVersion).c_str();
    EXPECT_NE(text.find("   openDeck=[]\n"), std::string::npos);
    EXPECT_EQ(text.find("Hand results"), std::string::npos);
    EXPECT_EQ(text.find("Shared prizes"), std::string::npos);
    EXPECT_EQ(text.find("Seat rakes"), std::string::npos);
    EXPECT_EQ(text.find("seatsAtBatchStart"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 10), "Flags=[__]");
}

TEST(RummyClientGameState, TextFormEscapesBytesThatAreNoText) {
    CRummyClientGameState state;
    // A text set by code, bypassing the validated constructors.
    state.seatsAtBatchStart[1].append("A\xFF" "B");
    std::string text;
    ASSERT_NO_THROW(text = state.toString(kRummyVersion).c_str());
    EXPECT_NE(text.find("seatsAtBatchStart={ [1] A\\xFFB}"), std::string::npos) << text;
}

namespace {

// A two-seat rummy table and the state the server sent after the events.
struct EventFixture {
    CRummyClientGameState state{2};
    CRummyClientGameState next{2};

    EventFixture() {
        state.seats[1].setCards(CCardsSet(CCards{4, 5}));
        next.seats[1].setCards(CCardsSet(CCards{4, 5, 9}));
        state.openDeck = {{10, 0}};
        next.openDeck = {{10, 0}, {11, 1}};
    }

    CGameEvent event(std::uint32_t kind, std::uint64_t seat = 1) const {
        CGameEvent e(kind);
        e.seatIdx = seat;
        return e;
    }
};

}  // namespace

TEST(RummyClientGameStateEvents, CardToPlayerInTheDealingPhaseArrivesAtOnce) {
    EventFixture f;
    f.state.gameTableState = CRummyClientGameState::TABLE_STATE_DEAL_AT_ONCE;
    const CGameEvent deal = f.event(EVENT_CARD_TO_PLAYER);
    f.state.processEvent(deal, f.next, false, true);
    EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5, 9}));
    f.state.processEventFunds(deal, f.next, false, false);
    EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5, 9}));
}

TEST(RummyClientGameStateEvents, CardToPlayerOtherwiseArrivesAtTheEnd) {
    EventFixture f;
    const CGameEvent deal = f.event(EVENT_CARD_TO_PLAYER);
    f.state.processEvent(deal, f.next, false, true);
    EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5}));
    f.state.processEventFunds(deal, f.next, false, false);
    EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5, 9}));
}

TEST(RummyClientGameStateEvents, OpenDeckEvents) {
    {
        SCOPED_TRACE("card from the open deck: the deck at the start, the seat's cards at the end");
        EventFixture f;
        const CGameEvent take = f.event(EVENT_RUMMY_CARD_FROM_OPEN_DECK);
        f.state.processEvent(take, f.next, false, true);
        EXPECT_EQ(f.state.openDeck, f.next.openDeck);
        EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5}));
        f.state.openDeck = {{10, 0}};
        f.state.processEventFunds(take, f.next, false, false);
        EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5, 9}));
        EXPECT_EQ(f.state.openDeck.size(), 1u) << "the end of the step leaves the deck alone";
    }
    {
        SCOPED_TRACE("card to the open deck: both at the end");
        EventFixture f;
        const CGameEvent discard = f.event(EVENT_RUMMY_CARD_TO_OPEN_DECK);
        f.state.processEvent(discard, f.next, false, true);
        EXPECT_EQ(f.state.openDeck.size(), 1u);
        f.state.processEventFunds(discard, f.next, false, false);
        EXPECT_EQ(f.state.openDeck, f.next.openDeck);
        EXPECT_EQ(f.state.seats[1].cards.cards(), (CCards{4, 5, 9}));
        EXPECT_TRUE(f.state.seats[1].isChanged());
    }
    {
        SCOPED_TRACE("card to the finish slot, seat index beyond the seats: seat 0");
        EventFixture f;
        f.next.seats[0].setCards(CCardsSet(CCards{50}));
        f.state.processEventFunds(f.event(EVENT_RUMMY_CARD_TO_FINISH_SLOT, 9), f.next, false, false);
        EXPECT_EQ(f.state.seats[0].cards.cards(), (CCards{50}));
    }
}

TEST(RummyClientGameStateEvents, WrongNextStateOrNoSeats) {
    EventFixture f;
    const CRummyClientGameState before = f.state;
    const CClientGameStateBase other(2);
    EXPECT_THROW(f.state.processEvent(f.event(EVENT_RUMMY_CARD_FROM_OPEN_DECK), other, false, true), std::bad_cast);
    EXPECT_THROW(f.state.processEventFunds(f.event(EVENT_RUMMY_CARD_TO_OPEN_DECK), other, false, false),
                 std::bad_cast);
    EXPECT_THROW(f.state.processEvent(f.event(EVENT_CHANGE_DEALER), other, false, true), std::bad_cast);
    EXPECT_EQ(f.state, before);

    CRummyClientGameState empty;
    EXPECT_THROW(empty.processEvent(f.event(EVENT_CARD_TO_PLAYER), f.next, false, true), std::out_of_range);

    // The next state lacks the event's seat.
    CRummyClientGameState small(1);
    EXPECT_THROW(f.state.processEventFunds(f.event(EVENT_RUMMY_CARD_FROM_OPEN_DECK), small, false, false),
                 std::out_of_range);
}

TEST(RummyClientGameStateEvents, OtherKindsAreTheSharedSteps) {
    EventFixture f;
    f.state.processEvent(f.event(EVENT_CHANGE_DEALER), f.next, false, true);
    EXPECT_EQ(f.state.dealerIdx, CClientGameStateBase::NO_SEAT);
    f.state.processEventFunds(f.event(EVENT_CHANGE_DEALER), f.next, false, false);
    EXPECT_EQ(f.state.dealerIdx, 1u);
}

TEST(RummyClientGameState, MalformedInputFailsTheStream) {
    const Bytes good = writeExact(populatedRummy(), kRummyVersion);
    for (std::size_t cut : {good.size() - 1, good.size() - 5, good.size() / 2, std::size_t(3)}) {
        SCOPED_TRACE(cut);
        CRummyClientGameState back;
        EXPECT_TRUE(readFrom(back, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), kRummyVersion).failed);
    }
    // Counts far beyond the bytes left fail the stream before anything is sized.
    const Bytes base = writeExact(CClientGameStateBase(), kRummyVersion);
    for (const char* tail : {"00 FF FF FF 00", "00 FF FF 00 00 00 FF 00", "00 FF FF 00 00 00 00 FF FF 00",
                             "00 FF FF 00 00 00 00 FF 00 FF 00"}) {
        SCOPED_TRACE(tail);
        Bytes bytes = base;
        const Bytes extra = fromHex(tail);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        CRummyClientGameState back;
        EXPECT_TRUE(readFrom(back, bytes, kRummyVersion).failed);
    }
}

// Lists that travel behind a one-byte count: a 256th entry would wrap the
// count and shift every byte after it, so writing refuses such a state.
TEST(RummyClientGameState, ListsLongerThanAOneByteCountAreRefused) {
    struct Case {
        const char* what;
        void (*grow)(CRummyClientGameState&);
    };
    const Case cases[] = {
        {"open deck", [](CRummyClientGameState& s) { s.openDeck.resize(256); }},
        {"shared prizes", [](CRummyClientGameState& s) { s.sharedPrizes.assign(256, 1); }},
        {"seats at batch start", [](CRummyClientGameState& s) {
             for (unsigned long i = 0; i < 256; ++i) s.seatsAtBatchStart[i] = "x";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRummyClientGameState state = populatedRummy();
        c.grow(state);
        try {
            writeExact(state, kRummyVersion);
            ADD_FAILURE() << "no exception";
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "vector size too long");
        }
    }
    CRummyClientGameState fits = populatedRummy();
    fits.openDeck.resize(255);
    EXPECT_NO_THROW(writeExact(fits, kRummyVersion));
}

}  // namespace rummy_client_game_state_test
