#pragma once

// The game-state store: for every game (one hand at one table) the client
// watched, played or loaded, a summary and the ordered snapshots of the game,
// each a complete state as the server sent it with the animation events that
// lead to it from the snapshot before. Table windows and the replay window
// read the newest state and step through the snapshots event by event; the
// hand-history writer walks finished games.
//
// Stored states are never changed in place: readers get shared pointers to
// immutable states (or copies), usable without the lock. Every public
// operation takes the store's recursive mutex, except the helpers documented
// as "caller holds the lock". Lock order: this store, then the notification
// queue and the player data store; the tables and tournaments stores are read
// before this lock is taken, never under it.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cdm/stores/TournamentExtraInfo.h"
#include "common/game/CardsSet.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/Seat.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/HistoryRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientGameState;

namespace cdm {

class CNotification;
class CNotificationQueue;
class CPlayerDataStore;
class CTablesStore;
class CTournamentsStore;

using CGameStatePtr = std::shared_ptr<const Poker::CClientGameStateBase>;

struct CGameSummary {
    std::uint32_t gameId = 0;
    std::uint32_t clientPlayerId = 0;
    std::uint32_t clientEntryIdx = 0;
    tvl::base::CStringUtf8 gameStart{"0000-00-00 00:00:00"};
    tvl::base::CStringUtf8 gameEnd{"0000-00-00 00:00:00"};
    CTournamentExtraInfo tournamentInfo;
    std::int64_t playerPot = 0;
    std::int64_t tablePot = 0;
    std::int32_t chinesePoints = 0;
    std::vector<tvl::base::CStringUtf8> winners;
    bool replayReady = false;
    bool started = false;
    bool handHistoryStarted = false;
    tvl::base::CStringUtf8 handHistoryFolder;
    bool handHistoryWritten = false;
    // The file that holds the start part, fixed once that part is written,
    // so that the end part joins it even when the UTC date has changed.
    tvl::base::CStringUtf8 handHistoryFileName;
    Poker::CCardsSet tableCards;
    Poker::CCardsSet handCards;
    std::uint32_t fastFoldRealTableId = 0;
};

class CGameSnapshot {
public:
    CGameSnapshot();

    // The drawing state when asked for and present, else the state.
    const CGameStatePtr& getState(bool drawing) const {
        return drawing && drawingState ? drawingState : state;
    }
    // Both store a clone of the given state.
    void setState(const Poker::CClientGameStateBase& value);
    void setDrawingState(const Poker::CClientGameStateBase& value);
    bool hasDrawingState() const { return static_cast<bool>(drawingState); }
    // Same client, game, round, client seat flags (0x1, 0x2, 0x8) and actions.
    bool hasSameClientView(const CGameSnapshot& other) const;

    tvl::base::CStringUtf8 time;
    std::vector<Poker::CAnimationEvent> events;
    CGameStatePtr state;
    CGameStatePtr drawingState;
};

struct CGameRecord {
    CGameSummary summary;
    std::vector<std::unique_ptr<CGameSnapshot>> snapshots;
    CGameStatePtr initialState;
    // The table and entry whose states made the game (0 for a game known
    // only from a replay or the hand list), and whether the replay window
    // loaded it.
    std::uint32_t tableId = 0;
    std::uint64_t entryIdx = 0;
    bool replay = false;
    // Order of arrival in the store.
    std::uint64_t arrival = 0;

    void clearSnapshots() { snapshots.clear(); }
    const CGameStatePtr& getLatestState(bool drawing) const;
    const CGameStatePtr& getPreviousState(bool drawing) const;
    bool hasStartedSnapshot() const;
};

// The caller's place in a walk through a stored game.
struct CReplayPosition {
    bool startPending = true;
    bool notify = true;
    bool isLiveGame = false;
    std::uint32_t gameId = 0;
    std::uint64_t snapshotIdx = 0;
    std::uint64_t eventIdx = 0;
};

// One step of a walk: the table before, during and after the event.
struct CGameStep {
    CGameStatePtr before;
    CGameStatePtr during;
    Poker::CAnimationEvent event;
    CGameStatePtr after;
};

// The client's own figures of one game, or their sum over games.
struct CGameStatistics {
    std::uint64_t handsSmallBlind = 0;
    std::uint64_t handsBigBlind = 0;
    std::uint64_t handsOther = 0;
    std::uint64_t flopsSmallBlind = 0;
    std::uint64_t flopsBigBlind = 0;
    std::uint64_t flopsOther = 0;
    std::uint64_t potsWon = 0;
    std::uint64_t potsWonShown = 0;
    std::uint64_t reachedFourthStreet = 0;
    std::uint64_t reachedFifthStreet = 0;
    std::uint64_t reachedSixthStreet = 0;
    std::uint64_t reachedSeventhStreet = 0;
    std::int64_t balance = 0;

    CGameStatistics& operator+=(const CGameStatistics& other);
};

class CGames {
public:
    // A table entry keeps its newest games whole (table window, the replay
    // of the last hands, the hand-history writer, which only ever works on
    // the current game); an older game keeps only its statistics, until its
    // table closes.
    static constexpr std::size_t kKeptGamesPerTableEntry = 10;
    // Games loaded for the replay window that are kept whole.
    static constexpr std::size_t kKeptReplays = 5;

    // (player id, name) -> the name to show; see the data model's anonymizeName.
    using AnonymizeFn = std::function<tvl::base::CStringUtf8(std::uint32_t, const tvl::base::CStringUtf8&)>;
    // (nick, display name) -> the name to show.
    using DisplayNameFn =
        std::function<tvl::base::CStringUtf8(const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8&)>;
    using ReplayEntry = std::pair<std::shared_ptr<Poker::CClientGameStateBase>, std::vector<Poker::CAnimationEvent>>;

    // `queue` receives the store's notifications; null raises none.
    CGames(CTablesStore& tables, CTournamentsStore& tournaments, CPlayerDataStore& players, CNotificationQueue* queue);
    ~CGames();
    CGames(const CGames&) = delete;
    CGames& operator=(const CGames&) = delete;

    // The data model's name functions; until set, names stay as they are and
    // the display name is used when not empty.
    void setNameHooks(AnonymizeFn anonymize, DisplayNameFn chooseDisplayName);

    // For callers that read records through findGame and the record helpers.
    tvl::base::CRecursiveMutex& mutex() { return m_mutex; }

    // --- caller holds the lock ------------------------------------------------
    CGameRecord* findGame(std::uint32_t gameId);
    CGameRecord& getOrCreateGame(std::uint32_t gameId, const Poker::CClientGameStateBase& state);
    // An empty state of the same kind with the same number of seats.
    static std::shared_ptr<Poker::CClientGameStateBase> createEmptyStateLike(const Poker::CClientGameStateBase* state);

    // --- reading ----------------------------------------------------------------
    CGameSummary getGameSummary(std::uint32_t gameId);
    // Copies the base part of the newest state; false for an unknown game.
    // Raises tvl::base::ELogicError "GameState casting failed" on a null state.
    bool getGameState(std::uint32_t gameId, Poker::CClientGameStateBase& destination, bool drawing);
    // The newest state itself (shared, immutable); null for an unknown game.
    CGameStatePtr getLatestGameState(std::uint32_t gameId, bool drawing);
    // True while the game has not started.
    bool getGameFlag(std::uint32_t gameId);
    bool isGameReplayReady(std::uint32_t gameId);
    bool hasPlayerAction(std::uint32_t gameId, std::uint64_t seatIdx, std::uint32_t action);
    std::size_t getSnapshotCount(std::uint32_t gameId);

    // --- writing ----------------------------------------------------------------
    // One received state with its events. A state whose seat indexes do not
    // fit its seat list is refused (std::out_of_range) before anything changes.
    void applyGameState(const std::vector<Poker::CAnimationEvent>& events, Poker::CClientGameStateBase& state);
    void setGameSeats(std::uint32_t gameId, const std::vector<Poker::CClientSeat>& seats);
    void revealMuckedCards(std::uint32_t gameId);
    void applyHandHistoryRec(const Poker::CHandHistoryRec& record);
    void loadReplay(std::uint32_t gameId, const std::vector<ReplayEntry>& entries);
    void setHandHistoryFolder(std::uint32_t gameId, const tvl::base::CStringUtf8& folder);
    void setHandHistoryWritten(std::uint32_t gameId);
    // The file into which the start part went; set only once it is written.
    void setHandHistoryFile(std::uint32_t gameId, const tvl::base::CStringUtf8& fileName);
    // The table closed: its games go, statistics included (replays stay).
    void forgetTable(std::uint32_t tableId);
    // Games held whole, and games of which only the statistics are left.
    std::size_t getGameCount();
    std::size_t getRetiredGameCount();

    // --- replay stepping ----------------------------------------------------------
    CReplayPosition makeReplayPosition(std::uint32_t gameId, bool isLiveGame);
    CReplayPosition makeLastReplayPosition(std::uint32_t gameId, bool isLiveGame);
    bool stepGameStateForward(CReplayPosition& position, CGameStep& step, bool drawing);
    bool stepGameStateBack(CReplayPosition& position, CGameStep& step, bool drawing);
    bool isShowingResults(const CReplayPosition& position);

    // --- statistics -----------------------------------------------------------------
    CGameStatistics getGameStatistics(std::uint32_t gameId);
    CGameStatistics getTotalStatistics();
    // Caller holds the lock.
    CGameStatistics computeGameStatistics(const CGameRecord& record);

    // --- hand history: copies of the newest and second-newest state ----------------
    bool copyLatestState(std::uint32_t gameId, std::shared_ptr<Poker::CClientGameStateBase>& out, bool drawing);
    bool copyPreviousState(std::uint32_t gameId, std::shared_ptr<Poker::CClientGameStateBase>& out, bool drawing);

private:
    // Refuses (std::out_of_range) a replay with a state whose seat indexes do
    // not fit, before the stored snapshots are replaced.
    static void checkReplayEntries(const std::vector<ReplayEntry>& entries);
    void applyGameStateLocked(const std::vector<Poker::CAnimationEvent>& events, Poker::CClientGameStateBase& state,
                              std::uint32_t previousGameId, const CTournamentExtraInfo* tournamentInfo);
    void insertStartSnapshots(CGameRecord& record, CGameSnapshot& next, const Poker::CClientGameStateBase& state,
                              std::shared_ptr<Poker::CClientGameStateBase>& previous, bool rummy);
    void push(std::uint32_t kind, const Poker::CClientGameStateBase& state, const CReplayPosition& position,
              const std::function<void(CNotification&)>& fill);
    void raiseStartNotifications(CReplayPosition& position, const CGameSnapshot& snapshot);
    void raiseChangeNotifications(const CReplayPosition& position, const CGameSnapshot& snapshot,
                                  const CGameSnapshot& previous);
    void raisePhaseNotification(const CReplayPosition& position, const Poker::CClientGameStateBase& state);
    // Caller holds the lock. Keeps the newest games of the table entry whole
    // and turns the older ones into their statistics.
    void retireOldGames(std::uint32_t tableId, std::uint64_t entryIdx);
    // Caller holds the lock. Drops the oldest loaded replays beyond the kept number.
    void dropOldReplays();
    void eraseGame(std::uint32_t gameId);

    tvl::base::CRecursiveMutex m_mutex;
    CTablesStore& m_tables;
    CTournamentsStore& m_tournaments;
    CPlayerDataStore& m_players;
    CNotificationQueue* m_queue;
    AnonymizeFn m_anonymize;
    DisplayNameFn m_chooseDisplayName;
    std::unordered_map<std::uint32_t, std::unique_ptr<CGameRecord>> m_games;
    std::unordered_map<std::uint32_t, std::vector<Poker::CClientSeat>> m_seatsByGame;
    struct CRetiredGame {
        std::uint32_t tableId = 0;
        CGameStatistics statistics;
    };
    std::unordered_map<std::uint32_t, CRetiredGame> m_retired;
    std::uint64_t m_arrivals = 0;
};

}  // namespace cdm
}  // namespace Poker
