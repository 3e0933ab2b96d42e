#include "scl/ui/scltimer.h"

#include <vector>

#include "scl/private/QtCustomTimer.h"

namespace Poker {
namespace scl {

void ITimerEvents::onTimerReleased(CTimer*) {}
ITimerEvents::~ITimerEvents() = default;

CTimer::CTimer(ITimerEvents* receiver, std::uint32_t id) : m_id(id), m_receiver(receiver) {}

CTimer::~CTimer() {
    if (!m_timer.isNull()) {
        QtCustomTimer* timer = static_cast<QtCustomTimer*>(m_timer.data());
        m_timer.clear();
        // Our own destruction must not be reported as a release to a holder
        // that would free us a second time.
        timer->detachOwner();
        timer->release();
    }
    m_receiver = nullptr;
}

void CTimer::start(int intervalMs, int repeat) {
    if (!m_timer.isNull()) {
        QtCustomTimer* old = static_cast<QtCustomTimer*>(m_timer.data());
        m_timer.clear();
        // The replaced Qt object must not report a release: this CTimer lives on.
        old->detachOwner();
        old->release();
    }
    m_repeat = repeat;
    auto* timer = new QtCustomTimer(this);
    m_timer = timer;
    timer->setSingleShot(repeat == 0);
    timer->start(intervalMs);
}

void CTimer::stop() {
    if (m_timer.isNull()) return;
    QtCustomTimer* timer = static_cast<QtCustomTimer*>(m_timer.data());
    m_timer.clear();
    timer->release();
}

bool CTimer::isActive() const { return !m_timer.isNull(); }

void CTimer::pause() {
    if (!m_timer.isNull() && m_timer->isActive()) m_timer->stop();
}

void CTimer::resume() {
    if (!m_timer.isNull() && !m_timer->isActive()) m_timer->start();
}

void CTimer::fire() {
    if (m_receiver) m_receiver->onTimerFired(this);
}

void CTimer::released() {
    if (m_receiver) m_receiver->onTimerReleased(this);
}

CTimersHolder::~CTimersHolder() { stopAllTimers(); }

CTimer* CTimersHolder::getTimer(int id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : it->second;
}

CTimer* CTimersHolder::startTimer(int id, unsigned intervalMs, bool repeat) {
    if (CTimer* old = getTimer(id)) old->stop();
    // A timer that was never started (or already fired and released) is not
    // freed by stop(); take it out here so that exactly one remains per id.
    const auto it = m_timers.find(id);
    if (it != m_timers.end()) {
        CTimer* stale = it->second;
        m_timers.erase(it);
        delete stale;
    }
    auto* timer = new CTimer(this, static_cast<std::uint32_t>(id));
    m_timers[id] = timer;
    timer->start(static_cast<int>(intervalMs), repeat ? 1 : 0);
    return timer;
}

void CTimersHolder::stopTimer(int id) {
    if (CTimer* timer = getTimer(id)) timer->stop();
}

void CTimersHolder::stopAllTimers() {
    std::vector<CTimer*> timers;
    timers.reserve(m_timers.size());
    for (const auto& entry : m_timers) timers.push_back(entry.second);
    m_timers.clear();
    for (CTimer* timer : timers) delete timer;
}

void CTimersHolder::pauseAllTimers() {
    std::vector<CTimer*> timers;
    for (const auto& entry : m_timers) timers.push_back(entry.second);
    for (CTimer* timer : timers) timer->pause();
}

void CTimersHolder::resumeAllTimers() {
    std::vector<CTimer*> timers;
    for (const auto& entry : m_timers) timers.push_back(entry.second);
    for (CTimer* timer : timers) timer->resume();
}

void CTimersHolder::onTimerFired(CTimer* timer) {
    if (timer == nullptr || timer->isRepeating()) return;
    const auto it = m_timers.find(static_cast<int>(timer->getId()));
    if (it != m_timers.end() && it->second == timer) timer->stop();
}

void CTimersHolder::onTimerReleased(CTimer* timer) {
    if (timer == nullptr) return;
    const auto it = m_timers.find(static_cast<int>(timer->getId()));
    if (it == m_timers.end() || it->second != timer) return;
    m_timers.erase(it);
    delete timer;
}

}  // namespace scl
}  // namespace Poker
