#include "scl/private/Quick/QtQuickDateTimePicker.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/ui/idatetimepicker.h"

namespace Poker {
namespace scl {

QQmlComponent* QtQuickDateTimePicker::s_component = nullptr;

namespace detail_quickpicker {

QQuickItem* findNamed(QQuickItem* root, const QString& name) {
    if (root == nullptr) return nullptr;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

QStringList numbers(int from, int to, int width) {
    QStringList list;
    for (int i = from; i <= to; ++i) list.append(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return list;
}

}  // namespace detail_quickpicker

QtQuickDateTimePicker::QtQuickDateTimePicker(IDateTimePicker* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_picker(owner) {}

bool QtQuickDateTimePicker::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    if (!createComponentItem(parent, s_component)) return false;
    rebuildLists();
    return true;
}

QQuickItem* QtQuickDateTimePicker::contentItem() const {
    if (m_item.isNull()) return nullptr;
    return m_item->property("contentItem").value<QQuickItem*>();
}

QQuickItem* QtQuickDateTimePicker::tumbler(const char* name) const {
    if (m_item.isNull()) return nullptr;
    // The popup's content is not in the item tree until it opens: search its objects.
    auto* found = m_item->findChild<QQuickItem*>(QString::fromLatin1(name));
    return found != nullptr ? found : detail_quickpicker::findNamed(m_item.data(), QString::fromLatin1(name));
}

void QtQuickDateTimePicker::rebuildLists() {
    m_days = detail_quickpicker::numbers(1, 31, 2);
    m_months.clear();
    const QLocale locale;
    for (int month = 1; month <= 12; ++month) m_months.append(locale.monthName(month, QLocale::ShortFormat));
    const int year = QDate::currentDate().year();
    m_years = detail_quickpicker::numbers(year - 100, year + 10, 4);
    const bool twelveHours = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
    m_hours = twelveHours ? detail_quickpicker::numbers(1, 12, 2) : detail_quickpicker::numbers(0, 23, 2);
    m_minutes = detail_quickpicker::numbers(0, 59, 2);
    m_amPm = QStringList{locale.amText(), locale.pmText()};
    const bool withDate = m_picker->m_kind != IDateTimePicker::dkTime;
    const bool withTime = m_picker->m_kind != IDateTimePicker::dkDate;
    struct CList {
        const char* name;
        const QStringList* model;
        bool shown;
    };
    const CList lists[] = {
        {"dayTumbler", &m_days, withDate},      {"monthTumbler", &m_months, withDate},
        {"yearTumbler", &m_years, withDate},    {"dateTumbler", nullptr, false},
        {"hourTumbler", &m_hours, withTime},    {"minsTumbler", &m_minutes, withTime},
        {"amPmTumbler", &m_amPm, withTime && twelveHours},
    };
    for (const CList& list : lists) {
        QQuickItem* item = tumbler(list.name);
        if (item == nullptr) continue;
        item->setProperty("model", list.model != nullptr ? QVariant(*list.model) : QVariant(QStringList()));
        item->setVisible(list.shown);
    }
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    const QDateTime value = item->property("date").toDateTime();
    auto select = [&](const char* name, int index) {
        if (QQuickItem* t = tumbler(name)) t->setProperty("currentIndex", index);
    };
    select("dayTumbler", value.date().day() - 1);
    select("monthTumbler", value.date().month() - 1);
    select("yearTumbler", value.date().year() - (year - 100));
    const int hour = value.time().hour();
    select("hourTumbler", twelveHours ? (hour % 12 == 0 ? 11 : hour % 12 - 1) : hour);
    select("minsTumbler", value.time().minute());
    select("amPmTumbler", hour >= 12 ? 1 : 0);
}

void QtQuickDateTimePicker::onPopupClosed() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    auto index = [&](const char* name) {
        QQuickItem* t = tumbler(name);
        return t != nullptr ? t->property("currentIndex").toInt() : 0;
    };
    const QDateTime old = item->property("date").toDateTime();
    QDate date = old.date();
    QTime time = old.time();
    if (m_picker->m_kind != IDateTimePicker::dkTime) {
        const int year = m_years.value(index("yearTumbler")).toInt();
        const QDate picked(year, index("monthTumbler") + 1, 1);
        date = QDate(year, picked.month(), qMin(index("dayTumbler") + 1, picked.daysInMonth()));
    }
    if (m_picker->m_kind != IDateTimePicker::dkDate) {
        int hour = m_hours.value(index("hourTumbler")).toInt();
        if (m_hours.size() == 12) hour = hour % 12 + (index("amPmTumbler") == 1 ? 12 : 0);
        time = QTime(hour, index("minsTumbler"), time.second());
    }
    const QDateTime value(date, time);
    if (value == old) return;
    m_picker->setDateTime(value);
    if (m_picker->m_eventProcessor == nullptr) return;
    if (date != old.date()) m_picker->m_eventProcessor->dateChanged(m_picker);
    if (time != old.time()) m_picker->m_eventProcessor->timeChanged(m_picker);
    m_picker->m_eventProcessor->dateTimeChanged(m_picker);
}

void QtQuickDateTimePicker::updateItem() {
    if (!m_item.isNull()) m_item->setOpacity((m_control->hitTest() & htDisabled) != 0 ? 144.0 / 255.0 : 1.0);
}

}  // namespace scl
}  // namespace Poker
