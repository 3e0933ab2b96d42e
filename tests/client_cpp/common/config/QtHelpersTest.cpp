#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"

using namespace Poker::common;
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

// Records what would have been opened instead of launching anything.
std::vector<QUrl> g_opened;
void recordUrl(const QUrl& url) { g_opened.push_back(url); }

class OpenerGuard {
public:
    OpenerGuard() : m_previous(setUrlOpener(&recordUrl)) { g_opened.clear(); }
    ~OpenerGuard() { setUrlOpener(m_previous); }

private:
    TUrlOpener m_previous;
};

}  // namespace

TEST(Formatting, RoundToUInt) {
    const struct {
        double value;
        std::int32_t rounded;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0.0, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(roundToUInt(c.value), c.rounded) << c.value;
}

TEST(QtHelpers, DateTimesAcrossDaylightSaving) {
    ZoneGuard zone("Europe/Berlin");
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("")).isValid());
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("0000-00-00 00:00:00")).isValid());
    EXPECT_FALSE(utcTextToLocalDateTime(CStringUtf8("not a date")).isValid());

    const QDateTime winter = utcTextToLocalDateTime(CStringUtf8("2020-01-02T03:04:05"));
    ASSERT_TRUE(winter.isValid());
    EXPECT_EQ(winter.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2020-01-02 03:04:05"));
    EXPECT_EQ(winter.time().hour(), 4);
    // The texts the servers send, with a blank between date and time.
    const QDateTime summer = utcTextToLocalDateTime(CStringUtf8("2020-07-02 03:04:05"));
    ASSERT_TRUE(summer.isValid());
    EXPECT_EQ(summer.time().hour(), 5);

    // Local time back to UTC, with daylight saving, both ways round.
    EXPECT_EQ(toUtcText(winter), CStringUtf8("2020-01-02 03:04:05"));
    EXPECT_EQ(toUtcText(summer), CStringUtf8("2020-07-02 03:04:05"));
    const QDateTime localSummer(QDate(2021, 6, 1), QTime(12, 0, 0), Qt::LocalTime);
    EXPECT_EQ(toUtcText(localSummer), CStringUtf8("2021-06-01 10:00:00"));
    const QDateTime localWinter(QDate(2021, 1, 1), QTime(0, 30, 0), Qt::LocalTime);
    EXPECT_EQ(toUtcText(localWinter), CStringUtf8("2020-12-31 23:30:00"));
    EXPECT_EQ(toUtcText(QDateTime()), CStringUtf8());
}

TEST(QtHelpers, OnlyWebAndMailLinksAreOpened) {
    OpenerGuard guard;
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/cashier?x=1", true}, {"HTTP://example.org", true}, {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},             {"javascript:alert(1)", false}, {"smb://host/share", false},
        {"http:///no-host", false},                {"example.org/page", false},    {"", false},
        {"svn+ssh://host/repo", false},
    };
    for (const auto& c : cases) {
        g_opened.clear();
        EXPECT_EQ(openUrl(CStringUtf8(c.url)), c.opened) << c.url;
        EXPECT_EQ(g_opened.size(), c.opened ? 1u : 0u) << c.url;
        g_opened.clear();
        EXPECT_EQ(openUrl(QUrl(QString::fromLatin1(c.url), QUrl::TolerantMode)), c.opened) << c.url;
        EXPECT_EQ(g_opened.size(), c.opened ? 1u : 0u) << c.url;
    }
    openUrl(CStringUtf8("https://example.org/a b"));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].host(), QStringLiteral("example.org"));
}

TEST(QtHelpers, TextsAndFolders) {
    EXPECT_EQ(fromQString(toQString(CStringUtf8("caf\xC3\xA9"))), CStringUtf8("caf\xC3\xA9"));
    EXPECT_EQ(toQString(CStringUtf8("caf\xC3\xA9")).size(), 4);
    CStringUtf8 documents;
    if (getDocumentsFolder(documents)) {
        EXPECT_FALSE(documents.empty());
    }
    QString pictures;
    if (getPicturesFolder(pictures)) {
        EXPECT_FALSE(pictures.isEmpty());
    }
}

TEST(QtHelpers, ScreenSizeWithoutScreens) {
    // Before the GUI application exists there is no screen: an empty size,
    // not a crash.
    if (QGuiApplication::instance() != nullptr) GTEST_SKIP() << "a GUI application exists";
    QObject plain;
    EXPECT_TRUE(getScreenSize(nullptr).isEmpty());
    EXPECT_TRUE(getScreenSize(&plain).isEmpty());
}

TEST(QtHelpers, ScreenSizeOfObjects) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_poker_config";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QSize primarySize = primary->geometry().size();
    ASSERT_FALSE(primarySize.isEmpty());

    QObject plain;
    EXPECT_EQ(getScreenSize(nullptr), primarySize);
    EXPECT_EQ(getScreenSize(&plain), primarySize);

    // An object that names its screen.
    QObject owned;
    owned.setProperty("ownerScreen", QVariant::fromValue(primary));
    EXPECT_EQ(getScreenSize(&owned), primarySize);
    // A null screen in the property falls back to the primary screen.
    owned.setProperty("ownerScreen", QVariant::fromValue(static_cast<QScreen*>(nullptr)));
    EXPECT_EQ(getScreenSize(&owned), primarySize);

    QWindow window;
    EXPECT_EQ(getScreenSize(&window), primarySize);

    // A widget inside a window that has a native window, and one without.
    QWidget top;
    QWidget* child = new QWidget(&top);
    top.resize(100, 80);
    top.show();
    EXPECT_EQ(getScreenSize(child), primarySize);
    EXPECT_EQ(getScreenSize(&top), primarySize);
    QWidget hidden;
    EXPECT_EQ(getScreenSize(&hidden), primarySize);
}
