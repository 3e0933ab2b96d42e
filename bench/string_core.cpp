// Throughput of the string type's hot paths: short texts that stay inline,
// piecewise building, hashing for map keys, number conversions, formatArg,
// XML escaping and searching.

#include "tvl/Core/StringUtf8.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

using tvl::base::CStringUtf8;

static void BM_CopyShortText(benchmark::State& state) {
    const CStringUtf8 source("CDM.Connection");
    for (auto _ : state) {
        CStringUtf8 copy(source);
        benchmark::DoNotOptimize(copy.c_str());
    }
}
BENCHMARK(BM_CopyShortText);

static void BM_AppendPieces(benchmark::State& state) {
    const auto pieces = state.range(0);
    for (auto _ : state) {
        CStringUtf8 text;
        for (int64_t i = 0; i < pieces; ++i) text += "piece, ";
        benchmark::DoNotOptimize(text.c_str());
    }
    state.SetBytesProcessed(state.iterations() * pieces * 7);
}
BENCHMARK(BM_AppendPieces)->Arg(16)->Arg(1024)->Arg(65536);

static void BM_ValidateUtf8(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC ";
    for (auto _ : state) {
        CStringUtf8 s(text.c_str());
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ValidateUtf8)->Arg(64)->Arg(4096);

static void BM_Hash(benchmark::State& state) {
    const CStringUtf8 key(std::string(static_cast<std::size_t>(state.range(0)), 'k').c_str());
    for (auto _ : state) benchmark::DoNotOptimize(key.hash());
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Hash)->Arg(16)->Arg(256)->Arg(4096);

static void BM_MapLookup(benchmark::State& state) {
    std::unordered_map<CStringUtf8, int> map;
    for (int i = 0; i < 1000; ++i) map[tvl::base::formatArg("Filters/key%1", i)] = i;
    const CStringUtf8 key("Filters/key500");
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key));
}
BENCHMARK(BM_MapLookup);

static void BM_ParseInt32(benchmark::State& state) {
    const CStringUtf8 text("-2147483648");
    for (auto _ : state) benchmark::DoNotOptimize(text.toInt32(10));
}
BENCHMARK(BM_ParseInt32);

static void BM_FormatInt64(benchmark::State& state) {
    int64_t value = -9223372036854775807LL;
    for (auto _ : state) {
        CStringUtf8 s = CStringUtf8::fromInt64(value++, 10);
        benchmark::DoNotOptimize(s.c_str());
    }
}
BENCHMARK(BM_FormatInt64);

static void BM_FormatArg(benchmark::State& state) {
    const CStringUtf8 name("Table 42");
    for (auto _ : state) {
        CStringUtf8 s = tvl::base::formatArg("Player %1 joined %2 with %3 chips (%4)", 17, name, 1500.25, "seat");
        benchmark::DoNotOptimize(s.c_str());
    }
}
BENCHMARK(BM_FormatArg);

static void BM_EscapeXml(benchmark::State& state) {
    std::string text;
    while (text.size() < 4096) text += "a<b & \"quoted\" text\n";
    const CStringUtf8 source(text.c_str());
    for (auto _ : state) {
        CStringUtf8 s = CStringUtf8::escapeXml(source);
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EscapeXml);

static void BM_FindNeedle(benchmark::State& state) {
    std::string text(4096, 'a');
    text += "aab";
    const CStringUtf8 haystack(text.c_str());
    const CStringUtf8 needle("aab");
    for (auto _ : state) benchmark::DoNotOptimize(haystack.find(needle));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindNeedle);
