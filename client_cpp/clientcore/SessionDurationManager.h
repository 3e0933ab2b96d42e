#pragma once

// The player's daily session-duration limit (responsible gaming): counts the
// seconds logged in per UTC day, keeps the count and the limit in the
// player's server-side options, applies a relaxed limit only after 24 hours,
// and at the limit closes idle table windows, waits up to ten minutes for
// running hands, tells the player and logs out. GUI thread only.

#include <QtCore/QTimer>

#include <cstdint>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// What the manager needs of the application; the GUI side of the
// application manager implements it.
class ISessionDurationHost {
public:
    enum class ETableState { Idle, InHand, NoGame };
    struct CTableWindow {
        std::uint32_t tableId;
        ETableState state;
    };
    using Options = std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>;

    // The current UTC time as "YYYY-MM-DD hh:mm:ss".
    virtual tvl::base::CStringUtf8 now() = 0;
    // Stores named player options (operation 73); with or without the
    // application manager as requester.
    virtual void storePlayerOptions(const Options& options, bool withRequester) = 0;
    // Removes named player options (operation 82).
    virtual void removePlayerOptions(const std::vector<tvl::base::CStringUtf8>& names) = 0;
    // The open table windows and whether the player is still in a hand there.
    virtual std::vector<CTableWindow> getOpenTableWindows() = 0;
    // Closes a table window with the closing code 7.
    virtual void closeTableWindow(std::uint32_t tableId) = 0;
    // Tells the player (when the main form exists) and logs the player out.
    virtual void autoLogOut(std::int32_t limitSeconds) = 0;

protected:
    ~ISessionDurationHost() = default;
};

class CSessionDurationManager {
public:
    static constexpr int kCountIntervalMs = 15000;
    static constexpr std::int64_t kSaveEverySeconds = 600;
    static constexpr std::int64_t kGraceMs = 599999;

    explicit CSessionDurationManager(ISessionDurationHost* host);
    ~CSessionDurationManager();

    // 1 to 299 become 300; 0 and below mean no limit (-1).
    void setMaxSessionSeconds(std::int32_t seconds);
    void setScheduledMaxSessionSeconds(std::int32_t seconds) { m_scheduledLimit = seconds; }
    void setScheduledChangeTime(const tvl::base::CStringUtf8& time) { m_scheduledChangeTime = time; }
    void setSessionStartingTime(const tvl::base::CStringUtf8& time) { m_sessionStartingTime = time; }
    void setMaxSessionChangeTime(const tvl::base::CStringUtf8& time) { m_limitChangeTime = time; }
    void setSessionSeconds(std::uint32_t seconds) { m_sessionSeconds = seconds; }

    std::int64_t getSecondsSinceLimitChange();
    bool hasScheduledChange() const;
    void scheduleMaxSessionSeconds(std::int32_t seconds);
    void applyMaxSessionSeconds();
    void start();
    void stop();
    bool isLimitReached() const { return m_limit > 0 && m_sessionSeconds >= static_cast<std::uint32_t>(m_limit); }
    void saveSessionSeconds();
    bool isSaveDue();
    // One counting step; the count timer calls it every 15 seconds.
    void onTimerFired();

    std::int32_t getMaxSessionSeconds() const noexcept { return m_limit; }
    std::int32_t getScheduledMaxSessionSeconds() const noexcept { return m_scheduledLimit; }
    const tvl::base::CStringUtf8& getScheduledChangeTime() const noexcept { return m_scheduledChangeTime; }
    const tvl::base::CStringUtf8& getSessionStartingTime() const noexcept { return m_sessionStartingTime; }
    std::uint32_t getSessionSeconds() const noexcept { return m_sessionSeconds; }
    bool isCounting() const noexcept { return m_timer != nullptr; }
    bool isGraceStarted() const noexcept { return m_graceStarted; }

    static const char* const kZeroTime;
    static bool isZero(const tvl::base::CStringUtf8& time);
    // Whole seconds from one date-time text to another (0 when either does not parse).
    static std::int64_t secondsBetween(const tvl::base::CStringUtf8& from, const tvl::base::CStringUtf8& to);
    static tvl::base::CStringUtf8 addSeconds(const tvl::base::CStringUtf8& time, std::int64_t seconds);

private:
    ISessionDurationHost* m_host;
    std::int32_t m_limit = -1;
    std::int32_t m_scheduledLimit = -1;
    tvl::base::CStringUtf8 m_scheduledChangeTime;
    std::uint32_t m_sessionSeconds = 0;
    tvl::base::CStringUtf8 m_sessionStartingTime;
    tvl::base::CStringUtf8 m_limitChangeTime;
    std::uint32_t m_baseSeconds = 0;
    QTimer* m_timer = nullptr;
    tvl::base::CStringUtf8 m_runStart;
    tvl::base::CStringUtf8 m_lastSave;
    bool m_graceStarted = false;
    tvl::base::CStringUtf8 m_graceStart;
};

}  // namespace cc
}  // namespace Poker
