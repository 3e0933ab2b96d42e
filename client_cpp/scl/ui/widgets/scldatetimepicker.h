#pragma once

// The widget date-time picker: a QDateTimeEdit with an optional calendar popup.

#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QProxyStyle>

#include "scl/ui/idatetimepicker.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetDateTimePicker : public CDateTimePickerImpl<CWidgetControl> {
public:
    CWidgetDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind);
    ~CWidgetDateTimePicker() override;

    tvl::base::CStringUtf8 getDateFormatted() const override;
    tvl::base::CStringUtf8 getDate() const override;
    tvl::base::CStringUtf8 getTimeFormatted() const override;
    tvl::base::CStringUtf8 getTime() const override;
    tvl::base::CStringUtf8 getDateTimeFormatted() const override;
    tvl::base::CStringUtf8 getDateTime() const override;
    tvl::base::CStringUtf8 getDateTimeUtc() const override;
    void setDate(const QDate& date) override;
    void setTime(const QTime& time) override;
    void setDateTime(const QDateTime& dateTime) override;
    void setDisplayFormat(bool calendarPopup, const tvl::base::CStringUtf8& format) override;
    void setFont(const CFont& font) override;
    // The skin's "calendar-style-sheet" for the popup calendar (after create):
    // the grid shows exactly when the text has "gridline-color:".
    void setCalendarStyleSheet(const tvl::base::CStringUtf8& text);

protected:
    void createControl(IWindow* parent, std::uint32_t flags, int ctrlId) override;

private:
    QDateTimeEdit* edit() const;
};

class QtCustomCalendarProxyStyle;

class QtCustomDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    QtCustomDateTimePicker(IDateTimePicker* owner, QWidget* parent);
    ~QtCustomDateTimePicker() override;
    void detachOwner() { m_owner = nullptr; }
    // Gives the popup calendar the picker's proxy style (made on first use).
    void updateCalendarStyle();
    QtCustomCalendarProxyStyle* calendarStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onDateTimeChanged(const QDateTime& value);
    void onDateChanged(const QDate& value);
    void onTimeChanged(const QTime& value);

private:
    IDateTimePicker* m_owner;
    QtCustomCalendarProxyStyle* m_style = nullptr;
};

// The style of calendars: a faint focus frame instead of the platform's, and
// for a picker's popup the month arrows drawn as glyphs in the buttons' font
// and colours.
class QtCustomCalendarProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit QtCustomCalendarProxyStyle(IDateTimePicker* owner);
    // The owner-less instance shared by the standalone calendars.
    static QtCustomCalendarProxyStyle* sharedInstance();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    IDateTimePicker* m_owner;
};

}  // namespace scl
}  // namespace Poker
