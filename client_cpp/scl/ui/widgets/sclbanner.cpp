#include "scl/ui/widgets/sclbanner.h"

#include "scl/private/platforms/linux/sclwebcontainers.h"

namespace Poker {
namespace scl {
CWidgetBanner::CWidgetBanner() = default;
CWidgetBanner::~CWidgetBanner() { destroy(); }

QtWebHost* CWidgetBanner::webHost() const { return host(); }

QtWebBannerWidget* CWidgetBanner::host() const {
    return isWindow() ? qobject_cast<QtWebBannerWidget*>(qObject()) : nullptr;
}

void CWidgetBanner::applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) {
    m_scrollBars = (flags & 0x400) != 0;
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtWebBannerWidget(this, parentWidget);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (isWindow()) IBanner::applySkin(parent, position, flags, ctrlId);
}

}  // namespace scl
}  // namespace Poker
