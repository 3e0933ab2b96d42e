// The table base's share of a table window's notifications, as one table.

#include "gui/table/TableDialogRouting.h"

#include "cdm/Notification.h"

namespace Poker {
namespace gui {

namespace {

enum class EWhen {
    always,
    ownTable,       // object id: this table
    ownGame,        // object id: this table, raised for this window's game state
    ownTournament,  // object id: the table's tournament (never at a cash table)
};

struct SRoute {
    std::uint32_t kind;
    EWhen when;
    ETableRoute route;
};

using R = ETableRoute;

// In the order in which the rows are tried.
const SRoute kRoutes[] = {
    {29, EWhen::ownGame, R::newGameState},        // deal started
    {30, EWhen::ownGame, R::newGameState},        // showdown started
    {28, EWhen::ownGame, R::gameWaitStarted},
    {17, EWhen::ownTable, R::tableUpdated},
    {27, EWhen::ownGame, R::avatarChanged},
    {40, EWhen::ownTournament, R::tournamentTables},
    {59, EWhen::always, R::avatarDownloaded},
    {58, EWhen::always, R::seatAvatarsStored},
    {71, EWhen::ownTable, R::rebuyAwaited},
    {76, EWhen::always, R::soundSettings},
    {75, EWhen::always, R::avatarOptions},
    {20, EWhen::always, R::tablesListUpdated},
};

bool holds(EWhen when, const cdm::CNotification& notification, const CTableRouteKeys& keys) {
    switch (when) {
    case EWhen::always:
        return true;
    case EWhen::ownTable:
        return notification.getObjectId() == keys.tableId;
    case EWhen::ownGame:
        return notification.getObjectId() == keys.tableId && keys.gameRequester != 0 &&
               notification.getRequester() == keys.gameRequester;
    case EWhen::ownTournament:
        return keys.tournamentId != 0 && notification.getObjectId() == keys.tournamentId;
    }
    return false;
}

}  // namespace

ETableRoute findTableRoute(const cdm::CNotification& notification, const CTableRouteKeys& keys) {
    const std::uint32_t kind = notification.getKind();
    for (const SRoute& row : kRoutes)
        if (row.kind == kind && holds(row.when, notification, keys))
            return row.route;
    return ETableRoute::none;
}

}  // namespace gui
}  // namespace Poker
