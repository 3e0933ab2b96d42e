// Formatting one lobby cell: an amount of a configured currency through the
// display-money helpers, and a UTC date-time text shown in local time. Each
// sits beside a plain baseline measured in the same run (snprintf of the
// same digits, Qt's own parse of the same text).

#include <benchmark/benchmark.h>

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cinttypes>
#include <cstdio>

#include "common/config/MoneyFormat.h"
#include "common/config/QtHelpers.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/Money.h"

using namespace Poker;

namespace {

// One real-money currency with two decimal places and grouped thousands,
// the common case of the lobby's cash lists.
class CBenchCurrencies : public ICurrencyInfoSource {
public:
    CBenchCurrencies() {
        m_real.mt = 'R';
        m_real.prec = 2;
        m_real.precShow = 2;
        m_real.digitGroupSep = ",";
        m_real.digitGroupType = 'A';
    }
    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) override {
        if (moneyType != 'R') return false;
        info = m_real;
        return true;
    }
    bool getExchangeRate(CCurrencyExchangeRateInfo&, int, int) override { return false; }

private:
    CCurrencyInfo m_real;
};

CBenchCurrencies g_currencies;

void BM_FormatMoneyCell(benchmark::State& state) {
    setCurrencyInfoSource(&g_currencies);
    std::int64_t amount = 123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::formatMoney(amount, 'R', '_', true, true, false));
        ++amount;
    }
}
BENCHMARK(BM_FormatMoneyCell);

void BM_FormatMoneyCellBaselineSnprintf(benchmark::State& state) {
    char buffer[64];
    std::int64_t amount = 123456789;
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%" PRId64 ".%02" PRId64, amount / 100, amount % 100);
        benchmark::DoNotOptimize(buffer);
        ++amount;
    }
}
BENCHMARK(BM_FormatMoneyCellBaselineSnprintf);

void BM_FormatDateCell(benchmark::State& state) {
    const tvl::base::CStringUtf8 text("2026-12-16 19:30:00");
    for (auto _ : state) {
        const QDateTime local = common::utcTextToLocalDateTime(text);
        benchmark::DoNotOptimize(local.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    }
}
BENCHMARK(BM_FormatDateCell);

void BM_FormatDateCellBaselineQt(benchmark::State& state) {
    const QString text = QStringLiteral("2026-12-16 19:30:00");
    for (auto _ : state) {
        QDateTime utc = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        utc.setTimeSpec(Qt::UTC);
        benchmark::DoNotOptimize(utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    }
}
BENCHMARK(BM_FormatDateCellBaselineQt);

}  // namespace
