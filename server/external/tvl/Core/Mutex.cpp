#include "tvl/Core/Mutex.h"

namespace tvl {
namespace base {

CRecursiveMutex::CRecursiveMutex() {
    pthread_mutexattr_t attr;
    int rc = pthread_mutexattr_init(&attr);
    if (rc != 0) throwOSError("create mutex attrinit", rc);
    rc = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    if (rc != 0) {
        pthread_mutexattr_destroy(&attr);
        throwOSError("create mutex setattr", rc);
    }
    rc = pthread_mutex_init(&m_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (rc != 0) throwOSError("create mutex init", rc);
}

CRecursiveMutex::~CRecursiveMutex() {
    const int rc = pthread_mutex_destroy(&m_mutex);
    // Destroying a held mutex is a misuse; it cannot propagate from here and
    // ends the process with the exception's text.
    if (rc != 0) throwOSError("destroy mutex", rc);
}

void CRecursiveMutex::lock() {
    const int rc = pthread_mutex_lock(&m_mutex);
    if (rc != 0) throwOSError("lock mutex", rc);
}

void CRecursiveMutex::unlock() {
    const int rc = pthread_mutex_unlock(&m_mutex);
    if (rc != 0) throwOSError("unlock mutex", rc);
}

CMutexLocker::CMutexLocker(CRecursiveMutex& mutex) : m_mutex(&mutex) { m_mutex->lock(); }

CMutexLocker::CMutexLocker(CRecursiveMutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }

CMutexLocker::~CMutexLocker() {
    // An unlock failure means the lock was not held by this thread: a misuse
    // that ends the process with "unlock mutex".
    m_mutex->unlock();
}

}  // namespace base
}  // namespace tvl
