#include "tvl/Logging/Appenders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "LoggingTestSupport.h"
#include "tvl/Config/ConfigItems.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

using namespace logtest;
using tvl::base::CStringUtf8;
using tvl::base::logging::CFileAppender;
using tvl::base::logging::CRollupFileAppender;
using tvl::base::logging::ELoggingException;

namespace {

void configureAppender(tvl::base::logging::IAppender& appender, const std::string& element)
{
    TiXmlDocument document;
    appender.configure(parse(document, element));
}

void write(tvl::base::logging::IAppender& appender, const std::string& line)
{
    appender.append(line.c_str(), line.size());
}

// Restores the working folder when it goes out of scope.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) m_old = buffer;
        if (chdir(folder.c_str()) != 0) ADD_FAILURE() << "chdir " << folder;
    }
    ~ScopedWorkingFolder()
    {
        if (chdir(m_old.c_str()) != 0) ADD_FAILURE() << "chdir back";
    }

private:
    std::string m_old;
};

}  // namespace

TEST(FileAppender, WritesLinesAndKeepsOrEmptiesTheFileByTruncate)
{
    ScratchFolder folder;
    const std::string path = folder.file("app.log");
    struct Case {
        const char* truncate;
        bool emptied;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"1", false}, {nullptr, false}};
    for (const Case& c : cases) {
        folder.touch("app.log", "before\n");
        {
            CFileAppender appender("f", 0, "");
            std::string element = "<appender file-name=\"" + path + "\"";
            if (c.truncate != nullptr) element += std::string(" truncate=\"") + c.truncate + "\"";
            configureAppender(appender, element + "/>");
            EXPECT_EQ(c.emptied, appender.isTruncate());
            write(appender, "line one\n\n");
            write(appender, "line two\n\n");
        }
        EXPECT_EQ(std::string(c.emptied ? "" : "before\n") + "line one\n\nline two\n\n", readFile(path))
            << (c.truncate ? c.truncate : "(none)");
    }
}

TEST(FileAppender, NewLogFileIsPrivateToItsOwner)
{
    ScratchFolder folder;
    CFileAppender appender("f", 0, "");
    configureAppender(appender, "<appender file-name=\"" + folder.file("private.log") + "\"/>");
    struct stat info;
    ASSERT_EQ(0, stat(folder.file("private.log").c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777u);
}

TEST(FileAppender, SplitsTheFileNameAndSavesItBack)
{
    ScratchFolder folder;
    ScopedWorkingFolder cwd(folder.path());
    mkdir("logs", 0700);
    CFileAppender appender("f", 0, "");
    configureAppender(appender, "<appender file-name=\"logs/app.log\" owner=\"me\" truncate=\"true\"/>");
    EXPECT_STREQ("logs", appender.getFolderPart().c_str());
    EXPECT_STREQ("app.log", appender.getNamePart().c_str());
    EXPECT_STREQ("logs/app.log", appender.fullFileName().c_str());
    write(appender, "relative\n");

    tvl::base::xml::CXmlWriter writer;
    writer.writeStartElement("appender");
    appender.save(writer);
    writer.writeEndElement();
    EXPECT_NE(std::string::npos,
              std::string(writer.output().c_str()).find("file-name=\"logs/app.log\" owner=\"me\" truncate=\"true\""))
        << writer.output().c_str();

    appender.setDefaults();
    EXPECT_FALSE(appender.isOpen());
    EXPECT_STREQ("logs/", appender.fullFileName().c_str());
    // The relative name was opened under the working folder.
    EXPECT_EQ("relative\n", readFile(folder.file("logs/app.log")));
    std::remove(folder.file("logs/app.log").c_str());
    rmdir(folder.file("logs").c_str());
}

TEST(FileAppender, BaseFolderPrefixesRelativePathsOnly)
{
    ScratchFolder folder;
    ScratchFolder other;
    CFileAppender appender("f", 0, CStringUtf8(folder.path().c_str()));
    configureAppender(appender, "<appender file-name=\"in-base.log\"/>");
    write(appender, "a");
    appender.openFile(CStringUtf8(other.file("absolute.log").c_str()));
    write(appender, "b");
    appender.openFile(CStringUtf8());
    EXPECT_FALSE(appender.isOpen());
    write(appender, "dropped");
    EXPECT_EQ("a", readFile(folder.file("in-base.log")));
    EXPECT_EQ("b", readFile(other.file("absolute.log")));
}

TEST(FileAppender, OpenFailureRaisesAndKeepsTheCurrentFile)
{
    ScratchFolder folder;
    CFileAppender appender("f", 0, "");
    configureAppender(appender, "<appender file-name=\"" + folder.file("keep.log") + "\"/>");
    const std::string bad = folder.file("no/such/folder.log");
    try {
        appender.openFile(CStringUtf8(bad.c_str()));
        ADD_FAILURE();
    } catch (const tvl::base::EOSError& e) {
        EXPECT_EQ(0u, std::string(e.what()).find("Open file '" + bad + "'")) << e.what();
    }
    write(appender, "still here");
    appender.setDefaults();
    EXPECT_EQ("still here", readFile(folder.file("keep.log")));

    CFileAppender missing("m", 0, "");
    EXPECT_THROW(configureAppender(missing, "<appender truncate=\"true\"/>"), tvl::base::xml::EAttributeNotFound);
    EXPECT_THROW(missing.configure(tvl::base::xml::CXmlElem()), tvl::base::xml::EXmlNullNode);
}

TEST(FileAppender, WriteErrorGoesToStandardErrorAndTheCallReturns)
{
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not available";
    CFileAppender appender("f", 0, "");
    configureAppender(appender, "<appender file-name=\"/dev/full\"/>");
    const std::string line = "-ERROR:<*0001> 2024-03-01 18:04:55 [X] " + std::string(200000, 'z') + "\n\n";
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(write(appender, line));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("Write to file")) << err.substr(0, 200);
    EXPECT_NE(std::string::npos, err.find("[X] zzz"));
}

TEST(ConsoleAppender, WritesTheLineAndOneLineFeed)
{
    tvl::base::logging::CConsoleAppender console("c", 0, "");
    testing::internal::CaptureStdout();
    write(console, "-INFO :<*0001> 2024-03-01 18:04:55 [X] hello\n\n");
    std::fflush(stdout);
    EXPECT_EQ("-INFO :<*0001> 2024-03-01 18:04:55 [X] hello\n\n\n", testing::internal::GetCapturedStdout());
}

TEST(RollupFileAppender, PeriodTextsAreCheckedAndConverted)
{
    FrozenClock clock("2024-03-01 18:04:55");
    struct Good {
        const char* text;
        std::int64_t ms;
        const char* boundary;
    };
    const Good good[] = {
        {"1d", 86400000, "2024-03-02 00:00:00"},
        {"  12h \t", 43200000, "2024-03-02 00:00:00"},
        {"90m", 5400000, "2024-03-01 19:30:00"},
        {"7d", 604800000, "2024-03-07 00:00:00"},  // seven days from Thursday 1 January 1970
        {"1m", 60000, "2024-03-01 18:05:00"},
    };
    for (const Good& g : good) {
        CRollupFileAppender appender("r", 0, "");
        appender.setEvery(g.text);
        EXPECT_EQ(g.ms, appender.getEveryMs()) << g.text;
        EXPECT_STREQ(g.boundary, appender.getNextBoundary().c_str()) << g.text;
    }

    const char* refused[] = {"0m", "59s", "1x", "", "   ", "4294967295d", "1é"};
    for (const char* text : refused) {
        CRollupFileAppender appender("r", 0, "");
        try {
            appender.setEvery(text);
            ADD_FAILURE() << text;
        } catch (const ELoggingException& e) {
            EXPECT_EQ(std::string("CRollupFileAppender: '") + text + "' is invalid every param", e.what());
        }
        try {
            appender.setCleanupPeriod(text);
            ADD_FAILURE() << text;
        } catch (const ELoggingException& e) {
            EXPECT_EQ(std::string("CRollupFileAppender: '") + text + "' is invalid logsCleanupPeriod param", e.what());
        }
    }
    for (const char* text : {"d", "1.5h", "abcd"}) {
        CRollupFileAppender appender("r", 0, "");
        EXPECT_THROW(appender.setEvery(text), tvl::base::EConversionException) << text;
    }
}

TEST(RollupFileAppender, BoundariesStayRightBeyondTheYear2038)
{
    FrozenClock clock("2040-06-15 10:00:00");
    CRollupFileAppender appender("r", 0, "");
    appender.setEvery("1d");
    EXPECT_STREQ("2040-06-16 00:00:00", appender.getNextBoundary().c_str());
}

TEST(RollupFileAppender, RollsAtEachBoundaryWhenALineIsWritten)
{
    ScratchFolder folder;
    FrozenClock clock("2024-03-01 18:04:55");
    CRollupFileAppender appender("r", 0, "");
    configureAppender(appender, "<appender every=\"1d\" file-name=\"" + folder.file("app%1.log") + "\"/>");
    EXPECT_STREQ("app%1.log", appender.getNamePart().c_str());
    write(appender, "first\n");
    clock.set("2024-03-01 23:59:59");
    write(appender, "last of the day\n");
    clock.set("2024-03-02 00:00:00");
    write(appender, "new day\n");
    EXPECT_STREQ("2024-03-03 00:00:00", appender.getNextBoundary().c_str());
    // Days without lines leave empty files; the line goes to the last one.
    clock.set("2024-03-05 10:00:00");
    write(appender, "after a pause\n");
    appender.setDefaults();

    const std::vector<std::string> expected = {
        "app2024-03-01_18-04-55.log", "app2024-03-02_00-00-00.log", "app2024-03-03_00-00-00.log",
        "app2024-03-04_00-00-00.log", "app2024-03-05_00-00-00.log"};
    EXPECT_EQ(expected, folder.entries());
    EXPECT_EQ("first\nlast of the day\n", readFile(folder.file(expected[0])));
    EXPECT_EQ("new day\n", readFile(folder.file(expected[1])));
    EXPECT_EQ("", readFile(folder.file(expected[2])));
    EXPECT_EQ("", readFile(folder.file(expected[3])));
    EXPECT_EQ("after a pause\n", readFile(folder.file(expected[4])));
}

TEST(RollupFileAppender, CleanupDeletesOnlyOwnFilesOldEnough)
{
    ScratchFolder folder;
    FrozenClock clock("2024-03-02 12:00:00");
    const char* present[] = {
        "app2024-02-28_00-00-00.log",  // four days old at the roll-over: deleted
        "app2024-03-01_00-00-00.log",  // exactly two days: deleted
        "app2024-03-01_00-00-01.log",  // one second short of two days: kept
        "app2024-13-45_00-00-00.log",  // shaped like a stamp, not a date: kept
        "app2024-02-01_00-00-00.txt",  // another template: kept
        "other.log",
        "app2024-02-01_00-00-00.log.bak",
        "app2024-02-01 00-00-00.log",
    };
    for (const char* name : present) folder.touch(name);

    CRollupFileAppender appender("r", 0, "");
    configureAppender(appender, "<appender every=\"1d\" logs-cleanup-period=\" 2d\" file-name=\"" +
                                    folder.file("app%1.log") + "\"/>");
    EXPECT_TRUE(appender.isCleanupOn());
    EXPECT_EQ(2 * 86400000LL, appender.getCleanupPeriodMs());
    write(appender, "before midnight\n");
    EXPECT_EQ(9u, folder.entries().size());  // no clean-up within a period

    clock.set("2024-03-03 00:00:00");
    write(appender, "after midnight\n");
    appender.setDefaults();
    const std::vector<std::string> expected = {
        "app2024-02-01 00-00-00.log", "app2024-02-01_00-00-00.log.bak", "app2024-02-01_00-00-00.txt",
        "app2024-03-01_00-00-01.log", "app2024-03-02_12-00-00.log",     "app2024-03-03_00-00-00.log",
        "app2024-13-45_00-00-00.log", "other.log"};
    EXPECT_EQ(expected, folder.entries());
}

TEST(RollupFileAppender, TemplateNeedsThePlaceholder)
{
    ScratchFolder folder;
    for (const std::string name : {"app.log", "app%1"}) {
        CRollupFileAppender appender("r", 0, "");
        try {
            configureAppender(appender, "<appender every=\"1d\" file-name=\"" + folder.file(name) + "\"/>");
            ADD_FAILURE() << name;
        } catch (const ELoggingException& e) {
            EXPECT_STREQ("Rollup file name must contains template part '%1' for timestamp.", e.what());
        }
    }
    CRollupFileAppender noEvery("r", 0, "");
    EXPECT_THROW(configureAppender(noEvery, "<appender file-name=\"" + folder.file("a%1.log") + "\"/>"),
                 tvl::base::xml::EAttributeNotFound);
    EXPECT_TRUE(folder.entries().empty());
}

TEST(RollupFileAppender, NamesMatchOnlyWhatStampedFileNameBuilds)
{
    FrozenClock clock("2024-03-01 18:04:55");
    struct Case {
        const char* templateName;
        const char* entry;
        const char* stamp;  // null: no match
    };
    const Case cases[] = {
        {"log%1.txt", "log2024-03-01_18-04-55.txt", "2024-03-01_18-04-55"},
        {"log%1.txt", "log2024-03-01_18-04-5.txt", nullptr},
        {"log%1.txt", "log2024-03-01_18-04-555.txt", nullptr},
        {"log%1.txt", "log2024-03-01 18:04:55.txt", nullptr},
        {"log%1.txt", "xlog2024-03-01_18-04-55.txt", nullptr},
        {"log%1.txt", "log2024-03-01_18-04-55.txtx", nullptr},
        {"50%%-%1.log", "50%-2024-03-01_18-04-55.log", "2024-03-01_18-04-55"},
        {"%1.1.log", "2024-03-01_18-04-55.1.log", "2024-03-01_18-04-55"},
        {"a%1b%1.log", "a2024-03-01_18-04-55b2024-03-01_18-04-55.log", "2024-03-01_18-04-55"},
        {"a%1b%1.log", "a2024-03-01_18-04-55b2024-03-01_18-04-56.log", nullptr},
        {"app.log", "app.log", nullptr},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        CRollupFileAppender appender("r", 0, "");
        appender.setEvery("1d");
        TiXmlDocument document;
        // Configuring fixes the name part; files land in the scratch folder.
        try {
            appender.configure(parse(document, std::string("<appender every=\"1d\" file-name=\"") +
                                                   folder.file(c.templateName) + "\"/>"));
        } catch (const ELoggingException&) {
            // "app.log" is refused; its name part stays for the match test.
        }
        CStringUtf8 stamp;
        const bool matched = appender.matchFileName(CStringUtf8(c.entry), stamp);
        EXPECT_EQ(c.stamp != nullptr, matched) << c.templateName << " / " << c.entry;
        if (c.stamp != nullptr && matched) {
            EXPECT_STREQ(c.stamp, stamp.c_str());
        }
        // What stampedFileName builds is always recognised.
        if (c.stamp != nullptr) {
            CStringUtf8 own;
            EXPECT_TRUE(appender.matchFileName(appender.stampedFileName("2024-03-01 18:04:55"), own))
                << c.templateName;
        }
    }
}

TEST(RollupFileAppender, SavesItsSettings)
{
    ScratchFolder folder;
    FrozenClock clock("2024-03-01 18:04:55");
    CRollupFileAppender appender("r", 0, "");
    configureAppender(appender, "<appender every=\" 12h \" logs-cleanup-period=\"3d\" truncate=\"true\" file-name=\"" +
                                    folder.file("x%1.log") + "\"/>");
    tvl::base::xml::CXmlWriter writer;
    writer.writeStartElement("appender");
    appender.save(writer);
    writer.writeEndElement();
    const std::string out = writer.output().c_str();
    EXPECT_NE(std::string::npos, out.find("file-name=\"" + folder.file("x%1.log") +
                                          "\" truncate=\"true\" every=\"12h\" logs-cleanup-period=\"3d\""))
        << out;
}

TEST(RollupFileAppender, UnopenableNewFileKeepsWritingToTheOldOne)
{
    ScratchFolder folder;
    FrozenClock clock("2024-03-01 23:59:00");
    CRollupFileAppender appender("r", 0, "");
    configureAppender(appender, "<appender every=\"1d\" file-name=\"" + folder.file("a%1.log") + "\"/>");
    write(appender, "one\n");
    // A folder in the way of the next period's file makes its opening fail.
    const std::string blocker = folder.file("a2024-03-02_00-00-00.log");
    mkdir(blocker.c_str(), 0700);
    clock.set("2024-03-02 00:00:01");
    testing::internal::CaptureStderr();
    write(appender, "two\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ("two\n\n", err);
    EXPECT_STREQ("2024-03-02 00:00:00", appender.getNextBoundary().c_str());
    rmdir(blocker.c_str());
    write(appender, "three\n");  // tries again, now successfully
    appender.setDefaults();
    EXPECT_EQ("one\ntwo\n", readFile(folder.file("a2024-03-01_23-59-00.log")));
    EXPECT_EQ("three\n", readFile(blocker));
}

TEST(LoggingConfiguration, ApplicationFileConfigurationEmptiesTheFileEachTime)
{
    ScratchFolder folder;
    const std::string path = folder.file("log.txt");
    const std::string text = "<logging level=\"info\" appenders=\"main\"><appender name=\"main\" type=\"file\" "
                             "file-name=\"" + path + "\" truncate=\"true\"/></logging>";
    static tvl::base::logging::CLogger logger("CC.AppManager.Test");
    configureLogging(text);
    logger.log(1, "first run");
    configureLogging(text);  // closes and empties the file
    logger.log(2, "second run");
    tvl::base::logging::CLoggingManager::instance().setDefaults();  // closes the file
    const std::string content = readFile(path);
    EXPECT_EQ(std::string::npos, content.find("first run"));
    EXPECT_NE(std::string::npos, content.find("[CC.AppManager.Test] second run\n\n"));
}

TEST(LoggingConfiguration, ApplicationSetUpThroughTheConfigurationItems)
{
    ScratchFolder folder;
    const std::string path = folder.file("log.txt");
    static tvl::base::logging::CLogger early("CC.CoreAppManager.Test");
    // Before the application configures logging, lines wait in the start-up buffer.
    EXPECT_THROW(configureLogging("<logging appenders=\"absent\" level=\"info\"/>"), ELoggingException);
    early.log(1, "logged before configuration");

    tvl::base::config::CConfigItems items;
    items.add("Logging subsystem", "/logging", &tvl::base::logging::CLoggingManager::instance(), true, true);
    TiXmlDocument document;
    const std::string text = "<config><logging level=\"info\" appenders=\"main\"><appender name=\"main\" "
                             "type=\"file\" file-name=\"" + path + "\" truncate=\"true\"/></logging></config>";
    items.configure(parse(document, text));
    early.log(2, "logged after configuration");
    tvl::base::logging::CLoggingManager::instance().setDefaults();  // closes the file

    const std::string content = readFile(path);
    const std::size_t before = content.find("[CC.CoreAppManager.Test] logged before configuration\n\n");
    const std::size_t after = content.find("-WARN :<*");
    ASSERT_NE(std::string::npos, before) << content;
    ASSERT_NE(std::string::npos, after) << content;
    EXPECT_LT(before, after);
    EXPECT_NE(std::string::npos, content.find("[CC.CoreAppManager.Test] logged after configuration\n\n"));
}
