#include "tvl/Logging/Logger.h"

#include <pthread.h>

#include <cstring>
#include <memory>

#include "common/datetime/DateTime.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/LoggingManager.h"

namespace tvl {
namespace base {
namespace logging {

namespace {

const char* const kLineNames[] = {"DEBUG", "INFO ", "WARN ", "ERROR", "FATAL", "NONE"};
const char* const kConfigWords[] = {"debug", "info", "warn", "error", "fatal", "none"};

// Room for the fixed parts of a line (22 bytes with the NUL) and the time.
const std::uint64_t kFixedBytes = 80;

}  // namespace

const char* levelLineName(std::uint32_t level) noexcept { return level <= LEVEL_NONE ? kLineNames[level] : nullptr; }

const char* levelConfigWord(std::uint32_t level) noexcept
{
    return level <= LEVEL_NONE ? kConfigWords[level] : nullptr;
}

CLogger::CLogger(const char* name) : CLogger(CStringUtf8(name)) {}

CLogger::CLogger(const CStringUtf8& name) : m_name(name), m_level(LEVEL_INFO)
{
    if (!CLoggingManager::isGone()) CLoggingManager::instance().registerLogger(this);
}

CLogger::~CLogger() = default;

void CLogger::log(std::uint32_t level, const char* message)
{
    if (CLoggingManager::isGone()) return;
    if (level > LEVEL_NONE) {
        throw ELoggingException("Wrong level value: " + CStringUtf8::fromUInt32(level));
    }
    if (message == nullptr) message = "";
    const std::size_t messageBytes = strnlen(message, kMaxMessageBytes);
    const std::uint64_t capacity = messageBytes + m_name.size() + kFixedBytes;

    auto item = std::make_shared<CLoggingItem>(this, capacity, level);
    if (item->buffer == nullptr) return;  // no memory for the line: dropped
    char* out = item->buffer;
    out[0] = '-';
    // "NONE" is only a threshold; a line at that level still gets five bytes.
    const char* name = kLineNames[level];
    std::size_t nameBytes = std::strlen(name);
    std::memcpy(out + 1, name, nameBytes);
    for (std::size_t i = nameBytes; i < 5; ++i) out[1 + i] = ' ';
    std::memcpy(out + 6, ":<*", 3);

    const std::uint64_t thread = static_cast<std::uint64_t>(pthread_self()) % 10000u;
    out[9] = static_cast<char>('0' + thread / 1000);
    out[10] = static_cast<char>('0' + thread / 100 % 10);
    out[11] = static_cast<char>('0' + thread / 10 % 10);
    out[12] = static_cast<char>('0' + thread % 10);
    out[13] = '>';
    out[14] = ' ';
    std::size_t at = 15;

    const CStringUtf8 now = Poker::nowDateTime();
    // The time normally takes 19 bytes; never let an unusual one overrun.
    const std::size_t room = kFixedBytes - 22;
    const std::size_t timeBytes = now.size() < room ? now.size() : room;
    std::memcpy(out + at, now.c_str(), timeBytes);
    at += timeBytes;

    out[at++] = ' ';
    out[at++] = '[';
    std::memcpy(out + at, m_name.c_str(), m_name.size());
    at += m_name.size();
    out[at++] = ']';
    out[at++] = ' ';
    std::memcpy(out + at, message, messageBytes);
    at += messageBytes;
    out[at++] = '\n';
    out[at++] = '\n';
    out[at] = '\0';
    item->length = at;

    CLoggingManager::instance().enqueue(item);
}

}  // namespace logging
}  // namespace base
}  // namespace tvl
