#include "scl/ui/iswipeview.h"

#include "scl/base/sclimage.h"
#include "scl/ui/quick/sclquickswipeview.h"

namespace Poker {
namespace scl {

ISwipeView::~ISwipeView() = default;

ISwipeView* ISwipeView::createInstance(WindowingSubsystem kind) {
    // Qt Quick forms only: the QML back end makes its CQuickSwipeView here.
    if (kind == WindowingSubsystem::wsQuick) return new CQuickSwipeView();
    return nullptr;
}

IControl& ISwipeView::viewControl() const { return CTRL(*const_cast<ISwipeView*>(this)); }

void ISwipeView::applySkin(IWindow*, const CPosition& position, std::uint32_t, int) {
    if (!WIN(*this).isWindow()) return;
    if (!m_images.isEmpty()) setImageCell(m_imageColumn, m_imageRow);
    viewControl().setPosition(position);
}

void ISwipeView::applySkin(IWindow* parent, const CPosition& position, const CImage& background) {
    if (!background.isNull()) m_images.loadImage(background, 1, 1);
    ISwipeView::applySkin(parent, position, viewControl().m_flags, WIN(*this).getCtrlId());
}

void ISwipeView::setImageCell(int column, int row) {
    m_imageColumn = column;
    m_imageRow = row;
    if (m_images.isEmpty()) return;
    viewControl().updatePosition();
    if (WIN(*this).isWindow()) WIN(*this).invalidate();
}

void ISwipeView::takeItem(IWindow* window) {
    for (int i = 0; i < getCount(); ++i) {
        if (itemAt(i) == window) {
            takeItem(i);
            return;
        }
    }
}

void ISwipeView::swipeAfterEnable(bool enabled) {
    if (m_images.rows() < 2 || viewControl().hasNoDisabledImage()) return;
    const int row = enabled ? 0 : ((viewControl().m_flags & 0x8) ? 2 : 1);
    setImageCell(m_imageColumn, row);
}

bool ISwipeView::swipeGetControlSize(CSize& size) { return viewControl().imageCellControlSize(m_images, true, size); }

}  // namespace scl
}  // namespace Poker
