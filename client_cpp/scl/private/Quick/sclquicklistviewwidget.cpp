#include "scl/private/Quick/sclquicklistviewwidget.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>

namespace Poker {
namespace scl {

QtQuickListViewWidget::QtQuickListViewWidget(ITouchedListView* listControl, QWidget* parent)
    : QQuickWidget(QtQuickControl::sharedEngine(), parent), m_listView(listControl) {
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    if (m_listView.createItem(nullptr) && m_listView.item() != nullptr) {
        connect(this, SIGNAL(statusChanged(QQuickWidget::Status)), this,
                SLOT(onStatusChanged(QQuickWidget::Status)));
        setContent(QUrl(), m_listView.sharedComponent(), m_listView.item());
    }
}

QtQuickListViewWidget::~QtQuickListViewWidget() {
    disconnect(this, nullptr, this, nullptr);
}

void QtQuickListViewWidget::onStatusChanged(QQuickWidget::Status status) {
    if (status == QQuickWidget::Ready) return;
    const QMetaEnum statusEnum = QMetaEnum::fromType<QQuickWidget::Status>();
    QtQuickControl::logDebug(QStringLiteral("QtQuickListViewWidget %1 status %2")
                                 .arg(QString::number(reinterpret_cast<quintptr>(this), 16),
                                      QString::fromLatin1(statusEnum.valueToKey(status))));
}

}  // namespace scl
}  // namespace Poker
