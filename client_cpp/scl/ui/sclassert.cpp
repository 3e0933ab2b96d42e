#include "scl/ui/sclassert.h"

#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {

void sclAssertionFailed(const char* tag, const char* text) {
    tvl::base::CStringUtf8 message("Assertion failed [");
    message.append(tag);
    message.append("]: ");
    message.append(text);
    throw tvl::base::ELogicError(message);
}

}  // namespace scl
}  // namespace Poker
