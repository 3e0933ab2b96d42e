#pragma once

// What both banner back ends share: the answers to the web host's questions
// come from the banner's state, and the page operations go to the host,
// whichever kind of window (a widget or a Qt Quick item) carries it. A back
// end only makes its host and says where it is.

#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/ibanner.h"

namespace Poker {
namespace scl {

// Shows a non-blocking box of the banner's form (or a form-less one) and
// waits for it, as the page waits for its alert or confirm panel; the box's answer.
int waitForWebBannerBox(IWindow& banner, const tvl::base::CStringUtf8& message, bool question);

template <class B>
class CWebBanner : public CBannerImpl<B>, public IWebHostClient {
public:
    bool isPageLoaded() const override {
        return IBanner::isPageLoaded() && webHost() != nullptr && webHost()->webContentLoaded();
    }
    void loadHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl) override {
        if (QtWebHost* web = webHost()) web->loadHtml(html, baseUrl);
    }
    tvl::base::CStringUtf8 runJavaScript(const tvl::base::CStringUtf8& script, bool async) override {
        QtWebHost* web = webHost();
        return web != nullptr ? web->runJavaScript(script, async) : tvl::base::CStringUtf8();
    }
    void loadUrl(const tvl::base::CStringUtf8& url) override {
        QtWebHost* web = webHost();
        if (web == nullptr || !IBanner::checkLocalFile(url)) return;
        web->loadUrl(url);
    }
    void grabPage(CImage& image) override {
        if (QtWebHost* web = webHost()) web->grabPage(image);
    }

    bool webNavigationEnabled() const override { return IBanner::m_enableNavigation; }
    bool webHasOwnUrl() const override { return !IBanner::m_url.empty(); }
    bool webHasEventReceiver() const override { return IBanner::m_events != nullptr; }
    bool webWindowExists() const override { return B::isWindow(); }
    bool webSnapshotMode() const override { return IBanner::m_snapshotMode; }
    bool webErrorPageShown() const override { return IBanner::m_errorPageShown; }
    void webCloseRequested() override {
        if (IBanner::m_events != nullptr) IBanner::m_events->bannerCloseRequested(this);
    }
    void webContextMenuRequested(const CPoint& point) override {
        if (IBanner::m_events != nullptr) IBanner::m_events->webViewContextMenuRequested(this, point);
    }
    bool webHandleCustomUrl(const tvl::base::CStringUtf8& url) override { return IBanner::handleCustomUrl(url); }
    void webLoadFailed() override {
        if (!IBanner::m_errorPageShown) IBanner::loadErrorPage();
    }
    void webAlert(const tvl::base::CStringUtf8& message) override { waitForWebBannerBox(*this, message, false); }
    bool webConfirm(const tvl::base::CStringUtf8& message) override {
        const int result = waitForWebBannerBox(*this, message, true);
        return result == 1 || result == 5;
    }

protected:
    // The host the banner's window object is, null while it has none.
    virtual QtWebHost* webHost() const = 0;
};

}  // namespace scl
}  // namespace Poker
