#pragma once

// What the platform's push-message service hands the client. The core asks
// only this interface, so a platform with such a service plugs in its own;
// the desktop has none and answers empty.

#include <map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class IDevicePlatform {
public:
    virtual ~IDevicePlatform() = default;
    // The name of the platform's push service, sent as the device type of a
    // push registration; empty when the platform has none.
    virtual tvl::base::CStringUtf8 pushServiceName() const = 0;
    // The payloads of the push messages the player opened since the start.
    virtual std::vector<tvl::base::CStringUtf8> openedPushNotifications() const = 0;
};

// The desktop: no push service and no opened messages.
class CDesktopDevicePlatform final : public IDevicePlatform {
public:
    tvl::base::CStringUtf8 pushServiceName() const override { return tvl::base::CStringUtf8(); }
    std::vector<tvl::base::CStringUtf8> openedPushNotifications() const override { return {}; }
};

// The key/value pairs of an opened push message's payload, read either as
// "key":"value" pairs or as key=value pairs; a key seen again keeps its first
// value.
std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> parsePushPayload(const tvl::base::CStringUtf8& payload);

}  // namespace cc
}  // namespace Poker
