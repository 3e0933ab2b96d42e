#include "scl/private/QtFormEventWatcher.h"

#include <climits>
#include <cmath>

#include <QtCore/QLineF>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QMoveEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QGraphicsSceneHelpEvent>
#include <QtWidgets/QGraphicsView>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QSwipeGesture>
#include <QtWidgets/QTapAndHoldGesture>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/private/platforms/linux/sclform_window.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

namespace detail_watcher {

const QPoint kUnsetOrigin(INT_MIN, INT_MIN);

QPoint roundPoint(const QPointF& point) { return QPoint(qRound(point.x()), qRound(point.y())); }

QGraphicsView* findGraphicsView(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    auto* view = widget->findChild<QGraphicsView*>();
    if (view != nullptr && view->scene() != nullptr && view->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        return view;
    }
    return nullptr;
}

IButton* findButton(IWindow& form, int id1, int id2) {
    for (IWindow* child : form.childWindows()) {
        auto* button = dynamic_cast<IButton*>(child);
        if (button == nullptr || !child->isVisible() || !child->isEnabled()) continue;
        const int id = child->getCtrlId();
        if (id == id1 || id == id2) return button;
    }
    return nullptr;
}

// A form's activation, from a focus change of a Qt Quick window or an
// activation change of a widget window.
void reportActivation(IForm& form, bool active) {
    if (active) {
        form.formActivated(true, form.isActiveForm(false));
    } else {
        form.formActivated(false, false);
    }
}

}  // namespace detail_watcher

QtFormEventWatcherBase::QtFormEventWatcherBase(IForm* form)
    : QObject(nullptr), m_form(form), m_dragOrigin(detail_watcher::kUnsetOrigin) {
    IWindow& window = WIN(*form);
    QObject* object = window.qObject();
    m_watched = object;
    object->installEventFilter(this);
    if (!form->m_isDialog && !form->m_isPanel) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            screen->setOrientationUpdateMask(Qt::PortraitOrientation | Qt::LandscapeOrientation |
                                             Qt::InvertedPortraitOrientation | Qt::InvertedLandscapeOrientation);
            connect(screen, SIGNAL(orientationChanged(Qt::ScreenOrientation)), this,
                    SLOT(onOrientationChanged(Qt::ScreenOrientation)));
        }
    }
    connect(object, SIGNAL(destroyed(QObject*)), this, SLOT(onDestroyed(QObject*)));
    m_focusObject = QGuiApplication::focusObject();
    connect(qApp, SIGNAL(focusObjectChanged(QObject*)), this, SLOT(onFocusObjectChanged(QObject*)));
}

QtFormEventWatcherBase::~QtFormEventWatcherBase() {
    if (m_pendingTimer != nullptr) {
        m_pendingTimer->stop();
        m_pendingTimer->deleteLater();
        m_pendingTimer = nullptr;
    }
    releaseWindowDelegate(m_windowDelegate);
    if (!m_watched.isNull()) m_watched->removeEventFilter(this);
}

void QtFormEventWatcherBase::detachForm() {
    if (m_pendingTimer != nullptr) {
        m_pendingTimer->stop();
        m_pendingTimer->deleteLater();
        m_pendingTimer = nullptr;
    }
    releaseWindowDelegate(m_windowDelegate);
    if (!m_watched.isNull()) m_watched->removeEventFilter(this);
    m_watched.clear();
    disconnect();
    if (QScreen* screen = QGuiApplication::primaryScreen()) disconnect(screen, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
    m_form = nullptr;
}

CFormWindowDelegate* QtFormEventWatcherBase::windowDelegate() const { return m_windowDelegate.data(); }

bool QtFormEventWatcherBase::formAlive() const { return m_form != nullptr && WIN(*m_form).isWindow(); }

QObject* QtFormEventWatcherBase::formObject() const { return WIN(*m_form).qObject(); }

void QtFormEventWatcherBase::startPendingTimer(const char* slot, int intervalMs) {
    if (m_pendingTimer != nullptr) {
        m_pendingTimer->stop();
        m_pendingTimer->deleteLater();
    }
    m_pendingTimer = new QTimer(this);
    m_pendingTimer->setSingleShot(true);
    connect(m_pendingTimer, SIGNAL(timeout()), this, slot);
    m_pendingTimer->start(intervalMs);
}

void QtFormEventWatcherBase::updateSwipeGesture(bool flagChanged, bool showing) {
    if (!formAlive()) return;
    const bool visible = WIN(*m_form).isVisible();
    if (m_form->getGestureFlags() != 0 && ((showing && !flagChanged) || (flagChanged && visible))) {
        grabSwipeGesture(true);
    } else if (m_swipeGestureType != Qt::CustomGesture) {
        grabSwipeGesture(false);
    }
}

void QtFormEventWatcherBase::updateTapAndHoldGesture(bool flagChanged, bool showing) {
    if (!formAlive()) return;
    const bool visible = WIN(*m_form).isVisible();
    grabTapAndHoldGesture(m_form->getGestureFlags() != 0 && ((showing && !flagChanged) || (flagChanged && visible)));
}

void QtFormEventWatcherBase::notifyMoved(const QPoint& oldPos, const QPoint& newPos) {
    if (m_form != nullptr && oldPos != newPos) m_form->formMoved(oldPos, newPos);
}

void QtFormEventWatcherBase::handleResize(const QSize& oldSize, const QSize& newSize) {
    IWindow& window = WIN(*m_form);
    const bool topLevel = window.isTopLevel();
    if (topLevel) IForm::applyOwnerScreen(window.qObject());
    if (oldSize.width() < 0 || oldSize.height() < 0) return;
    const CPosition client = window.getPosition();
    if (newSize.width() != client.width || newSize.height() != client.height) return;
    if (topLevel) {
        const unsigned orientation = m_form->getOrientation();
        if (orientation == 1 && newSize.width() > newSize.height()) return;
        if (orientation == 2 && newSize.height() > newSize.width()) return;
    }
    if (topLevel && m_form->m_manualResize && m_form->m_isWindowForm && !window.isHidden()) {
        startPendingTimer(SLOT(onResizeTimerFired()), kResizeSnapDelayMs);
    }
    m_form->formResized(oldSize, newSize);
}

CPosition QtFormEventWatcherBase::applyFramePosition(const CPosition& proposal, const CPosition& oldFrame) {
    IWindow& window = WIN(*m_form);
    window.setPosition(proposal);
    CPosition result = window.getFramePosition();
    int dx = result.width - oldFrame.width;
    if (dx == 0) dx = result.width - proposal.width;
    int dy = result.height - oldFrame.height;
    if (dy == 0) dy = result.height - proposal.height;
    if (dx == 0 && dy == 0) return result;
    const CPosition screen = IForm::availableScreenGeometry(&window);
    const CPoint before = result.topLeft();
    if (result.right() > screen.right()) result.x -= dx;
    if (result.bottom() > screen.bottom()) result.y -= dy;
    if (result.topLeft() != before) window.setPosition(result);
    return result;
}

void QtFormEventWatcherBase::onResizeTimerFired() {
    if (m_pendingTimer != nullptr) {
        m_pendingTimer->stop();
        m_pendingTimer->deleteLater();
        m_pendingTimer = nullptr;
    }
    if (!formAlive() || m_form->m_isUpdating) return;
    IWindow& window = WIN(*m_form);
    const CPosition frame = window.getFramePosition();
    const CPosition client = window.getPosition();
    QSize fitted(client.width, client.height);
    m_form->scaleToOriginalSize(fitted);
    if (std::abs(client.width - fitted.width()) < 2 && std::abs(client.height - fitted.height()) < 2) return;
    CPosition proposal = frame;
    proposal.width = frame.width - client.width + fitted.width();
    proposal.height = frame.height - client.height + fitted.height();
    m_form->beginUpdate(frame);
    m_form->formResizing(frame, proposal, 10);
    const CPosition result = applyFramePosition(proposal, frame);
    m_form->endUpdate(result, result.width != frame.width || result.height != frame.height);
}

void QtFormEventWatcherBase::onOrientationChanged(Qt::ScreenOrientation orientation) {
    if (!formAlive()) return;
    const unsigned wanted = m_form->getOrientation();
    const bool portrait = orientation == Qt::PortraitOrientation || orientation == Qt::InvertedPortraitOrientation;
    const bool landscape = orientation == Qt::LandscapeOrientation || orientation == Qt::InvertedLandscapeOrientation;
    if ((portrait && wanted == 1) || (landscape && wanted == 2)) startPendingTimer(SLOT(onOrientationTimerFired()), 0);
}

void QtFormEventWatcherBase::onOrientationTimerFired() {
    if (m_pendingTimer != nullptr) {
        m_pendingTimer->stop();
        m_pendingTimer->deleteLater();
        m_pendingTimer = nullptr;
    }
    if (!formAlive()) return;
    m_form->setFormPosition(WIN(*m_form).getFramePosition());
}

void QtFormEventWatcherBase::onFocusObjectChanged(QObject* object) {
    if (object == m_focusObject.data()) return;
    if (object == nullptr && m_focusObject.isNull()) return;
    if (formAlive()) {
        m_form->formFocusChanged(IWindow::fromQObject(m_focusObject.data()), IWindow::fromQObject(object));
    }
    m_focusObject = object;
}

void QtFormEventWatcherBase::onDestroyed(QObject* object) {
    if (m_suspendCount > 0 || !formAlive() || object != formObject()) return;
    IForm* form = m_form;
    form->formClosing(form->getModalResult());
    if (!WIN(*form).isWindow()) return;
    for (IWindow* child : WIN(*form).childWindows()) child->destroy();
}

void QtFormEventWatcherBase::borderlessDrag(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint local = detail_watcher::roundPoint(mouse->localPos());
    if (event->type() == QEvent::MouseButtonPress) {
        if (!(mouse->buttons() & Qt::LeftButton)) return;
        m_dragOrigin = local;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (!(mouse->buttons() & Qt::LeftButton)) m_dragOrigin = detail_watcher::kUnsetOrigin;
    } else if (event->type() == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton) || m_dragOrigin == detail_watcher::kUnsetOrigin) return;
        const QPoint delta = local - m_dragOrigin;
        if (delta.isNull()) return;
        const CPosition frame = WIN(*m_form).getFramePosition();
        m_form->setFormPosition(frame.x + delta.x(), frame.y + delta.y(), frame.width, frame.height);
    }
}

bool QtFormEventWatcherBase::handleKeyPress(QObject*, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    IWindow& window = WIN(*m_form);
    const bool quick = window.windowingSubsystem() == WindowingSubsystem::wsQuick;
    const bool modalForm = window.isModal() && ((!m_form->m_isDialog && !m_form->m_isPanel) ||
                                                (quick && m_form->m_isDialog));
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool escape = (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) ||
                        (key->key() == Qt::Key_Period && mods == Qt::ControlModifier);
    const bool enter = ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) ||
                       (key->key() == Qt::Key_Enter && (mods & Qt::KeypadModifier));
    if (modalForm && (escape || enter)) {
        IButton* button = escape ? detail_watcher::findButton(window, 0, 0) : detail_watcher::findButton(window, 1, 5);
        if (button == nullptr && escape) button = detail_watcher::findButton(window, 6, 6);
        if (button != nullptr) {
            key->ignore();
            if (WIN(*button).isEnabled()) button->click();
            return true;
        }
        if (escape) {
            key->ignore();
            m_form->closeForm(0);
            return true;
        }
    }
    const tvl::base::CStringUtf8 text = Poker::common::fromQString(key->text());
    if (m_form->formKeyPressed(key->key(), static_cast<unsigned>(mods), text)) return true;
    if (m_form != nullptr && m_form->formTextInput(key->key(), static_cast<unsigned>(mods), text, key->nativeVirtualKey())) {
        return true;
    }
    return false;
}

Qt::GestureState QtFormEventWatcherBase::gestureStateOf(const QGesture* gesture) {
    const QVariant kept = gesture->property(kGestureStateProperty);
    return kept.isValid() ? static_cast<Qt::GestureState>(kept.toInt()) : gesture->state();
}

void QtFormEventWatcherBase::setGestureState(QGesture* gesture, Qt::GestureState state) {
    gesture->setProperty(kGestureStateProperty, static_cast<int>(state));
}

QGesture* QtFormEventWatcherBase::findGesture(QGestureEvent* event, Qt::GestureType type) {
    if (QGesture* gesture = event->gesture(type)) return gesture;
    for (QGesture* gesture : event->gestures()) {
        auto* swipe = qobject_cast<QtSwipeGesture*>(gesture);
        if (swipe != nullptr && swipe->gestureType() == type) return swipe;
    }
    return nullptr;
}

bool QtFormEventWatcherBase::handleGesture(QEvent* event) {
    auto* gestureEvent = static_cast<QGestureEvent*>(event);
    IWindow& window = WIN(*m_form);
    if (QGesture* tap = gestureEvent->gesture(Qt::TapAndHoldGesture)) {
        if (gestureStateOf(tap) != Qt::GestureStarted || m_form->getGestureFlags() == 0) return false;
        const QPointF pos = static_cast<QTapAndHoldGesture*>(tap)->position();
        const CPoint point = window.mapFromGlobal(CPoint(static_cast<int>(pos.x()), static_cast<int>(pos.y())));
        m_form->formTapAndHold(point);
        gestureEvent->accept(tap);
        return true;
    }
    if (m_swipeGestureType == Qt::CustomGesture) return false;
    auto* swipe = qobject_cast<QtSwipeGesture*>(findGesture(gestureEvent, m_swipeGestureType));
    if (swipe == nullptr) return false;
    if (gestureStateOf(swipe) != Qt::GestureFinished) return true;
    int direction = 0;
    if (swipe->m_horizontal == QSwipeGesture::Left) direction |= 1;
    if (swipe->m_horizontal == QSwipeGesture::Right) direction |= 2;
    if (swipe->m_vertical == QSwipeGesture::Up) direction |= 4;
    if (swipe->m_vertical == QSwipeGesture::Down) direction |= 8;
    if (direction == 0) return true;
    int fromDirection = 0;
    if (direction & 1) fromDirection |= 2;
    if (direction & 2) fromDirection |= 1;
    if (direction & 4) fromDirection |= 8;
    if (direction & 8) fromDirection |= 4;
    const CPoint start = window.mapFromGlobal(CPoint(swipe->m_start.x(), swipe->m_start.y()));
    const CPoint end = window.mapFromGlobal(CPoint(swipe->m_last.x(), swipe->m_last.y()));
    double dx = end.x - start.x;
    double dy = end.y - start.y;
    QWindow* native = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(window.qObject())) {
        native = widget->window()->windowHandle();
    } else if (auto* quickWindow = qobject_cast<QQuickWindow*>(window.qObject())) {
        native = quickWindow;
    } else if (auto* item = qobject_cast<QQuickItem*>(window.qObject())) {
        native = item->window();
    }
    if (native != nullptr && native->screen() != nullptr) {
        const QSizeF dpi(native->screen()->physicalDotsPerInchX(), native->screen()->physicalDotsPerInchY());
        if (dpi.width() > 0) dx /= dpi.width() / 25.4;
        if (dpi.height() > 0) dy /= dpi.height() / 25.4;
    }
    m_form->formSwipeGesture(start, fromDirection, end, direction, dx, dy);
    gestureEvent->accept(swipe);
    return true;
}

bool QtFormEventWatcherBase::handleSceneToolTip(QEvent* event) {
    QGraphicsView* view = detail_watcher::findGraphicsView(formObject());
    if (view == nullptr) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    auto* formWidget = qobject_cast<QWidget*>(formObject());
    const QPoint local = formWidget->mapFromGlobal(help->globalPos());
    QWidget* child = formWidget->childAt(local);
    if (child != nullptr && child != view) return false;
    QGraphicsSceneHelpEvent sceneHelp(QEvent::GraphicsSceneHelp);
    sceneHelp.setWidget(view->viewport());
    sceneHelp.setScreenPos(help->globalPos());
    sceneHelp.setScenePos(view->mapToScene(view->mapFromGlobal(help->globalPos())));
    sceneHelp.setAccepted(false);
    QCoreApplication::sendEvent(view->scene(), &sceneHelp);
    event->setAccepted(sceneHelp.isAccepted());
    return sceneHelp.isAccepted();
}

bool QtFormEventWatcherBase::eventFilter(QObject* watched, QEvent* event) {
    if (m_suspendCount > 0 || !formAlive()) return false;
    IWindow& window = WIN(*m_form);
    QObject* object = window.qObject();
    const bool quick = window.windowingSubsystem() == WindowingSubsystem::wsQuick;
    if (watched != object) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(object);
        if (!(quick && !m_form->m_isPanel && quickWindow != nullptr && watched == quickWindow->contentItem())) {
            return false;
        }
    }
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && watched == object) {
        if (m_form->m_isDialog && !quick) return false;
        const int result = m_form->getModalResult();
        if (!m_form->formMayClose(result)) {
            event->ignore();
            if (window.isWindow()) object->setProperty("sclDlgModalResult", QVariant());
            return true;
        }
        IForm* form = m_form;
        const bool quickDialog = quick && form->m_isDialog;
        form->formClosing(result);
        if (quickDialog) {
            if (WIN(*form).isWindow()) form->onModalDialogFinished(nullptr, WIN(*form).qObject(), result);
            return true;
        }
        return false;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseMove;
    if (mouse && object->property("sclBorderlessFlag").toBool() && !m_form->m_isDialog && !window.isModal()) {
        borderlessDrag(event);
    }
    if (window.isTopLevel()) {
        const bool on = type == QEvent::Show || (!quick && type == QEvent::WindowActivate) ||
                        (quick && type == QEvent::FocusIn && watched == object);
        const bool off = type == QEvent::Hide || (!quick && type == QEvent::WindowDeactivate) ||
                         (quick && type == QEvent::FocusOut && watched == object);
        if (on && m_form->getGestureFlags() != 0) {
            updateSwipeGesture(false, true);
            grabTapAndHoldGesture(true);
        } else if (off && m_form->getGestureFlags() != 0) {
            if (m_swipeGestureType != Qt::CustomGesture) grabSwipeGesture(false);
            grabTapAndHoldGesture(false);
        }
    }
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouseEvent = static_cast<QMouseEvent*>(event);
            const QPoint point = detail_watcher::roundPoint(mouseEvent->localPos());
            const bool left = mouseEvent->button() == Qt::LeftButton;
            const bool right = mouseEvent->button() == Qt::RightButton;
            if (type == QEvent::MouseButtonPress) {
                m_form->formMouseDown(point, left, right);
                return quick && m_form->m_isPanel;
            }
            if (type == QEvent::MouseButtonRelease) {
                m_form->formMouseUp(point, left, right);
                return false;
            }
            if (type == QEvent::MouseButtonDblClick) {
                m_form->formMouseDoubleClick(point, left, right);
                return false;
            }
            m_form->formMouseMove(point, (mouseEvent->buttons() & Qt::LeftButton) != 0,
                                  (mouseEvent->buttons() & Qt::RightButton) != 0);
            return false;
        }
        case QEvent::KeyPress:
            if (watched != object) return false;
            return handleKeyPress(watched, event);
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (watched == object && window.isTopLevel() && quick) {
                detail_watcher::reportActivation(*m_form, type == QEvent::FocusIn);
            }
            return false;
        case QEvent::Enter: {
            const QPoint pos = window.isWindow() && !quick
                                   ? qobject_cast<QWidget*>(object)->mapFromGlobal(QCursor::pos())
                                   : QPoint();
            m_form->formEnter(pos);
            return false;
        }
        case QEvent::Leave:
            m_form->formLeave();
            return false;
        case QEvent::Move:
            if (watched == object) {
                auto* move = static_cast<QMoveEvent*>(event);
                if (move->oldPos() != move->pos()) m_form->formMoved(move->oldPos(), move->pos());
            }
            return false;
        case QEvent::Resize:
            if (watched == object) {
                auto* resize = static_cast<QResizeEvent*>(event);
                handleResize(resize->oldSize(), resize->size());
            }
            return false;
        case QEvent::Show:
            if (watched == object && !(m_form->m_isPanel && window.isWindow())) {
                installWindowDelegate(m_form, m_windowDelegate);
            }
            return false;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (window.isTopLevel() && !quick) detail_watcher::reportActivation(*m_form, type == QEvent::WindowActivate);
            return false;
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            return m_form->formWheelEvent(detail_watcher::roundPoint(wheel->position()), wheel->angleDelta().y());
        }
        case QEvent::LayoutRequest:
            if (watched == object && window.isTopLevel()) IForm::applyOwnerScreen(object);
            return false;
        case QEvent::ContextMenu: {
            auto* context = static_cast<QContextMenuEvent*>(event);
            QPoint global = context->globalPos();
            QPoint local = context->pos();
            if (global.isNull()) {
                local = QPoint(0, 0);
                const CPoint mapped = window.mapToGlobal(CPoint(0, 0));
                global = QPoint(mapped.x, mapped.y);
            }
            return m_form->formContextMenu(global, local, context->reason() == QContextMenuEvent::Mouse);
        }
        case QEvent::ToolTip:
            if (quick) return false;
            return handleSceneToolTip(event);
        case QEvent::Gesture:
            return handleGesture(event);
        default:
            return false;
    }
}

QtFormEventWatcher::QtFormEventWatcher(IForm* form) : QtFormEventWatcherBase(form) {
    SCL_ASSERT(WIN(*m_form).windowingSubsystem() == WindowingSubsystem::wsWidgets, "QtFormEventWatcher",
               "WIN( m_sclForm ).windowingSubsystem() == WindowingSubsystem::wsWidgets");
}

void QtFormEventWatcher::grabSwipeGesture(bool grab) {
    if (!formAlive()) return;
    auto* widget = qobject_cast<QWidget*>(formObject());
    if (widget == nullptr) return;
    if (grab) {
        if (m_swipeGestureType == Qt::CustomGesture) {
            m_swipeGestureType = QGestureRecognizer::registerRecognizer(new QtGestureRecognizer());
        }
        widget->grabGesture(m_swipeGestureType);
    } else if (m_swipeGestureType != Qt::CustomGesture) {
        widget->ungrabGesture(m_swipeGestureType);
    }
}

void QtFormEventWatcher::grabTapAndHoldGesture(bool grab) {
    if (!formAlive()) return;
    auto* widget = qobject_cast<QWidget*>(formObject());
    if (widget == nullptr) return;
    if (grab) {
        widget->grabGesture(Qt::TapAndHoldGesture);
    } else {
        widget->ungrabGesture(Qt::TapAndHoldGesture);
    }
}

bool QtFormEventWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (m_suspendCount == 0 && formAlive() && watched == formObject() &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) &&
        m_form->getGestureFlags() == 0 && !m_form->m_isDialog && !(m_form->m_isPanel && WIN(*m_form).isWindow())) {
        if (detail_watcher::findGraphicsView(watched) != nullptr) {
            qobject_cast<QWidget*>(watched)->grabGesture(Qt::TapAndHoldGesture);
        }
    }
    return QtFormEventWatcherBase::eventFilter(watched, event);
}

QGesture* QtGestureRecognizer::create(QObject*) { return new QtSwipeGesture(); }

QGestureRecognizer::Result QtGestureRecognizer::recognize(QGesture* gesture, QObject*, QEvent* event) {
    auto* swipe = static_cast<QtSwipeGesture*>(gesture);
    Result result = Ignore;
    auto startTracking = [swipe](const QPoint& point) {
        swipe->m_tracking = true;
        swipe->m_horizontal = QSwipeGesture::NoDirection;
        swipe->m_vertical = QSwipeGesture::NoDirection;
        swipe->m_angle = 0;
        swipe->m_start = point;
        swipe->m_last = point;
        swipe->m_stepTimer.start();
    };
    auto directionOf = [](int delta, int negative, int positive) {
        return delta < 0 ? negative : (delta > 0 ? positive : int(QSwipeGesture::NoDirection));
    };
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && mouse->buttons() == Qt::LeftButton) {
                result = MayBeGesture;
                const Qt::GestureState state = QtFormEventWatcherBase::gestureStateOf(swipe);
                const bool running =
                    swipe->m_tracking && state != Qt::GestureFinished && state != Qt::GestureCanceled;
                if (!running) startTracking(mouse->globalPos());
            } else {
                result = QtFormEventWatcherBase::gestureStateOf(swipe) == Qt::NoGesture ? Ignore : CancelGesture;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() != Qt::LeftButton) {
                result = swipe->m_tracking ? CancelGesture : Ignore;
                break;
            }
            if (swipe->m_tracking && swipe->m_stepTimer.isValid() && swipe->m_stepTimer.elapsed() > kStepTimeoutMs) {
                result = CancelGesture;
                break;
            }
            if (!swipe->m_tracking) startTracking(mouse->globalPos());
            const QPoint point = mouse->globalPos();
            const int dx = point.x() - swipe->m_last.x();
            const int dy = point.y() - swipe->m_last.y();
            if (std::abs(dx) < kStepDistance && std::abs(dy) < kStepDistance) {
                result = QtFormEventWatcherBase::gestureStateOf(swipe) != Qt::NoGesture ? TriggerGesture : MayBeGesture;
                break;
            }
            swipe->m_angle = QLineF(swipe->m_start, point).angle();
            swipe->m_last = point;
            swipe->m_stepTimer.restart();
            result = TriggerGesture;
            const int vertical = directionOf(dy, QSwipeGesture::Up, QSwipeGesture::Down);
            if (swipe->m_vertical == QSwipeGesture::NoDirection) {
                swipe->m_vertical = vertical;
            } else if (std::abs(dy) >= kDirectionThreshold) {
                if (vertical != QSwipeGesture::NoDirection && vertical != swipe->m_vertical) result = CancelGesture;
                swipe->m_vertical = vertical;
            }
            const int horizontal = directionOf(dx, QSwipeGesture::Left, QSwipeGesture::Right);
            if (swipe->m_horizontal == QSwipeGesture::NoDirection) {
                swipe->m_horizontal = horizontal;
            } else if (std::abs(dx) >= kDirectionThreshold) {
                if (horizontal != swipe->m_horizontal) result = CancelGesture;
                swipe->m_horizontal = horizontal;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                result = QtFormEventWatcherBase::gestureStateOf(swipe) != Qt::NoGesture ? FinishGesture : CancelGesture;
            }
            break;
        }
        default:
            break;
    }
    swipe->unsetHotSpot();
    if ((result & ResultState_Mask) >= FinishGesture && swipe->m_tracking) {
        swipe->m_tracking = false;
        swipe->m_stepTimer.invalidate();
    }
    return result;
}

}  // namespace scl
}  // namespace Poker
