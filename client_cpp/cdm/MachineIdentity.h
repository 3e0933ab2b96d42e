#pragma once

#include <QtCore/QByteArray>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

// The machine's stable identifier as the system keeps it (on Linux the
// systemd machine id); empty when it cannot be read. Read anew at each call.
// It never leaves the client as it is: the servers get getDeviceIdentity.
tvl::base::CStringUtf8 getPlatformUuid();

// The key of the device identity: the installation's own key, given once by
// the application before the lobby connection is made. Any thread.
void setDeviceIdentityKey(const QByteArray& key);

// The device identity sent to the servers (the device label and the web
// API's device id): the lower-case hexadecimal HMAC-SHA256, under the key
// above, of this application's tag and the machine id (or, without one, the
// first network hardware address). Stable for an installation, useless to
// anyone comparing machines across applications; empty while no key has
// been given or nothing identifies the machine.
tvl::base::CStringUtf8 getDeviceIdentity();

}  // namespace cdm
}  // namespace Poker
