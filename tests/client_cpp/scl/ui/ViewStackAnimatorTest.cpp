// The widget view stack animator on its own: forms wrapped in a scroll area
// move as a whole, and the preparing operations refuse what they must.

#include <gtest/gtest.h>

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QScrollArea>

#include "UiTestSupport.h"
#include "scl/private/QtViewStackAnimator.h"
#include "scl/ui/sclviewstackcontroller.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {
namespace {

using test::waitFor;

class CShownViews : public IViewStackControllerEvents {
public:
    void viewStackDidShowView(CViewStackController*, IWindow* view, CViewStackItemInfo* info, bool) override {
        shown.push_back(view);
        infos.push_back(info);
    }
    void viewStackDidHideView(CViewStackController*, IWindow* view, bool) override { hidden.push_back(view); }
    std::vector<IWindow*> shown;
    std::vector<CViewStackItemInfo*> infos;
    std::vector<IWindow*> hidden;
};

class ViewStackAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dialog.createTopLevelForm(nullptr);
        m_dialog.qWidget()->resize(400, 400);
        m_dialog.qWidget()->show();
    }
    void TearDown() override { test::processEvents(); }
    CWidgetForm* makePanel(int x, int y, int width, int height) {
        auto* panel = new CWidgetForm();
        panel->createPanel(&m_dialog);
        panel->setGeometry(x, y, width, height);
        panel->showWindowImmediately(true);
        return panel;
    }
    static std::vector<QPropertyAnimation*> animations(const QtViewStackAnimatorBase* animator) {
        std::vector<QPropertyAnimation*> out;
        auto* group = qobject_cast<QParallelAnimationGroup*>(animator->animationGroup());
        for (int i = 0; group != nullptr && i < group->animationCount(); ++i) {
            out.push_back(qobject_cast<QPropertyAnimation*>(group->animationAt(i)));
        }
        return out;
    }

    CWidgetForm m_dialog;
};

TEST_F(ViewStackAnimatorTest, AFormInAScrollAreaSlidesWithItsScrollArea) {
    // Taller than the dialog: wrapped in a scroll area of the dialog's height.
    CWidgetForm* root = makePanel(0, 40, 400, 600);
    root->checkForScrollable(false);
    auto* area = qobject_cast<QScrollArea*>(root->getContentObject());
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(QRect(0, 40, 400, 360), area->geometry());
    CViewStackController stack(root, new CViewStackItemInfo(nullptr, {}, {}, {}), nullptr, nullptr, nullptr, false);
    CShownViews sink;
    stack.addEventProcessor(&sink);
    stack.m_animationDuration = 40;

    CWidgetForm* next = makePanel(0, 40, 400, 300);
    next->showWindowImmediately(false);
    stack.pushView(next, new CViewStackItemInfo(nullptr, {}, {}, {}), true);
    const std::vector<QPropertyAnimation*> push = animations(stack.animator());
    ASSERT_EQ(2u, push.size());
    // The outgoing form leaves by its scroll area's width, the area moving.
    EXPECT_EQ(area, push[0]->targetObject());
    EXPECT_EQ(QPoint(0, 40), push[0]->startValue().toPoint());
    EXPECT_EQ(QPoint(-400, 40), push[0]->endValue().toPoint());
    EXPECT_EQ(next->qObject(), push[1]->targetObject());
    EXPECT_EQ(QPoint(400, 40), push[1]->startValue().toPoint());
    EXPECT_EQ(QPoint(0, 40), push[1]->endValue().toPoint());
    ASSERT_TRUE(waitFor([&] { return !stack.isAnimating(); }));
    // The pushed-over form is parked at the incoming view's place, still
    // inside its scroll area.
    EXPECT_EQ(QPoint(0, 40), area->pos());
    EXPECT_EQ(QPoint(0, 0), root->qWidget()->pos());
    EXPECT_TRUE(root->isHidden());

    stack.popView(true);
    const std::vector<QPropertyAnimation*> pop = animations(stack.animator());
    ASSERT_EQ(2u, pop.size());
    EXPECT_EQ(area, pop[1]->targetObject());
    EXPECT_EQ(QPoint(-400, 40), pop[1]->startValue().toPoint());
    EXPECT_EQ(QPoint(0, 40), pop[1]->endValue().toPoint());
    ASSERT_TRUE(waitFor([&] { return !stack.isAnimating(); }));
    EXPECT_EQ(QPoint(0, 40), area->pos());
    EXPECT_EQ(QPoint(0, 0), root->qWidget()->pos());
    EXPECT_FALSE(root->isHidden());
    ASSERT_FALSE(sink.shown.empty());
    EXPECT_EQ(root, sink.shown.back());
    // The uncovered view is told with its own item info.
    EXPECT_NE(nullptr, sink.infos.back());
    EXPECT_EQ(std::vector<IWindow*>({root, next}), sink.hidden);
}

TEST_F(ViewStackAnimatorTest, PreparingOperationsRefuseTakenRolesAndARunningTransition) {
    CWidgetForm* a = makePanel(0, 0, 100, 100);
    CWidgetForm* b = makePanel(0, 0, 100, 100);
    CWidgetForm* c = makePanel(0, 0, 100, 100);
    CViewStackController controller;
    QtViewStackAnimator animator(&controller);
    animator.setDuration(20);

    animator.pushViews(nullptr, nullptr, 0);
    EXPECT_FALSE(animator.hasGroup());
    animator.pushViews(a, b, 0);
    const size_t afterPush = animations(&animator).size();
    EXPECT_EQ(2u, afterPush);
    // Roles taken: a second push or pop, or a resize, adds nothing.
    animator.popViews(b, c, 1);
    animator.resizeView(c, CPosition(0, 0, 50, 50, 0, 0));
    EXPECT_EQ(afterPush, animations(&animator).size());
    // An edge slide joins the same transition once per view.
    animator.slideView(c, false, CViewStackController::eLeft);
    animator.slideView(c, false, CViewStackController::eLeft);
    EXPECT_EQ(afterPush + 1, animations(&animator).size());
    animator.startAnimation();
    EXPECT_TRUE(animator.isRunning());
    // Running: nothing is taken.
    animator.fadeViewOpacity(a, true);
    EXPECT_EQ(nullptr, a->qWidget()->graphicsEffect());
    ASSERT_TRUE(waitFor([&] { return !animator.isRunning(); }));
    EXPECT_FALSE(animator.hasGroup());
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(c->isHidden());
    EXPECT_FALSE(c->qObject()->property("slideInOut").isValid());
    EXPECT_FALSE(c->qObject()->property("originalPos").isValid());
    for (CWidgetForm* view : {a, b, c}) CViewStackController::destroyView(view);
}

TEST_F(ViewStackAnimatorTest, GeometryHelpersLookThroughTheScrollArea) {
    CWidgetForm* wrapped = makePanel(10, 20, 500, 600);
    wrapped->checkForScrollable(false);
    CWidgetForm* plain = makePanel(10, 20, 50, 60);
    EXPECT_EQ(wrapped->getContentObject(), QtViewStackAnimatorBase::animationTarget(wrapped));
    EXPECT_EQ(CPosition(10, 20, 390, 380, 0, 0), QtViewStackAnimatorBase::frameGeometryOf(wrapped));
    EXPECT_EQ(plain->qObject(), QtViewStackAnimatorBase::animationTarget(plain));
    EXPECT_EQ(plain->getFramePosition(), QtViewStackAnimatorBase::frameGeometryOf(plain));
    CViewStackController::destroyView(wrapped);
    CViewStackController::destroyView(plain);
}

}  // namespace
}  // namespace scl
}  // namespace Poker

namespace Poker {
namespace scl {
namespace {

class CFadeSink : public IViewStackControllerEvents {
public:
    void viewStackDidShowView(CViewStackController*, IWindow*, CViewStackItemInfo*, bool) override { ++shown; }
    void viewStackDidHideView(CViewStackController*, IWindow*, bool) override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

TEST(ViewStackMainWindowFade, WithoutABackgroundAtOnceAndOverABackgroundThreeTimesAsLong) {
    CWidgetForm lobby;
    lobby.createTopLevelForm(nullptr);
    lobby.qWidget()->resize(300, 200);
    lobby.qWidget()->show();
    CWidgetForm main;
    main.createTopLevelForm(nullptr);
    ASSERT_NE(nullptr, main.qForm());
    main.qForm()->resize(300, 200);
    main.qForm()->show();
    CViewStackController controller;
    CFadeSink sink;
    controller.addEventProcessor(&sink);

    controller.fadeOutView(&main);
    EXPECT_TRUE(main.isHidden());
    EXPECT_EQ(1, sink.hidden);
    EXPECT_FALSE(controller.animator()->hasGroup());
    EXPECT_FALSE(controller.isAnimating());

    controller.fadeInView(&main, &lobby);
    auto* animator = qobject_cast<QtViewStackAnimator*>(controller.animator());
    ASSERT_NE(nullptr, animator->overlay());
    // The overlay lies inside the main window, which is shown from the start.
    EXPECT_EQ(main.qForm(), animator->overlay()->parentWidget());
    EXPECT_FALSE(main.isHidden());
    ASSERT_EQ(1, animator->parallelGroup()->animationCount());
    EXPECT_EQ(600, animator->parallelGroup()->animationAt(0)->duration());
    animator->stop();
    EXPECT_EQ(nullptr, animator->overlay());
    EXPECT_EQ(1, sink.shown);
    EXPECT_FALSE(main.isHidden());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
