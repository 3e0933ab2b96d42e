#include "cdm/stores/TournamentSubscriptionRegistry.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

bool CTournamentSubscriptionRegistry::hasTournament(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    return m_requesters.count(tournamentId) != 0;
}

void CTournamentSubscriptionRegistry::addRequester(std::uint32_t tournamentId, Requester requester) {
    CMutexLocker lock(m_mutex);
    m_requesters[tournamentId].insert(requester);
}

void CTournamentSubscriptionRegistry::removeRequester(std::uint32_t tournamentId, Requester requester) {
    CMutexLocker lock(m_mutex);
    auto it = m_requesters.find(tournamentId);
    if (it == m_requesters.end()) return;
    it->second.erase(requester);
    if (it->second.empty()) m_requesters.erase(it);
}

}  // namespace cdm
}  // namespace Poker
