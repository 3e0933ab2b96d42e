#include "scl/base/sclbaseassert.h"

namespace Poker {
namespace scl {

void baseAssertionFailed(const char* tag, const char* condition) {
    tvl::base::CStringUtf8 text("Assertion failed [");
    text += tag;
    text += "]: ";
    text += condition;
    throw tvl::base::ELogicError(text);
}

}  // namespace scl
}  // namespace Poker
