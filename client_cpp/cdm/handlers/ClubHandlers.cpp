// Clubs and unions: club lists, members, tables, tournaments, requests,
// club events, balances, the owner's tournament history and union lists.

#include <set>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "common/records/ClubHistoryRecords.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_club_handlers {

constexpr std::uint32_t kResult = 1;
constexpr std::uint32_t kClubsList = 491;
constexpr std::uint32_t kUnionTableFlag = 0x10000;
constexpr std::int32_t kNoMoneyType = '_';

}  // namespace detail_club_handlers

namespace dch = detail_club_handlers;

void CClientDataModel::applyClubsList(const CMessage& reply, bool ownerList) {
    if (reply.getType().getId() != dch::kClubsList)
        return;
    std::set<std::uint32_t> received;
    for (const Poker::CClubInfo& club : recordListField<Poker::CClubInfo>(reply, "clubs")) {
        m_clubs.setClub(club);
        received.insert(club.id);
    }
    const std::uint32_t me = m_playerData.getPlayerId();
    for (const Poker::CClubInfo& club : m_clubs.getClubs(true)) {
        if (received.count(club.id))
            continue;
        // The owner list prunes only the player's own clubs, the member
        // lists only clubs of other owners.
        if ((club.ownerPlayerId == me) == ownerList)
            m_clubs.markClubRemoved(club.id);
    }
    pushNotification(std::make_unique<CNotification>(ntClubsListUpdated));
}

void CClientDataModel::handleOwnerClubsListResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& /*request*/,
                                                    const std::shared_ptr<CMessage>& reply, std::uint64_t /*requester*/) {
    applyClubsList(*reply, true);
}

void CClientDataModel::handlePlayerClubsListResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& /*request*/,
                                                     const std::shared_ptr<CMessage>& reply,
                                                     std::uint64_t /*requester*/) {
    applyClubsList(*reply, false);
}

void CClientDataModel::handleClubMembersList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    if (clubId == 0)
        return;
    m_clubs.setClubMembers(clubId, recordListField<Poker::CClubTablePlayerInfoEx>(*message, "members"));
    pushNotification(std::make_unique<CNotification>(ntClubMembersUpdated, clubId));
}

void CClientDataModel::handleClubMembershipRequestList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    if (clubId == 0)
        return;
    m_clubs.setClubMembershipRequests(
        clubId, recordListField<Poker::CClubMembershipRequestInfo>(*message, "membershipRequests"));
    pushNotification(std::make_unique<CNotification>(ntClubMembershipRequestsUpdated, clubId));
}

void CClientDataModel::handleClubTournamentRegistrationRequestList(CServerCB& /*server*/,
                                                                   const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*message, "tournamentId");
    if (clubId == 0 || tournamentId == 0)
        return;
    m_clubs.setTournamentRegistrationRequests(
        clubId, tournamentId, recordListField<Poker::CClubTournamentRegistrationRequestInfo>(*message, "requests"));
    pushNotification(std::make_unique<CNotification>(ntClubTournamentRegistrationRequestsUpdated, clubId));
}

void CClientDataModel::handleClubTablesList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    if (clubId == 0)
        return;
    const auto& tables = recordListField<Poker::CTableInfo>(*message, "tables");
    m_tables.applyClubTables(tables, 0, clubId, false);
    std::vector<std::uint32_t> clubTables;
    std::vector<std::uint32_t> unionTables;
    for (const Poker::CTableInfo& table : tables)
        ((table.tableFlags & dch::kUnionTableFlag) != 0 ? unionTables : clubTables).push_back(table.tableId);
    m_clubs.setClubTables(clubId, clubTables, unionTables);
    pushNotification(std::make_unique<CNotification>(ntTablesListUpdated));
    pushNotification(std::make_unique<CNotification>(ntClubTablesUpdated, clubId));
    pushNotification(std::make_unique<CNotification>(ntClubGamesUpdated, clubId));
}

void CClientDataModel::handleClubTableParticipationRequestList(CServerCB& /*server*/,
                                                               const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    m_clubs.setTableParticipationRequests(
        clubId, tableId, recordListField<Poker::CClubTableParticipationRequestInfo>(*message, "participationRequests"));
    pushNotification(std::make_unique<CNotification>(ntClubTableParticipationRequestsUpdated, clubId));
}

void CClientDataModel::handleClubTableParticipationRequestNotify(CServerCB& /*server*/,
                                                                 const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    for (Poker::CClubTableParticipationRequestInfo request :
         recordListField<Poker::CClubTableParticipationRequestInfo>(*message, "participationRequests")) {
        request.tableId = tableId;
        m_clubs.putTableParticipationRequest(request);
    }
    pushNotification(std::make_unique<CNotification>(ntClubTableParticipationRequestsUpdated, clubId));
}

void CClientDataModel::handleUpdateTableForClubResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                        const std::shared_ptr<CMessage>& reply,
                                                        std::uint64_t /*requester*/) {
    if (reply->getType().getId() != dch::kResult || fieldValue<int>(*reply, "resultCode") != 0)
        return;
    const Poker::CTableInfo& info = recordField<Poker::CTableInfo>(*request, "info");
    m_tables.updateTableInfoPermanent(info);
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, info.tableId));
}

void CClientDataModel::handleClubTournamentsList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const auto& tournaments = recordListField<Poker::CTournamentInfo>(*message, "tournaments");
    for (const Poker::CTournamentInfo& tournament : tournaments)
        m_clubs.setTournamentClub(tournament.id, clubId);
    mergeTournamentsList(tournaments, clubId);
    pushNotification(std::make_unique<CNotification>(ntTournamentsListUpdated));
    pushNotification(std::make_unique<CNotification>(ntClubTournamentsUpdated, clubId));
    pushNotification(std::make_unique<CNotification>(ntClubGamesUpdated, clubId));
}

void CClientDataModel::raiseClubEvent(std::uint32_t kind, const CMessage& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(message, "clubId");
    const std::uint32_t tableId = fieldValue<unsigned int>(message, "tableId");
    if (clubId == 0 || tableId == 0)
        return;
    auto event = std::make_unique<CNotification>(kind);
    event->setUIntProperty("clubId", clubId);
    event->setUIntProperty("unionId", fieldValue<unsigned int>(message, "unionId"));
    event->setUIntProperty("tableId", tableId);
    pushNotification(std::move(event));
}

void CClientDataModel::handleClubGameDoneNotification(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    raiseClubEvent(ntClubGameDone, *message);
}

void CClientDataModel::handleClubCashToTableNotification(CServerCB& /*server*/,
                                                         const std::shared_ptr<CMessage>& message) {
    raiseClubEvent(ntClubCashToTable, *message);
}

void CClientDataModel::handleClubCashFromTableNotification(CServerCB& /*server*/,
                                                           const std::shared_ptr<CMessage>& message) {
    raiseClubEvent(ntClubCashFromTable, *message);
}

// --- unions and club money ----------------------------------------------------------

void CClientDataModel::handleClubUnionMembershipRequestDecisionNotify(CServerCB& /*server*/,
                                                                      const std::shared_ptr<CMessage>& message) {
    if (fieldValue<unsigned int>(*message, "unionId") == 0)
        return;
    auto decision =
        std::make_unique<CNotification>(ntUnionMembershipRequestDecision, fieldValue<unsigned int>(*message, "clubId"));
    decision->setMessage(message);
    pushNotification(std::move(decision));
}

void CClientDataModel::handleClubBalance(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const std::int32_t mt = fieldValue<int>(*message, "mt");
    m_clubs.setClubBalance(clubId, mt, fieldValue<long long>(*message, "mtAmount"));
    m_clubs.setClubUnionBalance(clubId, mt, fieldValue<long long>(*message, "mtUnionAmount"));
    pushNotification(std::make_unique<CNotification>(ntClubBalanceUpdated));
}

void CClientDataModel::handleClubPlayerBalance(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t clubId = fieldValue<unsigned int>(*message, "clubId");
    const std::uint32_t playerId = fieldValue<unsigned int>(*message, "playerId");
    const std::int32_t mt = fieldValue<int>(*message, "mt");
    const bool clubAmount = fieldValue<int>(*message, "cmt") != dch::kNoMoneyType && m_clubMoneyEnabled.load();
    const std::int64_t cmtAmount = fieldValue<long long>(*message, "cmtAmount");
    if (playerId == m_playerData.getPlayerId()) {
        m_playerData.setBalance(mt, fieldValue<long long>(*message, "mtAmount"));
        if (clubAmount)
            m_clubs.setClubPlayerBalance(clubId, mt, cmtAmount);
    }
    if (clubAmount)
        m_clubs.setClubMemberBalance(clubId, playerId, mt, cmtAmount);
    pushNotification(std::make_unique<CNotification>(ntClubPlayerBalanceUpdated));
}

void CClientDataModel::handleClubUnionBalance(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    m_clubs.setUnionBalance(fieldValue<unsigned int>(*message, "unionId"), fieldValue<int>(*message, "mt"),
                            fieldValue<long long>(*message, "mtAmount"));
    pushNotification(std::make_unique<CNotification>(ntUnionBalanceUpdated));
}

void CClientDataModel::handleClubUnionJackpotBalance(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    m_clubs.setUnionJackpotBalance(fieldValue<unsigned int>(*message, "unionId"), fieldValue<int>(*message, "mt"),
                                   fieldValue<long long>(*message, "mtAmount"));
    pushNotification(std::make_unique<CNotification>(ntUnionJackpotBalanceUpdated));
}

void CClientDataModel::handleClubOwnerHistory(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    for (const Poker::CClubOwnerHistoryInfoForTournament& entry :
         recordListField<Poker::CClubOwnerHistoryInfoForTournament>(*message, "tournaments")) {
        if (m_tournaments.getTournamentInfo(entry.tournamentId).id != 0)
            continue;
        Poker::CTournamentInfoEx record;
        record.id = entry.tournamentId;
        record.name = entry.tournamentName;
        record.GT = entry.gameType;
        record.PT = entry.potType;
        record.MT = entry.moneyType;
        record.TT = entry.tourType;
        m_tournaments.updateTournamentInfoEx(record);
        m_clubs.setTournamentClub(entry.tournamentId, entry.clubId);
    }
}

void CClientDataModel::handleClubUnionMembershipRequestList(CServerCB& /*server*/,
                                                            const std::shared_ptr<CMessage>& message) {
    const std::uint32_t unionId = fieldValue<unsigned int>(*message, "unionId");
    if (unionId == 0)
        return;
    m_clubs.setUnionMembershipRequests(
        unionId, recordListField<Poker::CClubUnionMembershipRequestInfo>(*message, "membershipRequests"));
    pushNotification(std::make_unique<CNotification>(ntUnionMembershipRequestsUpdated, unionId));
}

void CClientDataModel::handleClubUnionMembersList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t unionId = fieldValue<unsigned int>(*message, "unionId");
    if (unionId == 0)
        return;
    m_clubs.setUnionMembers(fieldValue<CStringUtf8>(*message, "localNow"), unionId,
                            recordListField<Poker::CClubInfo>(*message, "members"));
    pushNotification(std::make_unique<CNotification>(ntUnionMembersUpdated, unionId));
}

void CClientDataModel::handleClubUnionList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    for (const Poker::CClubUnionInfo& info : recordListField<Poker::CClubUnionInfo>(*message, "unions")) {
        if (info.id == 0)
            return;
        m_clubs.setUnion(info);
    }
    pushNotification(std::make_unique<CNotification>(ntUnionsListUpdated));
}

}  // namespace cdm
}  // namespace Poker
