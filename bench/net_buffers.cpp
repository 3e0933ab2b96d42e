// Throughput of the memory buffer that carries frames, beside a plain memcpy
// of the same bytes: appending and consuming small frames in the inline
// store, large frames in a pooled big buffer, and a stream of partial reads
// that needs compacting.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tvl/Net/MemoryBuffer.h"

using tvl::base::net::CMemoryBuffer;

namespace {

std::vector<std::uint8_t> payload(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    }
    return bytes;
}

void BM_Memcpy(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const auto source = payload(n);
    std::vector<std::uint8_t> target(n);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), n);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(n));
}

// One whole frame per round: append, consume, empty. Frames above the
// inline size borrow a big buffer from the pool and return it each round.
void BM_AppendConsumeFrame(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const auto source = payload(n);
    CMemoryBuffer buffer;
    for (auto _ : state) {
        buffer.append(source.data(), n);
        benchmark::DoNotOptimize(buffer.getData() + buffer.getReadPosition());
        buffer.advanceRead(n);
        buffer.reset();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(n));
}

// A byte stream arriving in chunks of the given size and consumed in
// frames of 100 bytes, compacting when the free room runs short, as a
// frame reader does.
void BM_StreamWithCompact(benchmark::State& state) {
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    const std::size_t frame = 100;
    const auto source = payload(chunk);
    CMemoryBuffer buffer;
    for (auto _ : state) {
        if (buffer.getFreeSize() < chunk) {
            buffer.compact();
        }
        std::memcpy(buffer.getData() + buffer.getWritePosition(), source.data(), chunk);
        buffer.advanceWrite(chunk);
        while (buffer.getDataSize() >= frame) {
            benchmark::DoNotOptimize(buffer.getData() + buffer.getReadPosition());
            buffer.advanceRead(frame);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(chunk));
}

}  // namespace

BENCHMARK(BM_Memcpy)->Arg(64)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_AppendConsumeFrame)->Arg(64)->Arg(1024)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(BM_StreamWithCompact)->Arg(256)->Arg(1500)->Arg(4096);
