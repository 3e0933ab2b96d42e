// The Linux form-window layer: live resizing, fitted maximise, showing
// without activation and the attention requests.

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include "UiTestSupport.h"
#include "scl/private/QtFormEventWatcher.h"
#include "scl/private/platforms/linux/sclform_window.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {
namespace {

using test::waitFor;

class CResizableForm : public CWidgetForm {
public:
    explicit CResizableForm(bool resizable) {
        m_manualResize = resizable;
        m_originalSize = CSize(400, 300);
        createTopLevelForm(nullptr);
        qWidget()->resize(400, 300);
        qWidget()->show();
        QCoreApplication::processEvents();
    }
    bool beginUpdate(const CPosition& frame) override {
        ++begins;
        return CWidgetForm::beginUpdate(frame);
    }
    bool endUpdate(const CPosition& frame, bool changed) override {
        ++ends;
        return CWidgetForm::endUpdate(frame, changed);
    }
    bool formResizing(const CPosition& current, CPosition& proposed, int edge) override {
        ++steps;
        lastEdge = edge;
        if (keepWidth) proposed.width = current.width;
        return keepWidth;
    }
    CFormWindowDelegate* delegate() const {
        return static_cast<QtFormEventWatcherBase*>(m_eventWatcher)->windowDelegate();
    }
    int begins = 0;
    int ends = 0;
    int steps = 0;
    int lastEdge = 0;
    bool keepWidth = false;
};

TEST(FormWindow, ARunOfResizesIsOneLiveResize) {
    CResizableForm form(true);
    ASSERT_NE(nullptr, form.delegate());
    form.qWidget()->resize(420, 300);
    form.qWidget()->resize(440, 320);
    form.qWidget()->resize(460, 330);
    EXPECT_EQ(1, form.begins);
    EXPECT_EQ(3, form.steps);
    EXPECT_EQ(10, form.lastEdge);
    EXPECT_TRUE(form.delegate()->isInLiveResize());
    EXPECT_EQ(0, form.ends);
    ASSERT_TRUE(waitFor([&] { return form.ends == 1; }, 2000));
    EXPECT_FALSE(form.m_isUpdating);
}

TEST(FormWindow, TheFormMayCorrectEachStep) {
    CResizableForm form(true);
    form.keepWidth = true;
    form.qWidget()->resize(500, 300);
    // The correction reaches a shown window through the window system.
    EXPECT_TRUE(waitFor([&] { return form.qWidget()->width() == 400; }, 1000))
        << form.qWidget()->width() << " steps " << form.steps << " begins " << form.begins;
}

TEST(FormWindow, AFormWithoutManualResizeKeepsItsSize) {
    CResizableForm form(false);
    ASSERT_NE(nullptr, form.delegate());
    EXPECT_EQ(form.qWidget()->minimumSize(), form.qWidget()->maximumSize());
    EXPECT_FALSE(form.qWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);
    form.qWidget()->resize(600, 500);
    EXPECT_EQ(QSize(400, 300), form.qWidget()->size());
    EXPECT_EQ(0, form.begins);
}

TEST(FormWindow, MaximiseFitsTheDesignProportionsAndCentres) {
    CResizableForm form(true);
    const CPosition frame = form.getFramePosition();
    const CPosition client = form.getPosition();
    const int extraWidth = frame.width - client.width;
    const int extraHeight = frame.height - client.height;
    const CPosition fitted = form.delegate()->fittedMaximizedFrame(CPosition(0, 0, 1000 + extraWidth, 600 + extraHeight, 0, 0));
    // 1000 x 600 at 4:3 fits as 800 x 600, centred horizontally.
    EXPECT_EQ(800 + extraWidth, fitted.width);
    EXPECT_EQ(600 + extraHeight, fitted.height);
    EXPECT_EQ(100, fitted.x);
    EXPECT_EQ(0, fitted.y);
}

TEST(FormWindow, ShowWithoutActivatingMarksOnlyWhileTheApplicationIsActive) {
    QWidget widget;
    showWithoutActivating(nullptr, &widget, WindowingSubsystem::wsWidgets);
    EXPECT_EQ(QGuiApplication::applicationState() == Qt::ApplicationActive,
              widget.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(FormWindow, AttentionRequestsAreKeptAsAStack) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    requestUserAttention(&form, true, true);  // active: forget everything
    ASSERT_EQ(0, pendingAttentionRequests());
    requestUserAttention(&form, true, false);
    requestUserAttention(&form, true, false);
    EXPECT_EQ(2, pendingAttentionRequests());
    requestUserAttention(&form, false, false);
    EXPECT_EQ(1, pendingAttentionRequests());
    requestUserAttention(&form, true, true);
    EXPECT_EQ(0, pendingAttentionRequests());
    requestUserAttention(&form, false, false);  // nothing to cancel
    EXPECT_EQ(0, pendingAttentionRequests());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
