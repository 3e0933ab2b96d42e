#include "tvl/System/LibraryInit.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "server/external/tvl/Logging/LoggingTestSupport.h"
#include "tvl/Core/Exception.h"

using namespace logtest;
using tvl::base::config::CLibrariesInitializer;
using tvl::base::config::EConfigException;

namespace {

// Records the calls of every fake service in one journal.
std::vector<std::string> g_journal;
int g_deleted = 0;

class FakeService : public tvl::base::config::IInitializable {
public:
    FakeService(const char* name, bool failStart = false, bool failStop = false)
        : IInitializable(name), m_failStart(failStart), m_failStop(failStop)
    {
    }
    ~FakeService() override { ++g_deleted; }
    void initialize() override
    {
        g_journal.push_back(std::string("init ") + getName().c_str());
        if (m_failStart) throw tvl::base::ELogicError("cannot start");
    }
    void shutdown() override
    {
        g_journal.push_back(std::string("stop ") + getName().c_str());
        if (m_failStop) throw 5;
    }

private:
    bool m_failStart;
    bool m_failStop;
};

// The messages logged on "Tvl.Config", each as level word and text.
std::vector<std::string> configLines()
{
    std::vector<std::string> lines;
    for (const std::string& text : textsOf("cap")) {
        const std::size_t at = text.find("[Tvl.Config] ");
        if (at == std::string::npos) continue;
        std::string message = text.substr(at + 13);
        message.resize(message.size() - 2);  // the two line feeds
        lines.push_back(text.substr(1, 5) + " " + message);
    }
    return lines;
}

class LibraryInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configureLogging(
            "<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>");
        clearReceived();
        g_journal.clear();
        g_deleted = 0;
    }
};

}  // namespace

TEST_F(LibraryInitTest, StartsInOrderAndStopsInReverseOnce)
{
    CLibrariesInitializer registry;
    registry.add(new FakeService("A"), true);
    registry.add(nullptr, true);  // skipped by both sequences
    registry.add(new FakeService("B"), true);
    FakeService kept("C");
    registry.add(&kept, false);

    registry.initialize();
    EXPECT_TRUE(registry.isInitialized());
    EXPECT_THROW(
        {
            try {
                registry.initialize();
            } catch (const EConfigException& e) {
                EXPECT_STREQ("Subsystem cannot be initialized (already initialized or shuted down)", e.what());
                throw;
            }
        },
        EConfigException);
    registry.shutdown();
    registry.shutdown();  // does nothing the second time
    EXPECT_THROW(registry.initialize(), EConfigException);

    const std::vector<std::string> calls = {"init A", "init B", "init C", "stop C", "stop B", "stop A"};
    EXPECT_EQ(calls, g_journal);
    EXPECT_EQ(2, g_deleted);  // the owned ones only

    const std::vector<std::string> expected = {
        "INFO  Initialization of libraries started",
        "INFO  Initializing: A",
        "INFO  Initialized: A",
        "INFO  Initializing: B",
        "INFO  Initialized: B",
        "INFO  Initializing: C",
        "INFO  Initialized: C",
        "INFO  All libraries have been initialized",
        "INFO  Shuting down of libraries started",
        "INFO  Shuting down: C",
        "INFO  Shut down: C",
        "INFO  Shuting down: B",
        "INFO  Shut down: B",
        "INFO  Shuting down: A",
        "INFO  Shut down: A",
        "INFO  All libraries have been shut down",
    };
    EXPECT_EQ(expected, configLines());
}

TEST_F(LibraryInitTest, ShutdownBeforeStartIsRefused)
{
    CLibrariesInitializer registry;
    registry.add(new FakeService("A"), true);
    try {
        registry.shutdown();
        ADD_FAILURE();
    } catch (const EConfigException& e) {
        EXPECT_STREQ("Subsystem cannot be shuted down (not initialized)", e.what());
    }
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(LibraryInitTest, FailingStartStopsTheSequenceAndPassesTheException)
{
    CLibrariesInitializer registry;
    registry.add(new FakeService("A"), true);
    registry.add(new FakeService("B", true), true);
    registry.add(new FakeService("C"), true);
    EXPECT_THROW(registry.initialize(), tvl::base::ELogicError);
    EXPECT_FALSE(registry.isInitialized());
    EXPECT_EQ((std::vector<std::string>{"init A", "init B"}), g_journal);

    const std::vector<std::string> lines = configLines();
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("INFO  Initializing: B", lines[3]);
    EXPECT_EQ(0u, lines[4].find("FATAL Failed initialization of B Exception ")) << lines[4];
    EXPECT_NE(std::string::npos, lines[4].find("ELogicError"));
    EXPECT_NE(std::string::npos, lines[4].find(" caught. Message: cannot start")) << lines[4];

    // Still not initialised: shutting down is refused, a new start begins again at A.
    EXPECT_THROW(registry.shutdown(), EConfigException);
    g_journal.clear();
    EXPECT_THROW(registry.initialize(), tvl::base::ELogicError);
    EXPECT_EQ((std::vector<std::string>{"init A", "init B"}), g_journal);
}

TEST_F(LibraryInitTest, FailingShutdownIsReportedAndTheRestStillStop)
{
    CLibrariesInitializer registry;
    registry.add(new FakeService("A"), true);
    registry.add(new FakeService("B", false, true), true);
    registry.add(new FakeService("C"), true);
    registry.initialize();
    clearReceived();
    g_journal.clear();
    registry.shutdown();
    EXPECT_EQ((std::vector<std::string>{"stop C", "stop B", "stop A"}), g_journal);
    const std::vector<std::string> expected = {
        "INFO  Shuting down of libraries started",
        "INFO  Shuting down: C",
        "INFO  Shut down: C",
        "INFO  Shuting down: B",
        "ERROR Failed shut down of B Unknown exception caught.",
        "INFO  Shuting down: A",
        "INFO  Shut down: A",
        "INFO  All libraries have been shut down",
    };
    EXPECT_EQ(expected, configLines());
    EXPECT_EQ(3, g_deleted);
}

TEST(SocketInitializer, FollowsItsStartedFlag)
{
    tvl::base::config::CSocketInitializer sockets;
    EXPECT_STREQ("CSocketInitializer", sockets.getName().c_str());
    EXPECT_FALSE(sockets.isStarted());
    sockets.initialize();
    EXPECT_TRUE(sockets.isStarted());
    sockets.shutdown();
    EXPECT_FALSE(sockets.isStarted());
    EXPECT_STREQ("CLegacyInit", tvl::base::config::CLegacyInit().getName().c_str());
}

namespace {

class RecordingListener : public tvl::base::config::ISystemEventListener {
public:
    void onStopSignal(const tvl::base::CStringUtf8& text) override { record(std::string("stop ") + text.c_str()); }
    void onHangUpSignal(const tvl::base::CStringUtf8& text) override { record(std::string("hup ") + text.c_str()); }
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    void record(const std::string& call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

// Run in a child process: the handler stays installed for the process.
void catchSignalsAndCarryOn()
{
    configureLogging("<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>");
    clearReceived();
    RecordingListener listener;
    tvl::base::config::CSystemEventHandler& handler = tvl::base::config::CSystemEventHandler::getInstance();
    handler.setListener(&listener);
    handler.initialize();
    raise(SIGHUP);
    raise(SIGTERM);
    for (int i = 0; i < 500 && listener.calls().size() < 2; ++i) usleep(1000);
    const std::vector<std::string> expected = {"hup SIGHUP received", "stop SIGTERM received"};
    bool ok = listener.calls() == expected;
    for (int i = 0; i < 500 && textsOf("cap").size() < 2; ++i) usleep(1000);
    const std::vector<std::string> lines = textsOf("cap");
    ok = ok && lines.size() == 2 && lines[0].find("-INFO ") == 0 &&
         lines[0].find("[Tvl.Config.Init] SIGHUP received\n\n") != std::string::npos;
    handler.setListener(nullptr);
    std::_Exit(ok ? 0 : 1);
}

}  // namespace

TEST(SystemEventHandlerDeathTest, CaughtSignalsReachTheListenerAndTheProgramGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(catchSignalsAndCarryOn(), ::testing::ExitedWithCode(0), "");
    EXPECT_STREQ("SIGQUIT received", tvl::base::config::CSystemEventHandler::signalText(SIGQUIT));
    EXPECT_STREQ("SIGINT received", tvl::base::config::CSystemEventHandler::signalText(SIGINT));
    EXPECT_EQ(nullptr, tvl::base::config::CSystemEventHandler::signalText(SIGUSR1));
}

TEST(SystemEventHandlerDeathTest, WithoutTheHandlerSigintEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(raise(SIGINT), ::testing::KilledBySignal(SIGINT), "");
}
