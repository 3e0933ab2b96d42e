#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QRegExp>
#include <QRegExpValidator>
#include <QTime>

#include <algorithm>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "common/config/MiniConfig.h"
#include "scl/base/sclcontroltext.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "utils/AppModel.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace utils {

namespace {

// The patterns as the regular-expression engine receives them, by EPattern.
const char* const kPatterns[] = {
    R"re(^[a-zA-Z0-9~!@#$%^&*()_+|`=";%:?*/,.-]*$)re",
    R"re(\b[a-zA-Z0-9+._-]+@[a-zA-Z0-9._-]+\.[a-zA-Z]{2,4}\b)re",
    R"re(\b[0-9]+-[0-9]+-[0-9]+\b)re",
    R"re(^[a-zA-Z0-9 ~!@#$%^&*()_+|`="';%:?*/,.-]*$)re",
    R"re(Right|Left|Up|Down|Del|PgUp|PgDown|Ins|End|Home|[a-zA-Z\+\-\*\/';\.,`\\=])re",
    R"re(Ctrl\+(Right|Left|Up|Down|Del|PgUp|PgDown|Ins|End|Home|[a-zA-Z\+\-\*\/';\.,`\\=]))re",
    R"re(^[0-9\%1\%2]*$)re",
    R"re(^[0-9\%1]*$)re",
};

QRegExp regExp(EPattern which) {
    return QRegExp(QString::fromLatin1(pattern(which)), Qt::CaseSensitive, QRegExp::RegExp);
}

bool matches(EPattern which, const QString& text) { return regExp(which).exactMatch(text); }

QRegExpValidator* validator(EPattern which) { return new QRegExpValidator(regExp(which), nullptr); }

QString fromUtf8(const char* text) { return QString::fromUtf8(text != nullptr ? text : ""); }

std::vector<int> digitsOf(std::uint32_t number) {
    std::vector<int> digits;
    for (; number != 0; number /= 10) digits.insert(digits.begin(), static_cast<int>(number % 10));
    return digits;
}

QString dateTimeText(const QDateTime& moment) {
    return moment.toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));
}

void dayRange(int daysBack, tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to) {
    const QDate today = QDate::currentDate();
    from = dateTimeText(QDateTime(today.addDays(-daysBack), QTime(0, 0, 0))).toUtf8().constData();
    to = dateTimeText(QDateTime(today, QTime(23, 59, 59))).toUtf8().constData();
}

bool parseDateTime(const tvl::base::CStringUtf8& text, QDateTime& out) {
    QRegExp form(QStringLiteral("^(\\d+)-(\\d+)-(\\d+)\\s(\\d+):(\\d+):(\\d+)"));
    if (form.indexIn(QString::fromUtf8(text.c_str())) != 0) return false;
    out = QDateTime(QDate(form.cap(1).toInt(), form.cap(2).toInt(), form.cap(3).toInt()),
                    QTime(form.cap(4).toInt(), form.cap(5).toInt(), form.cap(6).toInt(), 0));
    return true;
}

}  // namespace

const char* pattern(EPattern which) { return kPatterns[static_cast<int>(which)]; }

bool isValidPlayerName(const QString& text) {
    cdm::CClientDataModel* model = appDataModel();
    // Until the server has sent its options the check is on (its default).
    if (model != nullptr && !model->miniConfig().getBool(EMiniOption::AllowOnlyAlphanumericCharactersInPlayerName))
        return true;
    return matches(EPattern::PlayerName, text);
}
bool isValidPlayerName(const char* text) { return isValidPlayerName(fromUtf8(text)); }
bool isValidPlayerName(const tvl::base::CStringUtf8& text) { return isValidPlayerName(fromUtf8(text.c_str())); }
bool isValidEmail(const QString& text) { return matches(EPattern::Email, text); }
bool isValidEmail(const char* text) { return isValidEmail(fromUtf8(text)); }
bool isValidEmail(const tvl::base::CStringUtf8& text) { return isValidEmail(fromUtf8(text.c_str())); }
bool isValidDate(const QString& text) { return matches(EPattern::Date, text); }
bool isValidDate(const char* text) { return isValidDate(fromUtf8(text)); }
bool isValidDate(const tvl::base::CStringUtf8& text) { return isValidDate(fromUtf8(text.c_str())); }
bool isValidText(const QString& text) { return matches(EPattern::Text, text); }
bool isValidText(const char* text) { return isValidText(fromUtf8(text)); }
bool isValidText(const tvl::base::CStringUtf8& text) { return isValidText(fromUtf8(text.c_str())); }

QRegExpValidator* createPlayerNameValidator() { return validator(EPattern::PlayerName); }
QRegExpValidator* createEmailValidator() { return validator(EPattern::Email); }
QRegExpValidator* createDateValidator() { return validator(EPattern::Date); }
QRegExpValidator* createTextValidator() { return validator(EPattern::Text); }

tvl::base::CStringUtf8 buildDigitsMask(const tvl::base::CStringUtf8& templateText, std::uint32_t number,
                                       bool asRegExp) {
    const std::vector<int> digits = digitsOf(number);
    std::size_t next = 0;
    std::string out;
    for (const char c : std::string(templateText.c_str())) {
        if (c == '.') {
            if (next < digits.size()) {
                const int d = digits[next++];
                if (!asRegExp && d == 9) out += '\\';
                out += static_cast<char>('0' + d);
            } else {
                out += asRegExp ? "\\d" : "9";
            }
        } else if (asRegExp && (c == '(' || c == ')' || c == '+')) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return tvl::base::CStringUtf8(out.c_str());
}

bool isValidPhoneNumber(const tvl::base::CStringUtf8& phone, const tvl::base::CStringUtf8& templateText,
                        std::uint32_t countryCode) {
    QString expression;
    if (templateText.empty() || countryCode == 0) {
        expression = QStringLiteral("[0-9]*");
    } else {
        const std::string raw = templateText.c_str();
        const std::size_t places = static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '.'));
        const std::size_t codeDigits = digitsOf(countryCode).size();
        const std::size_t rest = places > codeDigits ? places - codeDigits : 0;
        expression = QStringLiteral("\\+%1[0-9]{%2}").arg(countryCode).arg(rest);
    }
    return QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp).exactMatch(QString::fromUtf8(phone.c_str()));
}

void markRequiredField(scl::IStatic* label) {
    if (label == nullptr) return;
    scl::IWindow* window = dynamic_cast<scl::IWindow*>(label);
    scl::CControlText* control = dynamic_cast<scl::CControlText*>(label);
    if (window == nullptr || control == nullptr || !window->isWindow()) return;
    const tvl::base::CStringUtf8 text = control->getText();
    if (std::string(text.c_str()).find('*') != std::string::npos) return;
    control->setText(text + " *");
}

void markRequiredField(QLabel* label) {
    if (label == nullptr || label->text().contains(QLatin1Char('*'))) return;
    label->setText(label->text() + QStringLiteral(" *"));
}

bool datesFirstLargerOrEqual(const tvl::base::CStringUtf8& first, const tvl::base::CStringUtf8& second) {
    QDateTime a;
    QDateTime b;
    // A text that is not a date and time compares as nothing: false.
    if (!parseDateTime(first, a) || !parseDateTime(second, b)) return false;
    return !(a < b);
}

void todayDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to) { dayRange(0, from, to); }
void lastWeekDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to) { dayRange(7, from, to); }
void lastMonthDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to) { dayRange(30, from, to); }

}  // namespace utils
}  // namespace Poker
