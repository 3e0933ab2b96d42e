// Requests about tournaments that the model's own handlers send too.

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_tournament_requests {

enum : std::int32_t {
    kGetTournamentPlayers = 20,
    kGetTournamentsList = 44,
    kPlayerInTournamentStatusRequest = 181,
};

}  // namespace detail_tournament_requests

namespace dtr = detail_tournament_requests;

void CClientDataModel::requestTournamentsList(std::int32_t tournamentType, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dtr::kGetTournamentsList);
    setField(*message, "tournamentType", static_cast<int>(tournamentType));
    double age = 0.0;
    if (m_dispatcher->isRequestPendingLenient(dtr::kGetTournamentsList, static_cast<std::uint32_t>(tournamentType),
                                              "tournamentType", &age)) {
        const double interval = m_miniConfig.getUIntValue(CStringUtf8("TournamentsListUpdateInterval"), 30);
        if (interval * 1000.0 > age)
            return;
    }
    if (!m_lobby.isConnected())
        return;
    sendRegistered(message, requester);
}

void CClientDataModel::requestTournamentPlayers(std::uint32_t tournamentId, std::int32_t offset, std::int32_t amount,
                                                const CStringUtf8& sortBy, std::uint64_t requester, bool collect) {
    // Pages of no players could never complete a collection.
    if (collect && amount <= 0)
        return;
    std::shared_ptr<CMessage> message = createMessage(dtr::kGetTournamentPlayers);
    setField(*message, "tournamentId", static_cast<unsigned int>(tournamentId));
    setField(*message, "offset", static_cast<int>(offset));
    setField(*message, "amount", static_cast<int>(amount));
    setField(*message, "sortBy", sortBy);
    if (collect) {
        tvl::base::CMutexLocker lock(m_mutex);
        if (!m_playerPages.count(tournamentId)) {
            CPlayerPage page;
            page.pageSize = amount;
            page.sortBy = sortBy;
            page.requester = requester;
            m_playerPages.emplace(tournamentId, page);
        }
    }
    sendRegistered(message, requester);
}

void CClientDataModel::requestPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                                       std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dtr::kPlayerInTournamentStatusRequest);
    setField(*message, "tournamentId", static_cast<unsigned int>(tournamentId));
    setField(*message, "playerEntryIdx", static_cast<unsigned int>(playerEntryIdx));
    sendRegistered(message, requester);
}

}  // namespace cdm
}  // namespace Poker
