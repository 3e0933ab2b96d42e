#include "common/protocol/Clock.h"

#include <sys/time.h>

namespace Poker
{

uint64_t getTimeMicroseconds()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_usec);
}

int32_t getTicksPerSecond()
{
    return 1000000;
}

} // namespace Poker
