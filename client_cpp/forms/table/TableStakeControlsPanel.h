#pragma once

// The holder of a poker table's bet-amount controls. In form 0 the controls
// are bound straight onto the table window from the table skin; in form 1
// they sit in a small panel of their own in which the player confirms a bet
// or raise (OK, Cancel, Return). The holder keeps the container, the move a
// confirmation would perform and the table window's callbacks. GUI thread
// only.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/table/TableStakeControls.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class IPokerDialog;
class CResLoader;
class CGameDataHelper;
class CGameOptionsHolder;
}  // namespace gui

namespace forms {

class ITableStakeControlsPanel {
public:
    using TConfirm = std::function<bool(std::int32_t action)>;
    using TShown = std::function<void(bool shown)>;

    // Form 0 binds the controls onto `table`; form 1 makes the panel of its
    // own for the table window's back end. Null for a window of neither back
    // end. The table window hears the controls' changes.
    static ITableStakeControlsPanel* create(bool form, gui::IPokerDialog* table, gui::CGameOptionsHolder* options,
                                            gui::CGameDataHelper* helper, const TConfirm& onConfirm,
                                            const TShown& onShown, scl::IEditEvents* ownerEdit,
                                            scl::ITrackBarEvents* ownerTrackBar, scl::IButtonEvents* ownerButtons);
    virtual ~ITableStakeControlsPanel();
    ITableStakeControlsPanel(const ITableStakeControlsPanel&) = delete;
    ITableStakeControlsPanel& operator=(const ITableStakeControlsPanel&) = delete;

    // "/stake_controls", "_vertical" when that node exists and the
    // orientation is portrait (1), "_xphone" on the phone layout. The flags
    // learn whether the plain and the vertical node exist.
    static tvl::base::CStringUtf8 formNodePath(const gui::CResLoader& loader, std::uint32_t orientation, bool phone,
                                               bool* plainExists, bool* verticalExists);

    CTableStakeControlsContainer& container() const { return *m_container; }
    std::int32_t pendingAction() const { return m_pendingAction; }
    // Remembers the bet (8) or raise (9) the controls are shown for.
    virtual void showForAction(std::int32_t action);
    virtual void closeStakeControls();
    // The table window owns the panel: closing it only hides its window, so
    // that the controls keep their amounts between two decisions.
    virtual void keepForTable() {}
    // Performs the pending move; true when the controls may close.
    bool confirm();
    void announceShown(bool shown);

protected:
    // `controlsDialog` is the window the controls are bound onto: the table
    // window in form 0, the panel itself in form 1.
    ITableStakeControlsPanel(bool inPanel, gui::IPokerDialog* controlsDialog, gui::CGameOptionsHolder* options,
                             gui::CGameDataHelper* helper, const TConfirm& onConfirm, const TShown& onShown,
                             scl::IEditEvents* ownerEdit, scl::ITrackBarEvents* ownerTrackBar,
                             scl::IButtonEvents* ownerButtons);

    std::int32_t m_pendingAction = 0;
    TConfirm m_onConfirm;
    TShown m_onShown;
    std::unique_ptr<CTableStakeControlsContainer> m_container;
};

// Form 1: the panel of its own, over either back end, laid out from the
// table skin's "/stake_controls" node.
template <class PanelBase>
class CTableStakeControlsPanelImpl : public PanelBase, public ITableStakeControlsPanel, public scl::IButtonEvents {
public:
    CTableStakeControlsPanelImpl(gui::IPokerDialog* table, gui::CGameOptionsHolder* options,
                                 gui::CGameDataHelper* helper, const TConfirm& onConfirm, const TShown& onShown,
                                 scl::IEditEvents* ownerEdit, scl::ITrackBarEvents* ownerTrackBar,
                                 scl::IButtonEvents* ownerButtons);
    ~CTableStakeControlsPanelImpl() override;

    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    gui::CResLoader& getResLoader() const override;
    CStringsBundle& getTextTable() const override;
    void LoadSkin() override;
    bool formKeyPressed(int key, unsigned modifiers, const tvl::base::CStringUtf8& text) override;
    void formMouseDown(const QPoint& pos, bool left, bool right) override;
    void onNotification(const cdm::CNotification* notification) override;
    void buttonClicked(scl::IButton* button) override;
    // The table window learns when the panel comes into view and after it
    // has left it (it hides and restores its bet and raise buttons).
    void viewStackWillShowView(scl::CViewStackController* controller, scl::IWindow* view,
                               scl::CViewStackItemInfo* info, bool animated) override;
    void viewStackDidHideView(scl::CViewStackController* controller, scl::IWindow* view, bool animated) override;

    // Opens the panel for a bet (8) or raise (9), its OK button saying which.
    void showForAction(std::int32_t action) override;
    void closeStakeControls() override;
    void keepForTable() override;

    scl::IButton* okButton() const { return m_btnOk.get(); }
    scl::IButton* cancelButton() const { return m_btnCancel.get(); }
    scl::IStatic* textBackground() const { return m_stTextBg.get(); }

private:
    bool isShownNow() const;
    // Closes the panel, or only hides it when the table window keeps it.
    void dismiss();
    gui::IPokerDialog* m_table;
    bool m_keptForTable = false;
    std::unique_ptr<scl::IStatic> m_stTextBg;
    std::unique_ptr<scl::IButton> m_btnOk;
    std::unique_ptr<scl::IButton> m_btnCancel;
};

extern template class CTableStakeControlsPanelImpl<gui::CWidgetPokerPanel>;
extern template class CTableStakeControlsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
