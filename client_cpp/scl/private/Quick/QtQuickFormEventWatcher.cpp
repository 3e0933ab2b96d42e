#include "scl/private/Quick/QtQuickFormEventWatcher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimerEvent>
#include <QtCore/QVariant>
#include <QtGui/QMouseEvent>
#include <QtGui/QTouchEvent>
#include <QtWidgets/QWidget>

#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

namespace detail_quickwatcher {

// The timer of a tap-and-hold gesture is kept with the gesture.
const char* const kTimerId = "sclTapTimerId";

int timerOf(QGesture* gesture) { return gesture->property(kTimerId).toInt(); }

void restartTimer(QGesture* gesture) {
    const int running = timerOf(gesture);
    if (running != 0) gesture->killTimer(running);
    gesture->setProperty(kTimerId, gesture->startTimer(QtTapAndHoldGestureRecognizer::kHoldTimeMs, Qt::CoarseTimer));
}

void stopTimer(QGesture* gesture) {
    const int running = timerOf(gesture);
    if (running != 0) gesture->killTimer(running);
    gesture->setProperty(kTimerId, 0);
}

}  // namespace detail_quickwatcher

QtQuickFormEventWatcher::QtQuickFormEventWatcher(IForm* form) : QtFormEventWatcherBase(form) {
    SCL_ASSERT(WIN(*m_form).windowingSubsystem() == WindowingSubsystem::wsQuick, "QtQuickFormEventWatcher",
               "WIN( m_sclForm ).windowingSubsystem() == WindowingSubsystem::wsQuick");
    m_swipeGestureType = static_cast<Qt::GestureType>(kSwipeGestureType);
}

QtQuickFormEventWatcher::~QtQuickFormEventWatcher() {
    m_activeGestures.clear();
    qDeleteAll(m_recognizers);
    m_recognizers.clear();
}

bool QtQuickFormEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    const QList<int> types = m_recognizers.keys();
    for (int type : types) {
        QGestureRecognizer* recognizer = m_recognizers.value(type);
        if (recognizer != nullptr) processGesture(recognizer, type, watched, event);
    }
    return QtFormEventWatcherBase::eventFilter(watched, event);
}

void QtQuickFormEventWatcher::grabSwipeGesture(bool grab) {
    if (grab) {
        if (!m_recognizers.contains(kSwipeGestureType)) m_recognizers.insert(kSwipeGestureType, new QtGestureRecognizer());
        return;
    }
    dropRecognizer(kSwipeGestureType);
}

void QtQuickFormEventWatcher::grabTapAndHoldGesture(bool grab) {
    if (grab) {
        if (!m_recognizers.contains(Qt::TapAndHoldGesture)) {
            m_recognizers.insert(Qt::TapAndHoldGesture, new QtTapAndHoldGestureRecognizer());
        }
        return;
    }
    dropRecognizer(Qt::TapAndHoldGesture);
}

void QtQuickFormEventWatcher::dropRecognizer(int type) {
    QPointer<QGesture> active = m_activeGestures.take(type);
    if (!active.isNull()) active->deleteLater();
    delete m_recognizers.take(type);
}

void QtQuickFormEventWatcher::deliver(QGesture* gesture) {
    if (!formAlive()) return;
    QObject* target = formObject();
    if (target == nullptr) return;
    QGestureEvent event(QList<QGesture*>() << gesture);
    event.setAccepted(gesture, false);
    QCoreApplication::sendEvent(target, &event);
}

void QtQuickFormEventWatcher::processGesture(QGestureRecognizer* recognizer, int type, QObject* watched,
                                             QEvent* event) {
    QPointer<QGesture> gesture = m_activeGestures.value(type);
    const bool wasActive = !gesture.isNull();
    if (!wasActive) {
        // A timer event of a gesture that is not active any more is not ours.
        if (event->type() == QEvent::Timer && qobject_cast<QGesture*>(watched) != nullptr) return;
        QGesture* fresh = recognizer->create(watched);
        if (fresh == nullptr) return;
        gesture = fresh;
        if (formAlive()) fresh->setProperty("SclTargetObj", QVariant::fromValue(formObject()));
        if (auto* swipe = qobject_cast<QtSwipeGesture*>(fresh)) {
            swipe->setGestureType(static_cast<Qt::GestureType>(kSwipeGestureType));
        } else if (qobject_cast<QTapAndHoldGesture*>(fresh) != nullptr) {
            fresh->installEventFilter(this);
        }
    }
    const QGestureRecognizer::Result result = recognizer->recognize(gesture.data(), watched, event);
    if (gesture.isNull()) {
        if (wasActive) m_activeGestures.remove(type);
        return;
    }
    QGesture* current = gesture.data();
    const bool noStateYet = gestureStateOf(current) == Qt::NoGesture;
    auto finish = [&](Qt::GestureState state) {
        setGestureState(current, state);
        deliver(current);
        if (wasActive) {
            m_activeGestures.remove(type);
            current->deleteLater();
        } else {
            delete current;
        }
    };
    if (result & QGestureRecognizer::MayBeGesture) {
        if (wasActive) {
            if (qobject_cast<QtSwipeGesture*>(current) != nullptr) {
                setGestureState(current, Qt::GestureUpdated);
            }
            return;
        }
        if (qobject_cast<QtSwipeGesture*>(current) != nullptr) {
            setGestureState(current, Qt::GestureStarted);
        }
        m_activeGestures.insert(type, current);
        deliver(current);
    } else if (result & QGestureRecognizer::TriggerGesture) {
        setGestureState(current, noStateYet ? Qt::GestureStarted : Qt::GestureUpdated);
        if (!wasActive) m_activeGestures.insert(type, current);
        deliver(current);
    } else if (result & QGestureRecognizer::FinishGesture) {
        finish(noStateYet ? Qt::GestureStarted : Qt::GestureFinished);
    } else if (result & QGestureRecognizer::CancelGesture) {
        finish(Qt::GestureCanceled);
    } else if (!wasActive) {
        delete current;
    }
}

QGesture* QtTapAndHoldGestureRecognizer::create(QObject* target) {
    if (auto* widget = qobject_cast<QWidget*>(target)) widget->setAttribute(Qt::WA_AcceptTouchEvents);
    return new QTapAndHoldGesture();
}

QGestureRecognizer::Result QtTapAndHoldGestureRecognizer::recognize(QGesture* state, QObject* watched,
                                                                    QEvent* event) {
    auto* gesture = static_cast<QTapAndHoldGesture*>(state);
    using detail_quickwatcher::timerOf;
    switch (event->type()) {
        case QEvent::Timer:
            if (watched != gesture) return Ignore;
            detail_quickwatcher::stopTimer(gesture);
            return FinishGesture | ConsumeEventHint;
        case QEvent::MouseButtonPress: {
            const QPoint position = static_cast<QMouseEvent*>(event)->screenPos().toPoint();
            gesture->setPosition(position);
            gesture->setHotSpot(position);
            detail_quickwatcher::restartTimer(gesture);
            return MayBeGesture;
        }
        case QEvent::TouchBegin: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->touchPoints().isEmpty()) return Ignore;
            const QPointF position = touch->touchPoints().first().startScreenPos();
            gesture->setPosition(position);
            gesture->setHotSpot(position);
            detail_quickwatcher::restartTimer(gesture);
            return MayBeGesture;
        }
        case QEvent::MouseMove: {
            const QPoint moved = static_cast<QMouseEvent*>(event)->screenPos().toPoint() - gesture->position().toPoint();
            if (timerOf(gesture) != 0 && moved.manhattanLength() <= kTapRadius) return MayBeGesture;
            return CancelGesture;
        }
        case QEvent::TouchUpdate: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (timerOf(gesture) != 0 && touch->touchPoints().size() == 1) {
                const QTouchEvent::TouchPoint& point = touch->touchPoints().first();
                const QPoint moved = point.pos().toPoint() - point.startPos().toPoint();
                if (moved.manhattanLength() <= kTapRadius) return MayBeGesture;
            }
            return CancelGesture;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
            return CancelGesture;
        default:
            return Ignore;
    }
}

void QtTapAndHoldGestureRecognizer::reset(QGesture* state) {
    auto* gesture = static_cast<QTapAndHoldGesture*>(state);
    gesture->setPosition(QPointF());
    detail_quickwatcher::stopTimer(gesture);
    QGestureRecognizer::reset(state);
}

}  // namespace scl
}  // namespace Poker
