#pragma once

// The connection-lost strip that a top-level dialog lays over itself while
// the lobby connection is down: a poker panel with one label, over either
// back end. The dialog base creates, shows and destroys it; the panel only
// lays its label out from the skin.

#include <memory>

#include "gui/guipokerdialogsholder.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace Poker {
namespace forms {

class IDisconnectPanel : public gui::CPokerDialogsHolder {
public:
    // kind 0 widgets, 1 Qt Quick, anything else null.
    static IDisconnectPanel* create(int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                    const tvl::base::CStringUtf8& nodePath);
    // The dialog base's factory of disconnect panels.
    static gui::IPokerPanel* createPanel(int kind, cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                         const tvl::base::CStringUtf8& nodePath);

    ~IDisconnectPanel() override;
    scl::IStatic* label() const { return m_label.get(); }

protected:
    IDisconnectPanel(const tvl::base::CStringUtf8& nodePath, scl::IStatic* label);
    tvl::base::CStringUtf8 panelNodePath() const;

    tvl::base::CStringUtf8 m_nodePath;
    std::unique_ptr<scl::IStatic> m_label;
};

template <class PanelBase>
class CDisconnectPanelImpl : public PanelBase, public IDisconnectPanel {
public:
    CDisconnectPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const tvl::base::CStringUtf8& nodePath);
    ~CDisconnectPanelImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override { return panelNodePath(); }
    tvl::base::CStringUtf8 getFormNodePath() const override { return panelNodePath(); }
    void ReinitDialog(bool) override {}
    void LoadSkin() override;
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;

private:
    void loadLabel();
};

extern template class CDisconnectPanelImpl<gui::CWidgetPokerPanel>;
extern template class CDisconnectPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
