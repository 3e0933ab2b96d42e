#pragma once

// The embedded web view of the toolkit: the page URL with its deferred load
// (marked "webview=true"), the default, error and not-found pages, the
// "poker://" command URLs and the snapshot mode that shows a still picture of
// the page while another window of the client overlaps it.

#include <cstdint>
#include <utility>
#include <vector>

#include "scl/base/sclimage.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/istatic.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class IBanner;

class IBannerEvents {
public:
    virtual void bannerCloseRequested(IBanner* banner);
    virtual bool webViewCustomCommandIssued(IBanner* banner, const tvl::base::CStringUtf8& command);
    virtual void webViewContextMenuRequested(IBanner* banner, const CPoint& point);

protected:
    ~IBannerEvents() = default;
};

class IBanner {
public:
    // The load timer: a window timer of the banner, always single-shot.
    static constexpr int kLoadTimerId = 10;
    static const char* const kWebViewMarker;

    tvl::base::CStringUtf8 m_defaultPage;
    tvl::base::CStringUtf8 m_errorPage;
    tvl::base::CStringUtf8 m_url;
    tvl::base::CStringUtf8 m_baseUrl;
    tvl::base::CStringUtf8 m_sourceUrl;
    tvl::base::CStringUtf8 m_requestedUrl;
    bool m_loadedOnce = false;
    std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>> m_params;
    tvl::base::CStringUtf8 m_urlOptionsKey;
    std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8> m_notFoundPage;
    bool m_defaultPageShown = false;
    bool m_errorPageShown = false;
    bool m_scrollBars = false;
    bool m_enableNavigation = false;
    bool m_snapshotMode = false;
    IBannerEvents* m_events = nullptr;
    std::unique_ptr<IStatic> m_snapshotStatic;

    IBanner();
    virtual ~IBanner();

    static IBanner* createInstance(int kind);
    static void setDefaultEventsReceiver(IBannerEvents* receiver);
    static IBannerEvents* defaultEventsReceiver();

    virtual void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId);
    virtual bool isPageLoaded() const;
    virtual void loadHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl) = 0;
    virtual tvl::base::CStringUtf8 runJavaScript(const tvl::base::CStringUtf8& script, bool async) = 0;
    virtual void loadUrl(const tvl::base::CStringUtf8& url) = 0;
    virtual void grabPage(CImage& image) = 0;

    void setDefaultPage(const tvl::base::CStringUtf8& page);
    void setErrorPage(const tvl::base::CStringUtf8& page);
    void startLoading();
    void loadDefaultPage();
    void loadErrorPage();
    void showNotFoundPage();
    bool isSnapshotMode() const { return m_snapshotMode; }
    void setSnapshotMode(bool on);
    bool handleCustomUrl(const tvl::base::CStringUtf8& url, IBannerEvents* receiver);
    bool handleCustomUrl(const tvl::base::CStringUtf8& url) { return handleCustomUrl(url, m_events); }
    bool checkLocalFile(const tvl::base::CStringUtf8& url);
    // The URL a default or error page text is requested as.
    static tvl::base::CStringUtf8 pageUrl(const tvl::base::CStringUtf8& page);
    // The script that hands clipboard text to a page, the text as a JSON literal.
    static tvl::base::CStringUtf8 clipboardScript(const tvl::base::CStringUtf8& text);

protected:
    IWindow& bannerWindow() const;
    IControl& bannerControl() const;
    void loadPage(const tvl::base::CStringUtf8& page);
    void loadStep();
    void showSnapshot(const CImage& image);
    // The banner's own show and hide, past the snapshot static.
    virtual void baseShowWindowImmediately(bool visible) = 0;
};

template <class B>
class CBannerImpl : public IBanner, public B {
public:
    CBannerImpl() { m_snapshotStatic.reset(IStatic::createInstance(B::windowingSubsystem())); }
    ~CBannerImpl() override { CBannerImpl::destroy(); }

    void showWindowImmediately(bool visible) override {
        if (m_snapshotMode && m_snapshotStatic && WIN(*m_snapshotStatic).isWindow()) {
            WIN(*m_snapshotStatic).showWindowImmediately(visible);
            return;
        }
        B::showWindowImmediately(visible);
    }
    void destroy() override {
        B::stopTimer(kLoadTimerId);
        if (m_snapshotStatic && WIN(*m_snapshotStatic).isWindow()) WIN(*m_snapshotStatic).destroy();
        B::destroy();
    }
    void getText(tvl::base::CStringUtf8& out) const override { out.clear(); }
    void setText(const tvl::base::CStringUtf8&) override {}
    using CControlText::getText;
    void setFont(const CFont& font) override { CControlText::setFont(font); }
    TSavedParams saveParams(std::uint32_t flags) override {
        CImage image;
        bool hasImage = false;
        if (m_snapshotMode && m_snapshotStatic && WIN(*m_snapshotStatic).isWindow() &&
            !m_snapshotStatic->m_images.isEmpty()) {
            image = m_snapshotStatic->m_images.imageAt(0, 0);
            hasImage = true;
        }
        TSavedParams params = B::saveParams(flags);
        if (!params.empty()) params.emplace_front(hasImage ? std::any(image) : std::any());
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        std::any front;
        if (!params.empty()) front = B::extractFrontSavedParam(params);
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (m_defaultPageShown) {
            loadDefaultPage();
        } else if (m_errorPageShown) {
            loadErrorPage();
        }
        if (m_snapshotMode && front.has_value()) {
            const CImage image = std::any_cast<CImage>(front);
            if (!image.isNull()) showSnapshot(image);
        }
    }
    bool getControlSize(CSize& size) override {
        size = CSize(B::m_position.width, B::m_position.height);
        return true;
    }
    void onTimerFired(CTimer* timer) override {
        if (timer->getId() == static_cast<std::uint32_t>(kLoadTimerId)) {
            loadStep();
            return;
        }
        B::onTimerFired(timer);
    }

protected:
    void baseShowWindowImmediately(bool visible) override { B::showWindowImmediately(visible); }
};

}  // namespace scl
}  // namespace Poker
