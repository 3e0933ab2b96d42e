// Sitting out and coming back at every table where the client sits: the
// lobby's menu and the table windows' own menus ask the manager, which asks
// each seated table window through its control interface.

#include "clientcore/app/AppManager.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/Seat.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace Poker {
namespace cc {

std::vector<CAppManager::SeatedWindow> CAppManager::seatedTableWindows() const {
    std::vector<SeatedWindow> windows;
    for (const auto& entry : m_pokerDialogs) {
        if (entry.second == nullptr)
            continue;
        SeatedWindow window;
        window.dialog = entry.second;
        window.info = describe(entry.second);
        if (!window.info.commonTable || !window.info.seated)
            continue;
        window.control = dynamic_cast<ITableWindowControl*>(entry.second);
        if (auto* table = dynamic_cast<gui::ITableDialogBase*>(entry.second)) {
            if (const gui::CGameDataHelperBase* helper = table->gameDataHelper()) {
                const Poker::CClientGameStateBase& state = helper->drawingState();
                window.away = state.clientIdx < state.seats.size() &&
                              (state.seats[state.clientIdx].status & Poker::SEAT_AWAY) != 0;
            }
        }
        windows.push_back(window);
    }
    return windows;
}

bool CAppManager::isSitOutNextBigBlindCheckedAnywhere() const {
    for (const SeatedWindow& window : seatedTableWindows())
        if (window.control != nullptr && window.control->isPokerTable() &&
            window.control->isSitOutNextBigBlindChecked())
            return true;
    return false;
}

bool CAppManager::isActiveAtAnyTable() const {
    for (const SeatedWindow& window : seatedTableWindows())
        if (!window.away)
            return true;
    return false;
}

bool CAppManager::hasSittingOutTables(bool anyOne) const {
    const std::size_t enough = anyOne ? 1 : 2;
    std::size_t count = 0;
    for (const SeatedWindow& window : seatedTableWindows()) {
        const ITableWindowControl* control = window.control;
        const bool sittingOut =
            window.away || (control != nullptr && (control->isSitOutChecked() ||
                                                   (control->isPokerTable() && control->isSitOutNextBigBlindChecked())));
        if (sittingOut && ++count >= enough)
            return true;
    }
    return false;
}

void CAppManager::sitOutAtNextBigBlindOnAllTables() {
    if (!loggedIn())
        return;
    for (const SeatedWindow& window : seatedTableWindows())
        if (window.control != nullptr && window.control->isPokerTable() && window.info.tournamentId == 0)
            window.control->sitOutAtNextBigBlind();
}

void CAppManager::sitOutOnAllTables() {
    if (!loggedIn())
        return;
    for (const SeatedWindow& window : seatedTableWindows())
        if (window.control != nullptr)
            window.control->setSitOut(true);
}

void CAppManager::returnOnAllTables() {
    if (!loggedIn())
        return;
    for (const SeatedWindow& window : seatedTableWindows())
        if (window.control != nullptr)
            window.control->returnFromSitOut();
}

}  // namespace cc
}  // namespace Poker
