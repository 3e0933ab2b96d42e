// The table window's view of the data model: binding, the step walk over
// the stored game, rebinding and the private copies of shared states.

#include <gtest/gtest.h>

#include <string>

#include "TableTestSupport.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "common/game/RummyClientGameState.h"
#include "gui/table/GameDataHelperBase.h"
#include "tvl/Logging/LoggingManager.h"

using Poker::gui::CGameDataHelperBase;
using tabletest::ModelFixture;

namespace {

std::string logText() {
    return tvl::base::logging::CLoggingManager::instance().getStartupBufferText().c_str();
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Walks until the store has nothing newer; returns the event types seen.
std::vector<std::int32_t> walk(CGameDataHelperBase& helper, std::size_t limit) {
    std::vector<std::int32_t> types;
    for (std::size_t i = 0; i < limit && helper.moveToNextStep(); ++i) {
        types.push_back(helper.m_step.m_event.type);
        helper.applyStepAfterState();
    }
    return types;
}

}  // namespace

TEST(GameDataHelperBase, StartsOnTheNewestGameAndCatchesUpWithTheStore) {
    ModelFixture f;
    f.playHand(8, 3);
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    EXPECT_EQ(8u, helper.m_cursor.gameId);
    EXPECT_TRUE(helper.m_cursor.isLiveGame);
    EXPECT_EQ(3u, helper.m_seatValues.size());
    EXPECT_EQ(~std::uint64_t(0), helper.m_prevRoundN);
    EXPECT_EQ(-1, helper.m_tournamentLevel);
    EXPECT_EQ(2u, helper.m_delaySeconds);

    // At most the last event of the newest snapshot, then the snapshot
    // itself, then only "past the newest" steps.
    const std::vector<std::int32_t> types = walk(helper, 6);
    ASSERT_EQ(6u, types.size());
    EXPECT_LE(types.size() - 4, 2u);
    for (std::size_t i = types.size() - 3; i < types.size(); ++i)
        EXPECT_EQ(CGameDataHelperBase::kStepPastNewest, types[i]) << i;
    EXPECT_EQ(8u, helper.drawingState().gameId);
    EXPECT_EQ(f.model.games().getLatestGameState(8, false)->tableState, helper.drawingState().tableState);
    // The hand's end is the cursor on a stored snapshot of a finished table.
    const std::size_t snapshots = f.model.games().getSnapshotCount(8);
    helper.m_cursor.snapshotIdx = snapshots - 1;
    EXPECT_TRUE(helper.isCursorAtHandEnd());
    helper.m_cursor.snapshotIdx = 0;
    EXPECT_FALSE(helper.isCursorAtHandEnd());
    helper.m_cursor.snapshotIdx = snapshots;
    EXPECT_FALSE(helper.isCursorAtHandEnd());
}

TEST(GameDataHelperBase, ANewHandIsShownFromItsStartAfterAReset) {
    ModelFixture f;
    f.playHand(8, 3);
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    walk(helper, 4);
    f.playHand(9, 3);
    ASSERT_EQ(9u, helper.newestGameId());
    helper.resetCursor(9);
    ASSERT_TRUE(helper.moveToNextStep());
    EXPECT_EQ(CGameDataHelperBase::kStepOntoSnapshot, helper.m_step.m_event.type);
    helper.applyStepAfterState();
    EXPECT_EQ(9u, helper.drawingState().gameId);
    // The previous hand number is the game before this one at the table.
    EXPECT_EQ(8u, helper.getPreviousGameId());
}

TEST(GameDataHelperBase, AStepWithAnotherSeatCountIsRefusedAndLoggedOnce) {
    ModelFixture f;
    f.playHand(8, 3);
    CGameDataHelperBase helper(f.table(6), 0, &f.model, false, false);
    const std::string marker = "moveToNextStep: incorrect number of seats for table #50";
    const std::size_t before = count(logText(), marker);
    EXPECT_FALSE(helper.moveToNextStep());
    EXPECT_EQ(before + 1, count(logText(), marker));
    // The drawing state stays a fresh one of the table's own seat count.
    EXPECT_EQ(6u, helper.drawingState().seats.size());
}

TEST(GameDataHelperBase, RebindingFollowsSeatCountAndGameTypeRules) {
    ModelFixture f;
    struct Case {
        const char* name;
        std::uint32_t tableId;
        std::uint64_t seats;
        std::int32_t currentGT;
        std::int32_t newGT;
        bool accepted;
    } const cases[] = {
        {"same table, new record", 50, 6, 72, 72, true},
        {"other table alike", 51, 6, 72, 72, true},
        {"other seat count", 51, 9, 72, 72, false},
        {"other game type", 51, 6, 72, 79, false},
        {"from a mixed table", 51, 6, 35, 35, false},
    };
    for (const Case& c : cases) {
        Poker::CTableInfo current = f.table(6);
        current.GT = c.currentGT;
        CGameDataHelperBase helper(current, 0, &f.model, false, false);
        helper.m_clientGameId = 77;
        Poker::CTableInfo next = f.table(c.seats);
        next.tableId = c.tableId;
        next.GT = c.newGT;
        next.blindsBig = 40;
        EXPECT_EQ(c.accepted, helper.setTable(next, 0)) << c.name;
        EXPECT_EQ(c.accepted ? c.tableId : 50u, helper.tableInfo().tableId) << c.name;
        EXPECT_EQ(c.accepted ? 40 : 2, helper.tableInfo().blindsBig) << c.name;
        // Only a move to another table starts the per-table values afresh.
        EXPECT_EQ(c.accepted && c.tableId != 50 ? 0u : 77u, helper.m_clientGameId) << c.name;
    }
}

TEST(GameDataHelperBase, AMixedTableKeepsTheGameItPlaysOnARecordUpdate) {
    ModelFixture f;
    Poker::CTableInfo current = f.table(6);
    current.GT = 79;
    current.PType = 'P';
    CGameDataHelperBase helper(current, 0, &f.model, false, false);
    Poker::CTableInfo next = f.table(6);
    next.GT = Poker::CTableInfoPermanent::kMixedGameType;
    next.PType = 'L';
    next.name = "renamed";
    EXPECT_TRUE(helper.setTable(next, 0));
    EXPECT_EQ(79, helper.tableInfo().GT);
    EXPECT_EQ('P', helper.tableInfo().PType);
    EXPECT_EQ(std::string("renamed"), helper.tableInfo().name.c_str());
}

TEST(GameDataHelperBase, DrawingStateRoundsAndPrivateCopies) {
    ModelFixture f;
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    auto shared = std::make_shared<Poker::CClientGameState>(3);
    shared->roundN = 4;
    helper.setDrawingState(shared);
    EXPECT_EQ(0u, helper.m_prevRoundN);
    auto sameRound = std::make_shared<Poker::CClientGameState>(3);
    sameRound->roundN = 4;
    helper.setDrawingState(sameRound);
    EXPECT_EQ(0u, helper.m_prevRoundN);

    // A private copy leaves the shared state as the store holds it.
    Poker::CClientGameStateBase* own = helper.mutableDrawingState();
    own->roundN = 9;
    EXPECT_EQ(4u, sameRound->roundN);
    EXPECT_EQ(9u, helper.drawingState().roundN);
}

TEST(GameDataHelperBase, RummyTablesStartWithRummyStates) {
    ModelFixture f;
    for (std::int32_t gameType : {65, 86, 87, 72}) {
        Poker::CTableInfo table = f.table(4);
        table.GT = gameType;
        CGameDataHelperBase helper(table, 0, &f.model, false, false);
        const bool rummy = dynamic_cast<const Poker::CRummyClientGameState*>(&helper.drawingState()) != nullptr;
        EXPECT_EQ(gameType != 72, rummy) << gameType;
        EXPECT_EQ(4u, helper.drawingState().seats.size());
    }
}

TEST(GameDataHelperBase, ClientInHandAndTheOneShotDelay) {
    ModelFixture f;
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(3);
    state->tableState = 2;
    state->clientIdx = 1;
    state->seats[1].status = Poker::SEAT_DEALT;
    EXPECT_TRUE(helper.isClientInHand(*state, false));
    state->seats[1].status = Poker::SEAT_DEALT | Poker::SEAT_AWAY;
    EXPECT_FALSE(helper.isClientInHand(*state, false));
    state->seats[1].status = Poker::SEAT_DEALT;
    state->tableState = 0;
    EXPECT_FALSE(helper.isClientInHand(*state, false));
    state->tableState = 2;
    state->clientIdx = 255;
    EXPECT_FALSE(helper.isClientInHand(*state, false));

    EXPECT_FALSE(helper.isDelayElapsed());
    helper.m_delayArmed = true;
    helper.m_delayStart = CGameDataHelperBase::nowMicroseconds() - 3000000;
    EXPECT_TRUE(helper.isDelayElapsed());
    EXPECT_FALSE(helper.isDelayElapsed());
}

TEST(GameDataHelperBaseQuestions, TurnTime) {
    ModelFixture f;
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    struct Case {
        std::int32_t margin;
        std::int32_t minimal;
        std::uint32_t timeBank;
        std::uint32_t activeFlags;
        std::int32_t expected;
    } const cases[] = {
        {0, 0, 0, 0, 15000},
        {500, 0, 0, 0, 14500},
        {500, 0, 30, Poker::SEAT_U | Poker::SEAT_I, 15500},
        {500, 0, 30, Poker::SEAT_U, 15000},  // on the time bank, not in it: unchanged
        {500, 0, 30, 0, 14500},
        {500, 16000, 0, 0, 0},
        {500, 16000, 30, 0, 14500},  // a time bank keeps a short turn
    };
    for (const Case& c : cases) {
        apptest::CProductSwitches switches;
        switches.set("decreaseRemainingSecondsOnMilliseconds", c.margin).set("minimalPlayerTurnMilliseconds", c.minimal);
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
        state->secPerMove = 15;
        state->secTimeBank = c.timeBank;
        state->activeIdx = 1;
        state->seats[1].status = c.activeFlags;
        helper.setDrawingState(state);
        EXPECT_EQ(c.expected, helper.getTurnTimeMs()) << c.margin << " " << c.minimal << " " << c.activeFlags;
    }
}

TEST(GameDataHelperBaseQuestions, SeatsTimersBlindsAndCallTime) {
    ModelFixture f;
    Poker::CTableInfo table = f.table(3);
    table.blindsSmall = 5;
    table.blindsBig = 10;
    CGameDataHelperBase helper(table, 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
    state->clientIdx = 2;
    state->pausedSec = 30;
    state->seats[1].secondCards.addCard(12);
    helper.setDrawingState(state);

    EXPECT_TRUE(helper.isClientSeat(2));
    EXPECT_FALSE(helper.isClientSeat(1));
    EXPECT_FALSE(helper.isClientSeat(255));
    EXPECT_EQ(1u, helper.getPlayerCards(1).count());
    EXPECT_EQ(0u, helper.getPlayerCards(255).count());
    EXPECT_THROW(helper.getPlayerCards(3), std::out_of_range);

    // The turn runs down from its total and stops at zero.
    helper.m_actionTimeTotalMs = 5000;
    helper.m_actionTimerStart = CGameDataHelperBase::nowMicroseconds() - 2000000;
    const std::uint32_t elapsed = helper.updateActionTimeLeft();
    EXPECT_GE(elapsed, 2000u);
    EXPECT_LE(helper.m_actionTimeLeftMs, 3000);
    EXPECT_GT(helper.m_actionTimeLeftMs, 2000);
    helper.m_actionTimerStart = CGameDataHelperBase::nowMicroseconds() - 9000000;
    helper.updateActionTimeLeft();
    EXPECT_EQ(0, helper.m_actionTimeLeftMs);

    helper.m_pauseStart = std::time(nullptr) - 10;
    EXPECT_NEAR(20, helper.getPauseSecondsLeft(), 1);
    helper.m_pauseStart = std::time(nullptr) - 100;
    EXPECT_EQ(0, helper.getPauseSecondsLeft());

    // Cash tables take their own blinds; tournaments the level in force.
    helper.m_tournamentLevelState.currentBlind = 50;
    EXPECT_EQ(helper.gameParams().m_smallBlind, helper.getCurrentSmallBlind());
    Poker::CTableInfo tournament = table;
    tournament.tour = 77;
    CGameDataHelperBase inTournament(tournament, 0, &f.model, false, false);
    EXPECT_EQ(inTournament.gameParams().m_bigBlind, inTournament.getCurrentBigBlind());
    inTournament.m_tournamentLevelState.currentBlind = 50;
    inTournament.m_tournamentLevelState.currentBigBlind = 100;
    EXPECT_EQ(50, inTournament.getCurrentSmallBlind());
    EXPECT_EQ(100, inTournament.getCurrentBigBlind());

    struct Case {
        std::uint64_t callTime;
        std::uint32_t flags;
        std::int32_t gameType;
        bool available;
    } const cases[] = {
        {30, 0, 72, true}, {0, 0, 72, false}, {30, 0x100, 72, false}, {30, 0x400, 72, false},
        {30, 0, 65, false}, {30, 0, 78, false}, {30, 0, 93, true},
    };
    for (const Case& c : cases) {
        Poker::CTableInfo t = f.table(3);
        t.callTimeSec = c.callTime;
        t.tableFlags = c.flags;
        t.GT = c.gameType;
        CGameDataHelperBase h(t, 0, &f.model, false, false);
        EXPECT_EQ(c.available, h.isCallTimeAvailable()) << c.callTime << " " << c.flags << " " << c.gameType;
    }
}

TEST(GameDataHelperBaseQuestions, PlayersLevelsAndBounties) {
    ModelFixture f;
    Poker::CTableInfo table = f.table(3);
    table.tour = 77;
    Poker::CTournamentInfoEx tournament;
    tournament.id = 77;
    tournament.bnty_useBounty = true;
    tournament.bnty_bountyValue = 300;
    tournament.bnty_useKnockout = true;
    tournament.bnty_useProgressiveKnockout = true;
    tournament.bnty_progressiveKnockoutPart = 0.5;
    f.model.tournaments().updateTournamentInfoEx(tournament);

    auto player = [](std::uint32_t id, std::uint64_t entry, std::uint64_t entries, std::uint32_t rate) {
        Poker::CTablePlayerInfo p;
        p.playerId = id;
        p.playerEntryIdx = entry;
        p.entryCnt = entries;
        p.playerRate = rate;
        p.bntyKnockoutReward = 1001;
        return p;
    };
    Poker::CTablePlayerInfo first = player(101, 0, 2, 4);
    Poker::CTablePlayerInfo second = player(101, 1, 2, 5);
    second.bounty = true;
    f.model.tables().updateTable(table);
    f.model.tables().setTablePlayers(ModelFixture::kTable, {first, second, player(102, 3, 2, 6)});
    f.model.tables().setTableWaitList(ModelFixture::kTable, {player(200, 0, 1, 9)});

    CGameDataHelperBase helper(table, 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
    state->seats[0].playerEntryIdx = 1;  // player 101 sits here with his second entry
    helper.setDrawingState(state);

    EXPECT_EQ(5u, helper.findTablePlayer(101).playerRate);
    EXPECT_EQ(0u, helper.findTablePlayer(102).playerId) << "entry index beyond the player's entries";
    EXPECT_EQ(0u, helper.findTablePlayer(999).playerId);
    EXPECT_EQ(4u, helper.getPlayerLevel(101)) << "the first record of the player";
    EXPECT_EQ(9u, helper.getPlayerLevel(200)) << "from the waiting list";
    EXPECT_EQ(0u, helper.getPlayerLevel(999));

    EXPECT_TRUE(helper.hasPlayerBounty(101));
    // 300 bounty plus half of the knockout reward of 1001, truncated.
    EXPECT_EQ(800, helper.getPlayerBountyAmount(101));
    EXPECT_FALSE(helper.hasPlayerBounty(999));
    EXPECT_EQ(0, helper.getPlayerBountyAmount(999));
}

TEST(GameDataHelperBaseQuestions, TakingASeat) {
    ModelFixture f;
    CGameDataHelperBase helper(f.table(3), 0, &f.model, false, false);
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
    state->seats[0].playerId = 0;
    state->seats[1].status |= Poker::SEAT_T;
    helper.setDrawingState(state);
    EXPECT_TRUE(helper.canTakeSeat(0)) << "a free seat";
    EXPECT_TRUE(helper.canTakeSeat(1)) << "an occupied seat flagged T";
    EXPECT_FALSE(helper.canTakeSeat(2));
    EXPECT_FALSE(helper.canTakeSeat(255));
    EXPECT_THROW(helper.canTakeSeat(3), std::out_of_range);

    auto seated = std::make_shared<Poker::CClientGameState>(*state);
    seated->clientIdx = 2;
    helper.setDrawingState(seated);
    EXPECT_FALSE(helper.canTakeSeat(0)) << "the client sits already";

    Poker::CTableInfo tournament = f.table(3);
    tournament.tour = 5;
    CGameDataHelperBase inTournament(tournament, 0, &f.model, false, false);
    inTournament.setDrawingState(state);
    EXPECT_FALSE(inTournament.canTakeSeat(0));
}
