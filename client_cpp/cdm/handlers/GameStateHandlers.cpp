// Game play reaching the model: every game state of a table goes to the
// game-state store, keeps the table's record and players in step, writes the
// hand history and tells the forms when the player sat down.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/handhistory/HandHistoryWriter.h"
#include "common/game/ClientGameState.h"
#include "common/game/RummyClientGameState.h"
#include "common/protocol/Message.h"
#include "common/records/TournamentInfoEx.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_game_state {

constexpr std::int32_t kSitDown = 11;
constexpr std::uint64_t kNoSeat = 255;
constexpr std::uint32_t kFastFoldFlag = 0x100;

bool isFree(std::int32_t tableState) {
    return tableState == 0 || tableState == 3;
}

struct CNewPlayer {
    Poker::CTablePlayerInfo info;
    bool dealt;
};

bool sameEntry(const Poker::CTablePlayerInfo& a, const Poker::CTablePlayerInfo& b) {
    return a.playerId == b.playerId && a.playerEntryIdx == b.playerEntryIdx &&
           (a.playerEntryIdx < a.entryCnt) == (b.playerEntryIdx < b.entryCnt);
}

// The client's seat of a state, when it has one that is not only reserved.
// An index outside the seat list raises std::out_of_range.
bool hasSeatedClient(const Poker::CClientGameStateBase& state) {
    if (state.clientIdx == kNoSeat)
        return false;
    return (state.seats.at(static_cast<std::size_t>(state.clientIdx)).status & Poker::SEAT_RESERVED) == 0;
}

// A record the game states made for a table the table list has not brought
// yet: the table id (and the tournament id) on defaults, no name, game or
// stakes of the table's own.
bool isStandInRecord(const Poker::CTableInfoPermanent& record) {
    Poker::CTableInfoPermanent standIn;
    standIn.tableId = record.tableId;
    standIn.tour = record.tour;
    return record == standIn;
}

}  // namespace detail_game_state

namespace dgs = detail_game_state;

void CClientDataModel::handleGameState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::vector<Poker::CAnimationEvent> events = recordListField<Poker::CAnimationEvent>(*message, "events");
    processGameState(recordField<Poker::CClientGameState>(*message, "gameState"), events);
}

void CClientDataModel::handleRummyGameState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::vector<Poker::CAnimationEvent> events = recordListField<Poker::CAnimationEvent>(*message, "events");
    processGameState(recordField<Poker::CRummyClientGameState>(*message, "gameState"), events);
}

void CClientDataModel::processGameState(const Poker::CClientGameStateBase& received,
                                        const std::vector<Poker::CAnimationEvent>& events) {
    const std::uint32_t tableId = received.tableId;
    const std::uint32_t entry = static_cast<std::uint32_t>(received.playerEntryIdx);
    const std::uint32_t gameId = received.gameId;

    // 1. The previous state: the newest snapshot of the last game recorded.
    std::shared_ptr<Poker::CClientGameStateBase> previous;
    const std::uint32_t lastGame = m_tables.findLastTableGameId(tableId, entry, false);
    {
        tvl::base::CMutexLocker lock(m_games.mutex());
        if (CGameRecord* record = m_games.findGame(lastGame)) {
            const CGameStatePtr& latest = record->getLatestState(false);
            previous = latest ? std::shared_ptr<Poker::CClientGameStateBase>(latest->clone())
                              : CGames::createEmptyStateLike(nullptr);
        }
    }

    // 2. Game G was played at the table by this entry.
    if (tableId != 0 && gameId != 0)
        m_tables.addTableGame(tableId, entry, gameId);

    // 3. The permanent record.
    Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(tableId);
    const bool unknown = permanent.tableId == 0;
    if (unknown)
        permanent.tableId = tableId;
    if ((received.tournId != 0 && permanent.tour == 0) || unknown) {
        if (received.tournId != 0 && permanent.tour == 0)
            permanent.tour = received.tournId;
        m_tables.updateTableInfoPermanent(permanent);
    }
    const bool fastFold = (permanent.tableFlags & dgs::kFastFoldFlag) != 0;

    // 4. Into the game-state store, which merges the events and raises its own
    // notifications.
    {
        std::unique_ptr<Poker::CClientGameStateBase> copy(received.clone());
        m_games.applyGameState(events, *copy);
    }

    // 5.
    auto updated = std::make_unique<CNotification>(ntGameUpdated, tableId);
    updated->setUIntParam(entry);
    updated->setUIntProperty("gameId", gameId);
    pushNotification(std::move(updated));

    // 6. to 10. The table's players.
    Poker::CTableInfoState state = m_tables.getTableInfoState(tableId);
    std::size_t occupied = 0;
    std::int64_t minStack = 0;
    std::int64_t maxStack = 0;
    std::int64_t sum = 0;
    std::uint64_t counted = 0;
    std::vector<dgs::CNewPlayer> fresh;
    for (const Poker::CClientSeat& seat : received.seats) {
        if (!seat.isOccupied())
            continue;
        minStack = occupied == 0 ? seat.stack : std::min(minStack, seat.stack);
        maxStack = occupied == 0 ? seat.stack : std::max(maxStack, seat.stack);
        ++occupied;
        if ((seat.status & Poker::SEAT_RESERVED) == 0) {
            sum += seat.stack;
            ++counted;
        }
        dgs::CNewPlayer player;
        player.info.playerId = seat.playerId;
        player.info.playerEntryIdx = seat.playerEntryIdx;
        player.info.playerNick = seat.nick;
        player.info.cash = seat.stack;
        player.info.playerRate = seat.rate;
        player.info.playerAvatar = seat.avatar;
        player.info.playerLevel = seat.level;
        player.info.pro = (seat.status & Poker::SEAT_PRO) != 0;
        player.info.displayName = seat.displayName;
        player.info.entryCnt = seat.entryCount;
        player.dealt = (seat.status & Poker::SEAT_DEALT) != 0;
        fresh.push_back(player);
    }
    bool changed = !fastFold && state.plrs != occupied;
    const std::vector<Poker::CTablePlayerInfo> stored = m_tables.getTablePlayers(tableId);
    for (dgs::CNewPlayer& player : fresh) {
        if (stored.empty()) {
            changed = true;
            continue;
        }
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const Poker::CTablePlayerInfo& s) {
            return dgs::sameEntry(s, player.info);
        });
        if (same == stored.end()) {
            changed = true;
            continue;
        }
        Poker::CTablePlayerInfo merged = *same;
        merged.playerId = player.info.playerId;
        merged.playerNick = player.info.playerNick;
        merged.displayName = player.info.displayName;
        merged.playerRate = player.info.playerRate;
        merged.playerLevel = player.info.playerLevel;
        if (!(player.dealt && !dgs::isFree(received.tableState)))
            merged.cash = player.info.cash;
        if (same->playerNick != player.info.playerNick)
            changed = true;
        player.info = merged;
    }
    if (!changed && !stored.empty()) {
        for (const Poker::CTablePlayerInfo& s : stored) {
            const bool present = std::any_of(fresh.begin(), fresh.end(), [&](const dgs::CNewPlayer& p) {
                return dgs::sameEntry(s, p.info);
            });
            if (!present || fresh.empty()) {
                changed = true;
                break;
            }
        }
    }
    std::vector<Poker::CTablePlayerInfo> players;
    for (const dgs::CNewPlayer& player : fresh)
        players.push_back(player.info);
    if (fastFold)
        m_tables.mergeTablePlayers(tableId, players);
    else
        m_tables.setTablePlayers(tableId, players);

    // 11. The table's summary.
    const bool rangeMoved = state.cash1 != minStack || state.cash2 != maxStack;
    if ((!fastFold && rangeMoved && dgs::isFree(received.tableState)) || changed) {
        if (!fastFold) {
            if (dgs::isFree(received.tableState)) {
                const std::int64_t average =
                    counted == 0 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(sum) / counted);
                m_tables.setTableCash(tableId, minStack, maxStack, average);
            }
            state = m_tables.getTableInfoState(tableId);
            state.tableId = tableId;
            state.plrs = occupied;
            m_tables.updateTableInfoState(state);
        }
        auto table = std::make_unique<CNotification>(ntTableUpdated, tableId);
        table->setUIntParam(entry);
        pushNotification(std::move(table));
        if (changed)
            requestTableState(tableId, 0);
    }

    // 12. Hand history.
    bool save = false;
    {
        tvl::base::CMutexLocker lock(m_mutex);
        save = m_saveHandsHistory;
    }
    // A hand of a table known only by its id is not written: its file would
    // carry a made-up name, game and stakes. The start of a hand is written
    // when its cards are dealt, so a hand dealt before the table list came
    // is left out as a whole, and the later ones are written under the
    // table's own record.
    if (!fastFold && save && !dgs::isStandInRecord(permanent)) {
        const CStringUtf8 folder = getPlayerHandsHistoryDir();
        if (!folder.empty()) {
            Poker::CTournamentInfoEx tournament;
            if (permanent.tour != 0)
                tournament = m_tournaments.getTournamentInfo(permanent.tour);
            // The file is written once the dispatcher's lock is released: a
            // slow disk must not keep the GUI thread's requests waiting. The
            // stores it reads have locks of their own, and nothing else of
            // this message is left to run by then.
            m_dispatcher->runAfterUnlock([this, folder, permanent, tournament, gameId] {
                CHandHistoryServices services;
                services.games = &m_games;
                services.tournaments = &m_tournaments;
                services.chooseDisplayName = [this](const CStringUtf8& nick, const CStringUtf8& displayName) {
                    return chooseDisplayName(nick, displayName);
                };
                services.smallestAmount = [this](const Poker::CTableInfoPermanent& table) {
                    return static_cast<std::int64_t>(m_currencies.getNoFundsThreshold(table.MT));
                };
                services.markFinished = [this](std::uint32_t finishedGame) { finishHandHistory(finishedGame); };
                CHandHistoryWriter(services, permanent, tournament, gameId).writeHandHistory(folder);
            });
        }
    }

    // 13. The player sat down.
    if (dgs::hasSeatedClient(received)) {
        const bool wasSeated = previous && dgs::hasSeatedClient(*previous);
        if (!wasSeated && !m_dispatcher->isRequestPending(dgs::kSitDown, tableId, "tableId", entry, "playerEntryIdx")) {
            auto seated = std::make_unique<CNotification>(ntPlayerSeated, tableId,
                                                          reinterpret_cast<std::uintptr_t>(this));
            seated->setIntParam(static_cast<std::int32_t>(received.clientIdx));
            seated->setUIntParam(entry);
            seated->setIntProperty("isRealSitdown", 0);
            seated->setUIntProperty("numPlayerCommands", 0);
            pushNotification(std::move(seated));
        }
    }
}

void CClientDataModel::raisePlayerSeated(const CMessage& sitDownRequest) {
    const std::uint32_t tableId = fieldValue<unsigned int>(sitDownRequest, "tableId");
    const std::uint32_t entry = fieldValue<unsigned int>(sitDownRequest, "playerEntryIdx");
    const std::uint32_t gameId = m_tables.findLastTableGameId(tableId, entry, false);
    std::shared_ptr<Poker::CClientGameStateBase> current;
    std::shared_ptr<Poker::CClientGameStateBase> previous;
    {
        tvl::base::CMutexLocker lock(m_games.mutex());
        CGameRecord* record = m_games.findGame(gameId);
        if (!record || !record->getLatestState(false))
            return;
        current.reset(record->getLatestState(false)->clone());
        const CGameStatePtr& before = record->getPreviousState(false);
        previous = before ? std::shared_ptr<Poker::CClientGameStateBase>(before->clone())
                          : CGames::createEmptyStateLike(current.get());
    }
    if (!dgs::hasSeatedClient(*current))
        return;
    bool isRealSitdown = true;
    if (previous->clientIdx != dgs::kNoSeat && dgs::hasSeatedClient(*previous)) {
        const Poker::CClientSeat& seat = previous->seats.at(static_cast<std::size_t>(previous->clientIdx));
        if (seat.stack >= 1) {
            isRealSitdown = false;
        } else {
            const std::uint32_t before = m_tables.findLastTableGameIdEx(tableId, entry, gameId, false);
            if (before != 0) {
                std::shared_ptr<Poker::CClientGameStateBase> earlier;
                tvl::base::CMutexLocker lock(m_games.mutex());
                CGameRecord* record = m_games.findGame(before);
                if (!record || !record->getLatestState(false)) {
                    isRealSitdown = false;
                } else {
                    const CGameStatePtr& last = record->getLatestState(false);
                    if (last->clientIdx != dgs::kNoSeat)
                        isRealSitdown =
                            (last->seats.at(static_cast<std::size_t>(last->clientIdx)).status & Poker::SEAT_RESERVED) != 0;
                }
            }
        }
    }
    auto seated = std::make_unique<CNotification>(ntPlayerSeated, current->tableId);
    seated->setIntParam(static_cast<std::int32_t>(current->clientIdx));
    seated->setUIntParam(static_cast<std::uint32_t>(current->playerEntryIdx));
    seated->setIntProperty("isRealSitdown", isRealSitdown ? 1 : 0);
    seated->setUIntProperty("numPlayerCommands",
                            sitDownRequest.getType().hasField("playerCommands")
                                ? static_cast<std::uint32_t>(listField<unsigned int>(sitDownRequest, "playerCommands").size())
                                : 0u);
    pushNotification(std::move(seated));
}

}  // namespace cdm
}  // namespace Poker
