#pragma once

// Contract checks of the toolkit. A broken one is a programming error of the
// caller: it is raised as tvl::base::ELogicError whose text names the tag of
// the checking operation and the condition, "Assertion failed [tag]: text".

namespace Poker {
namespace scl {

[[noreturn]] void sclAssertionFailed(const char* tag, const char* text);

}  // namespace scl
}  // namespace Poker

#define SCL_ASSERT(condition, tag, text) \
    ((condition) ? static_cast<void>(0) : ::Poker::scl::sclAssertionFailed(tag, text))
