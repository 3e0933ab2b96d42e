#pragma once

// Shared pieces of the toolkit's widget tests: the offscreen application and
// a few skins made at test time.

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "client_cpp/scl/SclTestSkins.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {
namespace test {

// Runs the event loop until the predicate holds or the time is up.
template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 2000);

// A vertical strip of `rows` cells of width x height, each cell filled with
// its own colour (row r gets red = 40 * r + 20), as the skin's state images.
using testskins::makeStrip;
// The colour a state-strip cell of row r is filled with.
using testskins::stripColour;
using testskins::processEvents;

}  // namespace test
}  // namespace scl
}  // namespace Poker

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

namespace Poker {
namespace scl {
namespace test {

template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace test
}  // namespace scl
}  // namespace Poker
