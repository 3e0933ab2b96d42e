#include "tvl/System/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "server/external/tvl/Logging/LoggingTestSupport.h"
#include "tvl/Core/Exception.h"

using namespace logtest;

namespace {

const char kCaptureSystem[] =
    "<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>";

// A body that records its thread and then ends as it is told.
class Body : public tvl::base::system::IRunnable {
public:
    enum Ending { eReturn, eLogicError, eStdError, eInteger };
    explicit Body(Ending ending) : m_ending(ending) {}

    std::int32_t run() override
    {
        m_thread = static_cast<std::uint64_t>(pthread_self());
        m_ran = true;
        switch (m_ending) {
        case eLogicError: throw tvl::base::ELogicError("bad move");
        case eStdError: throw std::runtime_error("plain failure");
        case eInteger: throw 42;
        case eReturn: break;
        }
        return 7;
    }

    std::atomic<bool> m_ran{false};
    std::uint64_t m_thread = 0;

private:
    Ending m_ending;
};

std::vector<std::string> systemLines()
{
    std::vector<std::string> lines;
    for (const std::string& text : textsOf("cap"))
        if (text.find("[System] ") != std::string::npos) lines.push_back(text);
    return lines;
}

}  // namespace

TEST(Thread, ExceptionEndingAThreadIsLoggedOnceAndSwallowed)
{
    struct Case {
        Body::Ending ending;
        std::string tail;  // what follows "stopped by Exception"
    };
    const Case cases[] = {
        {Body::eInteger, " Unknown exception caught.\n\n"},
        {Body::eStdError, " Exception St13runtime_error caught. Message: plain failure\n\n"},
        {Body::eReturn, ""},
    };
    for (const Case& c : cases) {
        configureLogging(kCaptureSystem);
        clearReceived();
        Body body(c.ending);
        tvl::base::system::CThread thread(&body);
        thread.start();
        EXPECT_TRUE(thread.isStarted());
        thread.join();
        EXPECT_FALSE(thread.isStarted());
        EXPECT_TRUE(body.m_ran);
        const std::vector<std::string> lines = systemLines();
        if (c.tail.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(1u, lines.size());
        const std::string expected =
            "[System] Thread " + std::to_string(body.m_thread) + " stopped by Exception" + c.tail;
        EXPECT_NE(std::string::npos, lines[0].find(expected)) << lines[0];
        EXPECT_EQ(0u, lines[0].find("-ERROR:<*"));
    }

    // The library's own exceptions name their type and message.
    configureLogging(kCaptureSystem);
    clearReceived();
    Body logic(Body::eLogicError);
    tvl::base::system::CThread thread(&logic);
    thread.start();
    thread.join();
    const std::vector<std::string> lines = systemLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("ELogicError"));
    EXPECT_NE(std::string::npos, lines[0].find(" caught. Message: bad move\n\n")) << lines[0];
}

TEST(Thread, NoLineWhenTheSystemLoggerIsAboveError)
{
    for (const char* level : {"fatal", "none"}) {
        configureLogging(std::string("<logging appenders=\"cap\" level=\"debug\"><appender name=\"cap\" "
                                     "type=\"capture\"/><logger prefix=\"System\" appenders=\"cap\" level=\"") +
                         level + "\"/></logging>");
        clearReceived();
        Body body(Body::eInteger);
        tvl::base::system::CThread thread(&body);
        thread.start();
        thread.join();
        EXPECT_TRUE(body.m_ran);
        EXPECT_TRUE(systemLines().empty()) << level;
    }
}

TEST(Thread, JoinAndDestructionOfRecordsThatDoNotRun)
{
    {
        tvl::base::system::CThread never;
        never.join();  // nothing to wait for
        EXPECT_FALSE(never.isStarted());
    }
    // A thread without a runnable returns at once.
    tvl::base::system::CThread empty;
    empty.start();
    empty.join();
    EXPECT_EQ(nullptr, tvl::base::system::CThread::threadEntry(nullptr));
    // Destroying a record whose thread still runs detaches it.
    static Body detached(Body::eReturn);
    {
        tvl::base::system::CThread running(&detached);
        running.start();
    }
    for (int i = 0; i < 500 && !detached.m_ran; ++i) usleep(1000);
    EXPECT_TRUE(detached.m_ran);
}
