// Skin texts put on statics, controls and form captions.

#include "gui/base/guiskinls.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclgrid.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

void CSkinLSBase::setStaticText(scl::IStatic* control, const CStringUtf8& key) const {
    if (control == nullptr || !hasText(key)) return;
    scl::WIN(control)->setText(getText(key));
}

void CSkinLSBase::setControlText(scl::IForm* form, std::uint32_t controlId, const CStringUtf8& key) const {
    if (form == nullptr || !hasText(key)) return;
    scl::IWindow* child = scl::WIN(form)->getChildWindowById(static_cast<int>(controlId));
    if (child != nullptr && child->isWindow()) child->setText(getText(key));
}

void CSkinLSBase::setFormText(scl::IForm* form, const CStringUtf8& key) const {
    if (form == nullptr || !hasText(key)) return;
    scl::WIN(form)->setText(getText(key));
}

void CSkinLSBase::translateGridColumns(const CStringUtf8& keyPrefix, scl::CGrid& grid) const {
    for (const CStringUtf8& name : grid.getColumnNames()) {
        const CStringUtf8 key = keyPrefix + name;
        if (hasText(key)) grid.setColumnTitle(name, getText(key));
    }
}

}  // namespace gui
}  // namespace Poker
