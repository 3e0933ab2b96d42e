// Replay stepping: walking a stored game one animation event at a time,
// forwards or backwards, with the table before, during and after each event,
// and the notifications a table window needs as the walk goes forwards.

#include <cstdint>
#include <functional>
#include <memory>

#include "cdm/NotificationQueue.h"
#include "cdm/stores/Games.h"
#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

namespace detail_games_replay {

using StatePtr = std::shared_ptr<Poker::CClientGameStateBase>;

constexpr std::uint64_t kNoSeat = 255;
constexpr std::uint32_t kAvatarBit = 0x400;

bool parallelAnimations() { return Poker::common::CPokerConfiguration::instance()->useParallelAnimations(); }

void applyFully(Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event,
                const Poker::CClientGameStateBase& reference, bool parallel) {
    state.processEvent(event, reference, parallel, true);
    state.processEventFunds(event, reference, parallel, true);
}

StatePtr cloneOf(const CGameStatePtr& state) { return StatePtr(state->clone()); }

// The step over event `e` of snapshot `snapshot` from the state of `previous`.
void computeStep(const CGameSnapshot& previous, const CGameSnapshot& snapshot, std::size_t e, bool drawing,
                 bool reuseStoredAfter, CGameStep& step) {
    const bool parallel = parallelAnimations();
    const Poker::CClientGameStateBase& reference = *snapshot.getState(drawing);
    StatePtr before = cloneOf(previous.getState(drawing));
    StatePtr during = cloneOf(previous.getState(drawing));
    StatePtr after = cloneOf(previous.getState(drawing));
    for (std::size_t k = 0; k < e; ++k) {
        applyFully(*before, snapshot.events[k], reference, parallel);
        applyFully(*during, snapshot.events[k], reference, parallel);
        applyFully(*after, snapshot.events[k], reference, parallel);
    }
    const Poker::CAnimationEvent& event = snapshot.events[e];
    step.event = event;
    during->processEvent(event, reference, parallel, true);
    if (reuseStoredAfter) {
        step.after = snapshot.getState(drawing);
    } else {
        applyFully(*after, event, reference, parallel);
        step.after = after;
    }
    step.before = before;
    step.during = during;
}

void wholeStep(CGameStep& step, std::int32_t kind, const CGameStatePtr& state) {
    step.event = Poker::CAnimationEvent(kind);
    step.before = state;
    step.during = state;
    step.after = state;
}

bool seatChanged(const Poker::CClientGameStateBase& now, const Poker::CClientGameStateBase& before, std::size_t i) {
    const Poker::CClientSeat& a = now.seats.at(i);
    const Poker::CClientSeat& b = before.seats.at(i);
    if ((a.status & kAvatarBit) != 0) return true;
    if (a.playerId != b.playerId || a.avatar != b.avatar) return true;
    if ((a.status & Poker::SEAT_PRO) != (b.status & Poker::SEAT_PRO)) return true;
    if ((a.status & 0x40) != (b.status & 0x40) || (a.status & 0x100) != (b.status & 0x100)) return true;
    return (now.clientIdx == i) != (before.clientIdx == i);
}

// What the replay's "actions changed" notification carries; the state
// outlives the push that runs the fill.
std::function<void(CNotification&)> actionsChangedFill(const Poker::CClientGameStateBase& state, bool live) {
    return [&state, live](CNotification& n) {
        n.setUIntParam(static_cast<std::uint32_t>(state.playerEntryIdx));
        n.setIntProperty("isLiveGame", live ? 1 : 0);
        n.setIntProperty("numActions", static_cast<std::int32_t>(state.availableActions.size()));
    };
}

// A seat's "avatar changed": the seat index, tagged "!" while the avatar bit is set.
std::function<void(CNotification&)> avatarChangedFill(const Poker::CClientGameStateBase& state, std::size_t i) {
    const bool flagged = (state.seats[i].status & kAvatarBit) != 0;
    return [i, flagged](CNotification& n) {
        n.setIntParam(static_cast<std::int32_t>(i));
        n.setTag(flagged ? "!" : "");
    };
}

}  // namespace detail_games_replay

namespace greplay = detail_games_replay;

void CGames::push(std::uint32_t kind, const Poker::CClientGameStateBase& state, const CReplayPosition& position,
                  const std::function<void(CNotification&)>& fill) {
    if (!m_queue) return;
    auto notification = std::make_unique<CNotification>(kind, state.tableId);
    notification->setUIntProperty("gameId", state.gameId);
    notification->setRequester(reinterpret_cast<std::uintptr_t>(&position));
    if (fill) fill(*notification);
    m_queue->push(std::move(notification));
}

void CGames::raisePhaseNotification(const CReplayPosition& position, const Poker::CClientGameStateBase& state) {
    static const std::uint32_t phases[] = {ntGameWaitStarted, ntGameDealStarted, ntGameShowDownStarted,
                                           ntGameShowResultsStarted};
    if (state.tableState < 0 || state.tableState > 3) return;
    push(phases[state.tableState], state, position, nullptr);
}

void CGames::raiseStartNotifications(CReplayPosition& position, const CGameSnapshot& snapshot) {
    position.startPending = false;
    const Poker::CClientGameStateBase& state = *snapshot.state;
    push(ntGameNew, state, position, nullptr);
    push(ntGameNewRound, state, position,
         [&state](CNotification& n) { n.setIntParam(static_cast<std::int32_t>(state.roundN)); });
    push(ntGameActionsChanged, state, position, greplay::actionsChangedFill(state, position.isLiveGame));
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        push(ntGameAvatarChanged, state, position, greplay::avatarChangedFill(state, i));
    }
    raisePhaseNotification(position, state);
}

void CGames::raiseChangeNotifications(const CReplayPosition& position, const CGameSnapshot& snapshot,
                                      const CGameSnapshot& previous) {
    const Poker::CClientGameStateBase& state = *snapshot.state;
    const Poker::CClientGameStateBase& before = *previous.state;
    if (state.roundN != before.roundN)
        push(ntGameNewRound, state, position,
             [&state](CNotification& n) { n.setIntParam(static_cast<std::int32_t>(state.roundN)); });
    if (!state.availableActions.empty() || !snapshot.hasSameClientView(previous)) {
        push(ntGameActionsChanged, state, position, greplay::actionsChangedFill(state, position.isLiveGame));
    }
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        if (!greplay::seatChanged(state, before, i)) continue;
        push(ntGameAvatarChanged, state, position, greplay::avatarChangedFill(state, i));
    }
    if (state.tableState != before.tableState) raisePhaseNotification(position, state);
}

CReplayPosition CGames::makeReplayPosition(std::uint32_t gameId, bool isLiveGame) {
    CReplayPosition position;
    position.isLiveGame = isLiveGame;
    position.gameId = gameId;
    return position;
}

CReplayPosition CGames::makeLastReplayPosition(std::uint32_t gameId, bool isLiveGame) {
    CMutexLocker lock(m_mutex);
    CReplayPosition position;
    position.isLiveGame = isLiveGame;
    const CGameRecord* record = findGame(gameId);
    if (!record) return position;
    position.gameId = gameId;
    if (!record->snapshots.empty()) {
        position.snapshotIdx = record->snapshots.size() - 1;
        const std::size_t events = record->snapshots.back()->events.size();
        if (events != 0) position.eventIdx = events - 1;
    }
    return position;
}

bool CGames::stepGameStateForward(CReplayPosition& position, CGameStep& step, bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(position.gameId);
    if (!record || record->snapshots.empty()) return false;
    const std::uint64_t s = position.snapshotIdx, e = position.eventIdx, n = record->snapshots.size();
    if (s >= n) {
        greplay::wholeStep(step, Poker::CAnimationEvent::AT_END_DATA, record->getLatestState(drawing));
        return true;
    }
    const CGameSnapshot& snapshot = *record->snapshots[s];
    if (position.startPending && position.notify) raiseStartNotifications(position, snapshot);
    if (e >= snapshot.events.size() || s == 0) {
        if (e >= snapshot.events.size() && s != 0 && position.notify)
            raiseChangeNotifications(position, snapshot, *record->snapshots[s - 1]);
        greplay::wholeStep(step, Poker::CAnimationEvent::AT_END_STATE, snapshot.getState(drawing));
        position.snapshotIdx = s + 1;
        position.eventIdx = 0;
        return true;
    }
    greplay::computeStep(*record->snapshots[s - 1], snapshot, e, drawing, e + 1 >= snapshot.events.size(), step);
    position.eventIdx = e + 1;
    return true;
}

bool CGames::stepGameStateBack(CReplayPosition& position, CGameStep& step, bool drawing) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(position.gameId);
    if (!record || record->snapshots.empty()) return false;
    const std::uint64_t s = position.snapshotIdx, e = position.eventIdx;
    if (s == 0) {
        position.snapshotIdx = 0;
        position.eventIdx = 0;
        greplay::wholeStep(step, Poker::CAnimationEvent::AT_END_DATA, record->snapshots[0]->getState(drawing));
        return true;
    }
    // A position beyond the snapshots reads as the last one entered.
    const std::uint64_t last = record->snapshots.size();
    if (e == 0) {
        position.snapshotIdx = s - 1;
        const std::uint64_t shown = s >= 2 ? std::min<std::uint64_t>(s - 2, last - 1) : 0;
        greplay::wholeStep(step, Poker::CAnimationEvent::AT_END_STATE, record->snapshots[shown]->getState(drawing));
        return true;
    }
    if (s >= last) return false;
    position.eventIdx = e - 1;
    greplay::computeStep(*record->snapshots[s - 1], *record->snapshots[s], e - 1, drawing, false, step);
    return true;
}

bool CGames::isShowingResults(const CReplayPosition& position) {
    CMutexLocker lock(m_mutex);
    const CGameRecord* record = findGame(position.gameId);
    return record && position.snapshotIdx < record->snapshots.size() &&
           record->snapshots[position.snapshotIdx]->state->tableState == 3;
}

}  // namespace cdm
}  // namespace Poker
