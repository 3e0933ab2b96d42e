// The game-state handler: states of a table reach the game-state store, the
// table's players and summary follow them, and the player's sitting down is
// announced once.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 100;
constexpr std::uint32_t kSeatedMe = 500;

struct SeatSpec {
    std::uint32_t playerId;
    const char* nick;
    std::int64_t stack;
    std::uint32_t status;
};

std::shared_ptr<CMessage> gameState(std::uint32_t gameId, std::int32_t tableState, std::uint64_t clientIdx,
                                    const std::vector<SeatSpec>& seats) {
    Poker::CClientGameState state(6);
    state.tableId = kTable;
    state.gameId = gameId;
    state.tableState = tableState;
    state.clientIdx = clientIdx;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        state.seats[i].playerId = seats[i].playerId;
        state.seats[i].nick = CStringUtf8(seats[i].nick);
        state.seats[i].stack = seats[i].stack;
        state.seats[i].status = seats[i].status;
        state.seats[i].entryCount = 1;
    }
    auto message = Poker::CMessageFactory::instance().createInstance(22);
    Poker::cdm::setRecordField(*message, "gameState", state);
    return message;
}

class GameStateHandlerTest : public ::testing::Test {
protected:
    GameStateHandlerTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {
        model.playerData().setPlayerId(kSeatedMe);
    }

    void receive(const std::shared_ptr<CMessage>& message) {
        model.dispatcher().handleMessage(model.lobby(), message);
        log.drain();
    }

    std::size_t since(std::size_t from, std::uint32_t kind) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < log.all().size(); ++i)
            n += log.all()[i]->getKind() == kind ? 1 : 0;
        return n;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(GameStateHandlerTest, FirstStateFillsTheTableAndLaterEqualStatesOnlyUpdateTheGame) {
    receive(gameState(1, 3, 255, {{1, "ann", 100, 0}, {2, "bob", 300, 0}}));
    EXPECT_EQ(kTable, model.tables().getTableInfoPermanent(kTable).tableId);
    ASSERT_EQ(2u, model.tables().getTablePlayers(kTable).size());
    const Poker::CTableInfoState summary = model.tables().getTableInfoState(kTable);
    EXPECT_EQ(100, summary.cash1);
    EXPECT_EQ(300, summary.cash2);
    EXPECT_EQ(200, summary.cash3);
    EXPECT_EQ(2u, summary.plrs);
    EXPECT_EQ(1u, since(0, Poker::cdm::ntTableUpdated));
    EXPECT_EQ(1u, since(0, Poker::cdm::ntGameUpdated));
    EXPECT_TRUE(model.isTableRequestPending(14, kTable));

    const std::size_t mark = log.all().size();
    receive(gameState(1, 3, 255, {{1, "ann", 100, 0}, {2, "bob", 300, 0}}));
    EXPECT_EQ(1u, since(mark, Poker::cdm::ntGameUpdated));
    EXPECT_EQ(0u, since(mark, Poker::cdm::ntTableUpdated));
}

TEST_F(GameStateHandlerTest, AClosedTableTakesItsGamesAlong) {
    receive(gameState(1, 3, 255, {{1, "ann", 100, 0}, {2, "bob", 300, 0}}));
    receive(gameState(2, 1, 255, {{1, "ann", 40, Poker::SEAT_DEALT}, {2, "bob", 300, 0}}));
    ASSERT_EQ(2u, model.games().getGameCount());
    ASSERT_EQ(2u, model.tables().getTableGames(kTable).size());
    auto closed = cdmtest::make("TableClosed");
    Poker::cdm::setField(*closed, "tableId", kTable);
    receive(closed);
    EXPECT_EQ(0u, model.games().getGameCount());
    EXPECT_TRUE(model.tables().getTableGames(kTable).empty());
    EXPECT_FALSE(model.games().getLatestGameState(2, false));
}

TEST_F(GameStateHandlerTest, DealtPlayersKeepTheirStoredCashDuringTheHand) {
    receive(gameState(1, 3, 255, {{1, "ann", 100, 0}, {2, "bob", 300, 0}}));
    receive(gameState(2, 1, 255, {{1, "ann", 40, Poker::SEAT_DEALT}, {2, "bob", 300, 0}}));
    EXPECT_EQ(100, model.tables().getTablePlayers(kTable)[0].cash);
    receive(gameState(2, 3, 255, {{1, "ann", 40, Poker::SEAT_DEALT}, {2, "bob", 300, 0}}));
    EXPECT_EQ(40, model.tables().getTablePlayers(kTable)[0].cash);
}

TEST_F(GameStateHandlerTest, ThePlayerSittingDownIsAnnouncedOnce) {
    receive(gameState(1, 0, 255, {{1, "ann", 100, 0}}));
    const std::size_t mark = log.all().size();
    receive(gameState(1, 0, 1, {{1, "ann", 100, 0}, {kSeatedMe, "me", 500, 0}}));
    receive(gameState(1, 0, 1, {{1, "ann", 100, 0}, {kSeatedMe, "me", 500, 0}}));
    ASSERT_EQ(1u, since(mark, Poker::cdm::ntPlayerSeated));
    for (std::size_t i = mark; i < log.all().size(); ++i) {
        const auto& n = *log.all()[i];
        if (n.getKind() != Poker::cdm::ntPlayerSeated)
            continue;
        EXPECT_EQ(kTable, n.getObjectId());
        EXPECT_EQ(1, n.getIntParam());
        EXPECT_EQ(0, n.getIntProperty("isRealSitdown"));
    }
    // A reserved seat is no sitting down.
    CClientDataModel other(CStringUtf8(), CStringUtf8(), false);
    cdmtest::CNotificationLog otherLog(other);
    other.dispatcher().handleMessage(other.lobby(),
                                     gameState(1, 0, 0, {{kSeatedMe, "me", 500, Poker::SEAT_RESERVED}}));
    otherLog.drain();
    EXPECT_EQ(0u, otherLog.count(Poker::cdm::ntPlayerSeated));
}

TEST_F(GameStateHandlerTest, AClientSeatOutsideTheSeatsFailsOnlyThatMessage) {
    receive(gameState(1, 0, 9, {{1, "ann", 100, 0}}));
    EXPECT_EQ(0u, log.count(Poker::cdm::ntPlayerSeated));
    receive(gameState(2, 3, 255, {{1, "ann", 100, 0}}));
    EXPECT_GE(log.count(Poker::cdm::ntGameUpdated), 1u);
}

}  // namespace
