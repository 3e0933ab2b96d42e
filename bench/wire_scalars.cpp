// Encode and decode speed of the scalar and string serializers over caller
// memory, the way frames are written and read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"

namespace {

constexpr std::size_t kValues = 1024;

template <class T>
std::vector<T> sampleValues() {
    std::vector<T> values(kValues);
    uint64_t x = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < kValues; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Spread the magnitudes so that every length of the variable forms occurs.
        const unsigned shift = static_cast<unsigned>(i % (sizeof(T) * 8));
        values[i] = static_cast<T>(x >> shift);
    }
    return values;
}

template <class S, class T>
void encodeValues(benchmark::State& state, const S& serializer) {
    const std::vector<T> values = sampleValues<T>();
    uint64_t total = 0;
    for (const T& v : values) total += serializer.size(&v, 0);
    std::vector<uint8_t> area(static_cast<std::size_t>(total));
    for (auto _ : state) {
        Poker::COutStream out(area.data(), area.size(), 0);
        for (const T& v : values) serializer.write(out, &v);
        benchmark::DoNotOptimize(out.getWrittenSize());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

template <class S, class T>
void decodeValues(benchmark::State& state, const S& serializer) {
    const std::vector<T> values = sampleValues<T>();
    uint64_t total = 0;
    for (const T& v : values) total += serializer.size(&v, 0);
    std::vector<uint8_t> area(static_cast<std::size_t>(total));
    {
        Poker::COutStream out(area.data(), area.size(), 0);
        for (const T& v : values) serializer.write(out, &v);
    }
    for (auto _ : state) {
        Poker::CInStream in(area.data(), area.size(), 0);
        T v{};
        for (std::size_t i = 0; i < kValues; ++i) {
            serializer.read(in, &v);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kValues));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void BM_EncodeInt(benchmark::State& s) { encodeValues<Poker::CSerializer<int>, int>(s, Poker::CSerializer<int>::instance()); }
void BM_DecodeInt(benchmark::State& s) { decodeValues<Poker::CSerializer<int>, int>(s, Poker::CSerializer<int>::instance()); }

void BM_EncodeSignAndLength(benchmark::State& s) {
    encodeValues<Poker::CSerializer<long long>, long long>(s, Poker::CSerializer<long long>::instance());
}
void BM_DecodeSignAndLength(benchmark::State& s) {
    decodeValues<Poker::CSerializer<long long>, long long>(s, Poker::CSerializer<long long>::instance());
}

using Leb64 = Poker::CVarUIntMSBSerializer<unsigned long long>;
void BM_EncodeLeb128(benchmark::State& s) { encodeValues<Leb64, unsigned long long>(s, Leb64::instance()); }
void BM_DecodeLeb128(benchmark::State& s) { decodeValues<Leb64, unsigned long long>(s, Leb64::instance()); }

using ZigZag32 = Poker::CVarSignIntMSBSerializer<int, unsigned int>;
void BM_EncodeZigZag(benchmark::State& s) { encodeValues<ZigZag32, int>(s, ZigZag32::instance()); }
void BM_DecodeZigZag(benchmark::State& s) { decodeValues<ZigZag32, int>(s, ZigZag32::instance()); }

// Strings of the length given by the benchmark argument.
void BM_EncodeString(benchmark::State& state) {
    const auto& serializer = Poker::CSerializer<tvl::base::CStringUtf8>::instance();
    const tvl::base::CStringUtf8 text(std::string(static_cast<std::size_t>(state.range(0)), 'w').c_str());
    std::vector<uint8_t> area(static_cast<std::size_t>(serializer.size(&text, 0)));
    for (auto _ : state) {
        Poker::COutStream out(area.data(), area.size(), 0);
        serializer.write(out, &text);
        benchmark::DoNotOptimize(out.getWrittenSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * area.size()));
}

void BM_DecodeString(benchmark::State& state) {
    const auto& serializer = Poker::CSerializer<tvl::base::CStringUtf8>::instance();
    const tvl::base::CStringUtf8 text(std::string(static_cast<std::size_t>(state.range(0)), 'r').c_str());
    std::vector<uint8_t> area(static_cast<std::size_t>(serializer.size(&text, 0)));
    {
        Poker::COutStream out(area.data(), area.size(), 0);
        serializer.write(out, &text);
    }
    tvl::base::CStringUtf8 back;
    for (auto _ : state) {
        Poker::CInStream in(area.data(), area.size(), 0);
        serializer.read(in, &back);
        benchmark::DoNotOptimize(back.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * area.size()));
}

} // namespace

BENCHMARK(BM_EncodeInt);
BENCHMARK(BM_DecodeInt);
BENCHMARK(BM_EncodeSignAndLength);
BENCHMARK(BM_DecodeSignAndLength);
BENCHMARK(BM_EncodeLeb128);
BENCHMARK(BM_DecodeLeb128);
BENCHMARK(BM_EncodeZigZag);
BENCHMARK(BM_DecodeZigZag);
BENCHMARK(BM_EncodeString)->Arg(8)->Arg(256)->Arg(40000);
BENCHMARK(BM_DecodeString)->Arg(8)->Arg(256)->Arg(40000);
