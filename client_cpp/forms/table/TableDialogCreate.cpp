// The poker table window's creator and the two instantiations of the window.

#include <memory>

#include "forms/table/TableDialogImpl.h"
#include "clientcore/app/Placeholders.h"
#include "gui/base/guiresloader.h"

namespace Poker {
namespace forms {

template class CTableDialogImpl<CWidgetTableDialogCommon>;
template class CTableDialogImpl<CQuickTableDialogCommon>;

ITableDialog* ITableDialog::create(cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                   const Poker::CTableInfo& table, std::uint32_t playerEntryIdx,
                                   gui::CPokerDialogsHolder* owner) {
    auto widget = std::make_unique<CWidgetTableDialog>(model, pump, table, owner);
    widget->initTable(table, playerEntryIdx, false);
    tvl::base::CStringUtf8 windowType;
    const gui::CResLoader& loader = widget->getResLoader();
    const tvl::base::CStringUtf8 node = widget->getFormNodePath();
    if (loader.hasNode(node) && loader.readAttribute(node, "windowType", windowType) && selectsWidgets(windowType))
        return widget.release();
    widget.reset();
    auto quick = std::make_unique<CQuickTableDialog>(model, pump, table, owner);
    quick->initTable(table, playerEntryIdx, false);
    return quick.release();
}

void registerPokerTableCreator() {
    main::formCreators().pokerTable = [](cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                         const Poker::CTableInfo& table, std::uint32_t entryIndex,
                                         gui::CPokerDialogsHolder* holder) -> gui::IPokerDialog* {
        return &ITableDialog::create(model, pump, table, entryIndex, holder)->pokerDialog();
    };
}

}  // namespace forms
}  // namespace Poker
