#include "tvl/Config/ConfigLogger.h"

namespace tvl {
namespace base {
namespace config {

namespace {
logging::CLogger sm_configLogger("Tvl.Config");
}  // namespace

logging::CLogger& configLogger() noexcept { return sm_configLogger; }

}  // namespace config
}  // namespace base
}  // namespace tvl
