#include <gtest/gtest.h>

#include <QtCore/QRect>

#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"

using Poker::scl::CImageResize;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::CResizeInfo;
using Poker::scl::CSize;

TEST(Position, EdgesFollowTheAnchors) {
    struct Case {
        int x, width;
        unsigned anchor;
        int left, centerX, right;
    } cases[] = {
        {10, 5, 0, 10, 13, 15},  {10, 5, 1, 7, 10, 12},    {10, 4, 1, 8, 10, 12},  {10, 1, 1, 9, 10, 10},
        {100, 30, 2, 70, 85, 100}, {100, 30, 3, 70, 85, 100}, {0, -5, 1, 3, 0, -2},
    };
    for (const Case& c : cases) {
        const CPosition h(c.x, 0, c.width, 0, c.anchor, 0);
        EXPECT_EQ(c.left, h.left()) << c.x << "/" << c.width << "/" << c.anchor;
        EXPECT_EQ(c.centerX, h.centerX()) << c.x << "/" << c.width << "/" << c.anchor;
        EXPECT_EQ(c.right, h.right()) << c.x << "/" << c.width << "/" << c.anchor;
        // The vertical axis follows the same rules.
        const CPosition v(0, c.x, 0, c.width, 0, c.anchor);
        EXPECT_EQ(c.left, v.top());
        EXPECT_EQ(c.centerX, v.centerY());
        EXPECT_EQ(c.right, v.bottom());
    }
    const CPosition centred(10, 20, 5, 4, 1, 1);
    EXPECT_EQ(QRect(7, 18, 5, 4), centred.toQRect());
    EXPECT_EQ(CPoint(12, 22), centred.bottomRight());
    EXPECT_EQ(CPoint(10, 20), centred.center());
}

TEST(Position, MovesPutTheNamedEdgeOnTheValue) {
    CPosition p(0, 0, 5, 7, 1, 2);
    p.moveRight(200);
    EXPECT_EQ(198, p.x);
    EXPECT_EQ(200, p.right());
    for (unsigned anchor : {0u, 1u, 2u}) {
        CPosition q(3, 4, 9, 11, anchor, anchor);
        q.moveLeft(-4);
        EXPECT_EQ(-4, q.left());
        q.moveCenterX(50);
        EXPECT_EQ(50, q.centerX());
        q.moveTop(8);
        EXPECT_EQ(8, q.top());
        q.moveBottom(30);
        EXPECT_EQ(30, q.bottom());
        q.moveCenterY(-3);
        EXPECT_EQ(-3, q.centerY());
        EXPECT_EQ(CSize(9, 11), q.getSize());
    }
}

TEST(Position, ContainsExcludesTheRightAndBottomEdges) {
    const CPosition p(100, 10, 30, 10, 2, 0);
    EXPECT_TRUE(p.contains(CPoint(99, 12)));
    EXPECT_FALSE(p.contains(CPoint(100, 12)));
    EXPECT_TRUE(p.contains(CPoint(70, 10)));
    EXPECT_FALSE(p.contains(CPoint(69, 10)));
    EXPECT_FALSE(p.contains(CPoint(80, 20)));
}

TEST(Position, QRectRoundTripUsesQtsInclusiveEdges) {
    const CPosition p(QRect(QPoint(5, 6), QPoint(14, 9)), 2, 1);
    EXPECT_EQ(5, p.x);
    EXPECT_EQ(10, p.width);
    EXPECT_EQ(4, p.height);
    EXPECT_EQ(2u, p.hAnchor);
    EXPECT_EQ(QRect(5, 6, 10, 4), CPosition::fromQRect(QRect(5, 6, 10, 4)).toQRect());
}

TEST(Position, UnitedAndIntersected) {
    CPosition b(10, 10, 4, 4, 1, 1);
    b.widthSet = true;
    const CPosition united = CPosition().united(b);
    EXPECT_EQ(b, united);
    EXPECT_TRUE(united.widthSet);
    EXPECT_EQ(1u, united.hAnchor);

    const CPosition a(0, 0, 4, 4, 1, 1);
    const CPosition both = a.united(b);
    EXPECT_EQ(CPosition(-2, -2, 14, 14, 0, 0), both);
    EXPECT_FALSE(both.widthSet);

    const CPosition none = CPosition(0, 0, 5, 5).intersected(CPosition(10, 10, 5, 5));
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(CPosition(3, 3, 2, 2), CPosition(0, 0, 5, 5).intersected(CPosition(3, 3, 5, 5)));
}

TEST(Position, ScaledTruncatesOrRoundsAndEqualityIgnoresTheFlags) {
    const CPosition p(-3, 0, 5, 5, 1, 2);
    EXPECT_EQ(7, p.scaled(false, 1.5).width);
    EXPECT_EQ(8, p.scaled(true, 1.5).width);
    EXPECT_EQ(-1, p.scaled(false, 0.5).x);
    EXPECT_EQ(-2, p.scaled(true, 0.5).x);
    EXPECT_EQ(1u, p.scaled(true, 2).hAnchor);

    CPosition q = p;
    q.widthSet = true;
    q.heightSet = true;
    EXPECT_EQ(p, q);
    q.vAnchor = 0;
    EXPECT_NE(p, q);
}

TEST(ResizeInfo, CoordinatesFollowTheirModes) {
    const CSize original(1000, 500);
    struct Case {
        std::uint32_t mode;
        CSize current;
        int expected;
    } cases[] = {
        {CResizeInfo::rmDelta, CSize(1100, 500), 800},
        {CResizeInfo::rmProportional, CSize(2000, 500), 1400},
        {CResizeInfo::rmFixed, CSize(2000, 500), 700},
    };
    for (const Case& c : cases) {
        const CImageResize map(original, c.current, CResizeInfo(c.mode, 0, 0, 0));
        EXPECT_EQ(c.expected, map.scaleX(700)) << c.mode;
    }
    EXPECT_EQ(CResizeInfo::rmProportional, CResizeInfo::modeFromText("K"));
    EXPECT_EQ(CResizeInfo::rmDelta, CResizeInfo::modeFromText("D"));
    EXPECT_EQ(CResizeInfo::rmFixed, CResizeInfo::modeFromText("k"));
}

TEST(ResizeInfo, SaveProportionsUsesTheSmallerRatio) {
    CResizeInfo rule(2, 2, 2, 2);
    rule.m_saveProportions = true;
    const CImageResize map(CSize(100, 100), CSize(200, 150), rule);
    EXPECT_EQ(150, map.scaleWidth(100));
    EXPECT_EQ(200, map.scaleX(100));
    rule.m_scalePosOnProportionalResizing = true;
    const CImageResize both(CSize(100, 100), CSize(200, 150), rule);
    EXPECT_EQ(150, both.scaleX(100));
}

TEST(ResizeInfo, FullWidthSnapsAndPositiveSizesStayVisible) {
    // 3 * (7 / 3) in single precision truncates to 6: a full-width control
    // one pixel short is snapped to the window's width.
    const CImageResize map(CSize(3, 3), CSize(7, 7), CResizeInfo(0, 0, 2, 2));
    EXPECT_EQ(7, map.scaleWidth(3));
    const CImageResize shrink(CSize(1000, 1000), CSize(10, 10), CResizeInfo(0, 0, 2, 2));
    EXPECT_EQ(1, shrink.scaleWidth(5));
    EXPECT_EQ(0, shrink.scaleWidth(0));
    EXPECT_EQ(1, shrink.scaleHeight(50));
}

TEST(ResizeInfo, ScalingTableChoosesTheFactorByRatio) {
    CResizeInfo rule;
    rule.addScaling(1.5f, 0.9f);
    rule.addScaling(0.5f, 1.1f);
    struct Case {
        float ratio, factor;
    } cases[] = {{2.0f, 0.9f}, {1.2f, 1.1f}, {0.4f, 1.1f}, {0.6f, 0.9f}, {1.0f, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.factor, rule.scalingFactor(c.ratio)) << c.ratio;
    rule.addScaling(1.5f, 0.5f);
    ASSERT_EQ(2u, rule.m_scaling.size());
    EXPECT_FLOAT_EQ(0.5f, rule.scalingFactor(3.0f));
    EXPECT_EQ(200, rule.scaleProportional(100, 4.0f));
    EXPECT_EQ(100, rule.scaleByDelta(100, 100));  // w = 200, ratio 2 -> factor 0.5
}

TEST(ResizeInfo, RoundingOnlyForSkinRules) {
    CResizeInfo truncating;
    EXPECT_EQ(2, truncating.scaleProportional(5, 0.5f));
    EXPECT_EQ(-2, truncating.scaleProportional(-5, 0.5f));
    CResizeInfo rounding;
    rounding.m_round = true;
    EXPECT_EQ(3, rounding.scaleProportional(5, 0.5f));
    EXPECT_EQ(-3, rounding.scaleProportional(-5, 0.5f));
}

TEST(ResizeInfo, FontSizesFollowOnlyProportionalHeights) {
    CResizeInfo rule(0, 0, 0, 2);
    rule.addScaling(1.5f, 0.1f);
    rule.m_round = true;
    const CImageResize map(CSize(100, 100), CSize(300, 250), rule);
    EXPECT_DOUBLE_EQ(25.0, map.scaleFontSize(10.0));
    rule.m_saveProportions = true;
    EXPECT_DOUBLE_EQ(25.0, CImageResize(CSize(100, 100), CSize(300, 250), rule).scaleFontSize(10.0));
    EXPECT_DOUBLE_EQ(20.0, CImageResize(CSize(100, 100), CSize(200, 250), rule).scaleFontSize(10.0));
    const CImageResize fixed(CSize(100, 100), CSize(300, 250), CResizeInfo(2, 2, 2, 1));
    EXPECT_DOUBLE_EQ(10.0, fixed.scaleFontSize(10.0));
    const CImageResize tiny(CSize(100, 100), CSize(100, 0), CResizeInfo(0, 0, 0, 2));
    EXPECT_DOUBLE_EQ(1.0, tiny.scaleFontSize(10.0));
}

TEST(ResizeInfo, ScalePositionKeepsAnchorsAndFlags) {
    CPosition p(10, 20, 30, 40, 1, 2);
    p.widthSet = true;
    const CImageResize map(CSize(100, 100), CSize(200, 300), CResizeInfo(2, 1, 2, 1));
    map.scalePosition(p);
    EXPECT_EQ(CPosition(20, 220, 60, 240, 1, 2), p);
    EXPECT_TRUE(p.widthSet);
}
