// What the lobby lists show: lobby statistics and jackpots, the tables of a
// game type, tournaments, satellites and prize distributions.

#include <set>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/protocol/Message.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "common/records/TournamentPlayerRecords.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_lobby_handlers {

constexpr std::uint32_t kTablesList = 24;
constexpr std::uint32_t kPrizeDistributionResponse = 196;
constexpr std::uint32_t kListAFlag = 0x4000000;

}  // namespace detail_lobby_handlers

namespace dlb = detail_lobby_handlers;

void CClientDataModel::handleLobbyState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const CMessage& m = *message;
    CLobbyState state;
    state.upTime = static_cast<std::uint32_t>(fieldValue<int>(m, "upTime"));
    state.sessions = fieldValue<int>(m, "sessions");
    state.activePlayers = fieldValue<int>(m, "activePlayers");
    state.activeTables = fieldValue<int>(m, "activeTables");
    state.activeTournaments = fieldValue<int>(m, "activeTournaments");
    state.softPaused = fieldValue<bool>(m, "softPaused");
    state.chatDisabled = fieldValue<bool>(m, "chatDisabled");
    state.badBeatJackpot = fieldValue<long long>(m, "badBeatJackpot");
    state.monteCarloBoardJackpot = fieldValue<long long>(m, "monteCarloBoardJackpot");
    state.monteCarloBoardJackpotAllInOrFold = fieldValue<long long>(m, "monteCarloBoardJackpotAllInOrFold");
    state.smartJackpot = fieldValue<long long>(m, "smartJackpot");
    state.prizedealJackpot_micro = fieldValue<long long>(m, "prizedealJackpot_micro");
    state.prizedealJackpot_low = fieldValue<long long>(m, "prizedealJackpot_low");
    state.prizedealJackpot_middle = fieldValue<long long>(m, "prizedealJackpot_middle");
    state.prizedealJackpot_high = fieldValue<long long>(m, "prizedealJackpot_high");
    state.prizedealJackpot_vip = fieldValue<long long>(m, "prizedealJackpot_vip");
    state.tablesEffective = fieldValue<int>(m, "tablesEffective");
    state.sessionsEffective = fieldValue<int>(m, "sessionsEffective");
    state.playingPlayersEffective = fieldValue<int>(m, "playingPlayersEffective");
    state.lobbyStatDetails = recordListField<Poker::CLobbyStatDetail>(m, "lobbyStatDetails");
    state.tablesNonEmpty = fieldValue<int>(m, "tablesNonEmpty");
    m_credentials.setLobbyState(state);
    pushNotification(std::make_unique<CNotification>(ntLobbyStateUpdated));
}

void CClientDataModel::handleGetTablesListResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                   const std::shared_ptr<CMessage>& reply, std::uint64_t /*requester*/) {
    if (reply->getType().getId() != dlb::kTablesList)
        return;
    const std::int32_t gameType = fieldValue<int>(*request, "gameType");
    // The window's notifications hold this very reply, so the list stays in
    // it whole: the store shares its entries (the reply is only read from
    // here on) instead of copying them.
    const std::vector<Poker::CTableInfo>& tables = recordListField<Poker::CTableInfo>(*reply, "tables");
    m_tables.applySharedTables(std::shared_ptr<const std::vector<Poker::CTableInfo>>(reply, &tables), gameType, false,
                               recordListDigests<Poker::CTableInfo>(*reply, "tables"));
    auto updated = std::make_unique<CNotification>(ntTablesListUpdated, 0);
    updated->setIntParam(gameType);
    pushNotification(std::move(updated));
}

namespace detail_lobby_handlers {

// A record of update kind 2 carries only its id: the stored record stays,
// and one not held yet is stored as received.
void storeTournament(CTournamentsStore& store, const Poker::CTournamentInfo& record) {
    if (!record.isUnchanged()) {
        store.updateTournament(record);
        return;
    }
    if (store.getTournamentInfo(record.id).id == record.id)
        return;
    Poker::CTournamentInfo copy = record;
    copy.updateKind = 1;
    store.updateTournament(copy);
}

}  // namespace detail_lobby_handlers

void CClientDataModel::mergeTournamentsList(const std::vector<Poker::CTournamentInfo>& list, std::uint32_t clubId) {
    std::vector<std::uint32_t> listA;
    std::vector<std::uint32_t> listB;
    std::set<std::uint32_t> received;
    for (const Poker::CTournamentInfo& record : list) {
        dlb::storeTournament(m_tournaments, record);
        m_tournaments.reopenTournament(record.id);
        ((record.flags & dlb::kListAFlag) != 0 ? listA : listB).push_back(record.id);
        received.insert(record.id);
    }
    const std::vector<std::uint32_t> owned = clubId != 0 ? clubTournamentIds(clubId) : m_tournaments.getTournamentIds();
    // Only tournaments of this club (of no club for the lobby list) are
    // hidden; another club's stay as they are. The record's own club field
    // says which: the clubs store knows only the clubs whose lists came.
    for (const std::uint32_t id : owned)
        if (!received.count(id) && m_tournaments.getTournamentInfo(id).club == clubId)
            m_tournaments.closeTournament(id);
    if (clubId != 0)
        setClubTournamentIds(clubId, listA, listB);
}

void CClientDataModel::handleTournamentsList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    mergeTournamentsList(recordListField<Poker::CTournamentInfo>(*message, "tournaments"), 0);
    pushNotification(std::make_unique<CNotification>(ntTournamentsListUpdated));
}

void CClientDataModel::handleGrantTicketTournamentSatteliteResponse(CServerCB& /*server*/,
                                                                    const std::shared_ptr<CMessage>& request,
                                                                    const std::shared_ptr<CMessage>& reply,
                                                                    std::uint64_t /*requester*/) {
    std::vector<std::uint32_t> ids;
    if (reply->getType().hasField("tournaments"))
        for (const Poker::CTournamentInfo& record : recordListField<Poker::CTournamentInfo>(*reply, "tournaments")) {
            dlb::storeTournament(m_tournaments, record);
            ids.push_back(record.id);
        }
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*request, "tournamentId");
    m_tournaments.setSatelliteTournaments(tournamentId, ids);
    pushNotification(std::make_unique<CNotification>(ntTournamentsListUpdated));
    pushNotification(std::make_unique<CNotification>(ntTournamentSatellitesUpdated, tournamentId));
}

void CClientDataModel::handleTournamentPrizeDistributionResponse(CServerCB& server,
                                                                 const std::shared_ptr<CMessage>& request,
                                                                 const std::shared_ptr<CMessage>& reply,
                                                                 std::uint64_t /*requester*/) {
    if (reply->getType().getId() != dlb::kPrizeDistributionResponse)
        return;
    applyPrizeDistribution(server, fieldValue<unsigned int>(*request, "tournamentId"), *reply);
}

void CClientDataModel::applyPrizeDistribution(CServerCB& server, std::uint32_t tournamentId, const CMessage& reply) {
    m_tournaments.setPrizeDistribution(
        tournamentId, recordListField<Poker::CTournamentPrizeDistribution>(reply, "distributionTable"),
        recordListField<Poker::CTournamentFuturePrizeDistribution>(reply, "futurePrizeDistributionTable"));
    auto updated = std::make_unique<CNotification>(ntTournamentPrizeDistributionUpdated, tournamentId);
    updated->setTag(server.getTag());
    pushNotification(std::move(updated));
}

}  // namespace cdm
}  // namespace Poker
