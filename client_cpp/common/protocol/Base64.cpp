#include "common/protocol/Base64.h"

namespace Poker {

std::string encodeBase64(const void*, uint32_t) { return std::string(); }
std::string decodeBase64(const std::string&) { return std::string(); }

} // namespace Poker
