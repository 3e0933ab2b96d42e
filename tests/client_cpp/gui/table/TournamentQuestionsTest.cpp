// The helper's tournament, rebuy, shared-prize, club, country and call-time
// questions, answered from the data model's stores.

#include <gtest/gtest.h>

#include <memory>

#include "TableTestSupport.h"
#include "client_cpp/clientcore/app/ProductSwitches.h"
#include "common/datetime/DateTime.h"
#include "gui/table/GameDataHelperBase.h"

using Poker::gui::CGameDataHelperBase;
using tabletest::ModelFixture;

namespace {

constexpr std::uint32_t kTournament = 9;
constexpr std::uint32_t kRebuys = 1u << 12, kDoubleRebuys = 1u << 13;

struct TournamentTable : ::testing::Test {
    TournamentTable() : table(f.table(3)) {
        table.tour = kTournament;
        f.model.tables().updateTable(table);
        tournament.id = kTournament;
        tournament.state = 'R';
        tournament.flags = kRebuys | kDoubleRebuys;
        tournament.rebuyHiChipsAmountThreshold = 1000;
        f.model.tournaments().updateTournamentInfoEx(tournament);
        status.rebuyAllowedPersonal = true;
        f.model.tournaments().setPlayerInTournamentStatus(kTournament, 0, status);
    }
    // The client at seat 1 with the stack and bet given.
    std::unique_ptr<CGameDataHelperBase> helperWithClient(std::int64_t stack, std::int64_t bet,
                                                          std::uint32_t seatFlags = 0) {
        auto helper = std::make_unique<CGameDataHelperBase>(table, 0, &f.model, false, false);
        auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3));
        state->clientIdx = 1;
        state->activeIdx = 0;
        state->seats[1].stack = stack;
        state->seats[1].bet = bet;
        state->seats[1].status |= seatFlags;
        helper->setDrawingState(state);
        return helper;
    }
    void setStatus() { f.model.tournaments().setPlayerInTournamentStatus(kTournament, 0, status); }
    void setTournament() { f.model.tournaments().updateTournamentInfoEx(tournament); }

    ModelFixture f;
    Poker::CTableInfo table;
    Poker::CTournamentInfoEx tournament;
    Poker::cdm::CPlayerInTournamentStatus status;
};

}  // namespace

TEST_F(TournamentTable, RebuyNeedsThePersonalRightTheSeatAndFewChips) {
    EXPECT_TRUE(helperWithClient(900, 100)->isRebuyAvailable()) << "stack and bet at the threshold";
    EXPECT_FALSE(helperWithClient(901, 100)->isRebuyAvailable());
    EXPECT_FALSE(helperWithClient(10, 0, Poker::SEAT_RESERVED)->isRebuyAvailable());
    auto unseated = std::make_unique<CGameDataHelperBase>(table, 0, &f.model, false, false);
    EXPECT_FALSE(unseated->isRebuyAvailable()) << "the client sits nowhere";
    Poker::CTableInfo cash = table;
    cash.tour = 0;
    EXPECT_FALSE(CGameDataHelperBase(cash, 0, &f.model, false, false).isRebuyAvailable());
    status.rebuyAllowedPersonal = false;
    setStatus();
    EXPECT_FALSE(helperWithClient(10, 0)->isRebuyAvailable());
}

TEST_F(TournamentTable, DoubleRebuyCountsTheRebuysLeftOnlyWithALimit) {
    struct Case {
        std::uint32_t flags;
        std::uint32_t limit;
        std::uint32_t left;
        bool expected;
    } const cases[] = {
        {kRebuys | kDoubleRebuys, 3, 1, false},
        {kRebuys | kDoubleRebuys, 3, 2, true},
        {kRebuys | kDoubleRebuys, 0, 1, true},  // no limit: the count is ignored
        {kRebuys, 0, 5, false},                 // not a double-rebuy tournament
    };
    for (const Case& c : cases) {
        tournament.flags = c.flags;
        tournament.numRebuyAllowed = c.limit;
        setTournament();
        status.numberOfRebuyAllowed = c.left;
        setStatus();
        EXPECT_EQ(c.expected, helperWithClient(10, 0)->isDoubleRebuyAvailable())
            << c.flags << " " << c.limit << " " << c.left;
    }
}

TEST_F(TournamentTable, StateFinalTableAndCashDefaults) {
    auto helper = helperWithClient(10, 0);
    EXPECT_EQ(std::uint32_t('R'), helper->getTournamentState());
    EXPECT_EQ(kTournament, helper->getTournamentInfo().id);
    EXPECT_FALSE(helper->isFinalTournamentTable());
    status.finalTournamentTableId = ModelFixture::kTable;
    setStatus();
    EXPECT_TRUE(helper->isFinalTournamentTable());

    Poker::CTableInfo cash = table;
    cash.tour = 0;
    CGameDataHelperBase cashHelper(cash, 0, &f.model, false, false);
    EXPECT_EQ(std::uint32_t('A'), cashHelper.getTournamentState());
    EXPECT_EQ(0u, cashHelper.getTournamentInfo().id);
    EXPECT_FALSE(cashHelper.isFinalTournamentTable());
}

TEST_F(TournamentTable, RebuyWaitOfTheAwaitedPlayersOnly) {
    auto helper = helperWithClient(10, 0);
    EXPECT_EQ(0, helper->getRebuyWaitTotalMs());
    EXPECT_EQ(-1, helper->getRebuyWaitLeftMs(1));
    Poker::cdm::CAwaitingRebuyInfo info;
    info.tableId = ModelFixture::kTable;
    info.secondsLeft = 30;
    info.players[102] = {0};  // the player at seat 1, first entry
    info.players[103] = {4};  // another entry of the player at seat 2
    info.receivedAt = Poker::utcNowAsString();
    f.model.tournaments().setAwaitingRebuy(kTournament, info);
    EXPECT_EQ(30000, helper->getRebuyWaitTotalMs());
    const std::int32_t left = helper->getRebuyWaitLeftMs(1);
    EXPECT_TRUE(left <= 30000 && left >= 28000) << left;
    EXPECT_EQ(-1, helper->getRebuyWaitLeftMs(0)) << "not listed";
    EXPECT_EQ(-1, helper->getRebuyWaitLeftMs(2)) << "listed with another entry";
    EXPECT_EQ(-1, helper->getRebuyWaitLeftMs(255));
    EXPECT_THROW(helper->getRebuyWaitLeftMs(3), std::out_of_range);
}

TEST_F(TournamentTable, SharedPrizeOfferWaitsForTheClientsTurnAndRebuyDecision) {
    EXPECT_FALSE(helperWithClient(10, 0)->isSharedPrizeOfferAvailable()) << "nothing offered";
    status.sharedPrizeAvaliable = true;
    setStatus();
    EXPECT_TRUE(helperWithClient(10, 0)->isSharedPrizeOfferAvailable());
    EXPECT_FALSE(helperWithClient(10, 0, Poker::SEAT_AWAY)->isSharedPrizeOfferAvailable());

    // The client's turn hides it unless the product always shows it.
    auto turn = helperWithClient(2000, 0);
    auto state = std::make_shared<Poker::CClientGameState>(
        static_cast<const Poker::CClientGameState&>(turn->drawingState()));
    state->activeIdx = 1;
    state->availableActions = {1, 3};
    turn->setDrawingState(state);
    EXPECT_FALSE(turn->isSharedPrizeOfferAvailable());
    {
        apptest::CProductSwitches always;
        always.set("alwaysShowSharePrizePanel", true);
        EXPECT_TRUE(turn->isSharedPrizeOfferAvailable());
    }
    // A pending rebuy decision hides it while a rebuy is possible.
    status.awaitingPlayerRebuyAddonDecision = true;
    setStatus();
    EXPECT_FALSE(helperWithClient(10, 0)->isSharedPrizeOfferAvailable());
    EXPECT_TRUE(helperWithClient(5000, 0)->isSharedPrizeOfferAvailable());
}

TEST(GameDataHelperBaseQuestions, CountryCallTimeAndClubManager) {
    ModelFixture f;
    Poker::CTableInfo table = f.table(3);
    table.callTimeSec = 60;
    table.club = 4;
    f.model.tables().updateTable(table);
    Poker::CTablePlayerInfo player;
    player.playerId = 101;
    player.entryCnt = 1;
    player.playerCountryId = 7;
    f.model.tables().setTablePlayers(ModelFixture::kTable, {player});
    Poker::CCountryInfo country;
    country.id = 7;
    country.name = "Seven";
    f.model.countries().setCountries({country});

    CGameDataHelperBase helper(table, 0, &f.model, false, false);
    helper.setDrawingState(std::make_shared<Poker::CClientGameState>(ModelFixture::state(8, 2, 3)));
    EXPECT_STREQ("Seven", helper.getPlayerCountry(101).name.c_str());
    EXPECT_EQ(0u, helper.getPlayerCountry(999).id);

    struct Case {
        std::uint32_t playerId;
        std::int32_t callTime;
        std::int64_t price;
        bool running;
    } const cases[] = {
        {101, 10, 5, true}, {101, 60, 5, false},  // the table's call time used up
        {101, 0, 5, false}, {101, 10, 0, false}, {999, 10, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.running, helper.isCallTimeRunning(c.playerId, c.callTime, c.price))
            << c.playerId << " " << c.callTime << " " << c.price;

    EXPECT_FALSE(helper.isClientClubManager()) << "not logged in";
    f.model.credentials().setAuthorised(true);
    EXPECT_FALSE(helper.isClientClubManager()) << "the club is unknown";
    Poker::CClubInfo club;
    club.id = 4;
    for (char role : {'M', 'O', 'P', 'X'}) {
        club.playerRole = role;
        f.model.clubs().setClub(club);
        EXPECT_EQ(role == 'M' || role == 'O', helper.isClientClubManager()) << role;
    }
    f.model.playerData().setPlayerId(101);
    EXPECT_EQ(101u, helper.getPlayerId());
}

TEST_F(TournamentTable, TurnTimeLeftOfTheActingSeatAndOfOthers) {
    auto helper = helperWithClient(500, 0);
    Poker::CClientGameStateBase* state = helper->mutableDrawingState();
    state->secPerMove = 20;
    state->seats[2].seatValue = 5;
    state->receivedAt = Poker::dateTimeAdd(Poker::utcNowAsString(), -3);
    helper->m_actionTimeLeftMs = 7000;
    // The acting seat (and no seat) answers the running turn.
    EXPECT_EQ(7000, helper->getActionTimeLeftMs(0));
    EXPECT_EQ(7000, helper->getActionTimeLeftMs(255));
    // Another seat: the turn less its counted seconds and the time since the state came.
    const std::int32_t other = helper->getActionTimeLeftMs(2);
    EXPECT_LE(other, 12000);
    EXPECT_GE(other, 11000);
    EXPECT_THROW(helper->getActionTimeLeftMs(7), std::out_of_range);

    // The client's turn needs the seat to act, actions offered and time left.
    EXPECT_FALSE(helper->isClientTurnWithTimeLeft()) << "seat 0 acts";
    state->activeIdx = 1;
    EXPECT_FALSE(helper->isClientTurnWithTimeLeft()) << "no action offered";
    state->availableActions.insert(3);
    EXPECT_TRUE(helper->isClientTurnWithTimeLeft());
    helper->m_actionTimeLeftMs = 0;
    EXPECT_FALSE(helper->isClientTurnWithTimeLeft());
}

TEST_F(TournamentTable, CurrentBlindsFallBackToTheStoredLevel) {
    auto helper = helperWithClient(500, 0);
    Poker::cdm::CTournamentExtraInfo level;
    level.currentBlind = 40;
    level.currentBigBlind = 80;
    f.model.tournaments().setTournamentExtraInfo(kTournament, level);
    EXPECT_EQ(40, helper->getCurrentSmallBlind());
    EXPECT_EQ(80, helper->getCurrentBigBlind());
    helper->m_tournamentLevelState.currentBlind = 50;
    helper->m_tournamentLevelState.currentBigBlind = 100;
    EXPECT_EQ(50, helper->getCurrentSmallBlind()) << "the helper's own level first";
    EXPECT_EQ(100, helper->getCurrentBigBlind());
}
