#include "tvl/Logging/LoggingManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "tvl/Logging/Appenders.h"

namespace tvl {
namespace base {
namespace logging {

namespace {

// Set once the manager has been destroyed at process exit: a logger used by
// a later static destructor then drops its lines instead of touching it.
std::atomic<bool> g_managerGone{false};

const std::size_t kQueueCount = 4;

}  // namespace

// --- CLoggingItem -----------------------------------------------------------

CLoggingItem::CLoggingItem(CLogger* owner, std::uint64_t bytes, std::uint32_t lineLevel)
    : logger(owner), capacity(bytes), level(lineLevel), length(0),
      buffer(new (std::nothrow) char[static_cast<std::size_t>(bytes)])
{
}

CLoggingItem::~CLoggingItem() { delete[] buffer; }

// --- IAppender and the two small appenders ---------------------------------

IAppender::IAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder)
    : m_baseFolder(baseFolder), m_name(name), m_level(level)
{
}

IAppender::~IAppender() = default;

IAppenderFactory::~IAppenderFactory() = default;

CBufferAppender::CBufferAppender(const CStringUtf8& name, std::uint32_t level, const CStringUtf8& baseFolder)
    : IAppender(name, level, baseFolder), m_text(static_cast<std::size_t>(256))
{
}

void CBufferAppender::configure(const xml::CXmlElem&) {}
void CBufferAppender::setDefaults() {}
void CBufferAppender::save(xml::CXmlWriter&) {}

void CBufferAppender::append(const char* text, std::uint64_t length)
{
    CMutexLocker lock(m_mutex);
    if (length + m_text.size() >= kLimitBytes) {
        // Keep the last characters without validating them: a line may hold
        // any bytes (a message cut inside a character, raw data), and keeping
        // it must not fail.
        const char* begin = m_text.begin();
        const char* from = m_text.end();
        std::size_t characters = 0;
        while (from > begin && characters < kKeptCharacters) {
            --from;
            if ((static_cast<unsigned char>(*from) & 0xC0u) != 0x80u) ++characters;
        }
        CStringUtf8 kept(static_cast<std::size_t>(m_text.end() - from) + 256);
        kept.append(from, m_text.end());
        m_text = kept;
    }
    m_text.append(text);
}

bool CBufferAppender::isEmpty()
{
    CMutexLocker lock(m_mutex);
    return m_text.empty();
}

CStringUtf8 CBufferAppender::getText()
{
    CMutexLocker lock(m_mutex);
    return m_text;
}

void CBufferAppender::clear()
{
    CMutexLocker lock(m_mutex);
    m_text.clear();
}

void CSystemAppender::configure(const xml::CXmlElem&) {}
void CSystemAppender::setDefaults() {}
void CSystemAppender::save(xml::CXmlWriter&) {}
void CSystemAppender::append(const char*, std::uint64_t) {}

// --- CLoggingQueueData -----------------------------------------------------

CLoggingQueueData::CLoggingQueueData() : m_head(std::make_shared<node>()), m_tail(m_head) {}

CLoggingQueueData::~CLoggingQueueData()
{
    // Unlink iteratively so that a long queue does not recurse in destructors.
    std::shared_ptr<node> current = std::move(m_head);
    m_tail.reset();
    m_last.reset();
    m_snapshot.reset();
    while (current) {
        std::shared_ptr<node> next = std::move(current->next);
        current = std::move(next);
    }
}

void CLoggingQueueData::push(std::shared_ptr<CLoggingItem> item)
{
    std::shared_ptr<node> fresh = std::make_shared<node>();
    std::lock_guard<std::mutex> lock(m_tailLock);
    m_tail->data = std::move(item);
    m_tail->next = fresh;
    m_last = m_tail;
    m_tail = std::move(fresh);
}

bool CLoggingQueueData::tryPop(std::shared_ptr<CLoggingItem>& item)
{
    std::lock_guard<std::mutex> headLock(m_headLock);
    if (!m_snapshot) {
        {
            std::lock_guard<std::mutex> tailLock(m_tailLock);
            if (m_head == m_tail) m_last.reset();
            m_snapshot = m_last;
        }
        if (!m_snapshot) return false;
    }
    std::shared_ptr<node> taken = m_head;
    item = std::move(taken->data);
    m_head = taken->next;
    if (taken == m_snapshot) m_snapshot.reset();
    return true;
}

// --- CLoggingManager -------------------------------------------------------

CLoggingManager& CLoggingManager::instance()
{
    struct Holder {
        CLoggingManager* manager = new CLoggingManager();
        ~Holder()
        {
            // Loggers used by later static destructors drop their lines from now on.
            g_managerGone.store(true);
            delete manager;
        }
    };
    static Holder holder;
    return *holder.manager;
}

bool CLoggingManager::isGone() noexcept { return g_managerGone.load(std::memory_order_relaxed); }

CLoggingManager::CLoggingManager()
    : m_startupBuffer("InitLogger", LEVEL_DEBUG, m_baseFolder), m_worker(this)
{
    registerFactory("console", new CConsoleAppenderFactory());
    registerFactory("file", new CFileAppenderFactory());
    registerFactory("rollup-file", new CRollupFileAppenderFactory());
    for (std::size_t i = 0; i < kQueueCount; ++i) m_queues.push_back(std::make_shared<CLoggingQueue>());
}

CLoggingManager::~CLoggingManager()
{
    if (m_async.load()) {
        m_stop.exchange(true);
        try {
            m_worker.join();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::abort();
        }
    }
    try {
        shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::abort();
    }
}

void CLoggingManager::registerLogger(CLogger* logger)
{
    CMutexLocker lock(m_lock);
    m_loggers.push_back(logger);
    logger->setLevel(LEVEL_INFO);
    m_bindings[logger].push_back(&m_startupBuffer);
}

void CLoggingManager::registerFactory(const CStringUtf8& typeName, IAppenderFactory* factory)
{
    std::unique_ptr<IAppenderFactory> owned(factory);
    CMutexLocker lock(m_lock);
    if (m_factories.count(typeName) != 0)
        throw ELoggingException("Duplicate appender type name: " + typeName);
    m_factories.emplace(typeName, std::move(owned));
}

void CLoggingManager::enqueue(const std::shared_ptr<CLoggingItem>& item)
{
    if (!m_async.load()) {
        dispatch(*item);
        return;
    }
    const std::uint32_t ticket = m_producerCounter.fetch_add(1);
    m_queues[ticket % kQueueCount]->data().push(item);
}

void CLoggingManager::dispatch(const CLoggingItem& item)
{
    CMutexLocker lock(m_lock);
    auto found = m_bindings.find(item.logger);
    if (found == m_bindings.end()) return;
    // Copy: an appender that logs on this thread may change the bindings.
    const std::vector<IAppender*> appenders = found->second;
    for (IAppender* appender : appenders) {
        if (item.level >= appender->getLevel()) appender->append(item.buffer, item.length);
    }
}

void CLoggingManager::startAsync()
{
    m_async.exchange(true);
    m_worker.start();
}

void CLoggingManager::drainQueues(std::uint32_t& consumerCounter)
{
    std::shared_ptr<CLoggingItem> item;
    while (m_queues[consumerCounter % kQueueCount]->data().tryPop(item)) {
        ++consumerCounter;
        dispatch(*item);
        item.reset();
    }
}

std::int32_t CLoggingManager::run()
{
    std::uint32_t consumerCounter = 0;
    bool stop = m_stop.load();
    drainQueues(consumerCounter);
    while (!stop) {
        usleep(10000);
        stop = m_stop.load();
        drainQueues(consumerCounter);
    }
    return 0;
}

void CLoggingManager::resetBindings()
{
    CMutexLocker lock(m_lock);
    m_bindings.clear();
    for (CLogger* logger : m_loggers) m_bindings[logger].assign(1, &m_startupBuffer);
}

void CLoggingManager::deleteAppenders() { m_appenders.clear(); }

void CLoggingManager::deleteEntries() { m_entries.clear(); }

void CLoggingManager::shutdown()
{
    CMutexLocker lock(m_lock);
    if (m_closed) return;
    resetBindings();
    if (!m_startupBuffer.isEmpty()) {
        CSystemAppender fail("FailAppender", LEVEL_DEBUG, m_baseFolder);
        const CStringUtf8 text = m_startupBuffer.getText();
        fail.append(text.c_str(), text.size());
        m_startupBuffer.clear();
    }
    m_loggers.clear();
    deleteEntries();
    deleteAppenders();
    m_factories.clear();
    m_closed = true;
}

CStringUtf8 CLoggingManager::getStartupBufferText() { return m_startupBuffer.getText(); }

IAppender* CLoggingManager::findAppender(const CStringUtf8& name)
{
    CMutexLocker lock(m_lock);
    auto found = m_appenders.find(name);
    return found == m_appenders.end() ? nullptr : found->second.second.get();
}

std::vector<IAppender*> CLoggingManager::getBindings(const CLogger* logger)
{
    CMutexLocker lock(m_lock);
    auto found = m_bindings.find(logger);
    return found == m_bindings.end() ? std::vector<IAppender*>() : found->second;
}

}  // namespace logging
}  // namespace base
}  // namespace tvl
