#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/game/ClientGameState.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace client_game_state_test {

using Poker::CCards;
using Poker::CCardsSet;
using Poker::CChineseHandResults;
using Poker::CChineseP2PResult;
using Poker::CChinesePlayerHandResults;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::CClientSeat;
using Poker::CGameEvent;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

const char* const kEmptyBaseOneSeat =  // one empty seat, protocol 308
    "00 00 00 00 00 48 46 01 00 00 00 00 00 00 00 FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4E FF FF "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

CClientSeat pokerPlayerSeat(std::uint32_t playerId, std::int64_t stack) {
    CClientSeat seat;
    seat.playerId = playerId;
    seat.stack = stack;
    seat.status = Poker::SEAT_DEALT | Poker::SEAT_CHANGED;
    return seat;
}

// A small state whose every poker member is set.
CClientGameState smallState() {
    CClientGameState state(1);
    state.gameType = 'F';
    state.potType = 'O';
    state.flags = 3;
    state.sidePots = {40};
    state.SBIdx = 0;
    state.callFunds = 5;
    state.highCName = "A";
    state.p2pResults = {CChineseP2PResult(7, 9, 12)};
    CChineseHandResults hand(2);
    hand.playerPoints = {{7, 12}};
    state.handResults = {hand};
    state.chineseBatchTotal = 3;
    state.chineseBatchCurrent = 2;
    state.lowerCard = -2;
    return state;
}

CClientGameState fullPokerState() {
    CClientGameState state(3);
    state.seats[0] = pokerPlayerSeat(7, 500);
    state.seats[0].bet = 20;
    state.seats[2] = pokerPlayerSeat(9, 80);
    state.desk.m_boardCards = {4, 5, 6};
    state.desk.m_pot = 300;
    state.availableActions = {2, 8};
    state.activeIdx = 0;
    state.secSitOut = 1000;
    state.fastFoldRealTableId = 12;
    state.secFromStart = 0.5;
    state.seatRakes = {3, 0, 1};
    state.sidePots = {200, 100, -1};
    state.SBIdx = 2;
    state.BBIdx = 0;
    state.callFunds = 20;
    state.minRaiseFunds = 40;
    state.maxRaiseFunds = 5000000;
    state.stepFunds = 1;
    state.maxBet = 20;
    state.highCName = "Pair\n\nFlush";
    state.lowCName = "x";
    state.highCMnemo = "P.A";
    state.lowCMnemo = "L.8";
    state.p2pResults = {CChineseP2PResult(7, 9, -3), CChineseP2PResult(9, 4, 100)};
    state.playerHandResults = {CChinesePlayerHandResults(7), CChinesePlayerHandResults(9)};
    state.playerHandResults[1].rowResults[2].bonusPoints = -4;
    CChineseHandResults hand(1);
    hand.playerPoints = {{7, -3}, {9, 3}};
    state.handResults = {hand, CChineseHandResults(2)};
    state.chineseBatchTotal = 4;
    state.chineseBatchCurrent = 2;
    state.mixedBatchTotal = 8;
    state.mixedBatchCurrent = 5;
    state.lowerCard = 9;
    return state;
}

bool readFails(CClientGameState& state, const Bytes& bytes, std::uint32_t version) {
    try {
        return gametest::readFrom(state, bytes, version).failed;
    } catch (const tvl::base::EException&) {
        return true;
    }
}

}  // namespace

TEST(ClientGameStateWire, SidePotsOfNewStates) {
    const std::string tail = " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    EXPECT_EQ(hex(gametest::writeExact(CClientGameState(), 308)).substr(55 * 3 - 1), " 00 FF FF" + tail);
    const Bytes six = gametest::writeExact(CClientGameState(6), 308);
    EXPECT_EQ(hex(six).substr(61 * 3 - 1), " 01 00 FF FF" + tail);
}

TEST(ClientGameStateWire, SmallStateBytes) {
    const CClientGameState state = smallState();
    const Bytes bytes = gametest::writeExact(state, 308);
    const std::string base = std::string(kEmptyBaseOneSeat);
    const std::string expected = "03 00 00 00 00 46 4F" + base.substr(20) +
                                 " 01 48 01 00 00 FF 05 00 00 00 00 01 00 41 00 00 00 00 00 00"
                                 " 01 07 00 00 00 09 00 00 00 0C 00 00 01 02 01 07 00 00 00 0C 00 03 02 00 00 FE";
    EXPECT_EQ(hex(bytes), expected);

    CClientGameState back(5);
    back.p2pResults.resize(4);
    const gametest::ReadResult result = gametest::readFrom(back, bytes, 308);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(back, state);
    EXPECT_FALSE(back.receivedAt.empty());
}

TEST(ClientGameStateWire, RoundTripAroundEveryGate) {
    const CClientGameState state = fullPokerState();
    for (std::uint32_t version : {200u, 273u, 274u, 283u, 284u, 296u, 297u, 308u}) {
        SCOPED_TRACE(version);
        const Bytes bytes = gametest::writeExact(state, version);
        CClientGameState back;
        const gametest::ReadResult result = gametest::readFrom(back, bytes, version);
        ASSERT_FALSE(result.failed);
        EXPECT_EQ(result.consumed, bytes.size());
        EXPECT_EQ(back, state);
        EXPECT_EQ(back.secSitOut, version >= 274 ? 1000u : 0u);
        EXPECT_EQ(back.fastFoldRealTableId, version >= 284 ? 12u : 0u);
        EXPECT_EQ(back.secFromStart, version >= 297 ? 0.5 : 0.0);
    }
}

TEST(ClientGameStateWire, ResultListsAreResizedAndReadInPlace) {
    CClientGameState sent;
    sent.playerHandResults = {CChinesePlayerHandResults(3)};
    CClientGameState back;
    back.playerHandResults = {CChinesePlayerHandResults(1), CChinesePlayerHandResults(2)};
    back.handResults = {CChineseHandResults(4)};
    back.sidePots = {1, 2, 3};
    ASSERT_FALSE(gametest::readFrom(back, gametest::writeExact(sent, 308), 308).failed);
    EXPECT_EQ(back.playerHandResults, sent.playerHandResults);
    EXPECT_TRUE(back.handResults.empty());
    EXPECT_TRUE(back.sidePots.empty());
}

TEST(ClientGameStateWire, MalformedInputFails) {
    const Bytes full = gametest::writeExact(fullPokerState(), 308);
    for (std::size_t n = 0; n < full.size(); ++n) {
        CClientGameState state;
        EXPECT_TRUE(readFails(state, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), 308))
            << "cut after " << n << " bytes";
    }
    // Counts that the bytes left cannot hold, for each counted list of the
    // poker part: side pots, then the three result lists.
    const std::string base = kEmptyBaseOneSeat;
    const std::string texts = " FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00";  // blinds, amounts, names
    CClientGameState valid;
    EXPECT_FALSE(readFails(valid, fromHex(base + " 00" + texts + " 00 00 00 00 00 00 00 00"), 308));
    for (const std::string& tail : {std::string(" FF 00 00 00"), " 00" + texts + " FF 00 00", " 00" + texts + " 00 FF 00",
                                    " 00" + texts + " 00 00 FF 00 00 00 00 00"}) {
        CClientGameState state;
        EXPECT_TRUE(readFails(state, fromHex(base + tail), 308)) << tail;
        EXPECT_TRUE(state.sidePots.empty() && state.p2pResults.empty() && state.playerHandResults.empty() &&
                    state.handResults.empty())
            << tail;
    }
}

TEST(ClientGameStateText, SmallState) {
    CClientGameState state = smallState();
    state.lowerCard = 3;
    state.seatRakes = {1};
    EXPECT_EQ(text(state.toString(308)),
              "CClientGameState( tableState=0 gameType=gt.chinese-of potType=pt.scoring-1-6 secFromStart=0\n"
              "  0. --EMPTY--\n"
              "CDesk({}, {} pot = 0, rake = 0, rh = 0)\n"
              "Side pots [ 40 ]\n"
              "Available[] )\n"
              "dealerIdx=255 SBIdx=0 BBIdx=255   activeIdx=255   clientIdx=255   playerEntryIdx=0\n"
              "gameId=0   tableId=0   tournId=0   fastFoldRealTableId=0\n"
              "tournLevel=0   roundN=0\n"
              "callFunds=5   minRaiseFunds=0   maxRaiseFunds=0   stepFunds=0   maxBet=0\n"
              "tablePauseType=78   pausedSec=-1   secPerMove=0   secRemains=0   secTimeBank=0   secSitout=0\n"
              "Flags=[LT___]\n"
              "highCName=A\n"
              "lowCName=\n"
              "highCMnemo=\n"
              "lowCMnemo=\n"
              "chineseBatch=2/3\n"
              "  0. CChineseP2PResult( playerId=7, opponentId=9, points=12 )\n"
              "\n"
              "  0. CChineseHandResults( handNumber=2 )\n"
              "    0. 7: 12\n"
              "\n"
              "\n"
              "Seat rakes [ 1 ]\n"
              "\n"
              "LowerCard=3");

    state = CClientGameState();
    state.flags = 4 | 8 | 32;
    state.mixedBatchTotal = 6;
    state.mixedBatchCurrent = 1;
    state.lowerCard = -1;
    const std::string shown = text(state.toString(1));
    EXPECT_NE(shown.find("Side pots [ ]\n"), std::string::npos);
    EXPECT_NE(shown.find("Flags=[__AFJ]\n"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 25), "lowCMnemo=\nmixedBatch=1/6");
    EXPECT_EQ(shown.find("LowerCard"), std::string::npos);
}

TEST(ClientGameStateOps, SmallOperations) {
    CClientGameState state = fullPokerState();
    EXPECT_EQ(state.getCallTarget(), 40);
    state.activeIdx = 255;
    EXPECT_EQ(state.getCallTarget(), 0);

    state.setSidePot(1, 7);
    state.setSidePot(3, 9);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{200, 7, -1}));
    state.clearRoundData();
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(state.desk.m_pot, 0);

    state.clearAllBets();
    EXPECT_EQ(state.getMaxBet(), 0);

    std::unique_ptr<CClientGameStateBase> copy(fullPokerState().clone());
    auto* poker = dynamic_cast<CClientGameState*>(copy.get());
    ASSERT_NE(poker, nullptr);
    EXPECT_EQ(*poker, fullPokerState());
    CClientGameState other = fullPokerState();
    other.handResults[0].playerPoints[0].second = 0;
    EXPECT_NE(other, fullPokerState());
}

TEST(ClientGameStateOps, CombinationNames) {
    CClientGameState state(3);
    state.highCName = "Pair\nA\tB\tC\nFlush";
    state.highCMnemo = "P\nF\tM\tB\n";
    const struct {
        std::uint64_t seat;
        int part;
        const char* name;
    } cases[] = {{0, 0, "Pair"}, {1, 1, "B"}, {1, 2, "C"}, {2, 2, "Flush"}, {3, 0, ""}, {1, 3, ""}, {255, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(text(state.getHighCombinationName(c.seat, c.part)), c.name) << c.seat << "/" << c.part;
    }

    state.seats[1].playerId = 5;
    state.clientIdx = 1;
    EXPECT_EQ(text(state.getClientHighCombinationName(1)), "B");
    EXPECT_EQ(text(state.getHighCombinationName(state.seats[1], 0)), "A");

    state.highCName = "Pair\nFlush";  // fewer lines than seats: the whole text
    EXPECT_EQ(text(state.getHighCombinationName(0, 0)), "Pair\nFlush");
    state.highCName = "";
    EXPECT_EQ(text(state.getHighCombinationName(0, 0)), "");
}

TEST(ClientGameStateOps, CombinationsFromMnemonics) {
    CClientGameState state(2);
    state.highCMnemo = "I.51;50;47;30;8.H.H\nJ.1.F.H\tE.8;12;16;20;40.F.H\tC.4;5;6;7;51.F.H";
    const Poker::CCombination pair = state.getHighCombination(0, 0);
    EXPECT_EQ(pair.m_kind, 1);
    EXPECT_EQ(pair.m_cards[0], 51);
    const Poker::CCombination back = state.getHighCombination(1, 2);
    EXPECT_EQ(back.m_kind, 7);
    EXPECT_EQ(back.getGameType(), 70u);
    state.seats[1].playerId = 4;
    state.clientIdx = 1;
    EXPECT_EQ(state.getClientHighCombination(1).m_kind, 5);
    EXPECT_EQ(state.getHighCombination(state.seats[1], 0).m_cards[0], 1);

    // Lines that do not match the seats, a bad index or part: an empty
    // hold'em combination.
    for (const Poker::CCombination& empty :
         {state.getHighCombination(2, 0), state.getHighCombination(0, 3), CClientGameState(3).getHighCombination(0, 0)}) {
        EXPECT_EQ(empty.getGameType(), static_cast<std::uint32_t>('H'));
        EXPECT_EQ(empty.m_kind, 0);
        EXPECT_EQ(empty.m_cards[0], -1);
        EXPECT_EQ(empty.m_lowestCard, 0);
    }
}

TEST(ClientGameStateChinese, ResultQueries) {
    CClientGameState state(3);
    state.seats[0].playerId = 7;
    state.seats[1].playerId = 9;
    state.seats[2].playerId = 4;
    state.p2pResults = {CChineseP2PResult(7, 9, 12), CChineseP2PResult(4, 4, 5), CChineseP2PResult(4, 7, 2)};

    const CChineseP2PResult reversed = state.getP2PResult(1, 0);
    EXPECT_EQ(reversed, CChineseP2PResult(9, 7, -12));
    EXPECT_EQ(state.getP2PResult(0, 1), CChineseP2PResult(7, 9, 12));
    EXPECT_EQ(state.getP2PResult(1, 2), CChineseP2PResult());
    EXPECT_EQ(state.getPlayerTotalPoints(0).points, 10);
    EXPECT_EQ(state.getPlayerTotalPoints(1).points, -12);
    EXPECT_EQ(state.getPlayerTotalPoints(2), CChineseP2PResult(0, 0, 7));  // same player on both sides counts once

    state.playerHandResults = {CChinesePlayerHandResults(9)};
    state.playerHandResults[0].extraPoints = 6;
    EXPECT_EQ(state.getPlayerHandResults(1).extraPoints, 6);
    EXPECT_EQ(state.getPlayerHandResults(0), CChinesePlayerHandResults(7));
    EXPECT_EQ(state.getPlayerHandResults(state.seats[0]).rowResults.size(), 3u);

    EXPECT_EQ(state.getHandResults(-1), CChineseHandResults(-1));
    CChineseHandResults first(1), second(2);
    first.playerPoints = {{7, 1}};
    second.playerPoints = {{9, 2}};
    state.handResults = {first, second};
    EXPECT_EQ(state.getHandResults(-1), second);
    EXPECT_EQ(state.getHandResults(1), first);
    EXPECT_EQ(state.getHandResults(5), CChineseHandResults(5));

    state.chineseBatchCurrent = 3;
    EXPECT_EQ(state.getChineseHandsCount(), 3u);
    state.handResults.resize(4);
    EXPECT_EQ(state.getChineseHandsCount(), 4u);

    EXPECT_THROW(state.getP2PResult(0, 3), std::out_of_range);
    EXPECT_THROW(state.getPlayerTotalPoints(3), std::out_of_range);
    EXPECT_THROW(state.getPlayerHandResults(3), std::out_of_range);
}

// --- events ---------------------------------------------------------------------------

namespace {

using gametest::apply;
using gametest::event;

CClientGameState threeSeats() {
    CClientGameState state(3);
    state.seats[0] = pokerPlayerSeat(7, 1000);
    state.seats[1] = pokerPlayerSeat(8, 1000);
    state.seats[2] = pokerPlayerSeat(9, 1000);
    return state;
}

}  // namespace

TEST(ClientGameStateEvents, BetsGoToThePotInTwoSteps) {
    CClientGameState state = threeSeats();
    state.seats[0].bet = 10;
    state.seats[1].bet = 20;
    state.maxBet = 20;
    state.desk.m_pot = 5;
    state.sidePots = {5};
    CClientGameState next = threeSeats();

    state.processEvent(event(3), next, true, true);
    EXPECT_EQ(state.getMaxBet(), 0);
    EXPECT_EQ(state.collectedBets, 30);
    EXPECT_EQ(state.maxBet, 0);
    EXPECT_EQ(state.desk.m_pot, 5);
    state.processEventFunds(event(3), next, true, false);
    EXPECT_EQ(state.desk.m_pot, 35);
    EXPECT_EQ(state.sidePots[0], 35);
    EXPECT_EQ(state.collectedBets, 0);

    // The second step alone, with the removals, collects and pots at once;
    // a state without side pots gains the main one.
    state.seats[2].bet = 7;
    state.sidePots.clear();
    state.processEventFunds(event(3), next, true, true);
    EXPECT_EQ(state.desk.m_pot, 42);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{7}));

    // Antes, and a single seat's bet.
    state.seats[0].ante = 2;
    state.seats[2].ante = 3;
    apply(state, event(23), next);
    EXPECT_EQ(state.desk.m_pot, 47);
    EXPECT_EQ(state.seats[2].ante, 0);
    state.seats[1].bet = 9;
    state.seats[0].bet = 4;
    next.maxBet = 4;
    apply(state, event(11, 1), next);
    EXPECT_EQ(state.desk.m_pot, 56);
    EXPECT_EQ(state.seats[0].bet, 4);
    EXPECT_EQ(state.maxBet, 4);
}

TEST(ClientGameStateEvents, BetAndAnteChangesMoveChipsFromTheStack) {
    CClientGameState state = threeSeats();
    CClientGameState next = threeSeats();
    next.maxBet = 15;
    state.processEvent(event(4, 0, 0, 25, {30, 2}), next, false, true);
    EXPECT_EQ(state.seats[0].stack, 975);
    EXPECT_EQ(state.seats[2].stack, 970);  // merged pairs apply whatever `parallel` says
    EXPECT_EQ(state.seats[0].bet, 0);
    state.processEventFunds(event(4, 0, 0, 25, {30, 2}), next, false, false);
    EXPECT_EQ(state.seats[0].bet, 25);
    EXPECT_EQ(state.seats[2].bet, 30);
    EXPECT_EQ(state.maxBet, 30);

    apply(state, event(24, 1, 0, 2, {3, 0}), next);
    EXPECT_EQ(state.seats[1].stack, 998);
    EXPECT_EQ(state.seats[1].ante, 2);
    EXPECT_EQ(state.seats[0].ante, 3);
    EXPECT_EQ(state.seats[0].stack, 972);
}

TEST(ClientGameStateEvents, PotToPlayerExtendsTheSidePots) {
    CClientGameState state = threeSeats();
    state.desk.m_pot = 100;
    CClientGameState next = threeSeats();
    next.sidePots = {0, 11};

    state.processEvent(event(7, 2, 3, 60), next, true, true);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{0, 11, 0, 0}));
    EXPECT_EQ(state.desk.m_pot, 40);
    state.processEventFunds(event(7, 2, 3, 60), next, true, false);
    EXPECT_EQ(state.seats[2].bet, 60);

    // More than the pot holds: only the pot is taken.
    apply(state, event(7, 1, 0, 70), next);
    EXPECT_EQ(state.desk.m_pot, 0);
    EXPECT_EQ(state.seats[1].bet, 70);

    // Merged winners: (seat, amount, pot index, flag).
    state.desk.m_pot = 50;
    apply(state, event(7, 0, 0, 10, {1, 15, 1, 0, 2, 5, 5, 0}), next);
    EXPECT_EQ(state.desk.m_pot, 20);
    EXPECT_EQ(state.sidePots.size(), 6u);
    EXPECT_EQ(state.seats[0].bet, 10);
    EXPECT_EQ(state.seats[1].bet, 85);
    EXPECT_EQ(state.seats[2].bet, 65);

    // Winnings go to cash.
    CGameEvent cash = event(12, 2, 0, 65, {1, 85, 0});
    cash.extraFunds = 65;
    apply(state, cash, next);
    EXPECT_EQ(state.seats[2].bet, 0);
    EXPECT_EQ(state.seats[2].stack, 1065);
    EXPECT_EQ(state.seats[1].stack, 1085);
}

// A pot index the one-byte side-pot count cannot reach never grows the list
// of side pots; the chips still leave the desk's pot.
TEST(ClientGameStateEvents, PotIndexesBeyondTheWireRangeAreIgnored) {
    CClientGameState state = threeSeats();
    state.desk.m_pot = 100;
    state.sidePots = {40};
    CClientGameState next = threeSeats();
    next.sidePots = {0, 11};
    for (int potIndex : {256, 100000, -1}) {
        state.processEvent(event(7, 1, potIndex, 10), next, true, true);
        EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{40})) << potIndex;
    }
    EXPECT_EQ(state.desk.m_pot, 70);
    // Merged groups (one item, amount, pot index) of a rake event.
    state.processEvent(event(8, 255, 0, 5, {0, 5, 70000, 0, 5, 1}), next, true, true);
    EXPECT_EQ(state.sidePots, (std::vector<std::int64_t>{0, 11}));
    EXPECT_EQ(state.desk.m_pot, 55);
}

TEST(ClientGameStateEvents, RakeTakesThePotAndSettlesTheBoards) {
    CClientGameState state = threeSeats();
    state.desk.m_pot = 100;
    state.desk.m_boardCards = {1, 2, 3};
    CClientGameState next = threeSeats();
    next.desk.m_boardCards = {1, 2, 9};
    next.desk.m_secondBoardCards = {1, 2, 10};
    apply(state, event(8, 255, 0, 6, {0, 4, 1}), next);
    EXPECT_EQ(state.desk.m_pot, 90);
    EXPECT_EQ(state.desk.m_rake, 10);
    EXPECT_EQ(state.desk.m_boardCards, next.desk.m_boardCards);
    EXPECT_EQ(state.desk.m_secondBoardCards, next.desk.m_secondBoardCards);
    EXPECT_EQ(state.sidePots.size(), 2u);

    next.desk.m_boardCards.push_back(11);
    state.desk.m_secondBoardCards.clear();
    apply(state, event(8, 255, 0, 1), next);
    EXPECT_TRUE(state.desk.m_secondBoardCards.empty());  // boards differ in length: kept
}

TEST(ClientGameStateEvents, SecondBoardTakesTheCommonBeginning) {
    CClientGameState state = threeSeats();
    state.desk.m_boardCards = {20, 21, 22};
    CClientGameState next = threeSeats();
    next.desk.m_boardCards = {20, 21, 22, 23};
    next.desk.m_secondBoardCards = {20, 21, 30, 31};
    apply(state, event(2, 255, 1), next);
    EXPECT_NE(state.flags & Poker::STATE_FLAG_TWO_BOARDS, 0u);
    EXPECT_EQ(state.desk.m_secondBoardCards, (std::vector<int>{20, 21, 30}));

    CClientGameState single = threeSeats();
    single.flags = Poker::STATE_FLAG_TWO_BOARDS | Poker::STATE_FLAG_A;
    apply(single, event(2, 255, 0), threeSeats());
    EXPECT_EQ(single.flags, 0u);
    EXPECT_EQ(single.desk.m_boardCards, (std::vector<int>{-1}));
}

TEST(ClientGameStateEvents, WinnersAndRakeReduceBets) {
    CClientGameState state = threeSeats();
    state.seats[0].bet = 50;
    state.seats[1].bet = 30;
    CClientGameState next = threeSeats();
    next.tableState = 6;
    apply(state, event(19, 0, 2, 20, {1, 10, 2}), next);
    EXPECT_EQ(state.seats[0].bet, 30);
    EXPECT_EQ(state.seats[1].bet, 20);
    EXPECT_EQ(state.seats[2].bet, 30);

    apply(state, event(22, 0, 0, 5, {1, 4}), next);
    EXPECT_EQ(state.tableState, 6);
    EXPECT_EQ(state.seats[0].bet, 25);
    EXPECT_EQ(state.seats[1].bet, 16);
    EXPECT_EQ(state.desk.m_rake, 9);
}

TEST(ClientGameStateEvents, ChineseHandsCatchUp) {
    CClientGameState state = threeSeats();
    state.gameType = 'F';
    state.seats[1].cards = CCardsSet(CCards{40, 41, 42, 43, 44});
    CClientGameState next = threeSeats();
    CCardsSet placed(CCards{44, 40, 41, 42, 43});
    placed.setHandSize(0, 1);
    placed.setHandSize(1, 2);
    placed.setHandSize(2, 1);
    next.seats[1].cards = placed;

    apply(state, event(9, 1, 3), next);
    EXPECT_EQ(state.seats[1].cards.cards(), (CCards{40, 41, 42, 43, 44}));
    apply(state, event(9, 1, 21), next);
    EXPECT_EQ(state.seats[1].cards.cards(), (CCards{44, 40, 41, 42}));  // the free card is dropped
    EXPECT_EQ(state.seats[1].cards.getHandSize(1), 2u);
    EXPECT_EQ(state.seats[1].cards.getCardsInHandsCount(), 4u);

    // A seat holding fewer cards than the next state's hands is left alone.
    state.seats[0].cards = CCardsSet(CCards{1, 2});
    next.seats[0].cards = placed;
    apply(state, event(1, 2, 0, 0, {0}), next);
    EXPECT_EQ(state.seats[0].cards.getCardsInHandsCount(), 0u);
}

TEST(ClientGameStateEvents, FailuresAndTheActionFlag) {
    CClientGameState state = threeSeats();
    state.flags = Poker::STATE_FLAG_A | Poker::STATE_FLAG_J;
    apply(state, event(30), threeSeats());
    EXPECT_EQ(state.flags, static_cast<std::uint32_t>(Poker::STATE_FLAG_J));

    // The next state must be a poker state; the shared step is applied first.
    CClientGameStateBase plain(3);
    state.activeIdx = 1;
    EXPECT_THROW(state.processEvent(event(6, 1), plain, true, true), std::bad_cast);
    EXPECT_EQ(state.activeIdx, 255u);

    CClientGameState empty;
    EXPECT_THROW(empty.processEvent(event(3), threeSeats(), true, true), std::out_of_range);

    state.seats[0].bet = -4;
    state.processEvent(event(3), threeSeats(), true, true);
    EXPECT_THROW(state.processEventFunds(event(3), threeSeats(), true, false), tvl::base::ELogicError);

    state.desk.m_pot = -1;
    EXPECT_THROW(state.processEvent(event(7, 0, 0, 5), threeSeats(), true, true), tvl::base::ELogicError);
}

}  // namespace client_game_state_test
