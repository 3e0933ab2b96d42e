#include "gui/ui/iactionbutton.h"

#include "scl/ui/iwindow.h"
#include "scl/ui/quick/sclquickbutton.h"
#include "scl/ui/widgets/sclbutton.h"

namespace Poker {
namespace gui {

IActionButton* IActionButton::createInstance(int kind, scl::IButtonEvents* eventProcessor) {
    SCL_ASSERT(eventProcessor != nullptr, "IActionButton::createInstance", "eventProcessor != nullptr");
    switch (kind) {
        case 0:
            return new CActionButtonImpl<scl::CWidgetButton>(eventProcessor);
        case 1:
            return new CActionButtonImpl<scl::CQuickButton>(eventProcessor);
        default:
            return nullptr;
    }
}

bool IActionButton::setAction(PlayerAction action) {
    if (hasAction(action)) {
        m_action = action;
        return true;
    }
    m_action = 0;
    scl::WIN(this)->setText(tvl::base::CStringUtf8());
    return false;
}

}  // namespace gui
}  // namespace Poker
