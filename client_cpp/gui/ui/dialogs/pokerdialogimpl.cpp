#include "gui/ui/dialogs/pokerdialogimpl.h"

#include <QtQuick/QQuickItem>

#include "gui/base/guiresloader.h"

namespace Poker {
namespace gui {

template class CPokerDialogImpl<scl::CWidgetForm>;
template class CPokerDialogImpl<scl::CQuickForm>;
template class CPokerDialogImpl<scl::CWidgetForm, IPokerPanel>;
template class CPokerDialogImpl<scl::CQuickForm, IPokerPanel>;

namespace detail_dialogimpl {

// The background item of a Qt Quick form lies below every other item.
void lowerQuickBackground(scl::IForm& form) {
    if (!form.hasBackgroundStatic()) return;
    scl::IWindow* background = scl::WIN(form.backgroundStatic());
    if (!background->isWindow()) return;
    if (auto* item = qobject_cast<QQuickItem*>(background->qObject())) item->setZ(-1);
}

}  // namespace detail_dialogimpl

CWidgetPokerDialog::CWidgetPokerDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                       CPokerDialogsHolder* owner, bool countRequests)
    : CPokerDialogImpl<scl::CWidgetForm>(dataModel, pump, owner, countRequests) {}

CWidgetPokerDialog::~CWidgetPokerDialog() = default;

CQuickPokerDialog::CQuickPokerDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     CPokerDialogsHolder* owner, bool countRequests)
    : CPokerDialogImpl<scl::CQuickForm>(dataModel, pump, owner, countRequests) {}

CQuickPokerDialog::~CQuickPokerDialog() = default;

void CQuickPokerDialog::InitDialog() {
    IPokerDialog::InitDialog();
    detail_dialogimpl::lowerQuickBackground(*this);
}

CWidgetPokerPanel::CWidgetPokerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                     CPokerDialogsHolder* owner, bool countRequests)
    : CPokerDialogImpl<scl::CWidgetForm, IPokerPanel>(dataModel, pump, owner, countRequests) {}

CWidgetPokerPanel::~CWidgetPokerPanel() = default;

CQuickPokerPanel::CQuickPokerPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   CPokerDialogsHolder* owner, bool countRequests)
    : CPokerDialogImpl<scl::CQuickForm, IPokerPanel>(dataModel, pump, owner, countRequests) {}

CQuickPokerPanel::~CQuickPokerPanel() = default;

void CQuickPokerPanel::InitDialog() {
    IPokerPanel::InitDialog();
    detail_dialogimpl::lowerQuickBackground(*this);
}

bool isQuickWindowType(const CResLoader& loader, const tvl::base::CStringUtf8& nodePath, bool defaultQuick) {
    if (!loader.hasNode(nodePath)) return defaultQuick;
    const std::string type =
        loader.getAttribute(nodePath, tvl::base::CStringUtf8("windowType")).toLower().toStdString<char>();
    if (type.find("quick") != std::string::npos) return true;
    if (type.find("widget") != std::string::npos) return false;
    return defaultQuick;
}

}  // namespace gui
}  // namespace Poker
