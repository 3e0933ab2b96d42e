// The away controls of the common table window: the return buttons and the
// sit-out panel shown while the player sits out.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableForegroundQueue.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {


std::vector<ITableDialogCommon*> ITableDialogCommon::playerTableWindows() {
    std::vector<ITableDialogCommon*> windows;
    gui::IPokerDialog* dialog = dynamic_cast<gui::IPokerDialog*>(this);
    gui::CPokerDialogsHolder* holder = dialog != nullptr ? dialog->owner() : nullptr;
    if (holder != nullptr)
        for (const auto& entry : holder->pokerDialogs())
            if (auto* window = dynamic_cast<ITableDialogCommon*>(entry.second)) windows.push_back(window);
    if (std::find(windows.begin(), windows.end(), this) == windows.end()) windows.push_back(this);
    return windows;
}

bool ITableDialogCommon::isClientSeated() {
    Poker::CClientGameStateBase state;
    return readCurrentState(state) && state.clientIdx < state.seats.size();
}

void ITableDialogCommon::setSitOutOnAllTables(bool sitOut) {
    for (ITableDialogCommon* window : openTableWindows()) {
        if (!window->isClientSeated()) continue;
        if (sitOut) {
            window->setSitOutNextHand(true);
            continue;
        }
        // A sit-out asked for at the next hand is taken back at the server
        // too, not only in the box; an away seat returns.
        if (window->isSitOutNextHandChecked()) window->setSitOutNextHand(false);
        if (window->isClientAway()) window->backButtonClicked(kBackButtonId);
    }
}

int ITableDialogCommon::tablesWherePlayerIsAway() {
    int count = 0;
    for (ITableDialogCommon* window : playerTableWindows())
        if (window->isClientSeated() && window->isClientAway()) ++count;
    return count;
}

bool ITableDialogCommon::bringsTablesForward() {
    gui::ITableDialogBase* base = getTableBase();
    return common::CPokerConfiguration::instance()->bringTableToFrontWhileAutoOpenOptionDisabled() ||
           (base != nullptr && base->isAutoOpenTable());
}

void ITableDialogCommon::queueForForeground() {
    if (auto* form = dynamic_cast<scl::IForm*>(this)) gui::CTableForegroundQueue::addForm(form);
}

void ITableDialogCommon::destroySitOutPanel() {
    ITableSitOutPanel* doomed = m_sitOutPanel;
    m_sitOutPanel = nullptr;
    // A panel of the window closes its form before it goes.
    if (auto* panel = dynamic_cast<gui::IPokerPanel*>(doomed))
        gui::destroyPanel(panel);
    else
        delete doomed;
}

void ITableDialogCommon::checkAwayControlsVisibility() {
    cdm::CClientDataModel* model = dataModel();
    Poker::CClientGameStateBase state;
    const bool haveSeat = readCurrentState(state) && state.clientIdx < state.seats.size();
    const bool away = model != nullptr && model->lobby().isConnected() && haveSeat &&
                      (state.seats[state.clientIdx].status & kSeatFlagAway) != 0 &&
                      !model->isTableEntryRequestPending(kRequestReturnFromAway, tableId(), entryIdx());
    if (!away) {
        // Gone as soon as the return is asked for, before the server answers.
        showControl(m_btnBack, false);
        showControl(m_btnBackAnywhere, false);
        destroySitOutPanel();
        return;
    }
    if (m_sitOutPanel == nullptr) m_sitOutPanel = createSitOutPanel(state.seats[state.clientIdx]);
    const bool hideButton = m_sitOutPanel != nullptr && m_sitOutPanel->hidesReturnButton();
    const bool panelHidden = m_sitOutPanel != nullptr && m_sitOutPanel->isPanelHidden();
    const bool buttonHidden = !isControlShown(m_btnBack);
    if ((hideButton && panelHidden) || (!hideButton && (buttonHidden || panelHidden))) {
        closeAllMessageBoxes();
        m_addonPromptArmed = true;
        updatePreActionControls();
        updateChildPanels();
        if (m_sitOutPanel != nullptr) {
            m_sitOutPanel->showPanel();
            for (gui::IPokerPanel* panel : m_floatingPanels)
                if (panel != nullptr && panel->hasWindow()) m_sitOutPanel->stackUnder(panel->dialogWindow());
        }
        showControl(m_btnBack, !hideButton);
        if (gui::ITableDialogBase* base = getTableBase())
            if (base->CGameOptionsHolder::isSound()) playTableSound(kSitOutSound);
    }
    showControl(m_btnBackAnywhere, tablesWherePlayerIsAway() > 1);
}

}  // namespace forms
}  // namespace Poker
