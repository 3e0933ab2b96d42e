#pragma once

// Timers by id for every window of the toolkit. A CTimer is driven by a Qt
// timer object of the widget back end that is never deleted directly: it is
// released (stopped, disconnected, deleted later) and its release is reported
// back, so that a holder can forget and free the CTimer at a safe moment.

#include <cstdint>
#include <unordered_map>

#include <QtCore/QPointer>

#include "tvl/Core/StringUtf8.h"

class QTimer;

namespace Poker {
namespace scl {

class CTimer;

class ITimerEvents {
public:
    virtual void onTimerFired(CTimer* timer) = 0;
    // The Qt object behind the timer is gone; a holder frees the CTimer here.
    virtual void onTimerReleased(CTimer* timer);
    virtual ~ITimerEvents();
};

class CTimer {
public:
    // The receiver is not owned and must outlive the running timer.
    CTimer(ITimerEvents* receiver, std::uint32_t id);
    ~CTimer();
    CTimer(const CTimer&) = delete;
    CTimer& operator=(const CTimer&) = delete;

    // repeat 0: single-shot; any other value: repeating.
    void start(int intervalMs, int repeat);
    // After stop() returns the CTimer may already have been freed by its holder.
    void stop();
    bool isActive() const;
    void pause();
    void resume();

    std::uint32_t getId() const { return m_id; }
    bool isRepeating() const { return m_repeat != 0; }
    const tvl::base::CStringUtf8& getName() const { return m_name; }
    void setName(const tvl::base::CStringUtf8& name) { m_name = name; }

    // Called by the Qt timer object only.
    void fire();
    void released();

private:
    std::uint32_t m_id;
    tvl::base::CStringUtf8 m_name;
    QPointer<QTimer> m_timer;
    std::int32_t m_repeat = 0;
    ITimerEvents* m_receiver;
};

class CTimersHolder : public ITimerEvents {
public:
    CTimersHolder() = default;
    ~CTimersHolder() override;
    CTimersHolder(const CTimersHolder&) = delete;
    CTimersHolder& operator=(const CTimersHolder&) = delete;

    CTimer* getTimer(int id) const;
    // Replaces a running timer of the same id.
    CTimer* startTimer(int id, unsigned intervalMs, bool repeat);
    void stopTimer(int id);
    void stopAllTimers();
    void pauseAllTimers();
    void resumeAllTimers();

    // Owners that override it pass the ids they do not know on to this one,
    // which frees a fired single-shot timer.
    void onTimerFired(CTimer* timer) override;
    void onTimerReleased(CTimer* timer) override;

private:
    std::unordered_map<int, CTimer*> m_timers;
};

}  // namespace scl
}  // namespace Poker
