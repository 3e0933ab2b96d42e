#pragma once

// Carries the data model's notifications to the sinks on their own thread.
// The pump runs as the model's external worker: once per pass of the model
// loop it drains the model's queue, shares each notification among all
// subscribed sinks (one FIFO per sink) and posts one argument-free queued
// call "handleCdmNotification" per notification and sink; the sink then takes
// its oldest notification back from the pump. The pump starts held and
// delivers nothing until it is resumed.
//
// Sinks are kept under the address they had when they subscribed, so a sink
// that goes away still names its own queue and is removed with it.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <QtCore/QPointer>

#include "cdm/ExternalWorker.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

class QObject;

namespace Poker {
namespace cdm {
class CClientDataModel;
class CNotification;
class CNotificationQueue;
}  // namespace cdm

namespace cc {

using NotificationPtr = std::shared_ptr<const cdm::CNotification>;

// Called synchronously with each notification before it is queued.
class INotificationPumpListener {
public:
    virtual ~INotificationPumpListener() = default;
    virtual void onPumpNotification(const cdm::CNotification* notification) = 0;
};

class CNotificationPumpBase : public cdm::IExternalWorker {
public:
    // Registers as the model's external worker (the pump has no thread of
    // its own in the client).
    explicit CNotificationPumpBase(cdm::CClientDataModel* model) : CNotificationPumpBase(model, true) {}
    // Over a bare queue, for a caller that runs pumpNotifications itself.
    explicit CNotificationPumpBase(cdm::CNotificationQueue* queue);
    virtual ~CNotificationPumpBase();

    CNotificationPumpBase(const CNotificationPumpBase&) = delete;
    CNotificationPumpBase& operator=(const CNotificationPumpBase&) = delete;

    void doWork() override { pumpNotifications(); }
    virtual void pumpNotifications();

    void subscribe(QObject* sink);
    void unsubscribe(QObject* sink);
    NotificationPtr takeNotification(QObject* sink);
    void hold();
    void resume();
    bool isHeld();
    std::int32_t holdCount();
    void addListener(INotificationPumpListener* listener);
    void removeListener(INotificationPumpListener* listener);
    void requestStop() { m_stop.store(true); }
    // No longer the model's external worker once this returns: a pass that
    // was running the pump has ended. Every destructor in the hierarchy calls
    // it first, before its own members go.
    void detachFromModel();
    void clearAll();
    std::size_t sinkCount();
    std::size_t queuedFor(QObject* sink);

    static tvl::base::CStringUtf8 getNotificationTypeName(std::uint32_t kind);

protected:
    // A derived class passes attachNow false and calls attachToModel at the
    // end of its own constructor: the model thread may call doWork at once,
    // and must find the whole object built.
    CNotificationPumpBase(cdm::CClientDataModel* model, bool attachNow);
    void attachToModel();

    // A notification released by the derived class; null in the base.
    virtual cdm::CNotification* takeReleasedNotification() { return nullptr; }
    // True when the derived class takes the notification over for now.
    virtual bool shouldHold(cdm::CNotification*) { return false; }

private:
    struct CSinkEntry {
        QPointer<QObject> object;
        std::deque<NotificationPtr> queue;
    };
    void unsubscribeKey(const void* key);

    tvl::base::CRecursiveMutex m_lock;
    // Set on the GUI thread, read by the model thread's pass.
    std::atomic<bool> m_stop{false};
    bool m_held = true;
    std::int32_t m_holdCount = 1;
    cdm::CClientDataModel* m_model = nullptr;
    cdm::CNotificationQueue* m_queue = nullptr;
    std::set<INotificationPumpListener*> m_listeners;
    std::map<const void*, CSinkEntry> m_sinks;
};

// Holds table events back until their table window is marked open.
class CNotificationPump : public CNotificationPumpBase {
public:
    static constexpr std::int32_t kKeyLifetime = 600;
    static constexpr std::int32_t kHeldLifetime = 10;

    explicit CNotificationPump(cdm::CClientDataModel* model);
    explicit CNotificationPump(cdm::CNotificationQueue* queue);
    ~CNotificationPump() override;

    // Marks a table window open (and no longer closed: a table opened again
    // gets its held events).
    void markTableDialogOpen(const tvl::base::CStringUtf8& key);
    void markTableDialogClosed(const tvl::base::CStringUtf8& key);
    // The key of a table window: "<table>_e", or "<table>_e_<entry>" for a
    // fast-fold table.
    static tvl::base::CStringUtf8 makeTableDialogKey(bool fastFold, std::uint32_t tableId, std::uint64_t entryIdx);

    // Test aid: the clock of the marks and of the held events.
    void setClock(std::int64_t (*clock)()) { m_clock = clock; }

protected:
    cdm::CNotification* takeReleasedNotification() override;
    bool shouldHold(cdm::CNotification* notification) override;

private:
    using Marks = std::unordered_map<std::string, std::int64_t>;
    static void mark(Marks& marks, tvl::base::CRecursiveMutex& mutex, const std::string& key, std::int64_t now);
    bool isMarked(Marks& marks, tvl::base::CRecursiveMutex& mutex, const std::string& key);

    std::int64_t (*m_clock)();
    tvl::base::CRecursiveMutex m_openMutex;
    tvl::base::CRecursiveMutex m_closedMutex;
    Marks m_open;
    Marks m_closed;
    std::map<std::string, std::deque<std::pair<std::int64_t, cdm::CNotification*>>> m_held;
};

}  // namespace cc
}  // namespace Poker
