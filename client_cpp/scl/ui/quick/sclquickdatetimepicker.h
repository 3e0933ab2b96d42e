#pragma once

// The QML date-time picker: the value is the item's "date"; this class turns
// it into dates, times and texts in the picker's formats.

#include "scl/ui/idatetimepicker.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickDateTimePicker : public CDateTimePickerImpl<CQuickControl> {
public:
    CQuickDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind);
    ~CQuickDateTimePicker() override;

    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                   int ctrlId) override;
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
    void applyTextStyle() override;

protected:
    void createControl(IWindow* parent, std::uint32_t flags, int ctrlId) override;

private:
    QDateTime value() const;
    void showText(const QString& text);
};

}  // namespace scl
}  // namespace Poker
