#include "scl/private/QtViewStackAnimator.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariant>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QGraphicsView>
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

}  // namespace detail_animator

QtViewStackAnimatorBase::QtViewStackAnimatorBase(CViewStackController* controller)
    : QObject(nullptr), m_controller(controller) {}

QtViewStackAnimatorBase::~QtViewStackAnimatorBase() {
    if (!m_group.isNull()) delete m_group.data();
}

QParallelAnimationGroup* QtViewStackAnimatorBase::animationGroup() const { return m_group.data(); }

QParallelAnimationGroup* QtViewStackAnimatorBase::group() {
    if (m_group.isNull()) {
        m_group = new QParallelAnimationGroup();
        connect(m_group.data(), SIGNAL(finished()), this, SLOT(onAnimationDone()));
    }
    return m_group.data();
}

void QtViewStackAnimatorBase::addMove(QObject* target, const QPoint& from, const QPoint& to, int duration) {
    auto* animation = new QPropertyAnimation(target, "pos");
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    group()->addAnimation(animation);
}

void QtViewStackAnimatorBase::start() {
    if (m_group.isNull() || m_isAnimation) return;
    m_isAnimation = true;
    m_group->start();
}

void QtViewStackAnimatorBase::stop() {
    if (m_group.isNull()) return;
    // The animations stay where they are; the completion makes only its own moves.
    if (m_isAnimation) m_group->stop();
    finishAnimation();
}

void QtViewStackAnimatorBase::onAnimationDone() { finishAnimation(); }

// The incoming view enters from dx beside its place, the outgoing one leaves
// by dx the other way (push: dx = the outgoing width; pop: minus it).
void QtViewStackAnimatorBase::slideViews(QWidget* in, QWidget* out, int dx) {
    QPoint incomingEnd;
    if (in != nullptr) {
        incomingEnd = in->pos();
        in->move(incomingEnd + QPoint(dx, 0));
        in->show();
    }
    if (out != nullptr) addMove(out, out->pos(), out->pos() - QPoint(dx, 0), m_duration);
    if (in != nullptr) addMove(in, in->pos(), incomingEnd, m_duration);
}

void QtViewStackAnimatorBase::pushSlide(IWindow* outgoing, IWindow* incoming) {
    QWidget* in = detail_animator::widgetOf(incoming);
    QWidget* out = detail_animator::widgetOf(outgoing);
    m_outgoing = out;
    m_incoming = in;
    m_outgoingLeaves = false;
    slideViews(in, out, out != nullptr ? out->frameGeometry().width() : 0);
}

void QtViewStackAnimatorBase::popSlide(IWindow* outgoing, IWindow* incoming) {
    QWidget* in = detail_animator::widgetOf(incoming);
    QWidget* out = detail_animator::widgetOf(outgoing);
    m_outgoing = out;
    m_incoming = in;
    m_outgoingLeaves = true;
    slideViews(in, out, out != nullptr ? -out->frameGeometry().width() : 0);
}

void QtViewStackAnimatorBase::edgeSlide(IWindow* view, bool in, int edges) {
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr) return;
    const QPoint home = widget->pos();
    widget->setProperty("originalPos", home);
    QPoint start = home;
    QPoint end = home;
    const bool left = (edges & CViewStackController::eLeft) != 0;
    const bool right = (edges & CViewStackController::eRight) != 0;
    const bool top = (edges & CViewStackController::eTop) != 0;
    const bool bottom = (edges & CViewStackController::eBottom) != 0;
    const bool moveX = left != right;
    const bool moveY = top != bottom;
    const QWidget* parent = widget->parentWidget();
    const QSize parentSize = parent != nullptr ? parent->size() : QSize();
    const QSize frame = widget->frameGeometry().size();
    if (moveY) {
        const int y = bottom ? parentSize.height() : -frame.height();
        (in ? start : end).setY(y);
    }
    if (moveX) {
        const int x = right ? parentSize.width() : -frame.width();
        (in ? start : end).setX(x);
    }
    widget->move(start);
    if (in) widget->show();
    widget->setProperty("slideInOut", in);
    // Horizontal slides take twice the duration, vertical ones going out one
    // and a half; a static control's three times as long.
    int duration = moveX ? 2 * m_duration : (!in ? m_duration + m_duration / 2 : m_duration);
    if (dynamic_cast<IStatic*>(view) != nullptr) duration *= 3;
    addMove(widget, start, end, duration);
    m_sliding.emplace_back(widget);
}

void QtViewStackAnimatorBase::inPlaceSlide(IWindow* view, bool show) {
    edgeSlide(view, show, CViewStackController::eBottom);
}

void QtViewStackAnimatorBase::fade(IWindow* view, bool in, IWindow* other) {
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr) return;
    m_fading = widget;
    m_fadeIn = in;
    for (QWidget* target : detail_animator::opacityTargets(widget)) {
        target->setGraphicsEffect(
            QtCustomGraphicsOpacityEffect::createAnimated(group(), in ? 1.0 : 0.0, in ? 0.0 : 1.0));
    }
    if (in) widget->show();
    if (QWidget* replaced = detail_animator::widgetOf(other)) m_outgoing = replaced;
}

void QtViewStackAnimatorBase::resize(IWindow* view, const CPosition& target) {
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr) return;
    m_resizing = widget;
    widget->setProperty("isResizing", true);
    const QPoint topLeft(target.left(), target.top());
    if (widget->pos() != topLeft) {
        auto* move = new QPropertyAnimation(widget, "pos");
        move->setDuration(m_duration / 2);
        move->setStartValue(widget->pos());
        move->setEndValue(topLeft);
        move->setEasingCurve(QEasingCurve::OutCubic);
        group()->addAnimation(move);
    }
    const QSize frameExtra = widget->frameGeometry().size() - widget->size();
    auto* size = new QPropertyAnimation(widget, "size");
    size->setDuration(m_duration / 2);
    size->setStartValue(widget->size());
    size->setEndValue(QSize(target.width, target.height) - frameExtra);
    size->setEasingCurve(QEasingCurve::OutCubic);
    group()->addAnimation(size);
}

void QtViewStackAnimatorBase::backButton(IWindow* button, bool show, IWindow* title, const CPosition& titlePosition) {
    if (button != nullptr && button->isWindow()) button->showWindowImmediately(show);
    if (title == nullptr || !title->isWindow()) return;
    if (auto* control = dynamic_cast<IControl*>(title)) {
        control->setPosition(titlePosition);
    } else {
        title->setPosition(titlePosition);
    }
}

void QtViewStackAnimatorBase::finishAnimation() {
    QPointer<QtViewStackAnimatorBase> self(this);
    QPointer<QObject> outgoing = m_outgoing;
    QPointer<QObject> incoming = m_incoming;
    QPointer<QObject> fading = m_fading;
    QPointer<QObject> resizing = m_resizing;
    std::vector<QPointer<QObject>> sliding;
    sliding.swap(m_sliding);
    const bool leaves = m_outgoingLeaves;
    const bool fadeIn = m_fadeIn;
    m_outgoing.clear();
    m_incoming.clear();
    m_fading.clear();
    m_resizing.clear();
    m_outgoingLeaves = false;
    m_isAnimation = false;
    if (!m_group.isNull()) {
        m_group->disconnect(this);
        m_group->deleteLater();
        m_group.clear();
    }
    CViewStackController* controller = m_controller;
    if (IWindow* out = IWindow::fromQObject(outgoing)) {
        auto* widget = qobject_cast<QWidget*>(outgoing.data());
        if (widget != nullptr && !fading.isNull()) {
            widget->hide();
        } else if (widget != nullptr) {
            widget->hide();
            if (incoming != nullptr) widget->move(qobject_cast<QWidget*>(incoming.data())->pos());
        }
        if (fading.isNull()) {
            controller->notifyHideView(false, out, true);
            if (leaves) CViewStackController::destroyView(out);
        }
    }
    if (IWindow* in = IWindow::fromQObject(incoming)) {
        detail_animator::afterShow(in);
        controller->notifyShowView(false, in, nullptr, true);
    }
    for (const QPointer<QObject>& object : sliding) {
        auto* widget = qobject_cast<QWidget*>(object.data());
        IWindow* window = IWindow::fromQObject(object);
        if (widget == nullptr || window == nullptr) continue;
        const bool in = widget->property("slideInOut").toBool();
        if (!in) {
            widget->hide();
            widget->move(widget->property("originalPos").toPoint());
        }
        widget->setProperty("slideInOut", QVariant());
        widget->setProperty("originalPos", QVariant());
        if (in) {
            controller->notifyShowView(false, window, nullptr, true);
        } else {
            controller->notifyHideView(false, window, true);
        }
    }
    if (IWindow* window = IWindow::fromQObject(fading)) {
        auto* widget = qobject_cast<QWidget*>(fading.data());
        for (QWidget* target : detail_animator::opacityTargets(widget)) {
            if (target == widget || qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) != nullptr) {
                target->setGraphicsEffect(nullptr);
            }
        }
        if (fadeIn) {
            controller->notifyShowView(false, window, nullptr, true);
        } else {
            widget->hide();
            controller->notifyHideView(false, window, true);
        }
    }
    if (IWindow* window = IWindow::fromQObject(resizing)) {
        resizing->setProperty("isResizing", QVariant());
        controller->notifyResizeView(false, window, true);
    }
}

}  // namespace scl
}  // namespace Poker
