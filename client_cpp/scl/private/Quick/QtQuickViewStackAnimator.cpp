#include "scl/private/Quick/QtQuickViewStackAnimator.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "scl/private/Quick/QtQuickControl.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/sclviewstackcontroller.h"

namespace Poker {
namespace scl {

namespace detail_quickanimator {

// One inline document per factory, compiled on first use.
struct CFactory {
    const char* document;
    const char* failed;
    const char* notCreated;
    QQmlComponent* component;
};

const char* const kGroupFunction =
    "    function addAnimation(ani) {\n"
    "        var list = [];\n"
    "        for (var i = 0; i < animations.length; ++i) list.push(animations[i]);\n"
    "        list.push(ani);\n"
    "        animations = list;\n"
    "    }\n";

enum EFactory { fParallel, fSequential, fX, fY, fOpacity, fNumber, fBlur, fCount };

CFactory* factories() {
    static const QByteArray parallel = QByteArray(
        "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nParallelAnimation {\n    id: parallelAni\n"
        "    objectName: \"parallelAnimation\"\n") + kGroupFunction + "}\n";
    static const QByteArray sequential = QByteArray(
        "import QtQuick 2.12\nimport QtQuick.Controls 2.12\nSequentialAnimation {\n    id: sequentialAni\n"
        "    objectName: \"sequentialAnimation\"\n") + kGroupFunction + "}\n";
    static CFactory table[fCount] = {
        {parallel.constData(), "QtQuickViewStackAnimator::createParallelAnimationGroup failed: ",
         "QQmlComponent::create() failed for ParallelAnimation !!!", nullptr},
        {sequential.constData(), "QtQuickViewStackAnimator::createSequentialAnimationGroup failed: ",
         "QQmlComponent::create() failed for SequentialAnimation !!!", nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nXAnimator { objectName: \"xAnimator\" }\n",
         "QtQuickViewStackAnimator::createXAnimator failed: ", "QQmlComponent::create() failed for XAnimator !!!",
         nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nYAnimator { objectName: \"yAnimator\" }\n",
         "QtQuickViewStackAnimator::createYAnimator failed: ", "QQmlComponent::create() failed for YAnimator !!!",
         nullptr},
        {"import QtQuick 2.12\nimport QtQuick.Controls 2.12\nOpacityAnimator { objectName: \"opacityAnimator\" }\n",
         "QtQuickViewStackAnimator::createOpacityAnimator failed: ",
         "QQmlComponent::create() failed for OpacityAnimator !!!", nullptr},
        {"import QtQuick 2.12\nNumberAnimation { objectName: \"numberAnimation\" }\n",
         "QtQuickViewStackAnimator::createNumberAnimation failed: ",
         "QQmlComponent::create() failed for NumberAnimation !!!", nullptr},
        {"import QtQuick 2.12\nimport QtGraphicalEffects 1.0\nFastBlur { objectName: \"fastBlur\" }\n",
         "QtQuickViewStackAnimator::createFastBlurItem failed: ", "QQmlComponent::create() failed for FastBlur !!!",
         nullptr},
    };
    return table;
}

QObject* create(EFactory which) {
    CFactory& factory = factories()[which];
    if (factory.component == nullptr) {
        factory.component = new QQmlComponent(QtQuickControl::sharedEngine());
        factory.component->setData(QByteArray(factory.document), QUrl());
    }
    if (factory.component->status() != QQmlComponent::Ready) {
        QtQuickControl::logDebug(QString::fromLatin1(factory.failed) + factory.component->errorString());
        factory.component->deleteLater();
        factory.component = nullptr;
        return nullptr;
    }
    QObject* object = factory.component->create(nullptr);
    if (object == nullptr) QtQuickControl::logDebug(QString::fromLatin1(factory.notCreated));
    return object;
}

QObject* adopt(QObject* object, QObject* parent) {
    if (object == nullptr) return nullptr;
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(parent);
    return object;
}

QObject* createGroup(EFactory which, QObject* parent) {
    SCL_ASSERT(qobject_cast<QQuickWindow*>(parent) != nullptr || qobject_cast<QQuickItem*>(parent) != nullptr,
               which == fParallel ? "createParallelAnimationGroup" : "createSequentialAnimationGroup",
               "qobject_cast<QQuickWindow *>( parentObject ) != nullptr || qobject_cast<QQuickItem *>( parentObject ) "
               "!= nullptr");
    return adopt(create(which), parent);
}

}  // namespace detail_quickanimator

QtQuickViewStackAnimator::QtQuickViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller) {
    setDuration(kDurationMs);
}

QtQuickViewStackAnimator::~QtQuickViewStackAnimator() {
    disconnect();
    // A running transition is completed before the base goes.
    stop();
}

QObject* QtQuickViewStackAnimator::createParallelAnimationGroup(QObject* parent) {
    return detail_quickanimator::createGroup(detail_quickanimator::fParallel, parent);
}

QObject* QtQuickViewStackAnimator::createSequentialAnimationGroup(QObject* parent) {
    return detail_quickanimator::createGroup(detail_quickanimator::fSequential, parent);
}

QObject* QtQuickViewStackAnimator::createXAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fX), parent);
}

QObject* QtQuickViewStackAnimator::createYAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fY), parent);
}

QObject* QtQuickViewStackAnimator::createOpacityAnimator(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fOpacity), parent);
}

QObject* QtQuickViewStackAnimator::createNumberAnimation(QObject* parent) {
    return detail_quickanimator::adopt(detail_quickanimator::create(detail_quickanimator::fNumber), parent);
}

QQuickItem* QtQuickViewStackAnimator::createFastBlurItem(QQuickItem* source) {
    QObject* object = detail_quickanimator::create(detail_quickanimator::fBlur);
    auto* blur = qobject_cast<QQuickItem*>(object);
    if (blur == nullptr) {
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(blur, QQmlEngine::CppOwnership);
    if (source != nullptr) {
        blur->setParentItem(source->parentItem());
        blur->setPosition(source->position());
        blur->setSize(source->size());
        blur->setProperty("source", QVariant::fromValue(source));
    }
    return blur;
}

bool QtQuickViewStackAnimator::addAnimation(QObject* group, QObject* animation) {
    if (group == nullptr || animation == nullptr) return false;
    return QMetaObject::invokeMethod(group, "addAnimation", Qt::DirectConnection,
                                     Q_ARG(QVariant, QVariant::fromValue(animation)));
}

QQuickItem* QtQuickViewStackAnimator::targetItem(IWindow* view) {
    if (view == nullptr || !view->isWindow()) return nullptr;
    return qobject_cast<QQuickItem*>(animationTarget(view));
}

QObject* QtQuickViewStackAnimator::ensureGroup(IWindow* view) {
    if (m_group.isNull() && view != nullptr && view->isWindow()) {
        QObject* parent = view->qObject();
        if (qobject_cast<QQuickWindow*>(parent) != nullptr || qobject_cast<QQuickItem*>(parent) != nullptr) {
            m_group = createParallelAnimationGroup(parent);
        }
    }
    return m_group.data();
}

void QtQuickViewStackAnimator::dropEmptyGroup() {
    if (m_group.isNull() || m_isAnimation) return;
    if (QQmlListReference(m_group.data(), "animations").count() > 0) return;
    delete m_group.data();
    m_group.clear();
}

bool QtQuickViewStackAnimator::addAnimator(QObject* (*factory)(QObject*), QQuickItem* target, int duration, qreal from,
                                           qreal to, int easing) {
    QObject* group = m_group.data();
    if (group == nullptr || target == nullptr) return false;
    QObject* animation = factory(group);
    if (animation == nullptr) return false;
    animation->setProperty("target", QVariant::fromValue(target));
    animation->setProperty("duration", duration);
    animation->setProperty("from", from);
    animation->setProperty("to", to);
    animation->setProperty("easing", QEasingCurve(static_cast<QEasingCurve::Type>(easing)));
    if (addAnimation(group, animation)) return true;
    delete animation;
    return false;
}

void QtQuickViewStackAnimator::startAnimation() {
    if (m_isAnimation) return;
    if (m_group.isNull()) {
        // Nothing to animate (every view already in its end state): the
        // transition completes now, so that its views do not wait for a
        // group that never runs.
        if (hasViews()) finishAnimation();
        return;
    }
    m_isAnimation = true;
    connect(m_group.data(), SIGNAL(stopped()), this, SLOT(onAnimationDone()));
    // The group is a child of a view's object: a view deleted while the
    // transition runs takes the group with it, and the transition ends there.
    connect(m_group.data(), SIGNAL(destroyed()), this, SLOT(onAnimationDone()));
    QMetaObject::invokeMethod(m_group.data(), "start", Qt::DirectConnection);
}

void QtQuickViewStackAnimator::stopAnimation() {
    if (m_group.isNull()) return;
    QMetaObject::invokeMethod(m_group.data(), "stop", Qt::DirectConnection);
}

void QtQuickViewStackAnimator::onAnimationDone() {
    // The group must not die with a view that the completion deletes.
    if (!m_group.isNull()) m_group->setParent(nullptr);
    finishAnimation();
}

void QtQuickViewStackAnimator::fadeInOut(bool in, IWindow*) {
    animateOpacity(in);
    if (m_fading.isNull()) return;
    if (!m_group.isNull()) {
        m_fading->setProperty("fadeInOut", in);
        m_fading->setProperty("isFadeAnimation", true);
        return;
    }
    // Faded at once and nothing else prepared: the fade is over now.
    IWindow* view = liveWindow(m_fading);
    m_fading.clear();
    if (view == nullptr) return;
    if (in) {
        if (auto* form = dynamic_cast<IForm*>(view)) form->checkForScrollable(false);
        m_controller->notifyShowView(false, view, nullptr, true);
    } else {
        m_controller->notifyHideView(false, view, true);
    }
}

void QtQuickViewStackAnimator::animateOpacity(bool in) {
    IWindow* view = liveWindow(m_fading);
    if (view == nullptr) return;
    if (view->isTopLevel()) {
        view->showWindowImmediately(in);
        return;
    }
    QQuickItem* target = targetItem(view);
    if (ensureGroup(view) != nullptr && target != nullptr) {
        if (in) {
            target->setOpacity(0);
            // Visible from the start, so that the fade in is seen.
            view->showWindowImmediately(true);
        }
        if (addAnimator(&createOpacityAnimator, target, qRound(m_duration / 2.0), in ? 0.0 : 1.0, in ? 1.0 : 0.0,
                        QEasingCurve::InSine)) {
            return;
        }
    }
    dropEmptyGroup();
    if (target != nullptr) target->setOpacity(1);
    view->showWindowImmediately(in);
}

void QtQuickViewStackAnimator::applyViewGeometry(const CPosition& rect) {
    IWindow* view = liveWindow(m_incoming);
    if (view == nullptr) return;
    const CPoint topLeft = rect.topLeft();
    view->setGeometry(topLeft.x, topLeft.y, rect.width, rect.height);
    // Applied at once: the resize is complete, and the view no longer
    // waits for a completion.
    m_incoming->setProperty("isResizing", QVariant());
    m_incoming.clear();
    m_controller->notifyResizeView(false, view, true);
}

void QtQuickViewStackAnimator::animateSlide(IWindow* incoming, IWindow* outgoing, const QPoint& incomingEnd,
                                            const QPoint& outgoingEnd) {
    bool added = false;
    auto slide = [&](IWindow* view, const QPoint& end) {
        QQuickItem* target = targetItem(view);
        if (target == nullptr || ensureGroup(view) == nullptr) return;
        const QPoint now(qRound(target->x()), qRound(target->y()));
        if (now.x() != end.x()) {
            added |= addAnimator(&createXAnimator, target, m_duration, now.x(), end.x(), QEasingCurve::OutCubic);
        }
        if (now.y() != end.y()) {
            added |= addAnimator(&createYAnimator, target, m_duration, now.y(), end.y(), QEasingCurve::OutCubic);
        }
    };
    slide(outgoing, outgoingEnd);
    slide(incoming, incomingEnd);
    if (added) return;
    dropEmptyGroup();
    if (incoming != nullptr && incoming->isWindow()) {
        const CPosition frame = incoming->getFramePosition();
        incoming->setGeometry(incomingEnd.x(), incomingEnd.y(), frame.width, frame.height);
        incoming->showWindowImmediately(true);
    }
    if (outgoing != nullptr && outgoing->isWindow()) {
        outgoing->showWindowImmediately(false);
        outgoing->move(outgoingEnd.x(), outgoingEnd.y());
    }
}

void QtQuickViewStackAnimator::animateMove(IWindow* view, bool in, bool moveX, bool moveY, const QPoint& from,
                                           const QPoint& to) {
    bool added = false;
    QQuickItem* target = targetItem(view);
    if (target != nullptr && ensureGroup(view) != nullptr) {
        const int duration = dynamic_cast<IStatic*>(view) != nullptr ? 2 * m_duration : m_duration;
        if (moveX) added |= addAnimator(&createXAnimator, target, duration, from.x(), to.x(), QEasingCurve::OutCubic);
        if (moveY) added |= addAnimator(&createYAnimator, target, duration, from.y(), to.y(), QEasingCurve::OutCubic);
    }
    if (added) return;
    dropEmptyGroup();
    if (view == nullptr || !view->isWindow()) return;
    if (in) {
        view->move(to.x(), to.y());
        view->showWindowImmediately(true);
    } else {
        view->showWindowImmediately(false);
        view->move(to.x(), to.y());
    }
}

void QtQuickViewStackAnimator::finishAnimation() {
    if (!m_fading.isNull() && m_fading->property("isFadeAnimation").toBool()) {
        const bool in = m_fading->property("fadeInOut").toBool();
        IWindow* view = liveWindow(m_fading);
        QQuickItem* target = view != nullptr && !view->isTopLevel() ? targetItem(view) : nullptr;
        m_fading->setProperty("fadeInOut", QVariant());
        m_fading->setProperty("isFadeAnimation", QVariant());
        m_fading.clear();
        if (view != nullptr) {
            // Full opacity after either fade, also when the fade was stopped
            // half way.
            if (target != nullptr) target->setOpacity(1);
            if (in) {
                view->showWindowImmediately(true);
                if (auto* form = dynamic_cast<IForm*>(view)) form->checkForScrollable(false);
                m_controller->notifyShowView(false, view, nullptr, true);
            } else {
                view->showWindowImmediately(false);
                m_controller->notifyHideView(false, view, true);
            }
        }
    }
    QtViewStackAnimatorBase::finishAnimation();
}

}  // namespace scl
}  // namespace Poker
