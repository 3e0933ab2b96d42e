// The pot background fitted in width to the pot caption and amount.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include <algorithm>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableGraphicsDataBase;
using Poker::scl::CPosition;

class TableQuickScenePotBackgroundTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        dealFlop();
    }
    void setBackground(int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        Poker::scl::CImageWithPoint background;
        background.setPixmap(QPixmap::fromImage(image));
        background.setPoint(Poker::scl::CPoint(300, 300));
        m_graphics->m_potBackground = background;
    }
    void placeTexts(bool fixedValueWidth) {
        CPosition caption(310, 302, 30, 12, 0, 0);
        caption.widthSet = true;
        caption.heightSet = true;
        m_graphics->tableText(CTableGraphicsDataBase::kPotLabel).setPosition(caption);
        CPosition value(345, 302, 60, 12, 0, 0);
        value.widthSet = fixedValueWidth;
        value.heightSet = true;
        m_graphics->tableText(CTableGraphicsDataBase::kPotValue).setPosition(value);
    }
};

TEST_F(TableQuickScenePotBackgroundTest, ALowBackgroundGetsEqualMarginsAroundThePotTexts) {
    setBackground(40, 10);
    placeTexts(false);
    m_scene->update();
    auto* background = m_scene->tableItemGroup()->findItem("potBgImage");
    auto* caption = m_scene->tableItemGroup()->findItem("potSizeCaptionText");
    auto* amount = m_scene->tableItemGroup()->findItem("potSizeText");
    ASSERT_NE(background, nullptr);
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(background->qItem()->x(), 300.0);
    EXPECT_EQ(background->qItem()->z(), 1998.0);
    EXPECT_NE(background->qItem()->width(), 40.0) << "fitted";
    // Equal margins: the texts sit as far from the right end as the first
    // one sits from the left end.
    const int leftMargin = 310 - 300;
    const double textsRight = amount->qItem()->x() + amount->qItem()->width();
    EXPECT_NEAR(300 + background->qItem()->width() - textsRight, leftMargin, 1.0);

    const std::uint64_t pictures = m_scene->loadedPictureCount();
    m_scene->update();
    EXPECT_EQ(m_scene->loadedPictureCount(), pictures) << "the fitted picture is kept";
}

TEST_F(TableQuickScenePotBackgroundTest, ATallBackgroundOrAFixedAmountWidthKeepsThePicture) {
    const struct {
        const char* what;
        int height;
        bool fixed;
    } kCases[] = {{"twice the caption's height", 24, false}, {"amount of fixed width", 10, true}};
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        setBackground(40, entry.height);
        placeTexts(entry.fixed);
        m_scene->update();
        auto* background = m_scene->tableItemGroup()->findItem("potBgImage");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->qItem()->width(), 40.0);
    }
}

}  // namespace
}  // namespace quickscenetest
