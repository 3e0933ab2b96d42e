// View stacks of QML forms: pushes, pops, replacements, slides, fades and
// resizes run as Qt Quick animators and end with the views in their places
// and the sinks told.

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickViewStackAnimator.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickform.h"
#include "scl/ui/sclviewstackcontroller.h"

namespace Poker {
namespace scl {
namespace {

// What the sinks are told, as text: "didShow+" carries an item info.
class CQuickSink : public IViewStackControllerEvents {
public:
    void viewStackWillShowView(CViewStackController*, IWindow*, CViewStackItemInfo*, bool) override {
        log.push_back("willShow");
    }
    void viewStackWillHideView(CViewStackController*, IWindow*, bool) override { log.push_back("willHide"); }
    void viewStackDidShowView(CViewStackController*, IWindow* view, CViewStackItemInfo* info, bool) override {
        log.push_back(info != nullptr ? "didShow+" : "didShow");
        shown.push_back(view);
    }
    void viewStackDidHideView(CViewStackController*, IWindow* view, bool) override {
        log.push_back("didHide");
        hidden.push_back(view);
    }
    void viewStackWillResizeView(CViewStackController*, IWindow*, bool) override { log.push_back("willResize"); }
    void viewStackDidResizeView(CViewStackController*, IWindow*, bool) override { log.push_back("didResize"); }
    std::vector<std::string> log;
    std::vector<IWindow*> shown;
    std::vector<IWindow*> hidden;
};

// One animation of a group, as "objectName duration from>to easing".
std::string describeQuickAnimation(QObject* animation) {
    const auto easing = animation->property("easing").value<QEasingCurve>().type();
    return QString("%1 %2 %3>%4 %5")
        .arg(animation->objectName())
        .arg(animation->property("duration").toInt())
        .arg(animation->property("from").toReal())
        .arg(animation->property("to").toReal())
        .arg(easing == QEasingCurve::OutCubic ? "OutCubic" : (easing == QEasingCurve::InSine ? "InSine" : "other"))
        .toStdString();
}

std::vector<std::string> quickAnimationsOf(const CViewStackController& controller) {
    std::vector<std::string> out;
    QObject* group = controller.animator() != nullptr ? controller.animator()->animationGroup() : nullptr;
    if (group == nullptr) return out;
    QQmlListReference list(group, "animations");
    for (int i = 0; i < list.count(); ++i) out.push_back(describeQuickAnimation(list.at(i)));
    return out;
}

class QuickViewStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dialog = std::make_unique<CQuickForm>();
        m_dialog->createTopLevelForm(nullptr);
        ASSERT_TRUE(m_dialog->isWindow());
        auto* window = qobject_cast<QQuickWindow*>(m_dialog->qObject());
        window->resize(400, 400);
        window->show();
        ASSERT_TRUE(quicktest::waitFor([&]() { return window->isExposed(); }));
    }
    void TearDown() override {
        m_dialog.reset();
        quicktest::processEvents();
    }
    CQuickForm* makePanel(int x, int y, int width, int height, bool visible = true) {
        auto* panel = new CQuickForm();
        panel->createPanel(m_dialog.get());
        panel->setPosition(CPosition(x, y, width, height, 0, 0));
        panel->showWindowImmediately(visible);
        return panel;
    }
    CViewStackItemInfo* info() { return new CViewStackItemInfo(nullptr, {}, {}, {}); }
    static QQuickItem* item(IWindow* view) { return qobject_cast<QQuickItem*>(view->qObject()); }
    static bool settle(const CViewStackController& controller) {
        return quicktest::waitFor([&]() { return !controller.isAnimating(); }, 3000);
    }

    std::unique_ptr<CQuickForm> m_dialog;
};

TEST_F(QuickViewStackTest, PushAndPopSlideTheViewsAndEndInTheirPlaces) {
    CQuickForm* root = makePanel(0, 40, 400, 360);
    CViewStackController stack(root, info(), nullptr, nullptr, nullptr, false);
    CQuickSink sink;
    stack.addEventProcessor(&sink);
    CQuickForm* next = makePanel(0, 40, 400, 360, false);

    stack.pushView(next, info(), true);
    auto* animator = qobject_cast<QtQuickViewStackAnimator*>(stack.animator());
    ASSERT_NE(nullptr, animator);
    EXPECT_EQ(250, animator->duration());
    EXPECT_TRUE(stack.isAnimating());
    EXPECT_EQ(QStringLiteral("parallelAnimation"), animator->animationGroup()->objectName());
    // The outgoing view leaves to the left, the new one comes from the right.
    EXPECT_EQ((std::vector<std::string>{"xAnimator 250 0>-400 OutCubic", "xAnimator 250 400>0 OutCubic"}),
              quickAnimationsOf(stack));
    EXPECT_FALSE(next->isHidden());
    // A second animated push meanwhile is refused and its view destroyed.
    QPointer<QObject> refused = makePanel(0, 40, 100, 100)->qObject();
    stack.pushView(IWindow::fromQObject(refused), info(), true);
    EXPECT_EQ(2u, stack.views().size());
    quicktest::processEvents();
    EXPECT_TRUE(refused.isNull());
    ASSERT_TRUE(settle(stack));
    EXPECT_EQ(0.0, item(next)->x());
    EXPECT_FALSE(next->isHidden());
    // The pushed-over view is hidden and parked at the new view's place.
    EXPECT_TRUE(root->isHidden());
    EXPECT_EQ(0.0, item(root)->x());
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide", "didShow+"}), sink.log);
    EXPECT_FALSE(animator->hasGroup());

    sink.log.clear();
    QPointer<QObject> popped = next->qObject();
    stack.popView(true);
    EXPECT_EQ((std::vector<std::string>{"xAnimator 250 0>400 OutCubic", "xAnimator 250 -400>0 OutCubic"}),
              quickAnimationsOf(stack));
    ASSERT_TRUE(settle(stack));
    quicktest::processEvents();
    EXPECT_TRUE(popped.isNull());
    EXPECT_EQ(1u, stack.views().size());
    EXPECT_FALSE(root->isHidden());
    EXPECT_EQ(0.0, item(root)->x());
    EXPECT_EQ(40.0, item(root)->y());
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide", "didShow+"}), sink.log);
}

TEST_F(QuickViewStackTest, AFormInAScrollViewSlidesWithItsScrollView) {
    // Taller than the dialog: wrapped in a scroll view.
    CQuickForm* root = makePanel(0, 40, 400, 600);
    root->checkForScrollable(true);
    QQuickItem* view = root->scrollView();
    ASSERT_NE(nullptr, view);
    CViewStackController stack(root, info(), nullptr, nullptr, nullptr, false);
    stack.m_animationDuration = 60;
    CQuickForm* next = makePanel(0, 40, 400, 300, false);
    stack.pushView(next, info(), true);
    QQmlListReference list(stack.animator()->animationGroup(), "animations");
    ASSERT_EQ(2, list.count());
    EXPECT_EQ(view, list.at(0)->property("target").value<QQuickItem*>());
    EXPECT_EQ(std::string("xAnimator 60 0>-400 OutCubic"), describeQuickAnimation(list.at(0)));
    ASSERT_TRUE(settle(stack));
    EXPECT_EQ(0.0, view->x());
    EXPECT_EQ(0.0, item(root)->x());
    stack.popView(true);
    QQmlListReference back(stack.animator()->animationGroup(), "animations");
    ASSERT_EQ(2, back.count());
    EXPECT_EQ(view, back.at(1)->property("target").value<QQuickItem*>());
    EXPECT_EQ(std::string("xAnimator 60 -400>0 OutCubic"), describeQuickAnimation(back.at(1)));
    ASSERT_TRUE(settle(stack));
    EXPECT_EQ(0.0, view->x());
    EXPECT_EQ(40.0, view->y());
    EXPECT_EQ(0.0, item(root)->x());
    EXPECT_FALSE(root->isHidden());
}

TEST_F(QuickViewStackTest, AReplacedViewIsTheOneThatLeavesOnThePop) {
    CQuickForm* root = makePanel(0, 0, 300, 300);
    CViewStackController stack(root, info(), nullptr, nullptr, nullptr, false);
    stack.m_animationDuration = 60;
    CQuickForm* first = makePanel(0, 0, 300, 300, false);
    stack.pushView(first, info(), true);
    ASSERT_TRUE(settle(stack));
    std::unique_ptr<CQuickForm> replaced(first);
    CQuickForm* second = makePanel(0, 0, 300, 300);
    stack.replaceView(first, second);
    EXPECT_EQ(second, stack.views().back());
    QPointer<QObject> leaving = second->qObject();
    stack.popView(true);
    EXPECT_EQ((std::vector<std::string>{"xAnimator 60 0>300 OutCubic", "xAnimator 60 -300>0 OutCubic"}),
              quickAnimationsOf(stack));
    ASSERT_TRUE(settle(stack));
    quicktest::processEvents();
    EXPECT_TRUE(leaving.isNull());
    // The replaced view stays the caller's and alive.
    EXPECT_TRUE(replaced->isWindow());
    EXPECT_FALSE(root->isHidden());
}

TEST_F(QuickViewStackTest, FadesRunHalfTheDurationAndRestoreTheView) {
    CQuickForm* panel = makePanel(20, 30, 120, 80);
    CViewStackController controller;
    CQuickSink sink;
    controller.addEventProcessor(&sink);

    controller.fadeOutView(panel);
    EXPECT_EQ(std::vector<std::string>{"opacityAnimator 125 1>0 InSine"}, quickAnimationsOf(controller));
    EXPECT_TRUE(panel->qObject()->property("isFadeAnimation").toBool());
    EXPECT_FALSE(panel->qObject()->property("fadeInOut").toBool());
    ASSERT_TRUE(settle(controller));
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(1.0, item(panel)->opacity());
    EXPECT_FALSE(panel->qObject()->property("isFadeAnimation").isValid());
    EXPECT_FALSE(panel->qObject()->property("fadeInOut").isValid());
    EXPECT_EQ((std::vector<std::string>{"willHide", "didHide"}), sink.log);

    sink.log.clear();
    controller.fadeInView(panel, nullptr);
    EXPECT_EQ(std::vector<std::string>{"opacityAnimator 125 0>1 InSine"}, quickAnimationsOf(controller));
    // Seen from the start, at opacity 0.
    EXPECT_EQ(0.0, item(panel)->opacity());
    EXPECT_FALSE(panel->isHidden());
    ASSERT_TRUE(settle(controller));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(1.0, item(panel)->opacity());
    EXPECT_FALSE(panel->qObject()->property("isFadeAnimation").isValid());
    EXPECT_EQ((std::vector<std::string>{"willShow", "didShow"}), sink.log);
    CViewStackController::destroyView(panel);
}

TEST_F(QuickViewStackTest, AFadeInStoppedHalfWayLeavesTheViewOpaque) {
    CQuickForm* panel = makePanel(20, 30, 120, 80, false);
    CViewStackController controller;
    controller.m_animationDuration = 5000;
    controller.fadeInView(panel, nullptr);
    ASSERT_TRUE(controller.isAnimating());
    quicktest::waitFor([&]() { return item(panel)->opacity() > 0; }, 500);
    controller.animator()->stop();
    EXPECT_FALSE(controller.isAnimating());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(1.0, item(panel)->opacity());
    CViewStackController::destroyView(panel);
}

TEST_F(QuickViewStackTest, ATopLevelViewFadesAtOnceAndTheNextFadeStillRuns) {
    CQuickForm other;
    other.createTopLevelForm(nullptr);
    other.showWindowImmediately(true);
    CViewStackController controller;
    CQuickSink sink;
    controller.addEventProcessor(&sink);
    controller.fadeOutView(&other);
    EXPECT_TRUE(other.isHidden());
    EXPECT_FALSE(other.qObject()->property("isFadeAnimation").isValid());
    EXPECT_FALSE(controller.isAnimating());
    controller.fadeInView(&other, nullptr);
    EXPECT_FALSE(other.isHidden());
    EXPECT_EQ((std::vector<std::string>{"willHide", "didHide", "willShow", "didShow"}), sink.log);
}

TEST_F(QuickViewStackTest, EdgeSlidesMoveOnTheirAxisAndReturnHome) {
    CQuickForm* panel = makePanel(10, 20, 100, 50);
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsQuick));
    CPosition labelPosition(5, 5, 40, 10, 0, 0);
    labelPosition.widthSet = labelPosition.heightSet = true;
    label->applySkin(m_dialog.get(), labelPosition, tvl::base::CStringUtf8("x"), CFont(), 0, 9);
    struct CCase {
        const char* name;
        IWindow* view;
        bool in;
        int edges;
        std::vector<std::string> expected;
    };
    const CCase cases[] = {
        {"in over the right edge", panel, true, CViewStackController::eRight, {"xAnimator 250 400>10 OutCubic"}},
        {"out over the bottom edge", panel, false, CViewStackController::eBottom, {"yAnimator 250 20>400 OutCubic"}},
        {"in over the top and left edges", panel, true, CViewStackController::eTop | CViewStackController::eLeft,
         {"xAnimator 250 -100>10 OutCubic", "yAnimator 250 -50>20 OutCubic"}},
        {"a static control takes twice as long", &WIN(*label), false, CViewStackController::eLeft,
         {"xAnimator 500 5>-40 OutCubic"}},
        {"both horizontal edges: nothing moves", panel, true, CViewStackController::eLeft | CViewStackController::eRight,
         {}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPosition home = c.view->getFramePosition();
        c.view->showWindowImmediately(!c.in);
        CViewStackController controller;
        CQuickSink sink;
        controller.addEventProcessor(&sink);
        if (c.in) {
            controller.slideInView(c.view, c.edges);
        } else {
            controller.slideOutView(c.view, c.edges);
        }
        EXPECT_EQ(c.expected, quickAnimationsOf(controller));
        ASSERT_TRUE(settle(controller));
        EXPECT_EQ(!c.in, c.view->isHidden());
        EXPECT_EQ(home.topLeft(), c.view->getFramePosition().topLeft());
        EXPECT_FALSE(c.view->qObject()->property("originalPos").isValid());
        EXPECT_EQ(c.in ? "didShow" : "didHide", sink.log.back());
    }
    CViewStackController::destroyView(panel);
}

TEST_F(QuickViewStackTest, AViewDeletedWhileItSlidesEndsTheTransition) {
    CQuickForm* panel = makePanel(10, 20, 100, 50);
    CQuickForm* other = makePanel(10, 100, 100, 50);
    CViewStackController controller;
    controller.m_animationDuration = 5000;
    CQuickSink sink;
    controller.addEventProcessor(&sink);
    // The group of the transition belongs to the first view's object.
    controller.slideOutViews({panel, other}, CViewStackController::eLeft, true);
    ASSERT_TRUE(controller.isAnimating());
    QPointer<QObject> gone = panel->qObject();
    CViewStackController::destroyView(panel);
    quicktest::processEvents();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(controller.isAnimating());
    // The other view completes; the deleted one drops out.
    EXPECT_EQ(std::vector<IWindow*>{other}, sink.hidden);
    EXPECT_TRUE(other->isHidden());
    EXPECT_EQ(CPoint(10, 100), other->getFramePosition().topLeft());
    controller.m_animationDuration = 40;
    controller.slideInView(other, CViewStackController::eLeft);
    ASSERT_TRUE(settle(controller));
    EXPECT_FALSE(other->isHidden());
    CViewStackController::destroyView(other);
}

TEST_F(QuickViewStackTest, AResizeIsAppliedAtOnceAndTheNextOneIsTaken) {
    CQuickForm* panel = makePanel(10, 20, 100, 50);
    CViewStackController controller;
    CQuickSink sink;
    controller.addEventProcessor(&sink);
    controller.resizeView(panel, CPosition(0, 0, 200, 80, 0, 0));
    EXPECT_EQ(CPosition(0, 0, 200, 80, 0, 0), panel->getFramePosition());
    EXPECT_FALSE(panel->qObject()->property("isResizing").isValid());
    controller.resizeView(panel, CPosition(5, 6, 70, 40, 0, 0));
    EXPECT_EQ(CPosition(5, 6, 70, 40, 0, 0), panel->getFramePosition());
    EXPECT_EQ((std::vector<std::string>{"willResize", "didResize", "willResize", "didResize"}), sink.log);
    CViewStackController::destroyView(panel);
}

TEST_F(QuickViewStackTest, StopCompletesARunningPushAtOnce) {
    CQuickForm* root = makePanel(0, 0, 300, 300);
    CViewStackController stack(root, info(), nullptr, nullptr, nullptr, false);
    stack.m_animationDuration = 5000;
    CQuickSink sink;
    stack.addEventProcessor(&sink);
    CQuickForm* next = makePanel(0, 0, 300, 300, false);
    stack.pushView(next, info(), true);
    ASSERT_TRUE(stack.isAnimating());
    stack.animator()->stop();
    EXPECT_FALSE(stack.isAnimating());
    EXPECT_FALSE(stack.animator()->hasGroup());
    EXPECT_TRUE(root->isHidden());
    EXPECT_FALSE(next->isHidden());
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide", "didShow+"}), sink.log);
    // The next transition runs normally.
    stack.m_animationDuration = 40;
    stack.popView(true);
    ASSERT_TRUE(settle(stack));
    EXPECT_FALSE(root->isHidden());
    EXPECT_EQ(0.0, item(root)->x());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
