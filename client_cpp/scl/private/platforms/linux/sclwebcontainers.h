#pragma once

// The containers that stand where a banner sits on a form and show the web
// view that the host (sclwebhost.h) has made active: a widget for widget
// forms, a Qt Quick item for QML forms; the view follows the container's
// place, size and visibility.

#include <QtQuick/QQuickItem>
#include <QtWidgets/QWidget>

#include "scl/private/platforms/linux/sclwebhost.h"

class QVBoxLayout;

namespace Poker {
namespace scl {

class QtWebBannerWidget : public QWidget, public QtWebHost {
    Q_OBJECT
public:
    QtWebBannerWidget(IWebHostClient* client, QWidget* parent);
    ~QtWebBannerWidget() override;

    QSize hostSize() const override;
    bool isHostHidden() const override;
    void showHost() override;
    void hideHost() override;
    QWebEngineView* nativeView() const override;
    bool setNativeView(QWebEngineView* view) override;
    QWidget* viewParent() const override;

private:
    QVBoxLayout* m_layout;
    QPointer<QWebEngineView> m_view;
};

// The Qt Quick container: the web views live in a frameless widget whose
// native window is made a child of the item's Qt Quick window and is kept
// over the item's place. The item's dynamic property "hidden" is true while
// the host hid it.
class QtQuickWebBannerItem : public QQuickItem, public QtWebHost {
    Q_OBJECT
public:
    QtQuickWebBannerItem(IWebHostClient* client, QQuickItem* parent);
    ~QtQuickWebBannerItem() override;

    QSize hostSize() const override;
    bool isHostHidden() const override;
    void showHost() override;
    void hideHost() override;
    QWebEngineView* nativeView() const override;
    bool setNativeView(QWebEngineView* view) override;
    QWidget* viewParent() const override;

    // The rectangle the views cover, in the coordinates of the item's window.
    QRect viewFrame() const;

public slots:
    void embedWebView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watchAncestors();
    void unwatchAncestors();
    void followItem();

    std::unique_ptr<QWidget> m_surface;
    QVBoxLayout* m_layout;
    QPointer<QWebEngineView> m_view;
    QList<QPointer<QObject>> m_watched;
};

}  // namespace scl
}  // namespace Poker
