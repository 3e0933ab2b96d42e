#include "cdm/stores/ClubsStore.h"

#include <algorithm>

#include "cdm/NotificationQueue.h"
#include "common/datetime/DateTime.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

template <class T>
using ClubsStoreByPlayer = std::unordered_map<std::uint32_t, T>;

struct CClubsStore::ClubEntry {
    Poker::CClubInfo info;
    bool removed = false;
    ClubsStoreByPlayer<Poker::CClubTablePlayerInfoEx> members;
    ClubsStoreByPlayer<Poker::CClubMembershipRequestInfo> membershipRequests;
    std::vector<std::uint32_t> clubTables;
    std::vector<std::uint32_t> unionTables;
    std::vector<std::uint32_t> clubTournaments;
    std::vector<std::uint32_t> unionTournaments;
    std::unordered_map<std::uint32_t, ClubsStoreByPlayer<Poker::CClubTableParticipationRequestInfo>> tableRequests;
    std::unordered_map<std::uint32_t, ClubsStoreByPlayer<Poker::CClubTournamentRegistrationRequestInfo>> tournamentRequests;

    bool hasLists() const {
        return !clubTables.empty() || !unionTables.empty() || !clubTournaments.empty() || !unionTournaments.empty() ||
               !members.empty() || !membershipRequests.empty() || !tableRequests.empty() ||
               !tournamentRequests.empty();
    }
};

struct CClubsStore::UnionEntry {
    Poker::CClubUnionInfo info;
    bool removed = false;
    CStringUtf8 localNow{"0000-00-00 00:00:00"};
    ClubsStoreByPlayer<Poker::CClubUnionMembershipRequestInfo> membershipRequests;
    std::unordered_map<std::uint32_t, Poker::CClubInfo> members;
};

namespace detail_clubs_store {

constexpr std::uint32_t kClubGames = 84;
constexpr std::uint32_t kClubList = 85;
constexpr std::uint32_t kPerClubKinds[] = {84, 86, 87, 88, 89, 90, 91};

std::int64_t balanceOf(const Poker::TBalanceList& list, std::int32_t moneyType) {
    auto it = list.find(moneyType);
    return it == list.end() ? 0 : it->second;
}

void replaceBalance(Poker::TBalanceList& list, std::int32_t moneyType, std::int64_t amount) {
    auto it = list.find(moneyType);
    if (it != list.end()) it->second = amount;
}

void appendUnique(std::vector<std::uint32_t>& ids, std::uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

bool eraseFirst(std::vector<std::uint32_t>& ids, std::uint32_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

template <class Map>
auto valuesOf(const Map& map, bool withReviewed) {
    std::vector<typename Map::mapped_type> out;
    for (const auto& entry : map)
        if (withReviewed || !entry.second.reviewed) out.push_back(entry.second);
    return out;
}

template <class Map>
typename Map::mapped_type take(Map& map, std::uint32_t key) {
    auto it = map.find(key);
    if (it == map.end()) return typename Map::mapped_type();
    typename Map::mapped_type value = it->second;
    map.erase(it);
    return value;
}

}  // namespace detail_clubs_store

namespace cclubs = detail_clubs_store;

CClubsStore::CClubsStore(CNotificationQueue* queue) : m_queue(queue) {}

CClubsStore::~CClubsStore() {
    {
        CMutexLocker lock(m_mutex);
        m_clubs.clear();
    }
    m_unions.clear();
}

CClubsStore::ClubEntry* CClubsStore::findClub(std::uint32_t clubId) {
    auto it = m_clubs.find(clubId);
    return it == m_clubs.end() ? nullptr : it->second.get();
}

CClubsStore::ClubEntry& CClubsStore::obtainClub(std::uint32_t clubId) {
    std::unique_ptr<ClubEntry>& slot = m_clubs[clubId];
    if (!slot) {
        slot = std::make_unique<ClubEntry>();
        slot->info.id = clubId;
    }
    return *slot;
}

CClubsStore::UnionEntry* CClubsStore::findUnion(std::uint32_t unionId) {
    auto it = m_unions.find(unionId);
    return it == m_unions.end() ? nullptr : it->second.get();
}

CClubsStore::UnionEntry& CClubsStore::obtainUnion(std::uint32_t unionId) {
    std::unique_ptr<UnionEntry>& slot = m_unions[unionId];
    if (!slot) {
        slot = std::make_unique<UnionEntry>();
        slot->info.id = unionId;
        slot->localNow = Poker::nullDateTimeString();
    }
    return *slot;
}

Poker::CClubTablePlayerInfoEx* CClubsStore::findMember(std::uint32_t clubId, std::uint32_t playerId) {
    ClubEntry* club = findClub(clubId);
    if (!club) return nullptr;
    auto it = club->members.find(playerId);
    return it == club->members.end() ? nullptr : &it->second;
}

// --- clubs ---------------------------------------------------------------------------

void CClubsStore::setClub(const Poker::CClubInfo& club) {
    CMutexLocker lock(m_mutex);
    ClubEntry& entry = obtainClub(club.id);
    entry.info = club;
    entry.removed = false;
}

Poker::CClubInfo CClubsStore::getClubInfo(std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    const ClubEntry* club = findClub(clubId);
    return club ? club->info : Poker::CClubInfo();
}

std::vector<Poker::CClubInfo> CClubsStore::getClubs(bool all) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CClubInfo> result;
    for (const auto& entry : m_clubs) {
        const ClubEntry& club = *entry.second;
        if (club.removed || (!all && club.info.playerRole == 'U')) continue;
        result.push_back(club.info);
    }
    return result;
}

void CClubsStore::markClubRemoved(std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(clubId)) club->removed = true;
}

bool CClubsStore::unmarkClubRemoved(std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    ClubEntry* club = findClub(clubId);
    if (!club) return false;
    club->removed = false;
    return true;
}

void CClubsStore::setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& clubTables,
                                const std::vector<std::uint32_t>& unionTables) {
    CMutexLocker lock(m_mutex);
    ClubEntry& club = obtainClub(clubId);
    club.clubTables = clubTables;
    club.unionTables = unionTables;
}

void CClubsStore::setClubTournaments(std::uint32_t clubId, const std::vector<std::uint32_t>& clubTournaments,
                                     const std::vector<std::uint32_t>& unionTournaments) {
    CMutexLocker lock(m_mutex);
    ClubEntry& club = obtainClub(clubId);
    club.clubTournaments = clubTournaments;
    club.unionTournaments = unionTournaments;
}

std::vector<std::uint32_t> CClubsStore::collectIds(std::uint32_t clubId, bool withUnion, bool tournaments) {
    CMutexLocker lock(m_mutex);
    auto own = [tournaments](const ClubEntry& c) -> const std::vector<std::uint32_t>& {
        return tournaments ? c.clubTournaments : c.clubTables;
    };
    auto shared = [tournaments](const ClubEntry& c) -> const std::vector<std::uint32_t>& {
        return tournaments ? c.unionTournaments : c.unionTables;
    };
    std::vector<std::uint32_t> result;
    if (clubId == 0) {
        for (const auto& entry : m_clubs) {
            if (entry.second->removed) continue;
            result.insert(result.end(), own(*entry.second).begin(), own(*entry.second).end());
            result.insert(result.end(), shared(*entry.second).begin(), shared(*entry.second).end());
        }
        return result;
    }
    const ClubEntry* club = findClub(clubId);
    if (!club) return result;
    result = own(*club);
    result.insert(result.end(), shared(*club).begin(), shared(*club).end());
    const std::uint32_t unionId = club->info.unionId;
    if (withUnion && unionId != 0) {
        for (const auto& entry : m_clubs) {
            const ClubEntry& other = *entry.second;
            if (entry.first == clubId || other.removed || other.info.unionId != unionId) continue;
            result.insert(result.end(), shared(other).begin(), shared(other).end());
        }
    }
    return result;
}

std::vector<std::uint32_t> CClubsStore::getClubTableIds(std::uint32_t clubId, bool withUnion) {
    return collectIds(clubId, withUnion, false);
}

std::vector<std::uint32_t> CClubsStore::getClubTournamentIds(std::uint32_t clubId, bool withUnion) {
    return collectIds(clubId, withUnion, true);
}

void CClubsStore::addClubTable(std::uint32_t clubId, std::uint32_t tableId, bool isUnionTable) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(clubId))
        cclubs::appendUnique(isUnionTable ? club->unionTables : club->clubTables, tableId);
}

void CClubsStore::addClubTournament(std::uint32_t clubId, std::uint32_t tournamentId, bool isUnionTournament) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(clubId))
        cclubs::appendUnique(isUnionTournament ? club->unionTournaments : club->clubTournaments, tournamentId);
}

std::uint32_t CClubsStore::removeIdFromClubs(std::uint32_t id, bool tournaments) {
    CMutexLocker lock(m_mutex);
    for (auto& entry : m_clubs) {
        ClubEntry& club = *entry.second;
        if (cclubs::eraseFirst(tournaments ? club.clubTournaments : club.clubTables, id)) return entry.first;
        if (cclubs::eraseFirst(tournaments ? club.unionTournaments : club.unionTables, id)) return entry.first;
    }
    return 0;
}

std::uint32_t CClubsStore::removeTableFromClubs(std::uint32_t tableId) { return removeIdFromClubs(tableId, false); }

std::uint32_t CClubsStore::removeTournamentFromClubs(std::uint32_t tournamentId) {
    return removeIdFromClubs(tournamentId, true);
}

std::int64_t CClubsStore::balanceIn(std::uint32_t clubId, Poker::TBalanceList Poker::CClubInfo::*list,
                                    std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const ClubEntry* club = findClub(clubId);
    return club ? cclubs::balanceOf(club->info.*list, moneyType) : 0;
}

void CClubsStore::setBalanceIn(std::uint32_t clubId, Poker::TBalanceList Poker::CClubInfo::*list,
                               std::int32_t moneyType, std::int64_t amount) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(clubId)) cclubs::replaceBalance(club->info.*list, moneyType, amount);
}

std::int64_t CClubsStore::getClubBalance(std::uint32_t clubId, std::int32_t moneyType) {
    return balanceIn(clubId, &Poker::CClubInfo::balanceList, moneyType);
}

void CClubsStore::setClubBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount) {
    setBalanceIn(clubId, &Poker::CClubInfo::balanceList, moneyType, amount);
}

std::int64_t CClubsStore::getClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType) {
    return balanceIn(clubId, &Poker::CClubInfo::playerBalanceList, moneyType);
}

void CClubsStore::setClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount) {
    setBalanceIn(clubId, &Poker::CClubInfo::playerBalanceList, moneyType, amount);
}

std::int64_t CClubsStore::getClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType) {
    return balanceIn(clubId, &Poker::CClubInfo::unionBalanceList, moneyType);
}

void CClubsStore::setClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount) {
    setBalanceIn(clubId, &Poker::CClubInfo::unionBalanceList, moneyType, amount);
}

void CClubsStore::setTableClub(std::uint32_t tableId, std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    m_tableClubs[tableId] = clubId;
}

std::uint32_t CClubsStore::getTableClub(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    auto it = m_tableClubs.find(tableId);
    return it == m_tableClubs.end() ? 0 : it->second;
}

void CClubsStore::setTournamentClub(std::uint32_t tournamentId, std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    m_tournamentClubs[tournamentId] = clubId;
}

std::uint32_t CClubsStore::getTournamentClub(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    auto it = m_tournamentClubs.find(tournamentId);
    return it == m_tournamentClubs.end() ? 0 : it->second;
}

void CClubsStore::clearClubs() {
    CMutexLocker lock(m_mutex);
    for (auto& entry : m_clubs) {
        ClubEntry& club = *entry.second;
        if (!club.hasLists()) continue;
        club.clubTables.clear();
        club.unionTables.clear();
        club.clubTournaments.clear();
        club.unionTournaments.clear();
        club.members.clear();
        club.membershipRequests.clear();
        club.tableRequests.clear();
        club.tournamentRequests.clear();
        if (m_queue)
            for (std::uint32_t kind : cclubs::kPerClubKinds) m_queue->push(std::make_unique<CNotification>(kind, entry.first));
    }
    m_clubs.clear();
    if (m_queue) m_queue->push(std::make_unique<CNotification>(cclubs::kClubList));
}

// --- members -----------------------------------------------------------------------------

void CClubsStore::setClubMembers(std::uint32_t clubId, const std::vector<Poker::CClubTablePlayerInfoEx>& members) {
    CMutexLocker lock(m_mutex);
    ClubEntry& club = obtainClub(clubId);
    club.members.clear();
    for (const auto& member : members) club.members[member.playerId] = member;
}

std::vector<Poker::CClubTablePlayerInfoEx> CClubsStore::getClubMembers(std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CClubTablePlayerInfoEx> result;
    if (const ClubEntry* club = findClub(clubId))
        for (const auto& entry : club->members) result.push_back(entry.second);
    return result;
}

void CClubsStore::setClubMember(std::uint32_t clubId, const Poker::CClubTablePlayerInfoEx& member) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(clubId)) club->members[member.playerId] = member;
}

Poker::CClubTablePlayerInfoEx CClubsStore::takeClubMember(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    ClubEntry* club = findClub(clubId);
    return club ? cclubs::take(club->members, playerId) : Poker::CClubTablePlayerInfoEx();
}

char CClubsStore::getClubMemberRole(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return static_cast<char>(member ? member->clubPlayerRole : 'X');
}

void CClubsStore::setClubMemberRole(std::uint32_t clubId, std::uint32_t playerId, char role, char agentType) {
    CMutexLocker lock(m_mutex);
    Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    if (!member) return;
    if (member->clubPlayerRole == 'A' && role != 'A') {
        for (auto& entry : findClub(clubId)->members) {
            if (entry.second.clubAgentPlayerId != playerId) continue;
            entry.second.clubAgentPlayerId = 0;
            entry.second.clubAgentPlayerNick.clear();
        }
    }
    member->clubPlayerRole = static_cast<std::uint8_t>(role);
    member->clubPlayerAgentType = static_cast<std::uint8_t>(agentType);
}

char CClubsStore::getClubMemberAgentType(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return static_cast<char>(member ? member->clubPlayerAgentType : 'X');
}

std::uint32_t CClubsStore::getClubMemberAgentPlayerId(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return member ? member->clubAgentPlayerId : 0;
}

void CClubsStore::setClubMemberAgent(std::uint32_t clubId, std::uint32_t playerId, std::uint32_t agentId,
                                     const CStringUtf8& agentNick) {
    CMutexLocker lock(m_mutex);
    if (Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId)) {
        member->clubAgentPlayerId = agentId;
        member->clubAgentPlayerNick = agentNick;
    }
}

bool CClubsStore::getClubMemberCanApproveMemberRequests(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return member && member->clubCanApproveMemberRequests;
}

void CClubsStore::setClubMemberCanApproveMemberRequests(std::uint32_t clubId, std::uint32_t playerId, bool value) {
    CMutexLocker lock(m_mutex);
    if (Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId))
        member->clubCanApproveMemberRequests = value;
}

bool CClubsStore::getClubMemberAccessToAllGames(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return member && member->clubAccessToAllGames;
}

void CClubsStore::setClubMemberAccessToAllGames(std::uint32_t clubId, std::uint32_t playerId, bool value) {
    CMutexLocker lock(m_mutex);
    if (Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId)) member->clubAccessToAllGames = value;
}

std::int64_t CClubsStore::getClubMemberChipsInPlay(std::uint32_t clubId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return member ? member->clubSumOnTable + member->clubSumInTournament : 0;
}

std::int64_t CClubsStore::getClubMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId);
    return member ? cclubs::balanceOf(member->balances, moneyType) : 0;
}

void CClubsStore::setClubMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType,
                                       std::int64_t amount) {
    CMutexLocker lock(m_mutex);
    if (Poker::CClubTablePlayerInfoEx* member = findMember(clubId, playerId))
        cclubs::replaceBalance(member->balances, moneyType, amount);
}

// --- unions ------------------------------------------------------------------------------

void CClubsStore::setUnion(const Poker::CClubUnionInfo& info) {
    CMutexLocker lock(m_mutex);
    obtainUnion(info.id).info = info;
}

std::vector<Poker::CClubUnionInfo> CClubsStore::getUnions() {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CClubUnionInfo> result;
    for (const auto& entry : m_unions)
        if (!entry.second->removed) result.push_back(entry.second->info);
    return result;
}

Poker::CClubUnionInfo CClubsStore::getClubUnionInfo(std::uint32_t unionId) {
    CMutexLocker lock(m_mutex);
    const UnionEntry* entry = findUnion(unionId);
    return entry ? entry->info : Poker::CClubUnionInfo();
}

void CClubsStore::markUnionRemoved(std::uint32_t unionId) {
    CMutexLocker lock(m_mutex);
    if (UnionEntry* entry = findUnion(unionId)) entry->removed = true;
}

bool CClubsStore::unmarkUnionRemoved(std::uint32_t unionId) {
    CMutexLocker lock(m_mutex);
    UnionEntry* entry = findUnion(unionId);
    if (!entry) return false;
    entry->removed = false;
    return true;
}

void CClubsStore::setUnionMembers(const CStringUtf8& localNow, std::uint32_t unionId,
                                  const std::vector<Poker::CClubInfo>& members) {
    CMutexLocker lock(m_mutex);
    UnionEntry& entry = obtainUnion(unionId);
    entry.localNow = localNow;
    entry.members.clear();
    for (const Poker::CClubInfo& club : members) entry.members[club.id] = club;
}

std::vector<Poker::CClubInfo> CClubsStore::getUnionMembers(std::uint32_t unionId) {
    CStringUtf8 ignored;
    return getUnionMembers(unionId, ignored);
}

std::vector<Poker::CClubInfo> CClubsStore::getUnionMembers(std::uint32_t unionId, CStringUtf8& localNow) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CClubInfo> result;
    const UnionEntry* entry = findUnion(unionId);
    if (!entry) return result;
    localNow = entry->localNow;
    for (const auto& member : entry->members) result.push_back(member.second);
    return result;
}

void CClubsStore::putUnionMember(std::uint32_t unionId, const Poker::CClubInfo& club) {
    CMutexLocker lock(m_mutex);
    if (UnionEntry* entry = findUnion(unionId)) entry->members[club.id] = club;
}

Poker::CClubInfo CClubsStore::takeUnionMember(std::uint32_t unionId, std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    UnionEntry* entry = findUnion(unionId);
    return entry ? cclubs::take(entry->members, clubId) : Poker::CClubInfo();
}

std::int64_t CClubsStore::getUnionBalance(std::uint32_t unionId, std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const UnionEntry* entry = findUnion(unionId);
    return entry ? cclubs::balanceOf(entry->info.balanceList, moneyType) : 0;
}

void CClubsStore::setUnionBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount) {
    CMutexLocker lock(m_mutex);
    if (UnionEntry* entry = findUnion(unionId)) cclubs::replaceBalance(entry->info.balanceList, moneyType, amount);
}

std::int64_t CClubsStore::getUnionJackpotBalance(std::uint32_t unionId) {
    CMutexLocker lock(m_mutex);
    const UnionEntry* entry = findUnion(unionId);
    return entry ? entry->info.badBeatMonteCarloBoardJackpot : 0;
}

void CClubsStore::setUnionJackpotBalance(std::uint32_t unionId, std::int32_t, std::int64_t amount) {
    CMutexLocker lock(m_mutex);
    if (UnionEntry* entry = findUnion(unionId)) entry->info.badBeatMonteCarloBoardJackpot = amount;
}

void CClubsStore::getUnionRoles(std::uint32_t unionId, char& ownerClubRole, char& maxMemberRole) {
    const Poker::CClubUnionInfo info = getClubUnionInfo(unionId);
    maxMemberRole = info.maxRoleForUnionMembers;
    ownerClubRole = 'X';
    if (info.id == 0) return;
    const Poker::CClubInfo owner = getClubInfo(info.unionOwnerClubId);
    if (owner.id != 0) ownerClubRole = owner.playerRole;
}

void CClubsStore::getClubUnionRoles(std::uint32_t clubId, char& ownerClubRole, char& maxMemberRole) {
    ownerClubRole = maxMemberRole = 'X';
    const Poker::CClubInfo club = getClubInfo(clubId);
    if (club.unionId != 0) getUnionRoles(club.unionId, ownerClubRole, maxMemberRole);
}

// --- requests ----------------------------------------------------------------------------

void CClubsStore::setClubMembershipRequests(std::uint32_t clubId,
                                            const std::vector<Poker::CClubMembershipRequestInfo>& requests) {
    CMutexLocker lock(m_mutex);
    ClubEntry& club = obtainClub(clubId);
    club.membershipRequests.clear();
    for (const auto& request : requests) club.membershipRequests[request.playerId] = request;
}

std::vector<Poker::CClubMembershipRequestInfo> CClubsStore::getClubMembershipRequests(std::uint32_t clubId,
                                                                                     bool withReviewed) {
    CMutexLocker lock(m_mutex);
    const ClubEntry* club = findClub(clubId);
    if (!club) return {};
    return cclubs::valuesOf(club->membershipRequests, withReviewed);
}

std::size_t CClubsStore::countClubMembershipRequests(std::uint32_t clubId, bool withReviewed) {
    return getClubMembershipRequests(clubId, withReviewed).size();
}

void CClubsStore::putClubMembershipRequest(const Poker::CClubMembershipRequestInfo& request) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(request.clubId)) club->membershipRequests[request.playerId] = request;
}

Poker::CClubMembershipRequestInfo CClubsStore::takeClubMembershipRequest(std::uint32_t clubId,
                                                                         std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    ClubEntry* club = findClub(clubId);
    return club ? cclubs::take(club->membershipRequests, playerId) : Poker::CClubMembershipRequestInfo();
}

namespace detail_clubs_store {

template <class Outer, class Request>
void setRequestList(Outer& outer, std::uint32_t key, const std::vector<Request>& requests) {
    if (requests.empty()) {
        outer.erase(key);
        return;
    }
    auto& inner = outer[key];
    inner.clear();
    for (const Request& request : requests) inner[request.playerId] = request;
}

template <class Outer>
auto requestList(const Outer& outer, std::uint32_t key, bool withReviewed) {
    using Inner = typename Outer::mapped_type;
    auto it = outer.find(key);
    return it == outer.end() ? valuesOf(Inner(), withReviewed) : valuesOf(it->second, withReviewed);
}

template <class Outer>
typename Outer::mapped_type::mapped_type takeRequest(Outer& outer, std::uint32_t key, std::uint32_t playerId) {
    auto it = outer.find(key);
    if (it == outer.end()) return typename Outer::mapped_type::mapped_type();
    return take(it->second, playerId);
}

}  // namespace detail_clubs_store

void CClubsStore::setTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                                const std::vector<Poker::CClubTableParticipationRequestInfo>& requests) {
    CMutexLocker lock(m_mutex);
    cclubs::setRequestList(obtainClub(clubId).tableRequests, tableId, requests);
}

std::vector<Poker::CClubTableParticipationRequestInfo> CClubsStore::getTableParticipationRequests(
    std::uint32_t clubId, std::uint32_t tableId, bool withReviewed) {
    CMutexLocker lock(m_mutex);
    const ClubEntry* club = findClub(clubId);
    if (!club) return {};
    return cclubs::requestList(club->tableRequests, tableId, withReviewed);
}

bool CClubsStore::hasUnreviewedTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId) {
    return !getTableParticipationRequests(clubId, tableId, false).empty();
}

void CClubsStore::putTableParticipationRequest(const Poker::CClubTableParticipationRequestInfo& request) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(request.clubId)) club->tableRequests[request.tableId][request.playerId] = request;
}

Poker::CClubTableParticipationRequestInfo CClubsStore::takeTableParticipationRequest(std::uint32_t clubId,
                                                                                     std::uint32_t tableId,
                                                                                     std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    ClubEntry* club = findClub(clubId);
    return club ? cclubs::takeRequest(club->tableRequests, tableId, playerId)
                : Poker::CClubTableParticipationRequestInfo();
}

void CClubsStore::setTournamentRegistrationRequests(
    std::uint32_t clubId, std::uint32_t tournamentId,
    const std::vector<Poker::CClubTournamentRegistrationRequestInfo>& requests) {
    CMutexLocker lock(m_mutex);
    cclubs::setRequestList(obtainClub(clubId).tournamentRequests, tournamentId, requests);
}

std::vector<Poker::CClubTournamentRegistrationRequestInfo> CClubsStore::getTournamentRegistrationRequests(
    std::uint32_t clubId, std::uint32_t tournamentId, bool withReviewed) {
    CMutexLocker lock(m_mutex);
    const ClubEntry* club = findClub(clubId);
    if (!club) return {};
    return cclubs::requestList(club->tournamentRequests, tournamentId, withReviewed);
}

void CClubsStore::putTournamentRegistrationRequest(const Poker::CClubTournamentRegistrationRequestInfo& request) {
    CMutexLocker lock(m_mutex);
    if (ClubEntry* club = findClub(request.clubId))
        club->tournamentRequests[request.tournamentId][request.playerId] = request;
}

Poker::CClubTournamentRegistrationRequestInfo CClubsStore::takeTournamentRegistrationRequest(
    std::uint32_t clubId, std::uint32_t tournamentId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    ClubEntry* club = findClub(clubId);
    return club ? cclubs::takeRequest(club->tournamentRequests, tournamentId, playerId)
                : Poker::CClubTournamentRegistrationRequestInfo();
}

void CClubsStore::setUnionMembershipRequests(std::uint32_t unionId,
                                             const std::vector<Poker::CClubUnionMembershipRequestInfo>& requests) {
    CMutexLocker lock(m_mutex);
    UnionEntry& entry = obtainUnion(unionId);
    entry.membershipRequests.clear();
    for (const auto& request : requests) entry.membershipRequests[request.clubId] = request;
}

std::vector<Poker::CClubUnionMembershipRequestInfo> CClubsStore::getUnionMembershipRequests(std::uint32_t unionId,
                                                                                           bool withReviewed) {
    CMutexLocker lock(m_mutex);
    const UnionEntry* entry = findUnion(unionId);
    if (!entry) return {};
    return cclubs::valuesOf(entry->membershipRequests, withReviewed);
}

std::size_t CClubsStore::countUnionMembershipRequests(std::uint32_t unionId, bool withReviewed) {
    return getUnionMembershipRequests(unionId, withReviewed).size();
}

void CClubsStore::putUnionMembershipRequest(std::uint32_t unionId,
                                            const Poker::CClubUnionMembershipRequestInfo& request) {
    CMutexLocker lock(m_mutex);
    if (UnionEntry* entry = findUnion(unionId)) entry->membershipRequests[request.clubId] = request;
}

Poker::CClubUnionMembershipRequestInfo CClubsStore::takeUnionMembershipRequest(std::uint32_t unionId,
                                                                               std::uint32_t clubId) {
    CMutexLocker lock(m_mutex);
    UnionEntry* entry = findUnion(unionId);
    return entry ? cclubs::take(entry->membershipRequests, clubId) : Poker::CClubUnionMembershipRequestInfo();
}

// --- referrals ------------------------------------------------------------------------------

void CClubsStore::addReferal(std::uint32_t playerId, const Poker::CReferalInfo& info) {
    CMutexLocker lock(m_mutex);
    m_referals[playerId][info.rlplr] = info;
}

void CClubsStore::removeReferal(std::uint32_t playerId, const Poker::CReferalInfo& info) {
    CMutexLocker lock(m_mutex);
    auto it = m_referals.find(playerId);
    if (it != m_referals.end()) it->second.erase(info.rlplr);
}

void CClubsStore::clearReferals(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    m_referals.erase(playerId);
}

CClubsStore::ReferalMap CClubsStore::getReferals(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    auto it = m_referals.find(playerId);
    return it == m_referals.end() ? ReferalMap() : it->second;
}

void CClubsStore::addReferrer(std::uint32_t playerId, const Poker::CReferalInfo& info) {
    CMutexLocker lock(m_mutex);
    m_referrers[playerId][info.rrplr] = info;
}

void CClubsStore::removeReferrer(std::uint32_t playerId, const Poker::CReferalInfo& info) {
    CMutexLocker lock(m_mutex);
    auto it = m_referrers.find(playerId);
    if (it != m_referrers.end()) it->second.erase(info.rrplr);
}

void CClubsStore::clearReferrers(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    m_referrers.erase(playerId);
}

CClubsStore::ReferalMap CClubsStore::getReferrers(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    auto it = m_referrers.find(playerId);
    return it == m_referrers.end() ? ReferalMap() : it->second;
}

}  // namespace cdm
}  // namespace Poker
