#include "cdm/stores/Games.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "cdm/NotificationQueue.h"
#include "cdm/stores/TablesStore.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/RummyClientGameState.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_games {

tvl::base::logging::CLogger g_gamesLogger("CDM.CGames");

constexpr std::uint32_t kReplayLoaded = 83;
constexpr std::uint32_t kNoSeat = 255;

bool isRummyGameType(std::int32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

}  // namespace detail_games

// --- snapshot and record -------------------------------------------------------

CGameSnapshot::CGameSnapshot() : time(Poker::zeroDateTime()) {}

void CGameSnapshot::setState(const Poker::CClientGameStateBase& value) { state.reset(value.clone()); }

void CGameSnapshot::setDrawingState(const Poker::CClientGameStateBase& value) { drawingState.reset(value.clone()); }

bool CGameSnapshot::hasSameClientView(const CGameSnapshot& other) const {
    const Poker::CClientGameStateBase& a = *state;
    const Poker::CClientGameStateBase& b = *other.state;
    if (a.clientIdx != b.clientIdx || a.gameId != b.gameId || a.roundN != b.roundN) return false;
    if (a.clientIdx != detail_games::kNoSeat) {
        const std::uint32_t mask = 0x1 | 0x2 | 0x8;
        if ((a.seats.at(a.clientIdx).status & mask) != (b.seats.at(b.clientIdx).status & mask)) return false;
    }
    return a.availableActions == b.availableActions;
}

const CGameStatePtr& CGameRecord::getLatestState(bool drawing) const {
    return snapshots.empty() ? initialState : snapshots.back()->getState(drawing);
}

const CGameStatePtr& CGameRecord::getPreviousState(bool drawing) const {
    return snapshots.size() < 2 ? initialState : snapshots[snapshots.size() - 2]->getState(drawing);
}

bool CGameRecord::hasStartedSnapshot() const {
    for (const auto& snapshot : snapshots)
        if (snapshot->state->tableState != 0) return true;
    return false;
}

CGameStatistics& CGameStatistics::operator+=(const CGameStatistics& o) {
    handsSmallBlind += o.handsSmallBlind;
    handsBigBlind += o.handsBigBlind;
    handsOther += o.handsOther;
    flopsSmallBlind += o.flopsSmallBlind;
    flopsBigBlind += o.flopsBigBlind;
    flopsOther += o.flopsOther;
    potsWon += o.potsWon;
    potsWonShown += o.potsWonShown;
    reachedFourthStreet += o.reachedFourthStreet;
    reachedFifthStreet += o.reachedFifthStreet;
    reachedSixthStreet += o.reachedSixthStreet;
    reachedSeventhStreet += o.reachedSeventhStreet;
    balance += o.balance;
    return *this;
}

// --- the store ---------------------------------------------------------------

CGames::CGames(CTablesStore& tables, CTournamentsStore& tournaments, CPlayerDataStore& players,
               CNotificationQueue* queue)
    : m_tables(tables), m_tournaments(tournaments), m_players(players), m_queue(queue) {
    setNameHooks(nullptr, nullptr);
}

CGames::~CGames() {
    {
        CMutexLocker lock(m_mutex);
        m_games.clear();
    }
    m_seatsByGame.clear();
}

void CGames::setNameHooks(AnonymizeFn anonymize, DisplayNameFn chooseDisplayName) {
    m_anonymize = anonymize ? std::move(anonymize) : [](std::uint32_t, const CStringUtf8& name) { return name; };
    m_chooseDisplayName = chooseDisplayName ? std::move(chooseDisplayName)
                                            : [](const CStringUtf8& nick, const CStringUtf8& displayName) {
                                                  return displayName.empty() ? nick : displayName;
                                              };
}

CGameRecord* CGames::findGame(std::uint32_t gameId) {
    auto it = m_games.find(gameId);
    return it == m_games.end() ? nullptr : it->second.get();
}

std::shared_ptr<Poker::CClientGameStateBase> CGames::createEmptyStateLike(const Poker::CClientGameStateBase* state) {
    if (!state) return std::make_shared<Poker::CClientGameStateBase>();
    const std::size_t seats = state->seats.size();
    if (dynamic_cast<const Poker::CClientGameState*>(state)) return std::make_shared<Poker::CClientGameState>(seats);
    if (dynamic_cast<const Poker::CRummyClientGameState*>(state))
        return std::make_shared<Poker::CRummyClientGameState>(seats);
    return std::make_shared<Poker::CClientGameStateBase>(seats);
}

CGameRecord& CGames::getOrCreateGame(std::uint32_t gameId, const Poker::CClientGameStateBase& state) {
    std::unique_ptr<CGameRecord>& slot = m_games[gameId];
    if (!slot) {
        slot = std::make_unique<CGameRecord>();
        slot->summary.gameId = gameId;
        slot->summary.fastFoldRealTableId = state.fastFoldRealTableId;
        slot->initialState = createEmptyStateLike(&state);
        slot->summary.gameStart = Poker::nowDateTime();
        slot->arrival = ++m_arrivals;
        // A game played again after its statistics were kept is whole again.
        m_retired.erase(gameId);
    }
    return *slot;
}

void CGames::eraseGame(std::uint32_t gameId) {
    m_games.erase(gameId);
    m_seatsByGame.erase(gameId);
}

void CGames::retireOldGames(std::uint32_t tableId, std::uint64_t entryIdx) {
    if (tableId == 0) return;
    std::vector<std::uint32_t> ids;
    for (const auto& entry : m_games) {
        const CGameRecord& record = *entry.second;
        if (!record.replay && record.tableId == tableId && record.entryIdx == entryIdx) ids.push_back(entry.first);
    }
    if (ids.size() <= kKeptGamesPerTableEntry) return;
    // Newest first: game ids grow with time.
    std::sort(ids.begin(), ids.end(), [](std::uint32_t a, std::uint32_t b) { return a > b; });
    for (std::size_t i = kKeptGamesPerTableEntry; i < ids.size(); ++i) {
        const CGameRecord& record = *m_games.at(ids[i]);
        CRetiredGame retired;
        retired.tableId = tableId;
        retired.statistics = computeGameStatistics(record);
        m_retired[ids[i]] = retired;
        eraseGame(ids[i]);
    }
}

void CGames::dropOldReplays() {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> replays;
    for (const auto& entry : m_games)
        if (entry.second->replay) replays.emplace_back(entry.second->arrival, entry.first);
    if (replays.size() <= kKeptReplays) return;
    std::sort(replays.begin(), replays.end(), std::greater<std::pair<std::uint64_t, std::uint32_t>>());
    for (std::size_t i = kKeptReplays; i < replays.size(); ++i) eraseGame(replays[i].second);
}

void CGames::forgetTable(std::uint32_t tableId) {
    if (tableId == 0) return;
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : m_games)
        if (!entry.second->replay && entry.second->tableId == tableId) ids.push_back(entry.first);
    for (const std::uint32_t id : ids) eraseGame(id);
    for (auto it = m_retired.begin(); it != m_retired.end();) {
        if (it->second.tableId == tableId)
            it = m_retired.erase(it);
        else
            ++it;
    }
}

std::size_t CGames::getGameCount() {
    CMutexLocker lock(m_mutex);
    return m_games.size();
}

std::size_t CGames::getRetiredGameCount() {
    CMutexLocker lock(m_mutex);
    return m_retired.size();
}

CGameSummary CGames::getGameSummary(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    return record ? record->summary : CGameSummary();
}

bool CGames::getGameState(std::uint32_t gameId, Poker::CClientGameStateBase& destination, bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    if (!record) return false;
    if (record->snapshots.empty()) {
        destination = Poker::CClientGameStateBase(record->initialState->seats.size());
        return true;
    }
    const CGameStatePtr& state = record->snapshots.back()->getState(drawing);
    if (!state) throw tvl::base::ELogicError("GameState casting failed");
    destination = *state;
    return true;
}

CGameStatePtr CGames::getLatestGameState(std::uint32_t gameId, bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    return record ? record->getLatestState(drawing) : CGameStatePtr();
}

bool CGames::getGameFlag(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    return !record || !record->hasStartedSnapshot();
}

bool CGames::isGameReplayReady(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    return record && record->summary.replayReady;
}

bool CGames::hasPlayerAction(std::uint32_t gameId, std::uint64_t seatIdx, std::uint32_t action) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    if (!record) return false;
    for (auto snapshot = record->snapshots.rbegin(); snapshot != record->snapshots.rend(); ++snapshot) {
        const std::vector<Poker::CAnimationEvent>& events = (*snapshot)->events;
        for (auto event = events.rbegin(); event != events.rend(); ++event) {
            if (event->type == Poker::CAnimationEvent::AT_PLAYER_ACTION && event->seatIdx == seatIdx &&
                static_cast<std::uint32_t>(event->action) == action)
                return true;
        }
    }
    return false;
}

std::size_t CGames::getSnapshotCount(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    return record ? record->snapshots.size() : 0;
}

void CGames::setGameSeats(std::uint32_t gameId, const std::vector<Poker::CClientSeat>& seats) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    if (!record || record->snapshots.empty() || seats.empty()) return;
    m_seatsByGame[gameId] = seats;
}

void CGames::revealMuckedCards(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    CGameRecord* record = findGame(gameId);
    if (!record || record->snapshots.empty()) return;
    auto kept = m_seatsByGame.find(gameId);
    if (kept == m_seatsByGame.end()) return;
    const std::vector<Poker::CClientSeat>& seats = kept->second;
    auto& snapshots = record->snapshots;

    // Every change is checked first, so that a muck for a seat that a state
    // lacks leaves no snapshot half revealed.
    struct Muck {
        std::size_t snapshot;
        std::uint64_t seat;
    };
    std::vector<Muck> mucks;
    for (std::size_t k = 0; k < snapshots.size(); ++k) {
        for (const Poker::CAnimationEvent& event : snapshots[k]->events) {
            if (event.type != Poker::CAnimationEvent::AT_PLAYER_ACTION || event.action != 11) continue;
            if (event.seatIdx >= seats.size()) continue;  // nothing kept for that seat
            for (std::size_t m = k; m < snapshots.size(); ++m) {
                const Poker::CClientGameStateBase& state = *snapshots[m]->getState(true);
                if (!dynamic_cast<const Poker::CClientGameState*>(&state))
                    throw tvl::base::ELogicError("GameState casting failed");
                if (event.seatIdx >= state.seats.size())
                    throw std::out_of_range("revealMuckedCards: seat index beyond the seats of a snapshot");
            }
            mucks.push_back(Muck{k, event.seatIdx});
        }
    }
    for (const Muck& muck : mucks) {
        for (std::size_t m = muck.snapshot; m < snapshots.size(); ++m) {
            CGameSnapshot& snapshot = *snapshots[m];
            Poker::CClientGameState copy(static_cast<const Poker::CClientGameState&>(*snapshot.getState(true)));
            for (int card : seats[muck.seat].cards.cards()) copy.seats[muck.seat].addCard(card);
            snapshot.setDrawingState(copy);
        }
    }
    m_seatsByGame.erase(kept);
}

void CGames::applyHandHistoryRec(const Poker::CHandHistoryRec& rec) {
    // The table's seat count is read before this store's lock is taken.
    const Poker::CTableInfoPermanent table = m_tables.getTableInfoPermanent(rec.tableId);
    CMutexLocker lock(m_mutex);
    if (CGameRecord* record = findGame(rec.gameId)) {
        if (!rec.replayReady) return;
        record->summary.replayReady = true;
        if (record->hasStartedSnapshot()) return;
        CGameSummary& summary = record->summary;
        summary.started = true;
        summary.gameStart = rec.gameStart;
        if (record->snapshots.empty()) summary.gameEnd = rec.gameEnd;
        summary.playerPot = rec.playerPot;
        summary.tablePot = rec.tablePot;
        summary.tableCards = rec.tableCards;
        summary.handCards = rec.handCards;
        return;
    }
    std::unique_ptr<Poker::CClientGameStateBase> state;
    if (table.tableId == rec.tableId && rec.tableId != 0) {
        const std::size_t seats = static_cast<std::size_t>(table.seats);
        if (detail_games::isRummyGameType(rec.gameType))
            state = std::make_unique<Poker::CRummyClientGameState>(seats);
        else
            state = std::make_unique<Poker::CClientGameState>(seats);
    } else {
        state = std::make_unique<Poker::CClientGameStateBase>();
    }
    CGameSummary& summary = getOrCreateGame(rec.gameId, *state).summary;
    summary.started = true;
    summary.replayReady = rec.replayReady;
    summary.gameStart = rec.gameStart;
    summary.gameEnd = rec.gameEnd;
    summary.playerPot = rec.playerPot;
    summary.tablePot = rec.tablePot;
    summary.tableCards = rec.tableCards;
    summary.handCards = rec.handCards;
}

void CGames::loadReplay(std::uint32_t gameId, const std::vector<ReplayEntry>& entries) {
    if (entries.empty()) return;
    checkReplayEntries(entries);
    CMutexLocker lock(m_mutex);
    CGameRecord& record = getOrCreateGame(gameId, *entries.front().first);
    // A game whose states came at an open table stays that table's; any
    // other is a replay, kept while it is among the latest loaded.
    if (record.tableId == 0) {
        record.replay = true;
        record.arrival = ++m_arrivals;
    }
    std::unique_ptr<Poker::CClientGameState> saved;
    std::size_t savedCount = 0;
    if (!record.snapshots.empty() && !record.hasStartedSnapshot()) {
        const auto* newest = dynamic_cast<const Poker::CClientGameState*>(record.snapshots.back()->state.get());
        if (!newest) throw tvl::base::ELogicError("GameState casting failed");
        saved = std::make_unique<Poker::CClientGameState>(*newest);
        savedCount = record.snapshots.size();
    }
    record.clearSnapshots();
    record.summary.playerPot = 0;
    const CStringUtf8 gameStart = record.summary.gameStart;
    const CStringUtf8 gameEnd = record.summary.gameEnd;

    for (const ReplayEntry& entry : entries) applyGameState(entry.second, *entry.first);
    if (saved && saved->gameId == gameId) applyGameState({}, *saved);

    CGameSummary& summary = record.summary;
    summary.gameStart = gameStart;
    if (gameEnd != Poker::nullDateTimeString()) summary.gameEnd = gameEnd;
    if (summary.gameStart != Poker::nullDateTimeString() && summary.gameStart == summary.gameEnd)
        Poker::dateTimeSubtractMs(summary.gameStart, 1000);

    if (savedCount != 0 && m_queue) {
        auto notification = std::make_unique<CNotification>(detail_games::kReplayLoaded, saved->tableId);
        notification->setUIntProperty("gameId", gameId);
        notification->setIntParam(static_cast<std::int32_t>(record.snapshots.size() - savedCount));
        m_queue->push(std::move(notification));
    }
    dropOldReplays();
}

void CGames::setHandHistoryFolder(std::uint32_t gameId, const CStringUtf8& folder) {
    CMutexLocker lock(m_mutex);
    if (CGameRecord* record = findGame(gameId)) {
        record->summary.handHistoryStarted = true;
        record->summary.handHistoryFolder = folder;
    }
}

void CGames::setHandHistoryWritten(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    if (CGameRecord* record = findGame(gameId)) record->summary.handHistoryWritten = true;
}

void CGames::setHandHistoryFile(std::uint32_t gameId, const CStringUtf8& fileName) {
    CMutexLocker lock(m_mutex);
    if (CGameRecord* record = findGame(gameId)) record->summary.handHistoryFileName = fileName;
}

bool CGames::copyLatestState(std::uint32_t gameId, std::shared_ptr<Poker::CClientGameStateBase>& out, bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    if (!record) return false;
    out.reset(record->getLatestState(drawing)->clone());
    return true;
}

bool CGames::copyPreviousState(std::uint32_t gameId, std::shared_ptr<Poker::CClientGameStateBase>& out,
                               bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(gameId);
    if (!record) return false;
    out.reset(record->getPreviousState(drawing)->clone());
    return true;
}

}  // namespace cdm
}  // namespace Poker
