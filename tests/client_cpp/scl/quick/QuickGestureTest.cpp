// Swipes and tap-and-hold of a QML form, made with real mouse input through
// the window system: the form's watcher recognises them and the form's own
// gesture handler gets them in order with the mouse handlers.

#include <memory>
#include <string>
#include <vector>

#include <QtGui/QScreen>
#include <QtGui/QTouchDevice>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/private/Quick/QtQuickFormEventWatcher.h"
#include "scl/ui/quick/sclquickform.h"

namespace Poker {
namespace scl {
namespace {

struct CSwipeReport {
    CPoint start;
    int from = 0;
    CPoint end;
    int direction = 0;
    double dx = 0;
    double dy = 0;
};

class CGestureForm : public CQuickForm {
public:
    void formMouseDown(const QPoint&, bool, bool) override { note("down"); }
    void formMouseUp(const QPoint&, bool, bool) override { note("up"); }
    void formMouseMove(const QPoint&, bool, bool) override { note("move"); }
    void formSwipeGesture(const CPoint& start, int from, const CPoint& end, int direction, double dx,
                          double dy) override {
        events.push_back("swipe");
        swipes.push_back(CSwipeReport{start, from, end, direction, dx, dy});
    }
    void formTapAndHold(const CPoint& pos) override {
        events.push_back("tap");
        taps.push_back(pos);
    }
    // Moves are noted once for a run of them, and only once the button is
    // down (the window system moves the pointer to a press first).
    void note(const char* what) {
        if (events.empty() && std::string(what) == "move") return;
        if (events.empty() || events.back() != what) events.push_back(what);
    }
    std::vector<std::string> events;
    std::vector<CSwipeReport> swipes;
    std::vector<CPoint> taps;
};

class QuickGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form = std::make_unique<CGestureForm>();
        m_form->createTopLevelForm(nullptr);
        ASSERT_TRUE(m_form->isWindow());
        m_window = qobject_cast<QQuickWindow*>(m_form->qObject());
        ASSERT_NE(m_window, nullptr);
        m_window->resize(400, 400);
        // Test programs share one X server: a window that takes no focus
        // keeps its gestures when another program's window is activated.
        m_window->setFlag(Qt::WindowDoesNotAcceptFocus);
        m_window->show();
        ASSERT_TRUE(quicktest::waitFor([&]() { return m_window->isExposed(); }));
        m_watcher = qobject_cast<QtQuickFormEventWatcher*>(m_form->m_eventWatcher);
        ASSERT_NE(m_watcher, nullptr);
        // Flagged while shown: the swipe recognizer runs; tap-and-hold comes
        // with the focus, which this window does not take.
        m_form->setGestureFlags(1);
        EXPECT_TRUE(m_watcher->hasRecognizer(QtQuickFormEventWatcher::kSwipeGestureType));
        m_watcher->grabTapAndHoldGesture(true);
        m_form->events.clear();
    }
    void TearDown() override {
        m_form.reset();
        quicktest::processEvents();
    }
    // A left-button drag through the points, a few milliseconds apart.
    void drag(const std::vector<QPoint>& points) {
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, points.front());
        for (size_t i = 1; i < points.size(); ++i) QTest::mouseMove(m_window, points[i], 10);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, points.back(), 10);
        quicktest::processEvents();
    }
    double millimetres(double pixels, bool horizontal) const {
        QScreen* screen = m_window->screen();
        const qreal dpi = horizontal ? screen->physicalDotsPerInchX() : screen->physicalDotsPerInchY();
        return dpi > 0 ? pixels / (dpi / 25.4) : pixels;
    }

    std::unique_ptr<CGestureForm> m_form;
    QQuickWindow* m_window = nullptr;
    QtQuickFormEventWatcher* m_watcher = nullptr;
};

TEST_F(QuickGestureTest, ASwipeReachesTheFormWithItsDirectionBetweenTheMouseEvents) {
    struct CCase {
        const char* name;
        std::vector<QPoint> points;
        int direction;
        int from;
    };
    const std::vector<CCase> cases = {
        {"right", {{50, 200}, {110, 200}, {170, 200}}, 2, 1},
        {"left", {{300, 200}, {240, 200}, {180, 200}}, 1, 2},
        {"down", {{200, 50}, {200, 110}, {200, 170}}, 8, 4},
        {"up", {{200, 300}, {200, 240}, {200, 180}}, 4, 8},
        {"right and down", {{50, 50}, {110, 110}, {170, 170}}, 10, 5},
        {"left and up", {{300, 300}, {240, 240}, {180, 180}}, 5, 10},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_form->events.clear();
        m_form->swipes.clear();
        drag(c.points);
        EXPECT_EQ(m_form->events, (std::vector<std::string>{"down", "move", "swipe", "up"}));
        ASSERT_EQ(m_form->swipes.size(), 1u);
        const CSwipeReport& swipe = m_form->swipes.front();
        EXPECT_EQ(swipe.direction, c.direction);
        EXPECT_EQ(swipe.from, c.from);
        EXPECT_EQ(swipe.start, CPoint(c.points.front().x(), c.points.front().y()));
        EXPECT_EQ(swipe.end, CPoint(c.points.back().x(), c.points.back().y()));
        const QPoint moved = c.points.back() - c.points.front();
        EXPECT_NEAR(swipe.dx, millimetres(moved.x(), true), 1e-9);
        EXPECT_NEAR(swipe.dy, millimetres(moved.y(), false), 1e-9);
        EXPECT_EQ(m_watcher->activeGesture(QtQuickFormEventWatcher::kSwipeGestureType), nullptr);
    }
}

TEST_F(QuickGestureTest, DragsThatAreNoSwipeReachOnlyTheMouseHandlers) {
    struct CCase {
        const char* name;
        std::vector<QPoint> points;
    };
    const std::vector<CCase> cases = {
        // Steps shorter than 51 pixels are never counted.
        {"short steps", {{100, 100}, {150, 100}, {150, 100}}},
        // A turn back of 7 pixels or more after the first step cancels.
        {"turn back", {{100, 100}, {160, 100}, {100, 100}}},
        {"a click", {{100, 100}}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_form->events.clear();
        drag(c.points);
        EXPECT_TRUE(m_form->swipes.empty());
        EXPECT_EQ(m_form->events.front(), "down");
        EXPECT_EQ(m_form->events.back(), "up");
        EXPECT_EQ(std::count(m_form->events.begin(), m_form->events.end(), "swipe"), 0);
    }
}

TEST_F(QuickGestureTest, APauseBetweenStepsCancelsTheSwipe) {
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 200));
    QTest::mouseMove(m_window, QPoint(110, 200), 10);
    QTest::qWait(560);
    QTest::mouseMove(m_window, QPoint(170, 200), 10);
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(170, 200), 10);
    quicktest::processEvents();
    EXPECT_TRUE(m_form->swipes.empty());
}

TEST_F(QuickGestureTest, SwitchedOffSwipesAreNotRecognised) {
    m_watcher->grabSwipeGesture(false);
    EXPECT_FALSE(m_watcher->hasRecognizer(QtQuickFormEventWatcher::kSwipeGestureType));
    drag({{50, 200}, {110, 200}, {170, 200}});
    EXPECT_TRUE(m_form->swipes.empty());
    EXPECT_EQ(m_form->events, (std::vector<std::string>{"down", "move", "up"}));
}

TEST_F(QuickGestureTest, AHeldPressIsATapAndHoldAtTheWholePixelPosition) {
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40));
    EXPECT_TRUE(quicktest::waitFor([&]() { return !m_form->taps.empty(); }, 1500));
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, QPoint(30, 40), 10);
    quicktest::processEvents();
    ASSERT_EQ(m_form->taps.size(), 1u);
    EXPECT_EQ(m_form->taps.front(), CPoint(30, 40));
    EXPECT_EQ(m_form->events, (std::vector<std::string>{"down", "tap", "up"}));
    EXPECT_TRUE(m_form->swipes.empty());
}

TEST_F(QuickGestureTest, ATouchHeldStillIsATapAndHoldAndASecondFingerCancelsIt) {
    static QTouchDevice* device = QTest::createTouchDevice();
    QTest::touchEvent(m_window, device).press(0, QPoint(60, 70), m_window);
    QTest::touchEvent(m_window, device).move(0, QPoint(70, 75), m_window);
    EXPECT_TRUE(quicktest::waitFor([&]() { return !m_form->taps.empty(); }, 1500));
    QTest::touchEvent(m_window, device).release(0, QPoint(70, 75), m_window);
    quicktest::processEvents();
    ASSERT_EQ(m_form->taps.size(), 1u);
    EXPECT_EQ(m_form->taps.front(), CPoint(60, 70));

    m_form->taps.clear();
    QTest::touchEvent(m_window, device).press(0, QPoint(60, 70), m_window);
    QTest::touchEvent(m_window, device).stationary(0).press(1, QPoint(120, 70), m_window);
    QTest::touchEvent(m_window, device).move(0, QPoint(61, 70), m_window).stationary(1);
    EXPECT_FALSE(quicktest::waitFor([&]() { return !m_form->taps.empty(); }, 1000));
    QTest::touchEvent(m_window, device).release(0, QPoint(61, 70), m_window).release(1, QPoint(120, 70), m_window);
    quicktest::processEvents();
    EXPECT_EQ(m_watcher->activeGesture(Qt::TapAndHoldGesture), nullptr);
}

TEST_F(QuickGestureTest, ATopLevelFormSwitchesItsGesturesWithItsFocus) {
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_window, &out);
    EXPECT_EQ(m_watcher->recognizerCount(), 0);
    drag({{50, 200}, {110, 200}, {170, 200}});
    EXPECT_TRUE(m_form->swipes.empty());
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_window, &in);
    EXPECT_TRUE(m_watcher->hasRecognizer(QtQuickFormEventWatcher::kSwipeGestureType));
    EXPECT_TRUE(m_watcher->hasRecognizer(Qt::TapAndHoldGesture));
    drag({{50, 200}, {110, 200}, {170, 200}});
    EXPECT_EQ(m_form->swipes.size(), 1u);
    // Without the gesture flag, focus switches nothing on.
    m_form->setGestureFlags(0);
    QCoreApplication::sendEvent(m_window, &out);
    QCoreApplication::sendEvent(m_window, &in);
    EXPECT_FALSE(m_watcher->hasRecognizer(QtQuickFormEventWatcher::kSwipeGestureType));
}

TEST(QuickGestureState, AStateKeptBesideTheGestureWinsOverQtsOwn) {
    QtSwipeGesture swipe;
    EXPECT_EQ(QtFormEventWatcherBase::gestureStateOf(&swipe), Qt::NoGesture);
    QtFormEventWatcherBase::setGestureState(&swipe, Qt::GestureFinished);
    EXPECT_EQ(QtFormEventWatcherBase::gestureStateOf(&swipe), Qt::GestureFinished);
    EXPECT_EQ(swipe.gestureType(), Qt::CustomGesture);
    swipe.setGestureType(static_cast<Qt::GestureType>(QtQuickFormEventWatcher::kSwipeGestureType));
    QGestureEvent event(QList<QGesture*>() << &swipe);
    EXPECT_EQ(QtFormEventWatcherBase::findGesture(
                  &event, static_cast<Qt::GestureType>(QtQuickFormEventWatcher::kSwipeGestureType)),
              &swipe);
    EXPECT_EQ(QtFormEventWatcherBase::findGesture(&event, Qt::TapAndHoldGesture), nullptr);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
