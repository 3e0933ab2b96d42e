#pragma once

// The widget date-time picker: a QDateTimeEdit with an optional calendar popup.

#include <QtWidgets/QDateTimeEdit>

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

protected:
    void createControl(IWindow* parent, std::uint32_t flags, int ctrlId) override;

private:
    QDateTimeEdit* edit() const;
};

class QtCustomDateTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    QtCustomDateTimeEdit(IDateTimePicker* owner, QWidget* parent);
    ~QtCustomDateTimeEdit() override;
    void detachOwner() { m_owner = nullptr; }

private slots:
    void onDateTimeChanged(const QDateTime& value);
    void onDateChanged(const QDate& value);
    void onTimeChanged(const QTime& value);

private:
    IDateTimePicker* m_owner;
};

}  // namespace scl
}  // namespace Poker
