#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "scl/ui/scltimer.h"

namespace Poker {
namespace scl {
namespace {

using test::waitFor;

// A holder that counts what reaches it and can pass timers on or not.
class CCountingHolder : public CTimersHolder {
public:
    void onTimerFired(CTimer* timer) override {
        ++fired[timer->getId()];
        if (stopInside) stopTimer(static_cast<int>(timer->getId()));
        if (passOn) CTimersHolder::onTimerFired(timer);
    }
    std::map<std::uint32_t, int> fired;
    bool passOn = true;
    bool stopInside = false;
};

TEST(TimersHolder, SingleShotFiresOnceAndIsFreedWhenPassedOn) {
    for (const bool passOn : {true, false}) {
        SCOPED_TRACE(passOn);
        CCountingHolder holder;
        holder.passOn = passOn;
        holder.startTimer(7, 5, false);
        ASSERT_TRUE(waitFor([&] { return holder.fired[7] == 1; }));
        test::processEvents();
        waitFor([] { return false; }, 50);
        EXPECT_EQ(1, holder.fired[7]);
        // Passed on, the holder frees the fired timer; kept, the timer stays.
        EXPECT_EQ(passOn, holder.getTimer(7) == nullptr);
    }
}

TEST(TimersHolder, RestartReplacesTheRunningTimer) {
    CCountingHolder holder;
    CTimer* first = holder.startTimer(3, 10000, true);
    CTimer* second = holder.startTimer(3, 5, false);
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(second, holder.getTimer(3));
    (void)first;
    ASSERT_TRUE(waitFor([&] { return holder.fired[3] == 1; }));
    waitFor([] { return false; }, 50);
    EXPECT_EQ(1, holder.fired[3]);
}

TEST(TimersHolder, RepeatingTimerKeepsFiringAndPauseKeepsItsObject) {
    CCountingHolder holder;
    CTimer* timer = holder.startTimer(1, 5, true);
    ASSERT_TRUE(waitFor([&] { return holder.fired[1] >= 3; }));
    timer->pause();
    EXPECT_TRUE(timer->isActive());
    const int atPause = holder.fired[1];
    waitFor([] { return false; }, 60);
    EXPECT_EQ(atPause, holder.fired[1]);
    timer->resume();
    ASSERT_TRUE(waitFor([&] { return holder.fired[1] > atPause; }));
    holder.stopTimer(1);
    EXPECT_EQ(nullptr, holder.getTimer(1));
}

TEST(TimersHolder, StoppingInsideItsOwnCallbackIsSafe) {
    CCountingHolder holder;
    holder.stopInside = true;
    holder.passOn = false;
    holder.startTimer(9, 5, true);
    ASSERT_TRUE(waitFor([&] { return holder.fired[9] == 1; }));
    test::processEvents();
    waitFor([] { return false; }, 50);
    EXPECT_EQ(1, holder.fired[9]);
    EXPECT_EQ(nullptr, holder.getTimer(9));
}

TEST(TimersHolder, StopAllFreesEveryTimerOnce) {
    CCountingHolder holder;
    for (int id = 0; id < 5; ++id) holder.startTimer(id, 10000, id % 2 == 0);
    holder.stopAllTimers();
    for (int id = 0; id < 5; ++id) EXPECT_EQ(nullptr, holder.getTimer(id));
    test::processEvents();
}

TEST(Timer, DirectOwnerIsToldOfTheReleaseAndFreesItself) {
    struct CReceiver : ITimerEvents {
        void onTimerFired(CTimer*) override { ++fired; }
        void onTimerReleased(CTimer*) override { ++released; }
        int fired = 0;
        int released = 0;
    } receiver;
    CTimer timer(&receiver, 1);
    timer.start(5, 0);
    ASSERT_TRUE(waitFor([&] { return receiver.fired == 1; }));
    // A fired single-shot timer still counts as active until it is stopped.
    EXPECT_TRUE(timer.isActive());
    timer.stop();
    EXPECT_EQ(1, receiver.released);
    EXPECT_FALSE(timer.isActive());
    test::processEvents();
}

}  // namespace
}  // namespace scl
}  // namespace Poker
