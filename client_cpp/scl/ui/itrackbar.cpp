#include "scl/ui/itrackbar.h"

#include "scl/base/sclimage.h"
#include "scl/ui/widgets/scltrackbar.h"
#include "scl/ui/quick/sclquickrange.h"

namespace Poker {
namespace scl {

void ITrackBarEvents::trackBarReleased(ITrackBar*) {}

ITrackBar::ITrackBar(ITrackBarEvents* events) : m_eventProcessor(events) {
    SCL_ASSERT(m_eventProcessor != nullptr, "ITrackBar", "m_eventProcessor != nullptr");
}

ITrackBar::~ITrackBar() = default;

ITrackBar* ITrackBar::createInstance(WindowingSubsystem kind, ITrackBarEvents* events) {
    return createForSubsystem<ITrackBar, CWidgetTrackBar, CQuickTrackBar>(kind, events);
}

IControl& ITrackBar::barControl() const { return CTRL(*const_cast<ITrackBar*>(this)); }

void ITrackBar::applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) {
    barControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, flags, ctrlId);
    if (WIN(*this).isWindow()) barControl().setPosition(position);
}

void ITrackBar::applySkin(IWindow* parent, const CPosition& position, const CImage& background, const CImage& thumb,
                          std::uint32_t flags, int ctrlId) {
    if (!background.isNull()) m_images.loadImage(background, 1, 1);
    if (!thumb.isNull()) m_thumbImages.loadImage(thumb, 1, thumbImageCount(flags));
    applySkin(parent, position, flags, ctrlId);
}

void ITrackBar::notifyChanged(std::int32_t value) { m_eventProcessor->trackBarChanged(this, value); }
void ITrackBar::notifyReleased() { m_eventProcessor->trackBarReleased(this); }

bool ITrackBar::barGetControlSize(CSize& size) { return barControl().imageCellControlSize(m_images, false, size); }

}  // namespace scl
}  // namespace Poker
