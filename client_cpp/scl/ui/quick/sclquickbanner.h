#pragma once

// The QML banner: its window object is the web host's Qt Quick container,
// which keeps the WebEngine views over the item; the banner answers the
// host's questions. It has no QML component of its own.

#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class QtQuickWebBannerItem;

class CQuickBanner : public CBannerImpl<CQuickControl>, public IWebHostClient {
public:
    CQuickBanner();
    ~CQuickBanner() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;
    bool isPageLoaded() const override;
    void loadHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl) override;
    tvl::base::CStringUtf8 runJavaScript(const tvl::base::CStringUtf8& script, bool async) override;
    void loadUrl(const tvl::base::CStringUtf8& url) override;
    void grabPage(CImage& image) override;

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
    QtQuickWebBannerItem* host() const;
};

}  // namespace scl
}  // namespace Poker
