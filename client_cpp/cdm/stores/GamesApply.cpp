// The write path of the game-state store: one received state becomes a new
// snapshot of its game, the summary follows it, and the received animation
// events are rewritten into the list that replay stepping plays back.

#include <algorithm>
#include <stdexcept>

#include "cdm/stores/Games.h"
#include "cdm/stores/TablesStore.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/RummyClientGameState.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;
namespace detail_games_apply {

using Event = Poker::CAnimationEvent;

constexpr std::uint64_t kNoSeat = 255;
constexpr std::uint32_t kKeepNamesFlag = 0x40;

struct AnimationSwitches {
    bool parallel;
    bool cardToPlayer;
    bool cardToWidow;
    bool sequentialPotToPlayer;
};

AnimationSwitches readSwitches() {
    const auto& config = *Poker::common::CPokerConfiguration::instance();
    return AnimationSwitches{config.useParallelAnimations(), config.useParallelAnimationsCardToPlayer(),
                             config.useParallelAnimationsCardToWidow(), config.useSequentialAnimationsPotToPlayer()};
}

bool isChineseGameType(std::int32_t gameType) {
    switch (gameType) {
    case 70: case 73: case 76: case 77: case 78: case 85: return true;
    default: return false;
    }
}

// No dealt seat holds a number of cards other than one (also true without
// dealt seats): the dealer-selection deal.
bool onlySingleCardsDealt(const Poker::CClientGameStateBase& state) { return state.allDealtSeatsHaveOneCard(); }

void checkSeat(const Poker::CClientGameStateBase& state, std::uint64_t seat, const char* what) {
    if (seat >= state.seats.size())
        throw std::out_of_range(std::string("Game state refused: ") + what + " seat index " + std::to_string(seat) +
                                " beyond " + std::to_string(state.seats.size()) + " seats");
}

// The seat indexes that applying the state will use, checked before anything
// is applied, so that a bad state leaves the store as it was.
void checkSeatIndexes(const std::vector<Event>& events, const Poker::CClientGameStateBase& state) {
    if (state.clientIdx != kNoSeat) checkSeat(state, state.clientIdx, "client");
    for (const Event& event : events) {
        switch (event.type) {
        case Event::AT_CHANGE_BET:
        case Event::AT_CHANGE_ANTE:
            if (event.funds > 0 || event.seatIdx != kNoSeat) checkSeat(state, event.seatIdx, "bet");
            break;
        case Event::AT_PLAYER_WIN:
        case Event::AT_DEALER_SELECTED:
        case Event::AT_PLAYER_ACTION:
            if (event.seatIdx != kNoSeat) checkSeat(state, event.seatIdx, "event");
            break;
        default: break;
        }
    }
}

std::int64_t chinesePointBalance(const Poker::CClientGameState& state, const Poker::CClientSeat& seat) {
    std::int64_t balance = 0;
    for (const auto& result : state.p2pResults) {
        if (result.playerId == seat.playerId) balance += result.points;
        if (result.opponentId == seat.playerId) balance -= result.points;
    }
    return balance;
}

void appendValue(Event& event, std::int64_t value) { event.mergedValues.push_back(value); }
void appendSeat(Event& event, std::uint64_t seat) { event.mergedValues.push_back(static_cast<std::int64_t>(seat)); }

// Pass 1: player actions ahead of like actions, like bets merged, change-active
// events that cannot be shown dropped. Returns whether the anchor changed.
bool orderAndMerge(std::vector<Event>& events, std::size_t i, const Poker::CClientGameStateBase& state) {
    Event& anchor = events[i];
    switch (anchor.type) {
    case Event::AT_CHANGE_BET:
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            const Event& e = events[j];
            if ((e.type == Event::AT_SINGLE_BET_TO_POT && e.seatIdx == anchor.seatIdx) ||
                e.type == Event::AT_BETS_TO_POT)
                return false;
            if (e.type == Event::AT_CHANGE_BET) {
                appendValue(anchor, e.funds);
                appendSeat(anchor, e.seatIdx);
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            }
        }
        return false;
    case Event::AT_CHANGE_ANTE:
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            const Event& e = events[j];
            if (e.type == Event::AT_ANTE_TO_POT) return false;
            if (e.type == Event::AT_CHANGE_ANTE) {
                appendValue(anchor, e.funds);
                appendSeat(anchor, e.seatIdx);
                events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
                return true;
            }
        }
        return false;
    case Event::AT_PLAYER_ACTION:
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            const Event& e = events[j];
            if (e.type != Event::AT_PLAYER_ACTION || e.action != anchor.action) continue;
            appendValue(anchor, e.action);
            appendSeat(anchor, e.seatIdx);
            appendValue(anchor, e.funds);
            appendValue(anchor, e.isTimedOut() ? 1 : 0);
            events.erase(events.begin() + static_cast<std::ptrdiff_t>(j));
            return true;
        }
        return false;
    case Event::AT_CHANGE_ACTIVE:
        if (anchor.seatIdx == state.activeIdx && state.secPerMove != 0) return false;
        events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    default: return false;
    }
}

bool isPotMergeKind(std::int32_t kind, bool sequentialPotToPlayer) {
    switch (kind) {
    case Event::AT_POT_TO_RAKE:
    case Event::AT_BET_TO_WINNER:
    case Event::AT_BET_TO_RAKE: return true;
    case Event::AT_POT_TO_PLAYER:
    case Event::AT_POT_TO_CASH:
    case Event::AT_WINNING_BET_TO_CASH: return !sequentialPotToPlayer;
    default: return false;
    }
}

std::size_t findLaterOfKind(const std::vector<Event>& events, std::size_t i, std::int32_t kind) {
    for (std::size_t j = i + 1; j < events.size(); ++j)
        if (events[j].type == kind) return j;
    return events.size();
}

// Pass 3: like events that the table can animate together merged into one.
bool mergeParallel(std::vector<Event>& events, std::size_t i, const AnimationSwitches& sw) {
    Event& anchor = events[i];
    const std::int32_t kind = anchor.type;
    auto erase = [&events](std::size_t j) { events.erase(events.begin() + static_cast<std::ptrdiff_t>(j)); };
    if (kind == Event::AT_CARD_TO_PLAYER) {
        if (!sw.cardToPlayer) return false;
        bool merged = false;
        for (std::size_t j = i + 1; j < events.size();) {
            const Event& e = events[j];
            if (e.type != Event::AT_CARD_TO_PLAYER) {
                ++j;
                continue;
            }
            std::vector<std::int64_t>& list = anchor.mergedValues;
            const auto seat = static_cast<std::int64_t>(e.seatIdx);
            bool take;
            if (e.seatIdx == anchor.seatIdx)
                take = std::all_of(list.begin(), list.end(), [seat](std::int64_t v) { return v == seat; });
            else
                take = std::find(list.begin(), list.end(), seat) == list.end();
            if (!take) {
                ++j;
                continue;
            }
            list.push_back(seat);
            erase(j);
            merged = true;
        }
        (void)merged;  // a second scan can merge nothing more
        return false;
    }
    if (kind == Event::AT_CARD_TO_TABLE) {
        const std::size_t j = findLaterOfKind(events, i, kind);
        if (j == events.size()) return false;
        appendValue(anchor, events[j].action != 0 ? 1 : 0);
        erase(j);
        return true;
    }
    if (kind == Event::AT_CARD_TO_WIDOW) {
        if (!sw.cardToWidow) return false;
        const std::size_t j = findLaterOfKind(events, i, kind);
        if (j == events.size()) return false;
        appendSeat(anchor, events[j].seatIdx);
        appendValue(anchor, events[j].action);
        erase(j);
        return true;
    }
    if (isPotMergeKind(kind, sw.sequentialPotToPlayer)) {
        const std::size_t j = findLaterOfKind(events, i, kind);
        if (j == events.size()) return false;
        const Event& e = events[j];
        appendSeat(anchor, e.seatIdx);
        appendValue(anchor, e.funds);
        if (kind == Event::AT_POT_TO_PLAYER || kind == Event::AT_POT_TO_RAKE || kind == Event::AT_BET_TO_WINNER)
            appendValue(anchor, e.action);
        if (kind == Event::AT_POT_TO_PLAYER || kind == Event::AT_POT_TO_CASH)
            appendValue(anchor, e.isUncalledBet() ? 1 : 0);
        erase(j);
        return true;
    }
    if (kind == Event::AT_HIGHLIGHT_SEAT || kind == Event::AT_MARK_SEAT) {
        const std::size_t j = findLaterOfKind(events, i, kind);
        if (j == events.size()) return false;
        if ((events[j].action != 0) != (anchor.action != 0)) return false;
        appendSeat(anchor, events[j].seatIdx);
        appendValue(anchor, events[j].action != 0 ? 1 : 0);
        erase(j);
        return true;
    }
    if (kind == Event::AT_PAUSE) {
        const std::int32_t before = i == 0 ? 0 : events[i - 1].type;
        for (std::size_t j = i + 1; j < events.size(); ++j) {
            if (events[j].type != Event::AT_PAUSE) continue;
            const Event& preceding = events[j - 1];
            if (preceding.type == before || (preceding.type == Event::AT_PAUSE && preceding.funds == anchor.funds)) {
                erase(j);
                return true;
            }
        }
        return false;
    }
    return false;
}

template <class Step>
void runAnchoredPass(std::vector<Event>& events, Step step) {
    for (std::size_t i = 0; i + 1 < events.size();) {
        if (!step(i)) ++i;
    }
}

void clearRummyPiles(Poker::CRummyClientGameState& state) {
    state.openDeck.clear();
    state.finishSlot = -1;
    state.finishSeat = kNoSeat;
}

}  // namespace detail_games_apply

namespace gapply = detail_games_apply;

void CGames::checkReplayEntries(const std::vector<ReplayEntry>& entries) {
    const Poker::CClientGameStateBase* previous = nullptr;
    for (const ReplayEntry& entry : entries) {
        gapply::checkSeatIndexes(entry.second, *entry.first);
        if (previous) {
            for (std::size_t i = 0; i < entry.first->seats.size(); ++i)
                if (entry.first->seats[i].playerId == Poker::CClientSeat::PLACE_HOLDER_PLAYER)
                    gapply::checkSeat(*previous, i, "carried-over");
        }
        previous = entry.first.get();
    }
}

void CGames::applyGameState(const std::vector<gapply::Event>& events, Poker::CClientGameStateBase& state) {
    if (state.gameId == 0) return;
    gapply::checkSeatIndexes(events, state);

    const std::uint32_t anonymizeChars =
        Poker::common::CPokerConfiguration::instance()->anonymizePlayerNameWithNumOfStartingChars();
    if (anonymizeChars != 0 && (m_tables.getTableInfoPermanent(state.tableId).tableFlags & gapply::kKeepNamesFlag) == 0) {
        for (Poker::CClientSeat& seat : state.seats) {
            if (!seat.isOccupied()) continue;
            seat.displayName = m_anonymize(seat.playerId, seat.displayName);
            seat.markChanged();
            seat.nick = m_anonymize(seat.playerId, seat.nick);
            seat.markChanged();
        }
    }
    const std::uint32_t previousGameId = m_tables.findLastTableGameIdEx(
        state.tableId, static_cast<std::uint32_t>(state.playerEntryIdx), state.gameId, false);
    CTournamentExtraInfo tournamentInfo;
    const bool hasTournamentInfo = state.tournId != 0 && state.tableState > 0;
    if (hasTournamentInfo) tournamentInfo = m_tournaments.getTournamentExtraInfo(state.tournId);

    CMutexLocker lock(m_mutex);
    const bool newGame = findGame(state.gameId) == nullptr;
    applyGameStateLocked(events, state, previousGameId, hasTournamentInfo ? &tournamentInfo : nullptr);
    if (!newGame) return;
    // A new game at a table: it belongs to the table entry, and the entry's
    // older games give their room back.
    if (CGameRecord* record = findGame(state.gameId)) {
        record->tableId = state.tableId;
        record->entryIdx = state.playerEntryIdx;
    }
    retireOldGames(state.tableId, state.playerEntryIdx);
}

void CGames::applyGameStateLocked(const std::vector<gapply::Event>& received, Poker::CClientGameStateBase& state,
                                  std::uint32_t previousGameId, const CTournamentExtraInfo* tournamentInfo) {
    // The previous state, looked at before the record is created so that a
    // state whose placeholder seats the previous one lacks changes nothing.
    {
        const CGameRecord* existing = findGame(state.gameId);
        const Poker::CClientGameStateBase* previous = nullptr;
        if (existing && !existing->snapshots.empty()) {
            previous = existing->snapshots.back()->state.get();
        } else if (previousGameId != 0) {
            if (const CGameRecord* before = findGame(previousGameId)) previous = before->getLatestState(false).get();
        }
        if (previous && previous->gameId != 0) {
            for (std::size_t i = 0; i < state.seats.size(); ++i)
                if (state.seats[i].playerId == Poker::CClientSeat::PLACE_HOLDER_PLAYER)
                    gapply::checkSeat(*previous, i, "carried-over");
        }
    }

    CGameRecord& record = getOrCreateGame(state.gameId, state);
    CGameSummary& summary = record.summary;

    if (state.clientIdx != gapply::kNoSeat) {
        const Poker::CClientSeat& seat = state.seats[state.clientIdx];
        summary.clientPlayerId = seat.playerId;
        summary.clientEntryIdx = static_cast<std::uint32_t>(seat.playerEntryIdx);
        if (seat.cards.count() > summary.handCards.count()) summary.handCards = seat.cards;
    }
    const std::vector<int>& board0 = state.desk.getBoard(0);
    const std::vector<int>& board1 = state.desk.getBoard(1);
    if (board0.size() + board1.size() > summary.tableCards.count()) {
        Poker::CCards cards(board0);
        cards.insert(cards.end(), board1.begin(), board1.end());
        summary.tableCards = cards;
    }
    if (tournamentInfo && (record.snapshots.empty() || record.snapshots.back()->state->tableState == 0 ||
                           summary.tournamentInfo.receivedAt == 0))
        summary.tournamentInfo = *tournamentInfo;

    CGameStatePtr previous = createEmptyStateLike(&state);
    if (!record.snapshots.empty()) {
        previous = record.snapshots.back()->state;
    } else if (previousGameId != 0) {
        // Looked up, not made: a game of which only the statistics are left
        // must not come back as an empty record.
        if (const CGameRecord* before = findGame(previousGameId)) previous = before->getLatestState(false);
    }

    if (previous->gameId != 0) {
        for (std::size_t i = 0; i < state.seats.size(); ++i)
            if (state.seats[i].playerId == Poker::CClientSeat::PLACE_HOLDER_PLAYER)
                state.seats[i] = previous->seats[i];
    }

    auto next = std::make_unique<CGameSnapshot>();
    next->time = Poker::nowDateTime();
    next->setState(state);
    std::vector<gapply::Event>& events = next->events;
    events.reserve(received.size());
    for (const gapply::Event& event : received) {
        auto position = events.end();
        if (event.type == gapply::Event::AT_PLAYER_ACTION) {
            position = std::find_if(events.begin(), events.end(), [&event](const gapply::Event& e) {
                return (e.type == gapply::Event::AT_CHANGE_ANTE || e.type == gapply::Event::AT_CHANGE_BET) &&
                       e.seatIdx == event.seatIdx && e.funds == event.funds;
            });
        }
        events.insert(position, event);
    }

    summary.gameEnd = next->time != Poker::nullDateTimeString() ? next->time : summary.gameStart;

    if (record.snapshots.empty() && !received.empty() && state.tableState == 1 &&
        (state.roundN == 0 || gapply::onlySingleCardsDealt(state))) {
        std::shared_ptr<Poker::CClientGameStateBase> start;
        const bool poker = dynamic_cast<const Poker::CClientGameState*>(&state) &&
                           dynamic_cast<const Poker::CClientGameState*>(previous.get());
        const bool rummy = dynamic_cast<const Poker::CRummyClientGameState*>(&state) &&
                           dynamic_cast<const Poker::CRummyClientGameState*>(previous.get());
        if (poker || rummy) {
            start = std::shared_ptr<Poker::CClientGameStateBase>(previous->clone());
            insertStartSnapshots(record, *next, state, start, rummy);
            previous = start;
        }
    }

    if (record.snapshots.empty()) {
        events.clear();
    } else {
        const gapply::AnimationSwitches sw = gapply::readSwitches();
        gapply::runAnchoredPass(events, [&](std::size_t i) { return gapply::orderAndMerge(events, i, state); });
        const int positionPasses = sw.parallel ? 1 : 2;
        for (int pass = 0; pass < positionPasses; ++pass) {
            for (gapply::Event& event : events) {
                if (event.type == gapply::Event::AT_CHANGE_ACTIVE) gapply::appendSeat(event, previous->activeIdx);
                if (event.type == gapply::Event::AT_CHANGE_DEALER) gapply::appendSeat(event, previous->dealerIdx);
            }
        }
        if (sw.parallel) gapply::runAnchoredPass(events, [&](std::size_t i) { return gapply::mergeParallel(events, i, sw); });
    }
    record.snapshots.push_back(std::move(next));

    for (const gapply::Event& event : received)
        if (event.type == gapply::Event::AT_POT_TO_PLAYER && event.isUncalledBet()) summary.playerPot -= event.funds;
    if (state.desk.m_pot > summary.playerPot) summary.playerPot = state.desk.m_pot;

    if (state.tableState == 3) summary.replayReady = true;
    if (state.tableState == 2 || state.tableState == 3) {
        const bool dealerSelection = gapply::onlySingleCardsDealt(state);
        for (const gapply::Event& event : received) {
            const bool win = event.type == gapply::Event::AT_PLAYER_WIN ||
                             (event.type == gapply::Event::AT_DEALER_SELECTED && dealerSelection);
            if (!win || event.seatIdx == gapply::kNoSeat) continue;
            const Poker::CClientSeat& seat = state.seats.at(event.seatIdx);
            const CStringUtf8 name = m_chooseDisplayName(seat.nick, seat.displayName);
            if (std::find(summary.winners.begin(), summary.winners.end(), name) == summary.winners.end())
                summary.winners.push_back(name);
        }
        if (state.clientIdx != gapply::kNoSeat && (state.seats[state.clientIdx].status & 0x2) != 0 &&
            gapply::isChineseGameType(state.gameType)) {
            if (const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&state))
                summary.chinesePoints =
                    static_cast<std::int32_t>(gapply::chinesePointBalance(*poker, poker->seats[poker->clientIdx]));
            std::int64_t balance = 0;
            const auto client = static_cast<std::int64_t>(state.clientIdx);
            for (const gapply::Event& event : received) {
                if ((event.type == gapply::Event::AT_BET_TO_RAKE || event.type == gapply::Event::AT_BET_TO_WINNER) &&
                    event.seatIdx == state.clientIdx)
                    balance -= event.funds;
                else if (event.type == gapply::Event::AT_BET_TO_WINNER && event.action == client)
                    balance += event.funds;
            }
            if (balance != 0) summary.playerPot = balance;
        }
    }
    if (state.tableState != 0) summary.started = true;
}

void CGames::insertStartSnapshots(CGameRecord& record, CGameSnapshot& next, const Poker::CClientGameStateBase& state,
                                  std::shared_ptr<Poker::CClientGameStateBase>& previous, bool rummy) {
    auto clear = [rummy](Poker::CClientGameStateBase& s, bool resetTableState) {
        s.clearActiveSeat();
        s.clearSeatCards();
        if (rummy) {
            s.Poker::CClientGameStateBase::clearRoundData();
            gapply::clearRummyPiles(static_cast<Poker::CRummyClientGameState&>(s));
        } else {
            s.clearRoundData();
            for (Poker::CClientSeat& seat : s.seats) seat.clearBet();
        }
        if (resetTableState) s.tableState = 0;
    };

    std::unique_ptr<Poker::CClientGameStateBase> waiting(state.clone());
    clear(*waiting, true);
    auto snapshotA = std::make_unique<CGameSnapshot>();
    snapshotA->time = next.time;
    Poker::dateTimeSubtractMs(snapshotA->time, 2000);
    snapshotA->setState(*waiting);
    record.summary.gameEnd = snapshotA->time;
    CGameSnapshot& sa = *snapshotA;
    record.snapshots.push_back(std::move(snapshotA));

    std::unique_ptr<Poker::CClientGameStateBase> beforeDeal(waiting->clone());  // T
    std::unique_ptr<Poker::CClientGameStateBase> dealing(state.clone());       // B, then W
    clear(*dealing, rummy);
    auto snapshotB = std::make_unique<CGameSnapshot>();
    snapshotB->time = next.time;
    Poker::dateTimeSubtractMs(snapshotB->time, 1000);
    snapshotB->setState(*dealing);
    record.summary.gameEnd = snapshotB->time;
    CGameSnapshot& sb = *snapshotB;
    record.snapshots.push_back(std::move(snapshotB));

    const std::uint64_t previousDealer = previous->gameId != 0 ? previous->dealerIdx : gapply::kNoSeat;
    for (const gapply::Event& event : next.events) {
        const bool stake = event.type == gapply::Event::AT_CHANGE_BET || (!rummy && event.type == gapply::Event::AT_CHANGE_ANTE);
        if (stake && event.funds > 0) {
            beforeDeal->seats.at(event.seatIdx).addToStack(event.funds);
            dealing->seats.at(event.seatIdx).addToStack(event.funds);
        } else if (event.type == gapply::Event::AT_CHANGE_DEALER) {
            beforeDeal->dealerIdx = previousDealer;
            dealing->dealerIdx = previousDealer;
        }
    }
    sa.setState(*beforeDeal);
    sb.setState(*dealing);
    previous.reset(dealing.release());
}

}  // namespace cdm
}  // namespace Poker
