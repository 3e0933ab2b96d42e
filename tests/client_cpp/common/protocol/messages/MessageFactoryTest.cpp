#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestCatalogue.h"
#include "common/protocol/MessageFactory.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace message_factory_test {

using namespace Poker;
using namespace testcat;
using tvl::base::CStringUtf8;

namespace {

std::string text(const CStringUtf8& s) {
    return std::string(s.c_str(), s.size());
}

// A factory whose counter can be moved, to reach the wrap-around.
class CCounterFactory : public CMessageFactory {
public:
    void setCounter(uint32_t value) { m_nextId = value; }
};

class MessageFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_factory.registerMessageType(makeResultType(1, "Result"));
        m_factory.registerMessageType(makeEmptyType(2, "Logout"));
    }
    CCounterFactory m_factory;
};

TEST_F(MessageFactoryTest, IdentifiersStartAtOneAndSkipZero) {
    EXPECT_EQ(m_factory.createInstance(1)->getId(), 1u);
    EXPECT_EQ(m_factory.createInstance(CStringUtf8("Logout"))->getId(), 2u);
    EXPECT_EQ(m_factory.nextMessageId(), 3u);
    m_factory.setCounter(0xFFFFFFFEu);
    EXPECT_EQ(m_factory.createInstance(2)->getId(), 0xFFFFFFFFu);
    EXPECT_EQ(m_factory.createInstance(2)->getId(), 1u);
    EXPECT_EQ(m_factory.nextMessageId(), 2u);
}

TEST_F(MessageFactoryTest, CreatesByIdentifierAndByName) {
    auto byId = m_factory.createInstance(1);
    EXPECT_EQ(text(byId->getType().getName()), "Result");
    EXPECT_EQ(byId->getHolderCount(), 4u);
    EXPECT_EQ(byId->getSession(), nullptr);
    auto session = std::make_shared<CTestSession>(1, 0);
    auto byName = m_factory.createInstance(CStringUtf8("Result"), session);
    EXPECT_EQ(&byName->getType(), &byId->getType());
    EXPECT_EQ(byName->getSession(), session);
    EXPECT_EQ(text(m_factory.getTypeName(2)), "Logout");
    EXPECT_EQ(text(m_factory.getTypeName(3)), "");
}

TEST_F(MessageFactoryTest, UnknownIdentifierAndName) {
    const struct {
        std::function<void()> create;
        const char* message;
    } cases[] = {
        {[&] { m_factory.createInstance(-1); },
         "CMessageFactory::createInstance. Trying create message of unknown type -1"},
        {[&] { m_factory.createInstance(777); },
         "CMessageFactory::createInstance. Trying create message of unknown type 777"},
        {[&] { m_factory.createInstance(CStringUtf8("result")); },
         "CMessageFactory::createInstance. Unknown message type name 'result'"},
        {[&] { m_factory.createInstance(CStringUtf8("Result ")); },
         "CMessageFactory::createInstance. Unknown message type name 'Result '"},
    };
    for (const auto& c : cases) {
        try {
            c.create();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(MessageFactoryTest, DuplicateIdentifierIsRefusedAndChangesNothing) {
    try {
        m_factory.registerMessageType(makeEmptyType(1, "Other"));
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: Message type already exists!!!");
    }
    EXPECT_EQ(text(m_factory.getTypeName(1)), "Result");
    EXPECT_EQ(m_factory.findType(CStringUtf8("Other")), nullptr);
}

TEST_F(MessageFactoryTest, RepeatedNameGoesToTheLaterType) {
    m_factory.registerMessageType(makeEmptyType(10, "Result"));
    EXPECT_EQ(m_factory.createInstance(CStringUtf8("Result"))->getType().getId(), 10u);
    EXPECT_EQ(m_factory.createInstance(1)->getHolderCount(), 4u);
    EXPECT_EQ(m_factory.createInstance(10)->getHolderCount(), 0u);
}

TEST_F(MessageFactoryTest, ReadMessageKeepsTheWireIdentifierAndTakesACounterValue) {
    const std::string wire = unhex("01 00 63 00 00 00 05 00 00 00 00 FF FF FF FF 00 00 EE");
    auto session = std::make_shared<CTestSession>(8, 0);
    {
        CInStream in(wire.data(), wire.size(), 308);
        const uint32_t before = m_factory.nextMessageId();
        auto message = m_factory.readMessage(session, in);
        EXPECT_EQ(message->getId(), 99u);
        EXPECT_EQ(message->getSession(), session);
        EXPECT_EQ(in.getReadSize(), wire.size() - 1);  // trailing bytes stay unread
        EXPECT_EQ(m_factory.nextMessageId(), before + 2);
    }
    {
        CInStream in(wire.data(), wire.size(), 308);
        const uint32_t before = m_factory.nextMessageId();
        auto message = m_factory.readMessageWithNewId(nullptr, in);
        EXPECT_EQ(message->getId(), before + 2);
    }
    const std::string unknown = unhex("09 00 01 00 00 00");
    CInStream in(unknown.data(), unknown.size(), 308);
    EXPECT_THROW(m_factory.readMessage(nullptr, in), tvl::base::ELogicError);
}

TEST(MessageFactoryThreads, ConcurrentCreatorsGetDistinctIdentifiers) {
    CMessageFactory factory;
    factory.registerMessageType(makeEmptyType(2, "Logout"));
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    std::vector<std::vector<uint32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                ids[t].push_back(i % 2 ? factory.nextMessageId() : factory.createInstance(2)->getId());
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::vector<uint32_t> all;
    for (const auto& part : ids)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 1u);
    EXPECT_EQ(all.back(), static_cast<uint32_t>(kThreads * kPerThread));
}

TEST(MessageFactoryInstance, IsOneProcessWideFactory) {
    EXPECT_EQ(&CMessageFactory::instance(), &CMessageFactory::instance());
    EXPECT_EQ(&factory(), &CMessageFactory::instance());
    EXPECT_EQ(text(CMessageFactory::instance().getTypeName(kAllKinds)), "TestAllKinds");
}

}  // namespace

}  // namespace message_factory_test
