#pragma once

// The question a table window puts over itself when the player asks for the
// lobby: view the lobby, leave the table, or cancel. The panel decides
// nothing: the lobby and leave buttons carry the identifiers of the table
// window's own view-lobby and leave-table buttons and are handed back to the
// window, as if the player had pressed those; every choice closes the panel.

#include <memory>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class ITableDialogBase;
}
namespace forms {

class ITableExitPanel : public scl::IButtonEvents {
public:
    enum EControlId : int { kLobbyButtonId = 11612, kLeaveButtonId = 7, kCancelButtonId = 0 };

    // Built for the table window's back end (0 widgets, 1 Qt Quick); null
    // for a window of any other kind.
    static ITableExitPanel* create(gui::ITableDialogBase* tableDialog);
    virtual ~ITableExitPanel();
    ITableExitPanel(const ITableExitPanel&) = delete;
    ITableExitPanel& operator=(const ITableExitPanel&) = delete;

    void buttonClicked(scl::IButton* button) override;

    scl::IStatic* textBackground() const { return m_stTextBg.get(); }
    scl::IButton* lobbyButton() const { return m_btnLobby.get(); }
    scl::IButton* leaveButton() const { return m_btnLeave.get(); }
    scl::IButton* cancelButton() const { return m_btnCancel.get(); }

protected:
    explicit ITableExitPanel(gui::ITableDialogBase* tableDialog);
    virtual gui::IPokerDialog& panelDialog() = 0;
    virtual gui::IPokerPanel& panelItself() = 0;

    gui::ITableDialogBase* m_tableDialog;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::IButton> m_btnLobby;
    std::unique_ptr<scl::IButton> m_btnLeave;
    std::unique_ptr<scl::IButton> m_btnCancel;
};

template <class PanelBase>
class CTableExitPanelImpl : public PanelBase, public ITableExitPanel {
public:
    explicit CTableExitPanelImpl(gui::ITableDialogBase* tableDialog);
    ~CTableExitPanelImpl() override;

    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;

protected:
    gui::IPokerDialog& panelDialog() override { return *this; }
    gui::IPokerPanel& panelItself() override { return *this; }
};

extern template class CTableExitPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableExitPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
