#include "cdm/stores/ServerAddress.h"

namespace Poker {
namespace cdm {

CServerAddress::CServerAddress(const tvl::base::CStringUtf8& hostName, std::uint32_t portNumber,
                               const tvl::base::CStringUtf8& uri)
    : host(hostName), port(portNumber), wsURI(uri) {}

tvl::base::CStringUtf8 CServerAddress::toString() const {
    tvl::base::CStringUtf8 text(host);
    text += ":";
    text += tvl::base::CStringUtf8::fromUInt32(port);
    if (!wsURI.empty()) {
        text += " wsURI=";
        text += wsURI;
    }
    return text;
}

bool CServerAddress::operator==(const CServerAddress& other) const noexcept {
    return port == other.port && host == other.host && wsURI == other.wsURI;
}

}  // namespace cdm
}  // namespace Poker
