#pragma once
// UTC date-time texts of the layout "YYYY-MM-DD HH:MM:SS" and the operations
// around them: strict parsing, formatting, moving, differences, the current
// time and a replaceable time source.

#include <cstdint>
#include <ctime>
#include <memory>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

// The text that stands for "no date": "0000-00-00 00:00:00".
const tvl::base::CStringUtf8& nullDateTimeString();
tvl::base::CStringUtf8 zeroDateTime();

// Parses a date-time text into `record` (cleared first) and normalises it, so
// that an hour, minute or second beyond its range carries into the next unit.
// The null text gives the all-zero record. Throws tvl::base::ELogicError
// "Wrong date time format: <text>" for anything else that is not a valid text.
std::tm& dateTimeStringToTm(std::tm& record, const tvl::base::CStringUtf8& text);
// Formats a record; the all-zero record gives the null text.
tvl::base::CStringUtf8 tmToDateTimeString(const std::tm& record);

// Moves a text by a duration. The null text, or an instant the C library
// cannot convert, gives the null text. A malformed text throws as the parse.
tvl::base::CStringUtf8 dateTimeAdd(const tvl::base::CStringUtf8& text, std::int64_t seconds);
tvl::base::CStringUtf8 dateTimeAddSeconds(const tvl::base::CStringUtf8& text, std::int32_t seconds);
tvl::base::CStringUtf8 dateTimeAddHours(const tvl::base::CStringUtf8& text, std::int64_t hours);
// Move the text in place by whole seconds of the duration (cut toward zero).
tvl::base::CStringUtf8& dateTimeAddMs(tvl::base::CStringUtf8& text, std::int64_t milliseconds);
tvl::base::CStringUtf8& dateTimeSubtractMs(tvl::base::CStringUtf8& text, std::int64_t milliseconds);

// a minus b in seconds, cut to the low 32 bits. A text the C library cannot
// convert throws tvl::base::EInvalidArgument "timeDiff wrong argument: <text>".
std::int32_t timeDiff(const tvl::base::CStringUtf8& a, const tvl::base::CStringUtf8& b);
// timeDiff in milliseconds (always a whole number of seconds).
std::int64_t timeDiffMs(const tvl::base::CStringUtf8& a, const tvl::base::CStringUtf8& b);

// The current UTC time: from g_timeSource when one is installed, else from
// the system clock.
tvl::base::CStringUtf8 utcNowAsString();
tvl::base::CStringUtf8 systemUtcNowAsString();
tvl::base::CStringUtf8 nowDateTime();

// "M:SS" for count-downs ("%d:%.2d"; 125 gives "2:05").
tvl::base::CStringUtf8 secondsToMinutesString(std::int32_t seconds);

// Decimal value of the first `count` characters; -1 when one is not a digit,
// 0 when the count is below 1.
int parseDecimalDigits(const char* chars, int count);
bool isLeapYear(std::uint16_t year);
bool isValidDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// A record holding only hour, minute and second of the count.
std::tm secondsToTm(std::int32_t seconds);
std::int32_t tmToSeconds(const std::tm& record);

// The C library's `timezone` (seconds west of UTC of local standard time) and
// whether its `daylight` is set.
long getTimezone();
bool isDaylight();

// A clock that stands still unless advanced.
class FakeTimeSource {
public:
    // An empty text starts the clock at the current system time.
    explicit FakeTimeSource(const tvl::base::CStringUtf8& now);
    virtual ~FakeTimeSource();

    virtual const tvl::base::CStringUtf8& utcNow() const;
    virtual std::int64_t getZero() const;
    virtual void advance(std::int32_t seconds);

private:
    tvl::base::CStringUtf8 m_now;
};

// When set, utcNowAsString reads the time from this source. The program never
// sets it; tests do, to drive time-dependent code.
extern std::unique_ptr<FakeTimeSource> g_timeSource;

}  // namespace Poker
