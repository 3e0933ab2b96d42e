#include "forms/table/TableExitPanel.h"

#include "forms/table/TablePanelSupport.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

ITableExitPanel* ITableExitPanel::create(gui::ITableDialogBase* tableDialog) {
    switch (tableWindowKind(tableDialog)) {
    case 0:
        return new CTableExitPanelImpl<gui::CWidgetPokerPanel>(tableDialog);
    case 1:
        return new CTableExitPanelImpl<gui::CQuickPokerPanel>(tableDialog);
    default:
        return nullptr;
    }
}

ITableExitPanel::ITableExitPanel(gui::ITableDialogBase* tableDialog) : m_tableDialog(tableDialog) {}

ITableExitPanel::~ITableExitPanel() = default;

void ITableExitPanel::buttonClicked(scl::IButton* button) {
    const int id = button != nullptr ? scl::WIN(button)->getCtrlId() : kCancelButtonId;
    if (id == kLobbyButtonId || id == kLeaveButtonId) {
        // The window acts on the same button after this click, while the
        // panel is still among its panels (so the lobby button goes to the
        // lobby instead of asking again).
        gui::ITableDialogBase* window = m_tableDialog;
        panelDialog().invokeLater(
            [window, button] {
                if (window != nullptr) window->buttonClicked(button);
            },
            false);
    } else if (id != kCancelButtonId) {
        return;
    }
    panelItself().closePanel(0);
}

template <class PanelBase>
CTableExitPanelImpl<PanelBase>::CTableExitPanelImpl(gui::ITableDialogBase* tableDialog)
    : PanelBase(tableWindowDialog(tableDialog)->dataModelPtr(), tableWindowDialog(tableDialog)->pumpPtr(),
                tableWindowHolder(tableDialog), false),
      ITableExitPanel(tableDialog) {
    m_stTextBg.reset(scl::IStatic::createInstance(PanelBase::backEnd()));
    m_btnLobby.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
    m_btnLeave.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
    m_btnCancel.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CTableExitPanelImpl<PanelBase>::~CTableExitPanelImpl() {
    // The deferred hand-over holds a button: it goes with the panel's queue.
    m_btnCancel.reset();
    m_btnLeave.reset();
    m_btnLobby.reset();
    m_stTextBg.reset();
}

template <class PanelBase>
CStringUtf8 CTableExitPanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.table-exit-panel.caption"));
}

template <class PanelBase>
CStringUtf8 CTableExitPanelImpl<PanelBase>::getFormNodeName() const {
    return CStringUtf8(gui::isXPhone() ? "/table_exit_panel_xphone" : "/table_exit_panel");
}

template <class PanelBase>
gui::CResLoader& CTableExitPanelImpl<PanelBase>::getResLoader() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getResLoader();
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableExitPanelImpl<PanelBase>::getTextTable() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_tableDialog)) return window->getTextTable();
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CTableExitPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    loadTextBackground(loader, this, path, m_stTextBg.get(), this->captionStatic());
    const struct {
        const char* node;
        scl::IButton* button;
        int id;
        const char* text;
    } buttons[] = {
        {"/btn_lobby", m_btnLobby.get(), kLobbyButtonId, "dlg.table-exit-panel.btn-view-lobby"},
        {"/btn_leave", m_btnLeave.get(), kLeaveButtonId, "dlg.table-exit-panel.btn-leave-table"},
        {"/btn_cancel", m_btnCancel.get(), kCancelButtonId, "common-string.button.cancel"},
    };
    for (const auto& b : buttons)
        loader.loadButton(this, static_cast<std::uint32_t>(b.id), path + b.node, 11, this->getText(CStringUtf8(b.text)),
                          b.button);
}

template <class PanelBase>
void CTableExitPanelImpl<PanelBase>::formMouseDown(const QPoint& pos, bool, bool) {
    // Without a caption background no press closes the panel.
    scl::IWindow* background = scl::WIN(m_stTextBg.get());
    if (background == nullptr || !background->isWindow()) return;
    if (!isPressOnTextBackground(m_stTextBg.get(), pos.x(), pos.y())) this->closePanel(0);
}

template class CTableExitPanelImpl<gui::CWidgetPokerPanel>;
template class CTableExitPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
