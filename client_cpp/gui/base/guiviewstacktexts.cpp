#include "gui/base/guiviewstacktexts.h"

#include "gui/base/guiskinls.h"
#include "scl/private/QtViewStackAnimator.h"  // the controller header needs its animator whole
#include "scl/ui/sclviewstackcontroller.h"

namespace Poker {
namespace gui {

namespace detail_viewstacktexts {

tvl::base::CStringUtf8 skinText(const CSkinLS& skin, const tvl::base::CStringUtf8& key) { return skin.getText(key); }

}  // namespace detail_viewstacktexts

void installViewStackTexts() { scl::setViewStackTextLookup(&detail_viewstacktexts::skinText); }

}  // namespace gui
}  // namespace Poker
