#include "forms/disconnectpanel.h"

#include "gui/base/guiresloader.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

IDisconnectPanel::IDisconnectPanel(const CStringUtf8& nodePath, scl::IStatic* label)
    : m_nodePath(nodePath), m_label(label) {}

IDisconnectPanel::~IDisconnectPanel() = default;

CStringUtf8 IDisconnectPanel::panelNodePath() const {
    return m_nodePath.empty() ? CStringUtf8("/disconnect_panel") : m_nodePath;
}

IDisconnectPanel* IDisconnectPanel::create(int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                           const CStringUtf8& nodePath) {
    switch (kind) {
        case 0:
            return new CDisconnectPanelImpl<gui::CWidgetPokerPanel>(dataModel, pump, nodePath);
        case 1:
            return new CDisconnectPanelImpl<gui::CQuickPokerPanel>(dataModel, pump, nodePath);
        default:
            return nullptr;
    }
}

gui::IPokerPanel* IDisconnectPanel::createPanel(int kind, cdm::CClientDataModel* dataModel,
                                                cc::CNotificationPump* pump, const CStringUtf8& nodePath) {
    return dynamic_cast<gui::IPokerPanel*>(create(kind, dataModel, pump, nodePath));
}

template <class PanelBase>
CDisconnectPanelImpl<PanelBase>::CDisconnectPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                                      const CStringUtf8& nodePath)
    : PanelBase(dataModel, pump, nullptr, true),
      IDisconnectPanel(nodePath, scl::IStatic::createInstance(PanelBase::backEnd())) {
    // The dialog that shows the panel deletes it.
    this->m_deleteOnClose = false;
}

template <class PanelBase>
CDisconnectPanelImpl<PanelBase>::~CDisconnectPanelImpl() {
    // The label goes before the panel's window that holds it.
    m_label.reset();
}

template <class PanelBase>
void CDisconnectPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    loadLabel();
}

template <class PanelBase>
void CDisconnectPanelImpl<PanelBase>::loadLabel() {
    const CStringUtf8 path = panelNodePath() + "/label-connection-lost";
    gui::CResLoader& loader = getResLoader();
    if (!loader.hasNode(path)) return;
    loader.loadStatic(this, static_cast<std::uint32_t>(-1), path, 0,
                      gui::IPokerDialog::getText(CStringUtf8("dlg.disconnect-panel-connection-lost")), m_label.get());
}

template <class PanelBase>
gui::CResLoader& CDisconnectPanelImpl<PanelBase>::getResLoader() const {
    if (auto* owner = dynamic_cast<gui::IPokerDialog*>(this->owner())) {
        if (gui::IPokerDialog::isPokerDialog(owner)) return owner->getResLoader();
    }
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CDisconnectPanelImpl<PanelBase>::getTextTable() const {
    if (auto* owner = dynamic_cast<gui::IPokerDialog*>(this->owner())) {
        if (gui::IPokerDialog::isPokerDialog(owner)) return owner->getTextTable();
    }
    return PanelBase::getTextTable();
}

template class CDisconnectPanelImpl<gui::CWidgetPokerPanel>;
template class CDisconnectPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
