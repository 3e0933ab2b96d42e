#include "scl/ui/icontrol.h"

#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtWidgets/QMainWindow>

#include "scl/base/sclimagematrix.h"
#include "scl/ui/iform.h"
#include "scl/ui/sclassert.h"

namespace Poker {
namespace scl {

int sclMenuWidgetHeightOf(const IWindow* parent) {
    if (parent == nullptr || !parent->isWindow()) return -1;
    auto* mainWindow = qobject_cast<QMainWindow*>(parent->qObject());
    if (mainWindow == nullptr) return -1;
    QWidget* menu = mainWindow->menuWidget();
    if (menu == nullptr || menu->isHidden()) return -1;
    const QRect frame = menu->frameGeometry();
    return frame.bottom() - frame.top() + 1;
}

IControl::~IControl() = default;

IWindow& IControl::controlWindow() const {
    return WIN(*const_cast<IControl*>(this));
}

unsigned IControl::hitTest() const {
    const IWindow& window = controlWindow();
    unsigned result = window.isEnabled() ? htEnabled : htDisabled;
    if (!window.isWindow()) return result;
    CPoint point = window.mapFromGlobal(IWindow::getCursorPos());
    const CPosition client = window.getPosition();
    if (window.windowingSubsystem() == WindowingSubsystem::wsQuick && client.width > 0 && client.height > 0) {
        // Qt Quick items report the pointer on their far edges as inside.
        if (point.x == client.right()) --point.x;
        if (point.y == client.bottom()) --point.y;
    }
    if (client.contains(point)) result |= htHover;
    return result;
}

TSavedParams IControl::saveParams(std::uint32_t flags) {
    TSavedParams params;
    IWindow& window = controlWindow();
    if (window.isWindow()) {
        params.emplace_back(window.isEnabled());
        params.emplace_back(window.isHidden());
        params.emplace_back(window.getText());
        window.destroy();
    }
    m_flags = flags;
    return params;
}

std::any IControl::extractFrontSavedParam(TSavedParams& params) {
    SCL_ASSERT(!params.empty(), "extractFrontSavedParam", "!savedParams.empty()");
    std::any value = std::move(params.front());
    params.pop_front();
    return value;
}

void IControl::postCreateControlAndRestoreParams(QObject*, int, TSavedParams& params) {
    IWindow& window = controlWindow();
    bool hidden = (m_flags & cfHidden) != 0;
    if (!params.empty()) {
        const bool enabled = takeFrontSavedParam<bool>(params);
        if (enabled != window.isEnabled()) window.setEnabled(enabled);
        hidden = takeFrontSavedParam<bool>(params);
        const tvl::base::CStringUtf8 text = takeFrontSavedParam<tvl::base::CStringUtf8>(params);
        if (window.getText().empty()) window.setText(text);
        SCL_ASSERT(params.empty(), "postCreateControlAndRestoreParams", "savedParams.empty()");
    }
    if (hidden && !window.isHidden()) {
        window.showWindowImmediately(false);
    } else if (!hidden && window.isHidden()) {
        window.showWindowImmediately(true);
    }
    const bool tabStop = (m_flags & cfNoTabStop) == 0;
    if (window.isTabStop() != tabStop) window.setTabStop(tabStop);
}

const CResizeInfo& IControl::ruleFor(const IForm* form) const {
    return form != nullptr && form->isUpdating() ? m_resizeInfoAlt : m_resizeInfo;
}

namespace detail_icontrol {

IForm* firstFormFrom(const IWindow* window) {
    for (IWindow* parent = window ? window->getParent(false) : nullptr; parent != nullptr;
         parent = parent->getParent(false)) {
        if (auto* form = dynamic_cast<IForm*>(parent)) return form;
    }
    return nullptr;
}

bool formNeedsStretch(const IForm* form, const CResizeInfo& rule) {
    if (rule.m_widthMode == 0 && rule.m_heightMode == 0) return false;
    const CSize content = form->getContentSize();
    const QSize original = form->getOriginalSize();
    return content.width != original.width() || content.height != original.height();
}

}  // namespace detail_icontrol

bool IControl::needsStretch() const {
    const IWindow& window = controlWindow();
    if (!window.isWindow()) return false;
    const IForm* form = detail_icontrol::firstFormFrom(&window);
    if (form == nullptr) return false;
    return detail_icontrol::formNeedsStretch(form, ruleFor(form));
}

bool IControl::imageCellControlSize(const CImageMatrix& images, bool keepSetSides, CSize& size) const {
    SCL_ASSERT(images.isEmpty() == m_defaultDrawing, "getControlSize",
               "m_images.isEmpty() == TControlImpl::isDefaultDrawing()");
    if (m_defaultDrawing) {
        size = CSize(m_position.width, m_position.height);
        return true;
    }
    size.width = keepSetSides && m_position.widthSet ? size.width : images.cellWidth();
    size.height = keepSetSides && m_position.heightSet ? size.height : images.cellHeight();
    size = stretchedSize(size);
    return true;
}

bool IControl::framedCellControlSize(const CImageMatrix& images, CSize& size) const {
    if (m_defaultDrawing) {
        const CPosition frame = controlWindow().getFramePosition();
        size = CSize(m_position.width, frame.height >= 1 ? frame.height : m_position.height);
        return true;
    }
    size = stretchedCellSize(images);
    return true;
}

CSize IControl::stretchedCellSize(const CImageMatrix& images) const {
    return stretchedSize(CSize(images.cellWidth(), images.cellHeight()));
}

CSize IControl::stretchedSize(const CSize& size) const {
    if (!needsStretch()) return size;
    const CImageResize resize = getImageResize();
    return CSize(resize.scaleWidth(size.width), resize.scaleHeight(size.height));
}

bool IControl::needsStretchIn(const IWindow* parent) const {
    const IForm* form = dynamic_cast<const IForm*>(parent);
    if (form == nullptr) return false;
    return detail_icontrol::formNeedsStretch(form, ruleFor(form));
}

CImageResize IControl::getImageResize() const {
    const IWindow& window = controlWindow();
    const IForm* form = window.isWindow() ? detail_icontrol::firstFormFrom(&window) : nullptr;
    if (form != nullptr) {
        const QSize original = form->getOriginalSize();
        return CImageResize(CSize(original.width(), original.height()), form->getContentSize(), ruleFor(form));
    }
    const CSize own(m_position.width, m_position.height);
    return CImageResize(own, own, m_resizeInfo);
}

void IControl::moveWindow(int x, int y, int width, int height) {
    const CPosition kept = m_position;
    controlWindow().setGeometry(x, y, width, height);
    m_position = kept;
}

void IControl::positionMoveWindow(int x, int y, int width, int height) {
    if (controlWindow().isWindow()) moveWindow(x, y, width, height);
}

Qt::Alignment IControl::toQtHorizontalAlignment(unsigned h) {
    if (h == 0) return Qt::AlignLeft;
    if (h == 2) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

Qt::Alignment IControl::toQtVerticalAlignment(unsigned v) {
    if (v == 0) return Qt::AlignTop;
    if (v == 2) return Qt::AlignBottom;
    return Qt::AlignVCenter;
}

Qt::Alignment IControl::toQtAlignment(unsigned h, unsigned v) {
    return toQtHorizontalAlignment(h) | toQtVerticalAlignment(v);
}

}  // namespace scl
}  // namespace Poker
