#include "common/datetime/DateTime.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

std::unique_ptr<FakeTimeSource> g_timeSource;

namespace {

const char kNullText[] = "0000-00-00 00:00:00";
const std::size_t kTextSize = 19;
const std::uint16_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isNullText(const CStringUtf8& text) { return std::strcmp(text.c_str(), kNullText) == 0; }

[[noreturn]] void throwFormatError(const CStringUtf8& text)
{
    CStringUtf8 message("Wrong date time format: ");
    message += text;
    throw tvl::base::ELogicError(message);
}

bool isAllZero(const std::tm& r)
{
    return r.tm_sec == 0 && r.tm_min == 0 && r.tm_hour == 0 && r.tm_mday == 0 && r.tm_mon == 0 &&
           r.tm_year == 0 && r.tm_wday == 0 && r.tm_yday == 0 && r.tm_isdst == 0 && r.tm_gmtoff == 0 &&
           r.tm_zone == nullptr;
}

// Seconds since 1970 of a parsed record, read as UTC; -1 when the C library
// cannot convert it (which includes 1969-12-31 23:59:59).
std::int64_t toEpoch(std::tm record) { return static_cast<std::int64_t>(timegm(&record)); }

}  // namespace

const CStringUtf8& nullDateTimeString()
{
    static const CStringUtf8 text(kNullText);
    return text;
}

CStringUtf8 zeroDateTime() { return CStringUtf8(kNullText); }

int parseDecimalDigits(const char* chars, int count)
{
    if (count < 1) return 0;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = chars[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isLeapYear(std::uint16_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isValidDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (year == 0 || month == 0 || day == 0) return false;
    if (year < 1901 || month > 12) return false;
    std::uint16_t days = kDaysInMonth[month - 1];
    if (month == 2 && isLeapYear(year)) days = 29;
    return day <= days;
}

std::tm& dateTimeStringToTm(std::tm& record, const CStringUtf8& text)
{
    std::memset(&record, 0, sizeof record);
    if (isNullText(text)) return record;

    const char* s = text.c_str();
    if (text.size() != kTextSize || s[4] != '-' || s[7] != '-') throwFormatError(text);
    // Bytes 10, 13 and 16 are separators that are not examined.
    const int year = parseDecimalDigits(s + 0, 4);
    const int month = parseDecimalDigits(s + 5, 2);
    const int day = parseDecimalDigits(s + 8, 2);
    const int hour = parseDecimalDigits(s + 11, 2);
    const int minute = parseDecimalDigits(s + 14, 2);
    const int second = parseDecimalDigits(s + 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) throwFormatError(text);
    if (!isValidDate(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                     static_cast<std::uint16_t>(day)))
        throwFormatError(text);

    record.tm_year = year - 1900;
    record.tm_mon = month - 1;
    record.tm_mday = day;
    record.tm_hour = hour;
    record.tm_min = minute;
    record.tm_sec = second;
    record.tm_isdst = -1;
    // The text is UTC, so it is normalised by UTC rules: local rules would
    // move an hour that falls into a daylight-saving gap of the local zone.
    timegm(&record);
    return record;
}

CStringUtf8 tmToDateTimeString(const std::tm& record)
{
    if (isAllZero(record)) return zeroDateTime();
    const auto two = [](char* out, std::size_t size, int value) {
        std::snprintf(out, size, value <= 9 ? "0%d" : "%d", value);
    };
    char year[16], month[16], day[16], hour[16], minute[16], second[16];
    std::snprintf(year, sizeof year, "%d", record.tm_year + 1900);
    std::snprintf(month, sizeof month, record.tm_mon <= 8 ? "0%d" : "%d", record.tm_mon + 1);
    two(day, sizeof day, record.tm_mday);
    two(hour, sizeof hour, record.tm_hour);
    two(minute, sizeof minute, record.tm_min);
    two(second, sizeof second, record.tm_sec);
    char text[128];
    std::snprintf(text, sizeof text, "%s-%s-%s %s:%s:%s", year, month, day, hour, minute, second);
    return CStringUtf8(text);
}

CStringUtf8 dateTimeAdd(const CStringUtf8& text, std::int64_t seconds)
{
    if (isNullText(text)) return zeroDateTime();
    std::tm record;
    dateTimeStringToTm(record, text);
    const std::int64_t start = toEpoch(record);
    if (start == -1) return zeroDateTime();
    std::int64_t moved = 0;
    if (__builtin_add_overflow(start, seconds, &moved)) return zeroDateTime();
    const std::time_t instant = static_cast<std::time_t>(moved);
    std::tm result;
    if (gmtime_r(&instant, &result) == nullptr) return zeroDateTime();
    return tmToDateTimeString(result);
}

CStringUtf8 dateTimeAddSeconds(const CStringUtf8& text, std::int32_t seconds)
{
    return dateTimeAdd(text, static_cast<std::int64_t>(seconds));
}

CStringUtf8 dateTimeAddHours(const CStringUtf8& text, std::int64_t hours)
{
    std::int64_t seconds = 0;
    if (__builtin_mul_overflow(hours, std::int64_t{3600}, &seconds)) {
        // Still parse, so that a malformed text is reported as such.
        std::tm record;
        dateTimeStringToTm(record, text);
        return zeroDateTime();
    }
    return dateTimeAdd(text, seconds);
}

// Whole seconds of the duration, cut toward zero. Integer division gives the
// same seconds as truncating milliseconds / 1000.0 and keeps durations beyond
// the 32-bit range of seconds exact.
CStringUtf8& dateTimeAddMs(CStringUtf8& text, std::int64_t milliseconds)
{
    text = dateTimeAdd(text, milliseconds / 1000);
    return text;
}

CStringUtf8& dateTimeSubtractMs(CStringUtf8& text, std::int64_t milliseconds)
{
    text = dateTimeAdd(text, -(milliseconds / 1000));
    return text;
}

std::int32_t timeDiff(const CStringUtf8& a, const CStringUtf8& b)
{
    std::tm ra;
    std::tm rb;
    dateTimeStringToTm(ra, a);
    dateTimeStringToTm(rb, b);
    const std::int64_t ta = toEpoch(ra);
    const std::int64_t tb = toEpoch(rb);
    const auto wrongArgument = [](const CStringUtf8& text) {
        CStringUtf8 message("timeDiff wrong argument: ");
        message += text;
        throw tvl::base::EInvalidArgument(message);
    };
    if (ta == -1) wrongArgument(a);
    if (tb == -1) wrongArgument(b);
    const std::uint64_t diff = static_cast<std::uint64_t>(ta) - static_cast<std::uint64_t>(tb);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(diff & 0xFFFFFFFFu));
}

std::int64_t timeDiffMs(const CStringUtf8& a, const CStringUtf8& b)
{
    return static_cast<std::int64_t>(timeDiff(a, b)) * 1000;
}

CStringUtf8 systemUtcNowAsString()
{
    const std::time_t now = std::time(nullptr);
    std::tm record;
    if (gmtime_r(&now, &record) == nullptr)
        throw tvl::base::ELogicError("The call to gmtime_r in utcNowAsString() has failed.");
    return tmToDateTimeString(record);
}

CStringUtf8 utcNowAsString()
{
    if (const FakeTimeSource* source = g_timeSource.get()) return source->utcNow();
    return systemUtcNowAsString();
}

CStringUtf8 nowDateTime() { return utcNowAsString(); }

CStringUtf8 secondsToMinutesString(std::int32_t seconds)
{
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds - minutes * 60;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d:%.2d", minutes, rest);
    return CStringUtf8(buffer);
}

std::tm secondsToTm(std::int32_t seconds)
{
    std::tm record;
    std::memset(&record, 0, sizeof record);
    record.tm_hour = seconds / 3600;
    record.tm_min = (seconds - record.tm_hour * 3600) / 60;
    record.tm_sec = seconds - record.tm_hour * 3600 - record.tm_min * 60;
    return record;
}

std::int32_t tmToSeconds(const std::tm& record)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(record.tm_hour) * 3600u +
                                     static_cast<std::uint32_t>(record.tm_min) * 60u +
                                     static_cast<std::uint32_t>(record.tm_sec));
}

long getTimezone() { return ::timezone; }

bool isDaylight() { return ::daylight != 0; }

FakeTimeSource::FakeTimeSource(const CStringUtf8& now) : m_now(now.empty() ? systemUtcNowAsString() : now) {}

FakeTimeSource::~FakeTimeSource() = default;

const CStringUtf8& FakeTimeSource::utcNow() const { return m_now; }

std::int64_t FakeTimeSource::getZero() const { return 0; }

void FakeTimeSource::advance(std::int32_t seconds) { m_now = dateTimeAdd(m_now, seconds); }

}  // namespace Poker
