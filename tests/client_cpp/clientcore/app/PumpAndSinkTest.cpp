// The notification pump and the sinks: delivery on the GUI thread in order,
// holding, table events held until their window opens, sinks that go away,
// and the routing of replies through the owner's hooks.

#include <gtest/gtest.h>

#include <QtCore/QObject>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "common/records/TableEventRecords.h"

namespace pumpsinktest {

using Poker::cc::CNotificationPump;
using Poker::cc::CNotificationPumpBase;
using Poker::cc::CNotificationSinkBase;
using Poker::cc::IQueuedNotificationSink;
using Poker::cdm::CNotification;
using tvl::base::CStringUtf8;

// An owner that records what reaches it.
struct COwner : IQueuedNotificationSink {
    std::uint32_t mask = 0;
    std::vector<std::uint32_t> kinds;
    std::vector<std::string> hooks;
    bool failRequests = false;

    void onNotification(N n) override { kinds.push_back(n->getKind()); }
    std::uint32_t getHandlerOverrideMask() override { return mask; }
    bool isRequestFailed(N) override { return failRequests; }
    void onRequestFailed(N) override { hooks.push_back("onRequestFailed"); }
    void onAuthorizationRequired(N) override { hooks.push_back("onAuthorizationRequired"); }
    void onLoginFailedActivationRequired(N) override { hooks.push_back("onLoginFailedActivationRequired"); }
    void onServerErrorMessage(N) override { hooks.push_back("onServerErrorMessage"); }
};

// The GUI side as far as the sinks reach it: alerts and the busy switch.
struct CFakeApp : Poker::cc::CCoreAppManager {
    std::vector<std::string> alerts;
    std::vector<bool> busy;
    void showInfoAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&, bool) override {
        alerts.push_back(std::string("info:") + t.c_str());
    }
    void showWarningAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&, bool) override {
        alerts.push_back(std::string("warning:") + t.c_str());
    }
    void showErrorAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&, bool) override {
        alerts.push_back(std::string("error:") + t.c_str());
    }
    void showYesNoQuestionDialog(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&,
                                 const CStringUtf8&, const CStringUtf8&, bool) override {
        alerts.push_back(std::string("question:") + t.c_str());
    }
    void setBusyCursor(IQueuedNotificationSink*, bool on) override { busy.push_back(on); }
};

class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        model = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        Poker::cc::g_appManager = &fakeApp;
    }
    void TearDown() override { Poker::cc::g_appManager = nullptr; }

    void push(std::unique_ptr<CNotification> n) { model->notificationQueue().push(std::move(n)); }
    // One pass of the model loop, then the GUI thread's turn.
    void pass(CNotificationPumpBase& pump) {
        pump.pumpNotifications();
        apptest::spin(30);
    }

    std::unique_ptr<CNotification> reply(const char* requestType, std::int32_t code, const char* tag,
                                         const void* requester, const char* text = "refused") {
        auto n = apptest::note(Poker::cdm::ntResponse);
        auto request = apptest::message(requestType);
        auto result = apptest::message("Result");
        Poker::cdm::setField(*result, "resultCode", code);
        Poker::cdm::setField(*result, "text", CStringUtf8(text));
        n->setRequest(request);
        n->setMessage(result);
        n->setTag(tag);
        n->setRequester(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(requester)));
        return n;
    }

    std::unique_ptr<CNotification> tableEvent(std::uint32_t tableId) {
        auto n = apptest::note(Poker::cdm::ntMessage);
        auto m = apptest::message("TableEvent");
        Poker::CTableEvent event;
        event.tableId = tableId;
        Poker::cdm::setRecordField(*m, "event", event);
        n->setMessage(m);
        n->setUIntProperty("marker", tableId);
        return n;
    }

    CFakeApp fakeApp;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
};

TEST_F(PumpTest, DeliversHeldNotificationsInOrderToEverySinkOnTheGuiThreadAfterResume) {
    CNotificationPumpBase pump(model.get());
    EXPECT_EQ(model->getExternalWorker(), &pump);
    COwner a, b;
    CNotificationSinkBase sinkA(model.get(), &pump, false), sinkB(model.get(), &pump, false);
    sinkA.attachNotifications(&a);
    sinkB.attachNotifications(&b);
    for (std::uint32_t k : {2u, 6u, 14u, 16u})
        push(apptest::note(k));
    pass(pump);
    EXPECT_TRUE(a.kinds.empty()) << "a held pump delivers nothing";
    EXPECT_EQ(model->notificationQueue().size(), 4u) << "held notifications stay in the model's queue";
    pump.resume();
    pass(pump);
    const std::vector<std::uint32_t> expected = {2, 6, 14, 16};
    EXPECT_EQ(a.kinds, expected);
    EXPECT_EQ(b.kinds, expected);
    EXPECT_EQ(pump.queuedFor(&sinkA), 0u);
}

TEST_F(PumpTest, HoldCountsOutstandingHolds) {
    CNotificationPumpBase pump(model.get());
    struct Step {
        const char* op;
        bool held;
        std::int32_t count;
    };
    const Step steps[] = {{"resume", false, 0}, {"resume", false, 0}, {"hold", true, 1}, {"hold", true, 2},
                          {"resume", true, 1},  {"resume", false, 0}};
    for (const Step& s : steps) {
        if (std::string(s.op) == "hold")
            pump.hold();
        else
            pump.resume();
        EXPECT_EQ(pump.isHeld(), s.held) << s.op;
        EXPECT_EQ(pump.holdCount(), s.count) << s.op;
    }
}

TEST_F(PumpTest, ASinkThatGoesAwayIsRemovedWithItsQueue) {
    CNotificationPumpBase pump(model.get());
    pump.resume();
    COwner a, b;
    CNotificationSinkBase keep(model.get(), &pump, false);
    keep.attachNotifications(&a);
    auto gone = std::make_unique<CNotificationSinkBase>(model.get(), &pump, false);
    gone->attachNotifications(&b);
    // The pump must forget the sink even if it did not unsubscribe itself:
    // subscribe a bare object and delete it behind the pump's back.
    auto bare = std::make_unique<QObject>();
    QObject* bareAddress = bare.get();
    pump.subscribe(bareAddress);
    EXPECT_EQ(pump.sinkCount(), 3u);
    push(apptest::note(6));
    bare.reset();
    gone.reset();
    EXPECT_EQ(pump.sinkCount(), 2u) << "a sink that detaches leaves at once";
    pass(pump);
    EXPECT_EQ(pump.sinkCount(), 1u) << "a sink that vanished is dropped in the same pass";
    EXPECT_EQ(pump.queuedFor(bareAddress), 0u);
    EXPECT_EQ(a.kinds, std::vector<std::uint32_t>{6});
    EXPECT_TRUE(b.kinds.empty());
}

TEST_F(PumpTest, ASinkThatOutlivesItsPumpIgnoresADeliveryPostedBefore) {
    COwner owner;
    std::unique_ptr<CNotificationSinkBase> sink;
    {
        CNotificationPumpBase pump(model.get());
        pump.resume();
        sink = std::make_unique<CNotificationSinkBase>(model.get(), &pump, false);
        sink->attachNotifications(&owner);
        push(apptest::note(6));
        // The pass posts the delivery; the pump goes before it runs.
        pump.pumpNotifications();
        EXPECT_EQ(pump.queuedFor(sink.get()), 1u);
    }
    apptest::spin(30);
    EXPECT_TRUE(owner.kinds.empty()) << "nothing is delivered once the pump has gone";
    // Detaching reaches no pump either.
    sink.reset();
}

namespace {
std::int64_t g_now = 1000;
std::int64_t testClock() { return g_now; }
}  // namespace

TEST_F(PumpTest, HoldsTableEventsUntilTheirWindowOpensThenDeliversThemFirst) {
    CNotificationPump pump(model.get());
    pump.setClock(&testClock);
    g_now = 1000;
    pump.resume();
    COwner owner;
    CNotificationSinkBase sink(model.get(), &pump, false);
    sink.attachNotifications(&owner);
    push(tableEvent(7));
    push(tableEvent(7));
    push(apptest::note(14));
    pass(pump);
    EXPECT_EQ(owner.kinds, std::vector<std::uint32_t>{14}) << "events of a table without a window wait";
    EXPECT_EQ(CNotificationPump::makeTableDialogKey(false, 7, 0), "7_e");
    EXPECT_EQ(CNotificationPump::makeTableDialogKey(true, 7, 2), "7_e_2");
    pump.markTableDialogOpen("7_e");
    push(apptest::note(16));
    pass(pump);
    const std::vector<std::uint32_t> expected = {14, 9, 9, 16};
    EXPECT_EQ(owner.kinds, expected) << "held events come out before newer notifications";
}

TEST_F(PumpTest, DropsHeldEventsAfterTenSecondsAndKeepsThoseOfATableOpenedAgain) {
    CNotificationPump pump(model.get());
    pump.setClock(&testClock);
    pump.resume();
    COwner owner;
    CNotificationSinkBase sink(model.get(), &pump, false);
    sink.attachNotifications(&owner);

    g_now = 5000;
    push(tableEvent(1));
    pass(pump);
    g_now = 5010;
    pass(pump);
    pump.markTableDialogOpen("1_e");
    pass(pump);
    EXPECT_EQ(owner.kinds, std::vector<std::uint32_t>{9}) << "10 seconds old is not too old: kept";

    // Closed, then opened again: the new window gets the events held for it.
    pump.markTableDialogClosed("2_e");
    g_now = 5020;
    push(tableEvent(2));
    pass(pump);
    pump.markTableDialogOpen("2_e");
    pass(pump);
    EXPECT_EQ(owner.kinds, (std::vector<std::uint32_t>{9, 9}));

    // Open and closed both: whatever waits for it is dropped.
    push(tableEvent(4));
    pass(pump);
    pump.markTableDialogOpen("4_e");
    pump.markTableDialogClosed("4_e");
    pass(pump);
    EXPECT_EQ(owner.kinds.size(), 2u);

    g_now = 6000;
    push(tableEvent(3));
    pass(pump);
    g_now = 6011;
    pass(pump);
    pump.markTableDialogOpen("3_e");
    pass(pump);
    EXPECT_EQ(owner.kinds.size(), 2u) << "held for more than 10 seconds without a window: dropped";
}

TEST_F(PumpTest, NamesNotificationKinds) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "ntUnknown"}, {6, "ntReady"}, {22, "22"}, {80, "ntCurrencyExchangeRatesUpdate"}, {112, "ntLast"}, {113, "113"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CNotificationPumpBase::getNotificationTypeName(c.first).c_str(), c.second) << c.first;
}

TEST_F(PumpTest, RoutesRepliesThroughTheOwnersHooksOrTheSinksDefaults) {
    CNotificationPumpBase pump(model.get());
    pump.resume();
    COwner owner;
    CNotificationSinkBase sink(model.get(), &pump, false);
    sink.attachNotifications(&owner);

    // A failed SitDown: stored and logged, no box.
    push(reply("SitDown", 1, "lobby", &owner, "no seat"));
    // A failed UnreserveSeat is no failed request for the default test.
    push(reply("UnreserveSeat", 1, "lobby", &owner));
    // Activation required, but from a game server: not a log-in reply.
    owner.mask = Poker::cc::hoOnLoginFailedActivationRequired;
    push(reply("Login", 7, "game", &owner));
    pass(pump);
    EXPECT_EQ(sink.lastErrorText(), "no seat");
    EXPECT_TRUE(fakeApp.alerts.empty()) << "a failed SitDown shows no box";
    EXPECT_TRUE(owner.hooks.empty());
    EXPECT_EQ(owner.kinds.size(), 3u) << "the general handler sees every notification";

    push(reply("Login", 7, "lobby", &owner));
    pass(pump);
    owner.mask |= Poker::cc::hoIsRequestFailed | Poker::cc::hoOnRequestFailed;
    owner.failRequests = true;
    push(reply("GetBalance", 0, "lobby", &owner));
    pass(pump);
    EXPECT_EQ(owner.hooks, (std::vector<std::string>{"onLoginFailedActivationRequired", "onRequestFailed"}));

    // A reply to someone else is not this owner's.
    owner.failRequests = false;
    owner.hooks.clear();
    COwner stranger;
    push(reply("GetBalance", 1, "lobby", &stranger, "other"));
    pass(pump);
    EXPECT_TRUE(owner.hooks.empty());
    EXPECT_EQ(sink.lastErrorText(), "no seat");
}

TEST_F(PumpTest, AuthorizationRequiredIsHandledOnceUntilTheNextLogIn) {
    CNotificationPumpBase pump(model.get());
    pump.resume();
    COwner owner;
    owner.mask = Poker::cc::hoOnAuthorizationRequired;
    CNotificationSinkBase sink(model.get(), &pump, false);
    sink.attachNotifications(&owner);
    push(reply("GetBalance", 4, "lobby", &owner));
    push(reply("GetBalance", 4, "lobby", &owner));
    pass(pump);
    EXPECT_EQ(owner.hooks, std::vector<std::string>{"onAuthorizationRequired"});
    model->credentials().setAuthorisationPromptShown(false);  // what a log-in request does
    push(reply("GetBalance", 4, "lobby", &owner));
    pass(pump);
    EXPECT_EQ(owner.hooks.size(), 2u);
}

TEST_F(PumpTest, CountsTheOwnersRequestsForTheBusyCursor) {
    CNotificationPumpBase pump(model.get());
    pump.resume();
    COwner owner;
    CNotificationSinkBase sink(model.get(), &pump, true);
    sink.attachNotifications(&owner);
    auto request = [&](std::uint32_t kind) {
        auto n = apptest::note(kind);
        n->setRequester(Poker::cc::requesterOf(&owner));
        push(std::move(n));
    };
    request(Poker::cdm::ntBeginRequest);
    request(Poker::cdm::ntBeginRequest);
    request(Poker::cdm::ntEndRequest);
    request(Poker::cdm::ntEndRequest);
    request(Poker::cdm::ntEndRequest);
    pass(pump);
    EXPECT_EQ(fakeApp.busy, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sink.pendingRequests(), 0);
}

TEST_F(PumpTest, ShowsTheServerErrorOfAFailedRequestButNeverATimeOut) {
    CNotificationPumpBase pump(model.get());
    pump.resume();
    COwner owner;
    CNotificationSinkBase sink(model.get(), &pump, false);
    sink.attachNotifications(&owner);
    push(reply("GetBalance", 1, "lobby", &owner, "not enough money"));
    pass(pump);
    EXPECT_EQ(fakeApp.alerts, std::vector<std::string>{"error:not enough money"});
    // "error-message.request-timeout-expired" has no text loaded: its key is its text.
    push(reply("GetBalance", 1, "lobby", &owner, "error-message.request-timeout-expired"));
    pass(pump);
    EXPECT_EQ(fakeApp.alerts.size(), 1u);
}

}  // namespace pumpsinktest
