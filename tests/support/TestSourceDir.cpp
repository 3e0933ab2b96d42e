#include "TestSourceDir.h"

#include <cstdlib>

const char* tvlTestSourceDir() {
    const char* dir = std::getenv("TVL_SOURCE_DIR");
    return dir != nullptr && *dir != '\0' ? dir : TVL_BUILT_SOURCE_DIR;
}
