#include "scl/ui/idatetimepicker.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/scldatetimepicker.h"
#include "scl/ui/quick/sclquickdatetimepicker.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_datetimepicker {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

// Replaces the run of `letter` in the format by `count` of them.
QString widenRun(const QString& format, QChar letter, int count) {
    const int at = format.indexOf(letter);
    if (at < 0) return format;
    int end = at;
    while (end < format.size() && format[end] == letter) ++end;
    return format.left(at) + QString(count, letter) + format.mid(end);
}

bool parseNumber(const CStringUtf8& text, int& value) {
    try {
        value = text.toInt32(10);
        return true;
    } catch (const tvl::base::EConversionException&) {
        return false;
    }
}

// A setter of one field from its text: false when the text is no number.
template <class TSetter>
bool setNumberText(const CStringUtf8& text, TSetter setter) {
    int value = 0;
    return parseNumber(text, value) && setter(value);
}

}  // namespace detail_datetimepicker

void IDateTimePickerEvents::dateTimeChanged(IDateTimePicker*) {}
void IDateTimePickerEvents::dateChanged(IDateTimePicker*) {}
void IDateTimePickerEvents::timeChanged(IDateTimePicker*) {}

IDateTimePicker::IDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind)
    : m_kind(kind), m_eventProcessor(events) {
    const QLocale locale;
    m_dateFormat = Poker::common::fromQString(locale.dateFormat(QLocale::ShortFormat));
    m_timeFormat = Poker::common::fromQString(locale.timeFormat(QLocale::LongFormat));
    m_dateTimeFormat = m_dateFormat;
    m_dateTimeFormat.append(" ");
    m_dateTimeFormat.append(m_timeFormat);
    SCL_ASSERT(m_eventProcessor != nullptr, "IDateTimePicker", "m_eventProcessor != NULL");
}

IDateTimePicker::~IDateTimePicker() = default;

IDateTimePicker* IDateTimePicker::createInstance(int uiKind, IDateTimePickerEvents* events, unsigned kind) {
    if (uiKind == 0) return new CWidgetDateTimePicker(events, kind);
    if (uiKind == 1) return new CQuickDateTimePicker(events, kind);
    return nullptr;
}

IControl& IDateTimePicker::pickerControl() const { return CTRL(*const_cast<IDateTimePicker*>(this)); }

void IDateTimePicker::applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                                int ctrlId) {
    pickerControl().m_defaultDrawing = m_images.isEmpty();
    createControl(parent, flags, ctrlId);
    IWindow& window = WIN(*this);
    if (!window.isWindow()) return;
    applyDisplayFormat();
    window.setFont(font);
    pickerControl().setPosition(position);
}

void IDateTimePicker::applyDisplayFormat() {
    if (!WIN(*this).isWindow()) return;
    switch (m_kind) {
        case dkDateTime:
            setDisplayFormat(true, m_dateTimeFormat);
            break;
        case dkDate:
            setDisplayFormat(true, m_dateFormat);
            break;
        case dkTime:
            setDisplayFormat(false, m_timeFormat);
            break;
        default:
            setDisplayFormat(true, CStringUtf8());
            break;
    }
}

void IDateTimePicker::setKind(unsigned kind) {
    m_kind = kind;
    applyDisplayFormat();
}

void IDateTimePicker::setDateFormat(const CStringUtf8& hint) {
    const QString h = detail_datetimepicker::toQ(hint);
    const int hintMonths = h.count(QLatin1Char('M'));
    const int hintYears = h.count(QLatin1Char('y'));
    const QLocale locale;
    QString format = locale.dateFormat(hintMonths < 3 ? QLocale::ShortFormat : QLocale::LongFormat);
    if (!h.isEmpty() && hintYears >= 4 && format.count(QLatin1Char('y')) < 4) {
        format = detail_datetimepicker::widenRun(format, QLatin1Char('y'), hintYears);
        format.replace(QStringLiteral("yyyyy"), QStringLiteral("yyyy"));
    }
    if (!h.isEmpty() && format.count(QLatin1Char('M')) != hintMonths) {
        format = detail_datetimepicker::widenRun(format, QLatin1Char('M'), hintMonths);
    }
    m_dateFormat = Poker::common::fromQString(format);
    m_dateTimeFormat = m_dateFormat;
    m_dateTimeFormat.append(" ");
    m_dateTimeFormat.append(m_timeFormat);
    applyDisplayFormat();
}

void IDateTimePicker::setTimeFormat(const CStringUtf8& hint) {
    const QString h = detail_datetimepicker::toQ(hint);
    const QLocale locale;
    const bool shortFormat = !h.isEmpty() && !h.contains(QStringLiteral("ss"));
    m_timeFormat = Poker::common::fromQString(locale.timeFormat(shortFormat ? QLocale::ShortFormat : QLocale::LongFormat));
    m_dateTimeFormat = m_dateFormat;
    m_dateTimeFormat.append(" ");
    m_dateTimeFormat.append(m_timeFormat);
    applyDisplayFormat();
}

namespace detail_datetimepicker {

QDateTime utcToLocal(const CStringUtf8& text) {
    QDateTime value = QDateTime::fromString(toQ(text), Qt::ISODate);
    if (!value.isValid()) return value;
    value.setTimeSpec(Qt::UTC);
    return value.toLocalTime();
}

}  // namespace detail_datetimepicker

bool IDateTimePicker::setDateFromUtcText(const CStringUtf8& text) {
    const QDateTime value = detail_datetimepicker::utcToLocal(text);
    if (!value.isValid()) return false;
    setDate(value.date());
    return true;
}

bool IDateTimePicker::setTimeFromUtcText(const CStringUtf8& text) {
    const QDateTime value = detail_datetimepicker::utcToLocal(text);
    if (!value.isValid()) return false;
    setTime(value.time());
    return true;
}

bool IDateTimePicker::setValueFromUtcText(const CStringUtf8& text) {
    const QDateTime value = detail_datetimepicker::utcToLocal(text);
    if (!value.isValid()) return false;
    if (m_kind == dkTime) {
        setTime(value.time());
    } else if (m_kind == dkDate) {
        setDate(value.date());
    } else {
        setDateTime(value);
    }
    return true;
}

void IDateTimePicker::restoreValue(const CStringUtf8& text) {
    // The carried text is the local value in the fixed format; it is read
    // back as local time, so saving, comparing and restoring agree.
    const QDateTime value = QDateTime::fromString(detail_datetimepicker::toQ(text), Qt::ISODate);
    if (!value.isValid()) return;
    if (m_kind == dkTime) {
        setTime(value.time());
    } else if (m_kind == dkDate) {
        setDate(value.date());
    } else {
        setDateTime(value);
    }
}

bool IDateTimePicker::changeDate(int year, int month, int day) {
    if (m_kind != dkDate && m_kind != dkDateTime) return false;
    const CStringUtf8 text = m_kind == dkDateTime ? getDateTime() : getDate();
    QDateTime current = QDateTime::fromString(detail_datetimepicker::toQ(text), Qt::ISODate);
    if (!current.isValid()) {
        const QDate date = QDate::fromString(detail_datetimepicker::toQ(text), Qt::ISODate);
        if (!date.isValid()) return false;
        current = QDateTime(date, QTime(0, 0));
    }
    const QDate old = current.date();
    const QDate changed(year < 0 ? old.year() : year, month < 0 ? old.month() : month, day < 0 ? old.day() : day);
    if (!changed.isValid()) return false;
    if (m_kind == dkDateTime) {
        setDateTime(QDateTime(changed, current.time()));
    } else {
        setDate(changed);
    }
    return true;
}

bool IDateTimePicker::changeTime(int hour, int minute, int second) {
    if (m_kind != dkTime && m_kind != dkDateTime) return false;
    const CStringUtf8 text = m_kind == dkDateTime ? getDateTime() : getTime();
    QDateTime current;
    if (m_kind == dkDateTime) {
        current = QDateTime::fromString(detail_datetimepicker::toQ(text), Qt::ISODate);
    } else {
        const QTime time = QTime::fromString(detail_datetimepicker::toQ(text), Qt::ISODate);
        if (time.isValid()) current = QDateTime(QDate(2000, 1, 1), time);
    }
    if (!current.isValid()) return false;
    const QTime old = current.time();
    const QTime changed(hour < 0 ? old.hour() : hour, minute < 0 ? old.minute() : minute,
                        second < 0 ? old.second() : second, 0);
    if (!changed.isValid()) return false;
    if (m_kind == dkDateTime) {
        setDateTime(QDateTime(current.date(), changed));
    } else {
        setTime(changed);
    }
    return true;
}

bool IDateTimePicker::setYear(int year) { return changeDate(year, -1, -1); }
bool IDateTimePicker::setMonth(int month) { return changeDate(-1, month, -1); }
bool IDateTimePicker::setDay(int day) { return changeDate(-1, -1, day); }

bool IDateTimePicker::setDay(int day, int month, int year) {
    const QDate first(year, month, 1);
    if (!first.isValid()) return false;
    const int clamped = day < 1 ? 1 : (day > first.daysInMonth() ? first.daysInMonth() : day);
    if (m_kind == dkDate) {
        setDate(QDate(year, month, clamped));
        return true;
    }
    if (m_kind != dkDateTime) return false;
    const QDateTime current = QDateTime::fromString(detail_datetimepicker::toQ(getDateTime()), Qt::ISODate);
    if (!current.isValid()) return false;
    const QDate changed(current.date().year(), current.date().month(), clamped);
    if (!changed.isValid()) return false;
    setDateTime(QDateTime(changed, current.time()));
    return true;
}

bool IDateTimePicker::setHour(int hour) { return changeTime(hour, -1, -1); }
bool IDateTimePicker::setMinute(int minute) { return changeTime(-1, minute, -1); }
bool IDateTimePicker::setSecond(int second) { return changeTime(-1, -1, second); }

bool IDateTimePicker::setYear(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setYear(value); });
}
bool IDateTimePicker::setMonth(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setMonth(value); });
}
bool IDateTimePicker::setDay(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setDay(value); });
}
bool IDateTimePicker::setHour(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setHour(value); });
}
bool IDateTimePicker::setMinute(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setMinute(value); });
}
bool IDateTimePicker::setSecond(const CStringUtf8& text) {
    return detail_datetimepicker::setNumberText(text, [this](int value) { return setSecond(value); });
}

bool IDateTimePicker::pickerGetControlSize(CSize& size) { return pickerControl().framedCellControlSize(m_images, size); }

}  // namespace scl
}  // namespace Poker
