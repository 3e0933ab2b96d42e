// What a skin load does last with the panels over the table window: the
// sit-out panel is made anew for the new skin with the state of the old one,
// and each open child panel is placed again from the new skin (a panel that
// cannot be placed goes).

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "cdm/ClientDataModel.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace forms {

namespace {

// The sit-out panel's creator and its state value come with the panel's own
// form. Until that form is part of the program a reload leaves the panel it
// finds as it is; once it is, the reload goes through the panel's creator.
template <class TPanel, class = void>
struct CSitOutPanelMaker {
    static constexpr bool available = false;
    static TPanel* create(int, cdm::CClientDataModel*, cc::CNotificationPump*, ITableDialogCommon*) {
        return nullptr;
    }
    static std::uint32_t state(TPanel&) { return 0; }
    static void setState(TPanel&, std::uint32_t) {}
};

template <class TPanel>
struct CSitOutPanelMaker<
    TPanel, std::void_t<decltype(TPanel::create(0, std::declval<cdm::CClientDataModel*>(),
                                                std::declval<cc::CNotificationPump*>(),
                                                std::declval<ITableDialogCommon*>())),
                        decltype(std::declval<TPanel&>().getState()),
                        decltype(std::declval<TPanel&>().setState(std::uint32_t{0}))>> {
    static constexpr bool available = true;
    static TPanel* create(int uiKind, cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                          ITableDialogCommon* owner) {
        return dynamic_cast<TPanel*>(TPanel::create(uiKind, model, pump, owner));
    }
    static std::uint32_t state(TPanel& panel) { return static_cast<std::uint32_t>(panel.getState()); }
    static void setState(TPanel& panel, std::uint32_t value) { panel.setState(value); }
};

using CSitOutMaker = CSitOutPanelMaker<ITableSitOutPanel>;

}  // namespace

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

void ITableDialogCommon::rebuildSitOutPanel() {
    if (m_sitOutPanel == nullptr || !CSitOutMaker::available) return;
    const std::uint32_t state = CSitOutMaker::state(*m_sitOutPanel);
    ITableSitOutPanel* old = m_sitOutPanel;
    m_sitOutPanel = nullptr;
    if (auto* oldPanel = dynamic_cast<gui::IPokerPanel*>(old))
        gui::destroyPanel(oldPanel);
    else
        delete old;

    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return;
    ITableSitOutPanel* made =
        CSitOutMaker::create(tableWindowKind(tableBase()), dataModel(), dialog->pumpPtr(), this);
    if (made == nullptr) return;
    CSitOutMaker::setState(*made, state);
    auto* panel = dynamic_cast<gui::IPokerPanel*>(made);
    if (panel == nullptr) {
        delete made;
        return;
    }
    // The host deletes a panel it could not load.
    gui::IPokerPanel* placed = dialog->createPanel(dialog->dialogWindow(), [panel] { return panel; }, true, true);
    m_sitOutPanel = dynamic_cast<ITableSitOutPanel*>(placed);
}

}  // namespace forms
}  // namespace Poker
