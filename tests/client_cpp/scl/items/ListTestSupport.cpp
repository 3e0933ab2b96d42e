#include "ListTestSupport.h"

#include <QtCore/QMetaObject>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

namespace itemstest {

QObject* findNamed(QObject* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findNamed(child, name)) return found;
        }
    }
    for (QObject* child : root->children()) {
        if (QObject* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

QQuickItem* cellOfRow(QQuickItem* rowItem, int position, const QString& name) {
    std::vector<QQuickItem*> cells;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (child->objectName() == name) {
                cells.push_back(child);
            } else {
                walk(child);
            }
        }
    };
    walk(rowItem);
    for (QQuickItem* cell : cells) {
        if (cell->property("subIndex").toInt() == position) return cell;
    }
    return nullptr;
}

void settle(int ms) { QTest::qWait(ms); }

}  // namespace itemstest
