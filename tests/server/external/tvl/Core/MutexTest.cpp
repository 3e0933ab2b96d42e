#include "tvl/Core/Mutex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

using tvl::base::CMutexLocker;
using tvl::base::CRecursiveMutex;
using tvl::base::EOSError;

TEST(Mutex, RecursiveLockingByTheOwner) {
    CRecursiveMutex mutex;
    {
        CMutexLocker outer(mutex);
        CMutexLocker inner(&mutex);
        // Another thread cannot take it while held.
        bool taken = true;
        std::thread other([&] {
            taken = pthread_mutex_trylock(mutex.native()) == 0;
            if (taken) pthread_mutex_unlock(mutex.native());
        });
        other.join();
        EXPECT_FALSE(taken);
    }
    EXPECT_EQ(pthread_mutex_trylock(mutex.native()), 0);
    pthread_mutex_unlock(mutex.native());
}

TEST(Mutex, GuardsSharedCounter) {
    CRecursiveMutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                CMutexLocker lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Mutex, UnlockWithoutLockRaisesWithErrorNumber) {
    CRecursiveMutex mutex;
    try {
        mutex.unlock();
        FAIL();
    } catch (const EOSError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("unlock mutex: [errorCode=" + std::to_string(EPERM) + "] ", 0), 0u);
    }
}

TEST(MutexDeathTest, FailingUnlockInDestructorEndsTheProcess) {
    EXPECT_DEATH(
        {
            CRecursiveMutex mutex;
            CMutexLocker lock(mutex);
            pthread_mutex_unlock(mutex.native());  // the locker no longer holds it
        },
        "unlock mutex");
}

TEST(MutexDeathTest, DestroyingAHeldMutexEndsTheProcess) {
    EXPECT_DEATH(
        {
            CRecursiveMutex mutex;
            mutex.lock();
        },
        "destroy mutex");
}
