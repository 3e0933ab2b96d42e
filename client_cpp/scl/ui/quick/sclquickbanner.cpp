#include "scl/ui/quick/sclquickbanner.h"

#include <QtQuick/QQuickWindow>

#include "scl/private/platforms/linux/sclwebcontainers.h"

namespace Poker {
namespace scl {


CQuickBanner::CQuickBanner() = default;
CQuickBanner::~CQuickBanner() { destroy(); }

QtWebHost* CQuickBanner::webHost() const { return host(); }

QtQuickWebBannerItem* CQuickBanner::host() const {
    return isWindow() ? qobject_cast<QtQuickWebBannerItem*>(qObject()) : nullptr;
}

void CQuickBanner::applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) {
    m_scrollBars = (flags & 0x400) != 0;
    TSavedParams params = saveParams(flags);
    QQuickItem* parentItem = nullptr;
    if (parent != nullptr && parent->isWindow()) {
        if (auto* window = qobject_cast<QQuickWindow*>(parent->qObject())) {
            parentItem = window->contentItem();
        } else {
            parentItem = qobject_cast<QQuickItem*>(parent->qObject());
        }
    }
    // The banner has no QtQuickControl and no component: the host item is its window.
    postCreateControlAndRestoreParams(new QtQuickWebBannerItem(this, parentItem), ctrlId, params);
    if (isWindow()) IBanner::applySkin(parent, position, flags, ctrlId);
}

}  // namespace scl
}  // namespace Poker
