// The QML animation factories of the view stack animator.

#include <memory>

#include <QtCore/QEasingCurve>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/private/Quick/QtQuickViewStackAnimator.h"

namespace Poker {
namespace scl {
namespace {

TEST(QuickViewStackAnimator, EveryFactoryMakesItsNamedObjectUnderTheGivenParent) {
    QQuickWindow window;
    QQuickItem* content = window.contentItem();
    struct CCase {
        QObject* (*factory)(QObject*);
        const char* objectName;
    };
    const CCase cases[] = {
        {&QtQuickViewStackAnimator::createParallelAnimationGroup, "parallelAnimation"},
        {&QtQuickViewStackAnimator::createSequentialAnimationGroup, "sequentialAnimation"},
        {&QtQuickViewStackAnimator::createXAnimator, "xAnimator"},
        {&QtQuickViewStackAnimator::createYAnimator, "yAnimator"},
        {&QtQuickViewStackAnimator::createOpacityAnimator, "opacityAnimator"},
        {&QtQuickViewStackAnimator::createNumberAnimation, "numberAnimation"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.objectName);
        std::unique_ptr<QObject> object(c.factory(content));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->objectName(), QString::fromLatin1(c.objectName));
        EXPECT_EQ(object->parent(), content);
        object->setParent(nullptr);
    }
    auto* source = new QQuickItem(content);
    source->setPosition(QPointF(3, 4));
    source->setSize(QSizeF(30, 40));
    std::unique_ptr<QQuickItem> blur(QtQuickViewStackAnimator::createFastBlurItem(source));
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->objectName(), QStringLiteral("fastBlur"));
    EXPECT_EQ(blur->parentItem(), content);
    EXPECT_EQ(blur->size(), QSizeF(30, 40));
    EXPECT_EQ(blur->property("source").value<QQuickItem*>(), source);
}

TEST(QuickViewStackAnimator, AGroupCollectsAnimationsAndRunsThemToTheirEnd) {
    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    auto* item = new QQuickItem(window.contentItem());
    std::unique_ptr<QObject> group(QtQuickViewStackAnimator::createParallelAnimationGroup(window.contentItem()));
    ASSERT_NE(group, nullptr);
    QObject* move = QtQuickViewStackAnimator::createXAnimator(group.get());
    move->setProperty("target", QVariant::fromValue(item));
    move->setProperty("duration", 50);
    move->setProperty("from", 0.0);
    move->setProperty("to", 40.0);
    move->setProperty("easing", QEasingCurve(QEasingCurve::OutCubic));
    EXPECT_TRUE(QtQuickViewStackAnimator::addAnimation(group.get(), move));
    EXPECT_FALSE(QtQuickViewStackAnimator::addAnimation(group.get(), nullptr));
    EXPECT_EQ(QQmlListReference(group.get(), "animations").count(), 1);
    ASSERT_TRUE(QMetaObject::invokeMethod(group.get(), "start", Qt::DirectConnection));
    EXPECT_TRUE(quicktest::waitFor([&]() { return item->x() == 40.0; }, 2000));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
