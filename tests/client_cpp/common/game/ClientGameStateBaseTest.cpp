#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace client_game_state_base_test {

using Poker::CCards;
using Poker::CCardsSet;
using Poker::CClientGameStateBase;
using Poker::CClientSeat;
using Poker::CGameEvent;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

CClientSeat playerSeat(std::uint32_t playerId, std::int64_t stack, CCards cards = {}) {
    CClientSeat seat;
    seat.playerId = playerId;
    seat.nick = ("p" + std::to_string(playerId)).c_str();
    seat.stack = stack;
    seat.status = Poker::SEAT_DEALT | Poker::SEAT_CHANGED;
    seat.cards = CCardsSet(cards);
    return seat;
}

// A state with a value in every member that travels.
CClientGameStateBase fullState() {
    CClientGameStateBase state(3);
    state.flags = 0x25;
    state.tableState = -3;
    state.gameType = 'O';
    state.potType = 'P';
    state.seats[0] = playerSeat(7, 1000, {50, -1});
    state.seats[0].bet = 20;
    state.seats[2] = playerSeat(9, 40);
    state.desk.m_boardCards = {1, 2, 3};
    state.desk.m_pot = 60;
    state.availableActions = {1, 3, 9};
    state.dealerIdx = 2;
    state.activeIdx = 0;
    state.clientIdx = 2;
    state.playerEntryIdx = 1;
    state.gameId = 0x01020304;
    state.tableId = 77;
    state.tournId = 5;
    state.tournLevel = 4;
    state.roundN = 3;
    state.tablePauseType = 'B';
    state.pausedSec = -200;
    state.secPerMove = 30;
    state.secRemains = 12;
    state.secTimeBank = 600;
    state.secSitOut = 300;
    state.seatRakes = {0, 5, -40};
    state.fastFoldRealTableId = 99;
    state.secFromStart = 12.5;
    return state;
}

const char* const kDefaultAt308 =
    "00 00 00 00 00 48 46 00 00 00 00 00 00 00 FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 4E FF FF "
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

bool readFails(CClientGameStateBase& state, const Bytes& bytes, std::uint32_t version) {
    try {
        return gametest::readFrom(state, bytes, version).failed;
    } catch (const tvl::base::EException&) {
        return true;
    }
}

}  // namespace

TEST(ClientGameStateBaseWire, DefaultStateBytes) {
    const CClientGameStateBase state;
    const Bytes bytes = gametest::writeExact(state, 308);
    EXPECT_EQ(hex(bytes), kDefaultAt308);

    CClientGameStateBase back(4);
    back.secSitOut = 9;
    const gametest::ReadResult result = gametest::readFrom(back, bytes, 308);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.consumed, bytes.size());
    EXPECT_EQ(back, state);
    EXPECT_EQ(back.secSitOut, 0u);
    EXPECT_EQ(back.receivedAt.size(), 19u);  // stamped with the time of the read

    // Below every gate: no sit-out, fast-fold id or seconds from start.
    EXPECT_EQ(hex(gametest::writeExact(state, 273)), std::string(kDefaultAt308).substr(0, 35 * 3 + 6 * 3 + 2));
}

TEST(ClientGameStateBaseWire, RoundTripAroundEveryGate) {
    const CClientGameStateBase state = fullState();
    for (std::uint32_t version : {260u, 273u, 274u, 283u, 284u, 296u, 297u, 308u}) {
        SCOPED_TRACE(version);
        const Bytes bytes = gametest::writeExact(state, version);
        CClientGameStateBase back;
        const gametest::ReadResult result = gametest::readFrom(back, bytes, version);
        ASSERT_FALSE(result.failed);
        EXPECT_EQ(result.consumed, bytes.size());
        EXPECT_EQ(back, state);
        EXPECT_EQ(back.secSitOut, version >= 274 ? 300u : 0u);
        EXPECT_EQ(back.fastFoldRealTableId, version >= 284 ? 99u : 0u);
        EXPECT_EQ(back.secFromStart, version >= 297 ? 12.5 : 0.0);
    }
    // The gated members grow the form by their own sizes.
    EXPECT_EQ(state.size(274) - state.size(273), 2u);
    EXPECT_EQ(state.size(284) - state.size(283), 4u);
    EXPECT_EQ(state.size(297) - state.size(296), 8u);
}

TEST(ClientGameStateBaseWire, SeatsFollowTheCountAndUnchangedSeatsSurvive) {
    CClientGameStateBase sent(2);
    sent.seats[0] = playerSeat(7, 100);
    sent.seats[1] = playerSeat(8, 200);
    sent.seats[1].status &= ~static_cast<std::uint32_t>(Poker::SEAT_CHANGED);  // sent as unchanged

    CClientGameStateBase held(4);
    held.seats[1] = playerSeat(8, 555);
    held.seats[3] = playerSeat(3, 1);
    ASSERT_FALSE(gametest::readFrom(held, gametest::writeExact(sent, 308), 308).failed);
    ASSERT_EQ(held.seats.size(), 2u);
    EXPECT_EQ(held.seats[0], sent.seats[0]);
    EXPECT_EQ(held.seats[1].stack, 555);  // kept what the object held
    EXPECT_EQ(held.seats[1].playerId, CClientSeat::PLACE_HOLDER_PLAYER);

    CClientGameStateBase grown;
    ASSERT_FALSE(gametest::readFrom(grown, gametest::writeExact(sent, 308), 308).failed);
    EXPECT_EQ(grown.seats.size(), 2u);
}

TEST(ClientGameStateBaseWire, DuplicateActionsCollapse) {
    Bytes bytes = fromHex(kDefaultAt308);
    // Replace the empty action list (byte 13) by three actions, one twice.
    bytes.erase(bytes.begin() + 13);
    const Bytes actions = fromHex("03 09 01 09");
    bytes.insert(bytes.begin() + 13, actions.begin(), actions.end());
    CClientGameStateBase state;
    ASSERT_FALSE(gametest::readFrom(state, bytes, 308).failed);
    EXPECT_EQ(state.availableActions, (std::set<std::int32_t>{1, 9}));
    EXPECT_EQ(gametest::writeExact(state, 308).size(), bytes.size() - 1);
}

TEST(ClientGameStateBaseWire, MalformedInputFails) {
    const Bytes full = gametest::writeExact(fullState(), 308);
    for (std::size_t n = 0; n < full.size(); ++n) {
        CClientGameStateBase state;
        EXPECT_TRUE(readFails(state, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)), 308))
            << "cut after " << n << " bytes";
    }
    // Counts that the bytes left cannot hold are refused before sizing.
    CClientGameStateBase state(2);
    EXPECT_TRUE(readFails(state, fromHex("00 00 00 00 00 48 46 FF 00 00"), 308));
    EXPECT_LE(state.seats.size(), 2u);
}

TEST(ClientGameStateBaseWire, OverlongListsAreRefused) {
    CClientGameStateBase state;
    state.seatRakes.assign(256, 1);
    Bytes buffer(4096);
    Poker::COutStream out(buffer.data(), buffer.size(), 308);
    EXPECT_THROW(state.write(out), tvl::base::ELogicError);
}

TEST(ClientGameStateBaseText, SmallState) {
    CClientGameStateBase state(1);
    state.tableState = -1;
    state.gameType = 'O';
    state.potType = 'P';
    state.availableActions = {1, 9, 100};
    state.activeIdx = 0;
    state.gameId = 11;
    state.tableId = 22;
    state.roundN = 2;
    state.flags = 4 | 32 | 1;
    state.secFromStart = 0.25;
    const std::string head =
        "CClientGameStateBase( tableState=-1 gameType=gt.omaha potType=pt.pot-limit secFromStart=0.25\n"
        "  0. --EMPTY--\n"
        "CDesk({}, {} pot = 0, rake = 0, rh = 0)\n"
        "Available[pa.fold pa.raise default ] )\n"
        "dealerIdx=255   activeIdx=0   clientIdx=255   playerEntryIdx=0\n"
        "gameId=11   tableId=22   tournId=0   fastFoldRealTableId=0\n"
        "tournLevel=0   roundN=2\n"
        "tablePauseType=78   pausedSec=-1   secPerMove=0   secRemains=0   secTimeBank=0   secSitOut=0\n"
        "Flags=[A_J]\n";
    EXPECT_EQ(text(state.toString(308)), head);

    state.seatRakes = {5, -2};
    EXPECT_EQ(text(state.toString(308)), head + "\nSeat rakes [ 5 -2 ]\n");
    state.gameType = 1;
    EXPECT_EQ(text(state.toString(308)).substr(0, 67),
              "CClientGameStateBase( tableState=-1 gameType=default potType=pt.pot");
}

TEST(ClientGameStateBaseText, OddSeatMoneyTypeDoesNotThrow) {
    CClientGameStateBase state(1);
    state.seats[0] = playerSeat(7, 10);
    state.seats[0].moneyType = 0xC8;
    EXPECT_NE(text(state.toString(308)).find("\\xC8"), std::string::npos);
}

TEST(ClientGameStateBaseQueries, SeatsAndRakes) {
    CClientGameStateBase state(4);
    EXPECT_EQ(state.getMaxBet(), 0);
    EXPECT_EQ(state.getMinStack(), 0);
    EXPECT_TRUE(state.allDealtSeatsHaveOneCard());

    state.seats[0] = playerSeat(7, 300, {1});
    state.seats[0].bet = 40;
    state.seats[1] = playerSeat(8, 50, {2, 3});
    state.seats[1].status |= Poker::SEAT_FOLDED | Poker::SEAT_H;
    state.seats[3] = playerSeat(9, 120, {4, 5, 6});
    state.seats[3].status &= ~static_cast<std::uint32_t>(Poker::SEAT_DEALT);
    state.seats[3].bet = -5;
    state.seats[2].stack = 1;  // not occupied: ignored by the chip queries

    EXPECT_EQ(state.countOccupiedSeats(), 3u);
    EXPECT_EQ(state.countDealtSeats(), 2u);
    EXPECT_EQ(state.countDealtSeatsWithStackBelow(100), 1u);
    EXPECT_FALSE(state.allDealtSeatsHaveOneCard());
    EXPECT_EQ(state.getMinCardsInHand(), 1u);
    EXPECT_EQ(state.countOccupiedSeatsFlaggedH(), 1u);
    EXPECT_EQ(state.getMaxBet(), 40);
    EXPECT_EQ(state.getMaxStack(), 300);
    EXPECT_EQ(state.getMinStack(), 50);
    EXPECT_EQ(state.getSeatIndexByPlayerId(9), 3u);
    EXPECT_EQ(state.getSeatIndexByPlayerId(4), 255u);
    EXPECT_EQ(CClientGameStateBase().getSeatIndexByPlayerId(0), 255u);

    state.seats[0].cards = CCardsSet(CCards(14, 1));
    EXPECT_EQ(state.getMinCardsInHand(), 0u);  // no dealt, unfolded seat below 14 cards

    state.seatRakes = {11, 22};
    EXPECT_EQ(state.getSeatRake(1), 22);
    EXPECT_EQ(state.getSeatRake(2), 0);
    EXPECT_EQ(state.getSeatRake(255), 0);
    EXPECT_EQ(state.getSeatRake(playerSeat(8, 0)), 22);
    EXPECT_EQ(state.getSeatRake(playerSeat(9, 0)), 0);   // index beyond the rakes
    EXPECT_EQ(state.getSeatRake(playerSeat(42, 0)), 0);  // no such player
}

TEST(ClientGameStateBaseQueries, EqualityIgnoresUntracedMembers) {
    CClientGameStateBase a = fullState();
    CClientGameStateBase b = a;
    b.secSitOut = 1;
    b.fastFoldRealTableId = 2;
    b.secFromStart = 3;
    b.receivedAt = "x";
    EXPECT_EQ(a, b);
    b.collectedBets = 1;
    EXPECT_NE(a, b);
    b = a;
    b.seats[1].ante = 1;
    EXPECT_NE(a, b);
    std::unique_ptr<CClientGameStateBase> copy(a.clone());
    EXPECT_EQ(*copy, a);
}

TEST(ClientGameStateBaseMutators, ActiveClientAndTimeBank) {
    CClientGameStateBase state = fullState();
    state.clientIdx = 0;
    state.clearClientSeat();
    EXPECT_EQ(state.clientIdx, 255u);
    EXPECT_EQ(state.activeIdx, 255u);  // was the client's seat
    EXPECT_TRUE(state.availableActions.empty());
    EXPECT_EQ(state.secPerMove + state.secRemains + state.secTimeBank, 0u);

    state = fullState();
    state.clearClientSeat();  // another seat is active
    EXPECT_EQ(state.activeIdx, 0u);
    EXPECT_EQ(state.secPerMove, 30u);

    state = fullState();
    state.applyTimeBank();
    EXPECT_EQ(state.secPerMove, 600u);
    EXPECT_EQ(state.secRemains, 600u);
    EXPECT_EQ(state.secTimeBank, 0u);
    state.activeIdx = 255;
    state.secTimeBank = 5;
    state.applyTimeBank();
    EXPECT_EQ(state.secTimeBank, 5u);

    state.clearSeatCards();
    EXPECT_TRUE(state.seats[0].cards.empty());
    EXPECT_TRUE(state.seats[1].isChanged());
    state.clearRoundData();
    EXPECT_EQ(state.desk.m_pot, 0);
    EXPECT_EQ(state.desk.m_boardCards.size(), 3u);
    state.clearTableState();
    EXPECT_EQ(state.tableState, 0);
}

// --- events -------------------------------------------------------------------------

using gametest::apply;
using gametest::event;

TEST(ClientGameStateBaseEvents, NoSeatsIsOutOfRange) {
    CClientGameStateBase state;
    state.secPerMove = 5;
    state.secRemains = 5;
    const CClientGameStateBase next(2);
    EXPECT_THROW(state.processEvent(event(6), next, true, true), std::out_of_range);
    EXPECT_THROW(state.processEventFunds(event(6), next, true, false), std::out_of_range);
    EXPECT_EQ(state.secPerMove, 5u);
}

TEST(ClientGameStateBaseEvents, DealerAndActiveSeats) {
    CClientGameStateBase state(6);
    const CClientGameStateBase next(6);
    state.dealerIdx = 3;
    state.processEvent(event(5, 1), next, true, true);
    EXPECT_EQ(state.dealerIdx, 255u);
    state.processEventFunds(event(5, 7), next, true, false);
    EXPECT_EQ(state.dealerIdx, 0u);  // an index beyond the seats means seat 0
    state.processEventFunds(event(5, 255), next, true, false);
    EXPECT_EQ(state.dealerIdx, 255u);

    state.activeIdx = 4;
    state.processEvent(event(6, 2), next, true, false);
    EXPECT_EQ(state.activeIdx, 4u);  // no removals asked
    apply(state, event(6, 2), next);
    EXPECT_EQ(state.activeIdx, 2u);
}

TEST(ClientGameStateBaseEvents, PlayerActionStopsTheTimer) {
    CClientGameStateBase state(3);
    CClientGameStateBase next(3);
    next.secPerMove = 20;
    next.secRemains = 19;
    next.secTimeBank = 100;
    state.activeIdx = 1;
    state.secPerMove = 15;
    state.secRemains = 10;
    state.secTimeBank = 50;

    apply(state, event(4, 0), next);  // a running timer follows the server's
    EXPECT_EQ(state.secRemains, 19u);
    EXPECT_EQ(state.secTimeBank, 100u);

    apply(state, event(9, 1, 3), next);
    EXPECT_EQ(state.activeIdx, 255u);
    EXPECT_EQ(state.secPerMove, 0u);
    EXPECT_EQ(state.secTimeBank, 0u);
    EXPECT_EQ(state.secRemains, 19u);

    apply(state, event(4, 0), next);  // stays stopped
    EXPECT_EQ(state.secPerMove, 0u);
}

TEST(ClientGameStateBaseEvents, CardsToPlayersAndTable) {
    CClientGameStateBase state(3);
    CClientGameStateBase next(3);
    next.seats[0].cards = CCardsSet(CCards{10, 11});
    next.seats[2].cards = CCardsSet(CCards{20});
    next.desk.m_boardCards = {30, 31, 32};
    next.desk.m_secondBoardCards = {30, 31, 40};

    apply(state, event(1, 0, 0, 0, {2, 1}), next);
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{10}));
    EXPECT_EQ(state.seats[2].cards.cards(), (CCards{20}));
    EXPECT_EQ(state.seats[1].cards.cards(), (CCards{-1}));  // the next state shows none
    apply(state, event(1, 0, 0, 0, {0}), next, false);       // merged items ignored
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{10, 11}));
    EXPECT_EQ(state.seats[2].cards.cards(), (CCards{20}));

    apply(state, event(2, 255, 0, 0, {0, 1, 0}), next);
    EXPECT_EQ(state.desk.m_boardCards, (std::vector<int>{30, 31, 32}));
    EXPECT_EQ(state.desk.m_secondBoardCards, (std::vector<int>{30}));
    apply(state, event(2, 255, 1), next);
    apply(state, event(2, 255, 0), next);
    EXPECT_EQ(state.desk.m_secondBoardCards, (std::vector<int>{30, 31}));
    EXPECT_EQ(state.desk.m_boardCards, (std::vector<int>{30, 31, 32, -1}));

    // A merged seat index beyond the seats: earlier items stay applied.
    CClientGameStateBase partial(3);
    EXPECT_THROW(partial.processEventFunds(event(1, 0, 0, 0, {1, 3}), next, true, false), std::out_of_range);
    EXPECT_EQ(partial.seats[1].cards.count(), 1u);
    // A next state without the seat.
    CClientGameStateBase wider(5);
    EXPECT_THROW(wider.processEventFunds(event(1, 4), next, true, false), std::out_of_range);
}

TEST(ClientGameStateBaseEvents, ShownCardsWidowAndMessages) {
    CClientGameStateBase state(2);
    CClientGameStateBase next(2);
    next.seats[1].cards = CCardsSet(CCards{48, 49});
    next.seats[1].highCombinationNameUpper = "Pair";
    next.seats[1].lowCombinationNameLower = "8-low";

    apply(state, event(9, 1, 3), next);
    EXPECT_TRUE(state.seats[1].cards.empty());
    apply(state, event(9, 1, 10), next);
    EXPECT_EQ(state.seats[1].cards.cards(), (CCards{48, 49}));
    EXPECT_EQ(text(state.seats[1].highCombinationNameUpper), "Pair");
    EXPECT_EQ(text(state.seats[1].lowCombinationNameLower), "8-low");
    EXPECT_EQ(state.seats[1].infoMask & Poker::SEAT_INFO_COMBINATIONS,
              Poker::SEAT_INFO_HIGH_UPPER | Poker::SEAT_INFO_LOW_UPPER | Poker::SEAT_INFO_HIGH_LOWER |
                  Poker::SEAT_INFO_LOW_LOWER);

    state.seats[0].cards = CCardsSet(CCards{1, 2, 3});
    apply(state, event(16, 0, 1, 0, {1, 0}), next);
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{1, 3}));
    EXPECT_EQ(state.seats[1].cards.cards(), (CCards{49}));
    state.processEventFunds(event(16, 0, 0), next, true, false);  // removals happen once
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{1, 3}));

    state.seats[0].cards.clear();
    next.seats[0].cards = CCardsSet(CCards{5, 6});
    apply(state, event(25, 0), next);
    EXPECT_EQ(state.seats[0].cards.cards(), (CCards{5, 6}));

    CGameEvent message = event(15, 0);
    message.tableMessage = "Break";
    state.processEvent(message, next, true, true);
    EXPECT_EQ(text(state.lastTableMessage), "Break");
    state.processEventFunds(message, next, true, false);
    EXPECT_TRUE(state.lastTableMessage.empty());
}

TEST(ClientGameStateBaseEvents, WinnerBetsAndRake) {
    CClientGameStateBase state(3);
    const CClientGameStateBase next(3);
    apply(state, event(19, 0, 2, 30, {0, 5, 1, 1, 7, 2}), next);
    EXPECT_EQ(state.seats[2].bet, 37);
    EXPECT_EQ(state.seats[1].bet, 5);
    EXPECT_THROW(state.processEventFunds(event(19, 0, 3, 1), next, true, false), std::out_of_range);
    EXPECT_THROW(state.processEventFunds(event(19, 0, -1, 1), next, true, false), std::out_of_range);

    apply(state, event(22, 1, 0, 4, {0, 6, 2}), next);  // odd last item ignored
    EXPECT_EQ(state.desk.m_rake, 10);
    apply(state, event(22, 1, 0, 4, {0, 6}), next, false);
    EXPECT_EQ(state.desk.m_rake, 14);
}

namespace {

// An animation event record as the protocol records name its members.
struct SRecordEvent {
    int type = 0;
    int action = 0;
    long long funds = 0;
    long long extraFunds = 0;
    unsigned long seatIdx = 255;
    tvl::base::CStringUtf8 tableMessage;
    std::vector<long long> mergedValues;
};

}  // namespace

TEST(ClientGameStateBaseEvents, AnimationEventRecordsConvert) {
    SRecordEvent record;
    record.type = 19;
    record.action = 1;
    record.funds = 3;
    record.seatIdx = 0;
    record.mergedValues = {0, 4, 2};
    CClientGameStateBase state(3);
    const CClientGameStateBase next(3);
    CClientGameStateBase& base = state;
    base.processEvent(record, next, true, true);
    base.processEventFunds(record, next, true, false);
    EXPECT_EQ(state.seats[1].bet, 3);
    EXPECT_EQ(state.seats[2].bet, 4);
}

}  // namespace client_game_state_base_test
