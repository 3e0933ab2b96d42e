// Table, seat and play requests that do more than fill their fields: the
// table state after opening a table, the list refresh gate, the device
// position before a seat or a tournament confirmation, the conversion terms
// kept for a later seat reconnect, and the player-table searches.

#include "cdm/ClientDataModel.h"
#include "cdm/requests/RequestSender.h"
#include "common/protocol/Message.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/Mutex.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_table_seat_requests {

using requests::CRequestShape;
using requests::EPending;
using requests::EVariant;

constexpr std::int32_t kSitDown = 11;
constexpr std::int32_t kGetTablesList = 15;
// The neutral exchange rate: 1 with 5 decimals.
constexpr std::int64_t kNeutralRate = 100000;
constexpr std::uint32_t kNeutralPrecision = 5;
// The position is reported before seats and confirmations where the room
// demands it ('E').
constexpr char kGpsEnforced = 'E';

const CRequestShape kSelectTable{"requestSelectTable", 9, EVariant::traced, EPending::none, nullptr};
const CRequestShape kSubscribeTable{"requestSubscribeTable", 668, EVariant::traced, EPending::none, nullptr};
const CRequestShape kLeaveTable{"requestUnsubscribeTable", 10, EVariant::traced, EPending::none, nullptr};
const CRequestShape kTournamentConfirm{"requestTournamentConfirm", 21, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kTablesList{"requestTablesList", kGetTablesList, EVariant::traced, EPending::none, nullptr};
// Inside a guard of the builder's own, which also covers the position report.
const CRequestShape kSitDownPlain{"requestSitDown", kSitDown, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kByNick{"requestPlayerTablesByNick", 157, EVariant::untraced, EPending::none, nullptr};
const CRequestShape kByPlayerId{"requestPlayerTablesByPlayerId", 170, EVariant::untraced, EPending::none, nullptr};

struct CConversion {
    bool useCurrencyConversion = false;
    std::uint32_t srcCurrencyId = 0;
    std::int64_t acceptedExchangeRate = kNeutralRate;
    std::uint32_t acceptedPrecision = kNeutralPrecision;
};

// Opening a table, to play or to watch, is followed by a request for its
// state once the open request went out.
void openTable(CClientDataModel& model, const CRequestShape& shape, std::uint32_t tableId, std::uint32_t playerEntryIdx,
               const CStringUtf8& password, std::uint64_t requester) {
    if (requests::sendRequest(model, shape,
                              {{"tableId", tableId}, {"password", password}, {"playerEntryIdx", playerEntryIdx}},
                              {tableId}, requester) != 0)
        model.requestTableState(tableId, requester);
}

}  // namespace detail_table_seat_requests

namespace dtsr = detail_table_seat_requests;

void CClientDataModel::requestSelectTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                          const CStringUtf8& password, std::uint64_t requester) {
    dtsr::openTable(*this, dtsr::kSelectTable, tableId, playerEntryIdx, password, requester);
}

void CClientDataModel::requestSubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                             const CStringUtf8& password, std::uint64_t requester) {
    dtsr::openTable(*this, dtsr::kSubscribeTable, tableId, playerEntryIdx, password, requester);
}

void CClientDataModel::requestUnsubscribeTable(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                               std::uint8_t tbtLeaveMethod, std::uint64_t requester) {
    if (!m_lobby.isConnected())
        return;
    requests::sendRequest(
        *this, dtsr::kLeaveTable,
        {{"tableId", tableId}, {"playerEntryIdx", playerEntryIdx}, {"tbtLeaveMethod", tbtLeaveMethod}}, {tableId},
        requester);
}

void CClientDataModel::requestTournamentConfirm(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                                std::uint64_t requester) {
    reportGpsForTournament(tournamentId);
    requests::sendRequest(*this, dtsr::kTournamentConfirm,
                          {{"tournamentId", tournamentId}, {"playerEntryIdx", playerEntryIdx}}, {}, requester);
}

void CClientDataModel::requestTablesList(std::int32_t gameType, bool force, std::uint64_t requester) {
    if (!force) {
        double age = 0.0;
        if (m_dispatcher->isRequestPendingLenient(dtsr::kGetTablesList, static_cast<std::uint32_t>(gameType),
                                                  "gameType", &age)) {
            // The interval comes in seconds with the option service's random
            // spread; the product with 1000 makes a pending list hold back
            // every further one until it is answered or times out.
            const std::int32_t interval = m_miniConfig.getUIntValue(CStringUtf8("TablesListUpdateInterval"), 30);
            if (static_cast<double>(interval) * 1000.0 > age)
                return;
        }
    }
    requests::sendRequest(*this, dtsr::kTablesList, {{"gameType", gameType}, {"showPlayNowChildTables", false}},
                          {gameType}, requester);
}

void CClientDataModel::requestSitDown(std::uint32_t tableId, std::uint32_t entryCnt, std::int32_t seatIdx,
                                      std::int64_t cash, const CStringUtf8& password, bool useCurrencyConversion,
                                      std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                                      std::uint32_t acceptedPrecision, bool returnAfterLeaveWithoutCalculation,
                                      std::uint32_t paymentClubId, const std::vector<std::uint32_t>& playerCommands,
                                      std::uint64_t requester) {
    requests::runTraced("requestSitDown", dtsr::kSitDown, {tableId}, [&] {
        reportGpsForTable(tableId);
        requests::sendRequest(*this, dtsr::kSitDownPlain,
                              {{"tableId", tableId},
                               {"seatIdx", seatIdx},
                               {"cash", cash},
                               {"password", password},
                               {"entryCnt", entryCnt},
                               {"playerEntryIdx", 0u},
                               {"useCurrencyConversion", useCurrencyConversion},
                               {"srcCurrencyId", srcCurrencyId},
                               {"acceptedExchangeRate", acceptedExchangeRate},
                               {"acceptedPrecision", acceptedPrecision},
                               {"paymentClubId", paymentClubId},
                               {"returnAfterLeaveWithoutCalculation", returnAfterLeaveWithoutCalculation},
                               {"playerCommands", requests::listArg(playerCommands)}},
                              {}, requester);
        if (entryCnt >= 2)
            m_tables.setSitDownCurrencyConversion(tableId, useCurrencyConversion, srcCurrencyId, acceptedExchangeRate,
                                                  acceptedPrecision);
    });
}

void CClientDataModel::requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t seatIdx,
                                            const CStringUtf8& password, std::uint64_t requester) {
    requests::runTraced("requestSeatReconnect", dtsr::kSitDown, {tableId}, [&] {
        reportGpsForTable(tableId);
        dtsr::CConversion terms;
        m_tables.getSitDownCurrencyConversion(tableId, terms.useCurrencyConversion, terms.srcCurrencyId,
                                              terms.acceptedExchangeRate, terms.acceptedPrecision);
        requests::sendRequest(*this, dtsr::kSitDownPlain,
                              {{"tableId", tableId},
                               {"seatIdx", seatIdx},
                               {"cash", 0},
                               {"password", password},
                               {"entryCnt", 1u},
                               {"playerEntryIdx", playerEntryIdx},
                               {"useCurrencyConversion", terms.useCurrencyConversion},
                               {"srcCurrencyId", terms.srcCurrencyId},
                               {"acceptedExchangeRate", terms.acceptedExchangeRate},
                               {"acceptedPrecision", terms.acceptedPrecision},
                               {"paymentClubId", 0u},
                               {"returnAfterLeaveWithoutCalculation", false}},
                              {}, requester);
    });
}

void CClientDataModel::requestSeatReconnect(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t seatIdx,
                                            const CStringUtf8& password,
                                            const std::vector<std::uint32_t>& playerCommands,
                                            std::uint64_t requester) {
    requests::runTraced("requestSeatReconnect", dtsr::kSitDown, {tableId}, [&] {
        reportGpsForTable(tableId);
        requests::sendRequest(*this, dtsr::kSitDownPlain,
                              {{"tableId", tableId},
                               {"seatIdx", seatIdx},
                               {"cash", 0},
                               {"password", password},
                               {"entryCnt", 1u},
                               {"playerEntryIdx", playerEntryIdx},
                               {"useCurrencyConversion", false},
                               {"srcCurrencyId", 0u},
                               {"acceptedExchangeRate", dtsr::kNeutralRate},
                               {"acceptedPrecision", dtsr::kNeutralPrecision},
                               {"paymentClubId", 0u},
                               {"returnAfterLeaveWithoutCalculation", false},
                               {"playerCommands", requests::listArg(playerCommands)}},
                              {}, requester);
    });
}

void CClientDataModel::requestAddSeatCash(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::int32_t seatIdx,
                                          std::int64_t cash, std::uint64_t requester, bool useCurrencyConversion,
                                          std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                                          std::uint32_t acceptedPrecision) {
    requests::runTraced("requestAddSeatCash", dtsr::kSitDown, {tableId}, [&] {
        reportGpsForTable(tableId);
        requests::sendRequest(*this, dtsr::kSitDownPlain,
                              {{"tableId", tableId},
                               {"seatIdx", seatIdx},
                               {"cash", cash},
                               {"password", CStringUtf8()},
                               {"entryCnt", 1u},
                               {"playerEntryIdx", playerEntryIdx},
                               {"useCurrencyConversion", useCurrencyConversion},
                               {"srcCurrencyId", srcCurrencyId},
                               {"acceptedExchangeRate", acceptedExchangeRate},
                               {"acceptedPrecision", acceptedPrecision},
                               {"paymentClubId", 0u},
                               {"returnAfterLeaveWithoutCalculation", false}},
                              {}, requester);
    });
}

std::uint32_t CClientDataModel::requestPlayerTablesByNick(const CStringUtf8& nick, std::uint64_t requester) {
    const std::uint32_t id =
        requests::sendRequest(*this, dtsr::kByNick, {{"nick", nick}, {"synchronous", false}}, {}, requester);
    m_idLists.addEntry(id);
    return id;
}

std::uint32_t CClientDataModel::requestPlayerTablesByPlayerId(std::uint32_t playerId, std::uint64_t requester) {
    const std::uint32_t id =
        requests::sendRequest(*this, dtsr::kByPlayerId, {{"playerId", playerId}, {"synchronous", false}}, {}, requester);
    m_idLists.addEntry(id);
    return id;
}

void CClientDataModel::reportGpsForTable(std::uint32_t tableId) {
    tvl::base::CMutexLocker lock(m_mutex);
    if (!m_geoLocationKnown)
        return;
    const Poker::CTableInfoPermanent table = m_tables.getTableInfoPermanent(tableId);
    if (table.tableId == 0)
        return;
    if (table.tour != 0)
        reportGpsForTournament(table.tour);
    else if (table.gpsRestrictionMode == dtsr::kGpsEnforced)
        sendDeviceGPSCoordinates(m_lobby);
}

void CClientDataModel::reportGpsForTournament(std::uint32_t tournamentId) {
    tvl::base::CMutexLocker lock(m_mutex);
    if (!m_geoLocationKnown)
        return;
    const Poker::CTournamentInfoEx tournament = m_tournaments.getTournamentInfo(tournamentId);
    if (tournament.id != 0 && tournament.gpsRestrictionMode == dtsr::kGpsEnforced)
        sendDeviceGPSCoordinates(m_lobby);
}

}  // namespace cdm
}  // namespace Poker
