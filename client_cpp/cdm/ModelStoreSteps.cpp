// The steps of the model that reach into stores: the fast-fold mark of table
// events, the resets of a lost session and the dispatcher's success paths.

#include "cdm/ClientDataModel.h"

namespace Poker {
namespace cdm {

bool CClientDataModel::isFastFoldTable(std::uint32_t /*tableId*/) {
    return false;
}

void CClientDataModel::clearRematchOffers() {
    tvl::base::CMutexLocker lock(m_mutex);
    m_rematchOffers.clear();
}

void CClientDataModel::resetClubSessions() {}

void CClientDataModel::resetTablesAndTournamentsOnConnectionLoss() {}

void CClientDataModel::onTournamentEntryConfirmed(std::uint32_t /*tournamentId*/, std::uint32_t /*playerEntryIdx*/) {}

void CClientDataModel::raisePlayerSeated(const CMessage& /*sitDownRequest*/) {}

std::int64_t CClientDataModel::countriesVersion() {
    return 0;
}

void CClientDataModel::setCountriesVersion(std::int64_t /*version*/) {}

void CClientDataModel::deleteOutdatedHandHistory(const tvl::base::CStringUtf8& /*folder*/, std::int32_t /*days*/) {}

std::vector<std::uint32_t> CClientDataModel::tournamentsOfServer(const CServerAddress& /*address*/) {
    return {};
}

}  // namespace cdm
}  // namespace Poker
