#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "TestCatalogue.h"
#include "common/protocol/MessageQueue.h"

using namespace Poker;
using namespace testcat;

namespace {

class MessageQueueTest : public ::testing::Test {
protected:
    std::shared_ptr<CMessage> make(uint32_t id) { return std::make_shared<CMessage>(*m_type, nullptr, id); }

    std::unique_ptr<CMessageType> m_type{makeEmptyType()};
    CMessageQueue m_queue;
};

TEST_F(MessageQueueTest, EmptyQueueHandsOutNothing) {
    EXPECT_TRUE(m_queue.isEmpty());
    EXPECT_EQ(m_queue.front(), nullptr);
    EXPECT_EQ(m_queue.popFront(), nullptr);
    m_queue.pushBack(nullptr);
    m_queue.pushFront(nullptr);
    EXPECT_TRUE(m_queue.isEmpty());
    EXPECT_EQ(m_queue.size(), 0u);
}

TEST_F(MessageQueueTest, BackIsFirstInFirstOutAndFrontJumpsTheQueue) {
    auto a = make(1), b = make(2), c = make(3), d = make(4);
    m_queue.pushBack(a);
    m_queue.pushBack(b);
    m_queue.pushFront(c);
    m_queue.pushFront(d);
    EXPECT_EQ(m_queue.size(), 4u);
    EXPECT_EQ(m_queue.front(), d);
    EXPECT_EQ(m_queue.front(), d);
    EXPECT_EQ(m_queue.popFront(), d);
    EXPECT_EQ(m_queue.popFront(), c);
    EXPECT_EQ(m_queue.popFront(), a);
    EXPECT_EQ(m_queue.popFront(), b);
    EXPECT_TRUE(m_queue.isEmpty());
}

TEST_F(MessageQueueTest, QueuedMessagesStayAliveUntilReleased) {
    std::weak_ptr<CMessage> popped, cleared;
    {
        auto a = make(1), b = make(2);
        popped = a;
        cleared = b;
        m_queue.pushBack(a);
        m_queue.pushBack(b);
    }
    EXPECT_FALSE(popped.expired());
    EXPECT_FALSE(cleared.expired());
    m_queue.popFront();
    EXPECT_TRUE(popped.expired());
    EXPECT_FALSE(cleared.expired());
    m_queue.clear();
    EXPECT_TRUE(cleared.expired());

    std::weak_ptr<CMessage> destroyed;
    {
        CMessageQueue queue;
        auto c = make(3);
        destroyed = c;
        queue.pushBack(c);
    }
    EXPECT_TRUE(destroyed.expired());
}

TEST_F(MessageQueueTest, LockIsRecursiveForItsHolder) {
    m_queue.pushBack(make(1));
    m_queue.pushBack(make(2));
    tvl::base::CMutexLocker lock(m_queue.getMutex());
    EXPECT_FALSE(m_queue.isEmpty());
    EXPECT_EQ(m_queue.popFrontUnlocked()->getId(), 1u);
    EXPECT_EQ(m_queue.popFront()->getId(), 2u);
}

// Producers on their own threads; one consumer polls. Each producer's
// messages leave in the order it pushed them, and none is lost or doubled.
TEST_F(MessageQueueTest, KeepsEachProducersOrderAcrossThreads) {
    constexpr uint32_t kProducers = 3;
    constexpr uint32_t kPerProducer = 3000;
    std::vector<std::thread> producers;
    for (uint32_t p = 0; p < kProducers; ++p) {
        producers.emplace_back([this, p] {
            for (uint32_t i = 0; i < kPerProducer; ++i)
                m_queue.pushBack(make(p * 1000000 + i));
        });
    }
    std::vector<uint32_t> next(kProducers, 0);
    uint32_t received = 0;
    while (received < kProducers * kPerProducer) {
        std::shared_ptr<CMessage> message = m_queue.popFront();
        if (!message) {
            std::this_thread::yield();
            continue;
        }
        const uint32_t producer = message->getId() / 1000000;
        ASSERT_LT(producer, kProducers);
        ASSERT_EQ(message->getId() % 1000000, next[producer]);
        ++next[producer];
        ++received;
    }
    for (auto& producer : producers)
        producer.join();
    EXPECT_TRUE(m_queue.isEmpty());
}

}  // namespace
