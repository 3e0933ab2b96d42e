#include "scl/ui/quick/sclquickbanner.h"

#include <QtCore/QEventLoop>
#include <QtQuick/QQuickWindow>

#include "scl/private/platforms/linux/sclwebcontainers.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickbanner {

// Shows a non-blocking box of the banner's form (or a form-less one) and
// waits for it, as the page waits for its alert or confirm panel.
int waitForBox(IWindow& banner, const CStringUtf8& message, bool question) {
    QEventLoop loop;
    int result = 0;
    const TModalCallback done = [&](int value, bool) {
        result = value;
        loop.quit();
    };
    auto* form = dynamic_cast<IForm*>(banner.isWindow() ? banner.getParentForm() : nullptr);
    if (form != nullptr) {
        if (question) {
            form->askQuestionAsync(message, CStringUtf8("Confirmation"), done);
        } else {
            form->showInformationMessageAsync(message, CStringUtf8("Alert"), done);
        }
    } else if (question) {
        IForm::askQuestionAsyncStatic(message, CStringUtf8("Confirmation"), done);
    } else {
        IForm::showInformationMessageAsyncStatic(message, CStringUtf8("Alert"), done);
    }
    loop.exec();
    return result;
}

}  // namespace detail_quickbanner

CQuickBanner::CQuickBanner() = default;
CQuickBanner::~CQuickBanner() { destroy(); }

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

bool CQuickBanner::isPageLoaded() const {
    return IBanner::isPageLoaded() && host() != nullptr && host()->webContentLoaded();
}

void CQuickBanner::loadHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    if (QtQuickWebBannerItem* web = host()) web->loadHtml(html, baseUrl);
}

CStringUtf8 CQuickBanner::runJavaScript(const CStringUtf8& script, bool async) {
    QtQuickWebBannerItem* web = host();
    return web != nullptr ? web->runJavaScript(script, async) : CStringUtf8();
}

void CQuickBanner::loadUrl(const CStringUtf8& url) {
    QtQuickWebBannerItem* web = host();
    if (web == nullptr || !checkLocalFile(url)) return;
    web->loadUrl(url);
}

void CQuickBanner::grabPage(CImage& image) {
    if (QtQuickWebBannerItem* web = host()) web->grabPage(image);
}

void CQuickBanner::webCloseRequested() {
    if (m_events != nullptr) m_events->bannerCloseRequested(this);
}

void CQuickBanner::webContextMenuRequested(const CPoint& point) {
    if (m_events != nullptr) m_events->webViewContextMenuRequested(this, point);
}

void CQuickBanner::webLoadFailed() {
    if (!m_errorPageShown) loadErrorPage();
}

void CQuickBanner::webAlert(const CStringUtf8& message) { detail_quickbanner::waitForBox(*this, message, false); }

bool CQuickBanner::webConfirm(const CStringUtf8& message) {
    const int result = detail_quickbanner::waitForBox(*this, message, true);
    return result == 1 || result == 5;
}

}  // namespace scl
}  // namespace Poker
