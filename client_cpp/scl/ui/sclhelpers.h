#pragma once

// Small services of the toolkit core that both back ends use.

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

// QGuiApplication::devicePixelRatio of the running application (1 without one).
double applicationDevicePixelRatio();

// Copies the format, replacing "%1" by the first and "%2" by the second
// argument; "%" followed by any other character yields that character (so
// "%%" gives "%"), and a "%" at the end is kept.
tvl::base::CStringUtf8 formatArgs(const tvl::base::CStringUtf8& format, const tvl::base::CStringUtf8& first,
                                  const tvl::base::CStringUtf8& second);

}  // namespace scl
}  // namespace Poker
