#pragma once

// Precondition checks of the network module: a broken one is a caller error,
// raised as ELogicError naming the module, the condition and the place.

#include "tvl/Core/Exception.h"

namespace tvl {
namespace base {
namespace net {

[[noreturn]] void netAssertionFailed(const char* condition, const char* file, int line);

}  // namespace net
}  // namespace base
}  // namespace tvl

#define TVL_NET_ASSERT(condition)                                                   \
    ((condition) ? static_cast<void>(0)                                             \
                 : ::tvl::base::net::netAssertionFailed(#condition, __FILE__, __LINE__))
