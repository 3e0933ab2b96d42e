#include "scl/private/QtCustomTimer.h"

#include "scl/ui/scltimer.h"

namespace Poker {
namespace scl {

QtCustomTimer::QtCustomTimer(CTimer* owner) : QTimer(nullptr), m_owner(owner) {
    connect(this, SIGNAL(timeout()), this, SLOT(onFired()));
}

QtCustomTimer::~QtCustomTimer() {
    if (!m_released) releaseSteps();
}

void QtCustomTimer::releaseSteps() {
    m_released = true;
    stop();
    disconnect(this, nullptr, nullptr, nullptr);
    CTimer* owner = m_owner;
    m_owner = nullptr;
    if (owner) owner->released();
}

void QtCustomTimer::release() {
    if (m_released) return;
    releaseSteps();
    deleteLater();
}

void QtCustomTimer::onFired() {
    if (m_released || m_owner == nullptr) return;
    m_owner->fire();
}

}  // namespace scl
}  // namespace Poker
