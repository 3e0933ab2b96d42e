#pragma once

// The QML view stack animator: Qt Quick animators made from small inline
// QML documents, each compiled once per process, joined in one
// ParallelAnimation per transition. Its factories for QML animation objects
// and for a FastBlur item serve other parts of the program too.

#include "scl/private/QtViewStackAnimator.h"

class QQuickItem;

namespace Poker {
namespace scl {

class QtQuickViewStackAnimator : public QtViewStackAnimatorBase {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 250;

    explicit QtQuickViewStackAnimator(CViewStackController* controller);
    ~QtQuickViewStackAnimator() override;

    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsQuick; }
    void startAnimation() override;
    void stopAnimation() override;
    void fadeInOut(bool in, IWindow* background) override;
    void animateOpacity(bool in) override;
    void applyViewGeometry(const CPosition& rect) override;
    void animateSlide(IWindow* incoming, IWindow* outgoing, const QPoint& incomingEnd,
                      const QPoint& outgoingEnd) override;
    void animateMove(IWindow* view, bool in, bool moveX, bool moveY, const QPoint& from, const QPoint& to) override;
    void finishAnimation() override;

    // The item that moves or fades for a view (see animationTarget).
    static QQuickItem* targetItem(IWindow* view);

    // The parent of a group must be a QQuickWindow or a QQuickItem.
    static QObject* createParallelAnimationGroup(QObject* parent);
    static QObject* createSequentialAnimationGroup(QObject* parent);
    static QObject* createXAnimator(QObject* parent);
    static QObject* createYAnimator(QObject* parent);
    static QObject* createOpacityAnimator(QObject* parent);
    static QObject* createNumberAnimation(QObject* parent);
    // A FastBlur over the source, beside it; the radius is the caller's.
    static QQuickItem* createFastBlurItem(QQuickItem* source);
    // Appends the animation to the group's "animations" through its QML function.
    static bool addAnimation(QObject* group, QObject* animation);

protected slots:
    void onAnimationDone();

private:
    // The transition's group, made under the view's object when missing.
    QObject* ensureGroup(IWindow* view);
    // Deletes the group when nothing joined it: animations of an earlier
    // operation of the same transition stay.
    void dropEmptyGroup();
    bool addAnimator(QObject* (*factory)(QObject*), QQuickItem* target, int duration, qreal from, qreal to,
                     int easing);
};

}  // namespace scl
}  // namespace Poker
