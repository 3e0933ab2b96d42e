#pragma once

// The helpers that need Qt: opening URLs in the desktop's handler, standard
// folders, the size of the screen that shows an object, and date-time
// conversions between the UTC texts and Qt's date-times. They are compiled
// when the Qt headers are on the include path (the library linked with Qt
// Core, Gui and Widgets); Qt Quick objects are recognised when Qt Quick is too.

#include <cstdint>

#if __has_include(<QtCore/QString>) && __has_include(<QtGui/QDesktopServices>)
#define TVL_CONFIG_HAS_QT 1

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "tvl/Core/StringUtf8.h"

class QObject;

namespace Poker {
namespace common {

QString toQString(const tvl::base::CStringUtf8& text);
tvl::base::CStringUtf8 fromQString(const QString& text);

// Opens an http, https or mailto URL in the desktop's default handler, with
// the wait cursor for a second; any other URL is refused (false), since the
// texts come from outside the program.
bool openUrl(const tvl::base::CStringUtf8& url);
bool openUrl(const QUrl& url);

bool getDocumentsFolder(tvl::base::CStringUtf8& folder);
bool getDocumentsFolder(QString& folder);
bool getPicturesFolder(QString& folder);
bool getPicturesFolder(tvl::base::CStringUtf8& folder);

// The size of the screen that shows the object (the primary screen for a
// null object or one on no screen).
QSize getScreenSize(QObject* object);

// A UTC date-time text as local time; invalid for an empty or null text.
QDateTime utcTextToLocalDateTime(const tvl::base::CStringUtf8& text);
// A date-time as its UTC text "YYYY-MM-DD HH:MM:SS".
tvl::base::CStringUtf8 toUtcText(const QDateTime& dateTime);

}  // namespace common
}  // namespace Poker

#endif

namespace Poker {
namespace common {
// The nearest integer, halves away from zero, cut to 32 bits.
std::int32_t roundToUInt(const double& value);
}  // namespace common
}  // namespace Poker
