#pragma once

// The library's only mutex kind: a recursive POSIX mutex, and its scoped lock.

#include <pthread.h>

#include "tvl/Core/Exception.h"

namespace tvl {
namespace base {

class CRecursiveMutex {
public:
    // Raises EOSError ("create mutex attrinit", "create mutex setattr",
    // "create mutex init") on failure.
    CRecursiveMutex();
    // A failure to destroy (a held mutex) ends the process with "destroy mutex".
    ~CRecursiveMutex();

    CRecursiveMutex(const CRecursiveMutex&) = delete;
    CRecursiveMutex& operator=(const CRecursiveMutex&) = delete;

    // Raises EOSError "lock mutex" / "unlock mutex" with the call's error number.
    void lock();
    void unlock();

    pthread_mutex_t* native() noexcept { return &m_mutex; }

private:
    pthread_mutex_t m_mutex;
};

class CMutexLocker {
public:
    // Locks the mutex; on failure raises EOSError "lock mutex" and holds nothing.
    explicit CMutexLocker(CRecursiveMutex& mutex);
    explicit CMutexLocker(CRecursiveMutex* mutex);
    // Unlocks; a failure ends the process with "unlock mutex".
    ~CMutexLocker();

    CMutexLocker(const CMutexLocker&) = delete;
    CMutexLocker& operator=(const CMutexLocker&) = delete;

private:
    CRecursiveMutex* m_mutex;
};

}  // namespace base
}  // namespace tvl
