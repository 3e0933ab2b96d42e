#pragma once

// The holder of a poker table's bet-amount controls. In the form made here
// (form 0) the controls are bound straight onto the table window from the
// table skin; the panel keeps the container, the move a confirmation would
// perform and the table window's callbacks. GUI thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/table/TableStakeControls.h"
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

    // Form 0 binds the controls onto `table`; a panel of its own (form 1) is
    // not made by this client: null. Null as well for a window of neither
    // back end. The table window hears the controls' changes.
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
    // Performs the pending move; true when the controls may close.
    bool confirm();
    void announceShown(bool shown);

protected:
    ITableStakeControlsPanel(gui::IPokerDialog* table, gui::CGameOptionsHolder* options, gui::CGameDataHelper* helper,
                             const TConfirm& onConfirm, const TShown& onShown, scl::IEditEvents* ownerEdit,
                             scl::ITrackBarEvents* ownerTrackBar, scl::IButtonEvents* ownerButtons);

    std::int32_t m_pendingAction = 0;
    TConfirm m_onConfirm;
    TShown m_onShown;
    std::unique_ptr<CTableStakeControlsContainer> m_container;
};

}  // namespace forms
}  // namespace Poker
