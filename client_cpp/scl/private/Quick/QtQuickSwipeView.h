#pragma once

// The QtQuickControl of the QML swipe view: it makes the QtQuickSwipeView
// item (a Label with a SwipeView "view" and a PageIndicator "pageIndicator")
// and publishes its background and the custom indicator's images.

#include <QtCore/QPointer>

#include "scl/private/Quick/QtQuickControl.h"

class QQmlComponent;

namespace Poker {
namespace scl {

class ISwipeView;

class QtQuickSwipeView : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickSwipeView(ISwipeView* owner);

    bool createItem(QObject* parent) override;
    void updateItem() override;
    QQuickItem* view() const;
    QQuickItem* indicator() const;

private:
    ISwipeView* m_swipeView;
    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_indicator;
    static QQmlComponent* s_component;
};

}  // namespace scl
}  // namespace Poker
