#include "scl/private/platforms/linux/sclwebcontainers.h"

#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QVBoxLayout>

namespace Poker {
namespace scl {

QtWebBannerWidget::QtWebBannerWidget(IWebHostClient* client, QWidget* parent)
    : QWidget(parent), QtWebHost(client), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    createMainView();
}

// The host's destructor removes the views while this widget still exists.
QtWebBannerWidget::~QtWebBannerWidget() = default;

QSize QtWebBannerWidget::hostSize() const { return size(); }

bool QtWebBannerWidget::isHostHidden() const { return isHidden(); }

void QtWebBannerWidget::showHost() { show(); }

void QtWebBannerWidget::hideHost() { hide(); }

QWebEngineView* QtWebBannerWidget::nativeView() const { return m_view.data(); }

QWidget* QtWebBannerWidget::viewParent() const { return const_cast<QtWebBannerWidget*>(this); }

bool QtWebBannerWidget::setNativeView(QWebEngineView* view) {
    if (view == m_view) return false;
    if (m_view) {
        // The old view leaves the window before the new one comes in.
        m_layout->removeWidget(m_view);
        m_view->hide();
    }
    m_view = view;
    if (view != nullptr) {
        view->setParent(this);
        m_layout->addWidget(view);
        view->show();
    }
    return true;
}

}  // namespace scl
}  // namespace Poker
