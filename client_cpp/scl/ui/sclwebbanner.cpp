#include "scl/ui/sclwebbanner.h"

#include <QtCore/QEventLoop>

#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

int waitForWebBannerBox(IWindow& banner, const CStringUtf8& message, bool question) {
    QEventLoop loop;
    int result = 0;
    const TModalCallback done = [&](int value, bool) {
        result = value;
        loop.quit();
    };
    auto* form = dynamic_cast<IForm*>(banner.isWindow() ? banner.getParentForm() : nullptr);
    if (form != nullptr) {
        if (question) {
            form->askQuestionAsync(message, CStringUtf8("Confirmation"), done);
        } else {
            form->showInformationMessageAsync(message, CStringUtf8("Alert"), done);
        }
    } else if (question) {
        IForm::askQuestionAsyncStatic(message, CStringUtf8("Confirmation"), done);
    } else {
        IForm::showInformationMessageAsyncStatic(message, CStringUtf8("Alert"), done);
    }
    loop.exec();
    return result;
}

}  // namespace scl
}  // namespace Poker
