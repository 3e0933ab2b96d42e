#include "clientcore/app/CoreHelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "common/config/QtHelpers.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

namespace detail_helpers {

int g_uiIdiom = 0;
const std::chrono::steady_clock::time_point g_processStart = std::chrono::steady_clock::now();

tvl::base::CStringUtf8 utf8(const QString& text) {
    return tvl::base::CStringUtf8(text.toUtf8().constData());
}

tvl::base::CStringUtf8 withSlash(QString folder) {
    if (!folder.endsWith('/'))
        folder += '/';
    return utf8(folder);
}

int idiomFromScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 1;
    const QRect g = screen->geometry();
    const double w = (g.right() - g.left() + 1) / screen->physicalDotsPerInchX();
    const double h = (g.bottom() - g.top() + 1) / screen->physicalDotsPerInchY();
    return std::sqrt(w * w + h * h) < 6.99 ? 3 : 2;
}

}  // namespace detail_helpers

void setUiIdiom(int idiom) {
    detail_helpers::g_uiIdiom = idiom;
}

int uiIdiom() {
    if (detail_helpers::g_uiIdiom != 0)
        return detail_helpers::g_uiIdiom;
    int idiom = 0;
    for (const QString& arg : QCoreApplication::arguments()) {
        if (!arg.startsWith("ui_idiom="))
            continue;
        const QString v = arg.mid(9).toLower();
        if (v == "phone" || v == "mobile")
            idiom = 3;
        else if (v == "pad" || v == "tablet")
            idiom = 2;
        else if (v == "desktop")
            idiom = 1;
        break;
    }
    if (idiom == 0)
        idiom = detail_helpers::idiomFromScreen();
    detail_helpers::g_uiIdiom = idiom;
    return idiom;
}

bool isDesktopIdiom() { return uiIdiom() == 1; }
bool isTabletIdiom() { return uiIdiom() == 2; }
bool isXPhone() { return uiIdiom() == 3; }

tvl::base::CStringUtf8& platformName() {
    static tvl::base::CStringUtf8 name;
    return name;
}

tvl::base::CStringUtf8 getAppSupportFolder() {
    return detail_helpers::withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     "/tarvoline");
}

tvl::base::CStringUtf8 getAppDataFolder() {
    return detail_helpers::withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                     "/Tarvoline");
}

tvl::base::CStringUtf8 getContentFolder() {
    return getAppDataFolder() + "content/";
}

tvl::base::CStringUtf8 getAppDataPath(const tvl::base::CStringUtf8& name) {
    return getAppDataFolder() + name;
}

tvl::base::CStringUtf8 getBundleContentFolder() {
    const QByteArray env = qgetenv("TARVOLINE_RESOURCES");
    QString folder = env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromUtf8(env);
    if (folder.isEmpty())
        folder = "/";
    return detail_helpers::withSlash(folder) + "content/";
}

tvl::base::CStringUtf8 getApplicationDir() {
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? tvl::base::CStringUtf8() : detail_helpers::withSlash(dir);
}

std::vector<tvl::base::CStringUtf8> getCommandLineArguments() {
    std::vector<tvl::base::CStringUtf8> out;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (!args[i].startsWith("-s="))
            out.push_back(detail_helpers::utf8(args[i]));
    return out;
}

tvl::base::CStringUtf8 readTextFile(const tvl::base::CStringUtf8& path) {
    QFile file(QString::fromUtf8(path.c_str()));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tvl::base::CStringUtf8();
    return tvl::base::CStringUtf8(file.readAll().constData());
}

void openUrlInBrowser(const tvl::base::CStringUtf8& url) {
    // Only web pages and mail go to the desktop; anything else is refused there.
    Poker::common::openUrl(url);
}

int localTimeZoneOffsetMinutes() {
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    QDateTime local = utc.toLocalTime();
    local.setTimeSpec(Qt::UTC);
    return static_cast<int>(utc.secsTo(local) / 60);
}

std::int64_t processUptimeMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 detail_helpers::g_processStart)
        .count();
}

void rotateLogFiles(const tvl::base::CStringUtf8& logFolder) {
    const QString folder = QString::fromUtf8(logFolder.c_str());
    auto name = [&](const char* generation) {
        return folder + QString::fromUtf8(formatArg("log%1.txt", generation).c_str());
    };
    static const char* const pairs[3][2] = {{"3", "2"}, {"2", "1"}, {"1", ""}};
    for (const auto& pair : pairs) {
        const QString older = name(pair[0]);
        const QString newer = name(pair[1]);
        if (QFile::exists(older))
            QFile::remove(older);
        if (QFile::exists(newer) && !QFile::rename(newer, older))
            QFile::copy(newer, older);
    }
}

}  // namespace cc
}  // namespace Poker
