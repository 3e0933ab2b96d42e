#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tvl/Config/ConfigItems.h"
#include "tvl/Config/ConfigLogger.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using tvl::base::config::CConfigItems;
using tvl::base::config::EConfigException;
using tvl::base::config::IConfigurable;
using namespace tvl::base::xml;
namespace logging = tvl::base::logging;

namespace {

std::string str(const CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// Records what the registry does with it; saves its value as an attribute.
class CRecorder : public IConfigurable {
public:
    void configure(const CXmlElem& element) override {
        if (failWith == 1) throw std::runtime_error("bad value");
        if (failWith == 2) throw 42;
        value = str(element.attribute("v").text());
        ++configured;
    }
    void setDefaults() override { ++defaults; }
    void save(CXmlWriter& writer) override {
        if (!value.empty()) writer.writeAttribute("v", value.c_str());
    }

    std::string value;
    int configured = 0;
    int defaults = 0;
    int failWith = 0;
};

class CTestBufferFactory : public logging::IAppenderFactory {
public:
    logging::IAppender* create(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder) override {
        return new logging::CBufferAppender(name, level, baseFolder);
    }
};

// Sends every logger's lines to an in-memory appender and reads back the
// lines of "Tvl.Config" as "LEVEL message".
class ConfigItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& manager = logging::CLoggingManager::instance();
        static bool registered = false;
        if (!registered) {
            manager.registerFactory("test-buffer", new CTestBufferFactory);
            registered = true;
        }
        TiXmlDocument doc;
        manager.configure(CXmlParser::parseText(
            doc, "<logging appenders=\"buf\" level=\"info\"><appender name=\"buf\" type=\"test-buffer\"/></logging>"));
        buffer = dynamic_cast<logging::CBufferAppender*>(manager.findAppender("buf"));
        ASSERT_NE(buffer, nullptr);
        buffer->clear();
    }
    void TearDown() override { logging::CLoggingManager::instance().setDefaults(); }

    std::vector<std::string> configLines() {
        const std::string text = str(buffer->getText());
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find("\n\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = text.substr(start, end - start);
            const std::size_t tag = line.find(" [Tvl.Config] ");
            if (tag == std::string::npos) continue;
            std::string level = line.substr(1, 5);
            level.erase(level.find_last_not_of(' ') + 1);
            lines.push_back(level + " " + line.substr(tag + 14));
        }
        buffer->clear();
        return lines;
    }

    CXmlElem parse(const char* text) { return CXmlParser::parseText(doc, text); }

    logging::CBufferAppender* buffer = nullptr;
    TiXmlDocument doc;
    CConfigItems items;
};

}  // namespace

TEST_F(ConfigItemsTest, ConfiguresEveryItemInOrder) {
    CRecorder a, b;
    items.add("Alpha", "/a", &a, false, true);
    items.add("Beta", "/x/b[k=2]", &b, false, true);
    const CXmlElem root = parse("<config><a v='1'/><x><b k='1' v='wrong'/><b k='2' v='2'/></x></config>");
    items.configure(root);
    EXPECT_EQ(a.value, "1");
    EXPECT_EQ(b.value, "2");
    EXPECT_EQ(configLines(), (std::vector<std::string>{
                                 "INFO Configuring started",
                                 "INFO Configuring item 'Alpha' from /a",
                                 "INFO Configured item 'Alpha'",
                                 "INFO Configuring item 'Beta' from /x/b[k=2]",
                                 "INFO Configured item 'Beta'",
                                 "INFO Configuring finished",
                             }));
}

TEST_F(ConfigItemsTest, MissingOptionalItemWarnsAndKeepsTheObject) {
    CRecorder a, b;
    a.value = "kept";
    items.add("Optional", "/missing", &a, false, false);
    items.add("Next", "/b", &b, false, true);
    items.configure(parse("<config><b v='2'/></config>"));
    EXPECT_EQ(a.value, "kept");
    EXPECT_EQ(a.configured, 0);
    EXPECT_EQ(a.defaults, 0);
    EXPECT_EQ(b.value, "2");
    const auto lines = configLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("WARN", 0) == 0; }),
              1);
    EXPECT_EQ(lines.at(1), "WARN Configuring item 'Optional' from /missing not found, use defaults");
}

TEST_F(ConfigItemsTest, MissingMandatoryItemIsLoggedAndPassedOn) {
    CRecorder first, logging, later;
    items.add("First", "/first", &first, false, true);
    items.add("Logging subsystem", "/logging", &logging, true, true);
    items.add("Later", "/later", &later, false, true);
    const CXmlElem root = parse("<config><first v='1'/><later v='3'/></config>");
    EXPECT_EQ(testsupport::whatOf<EElementNotFound>([&] { items.configure(root); }),
              "CXmlElem: Child node /logging not found in /config");
    EXPECT_EQ(first.value, "1");  // configured before the failure, keeps its settings
    EXPECT_EQ(later.configured, 0);
    EXPECT_EQ(configLines(), (std::vector<std::string>{
                                 "INFO Configuring started",
                                 "INFO Configuring item 'First' from /first",
                                 "INFO Configured item 'First'",
                                 "INFO Configuring item 'Logging subsystem' from /logging",
                                 "ERROR Can't configure item 'Logging subsystem' from /logging [CXmlElem: Child node "
                                 "/logging not found in /config]",
                             }));
}

TEST_F(ConfigItemsTest, FailuresOfPathsAndObjects) {
    const CXmlElem root = parse("<config><a v='1'/></config>");
    {
        CRecorder r;
        CConfigItems bad;
        bad.add("NoSlash", "a", &r, false, false);
        EXPECT_EQ(testsupport::whatOf<EXmlPathError>([&] { bad.configure(root); }), "CXmlParser::path: // expected in 'a'");
        EXPECT_EQ(configLines().back(), "ERROR Can't configure item 'NoSlash' from a [CXmlParser::path: // expected in 'a']");
    }
    {
        CRecorder r;
        r.failWith = 1;
        CConfigItems bad;
        bad.add("Throws", "/a", &r, false, true);
        EXPECT_THROW(bad.configure(root), std::runtime_error);
        EXPECT_EQ(configLines().back(), "ERROR Can't configure item 'Throws' from /a [bad value]");
    }
    {
        // Anything that is not a standard exception passes without the line.
        CRecorder r;
        r.failWith = 2;
        CConfigItems bad;
        bad.add("Odd", "/a", &r, false, true);
        EXPECT_THROW(bad.configure(root), int);
        EXPECT_EQ(configLines().back(), "INFO Configuring item 'Odd' from /a");
    }
}

TEST_F(ConfigItemsTest, ReconfigureTouchesOnlyReconfigurableItems) {
    CRecorder fixed, live;
    items.add("Fixed", "/a", &fixed, false, true);
    items.add("Live", "/b", &live, true, true);
    items.configure(parse("<config><a v='1'/><b v='1'/></config>"));
    configLines();
    TiXmlDocument second;
    items.reconfigure(CXmlParser::parseText(second, "<config><a v='2'/><b v='2'/></config>"));
    EXPECT_EQ(fixed.value, "1");
    EXPECT_EQ(live.value, "2");
    EXPECT_EQ(configLines(), (std::vector<std::string>{
                                 "INFO Reconfiguring started",
                                 "INFO Configuring item 'Live' from /b",
                                 "INFO Configured item 'Live'",
                                 "INFO Reconfiguring finished",
                             }));

    CConfigItems none;
    none.add("Fixed", "/a", &fixed, false, true);
    none.reconfigure(parse("<config/>"));
    EXPECT_EQ(configLines(), (std::vector<std::string>{"INFO Reconfiguring started", "INFO Reconfiguring finished"}));
}

TEST_F(ConfigItemsTest, RemoveDropsOnlyTheFirstItemOfAnObject) {
    CRecorder a, b;
    items.add("A1", "/a", &a, false, true);
    items.add("B", "/b", &b, false, true);
    items.add("A2", "/c", &a, false, true);
    items.remove(&a);
    ASSERT_EQ(items.items().size(), 2u);
    EXPECT_EQ(str(items.items()[0].name), "B");
    EXPECT_EQ(str(items.items()[1].name), "A2");
    CRecorder stranger;
    items.remove(&stranger);
    EXPECT_EQ(items.items().size(), 2u);
}

TEST_F(ConfigItemsTest, SaveGroupsItemsUnderSharedBranches) {
    CRecorder b, c, d;
    b.value = "1";
    c.value = "2";
    items.add("Bee", "/a/b", &b, false, true);
    items.add("", "/a/c", &c, false, true);
    items.add("Dee", "/d", &d, false, true);
    CXmlWriter writer;
    items.save(writer);
    EXPECT_EQ(str(writer.output()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<config>\n"
              "  <a>\n"
              "    \n"
              "    <!-- [ Bee ] -->\n"
              "    <b v=\"1\"/>\n"
              "    \n"
              "    <c v=\"2\"/>\n"
              "  </a>\n"
              "  \n"
              "  <!-- [ Dee ] -->\n"
              "  <d/>\n"
              "</config>");
}

TEST_F(ConfigItemsTest, SaveRejectsPathsItCannotWrite) {
    struct Case {
        const char* first;
        const char* second;  // null: one item only
        const char* message;
    } cases[] = {
        {"/a", "/a/b", "Nested root objects not supported, create separate brach for each object"},
        {"/a/b", "/a", "Nested root objects not supported, create separate brach for each object"},
        {"/a", "/a", "The duplicvated config paths detected"},
        {"/a[x=1]", nullptr, "Advanced paths (with []) not supported by save config"},
        {"/a/b[x=1]/c", nullptr, "Advanced paths (with []) not supported by save config"},
        {"a", nullptr, "Item path should start from '/'"},
        {"", nullptr, "Item path should start from '/'"},
    };
    for (const Case& c : cases) {
        CRecorder one, two;
        CConfigItems saving;
        saving.add("One", c.first, &one, false, true);
        if (c.second) saving.add("Two", c.second, &two, false, true);
        CXmlWriter writer;
        EXPECT_EQ(testsupport::whatOf<EConfigException>([&] { saving.save(writer); }), c.message) << c.first;
    }
}

TEST_F(ConfigItemsTest, SavedFileIsPrivateAndConfiguresAgain) {
    char folder[] = "/tmp/tvlconfigXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/saved.xml";
    const mode_t oldMask = umask(0);

    CRecorder a, b;
    a.value = "x & \"y\"";
    b.value = "<two>";
    items.add("A", "/one/a", &a, true, true);
    items.add("B", "/two", &b, true, false);
    items.saveToFile(path.c_str());
    items.saveToFile(path.c_str());  // a second save replaces the first
    umask(oldMask);

    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    CXmlWriter writer;
    items.save(writer);
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), str(writer.output()));

    CRecorder a2, b2;
    CConfigItems reload;
    reload.add("A", "/one/a", &a2, true, true);
    reload.add("B", "/two", &b2, true, false);
    TiXmlDocument saved;
    reload.configure(CXmlParser::loadFile(saved, path.c_str()));
    EXPECT_EQ(a2.value, a.value);
    EXPECT_EQ(b2.value, b.value);

    EXPECT_THROW(items.saveToFile((std::string(folder) + "/missing/saved.xml").c_str()), tvl::base::EOSError);
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

TEST_F(ConfigItemsTest, ConfiguresTheLoggingManagerAsAnItem) {
    char folder[] = "/tmp/tvlconfigXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string logFile = std::string(folder) + "/log.txt";
    const CStringUtf8 text = tvl::base::formatArg(
        "<config><logging level=\"info\" appenders=\"main\"><appender name=\"main\" type=\"file\" file-name=\"%1\" "
        "truncate=\"true\"/></logging></config>",
        logFile.c_str());
    auto& manager = logging::CLoggingManager::instance();
    items.add("Logging subsystem", "/logging", &manager, true, true);
    items.configure(parse(text.c_str()));

    CXmlWriter writer;
    items.save(writer);
    const std::string saved = str(writer.output());
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n  \n  <!-- [ Logging subsystem ] -->\n  <logging";
    EXPECT_EQ(saved.substr(0, head.size()), head) << saved;
    EXPECT_NE(saved.find(logFile), std::string::npos) << saved;

    manager.setDefaults();  // closes the file, flushing it
    std::ifstream in(logFile);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("[Tvl.Config] Configured item 'Logging subsystem'"), std::string::npos)
        << content.str();
    EXPECT_NE(content.str().find("[Tvl.Config] Configuring finished"), std::string::npos) << content.str();
    std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

TEST(ConfigItemsRegistry, OneRegistryPerProcess) {
    EXPECT_EQ(&CConfigItems::instance(), &CConfigItems::instance());
    EXPECT_EQ(str(tvl::base::config::configLogger().getName()), "Tvl.Config");
}
