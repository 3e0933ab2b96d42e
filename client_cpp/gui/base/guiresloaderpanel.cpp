// Panel placement: a panel's position, design size, rules, anchors,
// visibility and tab stop from its own node.

#include <vector>

#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

void CResLoader::loadControl(scl::IWindow* parent, std::uint32_t ctrlId, std::uint32_t flags, IPokerPanel* panel) {
    SCL_ASSERT(panel != nullptr, "loadControl", "panelPtr != nullptr");
    auto* window = dynamic_cast<scl::IWindow*>(panel);
    auto* form = dynamic_cast<scl::IForm*>(panel);
    SCL_ASSERT(window != nullptr && form != nullptr, "loadControl", "the panel must be a window and a form");

    const CStringUtf8 path = panel->getFormNodeName();
    const CXmlElem node = getNode(path);
    panel->setIgnoreSafeArea(detail_frame::attrIs(node, "ignore-safe-area", "true"));

    // Every way out restores the context, including a malformed "pos" read
    // while the context is cleared: the callers go on with their next panel.
    CScalingContextGuard guard(*this);
    const CScalingContext& saved = guard.saved();
    if (panel->isIgnoreSafeArea() && !m_safeAreaInsets.isZero()) {
        clearSafeAreaInsets();
        detectAspectRatio(parent);
    }

    scl::CPosition placed;
    const bool hasPos = readPosition(path, placed, "pos");
    scl::CPosition unscaled = placed;
    if (isScalingNeeded()) {
        clearWindowSizes();
        clearSafeAreaInsets();
        readPosition(path, unscaled, "pos");
        if (!hasPos) {
            unscaled.widthSet = false;
            unscaled.heightSet = false;
        }
        if (!(hasPos && unscaled.widthSet && unscaled.heightSet)) {
            unscaled.width = 0;
            unscaled.height = 0;
            scl::CSize declared;
            const CStringUtf8 imgPath = path + "/img";
            if (hasNode(imgPath) && readImageSize(getNode(imgPath), declared)) {
                if (!unscaled.widthSet) {
                    unscaled.width = declared.width;
                    unscaled.widthSet = true;
                }
                if (!unscaled.heightSet) {
                    unscaled.height = declared.height;
                    unscaled.heightSet = true;
                }
            }
        }
        m_designWindowSize = saved.design;
        m_windowSize = saved.window;
        if (!panel->isIgnoreSafeArea()) m_safeAreaInsets = saved.insets;
    }

    applySafeAreaOffset(parent, placed);

    scl::CResizeInfo rule;
    parseResizeRule(node, rule, "resize");
    scl::CImageResize scaler = makeScaler();

    std::vector<bool> visibility;
    const bool existed = window->isWindow();
    if (existed) panel->saveVisibility(visibility);
    if (isScalingNeeded()) {
        scaler.setResizeInfo(rule);
        if (unscaled.width < 1 || unscaled.height < 1) {
            unscaled.width = panel->m_defaultWidth;
            unscaled.height = panel->m_defaultHeight;
        }
        scl::CSize actual = placed.getSize();
        if (!placed.widthSet) actual.width = scaler.scaleWidth(unscaled.width);
        if (!placed.heightSet) actual.height = scaler.scaleHeight(unscaled.height);
        // In force while the panel's window is created below: its controls
        // scale from the panel's design size to its actual size.
        setWindowSizes(unscaled.getSize(), actual);
    }
    if (!readTabStop(path)) flags |= detail_frame::sbNoTabStop;

    form->createPanel(parent);
    if (!window->isWindow()) return;

    window->setCtrlId(static_cast<int>(ctrlId));
    panel->setResizeInfo(rule);
    scl::CResizeInfo alt;
    if (parseResizeRule(node, alt, "resize-alt")) panel->setResizeInfoAlt(alt);

    const bool backgroundHasImage = form->hasBackgroundStatic() && !form->backgroundStatic()->m_images.isEmpty();
    if (!backgroundHasImage && placed.widthSet && placed.heightSet) form->m_originalSize = placed.getSize();

    std::uint32_t hAnchor = 0;
    std::uint32_t anchors = 0;
    bool hasHorizontal = false;
    if (CResLoader::parseHAlign(hAnchor, node, "h-anchor")) {
        static const std::uint32_t horizontal[] = {paLeft, paLeft | paRight, paRight};
        anchors = horizontal[hAnchor];
        hasHorizontal = true;
    }
    std::uint32_t vAnchor = 0;
    if (CResLoader::parseVAlign(vAnchor, node, "v-anchor")) {
        static const std::uint32_t vertical[] = {paTop, paTop | paBottom, paBottom};
        panel->setAnchors(anchors | vertical[vAnchor]);
    } else if (hasHorizontal) {
        panel->setAnchors(anchors);
    }

    restoreScalingContext(saved);

    if ((flags & detail_frame::sbHidden) != 0 || !readVisible(path)) window->showWindowImmediately(false);
    if ((flags & detail_frame::sbNoTabStop) != 0) window->setTabStop(false);
    if (!placed.widthSet) placed.width = form->getBackgroundWidth();
    if (!placed.heightSet) placed.height = form->getBackgroundHeight();
    if ((flags & 0x80000000u) == 0 && dynamic_cast<scl::IForm*>(parent) == nullptr) {
        placed.x = 0;
        placed.y = 0;
    }
    panel->setPosition(placed);
    if (panel->m_defaultWidth < 1 || panel->m_defaultHeight < 1) {
        panel->m_defaultWidth = unscaled.width;
        panel->m_defaultHeight = unscaled.height;
    }
    panel->onPanelHook();
    if (existed) panel->restoreVisibility(visibility);
}

}  // namespace gui
}  // namespace Poker
