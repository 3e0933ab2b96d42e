// The view stack controller with the widget animator.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPointer>
#include <QtCore/QPropertyAnimation>
#include <QtWidgets/QGraphicsScene>

#include "UiTestSupport.h"
#include "scl/private/QtViewStackAnimator.h"
#include "scl/base/sclfont.h"
#include "scl/ui/sclviewstackcontroller.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace gui {

// The skins' text class lives above the toolkit and is not linked into this
// program; the view stack only hands its pointer to the look-up, so a small
// table of this program's own takes its place (the real one is exercised
// with the skins' tests).
class CSkinLS {
public:
    tvl::base::CStringUtf8 getText(const tvl::base::CStringUtf8& key) const {
        const auto it = texts.find(key.c_str());
        return it == texts.end() ? tvl::base::CStringUtf8() : tvl::base::CStringUtf8(it->second.c_str());
    }
    std::map<std::string, std::string> texts = {
        {"t.lobby", "Lobby"},   {"b.lobby", "Back to lobby"}, {"t.table", "Table %1"},
        {"b.table", "Tables"},  {"t.cash", "Cash & Chips"},   {"r.cash", "Deposit"},
    };
};

}  // namespace gui

namespace scl {
namespace {

using tvl::base::CStringUtf8;
using test::waitFor;

CStringUtf8 viewStackTestText(const gui::CSkinLS& skin, const CStringUtf8& key) { return skin.getText(key); }

// Records what the sinks are told, as text.
class CSink : public IViewStackControllerEvents {
public:
    void viewStackWillShowView(CViewStackController*, IWindow*, CViewStackItemInfo*, bool) override {
        log.push_back("willShow");
    }
    void viewStackWillHideView(CViewStackController*, IWindow*, bool) override { log.push_back("willHide"); }
    void viewStackDidShowView(CViewStackController*, IWindow*, CViewStackItemInfo* info, bool animated) override {
        log.push_back(std::string(animated ? "didShow*" : "didShow") + (info != nullptr ? "+" : ""));
        if (onDidShow) onDidShow();
    }
    void viewStackDidHideView(CViewStackController*, IWindow*, bool animated) override {
        log.push_back(animated ? "didHide*" : "didHide");
    }
    std::vector<std::string> log;
    std::function<void()> onDidShow;
};

class CButtonSink : public IButtonEvents {
public:
    void buttonClicked(IButton*) override {}
};

class CStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        setViewStackTextLookup(&viewStackTestText);
        m_dialog.createTopLevelForm(nullptr);
        m_dialog.qWidget()->resize(400, 400);
        m_dialog.qWidget()->show();
        m_back.reset(new CWidgetButton(&m_buttons, false, false));
        CPosition backPosition(10, 10, 60, 20, 0, 0);
        backPosition.widthSet = backPosition.heightSet = true;
        m_back->applySkin(&m_dialog, backPosition, CStringUtf8(), CFont(), cfHidden, 1);
        m_right.reset(new CWidgetButton(&m_buttons, false, false));
        m_right->applySkin(&m_dialog, CPosition(330, 10, 60, 20, 0, 0), CStringUtf8(), CFont(), cfHidden, 2);
        m_title.reset(new CWidgetStatic());
        CPosition titlePosition(200, 10, 200, 20, 1, 0);
        titlePosition.widthSet = titlePosition.heightSet = true;
        m_title->applySkin(&m_dialog, titlePosition, CStringUtf8(), CFont(), 0, 3);
        m_stack.reset(new CViewStackController(makeView(), info("t.lobby", "b.lobby", ""), m_back.get(),
                                               m_title.get(), m_right.get(), false));
        m_stack->addEventProcessor(&m_sink);
    }
    void TearDown() override {
        m_stack.reset();
        test::processEvents();
        setViewStackTextLookup(nullptr);
    }
    IWindow* makeView() {
        auto* panel = new CWidgetForm();
        panel->createPanel(&m_dialog);
        panel->setGeometry(0, 40, 400, 360);
        panel->showWindowImmediately(true);
        return panel;
    }
    CViewStackItemInfo* info(const char* title, const char* back, const char* right) {
        return new CViewStackItemInfo(&m_texts, CStringUtf8(title), CStringUtf8(back), CStringUtf8(right));
    }

    CWidgetForm m_dialog;
    CButtonSink m_buttons;
    gui::CSkinLS m_texts;
    CSink m_sink;
    std::unique_ptr<CWidgetButton> m_back;
    std::unique_ptr<CWidgetButton> m_right;
    std::unique_ptr<CWidgetStatic> m_title;
    std::unique_ptr<CViewStackController> m_stack;
};

TEST_F(CStackTest, PushAndPopFollowTheBarAndTellTheSinks) {
    EXPECT_TRUE(m_back->isHidden());
    EXPECT_EQ(CStringUtf8("Lobby"), m_title->getText());
    IWindow* root = m_stack->views().front();
    IWindow* table = makeView();
    CViewStackItemInfo* tableInfo = info("t.table", "b.table", "");
    tableInfo->m_titleArgs.push_back(CStringUtf8("Oslo"));
    m_stack->pushView(table, tableInfo, false);
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide", "didShow+"}), m_sink.log);
    EXPECT_TRUE(root->isHidden());
    EXPECT_FALSE(m_back->isHidden());
    EXPECT_EQ(CStringUtf8("Back to lobby"), m_back->getText());
    EXPECT_EQ(CStringUtf8("Table Oslo"), m_title->getText());
    // A centred title narrows by the back button's width and 10.
    EXPECT_EQ(200 - 70, m_title->m_position.width);
    m_stack->pushView(makeView(), info("t.cash", "", "r.cash"), false);
    EXPECT_EQ(CStringUtf8("Tables"), m_back->getText());
    EXPECT_EQ(CStringUtf8("Cash && Chips"), m_title->getText());
    EXPECT_FALSE(m_right->isHidden());
    EXPECT_EQ(CStringUtf8("Deposit"), m_right->getText());
    m_stack->popToRoot(false);
    EXPECT_EQ(1u, m_stack->views().size());
    EXPECT_TRUE(m_back->isHidden());
    EXPECT_TRUE(m_right->isHidden());
    EXPECT_EQ(200, m_title->m_position.width);
    EXPECT_FALSE(root->isHidden());
}

TEST_F(CStackTest, AnimatedPushCompletesLaterAndRefusesAnotherMeanwhile) {
    m_stack->m_animationDuration = 30;
    IWindow* first = makeView();
    m_stack->pushView(first, info("t.table", "b.table", ""), true);
    EXPECT_TRUE(m_stack->isAnimating());
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow"}), m_sink.log);
    m_stack->pushView(makeView(), info("t.cash", "", ""), true);
    EXPECT_EQ(2u, m_stack->views().size());
    ASSERT_TRUE(waitFor([&] { return !m_stack->isAnimating(); }, 2000));
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide*", "didShow*+"}), m_sink.log);
    EXPECT_TRUE(m_stack->views().front()->isHidden());
    EXPECT_EQ(0, qobject_cast<QWidget*>(first->qObject())->x());
    m_sink.log.clear();
    m_stack->popView(true);
    ASSERT_TRUE(waitFor([&] { return !m_stack->isAnimating(); }, 2000));
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide*", "didShow*+"}), m_sink.log);
    EXPECT_EQ(1u, m_stack->views().size());
}

TEST_F(CStackTest, SinksAreToldFromASnapshot) {
    CSink second;
    CSink third;
    m_stack->addEventProcessor(&second);
    m_stack->addEventProcessor(&third);
    m_stack->addEventProcessor(&m_sink);  // registered again: moved to the end
    m_sink.onDidShow = [&]() { m_stack->removeEventProcessor(&third); };
    second.onDidShow = [&]() { m_stack->removeEventProcessor(&third); };
    m_stack->pushView(makeView(), info("t.table", "", ""), false);
    EXPECT_EQ(4u, second.log.size());
    // Removed by the second sink's callback before its own turn.
    EXPECT_EQ(3u, third.log.size());
    EXPECT_FALSE(m_stack->hasEventProcessor(&third));
}

TEST_F(CStackTest, RemoveAndInsertLeaveTheBarAlone) {
    IWindow* middle = makeView();
    m_stack->pushView(middle, info("t.table", "b.table", ""), false);
    m_stack->pushView(makeView(), info("t.cash", "", ""), false);
    m_sink.log.clear();
    m_stack->removeView(middle);
    EXPECT_TRUE(m_sink.log.empty());
    EXPECT_EQ(2u, m_stack->views().size());
    EXPECT_EQ(CStringUtf8("Cash && Chips"), m_title->getText());
    IWindow* inserted = makeView();
    m_stack->insertView(inserted, info("t.table", "", ""), m_stack->views().back());
    EXPECT_EQ(3u, m_stack->views().size());
    EXPECT_EQ(inserted, m_stack->views()[1]);
    EXPECT_TRUE(inserted->isHidden());
    EXPECT_TRUE(m_sink.log.empty());
}

TEST(ViewStack, OpacityFadeReachesIntoCalendarsAndLeavesNoEffectBehind) {
    CWidgetForm dialog;
    dialog.createTopLevelForm(nullptr);
    dialog.qWidget()->resize(300, 300);
    dialog.qWidget()->show();
    auto* panel = new CWidgetForm();
    panel->createPanel(&dialog);
    panel->setGeometry(0, 0, 300, 300);
    auto* calendar = new QCalendarWidget(qobject_cast<QWidget*>(panel->qObject()));
    QWidget* table = calendar->findChild<QWidget*>("qt_calendar_calendarview");
    ASSERT_NE(nullptr, table);
    panel->showWindowImmediately(false);
    CViewStackController controller;
    CSink sink;
    controller.addEventProcessor(&sink);
    QtViewStackAnimator animator(&controller);
    animator.fadeViewOpacity(panel, true);
    animator.startAnimation();
    auto* widget = qobject_cast<QWidget*>(panel->qObject());
    EXPECT_FALSE(widget->isHidden());  // shown at once, at opacity 0
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    ASSERT_NE(nullptr, effect);
    EXPECT_DOUBLE_EQ(0.0, effect->opacity());
    std::vector<QWidget*> reached;
    for (QWidget* child : calendar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) reached.push_back(child);
    for (QWidget* child : table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) reached.push_back(child);
    for (QWidget* child : reached) {
        EXPECT_NE(nullptr, qobject_cast<QGraphicsOpacityEffect*>(child->graphicsEffect())) << child->objectName().toStdString();
    }
    EXPECT_TRUE(widget->property("slideInOut").toBool());
    ASSERT_TRUE(waitFor([&] { return !animator.isRunning(); }, 2000));
    EXPECT_EQ(nullptr, widget->graphicsEffect());
    EXPECT_FALSE(widget->property("slideInOut").isValid());
    for (QWidget* child : reached) EXPECT_EQ(nullptr, child->graphicsEffect());
    EXPECT_EQ((std::vector<std::string>{"didShow*"}), sink.log);
    CViewStackController::destroyView(panel);
    test::processEvents();
}

QtViewStackAnimator* widgetAnimator(const CViewStackController& controller) {
    return qobject_cast<QtViewStackAnimator*>(controller.animator());
}

// The "pos"/"size" animations of the transition being prepared, as
// (property, duration, start, end) texts.
std::vector<std::string> animationsOf(const CViewStackController& controller) {
    std::vector<std::string> out;
    QParallelAnimationGroup* group = controller.animator() != nullptr
                                         ? qobject_cast<QParallelAnimationGroup*>(controller.animator()->animationGroup())
                                         : nullptr;
    if (group == nullptr) return out;
    for (int i = 0; i < group->animationCount(); ++i) {
        auto* animation = qobject_cast<QPropertyAnimation*>(group->animationAt(i));
        if (animation == nullptr) continue;
        const QVariant from = animation->startValue();
        const QVariant to = animation->endValue();
        auto text = [](const QVariant& v) {
            if (v.type() == QVariant::Point) return QString("%1,%2").arg(v.toPoint().x()).arg(v.toPoint().y());
            return QString("%1x%2").arg(v.toSize().width()).arg(v.toSize().height());
        };
        out.push_back(QString("%1 %2 %3>%4")
                          .arg(QString(animation->propertyName()))
                          .arg(animation->duration())
                          .arg(text(from), text(to))
                          .toStdString());
    }
    return out;
}

TEST(ViewStack, PictureFadeShowsAnOverlayInThePlaceOfAChildView) {
    CWidgetForm dialog;
    dialog.createTopLevelForm(nullptr);
    dialog.qWidget()->resize(300, 300);
    dialog.qWidget()->show();
    auto* panel = new CWidgetForm();
    panel->createPanel(&dialog);
    panel->setGeometry(20, 30, 120, 80);
    panel->showWindowImmediately(true);
    auto* widget = qobject_cast<QWidget*>(panel->qObject());
    CViewStackController controller;
    controller.m_animationDuration = 60;
    CSink sink;
    controller.addEventProcessor(&sink);

    controller.fadeOutView(panel);
    EXPECT_TRUE(panel->isHidden());  // hidden at once: the overlay stands in its place
    QGraphicsView* overlay = widgetAnimator(controller)->overlay();
    ASSERT_NE(nullptr, overlay);
    EXPECT_EQ(widget->parentWidget(), overlay->parentWidget());
    EXPECT_EQ(QRect(20, 30, 120, 80), overlay->geometry());
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_EQ(2, overlay->scene()->items().size());
    ASSERT_EQ(1, widgetAnimator(controller)->parallelGroup()->animationCount());
    auto* fade = qobject_cast<QPropertyAnimation*>(widgetAnimator(controller)->parallelGroup()->animationAt(0));
    EXPECT_EQ(QByteArray("opacity"), fade->propertyName());
    EXPECT_EQ(60, fade->duration());
    EXPECT_EQ(QEasingCurve::InSine, fade->easingCurve().type());
    QPointer<QGraphicsView> watch(overlay);
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ((std::vector<std::string>{"willHide", "didHide*"}), sink.log);

    sink.log.clear();
    controller.fadeInView(panel, nullptr);
    EXPECT_TRUE(panel->isHidden());  // shown only at the end
    ASSERT_NE(nullptr, widgetAnimator(controller)->overlay());
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(nullptr, widgetAnimator(controller)->overlay());
    EXPECT_EQ((std::vector<std::string>{"willShow", "didShow*"}), sink.log);
    CViewStackController::destroyView(panel);
    test::processEvents();
}

TEST(ViewStack, EdgeSlidesAndResizesTakeTheirGeometryAndDurations) {
    CWidgetForm dialog;
    dialog.createTopLevelForm(nullptr);
    dialog.qWidget()->resize(300, 200);
    dialog.qWidget()->show();
    auto* panel = new CWidgetForm();
    panel->createPanel(&dialog);
    panel->setGeometry(10, 20, 100, 50);
    auto* label = new CWidgetStatic();
    CPosition labelPosition(5, 5, 40, 10, 0, 0);
    labelPosition.widthSet = labelPosition.heightSet = true;
    label->applySkin(&dialog, labelPosition, CStringUtf8("x"), CFont(), 0, 9);
    struct Case {
        const char* name;
        IWindow* view;
        bool in;
        int edges;
        const char* expected;
    };
    const Case cases[] = {
        {"in over the right edge", panel, true, CViewStackController::eRight, "pos 400 300,20>10,20"},
        {"out over the bottom edge", panel, false, CViewStackController::eBottom, "pos 300 10,20>10,200"},
        {"in over the top edge", panel, true, CViewStackController::eTop, "pos 200 10,-50>10,20"},
        {"both horizontal edges: only the top moves", panel, false,
         CViewStackController::eLeft | CViewStackController::eRight | CViewStackController::eTop, "pos 300 10,20>10,-50"},
        {"static, out over the left edge", label, false, CViewStackController::eLeft, "pos 1200 5,5>-40,5"},
    };
    for (const Case& c : cases) {
        CViewStackController controller;
        if (c.in) {
            c.view->showWindowImmediately(false);
            controller.slideInView(c.view, c.edges);
        } else {
            c.view->showWindowImmediately(true);
            controller.slideOutView(c.view, c.edges);
        }
        EXPECT_EQ(std::vector<std::string>{c.expected}, animationsOf(controller)) << c.name;
        ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 3000)) << c.name;
        EXPECT_EQ(!c.in, c.view->isHidden()) << c.name;
    }
    // Back at its place after every slide.
    EXPECT_EQ(QPoint(10, 20), qobject_cast<QWidget*>(panel->qObject())->pos());

    CViewStackController controller;
    controller.m_animationDuration = 300;
    controller.resizeView(panel, CPosition(10, 20, 200, 80, 0, 0));
    EXPECT_EQ(std::vector<std::string>{"size 150 100x50>200x80"}, animationsOf(controller));
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    controller.resizeView(panel, CPosition(0, 0, 100, 50, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"pos 150 10,20>0,0", "size 150 200x80>100x50"}), animationsOf(controller));
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    EXPECT_EQ(QRect(0, 0, 100, 50), qobject_cast<QWidget*>(panel->qObject())->geometry());
    delete label;
    CViewStackController::destroyView(panel);
    test::processEvents();
}

TEST_F(CStackTest, StopLeavesTheIncomingViewWhereItsAnimationStopped) {
    m_stack->m_animationDuration = 5000;
    IWindow* root = m_stack->views().front();
    IWindow* next = makeView();
    m_stack->pushView(next, info("t.table", "b.table", ""), true);
    auto* incoming = qobject_cast<QWidget*>(next->qObject());
    EXPECT_EQ(QPoint(400, 40), incoming->pos());  // one outgoing width right of its place
    m_stack->animator()->stop();
    EXPECT_FALSE(m_stack->isAnimating());
    EXPECT_EQ(QPoint(400, 40), incoming->pos());
    EXPECT_TRUE(root->isHidden());
    // The outgoing view is parked at the incoming view's top-left.
    EXPECT_EQ(QPoint(400, 40), qobject_cast<QWidget*>(root->qObject())->pos());
    EXPECT_EQ((std::vector<std::string>{"willHide", "willShow", "didHide*", "didShow*+"}), m_sink.log);
}

TEST(ViewStack, AnimationOnlyControllerSlidesPanels) {
    CWidgetForm dialog;
    dialog.createTopLevelForm(nullptr);
    dialog.qWidget()->resize(300, 300);
    dialog.qWidget()->show();
    auto* panel = new CWidgetForm();
    panel->createPanel(&dialog);
    panel->setGeometry(10, 20, 100, 50);
    panel->showWindowImmediately(true);
    CViewStackController controller;
    controller.m_animationDuration = 20;
    CSink sink;
    controller.addEventProcessor(&sink);
    controller.slideOutView(panel, CViewStackController::eLeft | CViewStackController::eRight | CViewStackController::eBottom);
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    EXPECT_TRUE(panel->isHidden());
    // Back at its place for the next slide in.
    EXPECT_EQ(QPoint(10, 20), qobject_cast<QWidget*>(panel->qObject())->pos());
    EXPECT_EQ((std::vector<std::string>{"willHide", "didHide*"}), sink.log);
    controller.resizeView(panel, CPosition(0, 0, 200, 80, 0, 0));
    ASSERT_TRUE(waitFor([&] { return !controller.isAnimating(); }, 2000));
    EXPECT_EQ(QSize(200, 80), qobject_cast<QWidget*>(panel->qObject())->size());
    CViewStackController::destroyView(panel);
    test::processEvents();
}

}  // namespace
}  // namespace scl
}  // namespace Poker
