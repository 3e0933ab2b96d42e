// Stopping while the model thread is busy pumping: the application stopped,
// and the pump alone destroyed, in the middle of a burst of notifications.
// Nothing of the pump may be touched by the model thread after it is gone
// (the address and thread sanitizers watch these runs).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/NotificationPump.h"
#include "common/records/TableEventRecords.h"

namespace stopburst {

using Poker::cc::CNotificationPump;
using Poker::cdm::CNotification;
using tvl::base::CStringUtf8;

std::unique_ptr<CNotification> tableEvent(std::uint32_t tableId) {
    auto n = apptest::note(Poker::cdm::ntMessage);
    auto m = apptest::message("TableEvent");
    Poker::CTableEvent event;
    event.tableId = tableId;
    Poker::cdm::setRecordField(*m, "event", event);
    n->setMessage(m);
    return n;
}

// The lobby keeps talking: every notification the pump hands on brings one
// more into the model's queue (and now and then a table event for a table no
// window shows, which the pump holds), up to a bound far beyond what one
// stop takes, so the pump never runs dry by itself.
struct CBurst : Poker::cc::INotificationPumpListener {
    explicit CBurst(Poker::cdm::CClientDataModel& model) : queue(model.notificationQueue()) {}
    void onPumpNotification(const CNotification*) override {
        const std::uint64_t n = seen.fetch_add(1);
        if (n >= kBound)
            return;
        if (n % 16 == 0)
            queue.push(tableEvent(static_cast<std::uint32_t>(n / 16 % 64) + 1));
        queue.push(apptest::note(Poker::cdm::ntReady));
    }
    static constexpr std::uint64_t kBound = 50000000;
    Poker::cdm::CNotificationQueue& queue;
    std::atomic<std::uint64_t> seen{0};
};

// An application manager over a model whose thread runs, with the table
// pump of the client.
struct CRunningCore : apptest::CQuietCore {
    CRunningCore() {
        useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), true));
        m_notificationPump.reset(new CNotificationPump(dataModel()));
    }
    CNotificationPump& pump() { return static_cast<CNotificationPump&>(*m_notificationPump); }
    void dropPump() { m_notificationPump.reset(); }
};

// Starts the burst and waits until the model thread is deep inside it.
void startBurst(CRunningCore& core, CBurst& burst) {
    core.pump().addListener(&burst);
    core.pump().resume();
    core.dataModel()->notificationQueue().push(apptest::note(Poker::cdm::ntReady));
    ASSERT_TRUE(apptest::waitFor([&] { return burst.seen.load() > 2000; })) << "the pump never ran";
}

class StopDuringBurstTest : public ::testing::Test {
protected:
    void SetUp() override { apptest::app(); }
    static constexpr int kRounds = 5;
};

TEST_F(StopDuringBurstTest, StoppingTheApplicationInTheMiddleOfABurstEndsCleanly) {
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<CBurst> burst;
        CRunningCore core;
        burst = std::make_unique<CBurst>(*core.dataModel());
        startBurst(core, *burst);
        core.stopApp();
        EXPECT_EQ(core.dataModel(), nullptr);
        EXPECT_EQ(core.notificationPump(), nullptr);
        EXPECT_LT(burst->seen.load(), CBurst::kBound) << "the burst ended by itself, not by the stop";
    }
}

TEST_F(StopDuringBurstTest, DestroyingThePumpWaitsForThePassThatRunsIt) {
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<CBurst> burst;
        CRunningCore core;
        burst = std::make_unique<CBurst>(*core.dataModel());
        startBurst(core, *burst);
        core.dropPump();
        EXPECT_EQ(core.dataModel()->getExternalWorker(), nullptr);
        // Nothing reaches the listener of a pump that is gone.
        const std::uint64_t seen = burst->seen.load();
        const std::uint64_t passes = core.dataModel()->passCount();
        ASSERT_TRUE(apptest::waitFor([&] { return core.dataModel()->passCount() > passes + 3; }));
        EXPECT_EQ(burst->seen.load(), seen);
        core.stopApp();
    }
}

TEST_F(StopDuringBurstTest, ClearingAnotherWorkerLeavesTheRegisteredOneInPlace) {
    CRunningCore core;
    Poker::cc::CNotificationPumpBase other(static_cast<Poker::cdm::CNotificationQueue*>(nullptr));
    core.dataModel()->clearExternalWorker(&other);
    EXPECT_EQ(core.dataModel()->getExternalWorker(), &core.pump());
    core.stopApp();
}

}  // namespace stopburst
