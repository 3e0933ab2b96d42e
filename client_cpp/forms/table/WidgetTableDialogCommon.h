#pragma once

// The common table window over the widget back end, as the poker and rummy
// widget windows derive from it.

#include "forms/table/TableDialogCommonImpl.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace Poker {
namespace forms {

using CWidgetTableDialogCommonBase = CTableDialogCommonImpl<gui::CTableDialogBaseImpl<gui::CWidgetPokerDialog>>;
using CQuickTableDialogCommon = CTableDialogCommonImpl<gui::CTableDialogBaseImpl<gui::CQuickPokerDialog>>;

class CWidgetTableDialogCommon : public CWidgetTableDialogCommonBase {
public:
    CWidgetTableDialogCommon(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                             const Poker::CTableInfoPermanent& table, gui::CPokerDialogsHolder* owner);
    ~CWidgetTableDialogCommon() override;
};

}  // namespace forms
}  // namespace Poker
