// The game-state store: snapshots and summaries of applied states, the
// rewriting of their event lists, mucked cards, hand-history records,
// replays, stepping and statistics.

#include <gtest/gtest.h>

#include "GamesTestSupport.h"

using Poker::CClientGameState;
using Poker::cdm::CGameSnapshot;
using Poker::cdm::CGameStep;
using Poker::cdm::CReplayPosition;
using storestest::ConfigSwitch;
using storestest::ev;
using storestest::Event;
using storestest::FrozenClock;
using storestest::GamesFixture;
using storestest::kinds;
using storestest::str;

namespace {

std::vector<Event> eventsOf(Poker::cdm::CGames& games, std::uint32_t gameId, std::size_t snapshot) {
    tvl::base::CMutexLocker lock(games.mutex());
    return games.findGame(gameId)->snapshots.at(snapshot)->events;
}

Poker::cdm::CGameStatePtr stateOf(Poker::cdm::CGames& games, std::uint32_t gameId, std::size_t snapshot,
                                  bool drawing = false) {
    tvl::base::CMutexLocker lock(games.mutex());
    return games.findGame(gameId)->snapshots.at(snapshot)->getState(drawing);
}

tvl::base::CStringUtf8 timeOf(Poker::cdm::CGames& games, std::uint32_t gameId, std::size_t snapshot) {
    tvl::base::CMutexLocker lock(games.mutex());
    return games.findGame(gameId)->snapshots.at(snapshot)->time;
}

// Applies a second, dealing state so that the next one gets its events kept.
void startGame(GamesFixture& f, std::uint32_t gameId, CClientGameState state) {
    state.gameId = gameId;
    state.tableState = 2;
    f.games.applyGameState({}, state);
}

}  // namespace

TEST(GamesApply, StateWithoutGameIdChangesNothing) {
    GamesFixture f;
    CClientGameState state = GamesFixture::pokerState(0, 1);
    f.games.applyGameState({ev(Event::AT_CHANGE_DEALER, 0)}, state);
    EXPECT_EQ(0u, f.games.getSnapshotCount(0));
    EXPECT_TRUE(f.games.getGameFlag(0));
}

TEST(GamesApply, FirstDealtStateInsertsTheTableBeforeTheDeal) {
    FrozenClock clock("2026-02-02 20:00:10");
    GamesFixture f;
    // The previous game at the table left the button on seat 2.
    f.tables.addTableGame(50, 0, 7);
    f.tables.addTableGame(50, 0, 8);
    CClientGameState previous = GamesFixture::pokerState(7, 3);
    previous.dealerIdx = 2;
    f.games.applyGameState({}, previous);

    CClientGameState state = GamesFixture::pokerState(8, 1);
    state.dealerIdx = 0;
    state.seats[1].stack = 995;
    state.seats[1].bet = 5;
    state.seats[2].stack = 990;
    state.seats[2].bet = 10;
    state.seats[0].addCard(12);
    state.seats[0].addCard(13);
    f.games.applyGameState({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_CHANGE_BET, 1, 5),
                            ev(Event::AT_CHANGE_BET, 2, 10), ev(Event::AT_CARD_TO_PLAYER, 0)},
                           state);

    ASSERT_EQ(3u, f.games.getSnapshotCount(8));
    EXPECT_EQ("2026-02-02 20:00:08", str(timeOf(f.games, 8, 0)));
    EXPECT_EQ("2026-02-02 20:00:09", str(timeOf(f.games, 8, 1)));
    const auto waiting = stateOf(f.games, 8, 0);
    const auto dealing = stateOf(f.games, 8, 1);
    EXPECT_EQ(0, waiting->tableState);
    EXPECT_EQ(1, dealing->tableState);
    for (const auto& s : {waiting, dealing}) {
        EXPECT_EQ(2u, s->dealerIdx) << "the button where the previous game left it";
        EXPECT_EQ(1000, s->seats[1].stack) << "stacks before the blinds";
        EXPECT_EQ(1000, s->seats[2].stack);
        EXPECT_EQ(0, s->seats[1].bet);
        EXPECT_TRUE(s->seats[0].cards.empty());
    }
    // The two blinds merge into one change-bet.
    EXPECT_EQ((std::vector<std::int32_t>{Event::AT_CHANGE_DEALER, Event::AT_CHANGE_BET, Event::AT_CARD_TO_PLAYER}),
              kinds(eventsOf(f.games, 8, 2)));
    EXPECT_FALSE(f.games.getGameFlag(8));
}

TEST(GamesApply, FirstStateAtShowdownIsOneSnapshotWithoutEvents) {
    GamesFixture f;
    CClientGameState state = GamesFixture::pokerState(9, 2);
    f.games.applyGameState({ev(Event::AT_PLAYER_WIN, 0, 100)}, state);
    ASSERT_EQ(1u, f.games.getSnapshotCount(9));
    EXPECT_TRUE(eventsOf(f.games, 9, 0).empty());
    EXPECT_EQ("P1", str(f.games.getGameSummary(9).winners.at(0)));
}

TEST(GamesApply, EventListIsOrderedAndMerged) {
    struct Case {
        const char* name;
        std::vector<Event> received;
        std::vector<std::int32_t> stored;
        std::vector<std::int64_t> firstValues;
    };
    const std::vector<Case> cases = {
        {"an action goes ahead of the bet it causes",
         {ev(Event::AT_CHANGE_BET, 1, 20), ev(Event::AT_PLAYER_ACTION, 1, 20, 3)},
         {Event::AT_PLAYER_ACTION, Event::AT_CHANGE_BET},
         {}},
        {"change-bets merge up to the bets-to-pot",
         {ev(Event::AT_CHANGE_BET, 0, 5), ev(Event::AT_CHANGE_BET, 1, 10), ev(Event::AT_CHANGE_BET, 2, 10),
          ev(Event::AT_BETS_TO_POT), ev(Event::AT_CHANGE_BET, 0, 7)},
         {Event::AT_CHANGE_BET, Event::AT_BETS_TO_POT, Event::AT_CHANGE_BET},
         {10, 1, 10, 2}},
        {"a change-active that cannot be shown is dropped unless last",
         {ev(Event::AT_CHANGE_ACTIVE, 1), ev(Event::AT_PAUSE), ev(Event::AT_CHANGE_ACTIVE, 2)},
         {Event::AT_PAUSE, Event::AT_CHANGE_ACTIVE},
         {}},
        {"like actions merge with their seat, funds and time-out flag",
         {ev(Event::AT_PLAYER_ACTION, 0, 0, 2), ev(Event::AT_PLAYER_ACTION, 1, 0, 2)},
         {Event::AT_PLAYER_ACTION},
         {2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        GamesFixture f;
        startGame(f, 20, GamesFixture::pokerState(20, 2));
        CClientGameState state = GamesFixture::pokerState(20, 2);
        state.activeIdx = 2;
        state.secPerMove = 0;
        f.games.applyGameState(c.received, state);
        const auto stored = eventsOf(f.games, 20, 1);
        EXPECT_EQ(c.stored, kinds(stored)) << c.name;
        if (!c.firstValues.empty() && !stored.empty()) {
            std::vector<std::int64_t> values = stored.front().mergedValues;
            EXPECT_EQ(c.firstValues, values) << c.name;
        }
    }
}

TEST(GamesApply, PreviousPositionsAreRecordedOnceOrTwiceByTheParallelSwitch) {
    for (bool parallel : {false, true}) {
        ConfigSwitch sw("useParallelAnimations", parallel);
        GamesFixture f;
        CClientGameState first = GamesFixture::pokerState(21, 2);
        first.dealerIdx = 1;
        f.games.applyGameState({}, first);
        CClientGameState state = GamesFixture::pokerState(21, 2);
        f.games.applyGameState({ev(Event::AT_CHANGE_DEALER, 2), ev(Event::AT_PAUSE)}, state);
        const auto stored = eventsOf(f.games, 21, 1);
        const std::vector<std::int64_t> expected = parallel ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{1, 1};
        EXPECT_EQ(expected, stored[0].mergedValues);
    }
}

TEST(GamesApply, ParallelAnimationsDealOneCardPerSeatAndCollapsePauses) {
    ConfigSwitch sw("useParallelAnimations", true);
    ConfigSwitch cards("useParallelAnimationsCardToPlayer", true);
    GamesFixture f;
    startGame(f, 22, GamesFixture::pokerState(22, 2));
    CClientGameState state = GamesFixture::pokerState(22, 2);
    std::vector<Event> deal;
    for (int round = 0; round < 2; ++round)
        for (std::uint64_t seat = 0; seat < 3; ++seat) deal.push_back(ev(Event::AT_CARD_TO_PLAYER, seat));
    deal.push_back(ev(Event::AT_PAUSE));
    deal.push_back(ev(Event::AT_PAUSE));
    deal.push_back(ev(Event::AT_PAUSE));
    f.games.applyGameState(deal, state);
    const auto stored = eventsOf(f.games, 22, 1);
    ASSERT_EQ((std::vector<std::int32_t>{Event::AT_CARD_TO_PLAYER, Event::AT_CARD_TO_PLAYER, Event::AT_PAUSE}),
              kinds(stored));
    EXPECT_EQ((std::vector<std::int64_t>{1, 2}), stored[0].mergedValues);
    EXPECT_EQ((std::vector<std::int64_t>{1, 2}), stored[1].mergedValues);
}

TEST(GamesApply, PotFollowsUncalledBetsAndTheDesk) {
    GamesFixture f;
    CClientGameState state = GamesFixture::pokerState(23, 2);
    state.desk.m_pot = 50;
    Event uncalled = ev(Event::AT_POT_TO_PLAYER, 0, 30);
    uncalled.highCMnemoU = "UB";
    f.games.applyGameState({uncalled}, state);
    EXPECT_EQ(50, f.games.getGameSummary(23).playerPot) << "the desk's larger pot wins";
    state.desk.m_pot = 0;
    f.games.applyGameState({uncalled}, state);
    EXPECT_EQ(20, f.games.getGameSummary(23).playerPot);
}

// A state naming a seat its seat list lacks is refused before anything is
// stored: no record, no snapshot, no summary change.
TEST(GamesApply, StateWithSeatIndexBeyondItsSeatsIsRefusedWhole) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::uint64_t clientIdx;
    } cases[] = {
        {"winner", {ev(Event::AT_PLAYER_WIN, 7, 100)}, 255},
        {"blind", {ev(Event::AT_CHANGE_BET, 9, 5)}, 255},
        {"client seat", {}, 5},
    };
    for (const Case& c : cases) {
        GamesFixture f;
        CClientGameState state = GamesFixture::pokerState(30, 1);
        state.clientIdx = c.clientIdx;
        EXPECT_THROW(f.games.applyGameState(c.events, state), std::out_of_range) << c.name;
        EXPECT_EQ(nullptr, f.games.getLatestGameState(30, false)) << c.name;
    }

    GamesFixture f;
    CClientGameState first = GamesFixture::pokerState(31, 2, 2);
    f.games.applyGameState({}, first);
    CClientGameState wider = GamesFixture::pokerState(31, 2, 3);
    wider.seats[2].playerId = Poker::CClientSeat::PLACE_HOLDER_PLAYER;
    EXPECT_THROW(f.games.applyGameState({}, wider), std::out_of_range);
    EXPECT_EQ(1u, f.games.getSnapshotCount(31));
}

TEST(Games, MuckedCardsAppearInDrawingStatesFromTheMuckOn) {
    GamesFixture f;
    for (int i = 0; i < 5; ++i) {
        CClientGameState state = GamesFixture::pokerState(40, 2);
        std::vector<Event> events;
        if (i == 2) events.push_back(ev(Event::AT_PLAYER_ACTION, 1, 0, 11));
        f.games.applyGameState(events, state);
    }
    std::vector<Poker::CClientSeat> seats = GamesFixture::pokerState(40, 2).seats;
    seats[1].addCard(40);
    seats[1].addCard(41);
    f.games.setGameSeats(40, seats);
    f.games.revealMuckedCards(40);
    for (std::size_t k = 0; k < 5; ++k) {
        const auto drawing = stateOf(f.games, 40, k, true);
        EXPECT_EQ(k >= 2 ? 2u : 0u, drawing->seats[1].cards.count()) << k;
        EXPECT_EQ(0u, stateOf(f.games, 40, k)->seats[1].cards.count()) << "stored states stay as received";
    }
    f.games.setGameSeats(41, seats);  // a game without snapshots keeps nothing
    f.games.revealMuckedCards(41);
}

TEST(Games, HandHistoryRecordsCreateOrCompleteRecords) {
    GamesFixture f;
    f.games.applyGameState({}, *std::make_unique<CClientGameState>(GamesFixture::pokerState(50, 1)));
    Poker::CHandHistoryRec rec;
    rec.gameId = 50;
    rec.replayReady = false;
    rec.playerPot = 999;
    f.games.applyHandHistoryRec(rec);
    EXPECT_FALSE(f.games.isGameReplayReady(50));
    rec.replayReady = true;
    f.games.applyHandHistoryRec(rec);
    EXPECT_TRUE(f.games.isGameReplayReady(50));
    EXPECT_NE(999, f.games.getGameSummary(50).playerPot) << "a game seen live keeps its own figures";

    rec.gameId = 51;
    rec.gameStart = "2026-01-01 00:00:00";
    f.games.applyHandHistoryRec(rec);
    const auto summary = f.games.getGameSummary(51);
    EXPECT_TRUE(summary.started);
    EXPECT_EQ(999, summary.playerPot);
    EXPECT_EQ("2026-01-01 00:00:00", str(summary.gameStart));
}

TEST(Games, ReplayReplacesTheHistoryAndKeepsTheWaitingState) {
    FrozenClock clock("2026-04-04 04:04:04");
    GamesFixture f;
    CClientGameState waiting = GamesFixture::pokerState(60, 0);
    f.games.applyGameState({}, waiting);
    std::vector<Poker::cdm::CGames::ReplayEntry> entries;
    for (std::int32_t tableState : {2, 3}) {
        entries.emplace_back(std::make_shared<CClientGameState>(GamesFixture::pokerState(60, tableState)),
                             std::vector<Event>{});
    }
    f.drain();
    f.games.loadReplay(60, entries);
    EXPECT_EQ(3u, f.games.getSnapshotCount(60));
    EXPECT_EQ(0, f.games.getLatestGameState(60, false)->tableState);
    auto raised = f.drain();
    ASSERT_EQ(1u, raised.size());
    EXPECT_EQ(83u, raised[0]->getKind());
    EXPECT_EQ(2, raised[0]->getIntParam());
    EXPECT_EQ(60u, raised[0]->getUIntProperty("gameId"));
    const auto summary = f.games.getGameSummary(60);
    EXPECT_EQ("2026-04-04 04:04:03", str(summary.gameStart)) << "start and end kept one second apart";
    EXPECT_EQ("2026-04-04 04:04:04", str(summary.gameEnd));
}

TEST(Games, ReplayWithABadStateLeavesTheStoredGameAsItWas) {
    GamesFixture f;
    CClientGameState live = GamesFixture::pokerState(61, 2);
    f.games.applyGameState({}, live);
    std::vector<Poker::cdm::CGames::ReplayEntry> entries;
    entries.emplace_back(std::make_shared<CClientGameState>(GamesFixture::pokerState(61, 1)), std::vector<Event>{});
    entries.emplace_back(std::make_shared<CClientGameState>(GamesFixture::pokerState(61, 3)),
                         std::vector<Event>{ev(Event::AT_PLAYER_WIN, 9, 10)});
    EXPECT_THROW(f.games.loadReplay(61, entries), std::out_of_range);
    EXPECT_EQ(1u, f.games.getSnapshotCount(61));
    EXPECT_EQ(2, f.games.getLatestGameState(61, false)->tableState);
}

namespace {

// A game of three snapshots: a showdown state, then three events, then one.
void threeSnapshotGame(GamesFixture& f, std::uint32_t gameId) {
    CClientGameState s0 = GamesFixture::pokerState(gameId, 1);
    f.games.applyGameState({}, s0);
    CClientGameState s1 = GamesFixture::pokerState(gameId, 1);
    s1.seats[0].bet = 10;
    s1.seats[0].stack = 990;
    f.games.applyGameState({ev(Event::AT_PAUSE, 255, 1), ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_PAUSE, 255, 2)},
                           s1);
    CClientGameState s2 = s1;
    s2.tableState = 3;
    s2.roundN = 1;
    f.games.applyGameState({ev(Event::AT_PAUSE, 255, 3)}, s2);
}

}  // namespace

TEST(GamesReplay, ForwardStepsShowEventsBetweenSnapshots) {
    GamesFixture f;
    threeSnapshotGame(f, 70);
    f.drain();
    CReplayPosition position = f.games.makeReplayPosition(70, true);
    CGameStep step;
    ASSERT_TRUE(f.games.stepGameStateForward(position, step, false));
    EXPECT_EQ(Event::AT_END_STATE, step.event.type);
    EXPECT_EQ(1u, position.snapshotIdx);
    auto start = f.drain();
    ASSERT_EQ(3u + 3u + 1u, start.size()) << "new, round, actions, one per seat, phase";
    EXPECT_EQ(Poker::cdm::ntGameNew, start[0]->getKind());
    EXPECT_EQ(Poker::cdm::ntGameDealStarted, start.back()->getKind());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&position), start[0]->getRequester());

    ASSERT_TRUE(f.games.stepGameStateForward(position, step, false));
    EXPECT_EQ(Event::AT_PAUSE, step.event.type);
    EXPECT_EQ(stateOf(f.games, 70, 0)->seats[0].stack, step.before->seats[0].stack);
    f.games.stepGameStateForward(position, step, false);
    EXPECT_EQ(Event::AT_CHANGE_BET, step.event.type);
    f.games.stepGameStateForward(position, step, false);
    EXPECT_EQ(stateOf(f.games, 70, 1), step.after) << "the last event reuses the stored state";
    f.games.stepGameStateForward(position, step, false);
    EXPECT_EQ(Event::AT_END_STATE, step.event.type);
    EXPECT_EQ(2u, position.snapshotIdx);
    f.games.stepGameStateForward(position, step, false);  // the pause of snapshot 2
    f.drain();
    f.games.stepGameStateForward(position, step, false);
    auto changes = f.drain();
    // A new round also changes the client's view (the round is part of it).
    ASSERT_EQ(3u, changes.size());
    EXPECT_EQ(Poker::cdm::ntGameNewRound, changes[0]->getKind());
    EXPECT_EQ(Poker::cdm::ntGameActionsChanged, changes[1]->getKind());
    EXPECT_EQ(Poker::cdm::ntGameShowResultsStarted, changes[2]->getKind());
    EXPECT_FALSE(f.games.isShowingResults(position)) << "beyond the last snapshot";

    ASSERT_TRUE(f.games.stepGameStateForward(position, step, false));
    EXPECT_EQ(Event::AT_END_DATA, step.event.type);
    EXPECT_EQ(3u, position.snapshotIdx);

    CReplayPosition unknown = f.games.makeReplayPosition(999, false);
    EXPECT_FALSE(f.games.stepGameStateForward(unknown, step, false));
}

TEST(GamesReplay, BackwardStepsRetraceForwardSteps) {
    GamesFixture f;
    threeSnapshotGame(f, 71);
    CReplayPosition position = f.games.makeReplayPosition(71, false);
    position.notify = false;
    CGameStep forward, back;
    position.snapshotIdx = 1;
    position.eventIdx = 1;
    f.games.stepGameStateForward(position, forward, false);
    f.games.stepGameStateBack(position, back, false);
    EXPECT_EQ(forward.event.type, back.event.type);
    EXPECT_EQ(forward.during->seats[0].bet, back.during->seats[0].bet);
    EXPECT_EQ(1u, position.eventIdx);

    position.snapshotIdx = 3;
    position.eventIdx = 0;
    f.games.stepGameStateBack(position, back, false);
    EXPECT_EQ(2u, position.snapshotIdx);
    EXPECT_EQ(stateOf(f.games, 71, 1), back.after);
    position.snapshotIdx = 1;
    f.games.stepGameStateBack(position, back, false);
    EXPECT_EQ(0u, position.snapshotIdx);
    EXPECT_EQ(stateOf(f.games, 71, 0), back.after);
    f.games.stepGameStateBack(position, back, false);
    EXPECT_EQ(Event::AT_END_DATA, back.event.type);
    EXPECT_TRUE(position.startPending) << "no notification without notify";
}

TEST(GamesStatistics, BigBlindThatFoldsAndSmallBlindThatWinsAtShowdown) {
    GamesFixture f;
    f.players.setPlayerId(101);
    auto play = [&f](std::uint32_t gameId, std::vector<Event> events) {
        CClientGameState dealing = GamesFixture::pokerState(gameId, 1);
        dealing.clientIdx = 0;
        dealing.seats[0].addCard(1);
        dealing.seats[0].addCard(2);
        f.games.applyGameState({}, dealing);
        CClientGameState later = dealing;
        later.tableState = 2;
        f.games.applyGameState(events, later);
    };
    play(80, {ev(Event::AT_PLAYER_ACTION, 0, 10, 7), ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_PAUSE),
              ev(Event::AT_POT_TO_PLAYER, 1, 15)});
    auto folded = f.games.getGameStatistics(80);
    EXPECT_EQ(1u, folded.handsBigBlind);
    EXPECT_EQ(0u, folded.potsWon);
    EXPECT_EQ(-10, folded.balance);

    play(81, {ev(Event::AT_PLAYER_ACTION, 0, 5, 6), ev(Event::AT_CHANGE_BET, 0, 5), ev(Event::AT_CARD_TO_TABLE),
              ev(Event::AT_PLAYER_ACTION, 0, 0, 10), ev(Event::AT_PLAYER_WIN, 0), ev(Event::AT_POT_TO_PLAYER, 0, 15),
              ev(Event::AT_POT_TO_CASH, 0, 15)});
    auto won = f.games.getGameStatistics(81);
    EXPECT_EQ(1u, won.handsSmallBlind);
    EXPECT_EQ(1u, won.flopsSmallBlind);
    EXPECT_EQ(1u, won.potsWon);
    EXPECT_EQ(1u, won.potsWonShown);
    EXPECT_EQ(10, won.balance);

    play(82, {ev(Event::AT_PLAYER_ACTION, 0, 10, 7), ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_PAUSE)});
    auto left = f.games.getGameStatistics(82);
    EXPECT_EQ(0u, left.handsBigBlind) << "no pot awarded: only the balance counts";
    EXPECT_EQ(-10, left.balance);

    EXPECT_EQ(-10, f.games.getTotalStatistics().balance);
}

TEST(Games, ReadsOfGamesWithoutSnapshots) {
    GamesFixture f;
    CClientGameState none(0);
    EXPECT_FALSE(f.games.getGameState(90, none, false));
    EXPECT_TRUE(f.games.getGameFlag(90));

    // A hand-history record for a known six-seat table makes a record without snapshots.
    Poker::CTableInfo table;
    table.tableId = 5;
    table.seats = 6;
    table.GT = 72;
    f.tables.updateTable(table);
    Poker::CHandHistoryRec rec;
    rec.gameId = 91;
    rec.tableId = 5;
    f.games.applyHandHistoryRec(rec);
    Poker::CClientGameStateBase copy;
    ASSERT_TRUE(f.games.getGameState(91, copy, false));
    EXPECT_EQ(6u, copy.seats.size());
    EXPECT_TRUE(f.games.getGameFlag(91));

    CClientGameState waiting = GamesFixture::pokerState(92, 0);
    f.games.applyGameState({}, waiting);
    EXPECT_TRUE(f.games.getGameFlag(92)) << "only waiting snapshots";
    CClientGameState dealing = GamesFixture::pokerState(92, 1);
    f.games.applyGameState({ev(Event::AT_PLAYER_ACTION, 1, 10, 3)}, dealing);
    EXPECT_FALSE(f.games.getGameFlag(92));
    EXPECT_TRUE(f.games.hasPlayerAction(92, 1, 3));
    EXPECT_FALSE(f.games.hasPlayerAction(92, 2, 3));
    EXPECT_FALSE(f.games.hasPlayerAction(93, 1, 3));
}

TEST(GamesReplay, DrawingFlagWalksTheRevealedCards) {
    GamesFixture f;
    CClientGameState first = GamesFixture::pokerState(95, 2);
    f.games.applyGameState({}, first);
    CClientGameState second = GamesFixture::pokerState(95, 2);
    f.games.applyGameState({ev(Event::AT_PLAYER_ACTION, 2, 0, 11), ev(Event::AT_PAUSE)}, second);
    std::vector<Poker::CClientSeat> seats = GamesFixture::pokerState(95, 2).seats;
    seats[2].addCard(7);
    seats[2].addCard(8);
    f.games.setGameSeats(95, seats);
    f.games.revealMuckedCards(95);

    for (bool drawing : {false, true}) {
        CReplayPosition position = f.games.makeReplayPosition(95, false);
        position.notify = false;
        CGameStep step;
        f.games.stepGameStateForward(position, step, drawing);  // snapshot 0 whole
        f.games.stepGameStateForward(position, step, drawing);  // the muck
        f.games.stepGameStateForward(position, step, drawing);  // the pause: the stored state
        EXPECT_EQ(drawing ? 2u : 0u, step.after->seats[2].cards.count()) << drawing;
    }
}

TEST(GamesStatistics, DealerSelectionAndAnotherPlayersSeatCountNothing) {
    GamesFixture f;
    f.players.setPlayerId(101);
    CClientGameState selection = GamesFixture::pokerState(85, 1);
    selection.clientIdx = 0;
    for (auto& seat : selection.seats) seat.addCard(4);
    f.games.applyGameState({}, selection);
    CClientGameState later = GamesFixture::pokerState(85, 2);
    later.clientIdx = 0;
    later.seats[0].addCard(1);
    later.seats[0].addCard(2);
    f.games.applyGameState({ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_POT_TO_PLAYER, 0, 20)}, later);
    EXPECT_EQ(0, f.games.getGameStatistics(85).balance) << "a dealer-selection state makes the game count nothing";

    CClientGameState first = GamesFixture::pokerState(86, 1);
    first.clientIdx = 0;
    first.seats[0].playerId = 555;  // the client stood up; another player sits there
    first.seats[0].addCard(1);
    first.seats[0].addCard(2);
    f.games.applyGameState({}, first);
    CClientGameState next = first;
    next.tableState = 2;
    f.games.applyGameState({ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_POT_TO_PLAYER, 0, 20)}, next);
    EXPECT_EQ(0, f.games.getGameStatistics(86).balance);
    EXPECT_EQ(0u, f.games.getGameStatistics(86).potsWon);
}

namespace {

// A hand of the client at seat 0 of table 50 (or another): dealt, then a
// blind lost, so every game has statistics of its own.
void playLostBlind(GamesFixture& f, std::uint32_t gameId, std::uint32_t tableId = 50) {
    CClientGameState dealing = GamesFixture::pokerState(gameId, 1, 3, tableId);
    dealing.clientIdx = 0;
    dealing.seats[0].addCard(1);
    dealing.seats[0].addCard(2);
    f.games.applyGameState({}, dealing);
    CClientGameState later = dealing;
    later.tableState = 2;
    f.games.applyGameState({ev(Event::AT_PLAYER_ACTION, 0, 10, 7), ev(Event::AT_CHANGE_BET, 0, 10),
                            ev(Event::AT_PAUSE), ev(Event::AT_POT_TO_PLAYER, 1, 15)},
                           later);
}

TEST(GamesMemory, OnlyTheNewestGamesOfATableEntryStayWholeAndTheOlderKeepTheirStatistics) {
    GamesFixture f;
    f.players.setPlayerId(101);
    const std::size_t kept = Poker::cdm::CGames::kKeptGamesPerTableEntry;
    const std::uint32_t games = static_cast<std::uint32_t>(kept) + 15;
    for (std::uint32_t g = 1; g <= games; ++g)
        playLostBlind(f, 1000 + g);
    EXPECT_EQ(kept, f.games.getGameCount());
    EXPECT_EQ(15u, f.games.getRetiredGameCount());
    EXPECT_EQ(0u, f.games.getSnapshotCount(1001)) << "the oldest game keeps no states";
    EXPECT_FALSE(f.games.getLatestGameState(1001, false));
    EXPECT_EQ(2u, f.games.getSnapshotCount(1000 + games)) << "the newest game is whole";
    EXPECT_EQ(2u, f.games.getSnapshotCount(1000 + games - static_cast<std::uint32_t>(kept) + 1));
    // Statistics of every game of the session are still there.
    EXPECT_EQ(-10, f.games.getGameStatistics(1001).balance);
    EXPECT_EQ(1u, f.games.getGameStatistics(1001).handsBigBlind);
    EXPECT_EQ(-10 * static_cast<std::int64_t>(games), f.games.getTotalStatistics().balance);

    // Another table's games are its own: they neither push these out nor go
    // with them.
    playLostBlind(f, 5001, 60);
    EXPECT_EQ(kept + 1, f.games.getGameCount());
    f.games.forgetTable(50);
    EXPECT_EQ(1u, f.games.getGameCount());
    EXPECT_EQ(0u, f.games.getRetiredGameCount());
    EXPECT_EQ(2u, f.games.getSnapshotCount(5001));
    EXPECT_EQ(-10, f.games.getTotalStatistics().balance);
}

TEST(GamesMemory, OnlyTheLatestLoadedReplaysAreKept) {
    GamesFixture f;
    const std::size_t kept = Poker::cdm::CGames::kKeptReplays;
    for (std::uint32_t g = 1; g <= kept + 3; ++g) {
        std::vector<Poker::cdm::CGames::ReplayEntry> entries;
        entries.emplace_back(std::make_shared<CClientGameState>(GamesFixture::pokerState(700 + g, 2)),
                             std::vector<Event>{});
        f.games.loadReplay(700 + g, entries);
    }
    EXPECT_EQ(kept, f.games.getGameCount());
    EXPECT_EQ(0u, f.games.getSnapshotCount(701));
    EXPECT_EQ(1u, f.games.getSnapshotCount(700 + static_cast<std::uint32_t>(kept) + 3));
    // Loading a dropped one again makes it the latest; the oldest kept goes.
    std::vector<Poker::cdm::CGames::ReplayEntry> again;
    again.emplace_back(std::make_shared<CClientGameState>(GamesFixture::pokerState(701, 3)), std::vector<Event>{});
    f.games.loadReplay(701, again);
    EXPECT_EQ(1u, f.games.getSnapshotCount(701));
    EXPECT_EQ(0u, f.games.getSnapshotCount(704));
    EXPECT_EQ(kept, f.games.getGameCount());
    // A table's closing leaves the replays alone.
    f.games.forgetTable(50);
    EXPECT_EQ(kept, f.games.getGameCount());
}

}  // namespace
