#pragma once

// The event watcher of a QML form: Qt Quick windows and items get no gesture
// manager of their own, so this watcher feeds the events it filters to its
// recognizers (swipe and tap-and-hold) and delivers the recognised gestures
// to the form's object as QGestureEvents, which the common watcher turns into
// the form's gesture handler.

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QGesture>
#include <QtWidgets/QGestureRecognizer>

#include "scl/private/QtFormEventWatcher.h"

namespace Poker {
namespace scl {

class QtQuickFormEventWatcher : public QtFormEventWatcherBase {
    Q_OBJECT
public:
    // The type under which the swipe recognizer and its gestures are kept.
    static constexpr int kSwipeGestureType = 0x101;

    explicit QtQuickFormEventWatcher(IForm* form);
    ~QtQuickFormEventWatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void grabSwipeGesture(bool grab) override;
    void grabTapAndHoldGesture(bool grab) override;

    bool hasRecognizer(int type) const { return m_recognizers.contains(type); }
    int recognizerCount() const { return m_recognizers.size(); }
    QGesture* activeGesture(int type) const { return m_activeGestures.value(type).data(); }

private:
    void processGesture(QGestureRecognizer* recognizer, int type, QObject* watched, QEvent* event);
    void deliver(QGesture* gesture);
    void dropRecognizer(int type);

    QHash<int, QGestureRecognizer*> m_recognizers;
    QHash<int, QPointer<QGesture>> m_activeGestures;
};

// Recognises a press or touch held 700 ms without moving more than 40 pixels
// (Manhattan length) as Qt's tap-and-hold gesture.
class QtTapAndHoldGestureRecognizer : public QGestureRecognizer {
public:
    static constexpr int kHoldTimeMs = 700;
    static constexpr int kTapRadius = 40;

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
    void reset(QGesture* gesture) override;
};

}  // namespace scl
}  // namespace Poker
