#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/game/CallBreakClientGameState.h"
#include "common/game/RummyClientGameState.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace call_break_client_game_state_test {

using namespace Poker;
using namespace gametest;

namespace {

const std::uint32_t kCallBreakVersion = 308;

Bytes tailAfterBase(const CallBreakClientGameState& state, std::uint32_t version) {
    const Bytes all = writeExact(state, version);
    const Bytes base = writeExact(static_cast<const CClientGameStateBase&>(CClientGameStateBase(state)), version);
    EXPECT_TRUE(std::equal(base.begin(), base.end(), all.begin())) << "the shared fields come first";
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(base.size()), all.end());
}

CallBreakGameResults::SeatResult seatResult(int points, int rank) {
    CallBreakGameResults::SeatResult r;
    r.pointsX10 = points;
    r.numDeclaredTricks = 3;
    r.numTakenTricks = 4;
    r.winAmount = -1500;
    r.rank = rank;
    return r;
}

CallBreakClientGameState populatedCallBreak() {
    CallBreakClientGameState state(4);
    state.gameType = 98;
    state.secSitOut = 9;
    state.fastFoldRealTableId = 3;
    state.secFromStart = 0.5;
    state.seats[2].playerId = 12;
    state.seats[2].stack = 10;
    state.seats[2].status = SEAT_DEALT | SEAT_CHANGED;
    state.gameTableState = 4;
    state.handResults.addRound({{0, seatResult(45, 1)}, {2, seatResult(-10, 2)}});
    state.handResults.appendTotals();
    state.sharedPrizes = {7, -7};
    state.suitableCards = CCardsSet(CCards{51, 47, 3});
    state.currentTrick = {{0, 12}, {3, 200}};
    state.seatsBids = {{0, 3, -1}, {2, 5, 70000}};
    state.bestSeatIdxSoFar = 3;
    return state;
}

}  // namespace

TEST(CallBreakClientGameState, DefaultTailBytes) {
    EXPECT_EQ(hex(tailAfterBase(CallBreakClientGameState(), kCallBreakVersion)), "00 00 00 00 00 00 00 00 FF");
    EXPECT_EQ(hex(tailAfterBase(CallBreakClientGameState(4), kCallBreakVersion)), "00 00 00 00 00 00 00 00 FF");

    CallBreakClientGameState back;
    back.bestSeatIdxSoFar = 1;
    EXPECT_FALSE(readFrom(back, writeExact(CallBreakClientGameState(), kCallBreakVersion), kCallBreakVersion).failed);
    EXPECT_EQ(back, CallBreakClientGameState());
}

TEST(CallBreakClientGameState, TailBytesOfAPopulatedState) {
    CallBreakClientGameState state;
    state.gameTableState = -1;
    state.sharedPrizes = {1};
    state.suitableCards = CCardsSet(CCards{51});
    state.currentTrick = {{2, -1}};
    state.seatsBids = {{1, 4, -2}};
    state.bestSeatIdxSoFar = 2;
    EXPECT_EQ(hex(tailAfterBase(state, kCallBreakVersion)),
              "FF 00 00 01 01 01 33 00 01 02 FF 01 01 04 FE FF FF FF 02");
}

TEST(CallBreakClientGameState, RoundTripAroundTheGates) {
    const CallBreakClientGameState state = populatedCallBreak();
    for (std::uint32_t version : {0u, 273u, 274u, 280u, 281u, 284u, 297u, kCallBreakVersion, 0xFFFFFFFFu}) {
        SCOPED_TRACE(version);
        const Bytes bytes = writeExact(state, version);
        CallBreakClientGameState back;
        const ReadResult read = readFrom(back, bytes, version);
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.consumed, bytes.size());
        CallBreakClientGameState expected = state;
        // The trick's cards return zero-extended; the seat ranks need 281.
        expected.currentTrick[1].card = 200;
        if (version < CallBreakGameResults::VERSION_SEAT_RANK) {
            for (auto& round : expected.handResults.rounds) {
                for (auto& entry : round) entry.second.rank = 0;
            }
        }
        EXPECT_EQ(back, expected);
        EXPECT_EQ(back.secSitOut, version >= 274 ? 9u : 0u);
        EXPECT_EQ(writeExact(back, version), bytes);
    }
}

TEST(CallBreakClientGameState, TrickCardReadsBackZeroExtended) {
    CallBreakClientGameState state;
    state.currentTrick = {{1, -1}};
    CallBreakClientGameState back;
    readFrom(back, writeExact(state, kCallBreakVersion), kCallBreakVersion);
    ASSERT_EQ(back.currentTrick.size(), 1u);
    EXPECT_EQ(back.currentTrick[0].card, 255);
}

TEST(CallBreakClientGameState, ReadReplacesTheRounds) {
    // Reading a state over an older one must not count its rounds twice.
    CallBreakClientGameState state = populatedCallBreak();
    const CallBreakClientGameState sent = populatedCallBreak();
    readFrom(state, writeExact(sent, kCallBreakVersion), kCallBreakVersion);
    EXPECT_EQ(state.handResults.rounds.size(), 2u);
    EXPECT_EQ(state.handResults, sent.handResults);
}

TEST(CallBreakClientGameState, CloneKeepsTheClass) {
    const CallBreakClientGameState state = populatedCallBreak();
    std::unique_ptr<CClientGameStateBase> copy(state.clone());
    const auto* callBreak = dynamic_cast<const CallBreakClientGameState*>(copy.get());
    ASSERT_NE(callBreak, nullptr);
    EXPECT_EQ(*callBreak, state);
}

TEST(CallBreakClientGameState, TextForm) {
    CallBreakClientGameState state(1);
    state.gameType = 98;
    state.gameTableState = 3;
    state.secFromStart = 2;
    state.availableActions = {2};
    state.clientIdx = 0;
    state.bestSeatIdxSoFar = 0;
    state.tournId = 5;
    state.pausedSec = 7;
    state.secSitOut = 1;
    state.flags = 4;
    state.sharedPrizes = {3};
    state.handResults.addRound({{0, seatResult(45, 1)}});
    state.suitableCards = CCardsSet(CCards{51});
    state.currentTrick = {{0, 12}, {1, -1}};
    state.seatsBids = {{0, 3, -1}};
    const std::string seat = state.seats[0].toString(kCallBreakVersion).c_str();
    const std::string cards = state.suitableCards.toString(kCallBreakVersion).c_str();
    EXPECT_EQ(std::string(state.toString(kCallBreakVersion).c_str()),
              "CallBreakClientGameState( tableState=3 gameType=gt.callbreak secFromStart=2\n"
              "  0. " + seat + "\n"
              "Available[pa.check ] )\n"
              "dealerIdx=255   activeIdx=255   clientIdx=0   playerEntryIdx=0   bestSeatIdxSoFar=0\n"
              "gameId=0   tableId=0   tournId=5\n"
              "tournLevel=0   roundN=0\n"
              "tablePauseType=78   pausedSec=7   secPerMove=0   secRemains=0   secTimeBank=0   secSitout=1\n"
              "Flags=[A_]\n"
              "Shared prizes [3 ]\n"
              "Hand results [\n"
              "    CallBreakGameResults(  [(seatIdx=0 res=CallBreakSeatResult( pointsX10=45 numDeclaredTricks=3 "
              "numTakenTricks=4 winAmount=-1500 rank=1))] aa=0 )\n"
              "]\n"
              "SuitableCards=[" + cards + "]\n"
              "CurrentTrick=[{0,12}{1,-1}]SeatsBids=[{0,3,-1}]");
    EXPECT_EQ(cards.rfind("CCardsSet(", 0), 0u);
}

TEST(CallBreakClientGameState, TextFormLeavesOutEmptyLists) {
    const std::string text = CallBreakClientGameState().toString(kCallBreakVersion).c_str();
    EXPECT_EQ(text.find("Hand results"), std::string::npos);
    EXPECT_EQ(text.find("Shared prizes"), std::string::npos);
    EXPECT_EQ(text.find("SeatsBids"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 15), "CurrentTrick=[]");
}

TEST(CallBreakClientGameStateEvents, TheSharedStepsOnACallBreakNextState) {
    CallBreakClientGameState state(2);
    CallBreakClientGameState next(2);
    next.seats[0].setCards(CCardsSet(CCards{7}));
    CGameEvent deal(EVENT_CARD_TO_PLAYER);
    deal.seatIdx = 0;
    state.processEvent(deal, next, false, true);
    state.processEventFunds(deal, next, false, false);
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{7}));

    // The call-break kinds add nothing to the shared steps.
    const CallBreakClientGameState before = state;
    for (std::uint32_t kind : {EVENT_CALLBREAK_BID, EVENT_CALLBREAK_PLAY, EVENT_CALLBREAK_TRICK_TO_PLAYER}) {
        CGameEvent event(kind);
        event.seatIdx = 1;
        state.processEvent(event, next, true, true);
        state.processEventFunds(event, next, true, false);
    }
    EXPECT_EQ(state, before);
}

TEST(CallBreakClientGameStateEvents, WrongNextStateOrNoSeats) {
    CallBreakClientGameState state(2);
    state.dealerIdx = 1;
    const CallBreakClientGameState before = state;
    const CRummyClientGameState rummy(2);
    CGameEvent dealer(EVENT_CHANGE_DEALER);
    EXPECT_THROW(state.processEvent(dealer, rummy, false, true), std::bad_cast);
    EXPECT_THROW(state.processEventFunds(dealer, rummy, false, false), std::bad_cast);
    EXPECT_EQ(state, before);

    CallBreakClientGameState empty;
    EXPECT_THROW(empty.processEvent(dealer, state, false, true), std::out_of_range);
    EXPECT_THROW(empty.processEventFunds(dealer, state, false, false), std::out_of_range);
}

TEST(CallBreakClientGameState, MalformedInputFailsTheStream) {
    const Bytes good = writeExact(populatedCallBreak(), kCallBreakVersion);
    for (std::size_t cut : {good.size() - 1, good.size() - 7, good.size() - 20, good.size() / 2}) {
        SCOPED_TRACE(cut);
        CallBreakClientGameState back;
        EXPECT_TRUE(readFrom(back, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)), kCallBreakVersion).failed);
    }
    const Bytes base = writeExact(CClientGameStateBase(), kCallBreakVersion);
    for (const char* tail : {"00 F0 00 00", "00 00 00 FF 00 00", "00 00 00 00 00 00 FF 00 00",
                             "00 00 00 00 00 00 00 FF 00 00 00 00 00 00"}) {
        SCOPED_TRACE(tail);
        Bytes bytes = base;
        const Bytes extra = fromHex(tail);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        CallBreakClientGameState back;
        EXPECT_TRUE(readFrom(back, bytes, kCallBreakVersion).failed);
    }
}

}  // namespace call_break_client_game_state_test
