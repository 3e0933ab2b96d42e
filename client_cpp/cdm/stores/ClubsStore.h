#pragma once

// What the room's servers say about clubs: the player's clubs with their
// members, requests, table and tournament lists and balances; the club
// unions with their member clubs and requests; and the player's referral
// relations. Handlers write on the model thread, forms read on the GUI
// thread. Every operation takes the store's recursive mutex for its whole
// run and hands out copies; unknown ids give default records, empty lists,
// 0 or 'X', never an error.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/TablePlayerRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CNotificationQueue;

class CClubsStore {
public:
    using ReferalMap = std::unordered_map<std::uint32_t, Poker::CReferalInfo>;

    // `queue` receives the notifications of clearClubs; null raises none.
    explicit CClubsStore(CNotificationQueue* queue);
    ~CClubsStore();
    CClubsStore(const CClubsStore&) = delete;
    CClubsStore& operator=(const CClubsStore&) = delete;

    // --- clubs -------------------------------------------------------------------
    void setClub(const Poker::CClubInfo& club);
    Poker::CClubInfo getClubInfo(std::uint32_t clubId);
    // Clubs not marked removed; without `all` the clubs of role 'U' are left out too.
    std::vector<Poker::CClubInfo> getClubs(bool all);
    void markClubRemoved(std::uint32_t clubId);
    bool unmarkClubRemoved(std::uint32_t clubId);

    void setClubTables(std::uint32_t clubId, const std::vector<std::uint32_t>& clubTables,
                       const std::vector<std::uint32_t>& unionTables);
    void setClubTournaments(std::uint32_t clubId, const std::vector<std::uint32_t>& clubTournaments,
                            const std::vector<std::uint32_t>& unionTournaments);
    // Club id 0: the lists of every club not removed.
    std::vector<std::uint32_t> getClubTableIds(std::uint32_t clubId, bool withUnion);
    std::vector<std::uint32_t> getClubTournamentIds(std::uint32_t clubId, bool withUnion);
    void addClubTable(std::uint32_t clubId, std::uint32_t tableId, bool isUnionTable);
    void addClubTournament(std::uint32_t clubId, std::uint32_t tournamentId, bool isUnionTournament);
    // The club that listed the id (which loses its first occurrence), or 0.
    std::uint32_t removeTableFromClubs(std::uint32_t tableId);
    std::uint32_t removeTournamentFromClubs(std::uint32_t tournamentId);

    // Setters only replace amounts of money types the lists already hold.
    std::int64_t getClubBalance(std::uint32_t clubId, std::int32_t moneyType);
    void setClubBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    std::int64_t getClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType);
    void setClubPlayerBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);
    std::int64_t getClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType);
    void setClubUnionBalance(std::uint32_t clubId, std::int32_t moneyType, std::int64_t amount);

    void setTableClub(std::uint32_t tableId, std::uint32_t clubId);
    std::uint32_t getTableClub(std::uint32_t tableId);
    void setTournamentClub(std::uint32_t tournamentId, std::uint32_t clubId);
    std::uint32_t getTournamentClub(std::uint32_t tournamentId);

    // The end of the authorisation: every club goes (unions, referrals and
    // the id maps stay).
    void clearClubs();

    // --- members ------------------------------------------------------------------
    void setClubMembers(std::uint32_t clubId, const std::vector<Poker::CClubTablePlayerInfoEx>& members);
    std::vector<Poker::CClubTablePlayerInfoEx> getClubMembers(std::uint32_t clubId);
    void setClubMember(std::uint32_t clubId, const Poker::CClubTablePlayerInfoEx& member);
    Poker::CClubTablePlayerInfoEx takeClubMember(std::uint32_t clubId, std::uint32_t playerId);
    char getClubMemberRole(std::uint32_t clubId, std::uint32_t playerId);
    // An agent that stops being one loses the links of its players.
    void setClubMemberRole(std::uint32_t clubId, std::uint32_t playerId, char role, char agentType);
    char getClubMemberAgentType(std::uint32_t clubId, std::uint32_t playerId);
    std::uint32_t getClubMemberAgentPlayerId(std::uint32_t clubId, std::uint32_t playerId);
    void setClubMemberAgent(std::uint32_t clubId, std::uint32_t playerId, std::uint32_t agentId,
                            const tvl::base::CStringUtf8& agentNick);
    bool getClubMemberCanApproveMemberRequests(std::uint32_t clubId, std::uint32_t playerId);
    void setClubMemberCanApproveMemberRequests(std::uint32_t clubId, std::uint32_t playerId, bool value);
    bool getClubMemberAccessToAllGames(std::uint32_t clubId, std::uint32_t playerId);
    void setClubMemberAccessToAllGames(std::uint32_t clubId, std::uint32_t playerId, bool value);
    std::int64_t getClubMemberChipsInPlay(std::uint32_t clubId, std::uint32_t playerId);
    std::int64_t getClubMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType);
    void setClubMemberBalance(std::uint32_t clubId, std::uint32_t playerId, std::int32_t moneyType,
                              std::int64_t amount);

    // --- unions ---------------------------------------------------------------------
    void setUnion(const Poker::CClubUnionInfo& info);
    std::vector<Poker::CClubUnionInfo> getUnions();
    Poker::CClubUnionInfo getClubUnionInfo(std::uint32_t unionId);
    void markUnionRemoved(std::uint32_t unionId);
    bool unmarkUnionRemoved(std::uint32_t unionId);
    void setUnionMembers(const tvl::base::CStringUtf8& localNow, std::uint32_t unionId,
                         const std::vector<Poker::CClubInfo>& members);
    std::vector<Poker::CClubInfo> getUnionMembers(std::uint32_t unionId);
    // Also copies the server's local time of the list (untouched for an unknown union).
    std::vector<Poker::CClubInfo> getUnionMembers(std::uint32_t unionId, tvl::base::CStringUtf8& localNow);
    void putUnionMember(std::uint32_t unionId, const Poker::CClubInfo& club);
    Poker::CClubInfo takeUnionMember(std::uint32_t unionId, std::uint32_t clubId);
    std::int64_t getUnionBalance(std::uint32_t unionId, std::int32_t moneyType);
    void setUnionBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount);
    std::int64_t getUnionJackpotBalance(std::uint32_t unionId);
    void setUnionJackpotBalance(std::uint32_t unionId, std::int32_t moneyType, std::int64_t amount);
    // The player's role in the union's owner club and the union's highest member role.
    void getUnionRoles(std::uint32_t unionId, char& ownerClubRole, char& maxMemberRole);
    void getClubUnionRoles(std::uint32_t clubId, char& ownerClubRole, char& maxMemberRole);

    // --- requests -----------------------------------------------------------------------
    void setClubMembershipRequests(std::uint32_t clubId,
                                   const std::vector<Poker::CClubMembershipRequestInfo>& requests);
    std::vector<Poker::CClubMembershipRequestInfo> getClubMembershipRequests(std::uint32_t clubId, bool withReviewed);
    std::size_t countClubMembershipRequests(std::uint32_t clubId, bool withReviewed);
    void putClubMembershipRequest(const Poker::CClubMembershipRequestInfo& request);
    Poker::CClubMembershipRequestInfo takeClubMembershipRequest(std::uint32_t clubId, std::uint32_t playerId);

    void setTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId,
                                       const std::vector<Poker::CClubTableParticipationRequestInfo>& requests);
    std::vector<Poker::CClubTableParticipationRequestInfo> getTableParticipationRequests(std::uint32_t clubId,
                                                                                        std::uint32_t tableId,
                                                                                        bool withReviewed);
    bool hasUnreviewedTableParticipationRequests(std::uint32_t clubId, std::uint32_t tableId);
    void putTableParticipationRequest(const Poker::CClubTableParticipationRequestInfo& request);
    Poker::CClubTableParticipationRequestInfo takeTableParticipationRequest(std::uint32_t clubId,
                                                                            std::uint32_t tableId,
                                                                            std::uint32_t playerId);

    void setTournamentRegistrationRequests(std::uint32_t clubId, std::uint32_t tournamentId,
                                           const std::vector<Poker::CClubTournamentRegistrationRequestInfo>& requests);
    std::vector<Poker::CClubTournamentRegistrationRequestInfo> getTournamentRegistrationRequests(
        std::uint32_t clubId, std::uint32_t tournamentId, bool withReviewed);
    void putTournamentRegistrationRequest(const Poker::CClubTournamentRegistrationRequestInfo& request);
    Poker::CClubTournamentRegistrationRequestInfo takeTournamentRegistrationRequest(std::uint32_t clubId,
                                                                                    std::uint32_t tournamentId,
                                                                                    std::uint32_t playerId);

    void setUnionMembershipRequests(std::uint32_t unionId,
                                    const std::vector<Poker::CClubUnionMembershipRequestInfo>& requests);
    std::vector<Poker::CClubUnionMembershipRequestInfo> getUnionMembershipRequests(std::uint32_t unionId,
                                                                                  bool withReviewed);
    std::size_t countUnionMembershipRequests(std::uint32_t unionId, bool withReviewed);
    // The request record carries no union id, so the union is named here.
    void putUnionMembershipRequest(std::uint32_t unionId, const Poker::CClubUnionMembershipRequestInfo& request);
    Poker::CClubUnionMembershipRequestInfo takeUnionMembershipRequest(std::uint32_t unionId, std::uint32_t clubId);

    // --- referrals ------------------------------------------------------------------------
    void addReferal(std::uint32_t playerId, const Poker::CReferalInfo& info);
    void removeReferal(std::uint32_t playerId, const Poker::CReferalInfo& info);
    void clearReferals(std::uint32_t playerId);
    ReferalMap getReferals(std::uint32_t playerId);
    void addReferrer(std::uint32_t playerId, const Poker::CReferalInfo& info);
    void removeReferrer(std::uint32_t playerId, const Poker::CReferalInfo& info);
    void clearReferrers(std::uint32_t playerId);
    ReferalMap getReferrers(std::uint32_t playerId);

private:
    struct ClubEntry;
    struct UnionEntry;

    ClubEntry* findClub(std::uint32_t clubId);
    // A club's own, player and union balance lists are read and written alike.
    std::int64_t balanceIn(std::uint32_t clubId, Poker::TBalanceList Poker::CClubInfo::*list, std::int32_t moneyType);
    void setBalanceIn(std::uint32_t clubId, Poker::TBalanceList Poker::CClubInfo::*list, std::int32_t moneyType,
                      std::int64_t amount);
    ClubEntry& obtainClub(std::uint32_t clubId);
    UnionEntry* findUnion(std::uint32_t unionId);
    UnionEntry& obtainUnion(std::uint32_t unionId);
    Poker::CClubTablePlayerInfoEx* findMember(std::uint32_t clubId, std::uint32_t playerId);
    std::vector<std::uint32_t> collectIds(std::uint32_t clubId, bool withUnion, bool tournaments);
    std::uint32_t removeIdFromClubs(std::uint32_t id, bool tournaments);

    tvl::base::CRecursiveMutex m_mutex;
    CNotificationQueue* m_queue;
    std::unordered_map<std::uint32_t, std::unique_ptr<ClubEntry>> m_clubs;
    std::unordered_map<std::uint32_t, std::unique_ptr<UnionEntry>> m_unions;
    std::unordered_map<std::uint32_t, std::uint32_t> m_tableClubs;
    std::unordered_map<std::uint32_t, std::uint32_t> m_tournamentClubs;
    std::unordered_map<std::uint32_t, ReferalMap> m_referals;
    std::unordered_map<std::uint32_t, ReferalMap> m_referrers;
};

}  // namespace cdm
}  // namespace Poker
