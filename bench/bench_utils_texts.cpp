// The shared display texts on their hot paths: the template formatter that
// fills every display text (it reserves room for an ordinary text up front),
// a period template read for printf, plural keys and the chat mark limit.

#include <benchmark/benchmark.h>

#include <QString>

#include "tvl/Core/StringUtf8.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using tvl::base::CStringUtf8;

namespace {

void formatArgFourNumbers(benchmark::State& state) {
    const CStringUtf8 pattern("%1 d %2 h %3 min %4 s");
    for (auto _ : state) benchmark::DoNotOptimize(tvl::base::formatArg(pattern, 1, 23, 59, 58));
}
BENCHMARK(formatArgFourNumbers);

void formatArgLongText(benchmark::State& state) {
    const CStringUtf8 pattern(
        "Register %4 entries in the private tournament %1 (#%2) for %3 each? Your entries are paid from your "
        "balance and returned when the tournament is cancelled.");
    const CStringUtf8 name("Sunday Million - Phase 2 of 3 (private) ($1,000,000.00 GTD)");
    for (auto _ : state)
        benchmark::DoNotOptimize(tvl::base::formatArg(pattern, name, 4242u, CStringUtf8("$109.00"), 2u));
}
BENCHMARK(formatArgLongText);

void printfPeriodTemplate(benchmark::State& state) {
    const CStringUtf8 pattern("%dh %02dm %ds");
    const std::int32_t values[] = {1, 2, 5};
    for (auto _ : state) benchmark::DoNotOptimize(Poker::PokerFormatter::fillPeriodTemplate(pattern, values, 3));
}
BENCHMARK(printfPeriodTemplate);

void pluralKey(benchmark::State& state) {
    const CStringUtf8 key("dlg.table.draws-remain");
    const CStringUtf8 language("ru");
    std::int32_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(Poker::PokerFormatter::getPluralFormKey(key, language, ++n));
}
BENCHMARK(pluralKey);

void chatMarkLimit(benchmark::State& state) {
    const QString text = QString::fromUtf8("Z\u0351\u036b\u0343a\u0310\u0308l\u0363\u0364g\u0350o\u0301 \u00e9t\u00e9 ")
                             .repeated(8);
    for (auto _ : state) benchmark::DoNotOptimize(Poker::utils::limitDiacriticSymbols(text, 1));
}
BENCHMARK(chatMarkLimit);

}  // namespace
