#pragma once

// A small table for the game-state store tests: a store with its neighbours,
// poker states with named players, and event builders.

#include <memory>
#include <vector>

#include <QtCore/QVariant>

#include "StoresTestSupport.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/PlayerDataStore.h"
#include "cdm/stores/TablesStore.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"

namespace storestest {

using Event = Poker::CAnimationEvent;

inline Event ev(std::int32_t type, std::uint64_t seat = 255, std::int64_t funds = 0, std::int32_t action = 0) {
    Event e(type);
    e.seatIdx = seat;
    e.funds = funds;
    e.action = action;
    return e;
}

inline std::vector<std::int32_t> kinds(const std::vector<Event>& events) {
    std::vector<std::int32_t> out;
    for (const Event& e : events) out.push_back(e.type);
    return out;
}

// Sets a product configuration switch for the life of the object.
class ConfigSwitch {
public:
    ConfigSwitch(const char* name, const QVariant& value)
        : m_name(name), m_old(Poker::common::CPokerConfiguration::instance()->property(name)) {
        Poker::common::CPokerConfiguration::instance()->setProperty(name, value);
    }
    ~ConfigSwitch() { Poker::common::CPokerConfiguration::instance()->setProperty(m_name, m_old); }
    ConfigSwitch(const ConfigSwitch&) = delete;
    ConfigSwitch& operator=(const ConfigSwitch&) = delete;

private:
    const char* m_name;
    QVariant m_old;
};

struct GamesFixture {
    Poker::cdm::CNotificationQueue queue;
    Poker::cdm::CTablesStore tables{&queue};
    Poker::cdm::CTournamentsStore tournaments{&queue};
    Poker::cdm::CPlayerDataStore players;
    Poker::cdm::CGames games{tables, tournaments, players, &queue};

    GamesFixture() { tables.setGames(&games); }

    // A poker state of `seats` seats with players 101, 102, ... dealt in,
    // stacks 1000, nicks "P1", "P2", ...
    static Poker::CClientGameState pokerState(std::uint32_t gameId, std::int32_t tableState, std::size_t seats = 3,
                                              std::uint32_t tableId = 50) {
        Poker::CClientGameState state(seats);
        state.gameId = gameId;
        state.tableId = tableId;
        state.tableState = tableState;
        state.gameType = 72;
        for (std::size_t i = 0; i < seats; ++i) {
            Poker::CClientSeat& seat = state.seats[i];
            seat.playerId = static_cast<std::uint32_t>(101 + i);
            seat.nick = tvl::base::CStringUtf8(("P" + std::to_string(i + 1)).c_str());
            seat.stack = 1000;
            seat.status = Poker::SEAT_DEALT;
        }
        return state;
    }

    std::vector<std::unique_ptr<Poker::cdm::CNotification>> drain() {
        std::vector<std::unique_ptr<Poker::cdm::CNotification>> out;
        while (auto n = queue.pop()) out.push_back(std::move(n));
        return out;
    }
};

}  // namespace storestest
