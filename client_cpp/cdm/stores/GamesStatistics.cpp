// The client's own statistics of the games kept in the game-state store,
// computed on demand from the stored snapshots and their event lists.

#include "cdm/stores/Games.h"
#include "cdm/stores/PlayerDataStore.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

namespace detail_games_statistics {

struct Flags {
    bool board = false;
    bool involved = false;
    bool awarded = false;
    bool smallBlind = false;
    bool bigBlind = false;
    bool shown = false;
    bool won = false;
    bool streets[4] = {false, false, false, false};
    std::int64_t balance = 0;
};

void collectEvent(const Poker::CAnimationEvent& event, const Poker::CClientGameStateBase& state, Flags& f) {
    const auto client = static_cast<std::int64_t>(state.clientIdx);
    const std::vector<std::int64_t>& v = event.mergedValues;
    const auto ownSeat = static_cast<std::int64_t>(event.seatIdx);
    switch (event.type) {
    case Poker::CAnimationEvent::AT_CARD_TO_TABLE:
        if ((state.seats.at(state.clientIdx).status & 0x2) != 0) f.board = true;
        break;
    case Poker::CAnimationEvent::AT_CHANGE_BET:
    case Poker::CAnimationEvent::AT_CHANGE_ANTE: {
        auto take = [&](std::int64_t seat, std::int64_t funds) {
            if (seat != client) return;
            f.involved = true;
            f.balance -= funds;
        };
        take(ownSeat, event.funds);
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) take(v[i + 1], v[i]);
        break;
    }
    case Poker::CAnimationEvent::AT_POT_TO_PLAYER: {
        bool award = !event.isUncalledBet();
        if (!award)
            for (std::size_t i = 0; i < v.size(); i += 4)
                if (v[i] == 0) award = true;
        if (award) f.awarded = f.involved = true;
        break;
    }
    case Poker::CAnimationEvent::AT_PLAYER_ACTION: {
        auto take = [&](std::int64_t action, std::int64_t seat) {
            if (seat != client) return;
            f.involved = true;
            if (action == 6) f.smallBlind = true;
            if (action == 7) f.bigBlind = true;
            if (action == 10) f.shown = true;
        };
        take(event.action, ownSeat);
        for (std::size_t i = 0; i + 1 < v.size(); i += 4) take(v[i], v[i + 1]);
        break;
    }
    case Poker::CAnimationEvent::AT_PLAYER_WIN:
        if (ownSeat == client) f.involved = f.won = true;
        break;
    case Poker::CAnimationEvent::AT_POT_TO_CASH: {
        auto take = [&](std::int64_t seat, std::int64_t funds) {
            if (seat != client) return;
            f.involved = true;
            f.balance += funds;
        };
        take(ownSeat, event.funds);
        for (std::size_t i = 0; i + 1 < v.size(); i += 3) take(v[i], v[i + 1]);
        break;
    }
    case Poker::CAnimationEvent::AT_WINNING_BET_TO_CASH: {
        auto take = [&](std::int64_t seat, std::int64_t funds) {
            if (seat != client) return;
            f.involved = true;
            f.balance += funds;
        };
        take(ownSeat, event.funds);
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) take(v[i], v[i + 1]);
        break;
    }
    default: break;
    }
}

}  // namespace detail_games_statistics

namespace gstats = detail_games_statistics;

CGameStatistics CGames::computeGameStatistics(const CGameRecord& record) {
    gstats::Flags f;
    const std::uint32_t playerId = m_players.getPlayerId();
    for (const auto& snapshot : record.snapshots) {
        const Poker::CClientGameStateBase& state = *snapshot->state;
        if (state.allDealtSeatsHaveOneCard()) return CGameStatistics();
        if (state.clientIdx == 255 || state.seats.at(state.clientIdx).playerId != playerId) continue;
        for (const Poker::CClientSeat& seat : state.seats)
            for (std::size_t street = 0; street < 4; ++street)
                if (seat.cards.count() >= street + 4) f.streets[street] = true;
        for (const Poker::CAnimationEvent& event : snapshot->events) gstats::collectEvent(event, state, f);
    }
    CGameStatistics result;
    if (f.awarded && f.involved) {
        if (f.smallBlind) {
            result.handsSmallBlind = 1;
            result.flopsSmallBlind = f.board ? 1 : 0;
        } else if (f.bigBlind) {
            result.handsBigBlind = 1;
            result.flopsBigBlind = f.board ? 1 : 0;
        } else {
            result.handsOther = 1;
            result.flopsOther = f.board ? 1 : 0;
        }
        result.potsWon = f.won ? 1 : 0;
        result.potsWonShown = f.won && f.shown ? 1 : 0;
        result.reachedFourthStreet = f.streets[0] ? 1 : 0;
        result.reachedFifthStreet = f.streets[1] ? 1 : 0;
        result.reachedSixthStreet = f.streets[2] ? 1 : 0;
        result.reachedSeventhStreet = f.streets[3] ? 1 : 0;
    }
    if (f.involved) result.balance = f.balance;
    return result;
}

CGameStatistics CGames::getGameStatistics(std::uint32_t gameId) {
    CMutexLocker lock(m_mutex);
    if (const CGameRecord* record = findGame(gameId)) return computeGameStatistics(*record);
    const auto retired = m_retired.find(gameId);
    return retired == m_retired.end() ? CGameStatistics() : retired->second.statistics;
}

CGameStatistics CGames::getTotalStatistics() {
    CMutexLocker lock(m_mutex);
    CGameStatistics total;
    for (const auto& entry : m_games) total += computeGameStatistics(*entry.second);
    for (const auto& entry : m_retired) total += entry.second.statistics;
    return total;
}

}  // namespace cdm
}  // namespace Poker
