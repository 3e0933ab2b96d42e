#pragma once

// Which requesters follow each tournament, so that one subscription on the
// server serves every window that follows it: the first follower subscribes,
// the last one to leave unsubscribes. A tournament has an entry only while
// someone follows it. Request builders hold mutex() from their
// hasTournament to the add or remove that follows.

#include <cstdint>
#include <map>
#include <set>

#include "tvl/Core/Mutex.h"

namespace Poker {
namespace cdm {

class CTournamentSubscriptionRegistry {
public:
    using Requester = std::uint64_t;

    CTournamentSubscriptionRegistry() = default;
    CTournamentSubscriptionRegistry(const CTournamentSubscriptionRegistry&) = delete;
    CTournamentSubscriptionRegistry& operator=(const CTournamentSubscriptionRegistry&) = delete;

    bool hasTournament(std::uint32_t tournamentId);
    void addRequester(std::uint32_t tournamentId, Requester requester);
    // Drops the tournament once its last requester is gone.
    void removeRequester(std::uint32_t tournamentId, Requester requester);

    tvl::base::CRecursiveMutex& mutex() { return m_mutex; }

private:
    tvl::base::CRecursiveMutex m_mutex;
    std::map<std::uint32_t, std::set<Requester>> m_requesters;
};

}  // namespace cdm
}  // namespace Poker
