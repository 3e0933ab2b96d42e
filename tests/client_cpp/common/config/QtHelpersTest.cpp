#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "common/config/QtHelpers.h"

using namespace Poker::common;

TEST(Formatting, RoundToUInt) {
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0.0, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(roundToUInt(c.value), c.rounded) << c.value;
}

#ifdef TVL_CONFIG_HAS_QT

#include <QtCore/QObject>

using tvl::base::CStringUtf8;

namespace {

// Runs the checks under a zone with daylight saving.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (m_had) setenv("TZ", m_old.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

}  // namespace

TEST(QtHelpers, DateTimesAcrossDaylightSaving) {
    ZoneGuard zone("Europe/Berlin");
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("")).isValid());
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("0000-00-00 00:00:00")).isValid());
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("not a date")).isValid());

    const QDateTime winter = utcTextToLocalDateTime(CStringUtf8("2020-01-02T03:04:05"));
    ASSERT_TRUE(winter.isValid());
    EXPECT_EQ(winter.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2020-01-02 03:04:05"));
    EXPECT_EQ(winter.time().hour(), 4);
    const QDateTime summer = utcTextToLocalDateTime(CStringUtf8("2020-07-02T03:04:05"));
    EXPECT_EQ(summer.time().hour(), 5);

    // Local time back to UTC, with daylight saving, both ways round.
    EXPECT_EQ(toUtcText(winter), CStringUtf8("2020-01-02 03:04:05"));
    EXPECT_EQ(toUtcText(summer), CStringUtf8("2020-07-02 03:04:05"));
    const QDateTime localSummer(QDate(2021, 6, 1), QTime(12, 0, 0), Qt::LocalTime);
    EXPECT_EQ(toUtcText(localSummer), CStringUtf8("2021-06-01 10:00:00"));
}

TEST(QtHelpers, TextsFoldersAndUrls) {
    EXPECT_EQ(fromQString(toQString(CStringUtf8("caf\xC3\xA9"))), CStringUtf8("caf\xC3\xA9"));
    EXPECT_EQ(toQString(CStringUtf8("caf\xC3\xA9")).size(), 4);
    // Refused before anything is opened.
    EXPECT_FALSE(openUrl(CStringUtf8("file:///etc/passwd")));
    EXPECT_FALSE(openUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(openUrl(CStringUtf8("smb://host/share")));
    CStringUtf8 documents;
    if (getDocumentsFolder(documents)) {
        EXPECT_FALSE(documents.empty());
    }
}

TEST(QtHelpers, ScreenSizeWithoutScreens) {
    // Before the GUI application exists there is no screen: an empty size,
    // not a crash.
    QObject plain;
    EXPECT_TRUE(getScreenSize(nullptr).isEmpty());
    EXPECT_TRUE(getScreenSize(&plain).isEmpty());
}

#endif
