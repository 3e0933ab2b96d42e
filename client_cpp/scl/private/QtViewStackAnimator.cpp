#include "scl/private/QtViewStackAnimator.h"

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariant>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QApplication>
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
    if (!m_overlay.isNull()) {
        delete m_overlay->scene();
        delete m_overlay.data();
    }
    if (!m_group.isNull()) delete m_group.data();
}

CFadingPixmapItem::CFadingPixmapItem(const QPixmap& pixmap) : QObject(nullptr), QGraphicsPixmapItem(pixmap) {}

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

void QtViewStackAnimatorBase::fadeOpacity(IWindow* view, bool in) {
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr || !m_fading.isNull()) return;
    m_fading = widget;
    m_fadeIn = in;
    widget->setProperty("slideInOut", in);
    for (QWidget* target : detail_animator::opacityTargets(widget)) {
        target->setGraphicsEffect(
            QtCustomGraphicsOpacityEffect::createAnimated(group(), in ? 1.0 : 0.0, in ? 0.0 : 1.0));
    }
    if (in) view->showWindowImmediately(true);
}

void QtViewStackAnimatorBase::fade(IWindow* view, bool in, IWindow* other) {
    QWidget* widget = detail_animator::widgetOf(view);
    if (widget == nullptr || !m_fading.isNull()) return;
    if (QWidget* replaced = detail_animator::widgetOf(other)) m_outgoing = replaced;
    m_fading = widget;
    m_fadeIn = in;
    const bool mainWindow = qobject_cast<QMainWindow*>(widget) != nullptr;
    auto* viewForm = dynamic_cast<IForm*>(view);
    auto* otherForm = dynamic_cast<IForm*>(other);
    const bool orientationsDiffer = viewForm != nullptr && otherForm != nullptr &&
                                    viewForm->getOrientation() != otherForm->getOrientation();
    if (mainWindow && (other == nullptr || orientationsDiffer)) {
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
        QWidget* source = detail_animator::widgetOf(other);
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
        for (IWindow* entry = other != nullptr ? other : view->getParent(true); entry != nullptr;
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
    auto* animation = new QPropertyAnimation(frontItem, "opacity");
    animation->setDuration(mainWindow ? 3 * m_duration : m_duration);
    animation->setEasingCurve(QEasingCurve::InSine);
    animation->setStartValue(in ? 0.0 : 1.0);
    animation->setEndValue(in ? 1.0 : 0.0);
    group()->addAnimation(animation);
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
    if (!m_overlay.isNull()) {
        QGraphicsView* overlay = m_overlay.data();
        if (IWindow* view = IWindow::fromQObject(m_fading)) {
            auto* widget = qobject_cast<QWidget*>(m_fading.data());
            const bool ownOverlay = overlay->parentWidget() == widget;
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
        widget->setProperty("slideInOut", QVariant());
        for (QWidget* target : detail_animator::opacityTargets(widget)) {
            if (target == widget || qobject_cast<QGraphicsOpacityEffect*>(target->graphicsEffect()) != nullptr) {
                target->setGraphicsEffect(nullptr);
            }
        }
        if (fadeIn) {
            detail_animator::afterShow(window);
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
