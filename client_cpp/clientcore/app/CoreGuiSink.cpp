// The forms' side of the notification sink: the guard of a window owner and
// the error box on the owner's form.

#include <QtCore/QObject>

#include "clientcore/app/NotificationSink.h"
#include "common/config/StringBundle.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace cc {

bool CNotificationSink::getOwnerGuard(QPointer<QObject>& guard) {
    auto* window = dynamic_cast<scl::IWindow*>(owner());
    if (!window || !window->isWindow())
        return false;
    guard = window->qObject();
    return true;
}

bool CNotificationSink::showFormMessageBoxWithError(bool) {
    auto* form = dynamic_cast<scl::IForm*>(owner());
    if (!form)
        return false;
    form->showErrorMessageAsync(lastErrorText(),
                                CStringsBundle::instance().getString(tvl::base::CStringUtf8("common-string.server")),
                                scl::IForm::noCompletion);
    return true;
}

}  // namespace cc
}  // namespace Poker
