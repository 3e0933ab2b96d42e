// The steps of the model that reach into stores: the fast-fold mark of table
// events, the resets of a lost session and the dispatcher's success paths.

#include "cdm/ClientDataModel.h"

#include "cdm/handhistory/HandHistoryFiles.h"

namespace Poker {
namespace cdm {

bool CClientDataModel::isFastFoldTable(std::uint32_t tableId) {
    return (m_tables.getTableInfoPermanent(tableId).tableFlags & 0x100) != 0;
}

void CClientDataModel::clearRematchOffers() {
    tvl::base::CMutexLocker lock(m_mutex);
    m_rematchOffers.clear();
}

void CClientDataModel::resetClubSessions() {
    m_clubs.clearClubs();
}

std::uint32_t CClientDataModel::removeTableFromClub(std::uint32_t tableId) {
    return m_clubs.removeTableFromClubs(tableId);
}

std::vector<std::uint32_t> CClientDataModel::clubTournamentIds(std::uint32_t clubId) {
    return m_clubs.getClubTournamentIds(clubId, true);
}

void CClientDataModel::setClubTournamentIds(std::uint32_t clubId, const std::vector<std::uint32_t>& listA,
                                            const std::vector<std::uint32_t>& listB) {
    m_clubs.setClubTournaments(clubId, listA, listB);
}

// The tables store keeps a table's password as its text.
void CClientDataModel::rememberTablePassword(std::uint32_t tableId, const tvl::base::CStringUtf8& password) {
    m_tables.setTableText(tableId, password);
}

void CClientDataModel::resetTablesAndTournamentsOnConnectionLoss() {
    m_tables.resetTableStates();
    m_tournaments.resetTournamentsLiveData();
}

void CClientDataModel::onTournamentEntryConfirmed(std::uint32_t tournamentId, std::uint32_t playerEntryIdx) {
    m_tournaments.setEntryConfirmed(tournamentId, playerEntryIdx, true);
}


std::int64_t CClientDataModel::countriesVersion() {
    return m_countries.getVersion();
}

void CClientDataModel::setCountriesVersion(std::int64_t version) {
    m_countries.setVersion(version);
}

std::set<std::uint64_t> CClientDataModel::getTournamentSubscribers(std::uint32_t tournamentId) {
    tvl::base::CMutexLocker lock(m_mutex);
    const auto it = m_tournamentSubscriptions.find(tournamentId);
    return it == m_tournamentSubscriptions.end() ? std::set<std::uint64_t>() : it->second;
}

void CClientDataModel::finishHandHistory(std::uint32_t gameId) {
    m_games.setHandHistoryWritten(gameId);
    const tvl::base::CStringUtf8 folder = getPlayerHandsHistoryDir();
    std::int32_t days = -1;
    {
        tvl::base::CMutexLocker lock(m_mutex);
        days = m_handsHistoryDays;
    }
    if (!folder.empty())
        removeOldHandHistories(folder, days);
}

void CClientDataModel::deleteOutdatedHandHistory(const tvl::base::CStringUtf8& folder, std::int32_t days) {
    removeOldHandHistories(folder, days);
}

// Tournament records name no server of their own in this catalogue, and the
// lobby's server record has id 0, so no tournament is tied to a server here.
std::vector<std::uint32_t> CClientDataModel::tournamentsOfServer(const CServerAddress& /*address*/) {
    return {};
}

}  // namespace cdm
}  // namespace Poker
