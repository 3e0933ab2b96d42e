#include "tvl/System/Thread.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace tvl {
namespace base {
namespace system {

namespace {

logging::CLogger& systemLogger()
{
    static logging::CLogger logger("System");
    return logger;
}

// Loaded with the program, like every logger; nothing here writes to it.
logging::CLogger& signalizerLogger()
{
    static logging::CLogger logger("Tvl.Signalizer");
    return logger;
}

struct RegisterLoggers {
    RegisterLoggers()
    {
        systemLogger();
        signalizerLogger();
    }
} registerLoggers;

CStringUtf8 exitContext()
{
    CStringUtf8 context("Thread ");
    context += CStringUtf8::fromUInt64(static_cast<std::uint64_t>(pthread_self()));
    context += " stopped by Exception";
    return context;
}

}  // namespace

IRunnable::~IRunnable() = default;

CThread::~CThread()
{
    if (!m_started) return;
    const int rc = pthread_detach(m_handle);
    if (rc != 0) {
        // Cannot propagate out of a destructor: report and end the process.
        std::fprintf(stderr, "detach thread: %s\n", errorCodeText(rc).c_str());
        std::abort();
    }
}

void CThread::start()
{
    pthread_attr_t attributes;
    int rc = pthread_attr_init(&attributes);
    if (rc != 0) throwOSError("init thread attr", rc);
    rc = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_JOINABLE);
    if (rc != 0) {
        pthread_attr_destroy(&attributes);
        throwOSError("set thread attr", rc);
    }
    rc = pthread_create(&m_handle, &attributes, &CThread::threadEntry, m_runnable);
    if (rc != 0) {
        pthread_attr_destroy(&attributes);
        throwOSError("start thread", rc);
    }
    m_started = true;
    rc = pthread_attr_destroy(&attributes);
    if (rc != 0) throwOSError("destroy thread attr", rc);
}

void CThread::join()
{
    if (!m_started) return;
    const int rc = pthread_join(m_handle, nullptr);
    if (rc != 0) throwOSError("join thread", rc);
    m_started = false;
}

void* CThread::threadEntry(void* argument)
{
    IRunnable* runnable = static_cast<IRunnable*>(argument);
    if (runnable == nullptr) return nullptr;
    logging::CLogger& logger = systemLogger();
    try {
        runnable->run();
    } catch (const std::exception& e) {
        // The report adds the backtrace of the system's own exceptions.
        try {
            TVL_LOG_ERROR(logger, exceptionReport(exitContext(), e));
        } catch (...) {
        }
    } catch (...) {
        try {
            TVL_LOG_ERROR(logger, exceptionReport(exitContext()));
        } catch (...) {
        }
    }
    return nullptr;
}

}  // namespace system
}  // namespace base
}  // namespace tvl
