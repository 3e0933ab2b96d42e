// Swipes on a widget form: Qt's own gesture manager runs the swipe recognizer
// on the form's widget, and the form's gesture handler gets the swipe.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include "UiTestSupport.h"
#include "scl/private/QtFormEventWatcher.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {
namespace {

class CSwipeForm : public CWidgetForm {
public:
    void formSwipeGesture(const CPoint& start, int from, const CPoint& end, int direction, double, double) override {
        swipes.push_back({start.x, start.y, from, end.x, end.y, direction});
    }
    std::vector<std::vector<int>> swipes;
};

TEST(WidgetGesture, ADragWithTheLeftButtonIsASwipeOfTheForm) {
    CSwipeForm form;
    form.createTopLevelForm(nullptr);
    auto* widget = form.qWidget();
    widget->resize(400, 300);
    widget->show();
    form.setGestureFlags(1);
    auto* watcher = qobject_cast<QtFormEventWatcher*>(form.m_eventWatcher);
    ASSERT_NE(nullptr, watcher);
    watcher->grabSwipeGesture(true);
    struct Case {
        QPoint from;
        QPoint to;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{40, 150}, {200, 150}, {40, 150, 1, 200, 150, 2}},
        {{300, 100}, {140, 260}, {300, 100, 6, 140, 260, 9}},
    };
    for (const Case& c : cases) {
        form.swipes.clear();
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, c.from);
        const QPoint step = (c.to - c.from) / 2;
        QTest::mouseMove(widget, c.from + step, 10);
        QTest::mouseMove(widget, c.to, 10);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, c.to, 10);
        test::processEvents();
        ASSERT_EQ(1u, form.swipes.size());
        EXPECT_EQ(c.expected, form.swipes.front());
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker
