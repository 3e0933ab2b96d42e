// The poker level of the table window's notification chain: what only a
// poker table reacts to, before the common level sees the notification.

#include "cdm/Notification.h"
#include "forms/table/TableDialog.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {

void ITableDialog::onPokerNotification(const cdm::CNotification& notification) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    if (notification.getKind() == kJackpotAwardedKind && notification.getObjectId() == helper->tableInfo().tableId)
        onJackpotAwarded(notification);
}

void ITableDialog::onJackpotAwarded(const cdm::CNotification& notification) {
    scl::IForm* form = m_dialog.dialogForm();
    if (form == nullptr || !isLiveWindow()) return;
    form->showInformationMessageAsync(notification.getTag(), text("dlg.table.jackpot-awarded-caption"), nullptr);
}

}  // namespace forms
}  // namespace Poker
