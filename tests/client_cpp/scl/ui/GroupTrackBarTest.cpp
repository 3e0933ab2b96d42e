// Button groups over skinned buttons, and the slider.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QSlider>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/sclbuttonsgroup.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/scltrackbar.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CTabsForm : public CWidgetForm, public IButtonEvents, public ITrackBarEvents {
public:
    CTabsForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(400, 200);
        qWidget()->show();
        for (int i = 0; i < 4; ++i) {
            buttons.emplace_back(IButton::createInstance(WindowingSubsystem::wsWidgets, this));
            CPosition position(10 + 50 * i, 10, 40, 20, 0, 0);
            position.widthSet = position.heightSet = true;
            buttons.back()->applySkin(this, position, CStringUtf8("tab"), CFont(), 0x2 | 0x4 | 0x8, 100 + i);
        }
    }
    void buttonClicked(IButton*) override {}
    void trackBarChanged(ITrackBar*, std::int32_t value) override { values.push_back(value); }
    void trackBarReleased(ITrackBar*) override { ++releases; }

    std::vector<std::unique_ptr<IButton>> buttons;
    std::vector<int> values;
    int releases = 0;
};

TEST(ButtonsGroup, PushCheckAndReset) {
    CTabsForm form;
    IButton* a = form.buttons[0].get();
    IButton* b = form.buttons[1].get();
    IButton* c = form.buttons[2].get();
    CButtonsGroup group;
    group.add(a, b, c, static_cast<IButton*>(nullptr));
    EXPECT_EQ(3u, group.count());
    EXPECT_EQ(-1, group.pushedButtonDlgCtlId());
    group.push(b);
    group.check(a, true);
    EXPECT_EQ(b, group.pushedButton());
    EXPECT_EQ(0x8u, CTRL(*b).m_flags);  // bits 0x2 and 0x4 cleared while latched
    group.push(c);
    EXPECT_EQ(c, group.pushedButton());
    EXPECT_FALSE(b->isPushed());
    EXPECT_EQ(0x2u | 0x4u | 0x8u, CTRL(*b).m_flags);
    EXPECT_TRUE(a->isPushed());
    EXPECT_EQ(std::vector<int>{0}, group.checkedIndexes());
    EXPECT_EQ(std::vector<int>{100}, group.checkedDlgCtlIds());
    // The pushed button cannot be checked.
    group.check(c, true);
    EXPECT_TRUE(group.checkedIndexes() == std::vector<int>{0});
    EXPECT_TRUE(group.isPushedByDlgCtlId(100));
    group.reset();
    for (IButton* button : {a, b, c}) {
        EXPECT_FALSE(button->isPushed());
        EXPECT_EQ(0x2u | 0x4u | 0x8u, CTRL(*button).m_flags);
    }
    EXPECT_THROW(group.pushByIdx(3), tvl::base::ELogicError);
    EXPECT_THROW(group.add(nullptr), tvl::base::ELogicError);
}

TEST(ButtonsGroup, DeadButtonsAreSkippedButStillFound) {
    CTabsForm form;
    CButtonsGroup group;
    group.add(form.buttons[0].get(), form.buttons[1].get(), static_cast<IButton*>(nullptr));
    WIN(*form.buttons[0]).destroy();
    group.pushByIdx(0);
    EXPECT_EQ(nullptr, group.pushedButton());
    EXPECT_EQ(0, group.buttonIndex(form.buttons[0].get()));
    EXPECT_EQ(-1, group.buttonWithDlgCtlIdIndex(100));
    group.pushByDlgCtlId(101);
    EXPECT_EQ(1, group.pushedButtonIndex());
}

TEST(ButtonsGroup, MostLeftTabIgnoresDisabledButtonsAndKeepsTheFirstOfEqualOnes) {
    CTabsForm form;
    CButtonsGroup group;
    for (auto& button : form.buttons) group.add(button.get(), static_cast<IButton*>(nullptr));
    CPosition sameLeft(60, 40, 40, 20, 0, 0);
    sameLeft.widthSet = sameLeft.heightSet = true;
    CTRL(*form.buttons[3]).setPosition(sameLeft);  // same left edge as button 1
    WIN(*form.buttons[0]).setEnabled(false);
    EXPECT_EQ(form.buttons[1].get(), group.mostLeftTabButton());
    group.enableWindow(false);
    EXPECT_EQ(nullptr, group.mostLeftTabButton());
}

TEST(TrackBar, UserChangesAreReportedSettersAreNot) {
    CTabsForm form;
    std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(WindowingSubsystem::wsWidgets, &form));
    EXPECT_EQ(nullptr, ITrackBar::createInstance(static_cast<WindowingSubsystem>(2), &form));
    CPosition position(10, 50, 200, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    bar->applySkin(&form, position, test::makeStrip(200, 24, 1), test::makeStrip(20, 20, 2), 0x8, 30);
    EXPECT_EQ(2, bar->m_thumbImages.rows());
    EXPECT_EQ(20, bar->m_thumbImages.cellHeight());
    bar->setMaximum(1000);
    bar->setValue(750);
    EXPECT_TRUE(form.values.empty());
    auto* slider = qobject_cast<QSlider*>(WIN(*bar).qObject());
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(1u, form.values.size());
    EXPECT_EQ(751, form.values[0]);
    // A click on the groove moves by a page, it does not jump to the click.
    bar->setPageStep(100);
    const int before = bar->getValue();
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, QPoint(5, 12));
    EXPECT_EQ(before - 100, bar->getValue());
    // Range and value survive a second skin.
    bar->setValue(750);
    bar->applySkin(&form, position, 0x8, 30);
    EXPECT_EQ(1000, bar->getMaximum());
    EXPECT_EQ(750, bar->getValue());
    EXPECT_EQ(100, bar->getPageStep());
    bar->setSliderDown(true);
    EXPECT_TRUE(CTRL(*bar).hitTest() & htPressed);
    EXPECT_TRUE(WIN(*bar).getStyleSheet().startsWith(CStringUtf8("QSlider::groove:horizontal")));
}

TEST(TrackBar, FirstObjectKeepsItsDefaultsAndNativeLookHasNoSheet) {
    CTabsForm form;
    std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(WindowingSubsystem::wsWidgets, &form));
    CPosition position(10, 50, 200, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    bar->applySkin(&form, position, 0, 30);
    EXPECT_EQ(99, bar->getMaximum());
    EXPECT_TRUE(WIN(*bar).getStyleSheet().empty());
    EXPECT_TRUE(CTRL(*bar).m_defaultDrawing);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
