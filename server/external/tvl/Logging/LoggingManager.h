#pragma once

// The process-wide logging manager: registries of loggers, appender factories,
// appenders and logger entries, the bindings of loggers to appenders, the
// start-up buffer that collects lines before the first configuration, and the
// (never switched on) asynchronous mode with its four queues and worker.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tvl/Config/Configurable.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"
#include "tvl/System/Thread.h"
#include "tvl/Xml/XmlFwd.h"

namespace tvl {
namespace base {

namespace logging {

// One finished line, shared between its producer and a queue.
struct CLoggingItem {
    CLoggingItem(CLogger* logger, std::uint64_t capacity, std::uint32_t level);
    ~CLoggingItem();
    CLoggingItem(const CLoggingItem&) = delete;
    CLoggingItem& operator=(const CLoggingItem&) = delete;

    CLogger* logger;          // not owned
    std::uint64_t capacity;   // bytes of the buffer
    std::uint32_t level;
    std::uint64_t length;     // bytes of the line without its NUL
    char* buffer;             // null when its allocation failed
};

// The destination of lines.
class IAppender : public config::IConfigurable {
public:
    IAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder);
    ~IAppender() override;
    IAppender(const IAppender&) = delete;
    IAppender& operator=(const IAppender&) = delete;

    // Writes `length` bytes of a NUL-terminated text.
    virtual void append(const char* text, std::uint64_t length) = 0;

    const CStringUtf8& getName() const noexcept { return m_name; }
    std::uint32_t getLevel() const noexcept { return m_level; }
    void setLevel(std::uint32_t level) noexcept { m_level = level; }
    const CStringUtf8& getBaseFolder() const noexcept { return m_baseFolder; }

protected:
    CStringUtf8 m_baseFolder;
    CStringUtf8 m_name;
    std::uint32_t m_level;
};

// Creates the appenders of one type.
class IAppenderFactory {
public:
    virtual ~IAppenderFactory();
    // A new appender that the caller owns.
    virtual IAppender* create(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder) = 0;
};

// Keeps lines in memory; when the held text would reach 1 MiB, only its last
// 512 Ki characters are kept before the new text is added.
class CBufferAppender : public IAppender {
public:
    static constexpr std::uint64_t kLimitBytes = 1048576;
    static constexpr std::size_t kKeptCharacters = 524288;

    CBufferAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder);

    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void save(xml::CXmlWriter& writer) override;
    void append(const char* text, std::uint64_t length) override;

    bool isEmpty();
    CStringUtf8 getText();
    void clear();

private:
    CRecursiveMutex m_mutex;
    CStringUtf8 m_text;
};

// Discards everything.
class CSystemAppender : public IAppender {
public:
    using IAppender::IAppender;
    void configure(const xml::CXmlElem& element) override;
    void setDefaults() override;
    void save(xml::CXmlWriter& writer) override;
    void append(const char* text, std::uint64_t length) override;
};

// A first-in first-out queue of lines with separate producer (tail) and
// consumer (head) locks; any number of producers, one consumer.
class CLoggingQueueData {
public:
    CLoggingQueueData();
    ~CLoggingQueueData();
    CLoggingQueueData(const CLoggingQueueData&) = delete;
    CLoggingQueueData& operator=(const CLoggingQueueData&) = delete;

    void push(std::shared_ptr<CLoggingItem> item);
    // Takes the oldest finished line; false when there is none.
    bool tryPop(std::shared_ptr<CLoggingItem>& item);

private:
    struct node {
        std::shared_ptr<CLoggingItem> data;
        std::shared_ptr<node> next;
    };

    std::mutex m_headLock;
    std::mutex m_tailLock;
    std::shared_ptr<node> m_head;
    std::shared_ptr<node> m_tail;
    std::shared_ptr<node> m_last;
    std::shared_ptr<node> m_snapshot;
};

class CLoggingQueue {
public:
    CLoggingQueue() : m_data(new CLoggingQueueData) {}
    CLoggingQueueData& data() noexcept { return *m_data; }

private:
    std::unique_ptr<CLoggingQueueData> m_data;
};

// One logger entry of the configuration: every logger whose name begins with
// the prefix writes to these appenders from this level on.
class CLoggerEntry {
public:
    CLoggerEntry(const CStringUtf8& prefix, const std::vector<CStringUtf8>& appenders, std::uint32_t level)
        : m_prefix(prefix), m_appenders(appenders), m_level(level) {}

    const CStringUtf8& getPrefix() const noexcept { return m_prefix; }
    const std::vector<CStringUtf8>& getAppenders() const noexcept { return m_appenders; }
    std::uint32_t getLevel() const noexcept { return m_level; }

    // Writes "prefix", "appenders" (joined with ", ") and "level".
    void save(xml::CXmlWriter& writer) const;

private:
    CStringUtf8 m_prefix;
    std::vector<CStringUtf8> m_appenders;
    std::uint32_t m_level;
};

class CLoggingManager : public config::IConfigurable, public system::IRunnable {
public:
    CLoggingManager(const CLoggingManager&) = delete;
    CLoggingManager& operator=(const CLoggingManager&) = delete;
    // The configuration used by setDefaults: every logger's INFO lines and
    // above go to the console.
    static const char* const kDefaultConfiguration;

    // The one manager, created on first use.
    static CLoggingManager& instance();
    // True once the manager has been destroyed at process exit.
    static bool isGone() noexcept;

    ~CLoggingManager() override;

    // Replaces the whole configuration from a `logging` element.
    void configure(const xml::CXmlElem& element) override;
    // Configures from kDefaultConfiguration.
    void setDefaults() override;
    // Writes the configuration into the writer's current `logging` element.
    void save(xml::CXmlWriter& writer) override;

    // The asynchronous worker's body.
    std::int32_t run() override;

    void registerLogger(CLogger* logger);
    // Takes ownership of the factory; a repeated type name raises
    // ELoggingException "Duplicate appender type name: <name>".
    void registerFactory(const CStringUtf8& typeName, IAppenderFactory* factory);

    void enqueue(const std::shared_ptr<CLoggingItem>& item);
    void dispatch(const CLoggingItem& item);
    // Switches to the asynchronous mode for the rest of the run.
    void startAsync();

    // Configuration steps, each under the manager's lock.
    void resetBindings();
    void configureAppenders(const xml::CXmlElem& element);
    void createAppender(const xml::CXmlElem& element);
    void configureLoggers(const xml::CXmlElem& element);
    void addLoggerEntry(const xml::CXmlElem& element);
    void bindLoggers();
    static std::uint32_t parseLevel(const CStringUtf8& word);
    static std::vector<CStringUtf8> splitAppenderNames(const CStringUtf8& text);

    // Read-only views for tests and diagnostics (take the lock).
    CStringUtf8 getStartupBufferText();
    IAppender* findAppender(const CStringUtf8& name);
    std::vector<IAppender*> getBindings(const CLogger* logger);

private:
    friend struct CLoggingManagerAccess;
    CLoggingManager();

    void shutdown();
    void drainQueues(std::uint32_t& consumerCounter);
    void deleteAppenders();
    void deleteEntries();

    bool m_closed = false;
    CRecursiveMutex m_lock;
    CStringUtf8 m_baseFolder;
    std::unordered_map<CStringUtf8, std::unique_ptr<IAppenderFactory>> m_factories;
    std::vector<std::unique_ptr<CLoggerEntry>> m_entries;
    std::unordered_map<CStringUtf8, std::pair<CStringUtf8, std::unique_ptr<IAppender>>> m_appenders;
    std::vector<CLogger*> m_loggers;
    CBufferAppender m_startupBuffer;
    std::unordered_map<const CLogger*, std::vector<IAppender*>> m_bindings;
    std::vector<std::shared_ptr<CLoggingQueue>> m_queues;
    std::atomic<std::uint32_t> m_producerCounter{0};
    std::atomic<bool> m_async{false};
    std::atomic<bool> m_stop{false};
    system::CThread m_worker;
};

}  // namespace logging
}  // namespace base
}  // namespace tvl
