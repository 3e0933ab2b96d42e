#pragma once

// The page rule of collecting a tournament's players page by page. Shared by
// requestTournamentPlayers (which opens a collection) and the handler of the
// server's answer (which asks for the next page or hands the list over).

#include <cstddef>
#include <cstdint>

namespace Poker {
namespace cdm {
namespace requests {

// A collection needs a page size above 0: with 0 or less no page would ever
// move the offset on.
bool isCollectablePageSize(std::int32_t pageSize);

struct CPlayersPageStep {
    bool finished = true;
    std::int32_t nextOffset = 0;
    std::int32_t nextAmount = 0;
};

// What follows an answer page once its players were added to the collection.
// The collection ends when it holds `total` players, when the page was empty
// or shorter than the page size (the server has no more), or when the next
// offset reaches the total; otherwise the next page starts at offset +
// pageSize with at most pageSize players.
CPlayersPageStep nextPlayersPage(std::int32_t offset, std::int32_t pageSize, std::int32_t total,
                                 std::size_t playersInPage, std::size_t collected);

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
