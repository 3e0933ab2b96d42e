#include "scl/private/platforms/linux/sclwebcontainers.h"

#include <QtWebEngineWidgets/QWebEngineView>
#include <QtCore/QTimer>
#include <QtQuick/QQuickWindow>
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

namespace Poker {
namespace scl {

QtQuickWebBannerItem::QtQuickWebBannerItem(IWebHostClient* client, QQuickItem* parent)
    : QQuickItem(parent), QtWebHost(client), m_surface(new QWidget(nullptr, Qt::FramelessWindowHint)) {
    m_surface->setAttribute(Qt::WA_ShowWithoutActivating);
    m_layout = new QVBoxLayout(m_surface.get());
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    watchAncestors();
    createMainView();
}

QtQuickWebBannerItem::~QtQuickWebBannerItem() {
    unwatchAncestors();
    // The views are children of the surface, which goes before the host.
    destroyViews();
}

void QtQuickWebBannerItem::watchAncestors() {
    unwatchAncestors();
    for (QQuickItem* item = parentItem(); item != nullptr; item = item->parentItem()) {
        item->installEventFilter(this);
        m_watched << QPointer<QObject>(item);
    }
    if (window() != nullptr) {
        window()->installEventFilter(this);
        m_watched << QPointer<QObject>(window());
    }
}

void QtQuickWebBannerItem::unwatchAncestors() {
    for (const QPointer<QObject>& watched : m_watched)
        if (watched) watched->removeEventFilter(this);
    m_watched.clear();
}

QSize QtQuickWebBannerItem::hostSize() const { return QSize(static_cast<int>(width()), static_cast<int>(height())); }

bool QtQuickWebBannerItem::isHostHidden() const {
    if (isVisible()) return false;
    const QVariant hidden = property("hidden");
    return hidden.isValid() && hidden.toBool();
}

void QtQuickWebBannerItem::showHost() {
    setVisible(true);
    setProperty("hidden", QVariant());
    followItem();
}

void QtQuickWebBannerItem::hideHost() {
    setVisible(false);
    setProperty("hidden", true);
    followItem();
}

QWebEngineView* QtQuickWebBannerItem::nativeView() const { return m_view.data(); }

QWidget* QtQuickWebBannerItem::viewParent() const { return m_surface.get(); }

bool QtQuickWebBannerItem::setNativeView(QWebEngineView* view) {
    if (view == m_view) return false;
    if (m_view) {
        m_layout->removeWidget(m_view);
        m_view->hide();
    }
    m_view = view;
    if (view != nullptr) {
        m_layout->addWidget(view);
        view->show();
    }
    if (window() != nullptr && window()->isExposed())
        embedWebView();
    else
        QTimer::singleShot(10, this, &QtQuickWebBannerItem::embedWebView);
    return true;
}

QRect QtQuickWebBannerItem::viewFrame() const {
    const QPointF topLeft = mapToScene(QPointF(0, 0));
    return QRect(qRound(topLeft.x()), qRound(topLeft.y()), static_cast<int>(width()), static_cast<int>(height()));
}

void QtQuickWebBannerItem::embedWebView() {
    QQuickWindow* host = window();
    if (host == nullptr || !host->isExposed()) {
        // The window does not exist on screen yet: try again shortly.
        if (m_view) QTimer::singleShot(10, this, &QtQuickWebBannerItem::embedWebView);
        return;
    }
    m_surface->winId();
    QWindow* surfaceWindow = m_surface->windowHandle();
    if (surfaceWindow != nullptr && surfaceWindow->parent() != host) surfaceWindow->setParent(host);
    followItem();
}

void QtQuickWebBannerItem::followItem() {
    QWindow* surfaceWindow = m_surface->windowHandle();
    if (surfaceWindow == nullptr || surfaceWindow->parent() == nullptr) return;
    m_surface->setGeometry(viewFrame());
    const bool shown = isVisible() && window() != nullptr && window()->isVisible();
    m_surface->setVisible(shown);
}

bool QtQuickWebBannerItem::eventFilter(QObject* watched, QEvent* event) {
    if (m_view) followItem();
    return QQuickItem::eventFilter(watched, event);
}

void QtQuickWebBannerItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemParentHasChanged) {
        watchAncestors();
        if (m_view) embedWebView();
    }
    if (m_view) followItem();
}

void QtQuickWebBannerItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (m_view) followItem();
}

}  // namespace scl
}  // namespace Poker
