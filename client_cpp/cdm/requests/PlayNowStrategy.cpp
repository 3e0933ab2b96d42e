#include "cdm/requests/PlayNowStrategy.h"

#include <string>

namespace Poker {
namespace cdm {

tvl::base::CStringUtf8 encodePlayNowStrategyValue(const tvl::base::CStringUtf8& value) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string raw(value.c_str());
    std::string encoded;
    encoded.reserve(raw.size());
    for (const char c : raw) {
        if (c == '%' || c == ';' || c == '=') {
            const unsigned char code = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[code >> 4];
            encoded += kHex[code & 0x0F];
        } else {
            encoded += c;
        }
    }
    return tvl::base::CStringUtf8(encoded.c_str());
}

}  // namespace cdm
}  // namespace Poker
