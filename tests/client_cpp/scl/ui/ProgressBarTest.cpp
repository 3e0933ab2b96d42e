// The progress bar on the widget back end, and the size that image-drawn
// range controls take from their pictures.

#include <gtest/gtest.h>

#include <QtWidgets/QProgressBar>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclprogressbar.h"
#include "scl/ui/widgets/scltrackbar.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(300, 100);
        m_form.qWidget()->show();
    }
    std::unique_ptr<IProgressBar> makeBar(int orientation, int width, int height, bool skinned) {
        std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(WindowingSubsystem::wsWidgets, orientation));
        if (skinned) bar->m_images.loadImage(test::makeStrip(width, height, 2), 1, 2);
        CPosition position(0, 0, width, height, 0, 0);
        position.widthSet = position.heightSet = true;
        bar->applySkin(&m_form, position, CFont(), 0, 5);
        return bar;
    }
    CWidgetForm m_form;
};

TEST_F(CBarTest, NewBarStartsAtZeroOfAHundredWithItsCaptionHidden) {
    auto bar = makeBar(1, 101, 10, true);
    EXPECT_EQ(0, bar->getMinimum());
    EXPECT_EQ(100, bar->getMaximum());
    EXPECT_EQ(0, bar->getValue());
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(2, IProgressBar::getImageCount(0));
    EXPECT_EQ(1, IProgressBar::getImageCount(0x4000));
}

TEST_F(CBarTest, ReskinningKeepsRangeValueAndCaption) {
    auto bar = makeBar(1, 101, 10, true);
    bar->setMaximum(500);
    bar->setValue(250);
    bar->setTextVisible(true);
    CPosition position(0, 0, 101, 10, 0, 0);
    position.widthSet = position.heightSet = true;
    bar->applySkin(&m_form, position, CFont(), 0, 5);
    EXPECT_EQ(500, bar->getMaximum());
    EXPECT_EQ(250, bar->getValue());
    EXPECT_TRUE(bar->isTextVisible());
}

TEST_F(CBarTest, FillIsCroppedToTheValue) {
    auto bar = makeBar(1, 101, 10, true);
    auto* widget = qobject_cast<QtCustomProgressBar*>(WIN(*bar).qObject());
    bar->setMaximum(200);
    bar->setValue(50);
    // trunc(0.25 x 101) = 25 pixels: x 0 to 24.
    EXPECT_EQ(QRect(0, 0, 25, 10), widget->filledRect());
    const QImage image = widget->grab().toImage();
    EXPECT_EQ(test::stripColour(1), image.pixelColor(24, 5));
    EXPECT_EQ(test::stripColour(0), image.pixelColor(25, 5));
    bar->setValue(200);
    EXPECT_EQ(101, widget->filledRect().width());
    bar->setValue(0);
    EXPECT_TRUE(widget->filledRect().isEmpty());
}

TEST_F(CBarTest, EqualBoundsGiveAnEmptyFill) {
    struct {
        int minimum;
        int maximum;
        int value;
        int length;
    } const cases[] = {{10, 10, 10, 0}, {0, 100, 150, 101}, {0, 100, -5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.length, IProgressBar::filledLength(c.minimum, c.maximum, c.value, 101));
    }
    auto bar = makeBar(1, 101, 10, true);
    bar->setMinimum(10);
    bar->setMaximum(10);
    bar->setValue(10);
    auto* widget = qobject_cast<QtCustomProgressBar*>(WIN(*bar).qObject());
    EXPECT_TRUE(widget->filledRect().isEmpty());
    EXPECT_FALSE(widget->grab().isNull());
}

TEST_F(CBarTest, VerticalBarFillsFromTheTop) {
    for (int orientation : {2, 7}) {
        auto bar = makeBar(orientation, 10, 100, true);
        auto* widget = qobject_cast<QtCustomProgressBar*>(WIN(*bar).qObject());
        EXPECT_EQ(Qt::Vertical, widget->orientation());
        bar->setValue(50);
        EXPECT_EQ(QRect(0, 0, 10, 50), widget->filledRect());
    }
}

TEST_F(CBarTest, CaptionFollowsTheFormat) {
    auto bar = makeBar(1, 101, 10, false);
    bar->setValue(42);
    EXPECT_EQ(CStringUtf8("42%"), bar->captionText());
    bar->setTextFormat(CStringUtf8("%1 of 10"));
    bar->setValue(3);
    EXPECT_EQ(CStringUtf8("3 of 10"), bar->captionText());
    bar->setTextFormat(CStringUtf8("done 100%%"));
    EXPECT_EQ(CStringUtf8("done 100%"), bar->captionText());
}

namespace detail_progressbartest {
class CNoTrackBarEvents : public ITrackBarEvents {
public:
    void trackBarChanged(ITrackBar*, std::int32_t) override {}
};
}  // namespace detail_progressbartest

// A bar keeps the sides its position sets and takes the others from its
// picture; a track bar always takes its picture's size; a control without
// pictures is as big as its position.
TEST_F(CBarTest, ImageDrawnControlsTakeTheirSizeFromTheirPicture) {
    detail_progressbartest::CNoTrackBarEvents events;
    std::unique_ptr<ITrackBar> track(ITrackBar::createInstance(WindowingSubsystem::wsWidgets, &events));
    track->m_images.loadImage(test::makeStrip(60, 12, 1), 1, 1);
    CPosition position(0, 0, 90, 30, 0, 0);
    position.widthSet = true;
    track->applySkin(&m_form, position, 0, 6);
    CSize trackSize(7, 9);
    ASSERT_TRUE(CTRL(*track).getControlSize(trackSize));
    EXPECT_EQ(CSize(60, 12), trackSize);

    struct {
        bool widthSet;
        bool heightSet;
        CSize expected;
    } const cases[] = {
        {false, false, CSize(101, 10)},
        {true, false, CSize(7, 10)},
        {false, true, CSize(101, 9)},
        {true, true, CSize(7, 9)},
    };
    auto bar = makeBar(1, 101, 10, true);
    for (const auto& c : cases) {
        CTRL(*bar).m_position.widthSet = c.widthSet;
        CTRL(*bar).m_position.heightSet = c.heightSet;
        CSize size(7, 9);
        ASSERT_TRUE(CTRL(*bar).getControlSize(size));
        EXPECT_EQ(c.expected, size) << c.widthSet << c.heightSet;
    }

    auto plain = makeBar(1, 80, 16, false);
    CSize plainSize(7, 9);
    ASSERT_TRUE(CTRL(*plain).getControlSize(plainSize));
    EXPECT_EQ(CSize(80, 16), plainSize);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
