// Side pots composed into one picture when the skin asks for it.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

class TableQuickSceneMultiPotTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        dealFlop();
        m_graphics->m_multiPot = true;
    }
    Poker::gui::CTableQuickSceneItemGroup& table() { return *m_scene->tableItemGroup(); }
};

TEST_F(TableQuickSceneMultiPotTest, TheSidePotsShowAsOnePictureAtTheFirstPotPlace) {
    m_host->state.sidePots = {200, 100};
    m_scene->update();
    auto* multi = table().findItem("multiPotChipsImage");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->qItem()->z(), 5000.0);
    EXPECT_TRUE(table().itemsWithName("potsChipImages").empty()) << "no separate piles";
    EXPECT_EQ(m_graphics->m_multiPotGroup.chipsCount(), 2U);
    const double twoPotsWidth = multi->qItem()->width();

    // The same pots again: no new picture.
    const std::uint64_t pictures = m_scene->loadedPictureCount();
    m_scene->update();
    EXPECT_EQ(m_scene->loadedPictureCount(), pictures);

    // A pot fewer: one pile, a narrower or equal picture.
    m_host->state.sidePots = {300};
    m_scene->update();
    EXPECT_EQ(m_graphics->m_multiPotGroup.chipsCount(), 1U);
    ASSERT_NE(table().findItem("multiPotChipsImage"), nullptr);
    EXPECT_LE(table().findItem("multiPotChipsImage")->qItem()->width(), twoPotsWidth);

    // No pots left: the picture goes.
    m_host->state.sidePots.clear();
    m_host->state.desk.m_pot = 0;
    m_scene->update();
    EXPECT_EQ(table().findItem("multiPotChipsImage"), nullptr);
}

TEST_F(TableQuickSceneMultiPotTest, LeavingMultiPotModeBringsThePilesBack) {
    m_host->state.sidePots = {200, 100};
    m_scene->update();
    ASSERT_NE(table().findItem("multiPotChipsImage"), nullptr);
    m_graphics->m_multiPot = false;
    m_scene->update();
    EXPECT_EQ(table().findItem("multiPotChipsImage"), nullptr);
    EXPECT_EQ(table().itemsWithName("potsChipImages").size(), 2U);
}

}  // namespace
}  // namespace quickscenetest
