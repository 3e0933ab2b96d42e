// Further operations of the poker window over those of the table base: the
// insurance note among the table's texts, and no animation while an
// insurance panel waits for the player's answer.

#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/dialogs/ipokerdialog.h"

namespace Poker {
namespace forms {

namespace {

bool offersInsurance(const gui::CGameDataHelper* helper) {
    return helper != nullptr && (helper->tableInfo().tableFlags & kTableFlagInsurance) != 0;
}

}  // namespace

void ITableDialog::afterCaptionUpdate() {
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_base.tableGraphics());
    if (graphics == nullptr || !offersInsurance(dataHelper())) return;
    // Shown only where the skin places the text.
    graphics->setTableInsuranceText(text("dlg.table.label-table-insurance-enable"));
}

bool ITableDialog::isAnimationHeldByInsurance() const {
    return offersInsurance(dataHelper()) && openInsurancePanel() != nullptr;
}

}  // namespace forms
}  // namespace Poker
