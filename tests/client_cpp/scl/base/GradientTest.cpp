#include <gtest/gtest.h>

#include <QtGui/QLinearGradient>
#include <QtWidgets/QWidget>

#include "scl/base/sclgradient.h"

#include "BaseTestUtil.h"

using Poker::scl::CLinearGradient;
using Poker::scl::CPoint;
using tvl::base::CStringUtf8;

TEST(Gradient, StyleSheetText) {
    CLinearGradient gradient(CPoint(0, 0), CPoint(0, 100));
    gradient.setColorAt(0xFFFF0000u, 1.0);  // blue, added first but placed last
    gradient.setColorAt(0xFF0000FFu, 0.0);
    EXPECT_EQ(CStringUtf8("qlineargradient(x1:0, y1:0, x2:0, y2:100, stop: 0 rgba( 255, 0, 0, 1 ), "
                          "stop: 1 rgba( 0, 0, 255, 1 ))"),
              gradient.toStyleSheet());
    CLinearGradient half(CPoint(-1, 2), CPoint(3, 4));
    half.setColorAt(0x80102030u, 0.25);
    EXPECT_EQ(CStringUtf8("stop: 0.25 rgba( 48, 32, 16, 0.5019607843137 )"), half.getStopsText());
    EXPECT_EQ(CStringUtf8(), CLinearGradient(CPoint(), CPoint()).getStopsText());
}

TEST(Gradient, AppliesToWidgetsOnlyWithStops) {
    QWidget widget;
    const QPalette before = widget.palette();
    CLinearGradient gradient(CPoint(0, 0), CPoint(10, 0));
    EXPECT_FALSE(gradient.applyTo(&widget));
    EXPECT_EQ(before, widget.palette());
    gradient.setColorAt(0xFF00FF00u, 0.5);
    EXPECT_TRUE(gradient.applyTo(&widget));
    const QBrush brush = widget.palette().brush(QPalette::Inactive, QPalette::Window);
    ASSERT_NE(nullptr, brush.gradient());
    EXPECT_EQ(QColor(0, 255, 0), brush.gradient()->stops().front().second);
    QObject notAWidget;
    EXPECT_TRUE(gradient.applyTo(&notAWidget));
}
