#pragma once

// Test fixtures for the logging tests: an appender type "capture" that keeps
// every text it receives in a process-wide list, a frozen clock, a scratch
// folder, and configuration from XML text.

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tinyxml.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "common/datetime/DateTime.h"
#include "tvl/Logging/Appenders.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/Xml/Xml.h"

namespace logtest {

using tvl::base::CStringUtf8;
using tvl::base::logging::CLoggingManager;
using tvl::base::logging::IAppender;

struct Received {
    std::string appender;
    std::string text;
};

inline std::mutex& receivedMutex()
{
    static std::mutex m;
    return m;
}

inline std::vector<Received>& received()
{
    static std::vector<Received> all;
    return all;
}

inline void clearReceived()
{
    std::lock_guard<std::mutex> lock(receivedMutex());
    received().clear();
}

// The texts one appender received, in order.
inline std::vector<std::string> textsOf(const std::string& appender)
{
    std::lock_guard<std::mutex> lock(receivedMutex());
    std::vector<std::string> out;
    for (const Received& r : received())
        if (r.appender == appender) out.push_back(r.text);
    return out;
}

class CaptureAppender : public IAppender {
public:
    using IAppender::IAppender;
    void configure(const tvl::base::xml::CXmlElem&) override {}
    void setDefaults() override {}
    void save(tvl::base::xml::CXmlWriter& writer) override { writer.writeAttribute("kept", "yes"); }
    void append(const char* text, std::uint64_t length) override
    {
        std::lock_guard<std::mutex> lock(receivedMutex());
        received().push_back({getName().c_str(), std::string(text, static_cast<std::size_t>(length))});
    }
};

class CaptureFactory : public tvl::base::logging::IAppenderFactory {
public:
    IAppender* create(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder) override
    {
        return new CaptureAppender(name, level, baseFolder);
    }
};

inline void registerCaptureType()
{
    static bool done = false;
    if (done) return;
    CLoggingManager::instance().registerFactory("capture", new CaptureFactory());
    done = true;
}

// Parses XML text into a document that the caller keeps alive.
inline tvl::base::xml::CXmlElem parse(TiXmlDocument& document, const std::string& text)
{
    return tvl::base::xml::CXmlParser::parseText(document, CStringUtf8(text.c_str()));
}

inline void configureLogging(const std::string& text)
{
    registerCaptureType();
    TiXmlDocument document;
    CLoggingManager::instance().configure(parse(document, text));
}

// Freezes the clock that the date-time helpers read for the life of the object.
class FrozenClock {
public:
    explicit FrozenClock(const char* now) { Poker::g_timeSource.reset(new Poker::FakeTimeSource(CStringUtf8(now))); }
    ~FrozenClock() { Poker::g_timeSource.reset(); }
    void set(const char* now) { Poker::g_timeSource.reset(new Poker::FakeTimeSource(CStringUtf8(now))); }
    void advance(std::int32_t seconds) { Poker::g_timeSource->advance(seconds); }
};

// A fresh folder under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tvl-log-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
    }
    ~ScratchFolder()
    {
        for (const std::string& name : entries()) std::remove((m_path + "/" + name).c_str());
        rmdir(m_path.c_str());
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    // File names of the folder, sorted, without "." and "..".
    std::vector<std::string> entries() const
    {
        std::map<std::string, int> sorted;
        if (DIR* dir = opendir(m_path.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") sorted[name] = 1;
            }
            closedir(dir);
        }
        std::vector<std::string> out;
        for (const auto& item : sorted) out.push_back(item.first);
        return out;
    }

    void touch(const std::string& name, const std::string& content = "old\n") const
    {
        std::ofstream(file(name)) << content;
    }

private:
    std::string m_path;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace logtest
