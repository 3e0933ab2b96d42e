#pragma once

// Services of the base library that need process-wide preparation before
// first use and release at the end, and the registry that starts them in
// registration order and stops them in reverse order, logging each step on
// the logger "Tvl.Config".

#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"
#include "tvl/System/Thread.h"

namespace tvl {
namespace base {
namespace config {

class IInitializable {
public:
    explicit IInitializable(const CStringUtf8& name) : m_name(name) {}
    virtual ~IInitializable();
    IInitializable(const IInitializable&) = delete;
    IInitializable& operator=(const IInitializable&) = delete;

    // A failure is an exception.
    virtual void initialize() = 0;
    virtual void shutdown() = 0;

    const CStringUtf8& getName() const noexcept { return m_name; }

protected:
    CStringUtf8 m_name;
};

class CSocketInitializer : public IInitializable {
public:
    CSocketInitializer() : IInitializable("CSocketInitializer") {}
    void initialize() override { m_started = true; }
    void shutdown() override { m_started = false; }
    bool isStarted() const noexcept { return m_started; }

private:
    bool m_started = false;
};

class CLegacyInit : public IInitializable {
public:
    CLegacyInit() : IInitializable("CLegacyInit") {}
    void initialize() override {}
    void shutdown() override {}
};

// Receives the termination signals that CSystemEventHandler catches.
class ISystemEventListener {
public:
    virtual ~ISystemEventListener();
    // SIGINT, SIGQUIT and SIGTERM.
    virtual void onStopSignal(const CStringUtf8& text) = 0;
    // SIGHUP.
    virtual void onHangUpSignal(const CStringUtf8& text) = 0;
};

// Catches SIGTERM, SIGINT, SIGQUIT and SIGHUP once initialised. The handler
// itself only hands the signal number to a watcher thread, which calls the
// listener, logs "<SIGNAL> received" at INFO on "Tvl.Config.Init" and writes
// the same text and a line feed to standard output. The process goes on
// running unless the listener ends it.
class CSystemEventHandler : public IInitializable, private system::IRunnable {
public:
    static CSystemEventHandler& getInstance();
    ~CSystemEventHandler() override;

    void initialize() override;
    void shutdown() override {}

    void setListener(ISystemEventListener* listener) noexcept { m_listener = listener; }
    ISystemEventListener* getListener() const noexcept { return m_listener; }

    // The text for a signal number: "SIGHUP received" and so on; null for
    // any other signal.
    static const char* signalText(int signal) noexcept;
    // Acts on one caught signal (on the watcher thread).
    void handleSignal(int signal);

private:
    CSystemEventHandler();
    std::int32_t run() override;

    ISystemEventListener* m_listener = nullptr;
    int m_pipe[2] = {-1, -1};
    system::CThread m_watcher;
};

// The registry of initialisable services.
class CLibrariesInitializer {
public:
    CLibrariesInitializer() = default;
    // Deletes the objects of owned entries that are still held.
    ~CLibrariesInitializer();
    CLibrariesInitializer(const CLibrariesInitializer&) = delete;
    CLibrariesInitializer& operator=(const CLibrariesInitializer&) = delete;

    void add(IInitializable* object, bool owned);
    // Initialises every entry in registration order. Raises EConfigException
    // "Subsystem cannot be initialized (already initialized or shuted down)"
    // when called again; a failing service is logged at FATAL and its
    // exception passed on, the later ones are not started.
    void initialize();
    // Shuts the initialised entries down in reverse order; a failing one is
    // logged at ERROR and skipped. Raises EConfigException "Subsystem cannot be
    // shuted down (not initialized)" before a successful initialize().
    void shutdown();

    bool isInitialized() const noexcept { return m_initialized; }
    bool isShutDown() const noexcept { return m_shutDown; }

private:
    struct Entry {
        IInitializable* object;
        bool owned;
        bool initialized;
    };

    bool m_initialized = false;
    bool m_shutDown = false;
    std::vector<Entry> m_entries;
};

}  // namespace config
}  // namespace base
}  // namespace tvl
