#pragma once

// What the toolkit's widget and Qt Quick tests both need: skins made at test
// time and a turn of the event loop that also runs deferred deletions.

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {
namespace testskins {

// The colour a state-strip cell of row r is filled with (red = 40 * r + 20).
inline QColor stripColour(int row) { return QColor(40 * row + 20, 100, 200); }

// A vertical strip of `rows` cells of width x height, each cell filled with
// its own colour, as the skin's state images.
inline CImage makeStrip(int width, int height, int rows) {
    QPixmap pixmap(width, height * rows);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int row = 0; row < rows; ++row) painter.fillRect(0, row * height, width, height, stripColour(row));
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

inline void processEvents() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testskins
}  // namespace scl
}  // namespace Poker
