#include "scl/private/QtViewStackAnimator.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QWidget>

#include "scl/private/QtCustomGraphicsOpacityEffect.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/sclviewstackcontroller.h"

namespace Poker {
namespace scl {

namespace detail_animator {

QWidget* widgetOf(IWindow* window) {
    return window != nullptr && window->isWindow() ? qobject_cast<QWidget*>(window->qObject()) : nullptr;
}

IWindow* windowOf(const QPointer<QObject>& object) { return QtViewStackAnimatorBase::liveWindow(object); }

void afterShow(IWindow* window) {
    if (auto* form = dynamic_cast<IForm*>(window)) {
        if (window->isWindow()) form->checkForScrollable(false);
    }
}

// The widgets of an opacity fade: the view, the viewport of its first
// graphics view, and the children of its first calendar together with the
// children of that calendar's table ("qt_calendar_calendarview"); effects do
// not reach into viewports and calendars from their parent.
std::vector<QWidget*> opacityTargets(QWidget* view) {
    std::vector<QWidget*> targets{view};
    if (auto* graphics = view->findChild<QGraphicsView*>()) targets.push_back(graphics->viewport());
    if (auto* calendar = view->findChild<QCalendarWidget*>()) {
        for (QWidget* child : calendar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            targets.push_back(child);
            if (child->objectName() == QLatin1String("qt_calendar_calendarview")) {
                for (QWidget* inner : child->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    targets.push_back(inner);
                }
            }
        }
    }
    return targets;
}

QPoint topLeftOf(const CPosition& frame) {
    const CPoint point = frame.topLeft();
    return QPoint(point.x, point.y);
}

}  // namespace detail_animator

CFadingPixmapItem::CFadingPixmapItem(const QPixmap& pixmap) : QObject(nullptr), QGraphicsPixmapItem(pixmap) {}

QtViewStackAnimatorBase::QtViewStackAnimatorBase(CViewStackController* controller)
    : QObject(nullptr), m_controller(controller) {}

QtViewStackAnimatorBase::~QtViewStackAnimatorBase() {
    disconnect();
    // Each back end's destructor stops a running transition first.
    Q_ASSERT_X(!m_isAnimation, "~QtViewStackAnimatorBase", "!m_isAnimation");
    if (!m_group.isNull()) delete m_group.data();
}

IWindow* QtViewStackAnimatorBase::liveWindow(const QPointer<QObject>& object) {
    // A view being destroyed has let go of its object before the object
    // goes: it is no longer a window and takes no part.
    IWindow* window = object.isNull() ? nullptr : IWindow::fromQObject(object.data());
    return window != nullptr && window->isWindow() ? window : nullptr;
}

bool QtViewStackAnimatorBase::hasViews() const {
    return !m_outgoing.isNull() || !m_incoming.isNull() || !m_fading.isNull() || !m_sliding.empty();
}

CPosition QtViewStackAnimatorBase::frameGeometryOf(IWindow* view) {
    if (auto* form = dynamic_cast<IForm*>(view)) return form->getFrameGeometry();
    return view->getFramePosition();
}

QObject* QtViewStackAnimatorBase::animationTarget(IWindow* view) {
    if (auto* form = dynamic_cast<IForm*>(view)) {
        if (QObject* content = form->getContentObject()) return content;
    }
    return view->qObject();
}

void QtViewStackAnimatorBase::showAndPlace(IWindow* window, bool show, IWindow* other, const CPosition& position) {
    if (window != nullptr && window->isWindow()) window->showWindowImmediately(show);
    if (other == nullptr || !other->isWindow()) return;
    if (auto* control = dynamic_cast<IControl*>(other)) {
        control->setPosition(position);
    } else {
        other->setPosition(position);
    }
}

void QtViewStackAnimatorBase::pushViews(IWindow* outgoing, IWindow* incoming, int outgoingLeaves) {
    if (m_isAnimation || !m_outgoing.isNull() || !m_incoming.isNull()) return;
    if (outgoing == nullptr && incoming == nullptr) return;
    m_outgoing = outgoing != nullptr ? outgoing->qObject() : nullptr;
    m_incoming = incoming != nullptr ? incoming->qObject() : nullptr;
    m_outgoingLeaves = outgoingLeaves != 0;
    slideViews(outgoing != nullptr ? frameGeometryOf(outgoing).width : 0);
}

void QtViewStackAnimatorBase::popViews(IWindow* outgoing, IWindow* incoming, int outgoingLeaves) {
    if (m_isAnimation || !m_outgoing.isNull() || !m_incoming.isNull()) return;
    if (outgoing == nullptr && incoming == nullptr) return;
    m_outgoing = outgoing != nullptr ? outgoing->qObject() : nullptr;
    m_incoming = incoming != nullptr ? incoming->qObject() : nullptr;
    m_outgoingLeaves = outgoingLeaves != 0;
    slideViews(outgoing != nullptr ? -frameGeometryOf(outgoing).width : 0);
}

void QtViewStackAnimatorBase::fadeView(IWindow* view, IWindow* background, bool in) {
    if (m_isAnimation || !m_fading.isNull() || view == nullptr) return;
    m_fading = view->qObject();
    fadeInOut(in, background);
}

void QtViewStackAnimatorBase::fadeViewOpacity(IWindow* view, bool in) {
    if (m_isAnimation || !m_fading.isNull() || view == nullptr) return;
    m_fading = view->qObject();
    view->qObject()->setProperty("slideInOut", in);
    animateOpacity(in);
    if (in && view->isWindow()) view->showWindowImmediately(true);
}

void QtViewStackAnimatorBase::slideView(IWindow* view, bool in, int edges) {
    if (m_isAnimation || view == nullptr || !view->isWindow()) return;
    for (const QPointer<QObject>& sliding : m_sliding) {
        if (sliding.data() == view->qObject()) return;
    }
    m_sliding.emplace_back(view->qObject());
    slideInOut(in, edges);
}

void QtViewStackAnimatorBase::resizeView(IWindow* view, const CPosition& rect) {
    if (m_isAnimation || !m_incoming.isNull() || view == nullptr || !view->isWindow()) return;
    m_incoming = view->qObject();
    view->qObject()->setProperty("isResizing", true);
    applyViewGeometry(rect);
}

void QtViewStackAnimatorBase::stop() {
    // A running transition whose group went (with a view it belonged to) is
    // completed too, so that the animator does not stay busy for ever.
    if (m_group.isNull() && !m_isAnimation) return;
    if (m_isAnimation && !m_group.isNull()) stopAnimation();
    finishAnimation();
    if (!m_group.isNull()) delete m_group.data();
    m_group.clear();
}

void QtViewStackAnimatorBase::slideViews(int dx) {
    IWindow* incoming = detail_animator::windowOf(m_incoming);
    IWindow* outgoing = detail_animator::windowOf(m_outgoing);
    QPoint incomingEnd;
    if (incoming != nullptr) {
        const CPosition frame = frameGeometryOf(incoming);
        incomingEnd = detail_animator::topLeftOf(frame);
        incoming->move(incomingEnd.x() + dx, incomingEnd.y());
        incoming->showWindowImmediately(true);
    }
    QPoint outgoingEnd;
    if (outgoing != nullptr) outgoingEnd = detail_animator::topLeftOf(frameGeometryOf(outgoing)) - QPoint(dx, 0);
    animateSlide(incoming, outgoing, incomingEnd, outgoingEnd);
}

void QtViewStackAnimatorBase::slideInOut(bool in, int edges) {
    if (m_sliding.empty()) return;
    IWindow* view = detail_animator::windowOf(m_sliding.back());
    if (view == nullptr) return;
    const CPosition frame = frameGeometryOf(view);
    const QPoint home = detail_animator::topLeftOf(frame);
    view->qObject()->setProperty("originalPos", home);
    QPoint start = home;
    QPoint end = home;
    const bool left = (edges & CViewStackController::eLeft) != 0;
    const bool right = (edges & CViewStackController::eRight) != 0;
    const bool top = (edges & CViewStackController::eTop) != 0;
    const bool bottom = (edges & CViewStackController::eBottom) != 0;
    const bool moveX = left != right;
    const bool moveY = top != bottom;
    IWindow* parent = view->getParent(true);
    const CPosition area = parent != nullptr ? parent->getPosition() : CPosition();
    if (moveY) {
        const int y = bottom ? area.height : -frame.height;
        (in ? start : end).setY(y);
    }
    if (moveX) {
        const int x = right ? area.width : -frame.width;
        (in ? start : end).setX(x);
    }
    view->move(start.x(), start.y());
    if (in) view->showWindowImmediately(true);
    view->qObject()->setProperty("slideInOut", in);
    animateMove(view, in, moveX, moveY, start, end);
}

void QtViewStackAnimatorBase::finishAnimation() {
    // The state is taken first, so that a sink told below may start the next
    // transition.
    const QPointer<QObject> outgoing = m_outgoing;
    const QPointer<QObject> incoming = m_incoming;
    const QPointer<QObject> fading = m_fading;
    std::vector<QPointer<QObject>> sliding;
    sliding.swap(m_sliding);
    const bool leaves = m_outgoingLeaves;
    m_outgoing.clear();
    m_incoming.clear();
    m_fading.clear();
    m_outgoingLeaves = false;
    m_isAnimation = false;
    if (!m_group.isNull()) {
        m_group->disconnect(this);
        m_group->deleteLater();
        m_group.clear();
    }
    CViewStackController* controller = m_controller;

    if (IWindow* out = detail_animator::windowOf(outgoing)) {
        controller->notifyHideView(false, out, true);
        if (leaves) {
            CViewStackController::destroyView(out);
        } else if (out->isWindow()) {
            out->showWindowImmediately(false);
            if (IWindow* in = detail_animator::windowOf(incoming)) {
                const QPoint to = detail_animator::topLeftOf(frameGeometryOf(in));
                out->move(to.x(), to.y());
            }
        }
    }

    if (IWindow* window = detail_animator::windowOf(fading)) {
        const bool in = fading->property("slideInOut").toBool();
        fading->setProperty("slideInOut", QVariant());
        if (auto* widget = qobject_cast<QWidget*>(fading.data())) {
            for (QWidget* target : detail_animator::opacityTargets(widget)) {
                if (target == widget || qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) != nullptr) {
                    target->setGraphicsEffect(nullptr);
                }
            }
        }
        if (in) {
            detail_animator::afterShow(window);
            controller->notifyShowView(false, window, nullptr, true);
        } else {
            window->showWindowImmediately(false);
            controller->notifyHideView(false, window, true);
        }
    } else {
        for (const QPointer<QObject>& object : sliding) {
            IWindow* window = detail_animator::windowOf(object);
            if (window == nullptr) continue;
            const bool in = object->property("slideInOut").toBool();
            const QPoint home = object->property("originalPos").toPoint();
            object->setProperty("slideInOut", QVariant());
            object->setProperty("originalPos", QVariant());
            if (in) {
                if (detail_animator::topLeftOf(frameGeometryOf(window)) != home) window->move(home.x(), home.y());
                detail_animator::afterShow(window);
                controller->notifyShowView(false, window, nullptr, true);
            } else {
                window->showWindowImmediately(false);
                window->move(home.x(), home.y());
                controller->notifyHideView(false, window, true);
            }
        }
    }

    if (IWindow* in = detail_animator::windowOf(incoming)) {
        detail_animator::afterShow(in);
        const bool resized = incoming->property("isResizing").toBool();
        incoming->setProperty("isResizing", QVariant());
        if (resized) {
            controller->notifyResizeView(false, in, true);
        } else {
            controller->notifyShowView(false, in, nullptr, true);
        }
    }
}

QtViewStackAnimator::~QtViewStackAnimator() {
    disconnect();
    stop();
    if (!m_overlay.isNull()) {
        delete m_overlay->scene();
        delete m_overlay.data();
    }
}

QParallelAnimationGroup* QtViewStackAnimator::parallelGroup() const {
    return qobject_cast<QParallelAnimationGroup*>(m_group.data());
}

QParallelAnimationGroup* QtViewStackAnimator::group() {
    if (m_group.isNull()) m_group = new QParallelAnimationGroup();
    return parallelGroup();
}

void QtViewStackAnimator::addPropertyAnimation(QObject* target, const char* property, const QVariant& from,
                                               const QVariant& to, int duration, int easing) {
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(static_cast<QEasingCurve::Type>(easing));
    group()->addAnimation(animation);
}

void QtViewStackAnimator::startAnimation() {
    QParallelAnimationGroup* running = parallelGroup();
    if (m_isAnimation || running == nullptr) return;
    m_isAnimation = true;
    connect(running, SIGNAL(finished()), this, SLOT(onAnimationDone()));
    running->start(QAbstractAnimation::KeepWhenStopped);
}

void QtViewStackAnimator::stopAnimation() {
    // stop() does not emit finished(): the caller completes the transition.
    if (QParallelAnimationGroup* running = parallelGroup()) running->stop();
}

void QtViewStackAnimator::onAnimationDone() { finishAnimation(); }

void QtViewStackAnimator::animateSlide(IWindow* incoming, IWindow* outgoing, const QPoint& incomingEnd,
                                       const QPoint& outgoingEnd) {
    if (outgoing != nullptr) {
        if (auto* target = qobject_cast<QWidget*>(animationTarget(outgoing))) {
            addPropertyAnimation(target, "pos", target->pos(), outgoingEnd, m_duration, QEasingCurve::OutCubic);
        }
    }
    if (incoming != nullptr) {
        if (auto* target = qobject_cast<QWidget*>(animationTarget(incoming))) {
            addPropertyAnimation(target, "pos", target->pos(), incomingEnd, m_duration, QEasingCurve::OutCubic);
        }
    }
}

void QtViewStackAnimator::animateMove(IWindow* view, bool in, bool moveX, bool, const QPoint& from,
                                      const QPoint& to) {
    auto* target = qobject_cast<QWidget*>(animationTarget(view));
    if (target == nullptr) return;
    // Horizontal slides take twice the duration, vertical ones going out one
    // and a half; a static control's three times as long.
    int duration = moveX ? 2 * m_duration : (!in ? m_duration + m_duration / 2 : m_duration);
    if (dynamic_cast<IStatic*>(view) != nullptr) duration *= 3;
    addPropertyAnimation(target, "pos", from, to, duration, QEasingCurve::OutCubic);
}

void QtViewStackAnimator::applyViewGeometry(const CPosition& rect) {
    if (m_isAnimation) return;
    IWindow* view = detail_animator::windowOf(m_incoming);
    if (view == nullptr) return;
    const CPosition frame = view->getFramePosition();
    const CPosition client = view->getPosition();
    const QPoint from = detail_animator::topLeftOf(frame);
    const QPoint to = detail_animator::topLeftOf(rect);
    if (from != to) addPropertyAnimation(m_incoming, "pos", from, to, m_duration / 2, QEasingCurve::OutCubic);
    const QSize extra(frame.width - client.width, frame.height - client.height);
    addPropertyAnimation(m_incoming, "size", QSize(client.width, client.height),
                         QSize(rect.width, rect.height) - extra, m_duration / 2, QEasingCurve::OutCubic);
}

void QtViewStackAnimator::animateOpacity(bool in) {
    auto* widget = qobject_cast<QWidget*>(m_fading.data());
    if (widget == nullptr) return;
    for (QWidget* target : detail_animator::opacityTargets(widget)) {
        target->setGraphicsEffect(
            QtCustomGraphicsOpacityEffect::createAnimated(group(), in ? 1.0 : 0.0, in ? 0.0 : 1.0));
    }
}

void QtViewStackAnimator::fadeInOut(bool in, IWindow* background) {
    IWindow* view = detail_animator::windowOf(m_fading);
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr) {
        m_fading.clear();
        return;
    }
    const bool mainWindow = qobject_cast<QMainWindow*>(widget) != nullptr;
    auto* viewForm = dynamic_cast<IForm*>(view);
    auto* backgroundForm = dynamic_cast<IForm*>(background);
    const bool orientationsDiffer = viewForm != nullptr && backgroundForm != nullptr &&
                                    viewForm->getOrientation() != backgroundForm->getOrientation();
    if (mainWindow && (background == nullptr || orientationsDiffer)) {
        // At once, without a picture.
        view->showWindowImmediately(in);
        if (in) {
            detail_animator::afterShow(view);
            m_controller->notifyShowView(false, view, nullptr, true);
        } else {
            m_controller->notifyHideView(false, view, true);
        }
        m_fading.clear();
        return;
    }
    const QSize client = widget->size();
    const QRect frame = widget->frameGeometry();

    // Picture A: what lies behind the view.
    QPixmap behind(client);
    if (mainWindow) {
        QWidget* source = detail_animator::widgetOf(background);
        if (source == nullptr) source = QApplication::activeWindow();
        if (source == nullptr) {
            view->showWindowImmediately(in);
            m_fading.clear();
            return;
        }
        if (in) view->showWindowImmediately(true);
        behind.fill(Qt::black);
        const QRect sourceFrame = source->frameGeometry();
        source->render(&behind,
                       QPoint((frame.width() - sourceFrame.width()) / 2, (frame.height() - sourceFrame.height()) / 2),
                       QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    } else {
        behind.fill(Qt::transparent);
        std::vector<QWidget*> chain;
        for (IWindow* entry = background != nullptr ? background : view->getParent(true); entry != nullptr;
             entry = entry->getParent(true)) {
            if (QWidget* entryWidget = detail_animator::widgetOf(entry)) chain.push_back(entryWidget);
        }
        const QPoint global = widget->mapToGlobal(QPoint(0, 0));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            QWidget* entryWidget = *it;
            // Through global coordinates, so that a background beside the view
            // (the window it replaces) is placed as well as an ancestor.
            const QPoint at = entryWidget->mapFromGlobal(global);
            entryWidget->render(&behind, QPoint(0, 0), QRegion(QRect(at, client)), QWidget::DrawWindowBackground);
            auto* form = dynamic_cast<IForm*>(IWindow::fromQObject(entryWidget));
            if (form == nullptr || !form->hasBackgroundStatic()) continue;
            IStatic* backgroundStatic = form->backgroundStatic();
            QWidget* staticWidget = detail_animator::widgetOf(&WIN(*backgroundStatic));
            const CImage* image = backgroundStatic->currentImage();
            if (staticWidget == nullptr || image == nullptr || image->isNull()) continue;
            const QPoint staticAt = staticWidget->mapFromGlobal(global);
            staticWidget->render(&behind, QPoint(0, 0), QRegion(QRect(staticAt, client)), QWidget::DrawChildren);
        }
    }
    // Picture B: the view itself.
    QPixmap front(client);
    front.fill(Qt::transparent);
    widget->render(&front, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    auto* overlay = new QGraphicsView(mainWindow ? widget : widget->parentWidget());
    overlay->setBackgroundBrush(Qt::NoBrush);
    overlay->resize(client);
    overlay->move(mainWindow ? QPoint(0, 0) : widget->pos());
    overlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    overlay->setFrameStyle(QFrame::NoFrame);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!mainWindow) overlay->setWindowFlags(widget->windowFlags());
    auto* scene = new QGraphicsScene(0, 0, client.width(), client.height(), overlay);
    scene->setBackgroundBrush(Qt::NoBrush);
    auto* backItem = new CFadingPixmapItem(behind);
    backItem->setZValue(1.0);
    scene->addItem(backItem);
    auto* frontItem = new CFadingPixmapItem(front);
    frontItem->setZValue(100.0);
    if (in) frontItem->setOpacity(0.0);
    scene->addItem(frontItem);
    overlay->setScene(scene);
    m_overlay = overlay;
    if (!mainWindow && !in) view->showWindowImmediately(false);
    overlay->show();
    overlay->raise();
    overlay->setProperty("fadeInOut", in);
    addPropertyAnimation(frontItem, "opacity", in ? 0.0 : 1.0, in ? 1.0 : 0.0, mainWindow ? 3 * m_duration : m_duration,
                         QEasingCurve::InSine);
}

void QtViewStackAnimator::finishAnimation() {
    if (!m_overlay.isNull()) {
        QGraphicsView* overlay = m_overlay.data();
        if (IWindow* view = detail_animator::windowOf(m_fading)) {
            const bool ownOverlay = overlay->parentWidget() == m_fading.data();
            if (overlay->property("fadeInOut").toBool()) {
                if (!ownOverlay) view->showWindowImmediately(true);
                detail_animator::afterShow(view);
                m_controller->notifyShowView(false, view, nullptr, true);
            } else {
                if (ownOverlay) view->showWindowImmediately(false);
                m_controller->notifyHideView(false, view, true);
            }
        }
        m_fading.clear();
        delete overlay->scene();
        delete overlay;
        m_overlay.clear();
    }
    QtViewStackAnimatorBase::finishAnimation();
}

}  // namespace scl
}  // namespace Poker
