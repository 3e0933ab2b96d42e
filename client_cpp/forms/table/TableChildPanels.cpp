// The panels that slide over the table window (real-time results, waiting
// list, table information) and the casino mini-games window.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableInfoPanel.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

// --- the panels through their toolkit windows -------------------------------------------------

gui::IPokerPanel* ITableDialogCommon::makeChildPanel(EChildPanel kind) {
    if (kind == EChildPanel::tableInfo)
        if (auto* panel = dynamic_cast<gui::IPokerPanel*>(ITableInfoPanel::create(getTableBase()))) return panel;
    // The other panel forms live with the side panels; without them nothing opens.
    TVL_LOG_WARN(tableCommonLogger(), "makeChildPanel(): no panel form of this kind");
    return nullptr;
}

bool ITableDialogCommon::isChildPanelShown(gui::IPokerPanel& panel) {
    return panel.hasWindow() && panel.dialogWindow()->isVisible();
}

bool ITableDialogCommon::isChildPanelAnimating(gui::IPokerPanel& panel) { return panel.isViewStackAnimating(); }

void ITableDialogCommon::showChildPanel(gui::IPokerPanel& panel) { panel.showPanel(); }

void ITableDialogCommon::closeChildPanel(gui::IPokerPanel& panel) { panel.closePanel(0); }

scl::CPosition ITableDialogCommon::childPanelFrame(gui::IPokerPanel& panel) {
    return panel.hasWindow() ? panel.dialogWindow()->getFramePosition() : scl::CPosition();
}

scl::CPosition ITableDialogCommon::childPanelAnimationRect(gui::IPokerPanel& panel) { return panel.m_position; }

gui::IPokerPanel* ITableDialogCommon::hostChildPanel(const std::function<gui::IPokerPanel*()>& factory) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return nullptr;
    return dialog->createPanel(dialog->dialogWindow(), factory, true, true);
}

gui::IPokerPanel* ITableDialogCommon::findChildPanel(EChildPanel kind) {
    for (const SChildPanel& entry : m_childPanelList)
        if (entry.kind == kind) return entry.panel;
    return nullptr;
}

void ITableDialogCommon::forgetChildPanel(gui::IPokerPanel* panel) {
    m_childPanelList.erase(std::remove_if(m_childPanelList.begin(), m_childPanelList.end(),
                                          [panel](const SChildPanel& entry) { return entry.panel == panel; }),
                           m_childPanelList.end());
}

namespace {

// Creates the panel of the kind, keeps it at the front of the list and shows it.
void openChildPanel(ITableDialogCommon& window, ITableDialogCommon::EChildPanel kind) {
    gui::IPokerPanel* panel = window.hostChildPanel([&window, kind] { return window.makeChildPanel(kind); });
    if (panel == nullptr) return;
    window.m_childPanelList.insert(window.m_childPanelList.begin(), {kind, panel});
    window.showChildPanel(*panel);
}

void toggleChildPanel(ITableDialogCommon& window, ITableDialogCommon::EChildPanel kind) {
    gui::IPokerPanel* panel = window.findChildPanel(kind);
    if (panel == nullptr) {
        openChildPanel(window, kind);
        return;
    }
    if (window.isChildPanelShown(*panel) && !window.isChildPanelAnimating(*panel))
        window.closeChildPanel(*panel);
    else
        window.showChildPanel(*panel);
}

}  // namespace

void ITableDialogCommon::showRealTimeResultsPanel() { toggleChildPanel(*this, EChildPanel::realTimeResults); }

void ITableDialogCommon::showWaitingListPanel() { toggleChildPanel(*this, EChildPanel::waitingList); }

void ITableDialogCommon::tableInfoButtonClicked() {
    if (gui::IPokerPanel* panel = findChildPanel(EChildPanel::tableInfo)) {
        closeChildPanel(*panel);
        return;
    }
    openChildPanel(*this, EChildPanel::tableInfo);
}

bool ITableDialogCommon::hitTestChildPanels(const scl::CPoint& point, bool alsoPressPoint) {
    for (const SChildPanel& entry : m_childPanelList) {
        gui::IPokerPanel& panel = *entry.panel;
        if (!isChildPanelShown(panel)) continue;
        const scl::CPosition frame = childPanelFrame(panel);
        if ((alsoPressPoint && frame.contains(m_pressPoint)) || frame.contains(point)) return true;
        if (isChildPanelAnimating(panel)) {
            const scl::CPosition moving = childPanelAnimationRect(panel);
            if ((alsoPressPoint && moving.contains(m_pressPoint)) || moving.contains(point)) return true;
        }
    }
    return false;
}

// --- the mini games --------------------------------------------------------------------------

gui::IPokerDialog* ITableDialogCommon::openMiniGamesWindow(std::int32_t moneyType) {
    // The mini-games form belongs to the casino views.
    static_cast<void>(moneyType);
    TVL_LOG_WARN(tableCommonLogger(), "showHideMiniGamesButtonClicked(): no mini-games form");
    return nullptr;
}

void ITableDialogCommon::closeMiniGamesWindow(gui::IPokerDialog* window) {
    if (gui::IPokerDialog::isPokerDialog(window) && window->hasWindow()) {
        window->dialogWindow()->show(false);
        window->closeDialog(0);
    }
}

std::int32_t ITableDialogCommon::miniGamesMoneyType() {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour == 0) return table.MT;
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data ? data->getTournamentInfo().MT : table.MT;
}

void ITableDialogCommon::showHideMiniGamesButtonClicked(int controlId) {
    if (controlId != kShowMiniGamesButtonId) {
        if (m_miniGamesWindow != nullptr) {
            closeMiniGamesWindow(m_miniGamesWindow);
            m_miniGamesWindow = nullptr;
        }
        updateMiniGamesButtons();
        return;
    }
    if (!isLoggedIn()) {
        requestLogin([this] { showHideMiniGamesButtonClicked(kShowMiniGamesButtonId); });
        return;
    }
    gui::IPokerDialog* window = openMiniGamesWindow(miniGamesMoneyType());
    if (window == nullptr) return;
    m_miniGamesWindow = window;
    updateMiniGamesButtons();
}

}  // namespace forms
}  // namespace Poker
