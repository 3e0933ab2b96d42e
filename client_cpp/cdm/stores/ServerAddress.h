#pragma once

// The endpoint of a server: host, port and, for servers reached over
// WebSocket, the WebSocket URI. A plain value, copied freely.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CServerAddress {
public:
    CServerAddress() = default;
    CServerAddress(const tvl::base::CStringUtf8& host, std::uint32_t port, const tvl::base::CStringUtf8& wsURI);

    // True when the host is empty or the port is 0; the URI plays no part.
    bool isEmpty() const noexcept { return host.empty() || port == 0; }
    // "host:port", then " wsURI=<uri>" when the URI is set.
    tvl::base::CStringUtf8 toString() const;

    bool operator==(const CServerAddress& other) const noexcept;
    bool operator!=(const CServerAddress& other) const noexcept { return !(*this == other); }

    tvl::base::CStringUtf8 host;
    std::uint32_t port = 0;
    tvl::base::CStringUtf8 wsURI;
};

}  // namespace cdm
}  // namespace Poker
