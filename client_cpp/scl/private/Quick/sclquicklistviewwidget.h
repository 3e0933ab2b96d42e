#pragma once

// Hosts the QML touch list in a widget, for forms built over Qt widgets that
// ask for the QML list: the list item's object becomes the widget's root.

#include <QtQuickWidgets/QQuickWidget>

#include "scl/private/Quick/sclquicklistview.h"

namespace Poker {
namespace scl {

class ITouchedListView;

class QtQuickListViewWidget : public QQuickWidget {
    Q_OBJECT
public:
    QtQuickListViewWidget(ITouchedListView* listControl, QWidget* parent);
    ~QtQuickListViewWidget() override;

    // The list item; forward list operations to it only while hasList() holds.
    QtQuickListView m_listView;
    bool hasList() const { return m_listView.item() != nullptr; }

private slots:
    void onStatusChanged(QQuickWidget::Status status);
};

}  // namespace scl
}  // namespace Poker
