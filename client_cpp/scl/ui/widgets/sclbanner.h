#pragma once

// The widget banner: its window object is the web host's banner widget, which
// shows the page in Qt WebEngine; the banner answers the host's questions.

#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class QtWebBannerWidget;

class CWidgetBanner : public CBannerImpl<CWidgetControl>, public IWebHostClient {
public:
    CWidgetBanner();
    ~CWidgetBanner() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;
    bool isPageLoaded() const override;
    void loadHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl) override;
    tvl::base::CStringUtf8 runJavaScript(const tvl::base::CStringUtf8& script, bool async) override;
    void loadUrl(const tvl::base::CStringUtf8& url) override;
    void grabPage(CImage& image) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override { return tvl::base::CStringUtf8(); }

    bool webNavigationEnabled() const override { return m_enableNavigation; }
    bool webHasOwnUrl() const override { return !m_url.empty(); }
    bool webHasEventReceiver() const override { return m_events != nullptr; }
    bool webWindowExists() const override { return isWindow(); }
    bool webSnapshotMode() const override { return m_snapshotMode; }
    bool webErrorPageShown() const override { return m_errorPageShown; }
    void webCloseRequested() override;
    void webContextMenuRequested(const CPoint& point) override;
    bool webHandleCustomUrl(const tvl::base::CStringUtf8& url) override { return handleCustomUrl(url); }
    void webLoadFailed() override;
    void webAlert(const tvl::base::CStringUtf8& message) override;
    bool webConfirm(const tvl::base::CStringUtf8& message) override;

private:
    QtWebBannerWidget* host() const;
};

}  // namespace scl
}  // namespace Poker
