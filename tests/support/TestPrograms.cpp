#include "TestSourceDir.h"

#include <cstdlib>

// The only source that carries the build folder's paths: it is compiled
// apart from the unity batches, so the rest of a test program stays the same
// from one clone to the next.

namespace {

const char* tvlProgramFromEnvironment(const char* name, const char* built) {
    const char* path = std::getenv(name);
    return path != nullptr && *path != '\0' ? path : built;
}

}  // namespace

const char* tvlTestRoomProgram() {
    return tvlProgramFromEnvironment("TVL_TESTROOM", TVL_BUILT_TESTROOM);
}

const char* tvlClientProgram() {
    return tvlProgramFromEnvironment("TVL_CLIENT", TVL_BUILT_CLIENT);
}
