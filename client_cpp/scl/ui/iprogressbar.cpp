#include "scl/ui/iprogressbar.h"

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/ui/widgets/sclprogressbar.h"
#include "scl/ui/quick/sclquickrange.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

IProgressBar::IProgressBar(int orientation) : m_orientation(orientation), m_textFormat("%1%%") {}
IProgressBar::~IProgressBar() = default;

IProgressBar* IProgressBar::createInstance(WindowingSubsystem kind, int orientation) {
    return createForSubsystem<IProgressBar, CWidgetProgressBar, CQuickProgressBar>(kind, orientation);
}

IControl& IProgressBar::barControl() const { return CTRL(*const_cast<IProgressBar*>(this)); }

void IProgressBar::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                             int ctrlId) {
    barControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, position, font, flags, ctrlId);
    IWindow& window = WIN(*this);
    if (!window.isWindow()) return;
    window.setFont(font);
    barControl().setPosition(position);
    setOrientation(m_orientation);
    // A bar made again for a new skin keeps the range and value its form set;
    // only a new bar starts at 0 of 0 to 100.
    if (!m_restoredRange) {
        setMaximum(100);
        setMinimum(0);
        setValue(0);
    }
}

void IProgressBar::applySkin(IWindow* parent, const CPosition& position, const CFont& font, const CImage& background,
                             std::uint32_t flags, int ctrlId) {
    if (!background.isNull()) m_images.loadImage(background, 1, 1);
    IProgressBar::applySkin(parent, position, font, flags, ctrlId);
}

CStringUtf8 IProgressBar::captionText() const { return tvl::base::formatArg(m_textFormat, getValue()); }

int IProgressBar::filledLength(int minimum, int maximum, int value, int length) {
    if (maximum <= minimum) return 0;
    const double fraction = (static_cast<double>(value) - minimum) / (static_cast<double>(maximum) - minimum);
    if (fraction <= 0) return 0;
    const double clamped = fraction > 1 ? 1 : fraction;
    return static_cast<int>(clamped * length);
}

bool IProgressBar::barGetControlSize(CSize& size) { return barControl().imageCellControlSize(m_images, true, size); }

}  // namespace scl
}  // namespace Poker
