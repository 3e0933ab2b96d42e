#pragma once

// The positional text formatter of the client core: "%1" (and "%2") in a
// pattern become the arguments in one pass, so an argument that itself holds
// "%2" is not filled again.

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

tvl::base::CStringUtf8 formatArg(const tvl::base::CStringUtf8& pattern, const tvl::base::CStringUtf8& arg1);
tvl::base::CStringUtf8 formatArg(const tvl::base::CStringUtf8& pattern, const tvl::base::CStringUtf8& arg1,
                                 const tvl::base::CStringUtf8& arg2);

}  // namespace cc
}  // namespace Poker
