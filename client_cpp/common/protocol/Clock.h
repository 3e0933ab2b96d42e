#pragma once

#include <cstdint>

namespace Poker
{

// Wall-clock time in microseconds since the Unix epoch (not monotonic).
uint64_t getTimeMicroseconds();

// Ticks of getTimeMicroseconds per second: 1,000,000.
int32_t getTicksPerSecond();

} // namespace Poker
