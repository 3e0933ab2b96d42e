#include "gui/base/guiskinls.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "gui/base/guiskinsmanager.h"
#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_skinls {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }
CStringUtf8 fromQ(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void collapseDoubleSpaces(QString& text) {
    while (text.contains(QLatin1String("  "))) text.replace(QLatin1String("  "), QLatin1String(" "));
}

// Replaces the first run of `letter` in `text` by `count` copies of it.
void replaceRun(QString& text, QChar letter, int count) {
    const int start = text.indexOf(letter);
    if (start < 0) return;
    int end = start;
    while (end < text.size() && text[end] == letter) ++end;
    text.replace(start, end - start, QString(count, letter));
}

// The server's text read as UTC and turned into local time; invalid when unreadable.
QDateTime serverToLocal(const CStringUtf8& serverTime) {
    const QDateTime parsed = QDateTime::fromString(toQ(serverTime), Qt::ISODate);
    if (!parsed.isValid()) return QDateTime();
    return QDateTime(parsed.date(), parsed.time(), Qt::UTC).toLocalTime();
}

QString cutTrailingPunctuation(QString text) {
    int end = text.size();
    while (end > 0) {
        const QChar c = text[end - 1];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ',' || c == '.') {
            --end;
        } else {
            break;
        }
    }
    text.truncate(end);
    return text;
}

}  // namespace detail_skinls

CSkinLSBase::~CSkinLSBase() = default;

CStringsBundle& CSkinLSImpl::getTextTable() const { return m_skin->m_textTable; }

CStringUtf8 CSkinLSBase::getText(const CStringUtf8& key) const {
    CStringsBundle& table = getTextTable();
    if (table.hasString(key)) return table.getString(key);
    return CStringsBundle::instance().getString(key);
}

bool CSkinLSBase::hasText(const CStringUtf8& key) const {
    return getTextTable().hasString(key) || CStringsBundle::instance().hasString(key);
}

CStringUtf8 CSkinLSBase::localTimeFormat(const CStringUtf8& format) {
    const bool shortType = !format.empty() && format.find(CStringUtf8("ss")) == format.end();
    QString result = QLocale().timeFormat(shortType ? QLocale::ShortFormat : QLocale::LongFormat);
    if (result.contains('t')) {
        result.replace('t', ' ');
        result = result.trimmed();
    }
    return detail_skinls::fromQ(result);
}

CStringUtf8 CSkinLSBase::localDateFormat(const CStringUtf8& format) {
    using namespace detail_skinls;
    const QString f = toQ(format);
    if (!f.isEmpty() && (!f.contains('d') || !f.contains('M'))) return format;
    QString l = QLocale().dateFormat(f.count('M') >= 3 ? QLocale::LongFormat : QLocale::ShortFormat);
    if (f.isEmpty()) return fromQ(l);

    for (const QString& token : {QStringLiteral("dddd"), QStringLiteral("ddd")}) {
        if (!f.contains(token) && l.contains(token)) {
            l.remove(token);
            l = l.trimmed();
            collapseDoubleSpaces(l);
            if (l.endsWith(QLatin1String(", "))) {
                l.chop(2);
            } else if (l.startsWith(QLatin1String(", "))) {
                l.remove(0, 2);
            }
        } else if (f.contains(token) && !l.contains(token)) {
            l = token + ' ' + l;
        }
    }
    const int fy = f.count('y');
    const int ly = l.count('y');
    if (fy < 4 && ly > 3) {
        replaceRun(l, 'y', 2);
    } else if (fy > 3 && ly < 4) {
        replaceRun(l, 'y', fy);
        l.replace(QLatin1String("yyyyy"), QLatin1String("yyyy"));
    }
    if (l.count('M') != f.count('M')) replaceRun(l, 'M', f.count('M'));
    if (fy == 0 && l.contains('y')) {
        l.remove('y');
        l = l.trimmed();
        const int firstQuote = l.indexOf('\'');
        if (firstQuote >= 0) {
            const int lastQuote = l.lastIndexOf('\'');
            l.remove(firstQuote, lastQuote - firstQuote + 1);
            l = l.trimmed();
        }
        collapseDoubleSpaces(l);
        if (l.endsWith('.')) {
            l.chop(1);
        } else if (l.startsWith('.')) {
            l.remove(0, 1);
        } else if (l.endsWith('/')) {
            l.chop(1);
        }
    }
    return fromQ(l);
}

CStringUtf8 CSkinLSBase::localDateTimeFormat(const CStringUtf8& dateFormat, const CStringUtf8& timeFormat) {
    return tvl::base::formatArg(CStringUtf8("%1 %2"), localDateFormat(dateFormat), localTimeFormat(timeFormat));
}

CStringUtf8 CSkinLSBase::applySkinMonthName(const CStringUtf8& format, const QDateTime& localTime) const {
    using namespace detail_skinls;
    QString f = toQ(format);
    if (!f.contains(QLatin1String("MMMM"))) return format;
    const CStringUtf8 key = CStringUtf8("common-format.month.full.") + CStringUtf8::fromInt32(localTime.date().month());
    if (!hasText(key)) return format;
    const QString name = toQ(getText(key));
    const QString localeName = QLocale().toString(localTime, QStringLiteral("MMMM"));
    bool shared = false;
    for (const QChar c : name) {
        if (localeName.contains(c)) {
            shared = true;
            break;
        }
    }
    if (!shared) return format;
    f.replace(f.indexOf(QLatin1String("MMMM")), 4, '\'' + name + '\'');
    return fromQ(f);
}

CStringUtf8 CSkinLSBase::formatDateTime(const CStringUtf8& serverTime, const CStringUtf8& timeFormat) const {
    using namespace detail_skinls;
    const QDateTime local = serverToLocal(serverTime);
    if (!local.isValid()) return serverTime;
    return fromQ(cutTrailingPunctuation(QLocale().toString(local, toQ(localTimeFormat(timeFormat)))));
}

CStringUtf8 CSkinLSBase::formatDateTimeNamed(const CStringUtf8& serverTime, const CStringUtf8& dateFormat) const {
    using namespace detail_skinls;
    const QDateTime local = serverToLocal(serverTime);
    if (!local.isValid()) return serverTime;
    const CStringUtf8 format = applySkinMonthName(localDateFormat(dateFormat), local);
    return fromQ(cutTrailingPunctuation(QLocale().toString(local, toQ(format))));
}

CStringUtf8 CSkinLSBase::formatDateAndTime(const CStringUtf8& serverTime, const CStringUtf8& dateFormat,
                                           const CStringUtf8& timeFormat) const {
    using namespace detail_skinls;
    const QDateTime local = serverToLocal(serverTime);
    if (!local.isValid()) return serverTime;
    const CStringUtf8 format = applySkinMonthName(localDateTimeFormat(dateFormat, timeFormat), local);
    return fromQ(QLocale().toString(local, toQ(format)));
}

CStringUtf8 CSkinLSBase::formatSpecialDateTime(const CStringUtf8& serverTime) const {
    using namespace detail_skinls;
    if (serverTime.empty() || serverTime == Poker::nullDateTimeString()) return CStringUtf8();
    const QDateTime local = serverToLocal(serverTime);
    if (!local.isValid()) return serverTime;
    const CStringUtf8 specialKey("common-format.date-time.special");
    if (hasText(specialKey)) {
        const QString format = toQ(getText(specialKey));
        if (format.contains(QLatin1String("ap"), Qt::CaseInsensitive) &&
            QLocale().toString(local, QStringLiteral("ap")).isEmpty()) {
            return fromQ(QLocale(QLocale::English, QLocale::UnitedStates).toString(local, format));
        }
        return fromQ(QLocale().toString(local, format));
    }
    const CStringUtf8 dateKey("common-format.date.special");
    const CStringUtf8 timeKey("common-format.time.special");
    const CStringUtf8 dateFormat = hasText(dateKey) ? getText(dateKey) : CStringUtf8("d/MMM");
    const CStringUtf8 timeFormat = hasText(timeKey) ? getText(timeKey) : CStringUtf8("h:mm");
    return fromQ(QLocale().toString(local, toQ(localDateTimeFormat(dateFormat, timeFormat))));
}

CStringUtf8 CSkinLSBase::formatSpecialTime(const CStringUtf8& serverTime) const {
    using namespace detail_skinls;
    if (serverTime.empty() || serverTime == Poker::nullDateTimeString()) return CStringUtf8();
    const QDateTime local = serverToLocal(serverTime);
    if (!local.isValid()) return serverTime;
    const CStringUtf8 timeKey("common-format.time.special");
    const CStringUtf8 timeFormat = hasText(timeKey) ? getText(timeKey) : CStringUtf8("h:mm");
    return fromQ(QLocale().toString(local, toQ(localTimeFormat(timeFormat))));
}

}  // namespace gui
}  // namespace Poker
