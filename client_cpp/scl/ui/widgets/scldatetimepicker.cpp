#include "scl/ui/widgets/scldatetimepicker.h"

#include <QtWidgets/QCalendarWidget>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_scldatetimepicker {

class CBlock {
public:
    explicit CBlock(QObject* object) : m_object(object), m_old(object->blockSignals(true)) {}
    ~CBlock() { m_object->blockSignals(m_old); }

private:
    QObject* m_object;
    bool m_old;
};

CStringUtf8 isoText(const QDateTime& value) {
    QString text = value.toString(Qt::ISODate);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    if (text.endsWith(QLatin1Char('Z'))) text.chop(1);
    return Poker::common::fromQString(text);
}

}  // namespace detail_scldatetimepicker

CWidgetDateTimePicker::CWidgetDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind)
    : CDateTimePickerImpl<CWidgetControl>(events, kind) {}

CWidgetDateTimePicker::~CWidgetDateTimePicker() {
    if (isWindow()) {
        if (auto* widget = qobject_cast<QtCustomDateTimeEdit*>(qObject())) widget->detachOwner();
    }
}

QDateTimeEdit* CWidgetDateTimePicker::edit() const { return qobject_cast<QDateTimeEdit*>(qObject()); }

void CWidgetDateTimePicker::createControl(IWindow* parent, std::uint32_t flags, int ctrlId) {
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* widget = new QtCustomDateTimeEdit(this, parentWidget);
    postCreateControlAndRestoreParams(widget, ctrlId, params);
    if (isWindow()) widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CStringUtf8 CWidgetDateTimePicker::getDateFormatted() const {
    return Poker::common::fromQString(edit()->date().toString(Poker::common::toQString(m_dateFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getDate() const {
    return Poker::common::fromQString(edit()->date().toString(Qt::ISODate));
}
CStringUtf8 CWidgetDateTimePicker::getTimeFormatted() const {
    return Poker::common::fromQString(edit()->time().toString(Poker::common::toQString(m_timeFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getTime() const {
    return Poker::common::fromQString(edit()->time().toString(Qt::ISODate));
}
CStringUtf8 CWidgetDateTimePicker::getDateTimeFormatted() const {
    return Poker::common::fromQString(edit()->dateTime().toString(Poker::common::toQString(m_dateTimeFormat)));
}
CStringUtf8 CWidgetDateTimePicker::getDateTime() const {
    QDateTime value = edit()->dateTime();
    value.setTimeSpec(Qt::LocalTime);
    return detail_scldatetimepicker::isoText(QDateTime(value.date(), value.time()));
}
CStringUtf8 CWidgetDateTimePicker::getDateTimeUtc() const {
    const QDateTime local(edit()->date(), edit()->time(), Qt::LocalTime);
    return detail_scldatetimepicker::isoText(local.toUTC());
}

void CWidgetDateTimePicker::setDate(const QDate& date) {
    detail_scldatetimepicker::CBlock block(edit());
    edit()->setDate(date);
}

void CWidgetDateTimePicker::setTime(const QTime& time) {
    detail_scldatetimepicker::CBlock block(edit());
    edit()->setTime(time);
}

void CWidgetDateTimePicker::setDateTime(const QDateTime& dateTime) {
    detail_scldatetimepicker::CBlock block(edit());
    edit()->setDateTime(dateTime);
}

void CWidgetDateTimePicker::setDisplayFormat(bool calendarPopup, const CStringUtf8& format) {
    edit()->setCalendarPopup(calendarPopup);
    edit()->setDisplayFormat(Poker::common::toQString(format));
}

void CWidgetDateTimePicker::setFont(const CFont& font) {
    CDateTimePickerImpl<CWidgetControl>::setFont(font);
    if (isWindow() && edit()->calendarWidget() != nullptr) edit()->calendarWidget()->setFont(getFont().getQFont());
}

QtCustomDateTimeEdit::QtCustomDateTimeEdit(IDateTimePicker* owner, QWidget* parent)
    : QDateTimeEdit(parent), m_owner(owner) {
    connect(this, SIGNAL(dateTimeChanged(QDateTime)), this, SLOT(onDateTimeChanged(QDateTime)));
    connect(this, SIGNAL(dateChanged(QDate)), this, SLOT(onDateChanged(QDate)));
    connect(this, SIGNAL(timeChanged(QTime)), this, SLOT(onTimeChanged(QTime)));
}

QtCustomDateTimeEdit::~QtCustomDateTimeEdit() { disconnect(this, nullptr, this, nullptr); }

void QtCustomDateTimeEdit::onDateTimeChanged(const QDateTime&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->dateTimeChanged(m_owner);
}

void QtCustomDateTimeEdit::onDateChanged(const QDate&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->dateChanged(m_owner);
}

void QtCustomDateTimeEdit::onTimeChanged(const QTime&) {
    if (m_owner != nullptr) m_owner->m_eventProcessor->timeChanged(m_owner);
}

}  // namespace scl
}  // namespace Poker
