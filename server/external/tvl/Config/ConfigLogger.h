#pragma once

// The logger "Tvl.Config", shared by the configuration items registry, the
// library start-up and the loading of configuration files.

#include "tvl/Logging/Logger.h"

namespace tvl {
namespace base {
namespace config {

logging::CLogger& configLogger() noexcept;

}  // namespace config
}  // namespace base
}  // namespace tvl
