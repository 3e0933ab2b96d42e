#include "clientcore/GuiCallMarshaller.h"

#include <QtGui/QGuiApplication>

#include <cassert>
#include <cstdarg>

#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_guimarshal {

tvl::base::logging::CLogger& stateLogger() {
    static tvl::base::logging::CLogger logger("CC.AppStateWatcher");
    return logger;
}

}  // namespace detail_guimarshal

CGuiCallMarshaller::CGuiCallMarshaller(IGuiCallMarshaller* target)
    : QObject(nullptr), m_ownerThread(pthread_self()), m_targetObject(target) {
    assert(m_targetObject != NULL);
}

CGuiCallMarshaller::~CGuiCallMarshaller() = default;

int CGuiCallMarshaller::marshal(std::uint32_t methodId, bool blocking, void* arg, ...) {
    std::vector<void*> args;
    va_list rest;
    va_start(rest, arg);
    for (void* p = arg; p != nullptr; p = va_arg(rest, void*)) args.push_back(p);
    va_end(rest);

    if (pthread_equal(pthread_self(), m_ownerThread))
        return m_targetObject->invokeMarshalledCall(static_cast<int>(methodId), args);
    {
        tvl::base::CMutexLocker lock(m_lock);
        m_calls.push_back(CCall{methodId, std::move(args)});
    }
    if (blocking) {
        int result = 0;
        QMetaObject::invokeMethod(this, "invokeMarshalledMethod", Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(int, result));
        return result;
    }
    QMetaObject::invokeMethod(this, "invokeMarshalledMethodQueued", Qt::QueuedConnection);
    return 0;
}

std::size_t CGuiCallMarshaller::waitingCount() {
    tvl::base::CMutexLocker lock(m_lock);
    return m_calls.size();
}

int CGuiCallMarshaller::invokeMarshalledMethod() {
    CCall call;
    {
        tvl::base::CMutexLocker lock(m_lock);
        if (m_calls.empty()) return 0;
        call = std::move(m_calls.front());
        m_calls.pop_front();
    }
    return m_targetObject->invokeMarshalledCall(static_cast<int>(call.methodId), call.args);
}

void CGuiCallMarshaller::invokeMarshalledMethodQueued() { invokeMarshalledMethod(); }

QtAppStateWatcher::QtAppStateWatcher() : QObject(nullptr) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &QtAppStateWatcher::applicationStateChangedSlot);
}

QtAppStateWatcher::~QtAppStateWatcher() { disconnect(); }

void QtAppStateWatcher::applicationStateChangedSlot(Qt::ApplicationState state) {
    TVL_LOG_INFO(detail_guimarshal::stateLogger(),
                 "Application state changed: " + tvl::base::CStringUtf8::fromInt32(static_cast<std::int32_t>(state)));
}

}  // namespace cc
}  // namespace Poker
