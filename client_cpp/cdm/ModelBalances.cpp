// Balances shown in the room's currencies, the preferred currency, amount
// conversion and the no-funds threshold of a table.

#include <vector>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/Money.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_balances {

constexpr std::uint32_t kMaxRatePrecision = 18;
constexpr std::uint32_t kFastFoldFlag = 0x100;

bool isChineseGameType(std::int32_t gameType) {
    for (const std::int32_t chinese : {70, 73, 76, 77, 78, 85})
        if (gameType == chinese)
            return true;
    return false;
}

CStringUtf8 balanceText(std::int64_t amount, std::int32_t moneyType) {
    return Poker::formatMoney(amount, moneyType, true, true, false, '_');
}

}  // namespace detail_balances

namespace dbl = detail_balances;

CStringUtf8 CClientDataModel::getRealMoneyBalanceAsStr() {
    CStringUtf8 text;
    text.reserve(256);
    if (!Poker::common::CPokerConfiguration::instance()->showBalanceInPreferredCurrency()) {
        m_currencies.forEachCurrency([&](const Poker::CCurrencyInfo& currency) {
            if ((currency.flags & CCurrenciesStore::kRealMoney) == 0)
                return;
            const std::int64_t balance = m_playerData.getBalance(currency.mt);
            if (balance <= 0)
                return;
            if (!text.empty())
                text += ", ";
            text += dbl::balanceText(balance, currency.mt);
        });
    }
    if (!text.empty())
        return text;
    const std::uint32_t preferred = m_playerData.getAccountData().preferedCurrencyId;
    if (preferred == 0)
        return dbl::balanceText(0, 'R');
    const std::int32_t moneyType = m_currencies.getMoneyTypeOfCurrency(preferred);
    return dbl::balanceText(m_playerData.getBalance(moneyType), moneyType);
}

CStringUtf8 CClientDataModel::getRealMoneyTypeGroupName(bool useFullName, bool usePreferred, const CStringUtf8& suffix,
                                                        const CStringUtf8& fallback) {
    std::uint32_t id = 0;
    if (usePreferred) {
        id = getPreferredCurrencyId();
    } else {
        std::vector<std::uint32_t> ids;
        m_currencies.forEachCurrency([&](const Poker::CCurrencyInfo& currency) {
            if ((currency.flags & CCurrenciesStore::kRealMoney) != 0 && m_playerData.getBalance(currency.mt) > 0)
                ids.push_back(currency.id);
        });
        id = ids.size() == 1 ? ids.front() : 0;
    }
    if (id == 0)
        return fallback;
    const Poker::CCurrencyInfo currency = m_currencies.getCurrencyInfo(id);
    const CStringUtf8& name = useFullName ? currency.fullName : currency.name;
    return name.empty() ? fallback : name + suffix;
}

std::uint32_t CClientDataModel::getPreferredCurrencyId() {
    if (!m_credentials.isAuthorised())
        return 0;
    const std::uint32_t preferred = m_playerData.getAccountData().preferedCurrencyId;
    if (preferred == 0 || (m_currencies.getCurrencyInfo(preferred).flags & CCurrenciesStore::kActive) == 0)
        return 0;
    return preferred;
}

CStringUtf8 CClientDataModel::getPreferredCurrencyIsoCode() {
    return m_currencies.getIsoCodeOfCurrency(getPreferredCurrencyId());
}

std::int64_t CClientDataModel::convertAmount(std::int64_t amount, const Poker::CCurrencyInfo& from,
                                             const Poker::CCurrencyInfo& to, const Poker::CCurrencyExchangeRateInfo& rate) {
    if (rate.prec > dbl::kMaxRatePrecision)
        return 0;
    const std::int64_t value = Poker::roundAmount(static_cast<long double>(amount) * rate.er /
                                                  static_cast<long double>(Poker::powerOfTen(rate.prec)));
    if (from.prec < to.prec)
        return value * Poker::powerOfTen(static_cast<std::uint32_t>(to.prec - from.prec));
    return value / Poker::powerOfTen(static_cast<std::uint32_t>(from.prec - to.prec));
}

std::int64_t CClientDataModel::getPreferredBalanceIn(std::uint32_t currencyId) {
    const std::uint32_t preferred = m_playerData.getAccountData().preferedCurrencyId;
    if (preferred == 0)
        return 0;
    const std::int64_t balance = m_playerData.getBalance(m_currencies.getMoneyTypeOfCurrency(preferred));
    if (currencyId == 0 || currencyId == preferred)
        return balance;
    CCurrencyExchangeRateInfoEx rate;
    if (!m_exchangeRates.getExchangeRate(preferred, currencyId, rate) || rate.prec > dbl::kMaxRatePrecision)
        return 0;
    return convertAmount(balance, m_currencies.getCurrencyInfo(preferred), m_currencies.getCurrencyInfo(currencyId),
                         rate);
}

bool CClientDataModel::selectPreferredExchangeRate(std::int32_t moneyType, std::int64_t amount1, std::int64_t amount2,
                                                   Poker::CCurrencyExchangeRateInfo& out) {
    const std::uint32_t currency = m_currencies.getCurrencyIdOfMoneyType(moneyType);
    const std::uint32_t preferred = m_playerData.getAccountData().preferedCurrencyId;
    if (currency == 0 || preferred == 0 || currency == preferred)
        return false;
    if (m_playerData.getBalance(moneyType) >= amount1 + amount2)
        return false;
    CCurrencyExchangeRateInfoEx rate;
    if (!m_exchangeRates.getExchangeRate(preferred, currency, rate))
        return false;
    out = rate;
    return true;
}

bool CClientDataModel::selectPreferredExchangeRate(const Poker::CTournamentInfo& tournament,
                                                   Poker::CCurrencyExchangeRateInfo& out) {
    return selectPreferredExchangeRate(tournament.MT, tournament.buyIn, tournament.entryFee, out);
}

std::uint64_t CClientDataModel::getNoFundsThreshold(const Poker::CTableInfoPermanent& table, std::int32_t gameType) {
    if (table.tour != 0 || (table.tableFlags & dbl::kFastFoldFlag) != 0 || dbl::isChineseGameType(gameType))
        return 1;
    return m_currencies.getNoFundsThreshold(table.MT);
}

Poker::CCurrencyInfo CClientDataModel::getSelectedMoneyTypeCurrency(const Poker::CCurrencyInfo& fallback) {
    Poker::CCurrencyInfo currency;
    const char selected = getSelectedMoneyType();
    if (selected != '_')
        currency = m_currencies.getCurrencyInfoByMoneyType(selected);
    return currency.id == 0 ? fallback : currency;
}

}  // namespace cdm
}  // namespace Poker
