#include "scl/ui/widgets/sclbanner.h"

#include <QtCore/QEventLoop>

#include "scl/private/platforms/linux/sclwebcontainers.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetBanner::CWidgetBanner() = default;
CWidgetBanner::~CWidgetBanner() { destroy(); }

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

bool CWidgetBanner::isPageLoaded() const {
    return IBanner::isPageLoaded() && host() != nullptr && host()->webContentLoaded();
}

void CWidgetBanner::loadHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    if (QtWebBannerWidget* web = host()) web->loadHtml(html, baseUrl);
}

CStringUtf8 CWidgetBanner::runJavaScript(const CStringUtf8& script, bool async) {
    QtWebBannerWidget* web = host();
    return web != nullptr ? web->runJavaScript(script, async) : CStringUtf8();
}

void CWidgetBanner::loadUrl(const CStringUtf8& url) {
    QtWebBannerWidget* web = host();
    if (web == nullptr || !checkLocalFile(url)) return;
    web->loadUrl(url);
}

void CWidgetBanner::grabPage(CImage& image) {
    if (QtWebBannerWidget* web = host()) web->grabPage(image);
}

void CWidgetBanner::webCloseRequested() {
    if (m_events != nullptr) m_events->bannerCloseRequested(this);
}

void CWidgetBanner::webContextMenuRequested(const CPoint& point) {
    if (m_events != nullptr) m_events->webViewContextMenuRequested(this, point);
}

void CWidgetBanner::webLoadFailed() {
    if (!m_errorPageShown) loadErrorPage();
}

namespace detail_sclbanner {

// Runs a non-blocking box of the banner's form (or a form-less one) and waits
// for it, as the page waits for its alert or confirm panel.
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

}  // namespace detail_sclbanner

void CWidgetBanner::webAlert(const CStringUtf8& message) { detail_sclbanner::waitForBox(*this, message, false); }

bool CWidgetBanner::webConfirm(const CStringUtf8& message) {
    const int result = detail_sclbanner::waitForBox(*this, message, true);
    return result == 1 || result == 5;
}

}  // namespace scl
}  // namespace Poker
