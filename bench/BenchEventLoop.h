#pragma once

// Runs the GUI thread's event loop for a time, or until a condition holds,
// without spinning and without relying on a timer to end it: under a steady
// stream of posted calls (the notification pump's) a loop's timers starve,
// so the wall clock is checked after each pass. A wake-up timer bounds a
// pass when nothing is posted. A pass handles everything posted before it,
// so the loop may run over by one pass: callers time it themselves.

#include <functional>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

inline bool benchRunEvents(qint64 milliseconds, const std::function<bool()>& done = nullptr) {
    QElapsedTimer wall;
    wall.start();
    QTimer wake;
    wake.start(20);
    while (!(done && done()) && wall.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done && done();
}
