#include "tvl/System/LibraryInit.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

#include "tvl/Config/ConfigLogger.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace tvl {
namespace base {
namespace config {

namespace {

logging::CLogger& initLogger()
{
    static logging::CLogger logger("Tvl.Config.Init");
    return logger;
}

// The logger exists from program start, like every logger of the system.
struct RegisterLogger {
    RegisterLogger() { initLogger(); }
} registerLogger;

// Written by the signal handler; -1 while no watcher listens.
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void onSignal(int signal)
{
    const int saved = errno;
    const int fd = g_signalPipe;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        ssize_t written = ::write(fd, &number, 1);
        (void)written;
    }
    errno = saved;
}

// Logs the report of the exception being handled with `context`.
void logCurrentException(std::uint32_t level, const CStringUtf8& context)
{
    logging::CLogger& logger = configLogger();
    if (!logger.isEnabled(level)) return;
    try {
        throw;
    } catch (const std::exception& e) {
        // The report adds the backtrace of the system's own exceptions.
        logger.log(level, exceptionReport(context, e));
    } catch (...) {
        logger.log(level, exceptionReport(context));
    }
}

}  // namespace

IInitializable::~IInitializable() = default;

ISystemEventListener::~ISystemEventListener() = default;

// --- CSystemEventHandler -----------------------------------------------------

CSystemEventHandler& CSystemEventHandler::getInstance()
{
    static CSystemEventHandler instance;
    return instance;
}

CSystemEventHandler::CSystemEventHandler() : IInitializable("SystemEventHandler"), m_watcher(this) {}

CSystemEventHandler::~CSystemEventHandler()
{
    g_signalPipe = -1;
    if (m_pipe[1] >= 0) ::close(m_pipe[1]);  // the watcher sees the end and stops
    try {
        m_watcher.join();
    } catch (const std::exception&) {
    }
    if (m_pipe[0] >= 0) ::close(m_pipe[0]);
}

const char* CSystemEventHandler::signalText(int signal) noexcept
{
    switch (signal) {
    case SIGHUP: return "SIGHUP received";
    case SIGINT: return "SIGINT received";
    case SIGQUIT: return "SIGQUIT received";
    case SIGTERM: return "SIGTERM received";
    default: return nullptr;
    }
}

void CSystemEventHandler::initialize()
{
    if (m_pipe[0] < 0) {
        if (::pipe(m_pipe) != 0) throwOSError("create signal pipe", getLastErrorCode());
        ::fcntl(m_pipe[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(m_pipe[1], F_SETFD, FD_CLOEXEC);
        // A full pipe drops signals rather than blocking the handler.
        ::fcntl(m_pipe[1], F_SETFL, O_NONBLOCK);
        m_watcher.start();
        g_signalPipe = m_pipe[1];
    }
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        if (::sigaction(signal, &action, nullptr) != 0) throwOSError("install signal handler", getLastErrorCode());
    }
}

void CSystemEventHandler::handleSignal(int signal)
{
    const char* text = signalText(signal);
    if (text == nullptr) return;
    const CStringUtf8 message(text);
    if (m_listener != nullptr) {
        if (signal == SIGHUP)
            m_listener->onHangUpSignal(message);
        else
            m_listener->onStopSignal(message);
    }
    TVL_LOG_INFO(initLogger(), message);
    std::fprintf(stdout, "%s\n", text);
    std::fflush(stdout);
}

std::int32_t CSystemEventHandler::run()
{
    unsigned char number = 0;
    for (;;) {
        const ssize_t got = ::read(m_pipe[0], &number, 1);
        if (got == 1) {
            handleSignal(number);
        } else if (got == 0 || errno != EINTR) {
            return 0;
        }
    }
}

// --- CLibrariesInitializer ---------------------------------------------------

CLibrariesInitializer::~CLibrariesInitializer()
{
    for (Entry& entry : m_entries) {
        if (entry.owned) delete entry.object;
        entry.object = nullptr;
    }
}

void CLibrariesInitializer::add(IInitializable* object, bool owned) { m_entries.push_back({object, owned, false}); }

void CLibrariesInitializer::initialize()
{
    if (m_initialized || m_shutDown)
        throw EConfigException("Subsystem cannot be initialized (already initialized or shuted down)");
    logging::CLogger& logger = configLogger();
    TVL_LOG_INFO(logger, "Initialization of libraries started");
    for (Entry& entry : m_entries) {
        if (entry.object == nullptr) continue;
        const CStringUtf8& name = entry.object->getName();
        TVL_LOG_INFO(logger, "Initializing: " + name);
        try {
            entry.object->initialize();
        } catch (...) {
            logCurrentException(logging::LEVEL_FATAL, "Failed initialization of " + name);
            throw;
        }
        TVL_LOG_INFO(logger, "Initialized: " + name);
        entry.initialized = true;
    }
    m_initialized = true;
    TVL_LOG_INFO(logger, "All libraries have been initialized");
}

void CLibrariesInitializer::shutdown()
{
    if (!m_initialized) throw EConfigException("Subsystem cannot be shuted down (not initialized)");
    if (m_shutDown) return;
    logging::CLogger& logger = configLogger();
    TVL_LOG_INFO(logger, "Shuting down of libraries started");
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        if (entry->object == nullptr || !entry->initialized) continue;
        const CStringUtf8& name = entry->object->getName();
        TVL_LOG_INFO(logger, "Shuting down: " + name);
        try {
            entry->object->shutdown();
        } catch (...) {
            logCurrentException(logging::LEVEL_ERROR, "Failed shut down of " + name);
            continue;
        }
        TVL_LOG_INFO(logger, "Shut down: " + name);
    }
    TVL_LOG_INFO(logger, "All libraries have been shut down");
    for (Entry& entry : m_entries) {
        if (!entry.owned) continue;
        delete entry.object;
        entry.object = nullptr;
    }
    m_shutDown = true;
}

}  // namespace config
}  // namespace base
}  // namespace tvl
