// The request table against the catalogue, the value helpers, the refusals,
// the traced failure line and the builders' behaviour while the lobby is
// down (no room needed: the model has no server address).

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/requests/PlayNowStrategy.h"
#include "cdm/requests/RequestHelpers.h"
#include "cdm/requests/RequestSender.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"
#include "tvl/Core/Exception.h"

namespace {

using Poker::cdm::CClientDataModel;
using tvl::base::CStringUtf8;
namespace rq = Poker::cdm::requests;

TEST(RequestTable, EveryLineNamesACatalogueTypeByItsOwnName) {
    std::size_t count = 0;
    const rq::CTableEntry* entries = rq::tableEntries(count);
    ASSERT_GT(count, 150u);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(entries[i].builder);
        std::shared_ptr<Poker::CMessage> message;
        ASSERT_NO_THROW(message = Poker::CMessageFactory::instance().createInstance(entries[i].type));
        EXPECT_STREQ(entries[i].name, message->getType().getName().c_str());
    }
}

TEST(RequestHelpers, OptionValueTexts) {
    struct {
        CStringUtf8 actual;
        const char* expected;
    } const cases[] = {
        {rq::optionText(false), "0"},
        {rq::optionText(true), "1"},
        {rq::optionText(std::int32_t(-12)), "-12"},
        {rq::optionText(std::uint32_t(4294967295u)), "4294967295"},
        {rq::optionText(std::int64_t(-9000000000ll)), "-9000000000"},
        {rq::optionText(0.1), "0.1"},
        {rq::optionText(10.0), "10"},
        {rq::optionText(1e20), "1e+20"},
        {rq::optionText(1.0 / 3.0), "0.3333333333333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringUtf8(c.expected), c.actual);
}

TEST(RequestHelpers, TheMostNegativeAmountIsRefusedNotNegated) {
    EXPECT_EQ(-500, rq::signedAmount(500, true));
    EXPECT_EQ(500, rq::signedAmount(500, false));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::max() * -1, rq::signedAmount(std::numeric_limits<std::int64_t>::max(), true));
    EXPECT_EQ(std::numeric_limits<std::int64_t>::min(), rq::signedAmount(std::numeric_limits<std::int64_t>::min(), false));
    EXPECT_THROW(rq::signedAmount(std::numeric_limits<std::int64_t>::min(), true), tvl::base::ELogicError);
}

// A model that never connects: every queued message stays in the lobby
// link's waiting queue, where the test can count it.
class OfflineModelTest : public ::testing::Test {
protected:
    OfflineModelTest() : model(CStringUtf8(), CStringUtf8(), false) {}

    std::size_t beginRequests() {
        std::size_t n = 0;
        while (auto notification = model.notificationQueue().pop())
            n += notification->getKind() == Poker::cdm::ntBeginRequest ? 1 : 0;
        return n;
    }

    CClientDataModel model;
};

// Calls a builder with a value-initialised value for every argument.
template <class R, class... A>
void callWithDefaults(CClientDataModel& model, R (CClientDataModel::*builder)(A...)) {
    (model.*builder)(std::decay_t<A>{}...);
}

struct CBuilderCall {
    const char* builder;
    void (*call)(CClientDataModel& model);
};

const CBuilderCall kTableBuilders[] = {
#define TVL_REQUEST(ret, builder, params, type, name, variant, pending, pendingField, skip, requester, fields, trace) \
    {#builder, [](CClientDataModel& model) {                                                                        \
         callWithDefaults(model, static_cast<ret(CClientDataModel::*) params>(&CClientDataModel::builder));         \
     }},
#include "cdm/requests/RequestTable.def"
#undef TVL_REQUEST
};

// Every line of the table against the catalogue: each field name exists and
// takes the kind of value the line gives it, so every builder builds and
// queues exactly one message (a traced failure would queue none, an
// untraced one would throw).
TEST_F(OfflineModelTest, EveryTableBuilderBuildsItsMessage) {
    for (const CBuilderCall& entry : kTableBuilders) {
        SCOPED_TRACE(entry.builder);
        const std::size_t before = model.lobby().queuedCount();
        EXPECT_NO_THROW(entry.call(model));
        EXPECT_EQ(before + 1, model.lobby().queuedCount());
    }
}

TEST_F(OfflineModelTest, DisconnectedLobbyQueuesRegisteredAndUnregisteredRequestsAlike) {
    model.requestJoinWaitList(3, CStringUtf8(), 1);
    EXPECT_EQ(1u, model.lobby().queuedCount());
    EXPECT_EQ(1u, beginRequests());

    model.requestTableMoneyReturn(9, 3, 100);
    EXPECT_EQ(2u, model.lobby().queuedCount()) << "queued without registration";
    EXPECT_EQ(0u, beginRequests());
}

TEST_F(OfflineModelTest, BuildersThatNeedTheConnectionDoNothingWithoutIt) {
    model.requestUnsubscribeTable(3, 0, 'L', 1);
    model.requestClubTournamentsList(4, 1);
    EXPECT_EQ(0u, model.lobby().queuedCount());
    EXPECT_EQ(0u, beginRequests());
    EXPECT_FALSE(model.dispatcher().hasPendingRequests());
}

TEST_F(OfflineModelTest, RefusedUnionTransferLeavesNothingBehind) {
    EXPECT_THROW(model.requestUnionToClubTransfer(1, 2, 'R', std::numeric_limits<std::int64_t>::min(), true, 1),
                 tvl::base::ELogicError);
    EXPECT_EQ(0u, model.lobby().queuedCount());
    EXPECT_EQ(0u, beginRequests());
    model.requestUnionToClubTransfer(1, 2, 'R', std::numeric_limits<std::int64_t>::min(), false, 1);
    EXPECT_EQ(1u, model.lobby().queuedCount()) << "unnegated, the amount goes out as it is";
}

TEST_F(OfflineModelTest, UnionUpdatesNeedTheStoredUnion) {
    model.requestClubUnionUpdateName(6, CStringUtf8("x"), 1);
    model.requestClubUnionUpdateJackpotOptions(6, true, false, 1);
    EXPECT_EQ(0u, model.lobby().queuedCount());
    EXPECT_EQ(0u, beginRequests());
}

TEST(PlayNowStrategy, ValuesCannotAddOrChangeFields) {
    struct {
        const char* value;
        const char* encoded;
    } const cases[] = {
        {"seated4-bankroll", "seated4-bankroll"},
        {"", ""},
        {"a;PlayerCash=999", "a%3BPlayerCash%3D999"},
        {"100%", "100%25"},
        {"%3B", "%253B"},
        {"p\xc3\xa4ss wort", "p\xc3\xa4ss wort"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStringUtf8(c.encoded), Poker::cdm::encodePlayNowStrategyValue(CStringUtf8(c.value))) << c.value;
}

TEST_F(OfflineModelTest, PlayNowStrategyKeepsAPasswordInsideItsField) {
    model.playerData().setBalance('R', 12345);
    EXPECT_EQ(CStringUtf8("TemplateTableId=15;PossibleMoneyTypes=82;PlayerCash=12345;SortBy=seated4-bankroll"),
              model.buildPlayNowStrategy(15, 'R', CStringUtf8("seated4-bankroll"), CStringUtf8()));
    EXPECT_EQ(CStringUtf8("TemplateTableId=15;PossibleMoneyTypes=82;PlayerCash=12345;SortBy=seated4-bankroll;"
                          "Password=a%3BPlayerCash%3D999"),
              model.buildPlayNowStrategy(15, 'R', CStringUtf8("seated4-bankroll"), CStringUtf8("a;PlayerCash=999")));
}

TEST_F(OfflineModelTest, LobbyChatWaitsForThePermissionAndTheFloodLock) {
    model.playerData().setPermissions({});
    model.requestPostLobbyChat(CStringUtf8("hi"), CStringUtf8(), 1);
    EXPECT_EQ(0u, model.lobby().queuedCount()) << "no chat permission";
    EXPECT_EQ(0u, beginRequests());

    model.playerData().setPermissions({91});
    model.requestPostLobbyChat(CStringUtf8("hi"), CStringUtf8(), 1);
    EXPECT_EQ(1u, model.lobby().queuedCount());
    EXPECT_EQ(1u, beginRequests());
    // A burst of lines runs into the lock; what it refuses is not sent.
    for (int i = 0; i < 30; ++i)
        model.requestPostLobbyChat(CStringUtf8("spam"), CStringUtf8(), 1);
    EXPECT_LT(model.lobby().queuedCount(), 31u);
    EXPECT_EQ(model.lobby().queuedCount() - 1, beginRequests());
}

// The traced frame: one WARN line naming the builder, its traced numbers and
// the dropped request, and the builder returns normally.
TEST(TracedFailure, OneWarnLineWithTheTracedArgumentsAndTheRequest) {
    logtest::configureLogging(
        "<logging appenders=\"rq\" level=\"info\"><appender name=\"rq\" type=\"capture\"/></logging>");
    logtest::clearReceived();
    const bool done = rq::runTraced("requestActivateInsuranceTimeBank", 636,
                                    {std::uint32_t(5), std::uint32_t(9), std::int32_t(-5)},
                                    [] { throw tvl::base::ELogicError("ERROR: unknown field: X.y"); });
    rq::writeTracedFailure("requestSitDown", {std::uint32_t(4000000000u)}, "boom", 11, 77);
    std::vector<std::string> lines;
    for (const std::string& text : logtest::textsOf("rq"))
        if (text.find("ClientDM.Requests") != std::string::npos)
            lines.push_back(text);
    logtest::configureLogging(
        "<logging appenders=\"rq\" level=\"none\"><appender name=\"rq\" type=\"capture\"/></logging>");
    EXPECT_FALSE(done);
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("WARN"));
    EXPECT_NE(std::string::npos, lines[0].find("CClientDataModel::requestActivateInsuranceTimeBank( 5, 9, -5 ): "
                                               "ERROR: unknown field: X.y [request type 636, no id]"));
    EXPECT_NE(std::string::npos,
              lines[1].find("CClientDataModel::requestSitDown( 4000000000 ): boom [request type 11, id 77]"));
}

}  // namespace

