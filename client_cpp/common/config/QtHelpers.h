#pragma once

// The helpers that need Qt: opening URLs in the desktop's handler, standard
// folders, the size of the screen that shows an object, and date-time
// conversions between the UTC texts and Qt's date-times. Qt Quick objects are
// recognised when the Qt Quick headers are on the include path.

#include <cstdint>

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

// What opening an accepted URL does. The default shows the wait cursor, hands
// the URL to the desktop services and waits a second so that a double click
// does not open the page twice. Tests install their own so that nothing is
// launched.
typedef void (*TUrlOpener)(const QUrl& url);
// Installs the opener (null restores the default) and returns the previous one.
TUrlOpener setUrlOpener(TUrlOpener opener);

bool getDocumentsFolder(tvl::base::CStringUtf8& folder);
bool getDocumentsFolder(QString& folder);
bool getPicturesFolder(QString& folder);
bool getPicturesFolder(tvl::base::CStringUtf8& folder);

// The size of the screen that shows the object (the primary screen for a
// null object or one on no screen; an empty size when there is no screen).
QSize getScreenSize(QObject* object);

// A UTC date-time text as local time; invalid for an empty or null text.
QDateTime utcTextToLocalDateTime(const tvl::base::CStringUtf8& text);
// A date-time as its UTC text "YYYY-MM-DD HH:MM:SS".
tvl::base::CStringUtf8 toUtcText(const QDateTime& dateTime);

// The nearest integer, halves away from zero, held to the 32-bit range.
std::int32_t roundToUInt(const double& value);

}  // namespace common
}  // namespace Poker
