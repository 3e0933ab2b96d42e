#include "common/config/MoneyFormat.h"

#include <QtCore/QLocale>
#include <QtCore/QString>

#include "common/config/QtHelpers.h"
#include "common/config/StringBundle.h"
#include "common/records/Money.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace common {

namespace {

// A conversion is tried only into another real money type; tournament chips
// are never converted (the rule of convertMoneyOrKeep, for the way back).
bool conversionApplies(std::int32_t moneyType, std::int32_t displayMoneyType) {
    return displayMoneyType != moneyType && moneyType != MONEY_TYPE_TOURNAMENT && displayMoneyType != MONEY_TYPE_NONE;
}

CStringUtf8 charText(QChar c) {
    return c.isNull() ? CStringUtf8() : fromQString(QString(c));
}

// The separators of the player's language in place of the currency's own.
void applyLanguageSeparators(CCurrencyInfo& currency) {
    CStringUtf8 language = CStringsBundle::instance().getVariant();
    if (language.empty()) language = CStringUtf8("en");
    const QLocale locale(QString::fromLatin1(language.c_str()));
    currency.digitGroupSep = charText(locale.groupSeparator());
    if (!currency.decimalSep.empty() && !locale.decimalPoint().isNull())
        currency.decimalSep = charText(locale.decimalPoint());
}

const std::uint32_t kUseSysLocale = 0x10000;

}  // namespace

std::int64_t toDisplayMoney(std::int64_t amount, std::int32_t moneyType, CCurrencyInfo& currency,
                            std::int32_t displayMoneyType) {
    int shown = displayMoneyType;
    amount = convertMoneyOrKeep(amount, moneyType, shown);
    getCurrencyInfo(currency, shown);
    return amount;
}

CStringUtf8 formatMoney(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType, bool applyPattern,
                        bool showZeroIntegerPart, bool zerosForWholeAmounts) {
    CCurrencyInfo currency;
    amount = toDisplayMoney(amount, moneyType, currency, displayMoneyType);
    if ((currency.flags & kUseSysLocale) != 0 && currency.mt != MONEY_TYPE_TOURNAMENT)
        applyLanguageSeparators(currency);
    return currency.formatAmount(amount, applyPattern, showZeroIntegerPart, zerosForWholeAmounts);
}

std::int64_t fromDisplayMoney(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType) {
    if (!conversionApplies(moneyType, displayMoneyType)) return amount;
    // The rate is the one stored for (money type, display money type), used
    // backwards.
    std::int64_t converted = 0;
    return convertMoney(amount, displayMoneyType, moneyType, true, converted) ? converted : amount;
}

std::int64_t decimalToFunds(std::int32_t moneyType, std::int32_t displayMoneyType, double amount) {
    const std::int32_t typed =
        moneyType != MONEY_TYPE_TOURNAMENT && displayMoneyType != MONEY_TYPE_NONE ? displayMoneyType : moneyType;
    const std::int64_t funds = roundAmount(static_cast<long double>(toMinorUnits(typed, amount)));
    if (typed == moneyType) return funds;
    std::int64_t converted = 0;
    return convertMoney(funds, typed, moneyType, true, converted) ? converted : funds;
}

bool isShownAsNonZero(std::int64_t amount, std::int32_t moneyType, std::int32_t displayMoneyType) {
    CCurrencyInfo currency;
    amount = toDisplayMoney(amount, moneyType, currency, displayMoneyType);
    if (currency.prec > currency.precShow)
        amount /= powerOfTen(static_cast<std::uint32_t>(currency.prec - currency.precShow));
    return amount != 0;
}

}  // namespace common
}  // namespace Poker
