// What a skin load does last with the panels over the table window: each
// open child panel is placed again from the new skin (a panel that cannot be
// placed goes). The sit-out panel is made anew by its own code.

#include <algorithm>
#include <cstdint>

#include "cdm/ClientDataModel.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace forms {

bool ITableDialogCommon::layoutChildPanel(gui::IPokerPanel* panel) {
    if (dynamic_cast<ICustomTextMessagePanel*>(panel) == nullptr) return false;
    placeChildPanelFromSkin(panel);
    const bool listed = std::any_of(m_childPanelList.begin(), m_childPanelList.end(),
                                    [panel](const SChildPanel& entry) { return entry.panel == panel; });
    if (panel->hasWindow() && !listed) m_childPanelList.insert(m_childPanelList.begin(), {EChildPanel::other, panel});
    return true;
}

void ITableDialogCommon::placeChildPanelFromSkin(gui::IPokerPanel* panel) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (panel == nullptr || dialog == nullptr || !dialog->hasWindow()) return;
    // Laid out at the window's size, as the panel host lays out a new panel.
    gui::CResLoader& loader = dialog->getResLoader();
    scl::IWindow* parent = dialog->dialogWindow();
    const bool setUp = !loader.isScalingNeeded();
    if (setUp) dialog->setScalingSizesFor(parent);
    try {
        loader.loadControl(parent, static_cast<std::uint32_t>(-1), 0, panel);
        panel->adjustToParent(parent);
    } catch (const tvl::base::xml::EXmlException&) {
        // The new skin has no place for it: it stays where it was.
    }
    if (setUp) dialog->applyScalingFor(parent);
}

void ITableDialogCommon::relayoutChildPanels() {
    const std::vector<SChildPanel> panels = m_childPanelList;
    for (const SChildPanel& entry : panels) {
        // An earlier panel's re-layout may have closed this one already.
        const bool stillListed = std::any_of(m_childPanelList.begin(), m_childPanelList.end(),
                                             [&entry](const SChildPanel& e) { return e.panel == entry.panel; });
        if (!stillListed) continue;
        if (layoutChildPanel(entry.panel)) continue;
        gui::IPokerPanel* doomed = entry.panel;
        forgetChildPanel(doomed);
        gui::destroyPanel(doomed);
    }
}

}  // namespace forms
}  // namespace Poker
