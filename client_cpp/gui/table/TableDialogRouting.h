#pragma once

// Which of the table base's handlers a data model notification reaches: one
// table keyed by the notification's kind, each row with the condition under
// which it applies. Every table window routes its notifications through it
// before the generic dialog handling sees them. GUI thread only.

#include <cstdint>

namespace Poker {
namespace cdm {
class CNotification;
}
namespace gui {

// The table base's handlers.
enum class ETableRoute {
    none,
    newGameState,        // a deal or a showdown began in this window's game
    gameWaitStarted,     // the seats are reset and redrawn
    tableUpdated,        // the table record, the caption and the graphic data
    avatarChanged,       // the avatar of the seat in "intParam"
    tournamentTables,    // whether the tournament names this table changed
    avatarDownloaded,    // the downloaded avatar of "objectId"
    seatAvatarsStored,   // every seat showing the avatar "objectId"
    rebuyAwaited,        // the players awaited to decide on a rebuy
    soundSettings,       // the table's sounds
    avatarOptions,       // how avatars are shown
    tablesListUpdated,   // the handler checks the tournament or game type
};

// What the conditions compare with: the window's table, its tournament (0 at
// a cash table) and the requester that names the window's game state (0
// when the window has none).
struct CTableRouteKeys {
    std::uint32_t tableId = 0;
    std::uint32_t tournamentId = 0;
    std::uint64_t gameRequester = 0;
};

// The handler of the first row whose kind and condition match; none when no
// row does.
ETableRoute findTableRoute(const cdm::CNotification& notification, const CTableRouteKeys& keys);

}  // namespace gui
}  // namespace Poker
