// The loader of the table window's action buttons.

#include <cstring>

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

void CResLoader::loadActionButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path,
                                  std::uint32_t flags, IActionButton* control) const {
    scl::IButton* button = scl::sclCast<scl::IButton>(control, "BTN");
    loadButton(parent, ctrlId, path, flags, CStringUtf8(), button, CStringUtf8(), true);
    control->clearActions();
    // The skin names the button's actions by key, in document order.
    const CXmlElem node = getNode(path);
    for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Value(), "action") != 0) continue;
        if (const char* type = child->Attribute("type")) control->addActionKey(CStringUtf8(type));
    }
}

}  // namespace gui
}  // namespace Poker
