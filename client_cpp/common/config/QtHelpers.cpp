#include "common/config/QtHelpers.h"

#include <atomic>
#include <cmath>
#include <limits>

#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "common/config/TextHelpers.h"
#include "common/datetime/DateTime.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace common {

namespace {

void openInDesktop(const QUrl& url) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QDesktopServices::openUrl(url);
    // Keeps a double click from opening the page twice.
    QThread::usleep(1000000);
    QGuiApplication::restoreOverrideCursor();
}

std::atomic<TUrlOpener> s_urlOpener{&openInDesktop};

bool standardFolder(QStandardPaths::StandardLocation location, bool first, QString& folder) {
    const QStringList folders = QStandardPaths::standardLocations(location);
    if (folders.isEmpty()) return false;
    folder = first ? folders.first() : folders.last();
    return true;
}

bool standardFolder(QStandardPaths::StandardLocation location, bool first, CStringUtf8& folder) {
    QString text;
    if (!standardFolder(location, first, text)) return false;
    folder = fromQString(text);
    return true;
}

QScreen* screenOf(QObject* object) {
    const QVariant owner = object->property("ownerScreen");
    if (owner.isValid() && !owner.isNull()) return owner.value<QScreen*>();
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return window->screen();
    if (auto* item = qobject_cast<QQuickItem*>(object)) return item->window() ? item->window()->screen() : nullptr;
    if (auto* window = qobject_cast<QWindow*>(object)) return window->screen();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        QWidget* top = widget->isWindow() ? widget : widget->window();
        QWindow* handle = top ? top->windowHandle() : nullptr;
        return handle ? handle->screen() : nullptr;
    }
    return nullptr;
}

}  // namespace

std::int32_t roundToUInt(const double& value) {
    // Values beyond the 32-bit range are held at its ends; NaN gives 0.
    const double rounded = std::round(value);
    if (std::isnan(rounded)) return 0;
    if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

QString toQString(const CStringUtf8& text) { return QString::fromUtf8(text.c_str(), static_cast<int>(text.size())); }

CStringUtf8 fromQString(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

TUrlOpener setUrlOpener(TUrlOpener opener) { return s_urlOpener.exchange(opener ? opener : &openInDesktop); }

bool openUrl(const CStringUtf8& url) {
    if (!isOpenableUrl(url)) return false;
    return openUrl(QUrl(toQString(url), QUrl::TolerantMode));
}

bool openUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (!web && scheme != QLatin1String("mailto")) return false;
    s_urlOpener.load()(url);
    return true;
}

bool getDocumentsFolder(CStringUtf8& folder) { return standardFolder(QStandardPaths::DocumentsLocation, true, folder); }
bool getDocumentsFolder(QString& folder) { return standardFolder(QStandardPaths::DocumentsLocation, true, folder); }
bool getPicturesFolder(QString& folder) { return standardFolder(QStandardPaths::PicturesLocation, false, folder); }
bool getPicturesFolder(CStringUtf8& folder) { return standardFolder(QStandardPaths::PicturesLocation, false, folder); }

QSize getScreenSize(QObject* object) {
    QScreen* screen = object ? screenOf(object) : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QDateTime utcTextToLocalDateTime(const CStringUtf8& text) {
    if (text.empty() || text == nullDateTimeString()) return QDateTime();
    QDateTime result = QDateTime::fromString(QString::fromLatin1(text.c_str()), Qt::ISODate);
    if (!result.isValid()) return QDateTime();
    result.setTimeSpec(Qt::UTC);
    return result.toLocalTime();
}

CStringUtf8 toUtcText(const QDateTime& dateTime) {
    // Qt's own conversion knows the zone's offset, daylight saving included,
    // at that instant.
    if (!dateTime.isValid()) return CStringUtf8();
    return fromQString(dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

}  // namespace common
}  // namespace Poker
