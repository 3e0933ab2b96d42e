#pragma once

// The one builder of web page addresses: it adds the client's common query
// parameters to addresses of the operator, and the session authorization
// only to https addresses of the hosts the server trusts, never to local
// files, "poker:" pages, loopback services or plain http.

#include <cstdint>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMiniConfig;

namespace cc {

using CUrlParameters = std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>;

// What the application knows of the player and the client at the time.
struct CWebPageContext {
    tvl::base::CStringUtf8 authorization;  // the current session authorization
    tvl::base::CStringUtf8 skin;           // the product's skin key
    tvl::base::CStringUtf8 locale;         // the strings bundle's variant; "en" when empty
    tvl::base::CStringUtf8 platform;       // "desktop"; left out when empty
    std::int32_t timeZoneOffsetMinutes = 0;
    tvl::base::CStringUtf8 design{"desktop"};
    std::uint32_t playerId = 0;            // 0 when nobody is logged in
    CUrlParameters extraParameters;        // those the server asked the client to carry
};

// Whether an address belongs to the operator: the schemes "file" and
// "poker", loopback hosts and the hosts of the trusted list.
bool isOperatorUrl(const Poker::CMiniConfig& config, const tvl::base::CStringUtf8& url);

tvl::base::CStringUtf8 buildWebPageUrl(const Poker::CMiniConfig& config, const CWebPageContext& context,
                                       const tvl::base::CStringUtf8& url, const CUrlParameters& parameters);

}  // namespace cc
}  // namespace Poker
