// The dispatcher's request registry, reply matching and time-out scan, driven
// on a model without its thread and with the clock in the test's hand.

#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "support/ExceptionText.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::fieldValue;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

std::uint64_t g_now = 1000000000000ULL;
std::uint64_t testClock() { return g_now; }

using cdmtest::make;

std::shared_ptr<CMessage> result(std::uint32_t srcMsgId, int code) {
    auto r = make("Result");
    setField(*r, "srcMsgId", srcMsgId);
    setField(*r, "resultCode", code);
    return r;
}

class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {
        model.dispatcher().setClock(&testClock);
    }

    // The kinds raised since the last call, in order.
    std::vector<std::uint32_t> kinds() {
        log.drain();
        std::vector<std::uint32_t> k;
        for (std::size_t i = seen; i < log.all().size(); ++i)
            k.push_back(log.all()[i]->getKind());
        seen = log.all().size();
        return k;
    }

    std::shared_ptr<CMessage> registered(const char* type, std::uint64_t requester = 5) {
        auto request = make(type);
        model.dispatcher().registerRequest(model.lobby(), request, requester);
        return request;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
    std::size_t seen = 0;
};

TEST_F(DispatcherTest, EveryRequestGetsBeginThenResponseThenEnd) {
    auto request = registered("GetBalance", 42);
    EXPECT_EQ(std::vector<std::uint32_t>{Poker::cdm::ntBeginRequest}, kinds());
    EXPECT_EQ(42u, log.all().back()->getRequester());
    EXPECT_EQ(37, log.all().back()->getIntParam());
    EXPECT_EQ(CStringUtf8("lobby"), log.all().back()->getTag());
    EXPECT_TRUE(model.isRequestPending(37));

    model.dispatcher().handleMessage(model.lobby(), result(request->getId(), 0));
    EXPECT_EQ((std::vector<std::uint32_t>{Poker::cdm::ntResponse, Poker::cdm::ntEndRequest}), kinds());
    EXPECT_FALSE(model.hasPendingRequests());
    // A second answer to the same request changes nothing.
    model.dispatcher().handleMessage(model.lobby(), result(request->getId(), 0));
    EXPECT_TRUE(kinds().empty());
}

TEST_F(DispatcherTest, DuplicateRegistrationsAreRefused) {
    auto request = registered("GetBalance");
    kinds();
    EXPECT_EQ(std::string("Request already registered with id=") + std::to_string(request->getId()),
              testsupport::whatOf<tvl::base::ELogicError>([&] { model.dispatcher().registerRequest(model.lobby(), request, 1); }));
    EXPECT_TRUE(kinds().empty());
    EXPECT_EQ("Overwrite message handler in dispatcher type=1",
              testsupport::whatOf<tvl::base::ELogicError>([&] {
                  model.dispatcher().registerMessageHandler(1, &CClientDataModel::handleResult);
              }));
}

TEST_F(DispatcherTest, SitDownWaitsForItsResult) {
    auto sitDown = registered("SitDown");
    setField(*sitDown, "tableId", 3u);
    kinds();
    // Another message answering the sit-down first: a response, still pending.
    auto other = make("GameReport");
    setField(*other, "srcMsgId", sitDown->getId());
    model.dispatcher().handleMessage(model.lobby(), other);
    EXPECT_EQ(std::vector<std::uint32_t>{Poker::cdm::ntResponse}, kinds());
    EXPECT_TRUE(model.isRequestPending(11));
    model.dispatcher().handleMessage(model.lobby(), result(sitDown->getId(), 0));
    const auto after = kinds();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Poker::cdm::ntEndRequest, after.back());
    EXPECT_FALSE(model.isRequestPending(11));
}

TEST_F(DispatcherTest, FieldQueriesAreStrictOrLenient) {
    auto request = registered("GetPlayerBalanceWithTableStacks");
    setField(*request, "moneyType", static_cast<int>('R'));
    // The registry holds a copy made at registration: later changes do not count.
    EXPECT_FALSE(model.isRequestPending(282, 'R', "moneyType"));
    auto second = make("GetPlayerBalanceWithTableStacks");
    setField(*second, "moneyType", static_cast<int>('R'));
    model.dispatcher().registerRequest(model.lobby(), second, 0);
    EXPECT_TRUE(model.isRequestPending(282, 'R', "moneyType"));
    EXPECT_FALSE(model.isRequestPendingLenient(282, 'R', "tableId"));
    EXPECT_NE("", testsupport::whatOf<tvl::base::ELogicError>([&] { model.isRequestPending(282, 1, "tableId"); }));
}

struct TimeoutCase {
    int requestTimeout;
    double secondsWaited;
    bool fails;
};

TEST_F(DispatcherTest, TimeOutFailsWithAMadeUpResultAfterTheLimit) {
    const TimeoutCase cases[] = {{72, 70.0, false}, {69, 70.0, true}, {65, 65.0, false}, {65, 65.5, true}};
    for (const TimeoutCase& c : cases) {
        SCOPED_TRACE(c.requestTimeout);
        model.dispatcher().setRequestTimeout(c.requestTimeout);
        auto request = registered("GetBalance");
        kinds();
        g_now += static_cast<std::uint64_t>(c.secondsWaited * 1000000);
        model.dispatcher().checkRequests();
        log.drain();
        if (!c.fails) {
            EXPECT_TRUE(model.isRequestPending(37));
            model.dispatcher().clear();
            continue;
        }
        EXPECT_FALSE(model.isRequestPending(37));
        const CNotification* response = nullptr;
        for (std::size_t i = seen; i < log.all().size(); ++i)
            if (log.all()[i]->getKind() == Poker::cdm::ntResponse)
                response = log.all()[i].get();
        ASSERT_NE(nullptr, response);
        EXPECT_EQ(1, fieldValue<int>(*response->getMessage(), "resultCode"));
        EXPECT_EQ(-1, fieldValue<int>(*response->getMessage(), "resultCodeExt"));
        EXPECT_EQ(request->getId(), fieldValue<unsigned int>(*response->getMessage(), "srcMsgId"));
        kinds();
    }
}

TEST_F(DispatcherTest, PingUsesThePingIntervalAndASilentServerFailsItsOtherRequests) {
    model.dispatcher().setRequestTimeout(70);
    model.setPingInterval(0);  // 0: the ping limit is 0 seconds
    auto ping = registered("ClientPing");
    auto balance = registered("GetBalance");
    kinds();
    g_now += 1000000;
    // The lobby link has no connection, so it has received nothing: the
    // ping's time-out marks it silent and its other request fails with it.
    model.dispatcher().checkRequests();
    EXPECT_FALSE(model.hasPendingRequests());
    const auto k = kinds();
    EXPECT_EQ(2, std::count(k.begin(), k.end(), Poker::cdm::ntEndRequest));
    EXPECT_EQ(2, std::count(k.begin(), k.end(), Poker::cdm::ntResponse));
}

TEST_F(DispatcherTest, LostServerEndsItsRequestsWithoutResponses) {
    model.setLobbyServer(Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), 20001, CStringUtf8()));
    registered("GetBalance");
    registered("RefreshExternalPlayerBalances");
    kinds();
    model.onServerStateChanged(model.lobby().getAddress(), 6);
    const auto k = kinds();
    EXPECT_EQ((std::vector<std::uint32_t>{Poker::cdm::ntEndRequest, Poker::cdm::ntEndRequest}), k);
    EXPECT_FALSE(model.hasPendingRequests());
}

}  // namespace

namespace {

TEST(HandlerRegistry, EveryMessageTypeHasItsHandlerOnce) {
    CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    EXPECT_EQ(69u, model.dispatcher().messageHandlerCount());
    // Among them the answer to a tournament players page, whose failure ends
    // the collection of pages.
    EXPECT_EQ(23u, model.dispatcher().responseHandlerCount());
    // Chat has type 0, a key like any other: its handler is registered.
    EXPECT_EQ("Overwrite message handler in dispatcher type=0",
              testsupport::whatOf<tvl::base::ELogicError>(
                  [&] { model.dispatcher().registerMessageHandler(0, &CClientDataModel::handleChat); }));
    EXPECT_EQ("Overwrite response handler in dispatcher type=668",
              testsupport::whatOf<tvl::base::ELogicError>([&] {
                  model.dispatcher().registerResponseHandler(668, &CClientDataModel::handleSelectTableResponse);
              }));
}

}  // namespace
