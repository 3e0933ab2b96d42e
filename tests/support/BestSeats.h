#pragma once

// The seats of a poker state holding the best high hand among those still in
// the hand, by the client's evaluator: what a showdown must pay.

#include <cstddef>
#include <cstdint>
#include <set>

#include "common/game/ClientGameState.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"

inline std::set<std::size_t> bestHighSeats(const Poker::CClientGameState& s) {
    const Poker::CGameParameters rules(static_cast<std::uint32_t>(s.gameType), static_cast<std::uint32_t>(s.potType));
    std::set<std::size_t> best;
    Poker::CCombination top;
    for (std::size_t i = 0; i < s.seats.size(); ++i) {
        const Poker::CClientSeat& seat = s.seats[i];
        if ((seat.status & (Poker::SEAT_DEALT | Poker::SEAT_FOLDED)) != Poker::SEAT_DEALT) continue;
        Poker::CEvaluationInput input(static_cast<std::uint32_t>(s.gameType), seat.cards.cards(), s.desk.m_boardCards,
                                      rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed, 0);
        const Poker::CCombination hand = Poker::findBestHigh(input);
        const int order = best.empty() ? 1 : Poker::CCombination::compare(hand, top);
        if (order > 0) {
            best = {i};
            top = hand;
        } else if (order == 0) {
            best.insert(i);
        }
    }
    return best;
}
