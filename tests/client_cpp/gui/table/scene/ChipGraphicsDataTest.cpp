// Chip stacks: splitting amounts into columns, the size and layout of the
// rendered picture, the three-slice stretch and the multi-pot group.

#include <gtest/gtest.h>

#include <limits>

#include "SceneTestSupport.h"
#include "gui/table/scene/ChipGraphicsData.h"
#include "tvl/Core/Exception.h"

using namespace Poker::gui;
using Poker::scl::CImage;
using scenetest::pixelAt;
using scenetest::solid;

namespace {

struct CSplitCase {
    std::int64_t funds;
    std::uint32_t money;
    std::vector<std::vector<std::int64_t>> columns;  // each bottom to top
};

TEST(ChipSplitTest, AmountsBecomeColumnsSmallestAtTheBottom) {
    const std::vector<CSplitCase> cases = {
        {0, 'R', {}},
        {-5, 'R', {}},
        {1, 'R', {{1}}},
        {99, 'R', {{1, 1, 1, 1, 5, 5, 5, 5, 25, 50}}},
        {1234, 'R', {{1, 1, 1, 1, 5, 25, 100, 100, 500, 500}}},
        {250000, 'R', {{50000, 100000, 100000}}},
        {7, 'T', {{100, 100, 500}}},
    };
    for (const CSplitCase& c : cases) {
        chips::CColumns columns;
        chips::splitToColumns(columns, c.funds, c.money);
        EXPECT_EQ(columns, c.columns) << "funds " << c.funds;
    }
}

TEST(ChipSplitTest, ColumnsTooTallToJoinStaySideBySide) {
    chips::CColumns columns;
    chips::splitToColumns(columns, 1000LL * 100000000LL + 10000000LL, 'R');
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].size(), 1000u);
    EXPECT_EQ(columns[0].front(), 100000000);
    EXPECT_EQ(columns[1], std::vector<std::int64_t>{10000000});
}

TEST(ChipSplitTest, HugeAmountsAreCappedPerColumn) {
    // Without the cap this amount asks for about 92 billion chips.
    chips::CColumns columns;
    chips::splitToColumns(columns, std::numeric_limits<std::int64_t>::max(), 'R');
    ASSERT_FALSE(columns.empty());
    for (const auto& column : columns) EXPECT_LE(column.size(), chips::kMaxChipsPerColumn);
    chips::splitToColumns(columns, std::numeric_limits<std::int64_t>::max(), 'T');
    for (const auto& column : columns) EXPECT_LE(column.size(), chips::kMaxChipsPerColumn);
}

TEST(ChipSplitTest, JoinAndTallestColumn) {
    chips::CColumns columns = {{1, 1}, {5}, {25, 25, 25}};
    EXPECT_THROW(chips::joinFromTo(columns, 2, 1), tvl::base::ELogicError);
    EXPECT_THROW(chips::joinFromTo(columns, 1, 7), std::out_of_range);
    std::set<std::size_t> used;
    EXPECT_EQ(chips::takeTallestColumn(columns, used), 2u);
    EXPECT_EQ(chips::takeTallestColumn(columns, used), 0u);
    EXPECT_EQ(chips::takeTallestColumn(columns, used), 1u);
    EXPECT_EQ(chips::takeTallestColumn(columns, used), std::numeric_limits<std::size_t>::max());
    chips::joinFromTo(columns, 0, 2);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1], (std::vector<std::int64_t>{25, 25, 25, 1, 1}));
}

class ChipPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 14 chips of 10 x 10 in one row, each in its own colour.
        QImage strip(140, 10, QImage::Format_ARGB32);
        for (int i = 0; i < 14; ++i) {
            for (int x = 0; x < 10; ++x) {
                for (int y = 0; y < 10; ++y) strip.setPixel(i * 10 + x, y, qRgb(10 * i, 200, 0));
            }
        }
        CImage picture;
        picture.setPixmap(QPixmap::fromImage(strip));
        m_set.chipsImg.loadImage(picture, 14, 1);
        m_set.chipVSpacing = 2;
        m_set.chipHSpacing = 4;
        m_info.creationChipsInfo = &m_set;
    }

    CChipSetInfo m_set;
    CChipCreationInfo m_info;
};

TEST_F(ChipPictureTest, NothingIsDrawnForNoAmount) {
    CChipGraphicsData pile(0, 'R', 5, "$0", &m_info, true, 1, true);
    EXPECT_TRUE(pile.isEmpty());
    EXPECT_TRUE(pile.parsedChips().empty());
}

TEST_F(ChipPictureTest, OneColumnPictureSize) {
    CChipGraphicsData pile(99, 'R', 5, "", &m_info, false, 1, true);
    ASSERT_FALSE(pile.isEmpty());
    EXPECT_EQ(pile.width(), 10);
    EXPECT_EQ(pile.height(), 9 * 2 + 10);
    // The bottom chip is the 1 (index 0), the top one the 50 (index 3).
    EXPECT_EQ(pixelAt(pile.image(), 5, pile.height() - 1).red(), 0);
    EXPECT_EQ(pixelAt(pile.image(), 5, 0).red(), 30);
}

TEST_F(ChipPictureTest, TextAloneWhenNeitherIsDrawn) {
    CChipGraphicsData pile(500, 'R', 5, "$5", &m_info, false, 2, false);
    EXPECT_TRUE(pile.drawText());
    EXPECT_EQ(pile.chipsWidth(), 0);
    EXPECT_EQ(pile.width(), pile.textWidth());
    EXPECT_EQ(pile.height(), pile.textHeight());
}

TEST_F(ChipPictureTest, NegativeVSpaceLargerThanTheChipsGrowsTheChips) {
    m_info.vSpace = -100;
    CChipGraphicsData pile(1, 'R', 5, "$0.01", &m_info, true, 1, true);
    EXPECT_EQ(pile.chipsHeight(), 100);
    EXPECT_EQ(pile.height(), std::max(pile.textHeight(), 100));
}

TEST_F(ChipPictureTest, CentredTextStaysCentredWithItsPlate) {
    // Chips far wider than the plate: the plate and the text stay in the
    // middle of the picture instead of drifting to its right edge.
    m_info.textBackground = solid(30, 12, Qt::blue);
    m_set.chipShadow = solid(200, 4, Qt::black);
    CChipGraphicsData pile(1, 'R', 5, "1", &m_info, true, 1, true);
    const auto& box = pile.textBox();
    const int picture = pile.width();
    ASSERT_GT(picture, box.width + 20);
    EXPECT_LE(std::abs((box.x + box.width / 2) - picture / 2), 1);
    // The plate is drawn where the box is.
    EXPECT_EQ(pixelAt(pile.image(), box.x + 1, pile.chipsHeight() + 1).blue(), 255);
}

TEST(StretchThreeSliceTest, LargeEnoughIsReturnedUnchanged) {
    const CImage source = solid(40, 20);
    CImage out;
    stretchThreeSlice(30, 10, source, out, true);
    EXPECT_EQ(out.width(), 40);
    EXPECT_EQ(out.height(), 20);
}

TEST(StretchThreeSliceTest, StretchesBothWays) {
    const CImage source = solid(20, 20);
    CImage out;
    stretchThreeSlice(100, 20, source, out, true);
    EXPECT_EQ(out.width(), 100);
    EXPECT_EQ(out.height(), 20);
    stretchThreeSlice(20, 90, source, out, false);
    EXPECT_EQ(out.width(), 20);
    EXPECT_EQ(out.height(), 90);
    EXPECT_EQ(pixelAt(out, 10, 45), QColor(Qt::red));
}

TEST(StretchThreeSliceTest, VerticalStretchOfAPictureScaledFarDown) {
    // Scaled to a tenth: twice the scale rounds to 0, which must not divide.
    CImage big = solid(200, 200);
    CImage small;
    big.resize(20, 20, small);
    ASSERT_LT(small.getScaleY(), 0.25);
    CImage out;
    stretchThreeSlice(20, 60, small, out, false);
    EXPECT_EQ(out.width(), 20);
    EXPECT_EQ(out.height(), 60);
}

TEST_F(ChipPictureTest, MultiPotGroup) {
    CMultiPotGraphicsData group;
    EXPECT_TRUE(group.getImage().isNull());
    group.addChips(0, 'R', 5, "", &m_info, false, 1);
    EXPECT_TRUE(group.getImage().isNull()) << "items without pictures compose to nothing";
    group.addChips(1, 'R', 5, "", &m_info, false, 1);
    group.addChips(5, 'R', 5, "", &m_info, false, 1);
    group.divider = "";
    const CImage& composed = group.getImage();
    EXPECT_EQ(composed.width(), 10 + 5 + 10);
    EXPECT_EQ(group.chipsAt(7), nullptr);
    group.replaceChips(1, 25, 'R', 5, "", &m_info, false, 1);
    EXPECT_EQ(group.chipsAt(1)->funds(), 25);
    group.removeLastChips();
    EXPECT_EQ(group.chipsCount(), 2u);
    group.reset();
    EXPECT_EQ(group.chipsCount(), 0u);
    EXPECT_EQ(group.spacing, 5);
}

}  // namespace
