// The animated opacity effect of fading widgets.

#include <gtest/gtest.h>

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QWidget>

#include "UiTestSupport.h"
#include "scl/private/QtCustomGraphicsOpacityEffect.h"

namespace Poker {
namespace scl {
namespace {

TEST(OpacityEffectTest, WithoutGroupFadesAtOnceAndTheAnimationDeletesItself) {
    QWidget widget;
    auto* effect = QtCustomGraphicsOpacityEffect::createAnimated(nullptr, 1.0, 0.0);
    widget.setGraphicsEffect(effect);
    EXPECT_DOUBLE_EQ(0.0, effect->opacity());
    // Started at once: it reaches the end opacity without anybody starting it.
    ASSERT_TRUE(test::waitFor([&] { return effect->opacity() == 1.0; }, 1000));
    test::processEvents();
    EXPECT_DOUBLE_EQ(1.0, effect->opacity());
    EXPECT_EQ(effect, widget.graphicsEffect());
}

TEST(OpacityEffectTest, InAGroupNothingMovesUntilTheGroupStartsAndItOwnsTheFade) {
    QWidget widget;
    QParallelAnimationGroup group;
    auto* effect = QtCustomGraphicsOpacityEffect::createAnimated(&group, 0.0, 1.0);
    widget.setGraphicsEffect(effect);
    ASSERT_EQ(1, group.animationCount());
    auto* animation = qobject_cast<QPropertyAnimation*>(group.animationAt(0));
    ASSERT_NE(nullptr, animation);
    EXPECT_EQ(QByteArray("opacity"), animation->propertyName());
    EXPECT_EQ(effect, animation->targetObject());
    EXPECT_EQ(QtCustomGraphicsOpacityEffect::kFadeDuration, animation->duration());
    EXPECT_EQ(QEasingCurve::InSine, animation->easingCurve().type());
    EXPECT_EQ(QAbstractAnimation::Stopped, animation->state());
    test::processEvents();
    EXPECT_DOUBLE_EQ(1.0, effect->opacity());

    group.start();
    ASSERT_TRUE(test::waitFor([&] { return group.state() == QAbstractAnimation::Stopped; }, 1000));
    EXPECT_DOUBLE_EQ(0.0, effect->opacity());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
