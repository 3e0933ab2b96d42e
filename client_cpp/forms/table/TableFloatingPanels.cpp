// The floating child panels of the common table window: the spin-and-go
// slot machine, the custom text messages and the chat panels, kept newest
// first; and what the window does when one of them closes.

#include <algorithm>

#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace Poker {
namespace forms {

void ITableDialogCommon::addFloatingPanel(gui::IPokerPanel* panel) {
    if (panel == nullptr) return;
    if (std::find(m_floatingPanels.begin(), m_floatingPanels.end(), panel) != m_floatingPanels.end()) return;
    m_floatingPanels.insert(m_floatingPanels.begin(), panel);
}

void ITableDialogCommon::removeFloatingPanel(const gui::IPokerPanel* panel) {
    const auto it = std::find(m_floatingPanels.begin(), m_floatingPanels.end(), panel);
    if (it != m_floatingPanels.end()) m_floatingPanels.erase(it);
}

void ITableDialogCommon::showSpinAndGoSlotMachinePanel(std::int64_t prize, const std::vector<std::int64_t>& values) {
    gui::IPokerPanel* panel = createSpinAndGoSlotMachinePanel(prize, values);
    if (panel == nullptr) return;
    addFloatingPanel(panel);
    panel->showPanel();
    bringWindowToFront();
}

bool ITableDialogCommon::createChildPanel(gui::IPokerPanel* panel) {
    if (dynamic_cast<ICustomTextMessagePanel*>(panel) == nullptr) return false;
    loadChildPanelControls(panel);
    if (panel->hasWindow()) addFloatingPanel(panel);
    return true;
}

void ITableDialogCommon::onChildPanelClosed(gui::IPokerDialog* dialog, int result) {
    auto* panel = dynamic_cast<gui::IPokerPanel*>(dialog);
    if (panel != nullptr) {
        removeFloatingPanel(panel);
        // The list of slide-over panels would keep a panel that is gone.
        forgetChildPanel(panel);
    }

    // The slot machine gives the table its spin-and-go background back.
    if (dynamic_cast<ISpinAndGoSlotMachinePanel*>(dialog) != nullptr && commonTableRecord().tour != 0 &&
        tournamentTypeLetter() == 'P') {
        if (restoreSpinAndGoBackground()) showControl(m_lblPrizePool, true);
    }

    auto* selector = dynamic_cast<ITableChatSelectorPanel*>(dialog);
    if (selector != nullptr) selectChatTab(selector->pushedChatTab());
    if (liveWindow(m_btnExpandChat) != nullptr) {
        const bool chatPanel = dynamic_cast<ITableChatPanel*>(dialog) != nullptr;
        if ((chatPanel && !m_lobbyChatInSideArea) || (selector != nullptr && m_lobbyChatInSideArea)) {
            const bool expanded = isChatAreaExpanded();
            updateExpandChatButtons();
            // A panel that is going away is not kept: the list would hold it
            // after it is gone.
            if (result != -1 && panel != nullptr && !panel->isClosing() && panel->hasWindow())
                addFloatingPanel(panel);
            updateUnreadChatLabels();
            if (expanded) selectSideTab(-1);
        }
    }

    if (dialog != nullptr && dialog == m_miniGamesPanel) {
        m_miniGamesPanel = nullptr;
        updateMiniGamesButtons();
    }
}

}  // namespace forms
}  // namespace Poker
