#include "scl/private/QtCustomGraphicsOpacityEffect.h"

#include <QtCore/QAnimationGroup>
#include <QtCore/QEasingCurve>
#include <QtCore/QPropertyAnimation>

namespace Poker {
namespace scl {

QtCustomGraphicsOpacityEffect::QtCustomGraphicsOpacityEffect(QObject* parent) : QGraphicsOpacityEffect(parent) {}

QtCustomGraphicsOpacityEffect* QtCustomGraphicsOpacityEffect::createAnimated(QAnimationGroup* group,
                                                                             double endOpacity,
                                                                             double startOpacity) {
    auto* effect = new QtCustomGraphicsOpacityEffect(nullptr);
    effect->setOpacity(startOpacity);
    auto* animation = new QPropertyAnimation(effect, "opacity", nullptr);
    animation->setDuration(kFadeDuration);
    animation->setEasingCurve(QEasingCurve::InSine);
    animation->setStartValue(startOpacity);
    animation->setEndValue(endOpacity);
    if (group != nullptr) {
        group->addAnimation(animation);
    } else {
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    return effect;
}

}  // namespace scl
}  // namespace Poker
