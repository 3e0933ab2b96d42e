// Calls marshalled from worker threads onto the owner thread.

#include "clientcore/GuiCallMarshaller.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"

namespace test_guicallmarshaller {

class Target : public Poker::cc::IGuiCallMarshaller {
public:
    struct Call {
        int methodId;
        std::vector<int> values;
        bool onOwner;
    };
    int invokeMarshalledCall(int methodId, const std::vector<void*>& args) override {
        Call c{methodId, {}, QThread::currentThread() == coretest::app()->thread()};
        for (void* p : args) c.values.push_back(*static_cast<int*>(p));
        calls.push_back(c);
        return methodId * 100 + static_cast<int>(args.size());
    }
    std::vector<Call> calls;  // touched on the owner thread only
};

TEST(GuiCallMarshaller, OwnerThreadCallsRunAtOnceEvenWhenNotBlocking) {
    coretest::app();
    Target target;
    Poker::cc::CGuiCallMarshaller marshaller(&target);
    int a = 7, b = 8;
    EXPECT_EQ(marshaller.marshal(3, false, &a, &b, nullptr), 302);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].values, (std::vector<int>{7, 8}));
    EXPECT_EQ(marshaller.marshal(4, true, nullptr), 400);
}

TEST(GuiCallMarshaller, WorkerCallsRunOnTheOwnerThreadInOrderOnce) {
    coretest::app();
    Target target;
    Poker::cc::CGuiCallMarshaller marshaller(&target);
    static int values[3] = {10, 20, 30};
    std::atomic<int> blockingResult{-1};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(marshaller.marshal(i + 1, false, &values[i], nullptr), 0);
        int x = 5;
        blockingResult = marshaller.marshal(9, true, &x, &x, &x, nullptr);
        finished = true;
    });
    ASSERT_TRUE(coretest::waitFor([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(blockingResult.load(), 903);
    coretest::waitFor([] { return false; }, 50);
    ASSERT_EQ(target.calls.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(target.calls[i].methodId, i + 1);
        EXPECT_EQ(target.calls[i].values, std::vector<int>{values[i]});
        EXPECT_TRUE(target.calls[i].onOwner);
    }
    EXPECT_EQ(target.calls[3].values, (std::vector<int>{5, 5, 5}));
    EXPECT_TRUE(target.calls[3].onOwner);
    EXPECT_EQ(marshaller.invokeMarshalledMethod(), 0);  // nothing left waiting
}

TEST(GuiCallMarshaller, DestroyedMarshallerRunsNoWaitingCall) {
    coretest::app();
    Target target;
    auto marshaller = std::make_unique<Poker::cc::CGuiCallMarshaller>(&target);
    static int value = 1;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) marshaller->marshal(1, false, &value, nullptr);
    });
    worker.join();
    EXPECT_EQ(marshaller->waitingCount(), 3u);
    marshaller.reset();
    coretest::waitFor([] { return false; }, 50);
    EXPECT_TRUE(target.calls.empty());
}

TEST(QtAppStateWatcher, LivesWithoutAGuiApplication) {
    coretest::app();
    Poker::cc::QtAppStateWatcher watcher;
    watcher.applicationStateChangedSlot(Qt::ApplicationActive);
}

}  // namespace
