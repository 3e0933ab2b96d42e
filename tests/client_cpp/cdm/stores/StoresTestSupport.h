#pragma once

// Helpers shared by the store tests: a frozen UTC clock and short text
// conversions.

#include <string>

#include "common/datetime/DateTime.h"
#include "tvl/Core/StringUtf8.h"

namespace storestest {

// Freezes the data model's clock at a UTC text for the life of the object.
class FrozenClock {
public:
    explicit FrozenClock(const char* now) { set(now); }
    ~FrozenClock() { Poker::g_timeSource.reset(); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;
    void set(const char* now) { Poker::g_timeSource.reset(new Poker::FakeTimeSource(tvl::base::CStringUtf8(now))); }
};

inline std::string str(const tvl::base::CStringUtf8& text) { return std::string(text.c_str(), text.size()); }

}  // namespace storestest
