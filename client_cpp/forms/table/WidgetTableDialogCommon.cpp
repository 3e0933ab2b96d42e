#include "forms/table/WidgetTableDialogCommon.h"

namespace Poker {
namespace forms {

// Both instantiations are compiled once, here.
template class CTableDialogCommonImpl<gui::CTableDialogBaseImpl<gui::CWidgetPokerDialog>>;
template class CTableDialogCommonImpl<gui::CTableDialogBaseImpl<gui::CQuickPokerDialog>>;

CWidgetTableDialogCommon::CWidgetTableDialogCommon(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                                   const Poker::CTableInfoPermanent& table,
                                                   gui::CPokerDialogsHolder* owner)
    : CWidgetTableDialogCommonBase(dataModel, pump, table, owner) {}

CWidgetTableDialogCommon::~CWidgetTableDialogCommon() = default;

}  // namespace forms
}  // namespace Poker
