#pragma once

// Named loggers. Each source file defines one static CLogger with a dotted
// name; a log statement tests the logger's level before it builds its message
// (use the TVL_LOG_* macros), and CLogger::log turns the message into one
// finished line that the logging manager (LoggingManager.h) writes to the
// appenders bound to the logger.
//
// A line reads: "-", the level name in five characters, ":<*", the thread
// number modulo 10000 in four digits, "> ", the UTC time, " [", the logger
// name, "] ", the message and two line feeds.

#include <atomic>
#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace logging {

enum ELevel : std::uint32_t {
    LEVEL_DEBUG = 0,
    LEVEL_INFO = 1,
    LEVEL_WARN = 2,
    LEVEL_ERROR = 3,
    LEVEL_FATAL = 4,
    // Only a threshold: it lets nothing through.
    LEVEL_NONE = 5,
};

// The longest message a line carries; longer ones are cut.
constexpr std::size_t kMaxMessageBytes = 1000000;

// "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", "NONE"; null above LEVEL_NONE.
const char* levelLineName(std::uint32_t level) noexcept;
// "debug", "info", "warn", "error", "fatal", "none"; null above LEVEL_NONE.
const char* levelConfigWord(std::uint32_t level) noexcept;

class CLogger {
public:
    // Registers the logger with the logging manager at level INFO.
    explicit CLogger(const char* name);
    explicit CLogger(const CStringUtf8& name);
    // Does not unregister: loggers are static objects living to process exit.
    ~CLogger();

    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    const CStringUtf8& getName() const noexcept { return m_name; }
    std::uint32_t getLevel() const noexcept { return m_level.load(std::memory_order_relaxed); }
    void setLevel(std::uint32_t level) noexcept { m_level.store(level, std::memory_order_relaxed); }
    // Whether a message of `level` is to be produced.
    bool isEnabled(std::uint32_t level) const noexcept { return getLevel() <= level; }

    // Writes one line. It does not test the logger's level (callers do, see
    // isEnabled). A level of 6 or more raises ELoggingException
    // "Wrong level value: <level>". The message is read up to its first NUL,
    // at most kMaxMessageBytes bytes.
    void log(std::uint32_t level, const char* message);
    void log(std::uint32_t level, const CStringUtf8& message) { log(level, message.c_str()); }

private:
    CStringUtf8 m_name;
    std::atomic<std::uint32_t> m_level;
};

namespace detail {
inline const char* messageText(const char* text) noexcept { return text; }
inline const char* messageText(const CStringUtf8& text) noexcept { return text.c_str(); }
}  // namespace detail

}  // namespace logging
}  // namespace base
}  // namespace tvl

// Logs `message` (a C string or a CStringUtf8 expression, evaluated only when
// the logger admits the level) at `level` on `logger`.
#define TVL_LOG(logger, level, message)                                                            \
    do {                                                                                           \
        ::tvl::base::logging::CLogger& tvlLogger_ = (logger);                                      \
        if (tvlLogger_.isEnabled(level))                                                           \
            tvlLogger_.log((level), ::tvl::base::logging::detail::messageText(message));           \
    } while (0)

#define TVL_LOG_DEBUG(logger, message) TVL_LOG(logger, ::tvl::base::logging::LEVEL_DEBUG, message)
#define TVL_LOG_INFO(logger, message) TVL_LOG(logger, ::tvl::base::logging::LEVEL_INFO, message)
#define TVL_LOG_WARN(logger, message) TVL_LOG(logger, ::tvl::base::logging::LEVEL_WARN, message)
#define TVL_LOG_ERROR(logger, message) TVL_LOG(logger, ::tvl::base::logging::LEVEL_ERROR, message)
#define TVL_LOG_FATAL(logger, message) TVL_LOG(logger, ::tvl::base::logging::LEVEL_FATAL, message)
