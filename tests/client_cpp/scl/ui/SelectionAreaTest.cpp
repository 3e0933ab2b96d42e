// The selection area over a target control, driven by mouse and keyboard.

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/istatic.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclselectionarea.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

CPosition fixed(int x, int y, int width, int height) {
    CPosition position(x, y, width, height, 0, 0);
    position.widthSet = position.heightSet = true;
    return position;
}

struct CRecordingSink : ISelectionAreaEvents {
    void selectionAreaChanged(CSelectionArea*, const CPosition& selection) override {
        ++calls;
        last = selection;
    }
    int calls = 0;
    CPosition last;
};

class CSelectionAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(400, 300);
        m_form.qWidget()->show();
    }
    // A target label at (50, 40) and an area over it.
    QtSelectionArea* makeArea(int width, int height, const CSize& minimum) {
        m_target.reset(IStatic::createInstance(WindowingSubsystem::wsWidgets));
        m_target->applySkin(&m_form, fixed(50, 40, width, height), CStringUtf8(), CFont(), 0, 1);
        m_area = std::make_unique<CSelectionArea>(CTRL(m_target.get()), &m_sink);
        m_area->setMinimumSelectionSize(minimum);
        m_area->create(&m_form, CStringUtf8(), CFont(), 0, 2);
        return qobject_cast<QtSelectionArea*>(m_area->qObject());
    }
    static void drag(QWidget* widget, QPoint from, QPoint to) {
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    }
    static void hover(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
    }

    CWidgetForm m_form;
    std::unique_ptr<IStatic> m_target;
    std::unique_ptr<CSelectionArea> m_area;
    CRecordingSink m_sink;
};

TEST_F(CSelectionAreaTest, CoversTheTargetWithAMarginAndSelectsAllOfIt) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    ASSERT_NE(nullptr, widget);
    EXPECT_EQ(QRect(48, 38, 104, 104), widget->geometry());
    EXPECT_EQ(CPosition(2, 2, 100, 100), m_area->getSelection());
    EXPECT_EQ(CPosition(0, 0, 104, 104), m_area->getFrameRect());
    EXPECT_EQ(Qt::StrongFocus, widget->focusPolicy());
    EXPECT_TRUE(widget->testAttribute(Qt::WA_MouseTracking));
}

TEST_F(CSelectionAreaTest, SquareMaximumFrameIsCentredInAWideTarget) {
    makeArea(200, 100, CSize(30, 30));
    EXPECT_TRUE(m_area->isSquareAspect());
    const CPosition maximum = m_area->getMaximumFrame();
    EXPECT_EQ(CPosition(50, 0, 104, 104), maximum);
    EXPECT_EQ(CPosition(52, 2, 100, 100), m_area->getSelection());
    // Without a minimum size the aspect is the target's own.
    m_area->setMinimumSelectionSize(CSize());
    EXPECT_FALSE(m_area->isSquareAspect());
    EXPECT_DOUBLE_EQ(2.0, m_area->aspectRatio());
    EXPECT_EQ(CPosition(0, 0, 204, 104), m_area->getMaximumFrame());
}

TEST_F(CSelectionAreaTest, DraggingTheLeftEdgeStopsAtTheMinimumAndKeepsItSquare) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    drag(widget, QPoint(1, 50), QPoint(71, 50));
    EXPECT_EQ(CPosition(62, 2, 40, 40), m_area->getSelection());
    EXPECT_EQ(1, m_sink.calls);
    EXPECT_EQ(m_area->getSelection(), m_sink.last);
    EXPECT_FALSE(widget->isDragging());
}

TEST_F(CSelectionAreaTest, DraggingTheInsideMovesTheFrameWithinTheBounds) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    drag(widget, QPoint(100, 100), QPoint(60, 60));  // bottom-right corner: shrink to 60
    EXPECT_EQ(CPosition(2, 2, 60, 60), m_area->getSelection());
    drag(widget, QPoint(30, 30), QPoint(500, 10));  // inside: far right and up
    EXPECT_EQ(CPosition(42, 2, 60, 60), m_area->getSelection());
    EXPECT_EQ(2, m_sink.calls);
}

TEST_F(CSelectionAreaTest, KeysMoveTheFrameByTheirStepsAndNeverBeyondTheBounds) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    drag(widget, QPoint(100, 100), QPoint(60, 60));
    const int before = m_sink.calls;
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CPosition expected;
    };
    const Case cases[] = {
        {Qt::Key_End, Qt::NoModifier, CPosition(42, 42, 60, 60)},
        {Qt::Key_Left, Qt::ControlModifier, CPosition(32, 42, 60, 60)},
        {Qt::Key_Up, Qt::NoModifier, CPosition(32, 41, 60, 60)},
        {Qt::Key_PageUp, Qt::ControlModifier, CPosition(32, 2, 60, 60)},  // -100 stops at the top
        {Qt::Key_PageDown, Qt::NoModifier, CPosition(32, 12, 60, 60)},
        {Qt::Key_Right, Qt::NoModifier, CPosition(33, 12, 60, 60)},
        {Qt::Key_Home, Qt::NoModifier, CPosition(2, 2, 60, 60)},
        {Qt::Key_Home, Qt::NoModifier, CPosition(2, 2, 60, 60)},  // unchanged, still reported
    };
    for (const Case& c : cases) {
        QTest::keyClick(widget, c.key, c.modifiers);
        EXPECT_EQ(c.expected, m_area->getSelection()) << c.key;
    }
    EXPECT_EQ(before + 8, m_sink.calls);
    QTest::keyClick(widget, Qt::Key_A);  // not a move key
    EXPECT_EQ(before + 8, m_sink.calls);
}

TEST_F(CSelectionAreaTest, HitPartsGiveTheirCursorsAndAPressOutsideStartsNoDrag) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    struct Case {
        QPoint at;
        int part;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {{0, 0}, QtSelectionArea::pTopLeft, Qt::SizeFDiagCursor},
        {{103, 103}, QtSelectionArea::pBottomRight, Qt::SizeFDiagCursor},
        {{4, 99}, QtSelectionArea::pBottomLeft, Qt::SizeBDiagCursor},
        {{99, 4}, QtSelectionArea::pTopRight, Qt::SizeBDiagCursor},
        {{0, 5}, QtSelectionArea::pLeft, Qt::SizeHorCursor},
        {{103, 50}, QtSelectionArea::pRight, Qt::SizeHorCursor},
        {{50, 4}, QtSelectionArea::pTop, Qt::SizeVerCursor},
        {{50, 100}, QtSelectionArea::pBottom, Qt::SizeVerCursor},
        {{5, 5}, QtSelectionArea::pInside, Qt::SizeAllCursor},
    };
    for (const Case& c : cases) {
        hover(widget, c.at);
        EXPECT_EQ(c.part, widget->currentPart()) << c.at.x() << "," << c.at.y();
        EXPECT_TRUE(widget->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(c.cursor, widget->cursor().shape());
    }
    // Shrink the selection so that there is an outside, then press there.
    drag(widget, QPoint(100, 100), QPoint(60, 60));
    const int calls = m_sink.calls;
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
    EXPECT_EQ(QtSelectionArea::pNone, widget->currentPart());
    EXPECT_FALSE(widget->isDragging());
    EXPECT_FALSE(widget->testAttribute(Qt::WA_SetCursor));
    hover(widget, QPoint(95, 95));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(95, 95));
    EXPECT_EQ(calls, m_sink.calls);
}

TEST_F(CSelectionAreaTest, EveryMoveWhileDraggingReportsEvenWithoutChange) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    for (int i = 0; i < 3; ++i) hover(widget, QPoint(60 + i, 50));  // full selection: cannot move
    EXPECT_EQ(3, m_sink.calls);
    EXPECT_EQ(CPosition(2, 2, 100, 100), m_sink.last);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(62, 50));
}

TEST_F(CSelectionAreaTest, DashOffsetCyclesThroughTheDashPattern) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    EXPECT_EQ(100, widget->timer()->interval());
    EXPECT_TRUE(widget->timer()->isActive());
    std::vector<double> offsets;
    for (int i = 0; i < 7; ++i) {
        QMetaObject::invokeMethod(widget, "onTimerFired", Qt::DirectConnection);
        offsets.push_back(widget->framePen().dashOffset());
    }
    EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 0, 1}), offsets);
}

TEST_F(CSelectionAreaTest, SelectionOverAPictureIsRelativeToThePictureAndWithoutTargetItAsserts) {
    m_target.reset(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    m_target->m_images.loadImage(test::makeStrip(50, 100, 1), 1, 1);
    m_target->setKeepAspectRatio(true);
    m_target->applySkin(&m_form, fixed(50, 40, 200, 100), CStringUtf8(), CFont(), 0, 1);
    CSelectionArea area(CTRL(m_target.get()), nullptr);
    area.create(&m_form, CStringUtf8(), CFont(), 0, 2);
    // The picture (50 x 100 kept in aspect) sits at x 75 inside the 200-wide target.
    EXPECT_EQ(CPosition(125, 40, 50, 100), area.targetRect());
    const CPosition selection = area.getSelection();
    EXPECT_EQ(CPosition(2, 2, 50, 100), selection);

    CSelectionArea orphan(nullptr, nullptr);
    EXPECT_THROW(orphan.create(&m_form, CStringUtf8(), CFont(), 0, 3), tvl::base::ELogicError);
}

TEST_F(CSelectionAreaTest, TextWrapsOnLineFeedsAndIsKeptAcrossARecreation) {
    QtSelectionArea* widget = makeArea(100, 100, CSize(40, 40));
    m_area->setText(CStringUtf8("one\ntwo"));
    EXPECT_TRUE(widget->wordWrap());
    EXPECT_EQ(QString("one\ntwo"), widget->text());
    EXPECT_EQ(CStringUtf8("one\ntwo"), m_area->getText());
    m_area->create(&m_form, CStringUtf8(), CFont(), 0, 2);
    widget = qobject_cast<QtSelectionArea*>(m_area->qObject());
    EXPECT_TRUE(widget->wordWrap());
    m_area->setText(CStringUtf8("single"));
    EXPECT_FALSE(widget->wordWrap());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
