// The tournaments store: list updates that never move a known tournament
// backwards, flags kept while it runs, closing, shoot-out rounds, prize
// places, players and the countdowns of entry statuses.

#include <gtest/gtest.h>

#include <ctime>

#include "StoresTestSupport.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/TournamentsStore.h"

using Poker::CTournamentInfo;
using Poker::CTournamentInfoEx;
using Poker::cdm::CTournamentsStore;
using storestest::FrozenClock;
using storestest::str;

namespace {

CTournamentInfo listed(std::uint32_t id, std::int32_t state, std::uint32_t flags = 0) {
    CTournamentInfo info;
    info.id = id;
    info.state = state;
    info.flags = flags;
    return info;
}

CTournamentInfoEx extended(std::uint32_t id, std::int32_t state, std::uint32_t flags = 0) {
    CTournamentInfoEx info;
    info.id = id;
    info.state = state;
    info.flags = flags;
    return info;
}

Poker::CPlayerInTournamentInfo entry(std::uint32_t player, std::uint64_t idx, std::int32_t kind = 1) {
    Poker::CPlayerInTournamentInfo p;
    p.id = player;
    p.plEntryIdx = idx;
    p.updateKind = kind;
    return p;
}

}  // namespace

TEST(TournamentsStore, ListStateNeverMovesBackOnceTheExtendedInfoIsKnown) {
    struct Case {
        const char* name;
        std::int32_t stored;
        std::int32_t received;
        std::int32_t expected;
    } cases[] = {
        {"running stays running", 'R', 'G', 'R'},
        {"cancelled always passes", 'R', 'C', 'C'},
        {"unfinished has no rank", 'R', 'U', 'U'},
        {"forwards passes", 'G', 'R', 'R'},
    };
    for (const Case& c : cases) {
        CTournamentsStore store(nullptr);
        store.updateTournamentInfoEx(extended(1, c.stored));
        store.closeTournament(1);
        store.updateTournament(listed(1, c.received));
        EXPECT_EQ(c.expected, store.getTournamentInfo(1).state) << c.name;
        EXPECT_EQ(1u, store.getTournaments().size()) << c.name << ": closed is cleared anyway";
    }
    CTournamentsStore store(nullptr);
    store.updateTournament(listed(2, 'R'));
    store.updateTournament(listed(2, 'G'));
    EXPECT_EQ('G', store.getTournamentInfo(2).state) << "without extended info the list wins";
}

TEST(TournamentsStore, FlagsAndTicketNameKeptWhileRunning) {
    CTournamentsStore store(nullptr);
    CTournamentInfoEx ex = extended(1, 'R', 0x200);
    ex.grantTicketTName = "Ticket";
    store.updateTournamentInfoEx(ex);
    store.updateTournament(listed(1, 'R'));
    EXPECT_EQ(0x200u, store.getTournamentInfo(1).flags & 0x200u);
    EXPECT_EQ("Ticket", str(store.getTournamentInfo(1).grantTicketTName));
    store.updateTournament(listed(1, 'D'));
    EXPECT_EQ(0u, store.getTournamentInfo(1).flags & 0x200u);
}

TEST(TournamentsStore, ColorMarkNormalisation) {
    const std::pair<const char*, const char*> cases[] = {
        {"3#ff0000", "3#ff0000"}, {"0#ff0000", "#ff0000"}, {"3#000000", "3#"}, {"0#00000000", ""}, {"red", "red"},
        {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(c.second, str(Poker::cdm::normalizeColorMark(c.first))) << c.first;
}

TEST(TournamentsStore, CloseHidesOrErasesAndTableIdsAreTaken) {
    CTournamentsStore store(nullptr);
    store.updateTournament(listed(1, 'G'));
    store.updateTournamentInfoEx(extended(2, 'R'));
    store.closeTournament(1);
    store.closeTournament(2);
    EXPECT_EQ(0u, store.getTournamentInfo(1).id) << "known only from lists: erased";
    EXPECT_EQ(2u, store.getTournamentInfo(2).id);
    EXPECT_TRUE(store.getTournaments().empty());
    EXPECT_FALSE(store.hasTournamentInfoEx(2));
    EXPECT_TRUE(store.reopenTournament(2));
    EXPECT_TRUE(store.hasTournamentInfoEx(2));

    store.setTournamentTableIds(2, {7, 8, 7});
    EXPECT_EQ(0u, store.takeTableTournament(99));
    EXPECT_EQ(2u, store.takeTableTournament(7));
    EXPECT_EQ((std::vector<std::uint32_t>{8, 7}), store.getTournamentTableIds(2));
}

TEST(TournamentsStore, ShootoutRoundsPrizedPlacesAndLiveDataReset) {
    Poker::cdm::CNotificationQueue queue;
    CTournamentsStore store(&queue);
    store.updateTournamentInfoEx(extended(1, 'R'));
    auto round = [](std::uint32_t id, std::int32_t kind, std::uint32_t players) {
        Poker::CTournamentShootoutRoundInfo r;
        r.roundId = id;
        r.updateKind = kind;
        r.numPlayers = players;
        return r;
    };
    store.updateShootoutRounds(1, {round(1, 1, 0), round(2, 1, 0), round(3, 1, 0)});
    store.updateShootoutRounds(1, {round(1, 1, 10), round(2, 2, 20), round(4, 1, 40)});
    const auto rounds = store.getShootoutRounds(1);
    ASSERT_EQ(3u, rounds.size());
    EXPECT_EQ(1u, rounds[0].roundId);
    EXPECT_EQ(10u, rounds[0].numPlayers);
    EXPECT_EQ(2u, rounds[1].roundId);
    EXPECT_EQ(0u, rounds[1].numPlayers);
    EXPECT_EQ(4u, rounds[2].roundId);

    Poker::CTournamentPrizeDistribution row;
    row.placeFrom = 4;
    row.placeTo = 6;
    row.mainPrizePercent = "2.5";
    EXPECT_EQ((std::set<std::uint32_t>{4, 5, 6}), Poker::cdm::getPrizedPlaces({row}));
    row.mainPrizePercent = "much";
    EXPECT_TRUE(Poker::cdm::getPrizedPlaces({row}).empty());

    store.resetTournamentsLiveData();
    EXPECT_EQ(0u, queue.size()) << "nothing live to empty";
    store.setTournamentTableIds(1, {5});
    store.resetTournamentsLiveData();
    ASSERT_EQ(1u, queue.size());
    EXPECT_EQ(Poker::cdm::ntTournamentsListUpdated, queue.pop()->getKind());
    EXPECT_TRUE(store.getTournamentTableIds(1).empty());
    EXPECT_EQ(3u, store.getShootoutRounds(1).size()) << "rounds are not live data";
}

TEST(TournamentsStore, PlayersEntriesAndTheIndexByPlayer) {
    CTournamentsStore store(nullptr);
    Poker::CPlayerInTournamentInfo stored = entry(5, 0);
    stored.nick = "five";
    store.setTournamentPlayers(1, {stored, entry(6, 0)});
    store.setTournamentPlayers(1, {entry(5, 0, 2), entry(6, 1, 2), entry(7, 0), entry(7, 1)});
    const auto players = store.getTournamentPlayers(1);
    ASSERT_EQ(3u, players.size()) << "an unchanged entry without a stored twin disappears";
    EXPECT_EQ("five", str(players[0].nick));
    std::vector<Poker::CPlayerInTournamentInfo> entries;
    store.getPlayerEntries(1, 7, entries);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1u, entries[0].plEntryIdx) << "last entry first";
    EXPECT_EQ(2u, store.countPlayerEntries(1, 7));

    store.setPlayerTournamentIds(9, {1});
    store.setTournamentPlayers(1, {entry(5, 0)});
    EXPECT_TRUE(store.getPlayerTournamentIds(9).empty()) << "player 9 is not in the list";
    store.addPlayerTournament(0, 3);
    store.addPlayerTournament(9, 3);
    store.addPlayerTournament(9, 3);
    EXPECT_EQ((std::vector<std::uint32_t>{3}), store.getPlayerTournamentIds(9));
    store.removePlayerTournament(9, 3);
    EXPECT_TRUE(store.getPlayerTournamentIds(9).empty());
    EXPECT_TRUE(store.isPlayerInTournament(1, 5));
    EXPECT_FALSE(store.isPlayerInTournament(1, 6));
}

TEST(TournamentsStore, EntryStatusesAndCountdowns) {
    CTournamentsStore store(nullptr);
    const Poker::cdm::CPlayerInTournamentStatus none = store.getPlayerInTournamentStatus(1, 0);
    EXPECT_EQ(1u, none.numberOfRebuyAllowed);
    EXPECT_TRUE(none.enableCountDownSecondsToLRE);

    store.setEntryConfirmed(1, 0, true);
    Poker::cdm::CPlayerInTournamentStatus status;
    status.secondsToRebuyPeriodEnd = 100;
    store.setPlayerInTournamentStatus(1, 0, status);
    EXPECT_TRUE(store.isEntryConfirmed(1, 0)) << "a status keeps the confirmation";
    EXPECT_TRUE(store.isAnyEntryConfirmed(1));

    const std::int64_t now = std::time(nullptr);
    struct Case {
        std::int32_t rebuy;
        std::int64_t receivedAt;
        std::int32_t left;
    } cases[] = {{100, now - 30, 70}, {20, now - 30, 0}, {100, 0, 100}};
    for (const Case& c : cases) {
        status.secondsToRebuyPeriodEnd = c.rebuy;
        status.receivedAt = c.receivedAt;
        EXPECT_EQ(c.left, Poker::cdm::getTimerSecondsLeft(status));
    }
    status.secondsToLateRegistrationPeriodEnd = 100;
    status.enableCountDownSecondsToLRE = false;
    status.receivedAt = now - 1000;
    EXPECT_EQ(100, Poker::cdm::getLateRegistrationSecondsLeft(status));
    EXPECT_TRUE(Poker::cdm::hasLateRegistrationSecondsLeft(status));
    status.enableCountDownSecondsToLRE = true;
    status.receivedAt = now - 150;
    EXPECT_EQ(0, Poker::cdm::getLateRegistrationSecondsLeft(status));
    EXPECT_FALSE(Poker::cdm::hasLateRegistrationSecondsLeft(status));
}

TEST(TournamentsStore, AwaitingRebuyCountdownRunsUntilTheListEmpties) {
    FrozenClock clock("2026-01-01 10:00:00");
    CTournamentsStore store(nullptr);
    EXPECT_EQ(-1, Poker::cdm::getAwaitingRebuySecondsLeft(store.getAwaitingRebuy(1, 5)));
    Poker::cdm::CAwaitingRebuyInfo notice;
    notice.tableId = 5;
    notice.secondsLeft = 30;
    notice.players[2] = {0};
    store.setAwaitingRebuy(1, notice);
    clock.set("2026-01-01 10:00:10");
    notice.secondsLeft = 99;
    notice.players[3] = {1};
    store.setAwaitingRebuy(1, notice);
    auto running = store.getAwaitingRebuy(1, 5);
    EXPECT_EQ(2u, running.players.size());
    EXPECT_EQ(20, Poker::cdm::getAwaitingRebuySecondsLeft(running)) << "the countdown kept running";
    clock.set("2026-01-01 10:00:40");
    EXPECT_EQ(-10, Poker::cdm::getAwaitingRebuySecondsLeft(store.getAwaitingRebuy(1, 5)));

    notice.players.clear();
    store.setAwaitingRebuy(1, notice);
    notice.secondsLeft = 15;
    notice.players[4] = {0};
    store.setAwaitingRebuy(1, notice);
    EXPECT_EQ(15, Poker::cdm::getAwaitingRebuySecondsLeft(store.getAwaitingRebuy(1, 5))) << "restarted";
}
