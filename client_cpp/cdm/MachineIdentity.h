#pragma once

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

// The machine's stable identifier as the system keeps it (on Linux the
// systemd machine id); empty when it cannot be read. Read anew at each call.
tvl::base::CStringUtf8 getPlatformUuid();

}  // namespace cdm
}  // namespace Poker
