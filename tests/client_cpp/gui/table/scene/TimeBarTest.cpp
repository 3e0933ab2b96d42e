// Turn time bars: the seconds text, the straight bar cut from the right and
// the rounded bar's sweep.

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TimeBar.h"

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using scenetest::pixelAt;
using scenetest::solid;
using skintest::str;

namespace {

class TimeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.writeSkin("skins/table/base");
        m_tree.write("skins/table/base/strings.txt", "dlg.table.tablegraphics.player.turn-seconds:=%1 s\n");
        m_skin.SetSkinPath(m_tree.path("skins/table/base"));
    }
    skintest::CContentTree m_tree;
    CTableSkinsManager m_skin{0, false};
};

TEST_F(TimeBarTest, SecondsText) {
    CSkinLSImpl texts(&m_skin);
    EXPECT_EQ(str(CTimeBar::secondsText(texts, 59999)), "59 s");
    EXPECT_EQ(str(CTimeBar::secondsText(texts, 60000)), "1:00");
    EXPECT_EQ(str(CTimeBar::secondsText(texts, 125000)), "2:05");
}

TEST(TimeBarWidthTest, RemainingProductsDoNotOverflow) {
    EXPECT_EQ(CTimeBar::remainingWidth(100, 2500, 10000), 25);
    EXPECT_EQ(CTimeBar::remainingWidth(100, 0, 10000), 0);
    // 3000 x 2,000,000 is beyond 32 bits.
    EXPECT_EQ(CTimeBar::remainingWidth(3000, 2000000, 4000000), 1500);
    EXPECT_EQ(CTimeBar::remainingWidth(100, 5, 0), 0);
}

TEST_F(TimeBarTest, StraightBarShortensFromTheRight) {
    CSkinLSImpl texts(&m_skin);
    CTimeBar bar;
    bar.barImages.loadImage(solid(100, 10), 1, 1);
    bar.barPos = CPosition(20, 30, 0, 0, 0, 0);
    bar.remaining = 2500;
    bar.total = 10000;
    bar.showText = true;
    Poker::scl::CImageWithPoint image, plate;
    Poker::scl::CGraphicsText text;
    bar.draw(texts, image, text, plate);
    EXPECT_EQ(image.getPoint(), Poker::scl::CPoint(20, 30));
    EXPECT_EQ(image.width(), 100);
    EXPECT_EQ(pixelAt(image, 24, 5), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, 26, 5).alpha(), 0);
    tvl::base::CStringUtf8 shown;
    text.getText(shown);
    EXPECT_EQ(str(shown), "2 s");

    bar.remaining = 20000;
    bar.draw(texts, image, text, plate);
    EXPECT_EQ(pixelAt(image, 99, 5), QColor(Qt::red));
}

TEST_F(TimeBarTest, RoundedBar) {
    EXPECT_EQ(CRoundedTimeBar(-5, 0, 0).range(), 360);
    EXPECT_EQ(CRoundedTimeBar(400, 0, 0).range(), 360);

    CRoundedTimeBar bar(360, 270, 30);
    bar.total = 36000;
    bar.remaining = 36000 - 5900;  // 59 degrees elapsed
    EXPECT_DOUBLE_EQ(bar.elapsedAngle(), 30);

    CRoundedTimeBar quarter(360, 270, 0);
    QImage twoRows(40, 80, QImage::Format_ARGB32);
    twoRows.fill(Qt::red);
    for (int y = 40; y < 80; ++y) {
        for (int x = 0; x < 40; ++x) twoRows.setPixel(x, y, qRgb(0, 0, 255));
    }
    CImage picture;
    picture.setPixmap(QPixmap::fromImage(twoRows));
    quarter.barImages.loadImage(picture, 1, 2);
    quarter.total = 40000;
    quarter.remaining = 30000;
    quarter.warningDivisor = 6;
    CSkinLSImpl texts(&m_skin);
    Poker::scl::CImageWithPoint image, plate;
    Poker::scl::CGraphicsText text;
    quarter.draw(texts, image, text, plate);
    ASSERT_EQ(image.width(), 40);
    // From the top centre clockwise to the right middle is empty, the
    // top-right corner with it; the rest shows.
    EXPECT_EQ(pixelAt(image, 36, 3).alpha(), 0);
    EXPECT_EQ(pixelAt(image, 5, 5), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, 30, 35), QColor(Qt::red));

    quarter.remaining = 6000;  // at most total / 6: the warning picture
    quarter.draw(texts, image, text, plate);
    EXPECT_EQ(pixelAt(image, 10, 2), QColor(Qt::blue));
    EXPECT_EQ(pixelAt(image, 5, 35).alpha(), 0);

    quarter.total = 0;
    quarter.draw(texts, image, text, plate);
    EXPECT_TRUE(image.isNull());
}

}  // namespace
