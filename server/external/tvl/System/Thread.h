#pragma once

// Worker threads: an IRunnable body run on a POSIX thread that a small
// CThread record starts, joins and detaches. An exception that leaves run()
// is logged once on the logger "System" and the thread ends normally.

#include <pthread.h>

#include <cstdint>

namespace tvl {
namespace base {
namespace system {

class IRunnable {
public:
    virtual std::int32_t run() = 0;
    virtual ~IRunnable();
};

class CThread {
public:
    explicit CThread(IRunnable* runnable = nullptr) noexcept : m_runnable(runnable) {}
    // Detaches a thread that is still marked started; a failure ends the
    // process ("detach thread").
    ~CThread();

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    void setRunnable(IRunnable* runnable) noexcept { m_runnable = runnable; }
    IRunnable* getRunnable() const noexcept { return m_runnable; }
    bool isStarted() const noexcept { return m_started; }

    // Starts a joinable thread running the runnable. Raises EOSError with
    // "init thread attr", "set thread attr", "start thread" or
    // "destroy thread attr" and the call's error code.
    void start();
    // Waits for a started thread; raises EOSError "join thread" on failure.
    // Does nothing when the thread was never started.
    void join();

    // The thread entry: runs the runnable and logs an exception that ends it.
    static void* threadEntry(void* runnable);

private:
    IRunnable* m_runnable;
    bool m_started = false;
    pthread_t m_handle{};
};

}  // namespace system
}  // namespace base
}  // namespace tvl
