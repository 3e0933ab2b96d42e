#pragma once

// The containers that stand where a banner sits on a form and show the web
// view that the host (sclwebhost.h) has made active: a widget for widget
// forms; the view follows the container's place, size and visibility.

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

}  // namespace scl
}  // namespace Poker
