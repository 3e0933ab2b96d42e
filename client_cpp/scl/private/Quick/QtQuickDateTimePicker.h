#pragma once

// The QtQuickControl of the QML date-time picker: a Button showing the value,
// whose popup of tumblers picks the parts of the value; the lists of the
// tumblers are built here and the choice is written back to "date" when the
// popup closes.

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include "scl/private/Quick/QtQuickControl.h"

class QQmlComponent;

namespace Poker {
namespace scl {

class IDateTimePicker;

class QtQuickDateTimePicker : public QtQuickControl {
    Q_OBJECT
public:
    explicit QtQuickDateTimePicker(IDateTimePicker* owner);

    bool createItem(QObject* parent) override;
    void updateItem() override;
    QQuickItem* contentItem() const;
    // Clears the cached lists and gives every tumbler its model again.
    void rebuildLists();
    QQuickItem* tumbler(const char* name) const;

    Q_INVOKABLE void onPopupClosed();

private:
    IDateTimePicker* m_picker;
    QStringList m_days;
    QStringList m_months;
    QStringList m_years;
    QStringList m_hours;
    QStringList m_minutes;
    QStringList m_amPm;
    static QQmlComponent* s_component;
};

}  // namespace scl
}  // namespace Poker
