#pragma once

// Shared pieces of the QML back end's tests: one application on the xcb
// platform (Qt Quick needs OpenGL, which the offscreen platform lacks here),
// a visible window to put items in, skins made at test time and a collector
// of the QML engine's warnings.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtGui/QColor>

#include "client_cpp/scl/SclTestSkins.h"
#include "scl/base/sclimage.h"

class QQuickWindow;

namespace Poker {
namespace scl {
namespace quicktest {

// A vertical strip of `rows` cells, row r filled with stripColour(r).
using testskins::makeStrip;
using testskins::stripColour;
using testskins::processEvents;

template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Everything the shared QML engine warned about since the last call.
QStringList takeQmlWarnings();

}  // namespace quicktest
}  // namespace scl
}  // namespace Poker
