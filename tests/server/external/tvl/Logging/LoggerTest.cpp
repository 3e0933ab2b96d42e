#include "tvl/Logging/Logger.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include "LoggingTestSupport.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace tvl {
namespace base {
namespace logging {
// Reaches the manager's shut-down, which otherwise runs only at process exit.
struct CLoggingManagerAccess {
    static void shutdown(CLoggingManager& manager) { manager.shutdown(); }
};
}  // namespace logging
}  // namespace base
}  // namespace tvl

using namespace logtest;
using tvl::base::logging::CLogger;
using tvl::base::logging::ELoggingException;

namespace {

// Loggers are static objects that stay registered for the life of the process.
CLogger g_connection("CDM.Connection");
CLogger g_tables("CDM.Tables");
CLogger g_cdmx("CDMX");
CLogger g_main("Main");
CLogger g_late("Late.Logger");

const char kCaptureAll[] =
    "<logging appenders=\"cap\" level=\"debug\"><appender name=\"cap\" type=\"capture\"/></logging>";

std::string threadDigits()
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u",
                  static_cast<unsigned>(static_cast<std::uint64_t>(pthread_self()) % 10000u));
    return digits;
}

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        configureLogging(kCaptureAll);
        clearReceived();
    }
    void TearDown() override { clearReceived(); }

    FrozenClock m_clock{"2024-03-01 18:04:55"};
};

}  // namespace

TEST_F(LoggingTest, LineHasTheExactShapeForEveryLevel)
{
    const char* names[] = {"DEBUG", "INFO ", "WARN ", "ERROR", "FATAL"};
    for (std::uint32_t level = 0; level <= 4; ++level) g_connection.log(level, "socket closed");
    const std::vector<std::string> lines = textsOf("cap");
    ASSERT_EQ(5u, lines.size());
    for (std::uint32_t level = 0; level <= 4; ++level) {
        EXPECT_EQ(std::string("-") + names[level] + ":<*" + threadDigits() +
                      "> 2024-03-01 18:04:55 [CDM.Connection] socket closed\n\n",
                  lines[level]);
    }
    EXPECT_EQ(40u + 14u + 13u, lines[2].size());
}

TEST_F(LoggingTest, MessageIsCutAtNulAndAtOneMillionBytes)
{
    g_main.log(1, std::string("ab\0cd", 5).c_str());
    const std::string exact(1000000, 'x');
    g_main.log(1, exact.c_str());
    const std::string over(1000001, 'y');
    g_main.log(1, over.c_str());
    g_main.log(1, static_cast<const char*>(nullptr));

    const std::vector<std::string> lines = textsOf("cap");
    ASSERT_EQ(4u, lines.size());
    const std::string head = "-INFO :<*" + threadDigits() + "> 2024-03-01 18:04:55 [Main] ";
    EXPECT_EQ(head + "ab\n\n", lines[0]);
    EXPECT_EQ(head + exact + "\n\n", lines[1]);
    EXPECT_EQ(head + std::string(1000000, 'y') + "\n\n", lines[2]);
    EXPECT_EQ(head + "\n\n", lines[3]);
}

TEST_F(LoggingTest, LevelSixOrMoreIsRefusedAndWritesNothing)
{
    for (std::uint32_t level : {6u, 7u, 0xFFFFFFFFu}) {
        try {
            g_main.log(level, "never");
            ADD_FAILURE();
        } catch (const ELoggingException& e) {
            EXPECT_EQ("Wrong level value: " + std::to_string(level), e.what());
        }
    }
    EXPECT_TRUE(textsOf("cap").empty());
}

TEST_F(LoggingTest, MacrosTestTheLoggerLevelBeforeBuildingTheMessage)
{
    configureLogging("<logging appenders=\"cap\" level=\"warn\"><appender name=\"cap\" type=\"capture\"/></logging>");
    int built = 0;
    const auto message = [&built]() {
        ++built;
        return tvl::base::CStringUtf8("built");
    };
    TVL_LOG_INFO(g_main, message());
    EXPECT_EQ(0, built);
    TVL_LOG_WARN(g_main, message());
    TVL_LOG_FATAL(g_main, "plain text");
    EXPECT_EQ(1, built);
    ASSERT_EQ(2u, textsOf("cap").size());

    configureLogging("<logging appenders=\"cap\" level=\"none\"><appender name=\"cap\" type=\"capture\"/></logging>");
    EXPECT_EQ(5u, g_main.getLevel());
    for (std::uint32_t level = 0; level <= 4; ++level) EXPECT_FALSE(g_main.isEnabled(level));
}

TEST_F(LoggingTest, AppenderLevelFiltersLines)
{
    configureLogging(
        "<logging appenders=\"all, errors, none\" level=\"debug\">"
        "<appender name=\"all\" type=\"capture\"/>"
        "<appender name=\"errors\" type=\"capture\" level=\"error\"/>"
        "<appender name=\"none\" type=\"capture\" level=\"none\"/>"
        "</logging>");
    clearReceived();
    for (std::uint32_t level = 0; level <= 4; ++level) g_tables.log(level, "m");
    EXPECT_EQ(5u, textsOf("all").size());
    const std::vector<std::string> errors = textsOf("errors");
    ASSERT_EQ(2u, errors.size());
    EXPECT_EQ(0u, errors[0].find("-ERROR"));
    EXPECT_EQ(0u, errors[1].find("-FATAL"));
    EXPECT_TRUE(textsOf("none").empty());
}

TEST_F(LoggingTest, LongestPrefixEntryBindsEachLogger)
{
    configureLogging(
        "<logging appenders=\"root\" level=\"info\">"
        "<appender name=\"root\" type=\"capture\"/>"
        "<appender name=\"cdm\" type=\"capture\"/>"
        "<appender name=\"conn\" type=\"capture\"/>"
        "<logger prefix=\"CDM\" appenders=\"cdm\" level=\"warn\"/>"
        "<logger prefix=\"CDM.Connection\" appenders=\"conn, conn\" level=\"error\"/>"
        "<ignored/>"
        "</logging>");
    clearReceived();
    EXPECT_EQ(3u, g_connection.getLevel());
    EXPECT_EQ(2u, g_tables.getLevel());
    EXPECT_EQ(2u, g_cdmx.getLevel());  // a plain byte prefix, dots play no part
    EXPECT_EQ(1u, g_main.getLevel());

    g_connection.log(3, "c");
    g_tables.log(3, "t");
    g_cdmx.log(3, "x");
    g_main.log(3, "m");
    EXPECT_EQ(2u, textsOf("conn").size());  // listed twice, written twice
    EXPECT_EQ(2u, textsOf("cdm").size());
    ASSERT_EQ(1u, textsOf("root").size());
    EXPECT_NE(std::string::npos, textsOf("root")[0].find("[Main] m"));
}

TEST_F(LoggingTest, AppenderNamesAreSplitTrimmedAndEmptyPiecesDropped)
{
    const auto names = tvl::base::logging::CLoggingManager::splitAppenderNames(" main, , other ,main");
    ASSERT_EQ(3u, names.size());
    EXPECT_STREQ("main", names[0].c_str());
    EXPECT_STREQ("other", names[1].c_str());
    EXPECT_STREQ("main", names[2].c_str());
    EXPECT_TRUE(tvl::base::logging::CLoggingManager::splitAppenderNames("").empty());

    configureLogging("<logging appenders=\"\" level=\"debug\"><appender name=\"cap\" type=\"capture\"/></logging>");
    clearReceived();
    g_main.log(4, "nowhere");
    EXPECT_TRUE(textsOf("cap").empty());
}

TEST_F(LoggingTest, ConfigurationErrorsCarryTheirTexts)
{
    struct Case {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<logging appenders=\"a\" level=\"info\"><appender name=\"a\" type=\"capture\"/>"
         "<appender name=\"a\" type=\"console\"/></logging>",
         "Appender with name:a already exists."},
        {"<logging appenders=\"a\" level=\"info\"><appender name=\"a\" type=\"syslog\"/></logging>",
         "Unknown appender type: 'syslog'"},
        {"<logging appenders=\"a\" level=\"INFO\"><appender name=\"a\" type=\"capture\"/></logging>",
         "Unknown logging level name: 'INFO'"},
        {"<logging appenders=\"a\" level=\"info\"><appender name=\"a\" type=\"capture\" level=\"Warn\"/></logging>",
         "Unknown logging level name: 'Warn'"},
        {"<logging appenders=\"a\" level=\"info\"><appender name=\"a\" type=\"capture\"/>"
         "<logger prefix=\"\" appenders=\"a\" level=\"info\"/></logging>",
         "Logger entry with name: '' already exists."},
        {"<logging appenders=\"a\" level=\"info\"><appender name=\"a\" type=\"capture\"/>"
         "<logger prefix=\"X\" appenders=\"a\" level=\"info\"/><logger prefix=\"X\" appenders=\"a\" level=\"info\"/>"
         "</logging>",
         "Logger entry with name: 'X' already exists."},
        {"<logging appenders=\"a, b\" level=\"info\"><appender name=\"a\" type=\"capture\"/></logging>",
         "Cannot find appender 'b' for logger '"},
    };
    for (const Case& c : cases) {
        try {
            configureLogging(c.xml);
            ADD_FAILURE() << c.xml;
        } catch (const ELoggingException& e) {
            EXPECT_EQ(0u, std::string(e.what()).find(c.message)) << e.what();
        }
    }
    EXPECT_THROW(configureLogging("<logging level=\"info\"/>"), tvl::base::xml::EAttributeNotFound);
    EXPECT_THROW(configureLogging("<logging appenders=\"a\" level=\"info\"><appender type=\"capture\"/></logging>"),
                 tvl::base::xml::EAttributeNotFound);
    EXPECT_THROW(tvl::base::logging::CLoggingManager::instance().configure(tvl::base::xml::CXmlElem()),
                 tvl::base::xml::EXmlNullNode);
}

TEST_F(LoggingTest, LinesBeforeConfigurationGoToTheFirstAppenderCreatedOnly)
{
    // A failed configuration leaves the loggers bound to the start-up buffer.
    EXPECT_THROW(configureLogging("<logging appenders=\"missing\" level=\"info\"></logging>"), ELoggingException);
    clearReceived();
    g_late.log(1, "first");
    g_late.log(2, "second");
    g_late.log(0, "below the start-up level is still buffered by level 0 buffer");
    const std::string buffered = CLoggingManager::instance().getStartupBufferText().c_str();
    EXPECT_NE(std::string::npos, buffered.find("[Late.Logger] first\n\n"));

    configureLogging(
        "<logging appenders=\"one\" level=\"info\">"
        "<appender name=\"one\" type=\"capture\"/><appender name=\"two\" type=\"capture\"/></logging>");
    const std::vector<std::string> one = textsOf("one");
    ASSERT_EQ(1u, one.size());
    const std::size_t first = one[0].find("[Late.Logger] first\n\n");
    const std::size_t second = one[0].find("[Late.Logger] second\n\n");
    ASSERT_NE(std::string::npos, first);
    ASSERT_NE(std::string::npos, second);
    EXPECT_LT(first, second);
    EXPECT_TRUE(textsOf("two").empty());
    EXPECT_TRUE(CLoggingManager::instance().getStartupBufferText().empty());
}

TEST(BufferAppender, KeepsTheNewestHalfMegaCharactersWhenFull)
{
    tvl::base::logging::CBufferAppender buffer("buf", 0, "");
    EXPECT_TRUE(buffer.isEmpty());
    const std::string head(600000, 'a');
    const std::string tail(448575, 'b');  // together 1,048,575 bytes: still below the limit
    buffer.append(head.c_str(), head.size());
    buffer.append(tail.c_str(), tail.size());
    EXPECT_EQ(1048575u, buffer.getText().size());
    buffer.append("c", 1);  // reaches 1 MiB: only the last 524,288 characters survive
    const std::string text = buffer.getText().c_str();
    ASSERT_EQ(524288u + 1u, text.size());
    EXPECT_EQ(std::string(524288 - 448575, 'a') + tail + "c", text);
    buffer.clear();
    EXPECT_TRUE(buffer.isEmpty());

    // Bytes that are not UTF-8 (a message cut inside a character, raw data)
    // are kept as they are; trimming them does not fail.
    const std::string raw = "\xff\xfe" + std::string(700000, 'r') + "\xe2\x82";
    buffer.append(raw.c_str(), raw.size());
    EXPECT_NO_THROW(buffer.append(raw.c_str(), raw.size()));
    const std::string kept = buffer.getText().c_str();
    EXPECT_EQ(std::string(524288 - 1, 'r') + "\xe2\x82" + raw, kept);  // the cut character counts as one
}

TEST_F(LoggingTest, DefaultConfigurationSavesItsVocabulary)
{
    CLoggingManager& manager = CLoggingManager::instance();
    manager.setDefaults();
    EXPECT_EQ(1u, g_main.getLevel());
    tvl::base::logging::IAppender* main = manager.findAppender("main");
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(0u, main->getLevel());
    EXPECT_NE(nullptr, dynamic_cast<tvl::base::logging::CConsoleAppender*>(main));

    tvl::base::xml::CXmlWriter writer;
    writer.writeStartElement("logging");
    manager.save(writer);
    writer.writeEndElement();
    const std::string out = writer.output().c_str();
    EXPECT_NE(std::string::npos, out.find("<logging prefix=\"\" appenders=\"main\" level=\"info\">")) << out;
    EXPECT_NE(std::string::npos, out.find("<appender name=\"main\" type=\"console\"/>")) << out;

    configureLogging(
        "<logging appenders=\"a,b\" level=\"warn\"><appender name=\"a\" type=\"capture\" level=\"error\"/>"
        "<appender name=\"b\" type=\"capture\"/><logger prefix=\"CDM\" appenders=\"b\" level=\"fatal\"/></logging>");
    tvl::base::xml::CXmlWriter again;
    again.writeStartElement("logging");
    manager.save(again);
    again.writeEndElement();
    const std::string saved = again.output().c_str();
    EXPECT_NE(std::string::npos, saved.find("prefix=\"\" appenders=\"a, b\" level=\"warn\"")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<appender name=\"a\" type=\"capture\" level=\"error\" kept=\"yes\"/>"))
        << saved;
    EXPECT_NE(std::string::npos, saved.find("<appender name=\"b\" type=\"capture\" kept=\"yes\"/>")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<logger prefix=\"CDM\" appenders=\"b\" level=\"fatal\"/>")) << saved;
}

TEST(LoggingManager, RepeatedFactoryTypeIsRefused)
{
    registerCaptureType();
    try {
        CLoggingManager::instance().registerFactory("capture", new CaptureFactory());
        ADD_FAILURE();
    } catch (const ELoggingException& e) {
        EXPECT_STREQ("Duplicate appender type name: capture", e.what());
    }
}

TEST(LoggingQueue, DeliversLinesInOrderAcrossProducers)
{
    tvl::base::logging::CLoggingQueueData queue;
    std::shared_ptr<tvl::base::logging::CLoggingItem> item;
    EXPECT_FALSE(queue.tryPop(item));

    const int producers = 4;
    const int perProducer = 2000;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&queue, p]() {
            for (int i = 0; i < perProducer; ++i) {
                auto line = std::make_shared<tvl::base::logging::CLoggingItem>(nullptr, 8, 0);
                line->level = static_cast<std::uint32_t>(p);
                line->length = static_cast<std::uint64_t>(i);
                queue.push(line);
            }
        });
    }
    std::vector<int> next(producers, 0);
    int taken = 0;
    while (taken < producers * perProducer) {
        if (!queue.tryPop(item)) continue;
        ASSERT_TRUE(item);
        EXPECT_EQ(next[item->level], static_cast<int>(item->length));
        next[item->level] = static_cast<int>(item->length) + 1;
        ++taken;
    }
    for (std::thread& t : threads) t.join();
    EXPECT_FALSE(queue.tryPop(item));
}

namespace {

// Run in a child process: the asynchronous mode has no way back.
void logAsynchronouslyFromFourThreads()
{
    configureLogging(kCaptureAll);
    clearReceived();
    CLoggingManager::instance().startAsync();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t]() {
            for (int i = 0; i < 200; ++i) g_main.log(1, (std::to_string(t) + ":" + std::to_string(i)).c_str());
        });
    }
    for (std::thread& t : threads) t.join();
    for (int wait = 0; wait < 200 && textsOf("cap").size() < 800; ++wait) usleep(10000);
    // Every line arrives exactly once. (Lines of different producers that
    // share a queue may be taken out of their counter order.)
    const std::vector<std::string> lines = textsOf("cap");
    std::vector<int> seen(800, 0);
    for (const std::string& line : lines) {
        const std::size_t at = line.find("[Main] ") + 7;
        const int t = line[at] - '0';
        const int i = std::stoi(line.substr(at + 2));
        if (t >= 0 && t < 4 && i >= 0 && i < 200) ++seen[static_cast<std::size_t>(t * 200 + i)];
    }
    bool ordered = lines.size() == 800;
    for (int count : seen) ordered = ordered && count == 1;
    if (!ordered) std::fprintf(stderr, "lines %zu\n", lines.size());
    std::_Exit(ordered ? 0 : 1);
}

// Run in a child process: shut-down happens once per process.
void logAfterShutdown()
{
    configureLogging(kCaptureAll);
    clearReceived();
    tvl::base::logging::CLoggingManagerAccess::shutdown(CLoggingManager::instance());
    g_main.log(4, "after");
    tvl::base::logging::CLoggingManagerAccess::shutdown(CLoggingManager::instance());
    const bool quiet = textsOf("cap").empty() && CLoggingManager::instance().findAppender("cap") == nullptr;
    std::_Exit(quiet ? 0 : 1);
}

}  // namespace

TEST(LoggingManagerDeathTest, AsynchronousModeWritesEveryLineOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(logAsynchronouslyFromFourThreads(), ::testing::ExitedWithCode(0), "");
}

TEST(LoggingManagerDeathTest, AfterShutdownLoggingSucceedsWithoutOutput)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(logAfterShutdown(), ::testing::ExitedWithCode(0), "");
}
