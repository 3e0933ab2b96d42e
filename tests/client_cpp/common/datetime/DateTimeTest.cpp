#include "common/datetime/DateTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace {

std::string str(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// Runs a command and returns its first output line without the line feed.
std::string runCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out = buffer;
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Sets TZ for the life of the object and restores it afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            m_had = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

void expectFormatError(const char* text)
{
    std::tm record;
    try {
        Poker::dateTimeStringToTm(record, CStringUtf8(text));
        ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string("Wrong date time format: ") + text, e.what());
    }
}

}  // namespace

TEST(DateTimeParse, AcceptsValidTextsAndNormalisesCarries)
{
    struct Case {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"2020-02-29 12:00:00", "2020-02-29 12:00:00"},
        {"2000-02-29 00:00:00", "2000-02-29 00:00:00"},
        {"1901-01-01 00:00:00", "1901-01-01 00:00:00"},
        {"2020-01-01T10:20:30", "2020-01-01 10:20:30"},   // separators are not examined
        {"2020-01-01 10-20-30", "2020-01-01 10:20:30"},
        {"2024-03-01_18-04-55", "2024-03-01 18:04:55"},   // rolling-file stamp form
        {"2020-12-31 23:59:60", "2021-01-01 00:00:00"},
        {"2020-12-31 24:00:00", "2021-01-01 00:00:00"},
        {"2021-02-28 24:00:00", "2021-03-01 00:00:00"},
        {"2021-01-01 99:99:99", "2021-01-05 04:40:39"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        std::tm record;
        Poker::dateTimeStringToTm(record, CStringUtf8(c.text));
        EXPECT_EQ(c.normalised, str(Poker::tmToDateTimeString(record))) << c.text;
    }
}

TEST(DateTimeParse, FillsWeekdayAndYearDay)
{
    std::tm record;
    Poker::dateTimeStringToTm(record, CStringUtf8("2024-03-01 18:04:55"));
    EXPECT_EQ(5, record.tm_wday);  // a Friday
    EXPECT_EQ(60, record.tm_yday);
    EXPECT_EQ(124, record.tm_year);
    EXPECT_EQ(2, record.tm_mon);
}

TEST(DateTimeParse, RejectsMalformedTextsNamingThem)
{
    const char* bad[] = {
        "2021-02-29 12:00:00", "1900-06-01 00:00:00", "2020-13-01 00:00:00", "2020-00-10 00:00:00",
        "2020-01-00 00:00:00", "2020-1-01 00:00:00",  "",                    "2020-01-01 ab:00:00",
        "2100-02-29 00:00:00", "2020-04-31 00:00:00", "2020/01/01 00:00:00", "2020-01-01 00:00:000",
        "0000-01-01 00:00:00", " 2020-01-01 00:00:0", "2020-01-01 00:00:-1", "0000-00-00 00:00:01",
    };
    for (const char* text : bad) expectFormatError(text);
}

TEST(DateTimeParse, NullTextGivesAllZeroRecordAndBack)
{
    std::tm record;
    std::memset(&record, 0x55, sizeof record);
    record.tm_zone = "junk";
    Poker::dateTimeStringToTm(record, Poker::nullDateTimeString());
    std::tm zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(0, std::memcmp(&record, &zero, sizeof zero));
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::tmToDateTimeString(zero)));
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::zeroDateTime()));
    EXPECT_EQ(&Poker::nullDateTimeString(), &Poker::nullDateTimeString());
}

TEST(DateTimeFormat, WritesFieldsWithoutNormalising)
{
    std::tm record;
    const std::time_t zero = 0;
    gmtime_r(&zero, &record);
    EXPECT_EQ("1970-01-01 00:00:00", str(Poker::tmToDateTimeString(record)));

    std::tm raw;
    std::memset(&raw, 0, sizeof raw);
    raw.tm_year = 8100;  // year 10000: no range check
    raw.tm_mon = 9;
    raw.tm_mday = 10;
    raw.tm_hour = 61;
    raw.tm_min = 5;
    raw.tm_sec = -5;
    EXPECT_EQ("10000-10-10 61:05:0-5", str(Poker::tmToDateTimeString(raw)));
}

TEST(DateTimeMove, MovesBySecondsHoursAndMilliseconds)
{
    EXPECT_EQ("2019-12-31 23:59:59", str(Poker::dateTimeAdd(CStringUtf8("2020-01-01 00:00:00"), -1)));
    EXPECT_EQ("2021-01-01 00:00:00", str(Poker::dateTimeAdd(CStringUtf8("2020-12-31 23:59:60"), 0)));
    EXPECT_EQ("2021-01-01 00:00:00", str(Poker::dateTimeAdd(CStringUtf8("2020-12-31 24:00:00"), 0)));
    EXPECT_EQ("2020-03-01 00:00:00", str(Poker::dateTimeAddSeconds(CStringUtf8("2020-02-29 23:59:59"), 1)));
    EXPECT_EQ("2024-03-02 18:00:00", str(Poker::dateTimeAddHours(CStringUtf8("2024-03-01 18:00:00"), 24)));
    EXPECT_EQ("2106-02-07 06:28:16",
              str(Poker::dateTimeAdd(CStringUtf8("1970-01-01 00:00:00"), std::int64_t{1} << 32)));

    struct MsCase {
        std::int64_t ms;
        const char* added;
        const char* subtracted;
    };
    const MsCase ms[] = {
        {1999, "2020-01-01 00:00:01", "2019-12-31 23:59:59"},
        {999, "2020-01-01 00:00:00", "2020-01-01 00:00:00"},
        {-1999, "2019-12-31 23:59:59", "2020-01-01 00:00:01"},
        {86400000, "2020-01-02 00:00:00", "2019-12-31 00:00:00"},
        // More seconds than 32 bits hold still move exactly.
        {std::int64_t{4000000000} * 1000, "2146-10-03 07:06:40", "1893-03-30 16:53:20"},
    };
    for (const MsCase& c : ms) {
        CStringUtf8 a("2020-01-01 00:00:00");
        CStringUtf8& ra = Poker::dateTimeAddMs(a, c.ms);
        EXPECT_EQ(&a, &ra);
        EXPECT_EQ(c.added, str(a)) << c.ms;
        CStringUtf8 s("2020-01-01 00:00:00");
        EXPECT_EQ(&s, &Poker::dateTimeSubtractMs(s, c.ms));
        EXPECT_EQ(c.subtracted, str(s)) << c.ms;
    }
}

TEST(DateTimeMove, UnconvertibleOrNullGivesNullText)
{
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::dateTimeAdd(Poker::nullDateTimeString(), 12345)));
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::dateTimeAddSeconds(Poker::zeroDateTime(), -1)));
    CStringUtf8 null = Poker::zeroDateTime();
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::dateTimeAddMs(null, 5000)));
    // timegm gives -1 for the last second of 1969.
    EXPECT_EQ("0000-00-00 00:00:00", str(Poker::dateTimeAdd(CStringUtf8("1969-12-31 23:59:59"), 10)));
    // Far beyond what the C library can represent.
    EXPECT_EQ("0000-00-00 00:00:00",
              str(Poker::dateTimeAdd(CStringUtf8("2020-01-01 00:00:00"), INT64_MAX)));
    EXPECT_EQ("0000-00-00 00:00:00",
              str(Poker::dateTimeAddHours(CStringUtf8("2020-01-01 00:00:00"), INT64_MIN)));
    EXPECT_THROW(Poker::dateTimeAdd(CStringUtf8("2020-01-01"), 1), tvl::base::ELogicError);
    EXPECT_THROW(Poker::dateTimeAddHours(CStringUtf8("bad"), INT64_MAX), tvl::base::ELogicError);
}

TEST(DateTimeMove, AgreesWithTimegmAndGnuDate)
{
    std::mt19937_64 random(20240301);
    std::uniform_int_distribution<std::int64_t> offsets(-2000000000LL, 4000000000LL);
    const CStringUtf8 origin("1970-01-01 00:00:01");
    for (int i = 0; i < 40; ++i) {
        const std::int64_t offset = offsets(random);
        const CStringUtf8 moved = Poker::dateTimeAdd(origin, offset);
        const std::string expected =
            runCommand("date -u -d @" + std::to_string(offset + 1) + " '+%Y-%m-%d %H:%M:%S'");
        ASSERT_FALSE(expected.empty()) << "GNU date is needed for this test";
        EXPECT_EQ(expected, str(moved)) << offset;

        std::tm record;
        Poker::dateTimeStringToTm(record, moved);
        EXPECT_EQ(offset + 1, static_cast<std::int64_t>(timegm(&record)));
        EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(offset)),
                  Poker::timeDiff(moved, origin));
    }
}

TEST(DateTimeDiff, DifferencesInSecondsAndMilliseconds)
{
    const CStringUtf8 later("2020-01-01 00:00:10");
    const CStringUtf8 earlier("2020-01-01 00:00:00");
    EXPECT_EQ(10, Poker::timeDiff(later, earlier));
    EXPECT_EQ(-10, Poker::timeDiff(earlier, later));
    EXPECT_EQ(10000, Poker::timeDiffMs(later, earlier));
    EXPECT_EQ(-10000, Poker::timeDiffMs(earlier, later));
    // The null text counts as 1899-12-31 00:00:00 UTC.
    EXPECT_EQ(2209075200LL - (1LL << 32),
              Poker::timeDiff(CStringUtf8("1970-01-01 00:00:00"), Poker::nullDateTimeString()));
    EXPECT_EQ(86400, Poker::timeDiff(CStringUtf8("1901-01-02 00:00:00"), CStringUtf8("1901-01-01 00:00:00")));
}

TEST(DateTimeDiff, ReportsBadArgumentsInOrder)
{
    const CStringUtf8 bad("1969-12-31 23:59:59");
    const CStringUtf8 good("2020-01-01 00:00:00");
    try {
        Poker::timeDiff(bad, good);
        ADD_FAILURE();
    } catch (const tvl::base::EInvalidArgument& e) {
        EXPECT_STREQ("timeDiff wrong argument: 1969-12-31 23:59:59", e.what());
    }
    try {
        Poker::timeDiffMs(good, bad);
        ADD_FAILURE();
    } catch (const tvl::base::EInvalidArgument& e) {
        EXPECT_STREQ("timeDiff wrong argument: 1969-12-31 23:59:59", e.what());
    }
    // A malformed a is reported before b is looked at.
    try {
        Poker::timeDiff(CStringUtf8("x"), CStringUtf8("y"));
        ADD_FAILURE();
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ("Wrong date time format: x", e.what());
    }
}

TEST(DateTimeParse, DaylightSavingGapOfTheLocalZoneDoesNotShiftUtcTexts)
{
    ScopedTimeZone zone("Europe/Berlin");
    // 02:30 does not exist in Berlin on that day; as UTC it is an ordinary time.
    const CStringUtf8 gap("2021-03-28 02:30:00");
    std::tm record;
    Poker::dateTimeStringToTm(record, gap);
    EXPECT_EQ("2021-03-28 02:30:00", str(Poker::tmToDateTimeString(record)));
    EXPECT_EQ(3600, Poker::timeDiff(gap, CStringUtf8("2021-03-28 01:30:00")));
    EXPECT_EQ("2021-03-28 02:30:01", str(Poker::dateTimeAdd(gap, 1)));
}

TEST(DateTimeNow, SystemClockAndTimeSource)
{
    ASSERT_EQ(nullptr, Poker::g_timeSource.get());
    const std::time_t before = std::time(nullptr);
    const CStringUtf8 now = Poker::nowDateTime();
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(19u, now.size());
    std::tm record;
    Poker::dateTimeStringToTm(record, now);
    const std::time_t read = timegm(&record);
    EXPECT_LE(before, read);
    EXPECT_GE(after, read);

    Poker::g_timeSource.reset(new Poker::FakeTimeSource(CStringUtf8("2020-01-01 00:00:00")));
    EXPECT_EQ("2020-01-01 00:00:00", str(Poker::utcNowAsString()));
    Poker::g_timeSource->advance(60);
    EXPECT_EQ("2020-01-01 00:01:00", str(Poker::nowDateTime()));
    EXPECT_EQ(0, Poker::g_timeSource->getZero());
    Poker::g_timeSource.reset();

    Poker::FakeTimeSource fromEmpty{CStringUtf8()};
    std::tm held;
    Poker::dateTimeStringToTm(held, fromEmpty.utcNow());
    EXPECT_LE(before, timegm(&held));

    Poker::FakeTimeSource null(Poker::zeroDateTime());
    null.advance(100);
    EXPECT_EQ("0000-00-00 00:00:00", str(null.utcNow()));
    Poker::FakeTimeSource bad(CStringUtf8("nonsense"));
    EXPECT_THROW(bad.advance(1), tvl::base::ELogicError);
}

TEST(DateTimeHelpers, MinutesStringAndSmallFunctions)
{
    const std::pair<std::int32_t, const char*> minutes[] = {
        {125, "2:05"}, {59, "0:59"}, {3600, "60:00"}, {-5, "0:-05"}, {-65, "-1:-05"}, {0, "0:00"}};
    for (const auto& m : minutes) EXPECT_EQ(m.second, str(Poker::secondsToMinutesString(m.first))) << m.first;

    EXPECT_EQ(0, Poker::parseDecimalDigits("123", 0));
    EXPECT_EQ(12, Poker::parseDecimalDigits("123", 2));
    EXPECT_EQ(-1, Poker::parseDecimalDigits("1a3", 3));

    EXPECT_TRUE(Poker::isLeapYear(2000));
    EXPECT_FALSE(Poker::isLeapYear(1900));
    EXPECT_TRUE(Poker::isLeapYear(2024));
    EXPECT_FALSE(Poker::isLeapYear(2023));
    EXPECT_TRUE(Poker::isValidDate(2024, 2, 29));
    EXPECT_FALSE(Poker::isValidDate(2023, 2, 29));
    EXPECT_FALSE(Poker::isValidDate(2023, 0, 1));
    EXPECT_FALSE(Poker::isValidDate(2023, 1, 0));

    const std::tm t = Poker::secondsToTm(3725);
    EXPECT_EQ(1, t.tm_hour);
    EXPECT_EQ(2, t.tm_min);
    EXPECT_EQ(5, t.tm_sec);
    EXPECT_EQ(3725, Poker::tmToSeconds(t));
    const std::tm n = Poker::secondsToTm(-3725);
    EXPECT_EQ(-1, n.tm_hour);
    EXPECT_EQ(-2, n.tm_min);
    EXPECT_EQ(-5, n.tm_sec);

    ScopedTimeZone zone("EST5EDT");
    EXPECT_EQ(5 * 3600, Poker::getTimezone());
    EXPECT_TRUE(Poker::isDaylight());
}
