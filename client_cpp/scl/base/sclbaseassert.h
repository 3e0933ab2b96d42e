#pragma once

// Contract checks of the toolkit base: a broken one is a programming error of
// the caller and is thrown as tvl::base::ELogicError with the text
// "Assertion failed [tag]: condition", the same form as the window layer's.

#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {

[[noreturn]] void baseAssertionFailed(const char* tag, const char* condition);

}  // namespace scl
}  // namespace Poker

#define SCL_BASE_ASSERT(condition, tag) \
    ((condition) ? static_cast<void>(0) : ::Poker::scl::baseAssertionFailed(tag, #condition))
