#pragma once

// A data model without a connection, with hands stored as the game-state
// handler stores them.

#include <cstdint>

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameState.h"
#include "common/records/TableInfo.h"

namespace tabletest {

struct ModelFixture {
    static constexpr std::uint32_t kTable = 50;

    Poker::CTableInfo table(std::uint64_t seats) const {
        Poker::CTableInfo info;
        info.tableId = kTable;
        info.GT = 72;
        info.seats = seats;
        return info;
    }

    static Poker::CClientGameState state(std::uint32_t gameId, std::int32_t tableState, std::size_t seats) {
        Poker::CClientGameState s(seats);
        s.gameId = gameId;
        s.tableId = kTable;
        s.tableState = tableState;
        s.gameType = 72;
        for (std::size_t i = 0; i < seats; ++i) {
            Poker::CClientSeat& seat = s.seats[i];
            seat.playerId = static_cast<std::uint32_t>(101 + i);
            seat.nick = tvl::base::CStringUtf8(("P" + std::to_string(i + 1)).c_str());
            seat.stack = 1000;
            seat.status = Poker::SEAT_DEALT;
        }
        return s;
    }

    static Poker::CAnimationEvent ev(std::int32_t type, std::uint64_t seat) {
        Poker::CAnimationEvent e(type);
        e.seatIdx = seat;
        return e;
    }

    // A hand of three states: dealt, a bet, over.
    void playHand(std::uint32_t gameId, std::size_t seats) {
        model.tables().addTableGame(kTable, 0, gameId);
        Poker::CClientGameState dealt = state(gameId, 1, seats);
        model.games().applyGameState({}, dealt);
        Poker::CClientGameState betting = state(gameId, 2, seats);
        betting.seats[0].bet = 10;
        betting.seats[0].stack = 990;
        model.games().applyGameState({ev(Poker::CAnimationEvent::AT_CHANGE_BET, 0)}, betting);
        Poker::CClientGameState over = state(gameId, 3, seats);
        over.seats[0].stack = 1010;
        model.games().applyGameState({ev(Poker::CAnimationEvent::AT_CHANGE_DEALER, 1)}, over);
    }

    Poker::cdm::CClientDataModel model{tvl::base::CStringUtf8(), tvl::base::CStringUtf8(), false};
};

}  // namespace tabletest
