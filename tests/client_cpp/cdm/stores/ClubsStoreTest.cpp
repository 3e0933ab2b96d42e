// The clubs store: clubs and their lists, balances, members and roles,
// unions, the four kinds of requests, referrals and the reset at the end of
// an authorisation.

#include <gtest/gtest.h>

#include <algorithm>

#include "StoresTestSupport.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/ClubsStore.h"

using Poker::cdm::CClubsStore;
using storestest::str;

namespace {

Poker::CClubInfo club(std::uint32_t id, char role = 'P', std::uint32_t unionId = 0) {
    Poker::CClubInfo c;
    c.id = id;
    c.playerRole = role;
    c.unionId = unionId;
    return c;
}

Poker::CClubTablePlayerInfoEx member(std::uint32_t player, char role, std::uint32_t agent = 0) {
    Poker::CClubTablePlayerInfoEx m;
    m.playerId = player;
    m.clubPlayerRole = static_cast<std::uint8_t>(role);
    m.clubAgentPlayerId = agent;
    if (agent) m.clubAgentPlayerNick = "agent";
    return m;
}

std::vector<std::uint32_t> sorted(std::vector<std::uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(ClubsStore, ClubsRemovedAndRestored) {
    CClubsStore store(nullptr);
    EXPECT_EQ('X', store.getClubInfo(1).playerRole);
    EXPECT_TRUE(store.getClubs(true).empty()) << "a look-up creates nothing";
    store.setClub(club(1));
    store.setClub(club(2, 'U'));
    EXPECT_EQ(1u, store.getClubs(false).size());
    EXPECT_EQ(2u, store.getClubs(true).size());
    store.markClubRemoved(1);
    EXPECT_EQ(1u, store.getClubs(true).size());
    EXPECT_EQ(1u, store.getClubInfo(1).id) << "a removed club still answers";
    store.setClub(club(1));
    EXPECT_EQ(2u, store.getClubs(true).size());
    EXPECT_FALSE(store.unmarkClubRemoved(9));
}

TEST(ClubsStore, TableListsWithAndWithoutTheUnion) {
    CClubsStore store(nullptr);
    store.setClub(club(1, 'P', 7));
    store.setClub(club(2, 'P', 7));
    store.setClub(club(3, 'P', 8));
    store.setClubTables(1, {10}, {11});
    store.setClubTables(2, {20}, {21});
    store.setClubTables(3, {30}, {31});
    EXPECT_EQ((std::vector<std::uint32_t>{10, 11}), store.getClubTableIds(1, false));
    EXPECT_EQ((std::vector<std::uint32_t>{10, 11, 21}), store.getClubTableIds(1, true));
    EXPECT_EQ((std::vector<std::uint32_t>{10, 11, 20, 21, 30, 31}), sorted(store.getClubTableIds(0, false)));
    store.markClubRemoved(2);
    EXPECT_EQ((std::vector<std::uint32_t>{10, 11}), store.getClubTableIds(1, true));
    EXPECT_EQ((std::vector<std::uint32_t>{20, 21}), store.getClubTableIds(2, false)) << "a removed club answers for itself";

    store.addClubTable(1, 10, false);
    store.addClubTable(99, 5, false);
    EXPECT_EQ(0u, store.getClubInfo(99).id);
    store.setClubTables(3, {30, 10}, {});
    const std::uint32_t from = store.removeTableFromClubs(10);
    EXPECT_TRUE(from == 1u || from == 3u);
    const std::size_t left = store.getClubTableIds(1, false).size() + store.getClubTableIds(3, false).size();
    EXPECT_EQ(3u, left) << "only one occurrence in one club goes";
    EXPECT_EQ(0u, store.removeTableFromClubs(12345));
}

TEST(ClubsStore, BalancesOnlyReplaceKnownMoneyTypes) {
    CClubsStore store(nullptr);
    Poker::CClubInfo c = club(1);
    c.balanceList[82] = 100;
    store.setClub(c);
    store.setClubBalance(1, 80, 5);
    EXPECT_EQ(0, store.getClubBalance(1, 80));
    store.setClubBalance(1, 82, 7);
    EXPECT_EQ(7, store.getClubBalance(1, 82));
    EXPECT_EQ(0, store.getClubPlayerBalance(2, 82));
    EXPECT_EQ(0u, store.getTableClub(5));
    store.setTableClub(5, 1);
    EXPECT_EQ(1u, store.getTableClub(5));
}

TEST(ClubsStore, MembersRolesAndAgentLinks) {
    CClubsStore store(nullptr);
    store.setClubMembers(1, {member(5, 'A'), member(6, 'P', 5), member(7, 'P', 9), member(6, 'P', 5)});
    EXPECT_EQ(3u, store.getClubMembers(1).size());
    EXPECT_EQ(1u, store.getClubInfo(1).id) << "the members list made the entry";
    store.setClubMemberRole(1, 5, 'A', 'B');
    EXPECT_EQ(5u, store.getClubMemberAgentPlayerId(1, 6)) << "an agent that stays one keeps its players";
    store.setClubMemberRole(1, 5, 'M', 'X');
    EXPECT_EQ(0u, store.getClubMemberAgentPlayerId(1, 6));
    EXPECT_EQ(9u, store.getClubMemberAgentPlayerId(1, 7));
    EXPECT_EQ('M', store.getClubMemberRole(1, 5));
    EXPECT_EQ('X', store.getClubMemberRole(1, 42));

    Poker::CClubTablePlayerInfoEx rich = member(8, 'P');
    rich.clubSumOnTable = 1500;
    rich.clubSumInTournament = 250;
    rich.balances[82] = 10;
    store.setClubMember(1, rich);
    EXPECT_EQ(1750, store.getClubMemberChipsInPlay(1, 8));
    store.setClubMemberBalance(1, 8, 80, 99);
    EXPECT_EQ(0, store.getClubMemberBalance(1, 8, 80));
    EXPECT_EQ(8u, store.takeClubMember(1, 8).playerId);
    EXPECT_EQ('X', static_cast<char>(store.takeClubMember(1, 8).clubPlayerRole));
}

TEST(ClubsStore, UnionsMembersAndRoles) {
    CClubsStore store(nullptr);
    Poker::CClubUnionInfo u;
    u.id = 7;
    u.unionOwnerClubId = 1;
    u.maxRoleForUnionMembers = 'M';
    u.badBeatJackpot = 11;
    store.setUnion(u);
    store.markUnionRemoved(7);
    store.setUnion(u);
    EXPECT_TRUE(store.getUnions().empty()) << "a new record does not bring a removed union back";
    EXPECT_EQ(7u, store.getClubUnionInfo(7).id);
    store.unmarkUnionRemoved(7);

    store.setUnionJackpotBalance(7, 82, 500);
    EXPECT_EQ(500, store.getUnionJackpotBalance(7));
    EXPECT_EQ(11, store.getClubUnionInfo(7).badBeatJackpot);

    tvl::base::CStringUtf8 localNow("unchanged");
    EXPECT_TRUE(store.getUnionMembers(99, localNow).empty());
    EXPECT_EQ("unchanged", str(localNow));
    store.setUnionMembers("2026-01-01 00:00:00", 8, {club(3)});
    store.getUnionMembers(8, localNow);
    EXPECT_EQ("2026-01-01 00:00:00", str(localNow));
    EXPECT_EQ(2u, store.getUnions().size()) << "a members list names a union of its own";

    char owner = '?', maximum = '?';
    store.getClubUnionRoles(2, owner, maximum);
    EXPECT_EQ('X', owner);
    EXPECT_EQ('X', maximum);
    store.setClub(club(2, 'P', 7));
    store.getClubUnionRoles(2, owner, maximum);
    EXPECT_EQ('X', owner) << "the owner club is not known";
    EXPECT_EQ('M', maximum);
    store.setClub(club(1, 'O', 7));
    store.getClubUnionRoles(2, owner, maximum);
    EXPECT_EQ('O', owner);
}

TEST(ClubsStore, RequestsByClubTableTournamentAndUnion) {
    CClubsStore store(nullptr);
    Poker::CClubTableParticipationRequestInfo r;
    r.clubId = 1;
    r.playerId = 5;
    store.putTableParticipationRequest(r);
    EXPECT_EQ(0u, store.getClubInfo(1).id) << "an unknown club gets nothing";

    store.setTableParticipationRequests(1, 30, {});
    EXPECT_EQ(1u, store.getClubInfo(1).id);
    store.setTableParticipationRequests(1, 30, {r});
    EXPECT_TRUE(store.hasUnreviewedTableParticipationRequests(1, 30));
    EXPECT_EQ(0u, store.getTableParticipationRequests(1, 30, true)[0].tableId) << "kept as received";
    store.takeTableParticipationRequest(1, 30, 5);
    EXPECT_FALSE(store.hasUnreviewedTableParticipationRequests(1, 30));
    r.tableId = 31;
    r.reviewed = true;
    store.putTableParticipationRequest(r);
    EXPECT_FALSE(store.hasUnreviewedTableParticipationRequests(1, 31));
    EXPECT_EQ(1u, store.getTableParticipationRequests(1, 31, true).size());

    Poker::CClubTournamentRegistrationRequestInfo first, second;
    first.clubId = second.clubId = 1;
    first.tournamentId = second.tournamentId = 40;
    first.playerId = second.playerId = 5;
    second.playerEntryIdx = 1;
    store.setTournamentRegistrationRequests(1, 40, {first, second});
    const auto kept = store.getTournamentRegistrationRequests(1, 40, true);
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(1u, kept[0].playerEntryIdx);

    Poker::CClubMembershipRequestInfo open, decided;
    open.clubId = decided.clubId = 1;
    open.playerId = 5;
    decided.playerId = 6;
    decided.reviewed = true;
    store.setClubMembershipRequests(1, {open, decided});
    EXPECT_EQ(1u, store.countClubMembershipRequests(1, false));
    EXPECT_EQ(2u, store.countClubMembershipRequests(1, true));

    Poker::CClubUnionMembershipRequestInfo join;
    join.clubId = 3;
    store.putUnionMembershipRequest(7, join);
    EXPECT_EQ(0u, store.countUnionMembershipRequests(7, true));
    store.setUnionMembershipRequests(7, {});
    store.putUnionMembershipRequest(7, join);
    EXPECT_EQ(1u, store.countUnionMembershipRequests(7, true));
}

TEST(ClubsStore, ClearClubsNotifiesPerClubWithListsThenOnce) {
    Poker::cdm::CNotificationQueue queue;
    CClubsStore store(&queue);
    store.setClub(club(1));
    store.setClubMembers(2, {member(5, 'P')});
    store.setTableClub(9, 2);
    store.clearClubs();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> raised;
    while (auto n = queue.pop()) raised.emplace_back(n->getKind(), n->getObjectId());
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {84, 2}, {86, 2}, {87, 2}, {88, 2}, {89, 2}, {90, 2}, {91, 2}, {85, 0}};
    EXPECT_EQ(expected, raised);
    EXPECT_TRUE(store.getClubs(true).empty());
    EXPECT_EQ(2u, store.getTableClub(9)) << "the id maps stay";
}

TEST(ClubsStore, ReferralsPerPlayer) {
    CClubsStore store(nullptr);
    Poker::CReferalInfo a, b;
    a.rrplr = 1;
    a.rlplr = 10;
    a.rlplnr = "first";
    b = a;
    b.rlplnr = "second";
    store.addReferal(1, a);
    store.addReferal(1, b);
    ASSERT_EQ(1u, store.getReferals(1).size());
    EXPECT_EQ("second", str(store.getReferals(1).at(10).rlplnr));
    const auto before = store.getReferrers(2);
    store.addReferrer(2, a);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(1u, store.getReferrers(2).size());
    EXPECT_TRUE(store.getReferrers(1).empty());
    Poker::CReferalInfo other = a;
    other.rlplr = 99;
    store.removeReferal(1, other);
    EXPECT_EQ(1u, store.getReferals(1).size());
    store.clearReferals(1);
    EXPECT_TRUE(store.getReferals(1).empty());
}
