#pragma once

// The event watcher of a form: filters the Qt events of the form's object and
// turns them into the form's events, runs the close protocol of a closing
// window, drags borderless windows, answers Escape and Return in modal forms,
// snaps a resized window to the form's proportions 50 ms after the last
// resize, follows the application focus and reports swipe and tap-and-hold
// gestures. The widget flavour grabs the gestures on the form's widget.

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtWidgets/QGesture>
#include <QtWidgets/QGestureRecognizer>

#include "scl/base/sclposition.h"

class QGestureEvent;
class QTimer;

namespace Poker {
namespace scl {

class CFormWindowDelegate;
class IForm;

class QtFormEventWatcherBase : public QObject {
    Q_OBJECT
public:
    static constexpr int kResizeSnapDelayMs = 50;

    explicit QtFormEventWatcherBase(IForm* form);
    ~QtFormEventWatcherBase() override;

    // The state a gesture watcher gave a gesture outside Qt's own gesture
    // manager (which alone can write QGesture::state) is kept in this
    // property; gestures from Qt's manager carry none.
    static constexpr const char* kGestureStateProperty = "sclGestureState";
    static Qt::GestureState gestureStateOf(const QGesture* gesture);
    static void setGestureState(QGesture* gesture, Qt::GestureState state);
    // The gesture of the type in the event, also a swipe gesture made outside
    // Qt's gesture manager, whose type only the gesture itself knows.
    static QGesture* findGesture(QGestureEvent* event, Qt::GestureType type);

    virtual void grabSwipeGesture(bool grab) = 0;
    virtual void grabTapAndHoldGesture(bool grab) = 0;

    void suspendEvents() { ++m_suspendCount; }
    void resumeEvents() { --m_suspendCount; }
    int suspendCount() const { return m_suspendCount; }
    void updateSwipeGesture(bool flagChanged, bool showing);
    void updateTapAndHoldGesture(bool flagChanged, bool showing);
    void notifyMoved(const QPoint& oldPos, const QPoint& newPos);
    void handleResize(const QSize& oldSize, const QSize& newSize);
    // The form is going: no callback reaches it any more.
    void detachForm();
    IForm* form() const { return m_form; }
    bool hasPendingTimer() const { return m_pendingTimer != nullptr; }
    CFormWindowDelegate* windowDelegate() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void onOrientationTimerFired();
    void onResizeTimerFired();
    void onOrientationChanged(Qt::ScreenOrientation orientation);
    void onFocusObjectChanged(QObject* object);
    void onDestroyed(QObject* object);

protected:
    bool formAlive() const;
    void startPendingTimer(const char* slot, int intervalMs);
    CPosition applyFramePosition(const CPosition& proposal, const CPosition& oldFrame);
    bool handleKeyPress(QObject* watched, QEvent* event);
    bool handleGesture(QEvent* event);
    bool handleSceneToolTip(QEvent* event);
    void borderlessDrag(QEvent* event);
    QObject* formObject() const;

    IForm* m_form;
    int m_suspendCount = 0;
    QPoint m_dragOrigin;
    QTimer* m_pendingTimer = nullptr;
    QPointer<CFormWindowDelegate> m_windowDelegate;
    QPointer<QObject> m_focusObject;
    QPointer<QObject> m_watched;
    Qt::GestureType m_swipeGestureType = Qt::CustomGesture;
};

class QtFormEventWatcher : public QtFormEventWatcherBase {
    Q_OBJECT
public:
    explicit QtFormEventWatcher(IForm* form);
    void grabSwipeGesture(bool grab) override;
    void grabTapAndHoldGesture(bool grab) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A swipe made by dragging with the left mouse button.
class QtSwipeGesture : public QGesture {
    Q_OBJECT
    Q_PROPERTY(Qt::GestureType gestureType READ gestureType WRITE setGestureType)
    Q_PROPERTY(int horizontalDirection READ horizontalDirection)
    Q_PROPERTY(int verticalDirection READ verticalDirection)
    Q_PROPERTY(qreal swipeAngle READ swipeAngle)
public:
    explicit QtSwipeGesture(QObject* parent = nullptr) : QGesture(parent) {}

    // Qt's gesture manager gives its gestures their registered type; a
    // watcher that recognises gestures itself sets the type here.
    Qt::GestureType gestureType() const {
        return m_gestureType != Qt::CustomGesture ? m_gestureType : QGesture::gestureType();
    }
    void setGestureType(Qt::GestureType type) { m_gestureType = type; }
    int horizontalDirection() const { return m_horizontal; }
    int verticalDirection() const { return m_vertical; }
    qreal swipeAngle() const { return m_angle; }
    QPoint startPoint() const { return m_start; }
    QPoint lastPoint() const { return m_last; }

    Qt::GestureType m_gestureType = Qt::CustomGesture;
    bool m_tracking = false;
    int m_horizontal = 0;
    int m_vertical = 0;
    qreal m_angle = 0;
    QPoint m_start;
    QPoint m_last;
    QElapsedTimer m_stepTimer;
};

class QtGestureRecognizer : public QGestureRecognizer {
public:
    // A step is counted once the pointer moved this far on an axis.
    static constexpr int kStepDistance = 51;
    // A direction change of at least this many pixels counts.
    static constexpr int kDirectionThreshold = 7;
    // More than this between two steps cancels the swipe.
    static constexpr int kStepTimeoutMs = 500;

    QGesture* create(QObject* target) override;
    Result recognize(QGesture* gesture, QObject* watched, QEvent* event) override;
};

}  // namespace scl
}  // namespace Poker
