#include "forms/table/TableStakeControlsPanel.h"

#include "gui/base/guiresloader.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

// The form that binds the controls onto the table window itself.
class CTableStakeControlsOnTable : public ITableStakeControlsPanel {
public:
    using ITableStakeControlsPanel::ITableStakeControlsPanel;
};

}  // namespace

ITableStakeControlsPanel::ITableStakeControlsPanel(gui::IPokerDialog* table, gui::CGameOptionsHolder* options,
                                                   gui::CGameDataHelper* helper, const TConfirm& onConfirm,
                                                   const TShown& onShown, scl::IEditEvents* ownerEdit,
                                                   scl::ITrackBarEvents* ownerTrackBar,
                                                   scl::IButtonEvents* ownerButtons)
    : m_onConfirm(onConfirm),
      m_onShown(onShown),
      m_container(std::make_unique<CTableStakeControlsContainer>(false, table, options, helper, ownerEdit,
                                                                 ownerTrackBar, ownerButtons)) {}

ITableStakeControlsPanel::~ITableStakeControlsPanel() = default;

ITableStakeControlsPanel* ITableStakeControlsPanel::create(bool form, gui::IPokerDialog* table,
                                                           gui::CGameOptionsHolder* options,
                                                           gui::CGameDataHelper* helper, const TConfirm& onConfirm,
                                                           const TShown& onShown, scl::IEditEvents* ownerEdit,
                                                           scl::ITrackBarEvents* ownerTrackBar,
                                                           scl::IButtonEvents* ownerButtons) {
    if (form || table == nullptr || table->dialogWindow() == nullptr) return nullptr;
    return new CTableStakeControlsOnTable(table, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar,
                                          ownerButtons);
}

CStringUtf8 ITableStakeControlsPanel::formNodePath(const gui::CResLoader& loader, std::uint32_t orientation,
                                                   bool phone, bool* plainExists, bool* verticalExists) {
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    const bool plain = loader.hasNode(CStringUtf8("/stake_controls") + suffix);
    const bool vertical = loader.hasNode(CStringUtf8("/stake_controls_vertical") + suffix);
    const bool useVertical = vertical && orientation == 1;
    if (plainExists != nullptr) *plainExists = plain || useVertical;
    if (verticalExists != nullptr) *verticalExists = vertical;
    return CStringUtf8("/stake_controls") + (useVertical ? CStringUtf8("_vertical") : CStringUtf8()) + suffix;
}

void ITableStakeControlsPanel::showForAction(std::int32_t action) { m_pendingAction = action; }

void ITableStakeControlsPanel::closeStakeControls() {
    m_pendingAction = 0;
    m_container->resetActionButtonCaption();
}

bool ITableStakeControlsPanel::confirm() { return m_onConfirm(m_pendingAction); }

void ITableStakeControlsPanel::announceShown(bool shown) { m_onShown(shown); }

}  // namespace forms
}  // namespace Poker
