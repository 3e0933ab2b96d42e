#pragma once

// Calls from worker threads onto an object of the GUI thread, named by a
// number with pointers to their arguments, and the watcher that logs the
// application's state changes.

#include <QtCore/QObject>

#include <pthread.h>

#include <cstdint>
#include <list>
#include <vector>

#include "tvl/Core/Mutex.h"

namespace Poker {
namespace cc {

// The target of marshalled calls; the numbering and the argument types are
// agreed between a caller and its target.
class IGuiCallMarshaller {
public:
    virtual int invokeMarshalledCall(int methodId, const std::vector<void*>& args) = 0;

protected:
    ~IGuiCallMarshaller() = default;
};

class CGuiCallMarshaller : public QObject {
    Q_OBJECT
public:
    // The calling thread becomes the owner thread, on which the target runs.
    explicit CGuiCallMarshaller(IGuiCallMarshaller* target);
    // Waiting calls are dropped without running.
    ~CGuiCallMarshaller() override;

    // The argument pointers follow `blocking` and end at the first null
    // pointer, so a null cannot be passed. On the owner thread the target runs
    // at once; elsewhere a blocking call waits for the target's result and a
    // non-blocking one returns 0 at once (its arguments must outlive the call).
    int marshal(std::uint32_t methodId, bool blocking, void* arg, ...);

    std::size_t waitingCount();

public slots:
    int invokeMarshalledMethod();
    void invokeMarshalledMethodQueued();

private:
    struct CCall {
        std::uint32_t methodId;
        std::vector<void*> args;
    };

    pthread_t m_ownerThread;
    IGuiCallMarshaller* m_targetObject;
    tvl::base::CRecursiveMutex m_lock;
    std::list<CCall> m_calls;
};

// Logs every change of the application's state (active, inactive, ...) to
// "CC.AppStateWatcher". Listens only when the application is a GUI one.
class QtAppStateWatcher : public QObject {
    Q_OBJECT
public:
    QtAppStateWatcher();
    ~QtAppStateWatcher() override;

public slots:
    void applicationStateChangedSlot(Qt::ApplicationState state);
};

}  // namespace cc
}  // namespace Poker
