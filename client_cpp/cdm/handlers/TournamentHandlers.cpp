// Single tournaments: records, tables, players (in pages), shoot-out rounds,
// blind levels, state changes, the player's entry statuses, players waiting
// to rebuy, a player's tournaments, and the answers to registration,
// subscription, rebuy and tournament commands.

#include <algorithm>
#include <ctime>
#include <map>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_tournament_handlers {

constexpr std::uint32_t kResult = 1;
constexpr std::uint32_t kPlayerInTournamentStatus = 182;
constexpr std::uint32_t kRebuyNotification = 177;
constexpr std::uint32_t kLateRegistrationFlag = 0x200;

bool isSuccess(const CMessage& reply) {
    return reply.getType().getId() == kResult && fieldValue<int>(reply, "resultCode") == 0;
}

}  // namespace detail_tournament_handlers

namespace dtn = detail_tournament_handlers;

// --- queries -----------------------------------------------------------------

CPlayerInTournamentStatus CClientDataModel::readPlayerInTournamentStatus(const CMessage& m) {
    CPlayerInTournamentStatus s;
    s.tournamentId = fieldValue<unsigned int>(m, "tournamentId");
    s.isRebuyPeriodActive = fieldValue<bool>(m, "isRebuyPeriodActive");
    s.isAddonPeriodActive = fieldValue<bool>(m, "isAddonPeriodActive");
    s.isReEntryPeriodActive = fieldValue<bool>(m, "isReEntryPeriodActive");
    s.rebuyAllowedPersonal = fieldValue<bool>(m, "rebuyAllowedPersonal");
    s.addonAllowedPersonal = fieldValue<bool>(m, "addonAllowedPersonal");
    s.reEntryAllowedPersonal = fieldValue<bool>(m, "reEntryAllowedPersonal");
    s.numberOfRebuyAllowed = fieldValue<unsigned int>(m, "numberOfRebuyAllowed");
    s.secondsToRebuyPeriodEnd = fieldValue<int>(m, "secondsToRebuyPeriodEnd");
    s.secondsToAddonPeriodEnd = fieldValue<int>(m, "secondsToAddonPeriodEnd");
    s.secondsToReEntryPeriodEnd = fieldValue<int>(m, "secondsToReEntryPeriodEnd");
    s.secondsToLateRegistrationPeriodEnd = fieldValue<int>(m, "secondsToLateRegistrationPeriodEnd");
    s.enableCountDownSecondsToLRE = fieldValue<bool>(m, "enableCountDownSecondsToLRE");
    s.sharedPrizeAvaliable = fieldValue<bool>(m, "sharedPrizeAvaliable");
    s.sharedPrizeAmount = fieldValue<long long>(m, "sharedPrizeAmount");
    s.finalTournamentTableId = fieldValue<unsigned int>(m, "finalTournamentTableId");
    s.awaitingPlayerRebuyAddonDecision = fieldValue<bool>(m, "awaitingPlayerRebuyAddonDecision");
    s.receivedAt = static_cast<std::int64_t>(std::time(nullptr));
    return s;
}

bool CClientDataModel::isPlayerInTournament(std::uint32_t tournamentId) {
    return m_tournaments.isPlayerInTournament(tournamentId, m_playerData.getPlayerId());
}

std::uint32_t CClientDataModel::getPlayerEntriesCount(std::uint32_t tournamentId) {
    return m_tournaments.countPlayerEntries(tournamentId, m_playerData.getPlayerId());
}

bool CClientDataModel::hasConfirmedTournamentEntry(std::uint32_t tournamentId) {
    return m_tournaments.isAnyEntryConfirmed(tournamentId);
}

bool CClientDataModel::canReEnterTournament(std::uint32_t tournamentId) {
    const Poker::CTournamentInfoEx info = m_tournaments.getTournamentInfo(tournamentId);
    if (info.state != 'R' && info.state != 'S')
        return false;
    if (!m_credentials.isLobbyConnected() || !m_credentials.isAuthorised())
        return false;
    const std::uint32_t entries = getPlayerEntriesCount(tournamentId);
    if (entries == 0 || (info.flags & 0x200000) == 0)
        return false;
    return m_tournaments.getPlayerInTournamentStatus(tournamentId, entries - 1).reEntryAllowedPersonal;
}

void CClientDataModel::syncTournamentTablePlayers(std::uint32_t tournamentId) {
    std::map<std::uint32_t, std::vector<Poker::CTablePlayerInfo>> byTable;
    for (const Poker::CPlayerInTournamentInfo& p : m_tournaments.getTournamentPlayers(tournamentId)) {
        if (p.tableId == 0)
            continue;
        Poker::CTablePlayerInfo t;
        t.playerId = p.id;
        t.playerEntryIdx = p.plEntryIdx;
        t.playerNick = p.nick;
        t.cash = p.cash;
        t.playerRate = p.playerRate;
        t.playerLevel = p.level;
        t.playerAvatar = p.avatar;
        t.pro = p.pro;
        t.proColor = p.proColor;
        t.displayName = p.displayName;
        t.playerCountryId = p.playerCountryId;
        t.entryCnt = p.entryCnt;
        t.bounty = p.bounty;
        t.bntyKnockoutReward = p.bntyKnockoutReward;
        byTable[p.tableId].push_back(t);
    }
    for (auto& table : byTable) {
        if (m_tables.getTableInfoPermanent(table.first).tableId != table.first)
            continue;
        const std::vector<Poker::CTablePlayerInfo> current = m_tables.getTablePlayers(table.first);
        for (Poker::CTablePlayerInfo& record : table.second)
            for (const Poker::CTablePlayerInfo& seated : current)
                if (seated.playerId == record.playerId)
                    record.playerAvatar = seated.playerAvatar;
        m_tables.setTablePlayers(table.first, table.second);
    }
}

// --- handlers ------------------------------------------------------------------

void CClientDataModel::handleTournamentTables(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*message, "tournamentId");
    const auto& tables = recordListField<Poker::CTableInfo>(*message, "tables");
    m_tables.applyTables(tables, 0, true);
    std::vector<std::uint32_t> ids;
    for (const Poker::CTableInfo& table : tables) {
        ids.push_back(table.tableId);
        if (table.updateKind == 1)
            m_tables.setTableCash(table.tableId, table.cash1, table.cash2, table.cash3);
    }
    m_tournaments.setTournamentTableIds(tournamentId, ids);
    pushNotification(std::make_unique<CNotification>(ntTablesListUpdated, tournamentId));
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, tournamentId));
}

void CClientDataModel::setTournamentPlayers(std::uint32_t tournamentId,
                                            std::vector<Poker::CPlayerInTournamentInfo> players) {
    const bool mask = Poker::common::CPokerConfiguration::instance()->anonymizePlayerNameWithNumOfStartingChars() != 0;
    const std::uint32_t me = m_playerData.getPlayerId();
    for (Poker::CPlayerInTournamentInfo& p : players) {
        if (mask) {
            p.nick = maskPlayerName(p.id, p.nick);
            p.displayName = maskPlayerName(p.id, p.displayName);
        }
        if (p.id == me && me != 0 && p.updateKind != 2 && p.tableId != 0)
            m_tournaments.setEntryConfirmed(tournamentId, static_cast<std::uint32_t>(p.plEntryIdx), true);
    }
    m_tournaments.setTournamentPlayers(tournamentId, players);
    pushNotification(std::make_unique<CNotification>(ntTournamentPlayersUpdated, tournamentId));
}

void CClientDataModel::handleTournamentPlayers(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*message, "tournamentId");
    const auto& players = recordListField<Poker::CPlayerInTournamentInfo>(*message, "players");
    const std::int32_t total = fieldValue<int>(*message, "totalAmount");
    const std::int32_t offset = fieldValue<int>(*message, "offset");
    std::vector<Poker::CPlayerInTournamentInfo> list;
    bool finished = true;
    {
        tvl::base::CMutexLocker lock(m_mutex);
        auto page = m_playerPages.find(tournamentId);
        if (page != m_playerPages.end() && total > static_cast<std::int32_t>(players.size())) {
            if (page->second.players.empty())
                page->second.players.reserve(static_cast<std::size_t>(total));
            page->second.players.insert(page->second.players.end(), players.begin(), players.end());
            const std::int32_t next = offset + page->second.pageSize;
            // An empty or short page, or an offset past the total, ends the
            // collection with what came: asking again could go on forever.
            const bool lastPage = players.empty() ||
                                  static_cast<std::int32_t>(players.size()) < page->second.pageSize || next >= total;
            if (lastPage || static_cast<std::int32_t>(page->second.players.size()) >= total) {
                list = page->second.players;
            } else {
                finished = false;
                const std::int32_t amount = std::min(total - next, page->second.pageSize);
                const CStringUtf8 sortBy = page->second.sortBy;
                const std::uint64_t requester = page->second.requester;
                requestTournamentPlayers(tournamentId, next, amount, sortBy, requester, false);
            }
        } else {
            list = players;
        }
        if (finished)
            m_playerPages.erase(tournamentId);
    }
    if (!finished)
        return;
    setTournamentPlayers(tournamentId, list);
    syncTournamentTablePlayers(tournamentId);
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, tournamentId));
}

void CClientDataModel::handleGetTournamentPlayersResponse(CServerCB& /*server*/,
                                                          const std::shared_ptr<CMessage>& request,
                                                          const std::shared_ptr<CMessage>& reply,
                                                          std::uint64_t /*requester*/) {
    if (reply->getType().getId() != dtn::kResult)
        return;
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*request, "tournamentId");
    tvl::base::CMutexLocker lock(m_mutex);
    m_playerPages.erase(tournamentId);
}

void CClientDataModel::applyShootoutRounds(std::uint32_t tournamentId,
                                           const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds) {
    m_tournaments.updateShootoutRounds(tournamentId, rounds);
    pushNotification(std::make_unique<CNotification>(ntTournamentShootoutRoundsUpdated, tournamentId));
}

void CClientDataModel::handleLobbyTournamentInfo(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    Poker::CTournamentInfoEx info = recordField<Poker::CTournamentInfoEx>(*message, "info");
    if (info.updateKind != 2) {
        if ((info.flags & dtn::kLateRegistrationFlag) != 0) {
            const std::uint32_t entries = std::max<std::uint32_t>(getPlayerEntriesCount(info.id), 1);
            for (std::uint32_t e = entries; e-- > 0;) {
                const CPlayerInTournamentStatus status = m_tournaments.getPlayerInTournamentStatus(info.id, e);
                if (status.tournamentId != info.id)
                    continue;
                if (getLateRegistrationSecondsLeft(status) < 1)
                    info.flags &= ~dtn::kLateRegistrationFlag;
                break;
            }
        }
        m_tournaments.updateTournamentInfoEx(info);
    }
    applyShootoutRounds(info.id, recordListField<Poker::CTournamentShootoutRoundInfo>(*message, "rounds"));
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, info.id));
}

void CClientDataModel::handleTournamentStarted(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTournamentInfoEx& info = recordField<Poker::CTournamentInfoEx>(*message, "info");
    m_tournaments.updateTournamentInfoEx(info);
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, info.id));
    pushNotification(std::make_unique<CNotification>(ntTournamentStarted, info.id));
}

void CClientDataModel::handleTournamentInvite(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTournamentInfoEx& info = recordField<Poker::CTournamentInfoEx>(*message, "info");
    m_tournaments.updateTournamentInfoEx(info);
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, info.id));
    auto invite = std::make_unique<CNotification>(ntTournamentInvite, info.id);
    invite->setUIntParam(fieldValue<unsigned int>(*message, "playerEntryIdx"));
    pushNotification(std::move(invite));
}

void CClientDataModel::handleTournamentClosed(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTournamentInfoEx& info = recordField<Poker::CTournamentInfoEx>(*message, "info");
    m_tournaments.updateTournamentInfoEx(info);
    pushNotification(std::make_unique<CNotification>(ntTournamentClosed, info.id));
}

void CClientDataModel::handleTournamentSeatedDown(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const Poker::CTableInfo& table = recordField<Poker::CTableInfo>(*message, "info");
    m_tables.updateTable(table);
    m_tables.putPendingTableInfo(table);
    m_tournaments.addTournamentTableId(fieldValue<unsigned int>(*message, "tournamentId"), table.tableId);
    pushNotification(std::make_unique<CNotification>(ntTableUpdated, table.tableId));
    auto seated = std::make_unique<CNotification>(ntTournamentSitDown, table.tableId);
    seated->setUIntParam(fieldValue<unsigned int>(*message, "playerEntryIdx"));
    pushNotification(std::move(seated));
}

void CClientDataModel::handleTournamentState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const CMessage& m = *message;
    CTournamentExtraInfo level;
    level.level = fieldValue<int>(m, "level");
    level.currentBlind = fieldValue<long long>(m, "currentBlind");
    level.currentBigBlind = 2 * level.currentBlind;
    level.currentAnte = fieldValue<long long>(m, "currentAnte");
    level.nextBlind = fieldValue<long long>(m, "nextBlind");
    level.nextBigBlind = 2 * level.nextBlind;
    level.nextAnte = fieldValue<long long>(m, "nextAnte");
    level.levelTime = fieldValue<int>(m, "levelTime");
    level.breakTime = fieldValue<int>(m, "breakTime");
    level.resumeTime = fieldValue<int>(m, "resumeTime");
    level.playTime = fieldValue<int>(m, "playTime");
    level.isLevelTimePaused = fieldValue<bool>(m, "isLevelTimePaused");
    level.receivedAt = static_cast<std::int64_t>(std::time(nullptr));
    const std::uint32_t tournamentId = fieldValue<unsigned int>(m, "tournamentId");
    m_tournaments.setTournamentExtraInfo(tournamentId, level);
    pushNotification(std::make_unique<CNotification>(ntTournamentLevelUpdate, tournamentId));
}

void CClientDataModel::handleTournamentStateChanged(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t tournamentId = fieldValue<unsigned int>(*message, "tournamentId");
    m_tournaments.setTournamentState(tournamentId, fieldValue<int>(*message, "state"));
    pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, tournamentId));
}

void CClientDataModel::handlePlayerInTournamentStatus(const CMessage& reply, std::uint64_t requester) {
    if (reply.getType().getId() != dtn::kPlayerInTournamentStatus)
        return;
    const CPlayerInTournamentStatus status = readPlayerInTournamentStatus(reply);
    const std::uint32_t entry = fieldValue<unsigned int>(reply, "playerEntryIdx");
    m_tournaments.setPlayerInTournamentStatus(status.tournamentId, entry, status);
    if (status.secondsToLateRegistrationPeriodEnd < 1) {
        Poker::CTournamentInfoEx info = m_tournaments.getTournamentInfo(status.tournamentId);
        if (info.id == status.tournamentId && (info.flags & dtn::kLateRegistrationFlag) != 0) {
            info.flags &= ~dtn::kLateRegistrationFlag;
            m_tournaments.updateTournamentInfoEx(info);
            pushNotification(std::make_unique<CNotification>(ntTournamentUpdated, status.tournamentId));
        }
    }
    auto updated = std::make_unique<CNotification>(ntPlayerInTournamentStatusUpdated, status.tournamentId, requester);
    updated->setUIntParam(entry);
    pushNotification(std::move(updated));
}

void CClientDataModel::handlePlayerInTournamentStatusNotification(CServerCB& /*server*/,
                                                                  const std::shared_ptr<CMessage>& message) {
    handlePlayerInTournamentStatus(*message, 0);
}

void CClientDataModel::handlePlayerInTournamentStatusResponse(CServerCB& /*server*/,
                                                              const std::shared_ptr<CMessage>& /*request*/,
                                                              const std::shared_ptr<CMessage>& reply,
                                                              std::uint64_t requester) {
    handlePlayerInTournamentStatus(*reply, requester);
}

void CClientDataModel::handlePlayersAwaitingRebuy(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const auto& players = listField<unsigned int>(*message, "playerIdxs");
    const auto& entries = listField<unsigned int>(*message, "playersEntryIdxs");
    if (players.size() != entries.size())
        return;
    CAwaitingRebuyInfo info;
    info.tableId = fieldValue<unsigned int>(*message, "tableId");
    info.secondsLeft = fieldValue<unsigned int>(*message, "secondsLeft");
    for (std::size_t i = 0; i < players.size(); ++i)
        info.players[players[i]].push_back(entries[i]);
    const Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(info.tableId);
    m_tournaments.setAwaitingRebuy(permanent.tableId == info.tableId ? permanent.tour : 0, info);
    pushNotification(std::make_unique<CNotification>(ntPlayersAwaitingRebuy, info.tableId));
}

void CClientDataModel::handlePlayerTournaments(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::uint32_t playerId = fieldValue<unsigned int>(*message, "playerId");
    std::vector<std::uint32_t> ids;
    for (const int id : listField<int>(*message, "tournaments"))
        if (std::find(ids.begin(), ids.end(), static_cast<std::uint32_t>(id)) == ids.end())
            ids.push_back(static_cast<std::uint32_t>(id));
    m_tournaments.setPlayerTournamentIds(playerId, ids);
    if (!ids.empty())
        requestTournamentsList(-1, 0);
    pushNotification(std::make_unique<CNotification>(ntPlayerTournamentsUpdated, playerId));
}

void CClientDataModel::changeOwnTournament(std::uint32_t tournamentId, bool registered) {
    const std::uint32_t me = m_playerData.getPlayerId();
    if (registered)
        m_tournaments.addPlayerTournament(me, tournamentId);
    else
        m_tournaments.removePlayerTournament(me, tournamentId);
    pushNotification(std::make_unique<CNotification>(ntPlayerTournamentsUpdated, me));
}

void CClientDataModel::handleRegisterInTournamentResponse(CServerCB& /*server*/,
                                                          const std::shared_ptr<CMessage>& request,
                                                          const std::shared_ptr<CMessage>& reply,
                                                          std::uint64_t /*requester*/) {
    if (dtn::isSuccess(*reply))
        changeOwnTournament(fieldValue<unsigned int>(*request, "tournamentId"), true);
}

void CClientDataModel::handleUnregisterInTournamentResponse(CServerCB& /*server*/,
                                                            const std::shared_ptr<CMessage>& request,
                                                            const std::shared_ptr<CMessage>& reply,
                                                            std::uint64_t /*requester*/) {
    if (dtn::isSuccess(*reply))
        changeOwnTournament(fieldValue<unsigned int>(*request, "tournamentId"), false);
}

void CClientDataModel::handleSubscribeTournamentResponse(CServerCB& /*server*/,
                                                         const std::shared_ptr<CMessage>& request,
                                                         const std::shared_ptr<CMessage>& reply,
                                                         std::uint64_t requester) {
    if (!dtn::isSuccess(*reply))
        return;
    tvl::base::CMutexLocker lock(m_mutex);
    m_tournamentSubscriptions[fieldValue<unsigned int>(*request, "tournamentId")].insert(requester);
}

void CClientDataModel::handleUnsubscribeTournamentResponse(CServerCB& /*server*/,
                                                           const std::shared_ptr<CMessage>& /*request*/,
                                                           const std::shared_ptr<CMessage>& /*reply*/,
                                                           std::uint64_t /*requester*/) {}

void CClientDataModel::raiseRebuyOutcome(const CMessage& notification, std::uint64_t requester) {
    const std::uint32_t tournamentId = fieldValue<unsigned int>(notification, "tournamentId");
    const std::uint32_t entry = fieldValue<unsigned int>(notification, "playerEntryIdx");
    std::uint32_t kind = ntRebuySucceeded;
    if (!fieldValue<bool>(notification, "success"))
        kind = fieldValue<int>(notification, "cause") == 'N' ? ntRebuyFailedCauseN : ntRebuyFailed;
    auto outcome = std::make_unique<CNotification>(kind, tournamentId, requester);
    outcome->setUIntParam(entry);
    outcome->setTag(fieldValue<CStringUtf8>(notification, "text"));
    outcome->setIntParam(fieldValue<int>(notification, "type"));
    pushNotification(std::move(outcome));
    requestPlayerInTournamentStatus(tournamentId, entry, requester);
}

void CClientDataModel::handleRebuyResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& /*request*/,
                                           const std::shared_ptr<CMessage>& reply, std::uint64_t requester) {
    if (reply->getType().getId() == dtn::kRebuyNotification)
        raiseRebuyOutcome(*reply, requester);
}

void CClientDataModel::handleRebuyNotification(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    if (fieldValue<unsigned int>(*message, "srcMsgId") == 0)
        raiseRebuyOutcome(*message, reinterpret_cast<std::uintptr_t>(this));
}

void CClientDataModel::handleTournamentPlayerCommandResponse(CServerCB& /*server*/,
                                                             const std::shared_ptr<CMessage>& request,
                                                             const std::shared_ptr<CMessage>& reply,
                                                             std::uint64_t requester) {
    if (reply->getType().getId() != dtn::kResult)
        return;
    const std::uint32_t kind =
        fieldValue<int>(*reply, "resultCode") == 0 ? ntTournamentPlayerCommandSucceeded : ntTournamentPlayerCommandFailed;
    auto outcome = std::make_unique<CNotification>(kind, fieldValue<unsigned int>(*request, "tournamentId"), requester);
    outcome->setUIntParam(fieldValue<unsigned int>(*request, "playerEntryIdx"));
    outcome->setIntParam(static_cast<std::int32_t>(fieldValue<unsigned int>(*request, "command")));
    pushNotification(std::move(outcome));
}

}  // namespace cdm
}  // namespace Poker
