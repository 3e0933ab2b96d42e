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
};

}  // namespace scl
}  // namespace Poker
