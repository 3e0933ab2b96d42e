// The test room's dealer without sockets: hands of every table kind played to
// the end with a scripted player, chips kept, pots to the evaluator's best
// hand, refused moves that change nothing, and a bot that busts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "dealer/Dealer.h"

namespace {

using namespace Poker;
using namespace Poker::testroom;

constexpr std::uint32_t kMe = 4242;

struct CPlayedTable {
    explicit CPlayedTable(const CTableSetup& setup, std::uint64_t seed = 7, bool refill = true) {
        CDealerTiming timing;
        timing.actionClockMs = 1000;
        timing.handPauseMs = 0;
        timing.botDelayMs = 0;
        timing.refillBots = refill;
        table = std::make_unique<CDealerTable>(setup, seed, timing, [this] { return ++games; });
    }
    std::int64_t chips(const CClientGameState& s) const {
        std::int64_t sum = s.desk.m_pot;
        for (const CClientSeat& seat : s.seats) sum += seat.stack + seat.bet;
        return sum;
    }
    std::unique_ptr<CDealerTable> table;
    std::uint32_t games = 0;
    std::int64_t clock = 1000;
};

// The seat of the best high hand among those still in at a showdown state.
std::vector<std::size_t> bestSeats(const CClientGameState& s) {
    const CGameParameters rules(static_cast<std::uint32_t>(s.gameType), static_cast<std::uint32_t>(s.potType));
    std::vector<std::size_t> best;
    CCombination top;
    for (std::size_t i = 0; i < s.seats.size(); ++i) {
        const CClientSeat& seat = s.seats[i];
        if ((seat.status & (SEAT_DEALT | SEAT_FOLDED)) != SEAT_DEALT) continue;
        CEvaluationInput input(static_cast<std::uint32_t>(s.gameType), seat.cards.cards(), s.desk.m_boardCards,
                               rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed, 0);
        const CCombination hand = findBestHigh(input);
        const int order = best.empty() ? 1 : CCombination::compare(hand, top);
        if (order > 0) {
            best.assign(1, i);
            top = hand;
        } else if (order == 0) {
            best.push_back(i);
        }
    }
    return best;
}

// Plays `hands` hands; `move` picks the player's action for a state where it
// is to act (action 0: let the clock run out).
struct CRunStats {
    std::uint64_t showdowns = 0;
    std::uint64_t sidePotHands = 0;
    std::uint64_t timeOuts = 0;
    std::uint64_t allIns = 0;
};

CRunStats play(CPlayedTable& t, std::uint64_t hands,
               const std::function<std::pair<std::int32_t, std::int64_t>(const CClientGameState&, std::uint64_t)>& move) {
    CRunStats stats;
    std::uint32_t game = 0;
    std::int64_t start = 0;
    std::uint64_t steps = 0;
    while (t.table->handsPlayed() < hands && steps++ < 200000) {
        t.clock += 100;
        t.table->tick(t.clock);
        for (const CDealerUpdate& u : t.table->takeUpdates()) {
            // Busted bots leave and new ones come between hands: the chips
            // are the same from the first to the last step of each hand.
            if (u.state.gameId != game) {
                game = u.state.gameId;
                start = t.chips(u.state);
            }
            EXPECT_EQ(start, t.chips(u.state)) << "game " << u.state.gameId;
            if (u.state.tableState == 2) {
                ++stats.showdowns;
                std::size_t pots = 0;
                for (std::int64_t pot : u.state.sidePots) pots += pot > 0 ? 1 : 0;
                stats.sidePotHands += pots > 1 ? 1 : 0;
                EXPECT_FALSE(bestSeats(u.state).empty());
            }
            if (u.state.tableState == 3) {
                std::vector<std::size_t> firstPot;
                for (const CAnimationEvent& e : u.events)
                    if (e.type == CAnimationEvent::AT_POT_TO_PLAYER && e.action == 0) firstPot.push_back(e.seatIdx);
                EXPECT_FALSE(firstPot.empty()) << "game " << u.state.gameId << " awarded no pot";
            }
            for (const CAnimationEvent& e : u.events) {
                if (e.type == CAnimationEvent::AT_PLAYER_ACTION && e.highCMnemoU == "TO") ++stats.timeOuts;
            }
        }
        const CClientGameState& s = t.table->current().state;
        const std::int32_t me = t.table->seatOf(kMe);
        if (me >= 0 && s.activeIdx == static_cast<std::uint64_t>(me) && t.table->handRunning()) {
            const CClientGameState mine = viewOf(t.table->current(), kMe);
            const auto choice = move(mine, t.table->handsPlayed());
            if (choice.first != 0) {
                if (choice.second != 0 && choice.second == mine.maxRaiseFunds &&
                    choice.second == mine.seats[static_cast<std::size_t>(me)].stack)
                    ++stats.allIns;
                EXPECT_EQ("", t.table->play(kMe, choice.first, choice.second, t.clock)) << "hand " << t.table->handsPlayed();
            }
        }
    }
    EXPECT_GE(t.table->handsPlayed(), hands) << "the hands did not end";
    return stats;
}

// Cycles through the moves of a real player by hand number.
std::pair<std::int32_t, std::int64_t> mixedMove(const CClientGameState& s, std::uint64_t hand) {
    const auto can = [&](std::int32_t a) { return s.availableActions.count(a) != 0; };
    switch (hand % 6) {
        case 0: return {PLAY_FOLD, 0};
        case 1: return {can(PLAY_CALL) ? PLAY_CALL : PLAY_CHECK, 0};
        case 2:
            if (can(PLAY_RAISE)) return {PLAY_RAISE, s.minRaiseFunds};
            if (can(PLAY_BET)) return {PLAY_BET, s.minRaiseFunds};
            return {can(PLAY_CALL) ? PLAY_CALL : PLAY_CHECK, 0};
        case 3:
            if (can(PLAY_RAISE)) return {PLAY_RAISE, s.maxRaiseFunds};
            if (can(PLAY_BET)) return {PLAY_BET, s.maxRaiseFunds};
            return {can(PLAY_CALL) ? PLAY_CALL : PLAY_CHECK, 0};
        case 4: return {0, 0};  // the clock runs out
        default: return {can(PLAY_CHECK) ? PLAY_CHECK : PLAY_CALL, 0};
    }
}

TEST(DealerTest, EveryKindPlaysHandsToTheEndKeepingTheChips) {
    for (const char* kind : {"nl6", "nl9", "plo", "stud"}) {
        SCOPED_TRACE(kind);
        CTableSetup setup = CTableSetup::ofKind(kind, 3, 4);
        setup.buyIn = setup.kind == ETableKind::FixedLimitStud ? 600 : 1500;  // short stacks: all-ins and side pots
        CPlayedTable t(setup, 11, true);
        ASSERT_EQ("", t.table->sitDown(kMe, "player", 0, setup.buyIn * 20, t.clock));
        const CRunStats stats = play(t, 60, mixedMove);
        EXPECT_GT(stats.showdowns, 0u);
        EXPECT_GT(stats.timeOuts, 0u);
    }
}

TEST(DealerTest, AllInsBuildSidePotsAndTheBestHandTakesTheMainPot) {
    CTableSetup setup = CTableSetup::ofKind("nl9", 2, 5);
    setup.buyIn = 400;
    CPlayedTable t(setup, 5, true);
    ASSERT_EQ("", t.table->sitDown(kMe, "player", 0, 5000, t.clock));
    std::uint64_t checked = 0;
    std::uint64_t sidePots = 0;
    for (std::uint64_t steps = 0; t.table->handsPlayed() < 80 && steps < 200000; ++steps) {
        t.clock += 100;
        t.table->tick(t.clock);
        CClientGameState showdown;
        for (const CDealerUpdate& u : t.table->takeUpdates()) {
            if (u.state.tableState == 2) showdown = u.state;
            if (u.state.tableState != 3 || showdown.gameId != u.state.gameId) continue;
            std::size_t pots = 0;
            for (std::int64_t pot : showdown.sidePots) pots += pot > 0 ? 1 : 0;
            sidePots += pots > 1 ? 1 : 0;
            std::vector<std::size_t> mainWinners;
            for (const CAnimationEvent& e : u.events)
                if (e.type == CAnimationEvent::AT_POT_TO_PLAYER && e.action == 0) mainWinners.push_back(e.seatIdx);
            std::sort(mainWinners.begin(), mainWinners.end());
            EXPECT_EQ(bestSeats(showdown), mainWinners) << "game " << u.state.gameId;
            ++checked;
        }
        const std::int32_t me = t.table->seatOf(kMe);
        const CClientGameState& s = t.table->current().state;
        if (t.table->handRunning() && s.activeIdx == static_cast<std::uint64_t>(me)) {
            const CClientGameState mine = viewOf(t.table->current(), kMe);
            const bool raise = mine.availableActions.count(PLAY_RAISE) != 0;
            const bool bet = mine.availableActions.count(PLAY_BET) != 0;
            const std::int32_t action = raise ? PLAY_RAISE : bet ? PLAY_BET : PLAY_CALL;
            EXPECT_EQ("", t.table->play(kMe, action, raise || bet ? mine.maxRaiseFunds : 0, t.clock));
        }
    }
    EXPECT_GT(checked, 10u);
    EXPECT_GT(sidePots, 0u) << "no hand had a side pot";
}

TEST(DealerTest, RefusedMovesChangeNothing) {
    CTableSetup setup = CTableSetup::ofKind("nl6", 1, 2);
    CPlayedTable t(setup);
    ASSERT_EQ("", t.table->sitDown(kMe, "player", 0, 10000, t.clock));
    EXPECT_NE("", t.table->sitDown(kMe, "player", 3, 10000, t.clock)) << "seated twice";
    EXPECT_NE("", t.table->sitDown(77, "other", 1, 10000, t.clock)) << "a taken seat";
    EXPECT_NE("", t.table->play(55, PLAY_CALL, 0, t.clock)) << "not seated";
    // Run until it is the player's turn.
    for (int i = 0; i < 1000; ++i) {
        const CClientGameState& s = t.table->current().state;
        if (t.table->handRunning() && s.activeIdx == 0) break;
        if (t.table->handRunning() && s.activeIdx != 0 && s.activeIdx != 255) {
            // Someone else's turn: the player's move is refused.
            const std::int64_t chips = t.table->chipsOnTable();
            EXPECT_EQ("not your turn", t.table->play(kMe, PLAY_FOLD, 0, t.clock));
            EXPECT_EQ(chips, t.table->chipsOnTable());
        }
        t.clock += 100;
        t.table->tick(t.clock);
    }
    ASSERT_EQ(0u, t.table->current().state.activeIdx);
    const CClientGameState before = t.table->current().state;
    const CClientGameState mine = viewOf(t.table->current(), kMe);
    ASSERT_TRUE(mine.availableActions.count(PLAY_RAISE) || mine.availableActions.count(PLAY_BET));
    const std::int32_t raise = mine.availableActions.count(PLAY_RAISE) ? PLAY_RAISE : PLAY_BET;
    struct CCase {
        const char* name;
        std::int32_t action;
        std::int64_t funds;
    };
    const CCase cases[] = {
        {"below the smallest raise", raise, mine.minRaiseFunds - 1},
        {"above the stack", raise, mine.maxRaiseFunds + 1},
        {"a check facing a bet", mine.callFunds > 0 ? PLAY_CHECK : PLAY_CALL, 0},
        {"a blind out of turn", PLAY_BIG_BLIND, 100},
        {"an unknown action", 77, 0},
    };
    for (const CCase& c : cases) {
        EXPECT_NE("", t.table->play(kMe, c.action, c.funds, t.clock)) << c.name;
        EXPECT_EQ(before.activeIdx, t.table->current().state.activeIdx) << c.name;
        EXPECT_EQ(before.seats[0].stack, t.table->current().state.seats[0].stack) << c.name;
    }
    EXPECT_TRUE(t.table->takeUpdates().size() >= 1);
    EXPECT_EQ("", t.table->play(kMe, raise, mine.minRaiseFunds, t.clock)) << "the hand goes on";
}

TEST(DealerTest, ABotThatBustsLeavesTheTable) {
    CTableSetup setup = CTableSetup::ofKind("nl6", 1, 1);
    setup.buyIn = 300;
    CPlayedTable t(setup, 3, false);
    ASSERT_EQ("", t.table->sitDown(kMe, "player", 0, 100000, t.clock));
    ASSERT_EQ(2u, t.table->players().size());
    const std::int64_t chips = t.table->chipsOnTable();
    for (int steps = 0; steps < 100000 && t.table->players().size() == 2; ++steps) {
        t.clock += 100;
        t.table->tick(t.clock);
        t.table->takeUpdates();
        const CClientGameState& s = t.table->current().state;
        if (t.table->handRunning() && s.activeIdx == 0) {
            const CClientGameState mine = viewOf(t.table->current(), kMe);
            const bool raise = mine.availableActions.count(PLAY_RAISE) != 0;
            const bool bet = mine.availableActions.count(PLAY_BET) != 0;
            t.table->play(kMe, raise ? PLAY_RAISE : bet ? PLAY_BET : PLAY_CALL, raise || bet ? mine.maxRaiseFunds : 0,
                          t.clock);
        }
    }
    ASSERT_EQ(1u, t.table->players().size()) << "the bot never busted";
    EXPECT_EQ(kMe, t.table->players()[0].playerId);
    EXPECT_EQ(chips, t.table->players()[0].cash) << "the player holds every chip";
    for (int i = 0; i < 20; ++i) t.table->tick(t.clock += 100);
    EXPECT_FALSE(t.table->handRunning()) << "no hand with one player";
    EXPECT_EQ(1u, t.table->tableInfo().plrs);
}

TEST(DealerTest, BotsLeaveTheSeatNamedForThePlayerFree) {
    // Four bots at six seats would fill seats 1 to 4; with seat 2 named for
    // the player they sit elsewhere and the player gets the seat named.
    for (const std::int32_t named : {-1, 2}) {
        SCOPED_TRACE(named);
        CTableSetup setup = CTableSetup::ofKind("plo", 3, 4);
        setup.playerSeat = named;
        CPlayedTable t(setup);
        t.table->tick(t.clock);
        ASSERT_EQ(4u, t.table->players().size());
        const std::string why = t.table->sitDown(kMe, "player", 2, 100000, t.clock);
        if (named == 2) {
            EXPECT_EQ("", why);
            EXPECT_EQ(2, t.table->seatOf(kMe));
        } else {
            EXPECT_EQ("the seat is taken", why);
        }
    }
}

TEST(DealerTest, TheSameSeedDealsTheSameCards) {
    const CTableSetup setup = CTableSetup::ofKind("plo", 3, 3);
    CPlayedTable a(setup, 99), b(setup, 99), c(setup, 100);
    for (CPlayedTable* t : {&a, &b, &c}) t->table->tick(t->clock);
    const auto cardsOf = [](CPlayedTable& t) {
        std::vector<int> cards;
        for (const CClientSeat& s : t.table->current().state.seats) for (int c : s.cards.cards()) cards.push_back(c);
        return cards;
    };
    EXPECT_FALSE(cardsOf(a).empty());
    EXPECT_EQ(cardsOf(a), cardsOf(b));
    EXPECT_NE(cardsOf(a), cardsOf(c));
}

TEST(DealerTest, AViewerSeesItsOwnCardsAndTheOpenOnesOnly) {
    CTableSetup setup = CTableSetup::ofKind("stud", 4, 2);
    CPlayedTable t(setup);
    ASSERT_EQ("", t.table->sitDown(kMe, "player", 0, 5000, t.clock));
    ASSERT_TRUE(t.table->handRunning());
    const CClientGameState mine = viewOf(t.table->current(), kMe);
    ASSERT_EQ(0u, mine.clientIdx);
    for (std::size_t i = 0; i < mine.seats.size(); ++i) {
        const CCards cards = mine.seats[i].cards.cards();
        if (cards.empty()) continue;
        ASSERT_EQ(3u, cards.size());
        for (std::size_t c = 0; c < 3; ++c) {
            const bool hidden = cards[c] == CCardsSet::HIDDEN_CARD;
            EXPECT_EQ(i != 0 && c < 2, hidden) << "seat " << i << " card " << c;
        }
    }
    const CClientGameState watcher = viewOf(t.table->current(), 0);
    EXPECT_EQ(CClientGameStateBase::NO_SEAT, watcher.clientIdx);
    EXPECT_TRUE(watcher.availableActions.empty());
}

}  // namespace
