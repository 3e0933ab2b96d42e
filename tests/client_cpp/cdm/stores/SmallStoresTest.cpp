// The small stores of the data model: server addresses and the servers
// store, session figures, tournament subscriptions, player-table searches
// and the player data store.

#include <gtest/gtest.h>

#include "StoresTestSupport.h"
#include "cdm/stores/IdListStore.h"
#include "cdm/stores/PlayerDataStore.h"
#include "cdm/stores/ServerAddress.h"
#include "cdm/stores/ServersStore.h"
#include "cdm/stores/SessionCredentials.h"
#include "cdm/stores/TournamentSubscriptionRegistry.h"

using Poker::cdm::CServerAddress;
using storestest::FrozenClock;
using storestest::str;

TEST(ServerAddress, EmptinessEqualityAndText) {
    struct Case {
        const char* host;
        std::uint32_t port;
        const char* uri;
        bool empty;
        const char* text;
    } cases[] = {
        {"", 20001, "wss://x", true, ":20001 wsURI=wss://x"},
        {"h", 0, "", true, "h:0"},
        {"h", 20001, "", false, "h:20001"},
        {"h", 20001, "u", false, "h:20001 wsURI=u"},
    };
    for (const Case& c : cases) {
        CServerAddress a(c.host, c.port, c.uri);
        EXPECT_EQ(c.empty, a.isEmpty()) << c.text;
        EXPECT_EQ(c.text, str(a.toString()));
    }
    EXPECT_TRUE(CServerAddress().isEmpty());
    EXPECT_NE(CServerAddress("h", 1, "a"), CServerAddress("h", 1, "b"));
    EXPECT_EQ(CServerAddress("h", 1, "a"), CServerAddress("h", 1, "a"));
}

TEST(ServersStore, LobbyEntryIsRefreshedNotDuplicated) {
    FrozenClock clock("2026-01-01 10:00:00");
    Poker::cdm::CServersStore store;
    EXPECT_EQ(0u, store.getLobbyServer().address.port);
    EXPECT_TRUE(store.getLobbyServer().name.empty());

    store.updateServer(Poker::CServerInfo(), "lobby", CServerAddress("a", 1, ""));
    store.setConnectionState(CServerAddress("a", 1, ""), 4);
    clock.set("2026-01-01 10:05:00");
    store.updateServer(Poker::CServerInfo(), "lobby", CServerAddress("b", 2, ""));

    Poker::cdm::CServerEntry lobby = store.getLobbyServer();
    EXPECT_EQ("b", str(lobby.address.host));
    EXPECT_EQ("2026-01-01 10:05:00", str(lobby.updateTime));
    EXPECT_EQ(4, lobby.connectionState) << "a refresh keeps the reported state";

    // Same host and port but another URI is another endpoint.
    EXPECT_TRUE(store.findServerByAddress(CServerAddress("b", 2, "ws")).name.empty());
    store.setConnectionState(CServerAddress("zz", 9, ""), 3);
    EXPECT_EQ(4, store.getLobbyServer().connectionState);

    Poker::CServerInfo other;
    other.id = 7;
    store.updateServer(other, "game", CServerAddress("c", 3, ""));
    store.removeAllButLobby();
    EXPECT_EQ(0u, store.findServerById(7).server.id);
    EXPECT_EQ("lobby", str(store.getLobbyServer().name));
}

TEST(SessionCredentials, SessionClockTotalsAndLobbyFigures) {
    FrozenClock clock("2026-03-01 12:00:00");
    Poker::cdm::CSessionCredentials session;
    EXPECT_EQ(0, session.getSessionSeconds());
    EXPECT_EQ(0, session.getServerUpTime());

    session.markLoggedIn();
    clock.set("2026-03-01 12:01:30");
    EXPECT_EQ(90, session.getSessionSeconds());
    session.markLoggedIn();  // a reconnection keeps the clock running
    EXPECT_EQ(90, session.getSessionSeconds());

    EXPECT_FALSE(session.hasInitialTotal(1));
    session.setInitialTotal(1, 500);
    EXPECT_EQ(500, session.getInitialTotal(1));

    Poker::cdm::CLobbyState state;
    state.upTime = 3600;
    state.activePlayers = 12;
    state.lobbyStatDetails.resize(2);
    session.setLobbyState(state);
    clock.set("2026-03-01 12:01:40");
    EXPECT_EQ(3610, session.getServerUpTime());

    session.setLobbyConnected(true);
    session.resetConnectionState();
    EXPECT_FALSE(session.isLobbyConnected());
    EXPECT_EQ(0, session.getLobbyState().activePlayers);
    EXPECT_EQ(2u, session.getLobbyState().lobbyStatDetails.size());
    EXPECT_EQ(100, session.getSessionSeconds()) << "a closed connection keeps the session";

    session.resetSession();
    EXPECT_EQ(0, session.getSessionSeconds());
    EXPECT_FALSE(session.hasInitialTotal(1));
}

TEST(TournamentSubscriptionRegistry, LastRequesterRemovesTheTournament) {
    Poker::cdm::CTournamentSubscriptionRegistry registry;
    registry.addRequester(5, 1);
    registry.addRequester(5, 1);
    registry.addRequester(5, 2);
    registry.removeRequester(5, 3);
    EXPECT_TRUE(registry.hasTournament(5));
    registry.removeRequester(5, 1);
    EXPECT_TRUE(registry.hasTournament(5));
    registry.removeRequester(5, 2);
    EXPECT_FALSE(registry.hasTournament(5));
    registry.removeRequester(6, 1);
    EXPECT_FALSE(registry.hasTournament(6));
}

TEST(IdListStore, AnswersMergeSeatsWithoutRepeats) {
    Poker::cdm::CIdListStore store;
    store.addEntry(10);
    store.addEntry(11);
    Poker::cdm::CPlayerTablesEntry waiting = store.getEntry(10);
    EXPECT_EQ(0u, waiting.playerId);
    EXPECT_TRUE(waiting.tables.empty());
    EXPECT_EQ(99u, store.getEntry(99).requestId);

    store.updateEntry(10, 7, {{100, 0}, {100, 1}, {100, 1}, {200, 0}});
    store.updateEntry(11, 7, {{100, 2}, {300, 0}});
    store.updateEntry(12, 7, {{400, 0}});  // no such request

    Poker::cdm::CPlayerTablesEntry answer = store.getEntry(10);
    ASSERT_EQ(2u, answer.tables.size());
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1}), answer.tables[0].playerEntryIdxs);

    Poker::cdm::CPlayerTablesEntry merged = store.getEntriesOfPlayer(7);
    ASSERT_EQ(3u, merged.tables.size());
    EXPECT_EQ(100u, merged.tables[0].tableId);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), merged.tables[0].playerEntryIdxs);
    EXPECT_EQ(300u, merged.tables[2].tableId);

    store.addEntry(13);
    store.removeAnswered();
    EXPECT_EQ(0u, store.getEntry(10).playerId);
    EXPECT_TRUE(store.getEntry(10).tables.empty());
}

TEST(PlayerDataStore, BalancesAndTableStacks) {
    FrozenClock clock("2026-05-05 05:05:05");
    Poker::cdm::CPlayerDataStore store;
    EXPECT_EQ(0, store.getBalance(1));
    store.setTableStacks(1, 300);
    EXPECT_EQ(0, store.getBalance(1));
    EXPECT_EQ(300, store.getTableStacks(1));
    EXPECT_EQ("2026-05-05 05:05:05", str(store.getTableStacksTime(1)));

    store.setBalance(2, 1000);
    EXPECT_EQ("0000-00-00 00:00:00", str(store.getTableStacksTime(2)));
    clock.set("2026-05-05 06:00:00");
    store.setTableStacks(2, 50);
    EXPECT_EQ("2026-05-05 06:00:00", str(store.getTableStacksTime(2)));
    EXPECT_EQ(1050, store.getBalanceWithTableStacks(2));
}

TEST(PlayerDataStore, FeaturesReplaceInPlaceAndPermissionsSurviveTheEndOfAuthorisation) {
    Poker::cdm::CPlayerDataStore store;
    EXPECT_TRUE(store.hasPermission(91));
    EXPECT_FALSE(store.hasPermission(108));

    Poker::CPlayerFeatureInfo a, b, a2;
    a.FT = 'O';
    a.param = 1;
    b.FT = 'R';
    a2.FT = 'O';
    a2.param = 2;
    store.setPlayerFeature(a);
    store.setPlayerFeature(b);
    store.setPlayerFeature(a2);
    Poker::CPlayerFeatureInfo out;
    ASSERT_TRUE(store.getPlayerFeature('O', out));
    EXPECT_EQ(2u, out.param);
    EXPECT_FALSE(store.getPlayerFeature('Z', out));

    Poker::CPlayerStatisticInfo stat;
    stat.GT = 'H';
    stat.statisticType = 'A';
    stat.vpip = 33;
    store.setPlayerStatistic(stat);
    Poker::CPlayerStatisticInfo statOut;
    ASSERT_TRUE(store.getPlayerStatistic('H', 'A', statOut));
    EXPECT_EQ(33u, statOut.vpip);
    statOut.vpip = 1;
    EXPECT_FALSE(store.getPlayerStatistic('H', 'B', statOut));
    EXPECT_EQ(1u, statOut.vpip) << "a miss leaves the output alone";

    store.setPermissions({7, 7, 200});
    store.setPlayerId(42);
    store.setBalance(1, 5);
    store.clear();
    EXPECT_EQ(0u, store.getPlayerId());
    EXPECT_EQ(0, store.getBalance(1));
    EXPECT_FALSE(store.getPlayerFeature('O', out));
    EXPECT_TRUE(store.hasPermission(200));
    EXPECT_FALSE(store.hasPermission(91));

    store.setPermissions({});
    EXPECT_FALSE(store.hasPermission(200));
}
