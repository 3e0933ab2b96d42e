#include "clientcore/app/NotificationPump.h"

#include <ctime>
#include <typeinfo>
#include <vector>

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/NotificationQueue.h"
#include "clientcore/app/NotificationSink.h"
#include "common/protocol/Message.h"
#include "common/records/TableEventRecords.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_pump {

tvl::base::logging::CLogger pumpLogger_instance("CC.NotificationPumpBase");

tvl::base::logging::CLogger& pumpLogger() {
    return pumpLogger_instance;
}

std::int64_t systemSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace detail_pump

CNotificationPumpBase::CNotificationPumpBase(cdm::CClientDataModel* model, bool attachNow)
    : m_model(model), m_queue(model ? &model->notificationQueue() : nullptr) {
    if (attachNow)
        attachToModel();
}

void CNotificationPumpBase::attachToModel() {
    if (m_model)
        m_model->setExternalWorker(this);
}

CNotificationPumpBase::CNotificationPumpBase(cdm::CNotificationQueue* queue) : m_queue(queue) {}

CNotificationPumpBase::~CNotificationPumpBase() {
    detachFromModel();
    {
        // Sinks that outlive the pump must not reach back into it.
        tvl::base::CMutexLocker lock(m_lock);
        for (auto& entry : m_sinks)
            if (auto* sink = qobject_cast<CNotificationSinkBase*>(entry.second.object.data()))
                sink->onPumpGone();
    }
    clearAll();
}

void CNotificationPumpBase::detachFromModel() {
    m_stop.store(true);
    // Waits for a doWork the model thread is inside of.
    if (m_model)
        m_model->clearExternalWorker(this);
}

void CNotificationPumpBase::subscribe(QObject* sink) {
    if (!sink)
        return;
    tvl::base::CMutexLocker lock(m_lock);
    CSinkEntry& entry = m_sinks[sink];
    entry.object = sink;
}

void CNotificationPumpBase::unsubscribe(QObject* sink) {
    unsubscribeKey(sink);
}

void CNotificationPumpBase::unsubscribeKey(const void* key) {
    tvl::base::CMutexLocker lock(m_lock);
    m_sinks.erase(key);
}

NotificationPtr CNotificationPumpBase::takeNotification(QObject* sink) {
    tvl::base::CMutexLocker lock(m_lock);
    auto it = m_sinks.find(sink);
    if (it == m_sinks.end() || it->second.queue.empty())
        return NotificationPtr();
    NotificationPtr n = std::move(it->second.queue.front());
    it->second.queue.pop_front();
    return n;
}

void CNotificationPumpBase::hold() {
    tvl::base::CMutexLocker lock(m_lock);
    m_held = true;
    ++m_holdCount;
}

void CNotificationPumpBase::resume() {
    tvl::base::CMutexLocker lock(m_lock);
    if (m_holdCount-- < 2) {
        m_held = false;
        m_holdCount = 0;
    }
}

bool CNotificationPumpBase::isHeld() {
    tvl::base::CMutexLocker lock(m_lock);
    return m_held;
}

std::int32_t CNotificationPumpBase::holdCount() {
    tvl::base::CMutexLocker lock(m_lock);
    return m_holdCount;
}

void CNotificationPumpBase::addListener(INotificationPumpListener* listener) {
    tvl::base::CMutexLocker lock(m_lock);
    m_listeners.insert(listener);
}

void CNotificationPumpBase::removeListener(INotificationPumpListener* listener) {
    tvl::base::CMutexLocker lock(m_lock);
    m_listeners.erase(listener);
}

void CNotificationPumpBase::clearAll() {
    tvl::base::CMutexLocker lock(m_lock);
    m_listeners.clear();
    m_sinks.clear();
}

std::size_t CNotificationPumpBase::sinkCount() {
    tvl::base::CMutexLocker lock(m_lock);
    return m_sinks.size();
}

std::size_t CNotificationPumpBase::queuedFor(QObject* sink) {
    tvl::base::CMutexLocker lock(m_lock);
    auto it = m_sinks.find(sink);
    return it == m_sinks.end() ? 0 : it->second.queue.size();
}

void CNotificationPumpBase::pumpNotifications() {
    if (m_stop.load() || !m_queue)
        return;
    for (;;) {
        if (isHeld())
            return;
        cdm::CNotification* raw = takeReleasedNotification();
        while (!raw) {
            std::unique_ptr<cdm::CNotification> popped = m_queue->pop();
            if (!popped)
                return;
            cdm::CNotification* candidate = popped.release();
            if (!shouldHold(candidate))
                raw = candidate;
        }
        NotificationPtr shared(raw);
        std::vector<std::pair<const void*, QPointer<QObject>>> targets;
        {
            tvl::base::CMutexLocker lock(m_lock);
            for (INotificationPumpListener* listener : m_listeners) {
                try {
                    listener->onPumpNotification(raw);
                } catch (const std::exception& e) {
                    TVL_LOG_WARN(detail_pump::pumpLogger(),
                                 tvl::base::CStringUtf8("Exception in notification handle Exception ") +
                                     typeid(e).name() + " caught. Message:" + e.what());
                } catch (...) {
                    TVL_LOG_WARN(detail_pump::pumpLogger(),
                                 "Exception in notification handle Unknown exception caught.");
                }
            }
            targets.reserve(m_sinks.size());
            for (auto& sink : m_sinks) {
                sink.second.queue.push_back(shared);
                targets.emplace_back(sink.first, sink.second.object);
            }
        }
        for (auto& target : targets) {
            QObject* object = target.second.data();
            if (!object || !QMetaObject::invokeMethod(object, "handleCdmNotification", Qt::QueuedConnection))
                unsubscribeKey(target.first);
        }
        shared.reset();
        if (m_stop.load())
            return;
    }
}

tvl::base::CStringUtf8 CNotificationPumpBase::getNotificationTypeName(std::uint32_t kind) {
    switch (kind) {
#define TVL_PUMP_KIND(value, name) \
    case value:                    \
        return tvl::base::CStringUtf8(name);
#include "clientcore/app/PumpKindNames.def"
#undef TVL_PUMP_KIND
        default:
            break;
    }
    return tvl::base::CStringUtf8(std::to_string(kind).c_str());
}

CNotificationPump::CNotificationPump(cdm::CClientDataModel* model)
    : CNotificationPumpBase(model, false), m_clock(&detail_pump::systemSeconds) {
    attachToModel();
}

CNotificationPump::CNotificationPump(cdm::CNotificationQueue* queue)
    : CNotificationPumpBase(queue), m_clock(&detail_pump::systemSeconds) {}

CNotificationPump::~CNotificationPump() {
    // Before the held events go: the model thread's pass reaches them.
    detachFromModel();
    for (auto& entry : m_held)
        for (auto& item : entry.second)
            delete item.second;
    m_held.clear();
}

tvl::base::CStringUtf8 CNotificationPump::makeTableDialogKey(bool fastFold, std::uint32_t tableId,
                                                             std::uint64_t entryIdx) {
    std::string key = std::to_string(tableId) + "_e";
    if (fastFold)
        key += "_" + std::to_string(entryIdx);
    return tvl::base::CStringUtf8(key.c_str());
}

void CNotificationPump::mark(Marks& marks, tvl::base::CRecursiveMutex& mutex, const std::string& key,
                             std::int64_t now) {
    tvl::base::CMutexLocker lock(mutex);
    marks[key] = now;
    for (auto it = marks.begin(); it != marks.end();) {
        if (now - it->second >= kKeyLifetime)
            it = marks.erase(it);
        else
            ++it;
    }
}

bool CNotificationPump::isMarked(Marks& marks, tvl::base::CRecursiveMutex& mutex, const std::string& key) {
    tvl::base::CMutexLocker lock(mutex);
    return marks.count(key) != 0;
}

void CNotificationPump::markTableDialogOpen(const tvl::base::CStringUtf8& key) {
    const std::string k = key.c_str();
    {
        // A window opened again is no longer closed; its held events must come.
        tvl::base::CMutexLocker lock(m_closedMutex);
        m_closed.erase(k);
    }
    mark(m_open, m_openMutex, k, m_clock());
}

void CNotificationPump::markTableDialogClosed(const tvl::base::CStringUtf8& key) {
    mark(m_closed, m_closedMutex, key.c_str(), m_clock());
}

bool CNotificationPump::shouldHold(cdm::CNotification* notification) {
    const std::shared_ptr<CMessage>& message = notification->getMessage();
    if (!message || message->getType().getId() != 26)
        return false;
    std::string key;
    try {
        const CTableEvent& event = cdm::recordField<CTableEvent>(*message, "event");
        key = makeTableDialogKey(notification->getIntProperty("isFastFoldTable") != 0, event.tableId,
                                 event.playerEntryIdx)
                  .c_str();
    } catch (const std::exception&) {
        return false;
    }
    if (isMarked(m_open, m_openMutex, key))
        return false;
    m_held[key].emplace_back(m_clock(), notification);
    return true;
}

cdm::CNotification* CNotificationPump::takeReleasedNotification() {
    cdm::CNotification* result = nullptr;
    const std::int64_t now = m_clock();
    std::vector<std::string> drop;
    for (auto& entry : m_held) {
        const bool open = isMarked(m_open, m_openMutex, entry.first);
        if (open && isMarked(m_closed, m_closedMutex, entry.first)) {
            drop.push_back(entry.first);
        } else if (open) {
            if (!entry.second.empty()) {
                result = entry.second.front().second;
                entry.second.pop_front();
                break;
            }
        } else if (!entry.second.empty() && now - entry.second.front().first > kHeldLifetime) {
            drop.push_back(entry.first);
        }
    }
    for (const std::string& key : drop) {
        for (auto& item : m_held[key])
            delete item.second;
        m_held.erase(key);
    }
    return result;
}

}  // namespace cc
}  // namespace Poker
