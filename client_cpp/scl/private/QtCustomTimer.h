#pragma once

// The Qt timer behind a toolkit CTimer. It is never deleted directly: release()
// stops it, cuts its connections, tells its CTimer and deletes it later, so a
// timer stopped from inside its own timeout is safe.

#include <QtCore/QTimer>

namespace Poker {
namespace scl {

class CTimer;

class QtCustomTimer : public QTimer {
    Q_OBJECT
public:
    explicit QtCustomTimer(CTimer* owner);
    ~QtCustomTimer() override;

    void release();
    // Forgets the owner without telling it (the owner is going or restarting).
    void detachOwner() { m_owner = nullptr; }
    bool isReleased() const { return m_released; }

private slots:
    void onFired();

private:
    void releaseSteps();

    CTimer* m_owner;
    bool m_released = false;
};

}  // namespace scl
}  // namespace Poker
