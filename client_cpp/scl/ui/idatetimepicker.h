#pragma once

// The control for entering a date, a time or both. The value lives in the
// native control; the interface reads and writes it as Qt values or fixed
// ISO texts, shows it in formats derived from the system locale and reads the
// server's UTC texts as local time.

#include <cstdint>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

class QDate;
class QDateTime;
class QTime;

namespace Poker {
namespace scl {

class CFont;
class IDateTimePicker;

class IDateTimePickerEvents {
public:
    virtual void dateTimeChanged(IDateTimePicker* picker);
    virtual void dateChanged(IDateTimePicker* picker);
    virtual void timeChanged(IDateTimePicker* picker);

protected:
    ~IDateTimePickerEvents() = default;
};

class IDateTimePicker : public CControlBitmap {
public:
    enum EKind : std::uint32_t { dkTime = 0, dkDate = 1, dkDateTime = 2 };

    std::uint32_t m_kind;
    IDateTimePickerEvents* m_eventProcessor;
    tvl::base::CStringUtf8 m_dateFormat;
    tvl::base::CStringUtf8 m_timeFormat;
    tvl::base::CStringUtf8 m_dateTimeFormat;

    IDateTimePicker(IDateTimePickerEvents* events, std::uint32_t kind);
    ~IDateTimePicker() override;

    static IDateTimePicker* createInstance(int uiKind, IDateTimePickerEvents* events, unsigned kind);

    // Builds the control's widget or item under the parent, or re-skins it,
    // with the position, font, style flags and control id.
    virtual void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                           int ctrlId);
    // The same, for code that builds the control without a skin node.
    void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags, int ctrlId) {
        applySkin(parent, position, font, flags, ctrlId);
    }
    virtual tvl::base::CStringUtf8 getDateFormatted() const = 0;
    virtual tvl::base::CStringUtf8 getDate() const = 0;
    virtual tvl::base::CStringUtf8 getTimeFormatted() const = 0;
    virtual tvl::base::CStringUtf8 getTime() const = 0;
    virtual tvl::base::CStringUtf8 getDateTimeFormatted() const = 0;
    virtual tvl::base::CStringUtf8 getDateTime() const = 0;
    virtual tvl::base::CStringUtf8 getDateTimeUtc() const = 0;
    virtual void setDate(const QDate& date) = 0;
    virtual void setTime(const QTime& time) = 0;
    virtual void setDateTime(const QDateTime& dateTime) = 0;
    virtual void setDisplayFormat(bool calendarPopup, const tvl::base::CStringUtf8& format) = 0;

    void setKind(unsigned kind);
    void setDateFormat(const tvl::base::CStringUtf8& hint);
    void setTimeFormat(const tvl::base::CStringUtf8& hint);
    bool setDateFromUtcText(const tvl::base::CStringUtf8& text);
    bool setTimeFromUtcText(const tvl::base::CStringUtf8& text);
    bool setValueFromUtcText(const tvl::base::CStringUtf8& text);
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);
    bool setDay(int day, int month, int year);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setYear(const tvl::base::CStringUtf8& text);
    bool setMonth(const tvl::base::CStringUtf8& text);
    bool setDay(const tvl::base::CStringUtf8& text);
    bool setHour(const tvl::base::CStringUtf8& text);
    bool setMinute(const tvl::base::CStringUtf8& text);
    bool setSecond(const tvl::base::CStringUtf8& text);

protected:
    virtual void createControl(IWindow* parent, std::uint32_t flags, int ctrlId) = 0;
    void applyDisplayFormat();
    IControl& pickerControl() const;
    bool changeDate(int year, int month, int day);
    bool changeTime(int hour, int minute, int second);
    bool pickerGetControlSize(CSize& size);
    void restoreValue(const tvl::base::CStringUtf8& text);
};

template <class B>
class CDateTimePickerImpl : public IDateTimePicker, public B {
public:
    CDateTimePickerImpl(IDateTimePickerEvents* events, std::uint32_t kind) : IDateTimePicker(events, kind) {}

    TSavedParams saveParams(std::uint32_t flags) override {
        const tvl::base::CStringUtf8 value = B::isWindow() ? getDateTime() : tvl::base::CStringUtf8();
        TSavedParams params = B::saveParams(flags);
        if (!params.empty()) params.emplace_front(value);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        tvl::base::CStringUtf8 value;
        if (!params.empty()) value = B::template takeFrontSavedParam<tvl::base::CStringUtf8>(params);
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (!B::isWindow()) return;
        if (!value.empty() && value != getDateTime()) restoreValue(value);
        applyDisplayFormat();
    }
    bool getControlSize(CSize& size) override { return pickerGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
