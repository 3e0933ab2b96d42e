// Program entry. Until the windows exist it starts the base library's
// services in order, logs that the client is up, and shuts them down again in
// reverse order, so that a build can be checked end to end.
#include <cstdio>

#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/System/LibraryInit.h"
#include "tvl/System/SSLInitializer.h"

namespace {
tvl::base::logging::CLogger g_logger("Client.Main");
}

int main(int, char**)
{
    using namespace tvl::base;
    try {
        config::CLibrariesInitializer services;
        services.add(new config::CSocketInitializer(), true);
        services.add(new config::CSSLInitializer(), true);
        // The big-buffer pool is left out: it makes itself on first use, and
        // warming it up would take 128 MiB before anything needs one.
        services.add(new config::CLegacyInit(), true);
        services.initialize();
        logging::CLoggingManager::instance().setDefaults();
        TVL_LOG_INFO(g_logger, "Tarvoline client started");
        TVL_LOG_INFO(g_logger, "Tarvoline client stopped");
        services.shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", exceptionReport("main:", e).c_str());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "%s\n", exceptionReport("main:").c_str());
        return 1;
    }
    return 0;
}
