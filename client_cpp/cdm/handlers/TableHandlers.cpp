// Single tables outside game play: seated players and waiting lists, closed
// tables, moves, reservations, table messages, replay seats and the tables a
// player sits at.

#include <set>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/config/StringBundle.h"
#include "common/game/CardsSetDescriptor.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_table_handlers {

enum : std::uint32_t {
    kResult = 1,
    kTableState = 23,
    kGoToTable = 34,
    kSubscribeTable = 668,
};

constexpr std::uint32_t kFastFoldFlag = 0x100;
constexpr std::uint32_t kNoMaskingFlag = 0x40;

bool isResultWithCode(const CMessage& reply, int code) {
    return reply.getType().getId() == kResult && fieldValue<int>(reply, "resultCode") == code;
}

}  // namespace detail_table_handlers

namespace dth = detail_table_handlers;

void CClientDataModel::handleGetTableStateResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                   const std::shared_ptr<CMessage>& reply, std::uint64_t /*requester*/) {
    if (reply->getType().getId() == dth::kTableState)
        return;
    if (reply->getType().getId() == dth::kResult &&
        fieldValue<CStringUtf8>(*reply, "text") ==
            CStringsBundle::instance().getString("error-message.request-timeout-expired"))
        return;
    const std::uint32_t tableId = fieldValue<unsigned int>(*request, "tableId");
    m_tournaments.takeTableTournament(tableId);
    const Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(tableId);
    if (permanent.tableId != tableId)
        return;
    m_tables.markTableClosed(tableId);
    auto notification = std::make_unique<CNotification>(ntTablesListUpdated, 0);
    notification->setIntParam(permanent.GT);
    pushNotification(std::move(notification));
}

void CClientDataModel::handleTableState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    const auto& seats = recordListField<Poker::CTablePlayerInfo>(*message, "seats");
    const auto& waitList = recordListField<Poker::CTablePlayerInfo>(*message, "waitList");
    Poker::CTableInfoState state = m_tables.getTableInfoState(tableId);
    const Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(tableId);
    state.tableId = tableId;
    state.plrs = seats.size();
    const bool known = permanent.tableId == tableId;
    if (known && (permanent.tableFlags & dth::kFastFoldFlag) == 0) {
        for (std::size_t i = 0; i < seats.size(); ++i) {
            state.cash1 = i == 0 ? seats[i].cash : std::min<long long>(state.cash1, seats[i].cash);
            state.cash2 = i == 0 ? seats[i].cash : std::max<long long>(state.cash2, seats[i].cash);
        }
    }
    const bool mask = (permanent.tableFlags & dth::kNoMaskingFlag) == 0;
    const std::uint32_t me = m_playerData.getPlayerId();
    bool rateChanged = false;
    auto copyList = [&](const std::vector<Poker::CTablePlayerInfo>& from) {
        std::vector<Poker::CTablePlayerInfo> to;
        for (const Poker::CTablePlayerInfo& entry : from) {
            to.push_back(entry);
            Poker::CTablePlayerInfo& copy = to.back();
            if (mask) {
                copy.playerNick = maskPlayerName(copy.playerId, copy.playerNick);
                copy.displayName = maskPlayerName(copy.playerId, copy.displayName);
            }
            if (copy.playerId == me && me != 0 && copy.playerRate != m_playerData.getPlayerLevel()) {
                m_playerData.setPlayerLevel(copy.playerRate);
                rateChanged = true;
            }
        }
        return to;
    };
    const std::vector<Poker::CTablePlayerInfo> players = copyList(seats);
    const std::vector<Poker::CTablePlayerInfo> waiting = copyList(waitList);
    if (rateChanged) {
        auto account = std::make_unique<CNotification>(ntAccountUpdated);
        account->setTag(CStringUtf8("tableState"));
        pushNotification(std::move(account));
    }
    m_tables.updateTableInfoState(state);
    if (permanent.tour == 0)
        m_tables.setTableCash(tableId, state.cash1, state.cash2, state.cash3);
    m_tables.setTablePlayers(tableId, players);
    m_tables.setTableWaitList(tableId, waiting);
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, tableId));
}

void CClientDataModel::closeTable(std::uint32_t tableId) {
    m_tables.markTableClosed(tableId);
    // The games of a closed table are of no more use to any window.
    m_tables.clearTableGames(tableId);
    m_games.forgetTable(tableId);
    const std::uint32_t clubId = removeTableFromClub(tableId);
    if (clubId != 0)
        pushNotification(std::make_unique<CNotification>(ntClubTablesUpdated, clubId));
    const std::uint32_t tournamentId = m_tournaments.takeTableTournament(tableId);
    if (tournamentId != 0)
        pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, tournamentId));
    pushNotification(std::make_unique<CNotification>(ntTableClosed, tableId));
    pushNotification(std::make_unique<CNotification>(ntTablesListUpdated, tournamentId));
}

void CClientDataModel::handleTableClosed(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    closeTable(fieldValue<unsigned int>(*message, "tableId"));
}

void CClientDataModel::handleTableEvent(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTableEvent& event = recordField<Poker::CTableEvent>(*message, "event");
    if (event.eventType == 1 || event.eventType == 21)
        closeTable(event.tableId);
}

void CClientDataModel::handleGoToTable(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTableInfo& info = recordField<Poker::CTableInfo>(*message, "info");
    m_tables.updateTable(info);
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, info.tableId));
    auto go = std::make_unique<CNotification>(ntTableGoto, info.tableId);
    go->setUIntParam(fieldValue<unsigned int>(*message, "playerEntryIdx"));
    go->setIntParam(fieldValue<int>(*message, "seatIdx"));
    pushNotification(std::move(go));
}

void CClientDataModel::handleSeatReserved(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tableId = fieldValue<unsigned int>(*message, "tableId");
    m_tables.removeFromTableWaitList(tableId, m_playerData.getPlayerId());
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, tableId));
    auto reserved = std::make_unique<CNotification>(ntTableSeatReserved, tableId);
    reserved->setIntParam(fieldValue<int>(*message, "seatIdx"));
    reserved->setUIntProperty("playerEntryIdx", fieldValue<unsigned int>(*message, "playerEntryIdx"));
    reserved->setIntProperty("timeout", fieldValue<int>(*message, "timeout"));
    pushNotification(std::move(reserved));
}

void CClientDataModel::handleSelectTableResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                 const std::shared_ptr<CMessage>& reply, std::uint64_t /*requester*/) {
    const CStringUtf8& password = fieldValue<CStringUtf8>(*request, "password");
    if (password.empty())
        return;
    const bool subscribe = request->getType().getId() == dth::kSubscribeTable;
    const bool success = subscribe ? dth::isResultWithCode(*reply, 0) : reply->getType().getId() == dth::kGoToTable;
    if (success)
        rememberTablePassword(fieldValue<unsigned int>(*request, "tableId"), password);
}

void CClientDataModel::handleJoinWaitListResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                  const std::shared_ptr<CMessage>& reply, std::uint64_t requester) {
    if (!dth::isResultWithCode(*reply, 0))
        return;
    const std::uint32_t tableId = fieldValue<unsigned int>(*request, "tableId");
    const std::uint32_t me = m_playerData.getPlayerId();
    if (fieldValue<bool>(*request, "join")) {
        if (!m_tables.isPlayerInWaitList(tableId, me)) {
            const CPlayerAccountData account = m_playerData.getAccountData();
            m_tables.addToTableWaitList(tableId, me, account.nickName, account.displayName);
        }
    } else {
        m_tables.removeFromTableWaitList(tableId, me);
    }
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, tableId, requester));
}

void CClientDataModel::handleReserveSeatResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                 const std::shared_ptr<CMessage>& reply, std::uint64_t requester) {
    if (fieldValue<int>(*reply, "resultCode") != 0)
        return;
    auto accepted =
        std::make_unique<CNotification>(ntReserveSeatAccepted, fieldValue<unsigned int>(*request, "tableId"), requester);
    accepted->setIntParam(fieldValue<int>(*request, "seatIdx"));
    pushNotification(std::move(accepted));
}

void CClientDataModel::handleJackpotAwarded(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    auto jackpot = std::make_unique<CNotification>(ntJackpotAwarded, fieldValue<unsigned int>(*message, "tableId"));
    jackpot->setTag(fieldValue<CStringUtf8>(*message, "message"));
    pushNotification(std::move(jackpot));
}

void CClientDataModel::handleClientSeatsForReplay(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& seats =
        message->getHolder<CVecHolder<Poker::CClientSeat, Poker::CSerializerAsNonObject>>("seats").getValue();
    m_games.setGameSeats(fieldValue<unsigned int>(*message, "gameId"), seats);
}

void CClientDataModel::handlePlayerTables(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& tables = recordListField<Poker::CTableInfo>(*message, "tables");
    const auto& entries = listField<unsigned int>(*message, "playerEntryIdxs");
    if (tables.size() != entries.size())
        return;
    const std::uint32_t srcMsgId = fieldValue<unsigned int>(*message, "srcMsgId");
    const std::uint32_t playerId = fieldValue<unsigned int>(*message, "playerId");
    std::vector<CIdListStore::TableSeat> seats;
    std::set<std::uint32_t> ids;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        m_tables.updateTable(tables[i]);
        seats.emplace_back(tables[i].tableId, entries[i]);
        ids.insert(tables[i].tableId);
    }
    m_idLists.updateEntry(srcMsgId, playerId, seats);
    for (const std::uint32_t id : ids)
        pushNotification(std::make_unique<CNotification>(ntTableUpdated, id));
    auto found = std::make_unique<CNotification>(ntPlayerFoundTablesUpdated, srcMsgId);
    found->setUIntProperty("playerId", playerId);
    pushNotification(std::move(found));
}

}  // namespace cdm
}  // namespace Poker
