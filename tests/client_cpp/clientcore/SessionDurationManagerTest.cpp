// The session-duration limit with a clock and windows of the test's own.

#include "clientcore/SessionDurationManager.h"

#include <map>
#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"

using Poker::cc::CSessionDurationManager;
using Poker::cc::ISessionDurationHost;
using tvl::base::CStringUtf8;

namespace test_sessiondurationmanager {

class Host : public ISessionDurationHost {
public:
    CStringUtf8 now() override { return CStringUtf8(clock.c_str()); }
    void storePlayerOptions(const Options& options, bool withRequester) override {
        std::string line = withRequester ? "store+" : "store";
        for (const auto& o : options) line += std::string(" ") + o.first.c_str() + "=" + o.second.c_str();
        log.push_back(line);
    }
    void removePlayerOptions(const std::vector<CStringUtf8>& names) override {
        std::string line = "remove";
        for (const auto& n : names) line += std::string(" ") + n.c_str();
        log.push_back(line);
    }
    std::vector<CTableWindow> getOpenTableWindows() override { return windows; }
    void closeTableWindow(std::uint32_t id) override {
        log.push_back("close " + std::to_string(id));
        for (auto it = windows.begin(); it != windows.end(); ++it)
            if (it->tableId == id) {
                windows.erase(it);
                break;
            }
    }
    void autoLogOut(std::int32_t limit) override { log.push_back("logout " + std::to_string(limit)); }

    void advance(int seconds) {
        clock = CSessionDurationManager::addSeconds(CStringUtf8(clock.c_str()), seconds).c_str();
    }

    std::string clock = "2026-12-16 23:30:00";
    std::vector<CTableWindow> windows;
    std::vector<std::string> log;
};

TEST(SessionDuration, LimitsAreNormalised) {
    Host host;
    CSessionDurationManager manager(&host);
    const std::pair<int, int> cases[] = {{120, 300}, {1, 300}, {299, 300}, {300, 300}, {3600, 3600}, {0, -1}, {-5, -1}};
    for (const auto& c : cases) {
        manager.setMaxSessionSeconds(c.first);
        EXPECT_EQ(manager.getMaxSessionSeconds(), c.second) << c.first;
    }
    EXPECT_EQ(manager.getSecondsSinceLimitChange(), -1);
    manager.setMaxSessionChangeTime(CStringUtf8("2026-12-16 23:00:00"));
    EXPECT_EQ(manager.getSecondsSinceLimitChange(), 1800);
}

TEST(SessionDuration, NewDayRestartsTheCountAtTheFirstSaveAfterMidnight) {
    coretest::app();
    Host host;
    CSessionDurationManager manager(&host);
    manager.setMaxSessionSeconds(3600);
    manager.setSessionSeconds(100);
    manager.setSessionStartingTime(CStringUtf8("2026-12-16 20:00:00"));
    manager.start();
    EXPECT_EQ(manager.getSessionSeconds(), 100u);
    host.advance(599);
    manager.onTimerFired();
    EXPECT_TRUE(host.log.empty());
    host.advance(1);  // 23:40:00, ten minutes since the last save
    manager.onTimerFired();
    ASSERT_EQ(host.log.size(), 1u);
    EXPECT_EQ(host.log[0], "store SessionSeconds=700");
    host.advance(1200);  // 00:00:00 of the next day: due, and a new day
    manager.onTimerFired();
    EXPECT_EQ(host.log.back(), "store SessionStartingTime=2026-12-17 00:00:00 SessionSeconds=0");
    EXPECT_EQ(manager.getSessionSeconds(), 0u);
    host.advance(15);
    manager.onTimerFired();
    EXPECT_EQ(manager.getSessionSeconds(), 15u);
    manager.stop();
}

TEST(SessionDuration, ScheduledLimitTakesEffectAtItsTime) {
    coretest::app();
    Host host;
    CSessionDurationManager manager(&host);
    manager.setMaxSessionSeconds(3600);
    manager.scheduleMaxSessionSeconds(7200);
    EXPECT_EQ(host.log.back(),
              "store+ ScheduledMaxSessionSeconds=7200 ScheduledMaxSessionSecondsChangeTime=2026-12-17 23:30:00");
    EXPECT_TRUE(manager.hasScheduledChange());
    manager.start();
    host.advance(86399);
    manager.onTimerFired();
    EXPECT_EQ(manager.getMaxSessionSeconds(), 3600);
    host.advance(1);
    manager.onTimerFired();
    EXPECT_EQ(manager.getMaxSessionSeconds(), 7200);
    EXPECT_FALSE(manager.hasScheduledChange());
    ASSERT_GE(host.log.size(), 2u);
    EXPECT_EQ(host.log[host.log.size() - 2], "remove ScheduledMaxSessionSeconds ScheduledMaxSessionSecondsChangeTime");
    EXPECT_EQ(host.log.back(), "store+ MaxSessionSeconds=7200 MaxSessionSecondsChangeTime=2026-12-17 23:30:00");
}

TEST(SessionDuration, LimitClosesIdleTablesWaitsForHandsThenLogsOut) {
    coretest::app();
    Host host;
    CSessionDurationManager manager(&host);
    manager.setMaxSessionSeconds(300);
    host.windows = {{1, ISessionDurationHost::ETableState::Idle}, {2, ISessionDurationHost::ETableState::InHand}};
    manager.start();
    host.advance(300);
    manager.onTimerFired();
    EXPECT_EQ(host.log, (std::vector<std::string>{"store SessionSeconds=300", "close 1"}));
    EXPECT_TRUE(manager.isGraceStarted());
    // The hand goes on: no log-out within ten minutes.
    host.advance(599);
    host.log.clear();
    manager.onTimerFired();
    EXPECT_EQ(host.log, std::vector<std::string>{"store SessionSeconds=899"});
    // More than ten minutes since the limit: log out even with the hand running.
    host.advance(1);
    manager.onTimerFired();
    EXPECT_EQ(host.log.back(), "logout 300");
    EXPECT_FALSE(manager.isCounting());
}

TEST(SessionDuration, NoWindowMeansLogOutInTheSameStep) {
    coretest::app();
    Host host;
    CSessionDurationManager manager(&host);
    manager.setMaxSessionSeconds(600);
    manager.setSessionSeconds(590);
    manager.start();
    host.advance(10);
    manager.onTimerFired();
    EXPECT_EQ(host.log, (std::vector<std::string>{"store SessionSeconds=600", "logout 600"}));
}

}  // namespace
