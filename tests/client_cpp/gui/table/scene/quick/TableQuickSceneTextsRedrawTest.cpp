// The table window redraws the scene's texts after every caption, which it
// builds for every notification it gets: the redraw draws the table's texts
// anew and leaves the rest of the scene (seats, cards, chips) as it is,
// since nothing of it changed; a change of the state is drawn by the
// scene's update.

#include <gtest/gtest.h>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableGraphicsDataBase;

class TableQuickSceneTextsRedrawTest : public CSceneTest {
protected:
    Poker::gui::CTableQuickSceneItemGroup& table() { return *m_scene->tableItemGroup(); }
    QString tableInfo() {
        Poker::scl::CQuickStatic* item = table().findItem("tableInfoText");
        return item != nullptr ? item->shownText() : QString();
    }
};

TEST_F(TableQuickSceneTextsRedrawTest, ATextsRedrawDrawsTheNewTextsAndLeavesTheRestToTheUpdate) {
    m_host = std::make_unique<CSceneHost>(6);
    m_graphics = m_skins.load(*m_host, 6);
    Poker::scl::CPosition place(10, 10, 300, 16, 0, 0);
    place.widthSet = true;
    place.heightSet = true;
    m_graphics->tableText(CTableGraphicsDataBase::kTableInfo) = Poker::scl::CGraphicsText(CStringUtf8(""), place);
    m_graphics->setTableInfoText("Hand 1");
    m_host->widget.resize(m_graphics->width(), m_graphics->height());
    m_host->widget.show();
    m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
    m_scene->initialize();
    dealFlop();
    ASSERT_EQ(QStringLiteral("Hand 1"), tableInfo());
    ASSERT_EQ(3u, table().itemsWithName("tableCardImages").size());

    // The caption of the next hand, and a turn card the scene was not told of.
    m_graphics->setTableInfoText("Hand 2");
    m_host->state.desk.m_boardCards.push_back(12);
    m_scene->redrawTexts();
    EXPECT_EQ(QStringLiteral("Hand 2"), tableInfo());
    EXPECT_EQ(3u, table().itemsWithName("tableCardImages").size()) << "the board is the update's";

    m_scene->update();
    EXPECT_EQ(4u, table().itemsWithName("tableCardImages").size());
    EXPECT_EQ(QStringLiteral("Hand 2"), tableInfo());
}

// Before the scene is built there is nothing to redraw, and nothing fails.
TEST_F(TableQuickSceneTextsRedrawTest, ARedrawBeforeTheSceneIsBuiltDoesNothing) {
    m_host = std::make_unique<CSceneHost>(6);
    m_graphics = m_skins.load(*m_host, 6);
    Poker::gui::CTableQuickScene scene(*m_host, *m_graphics);
    scene.redrawTexts();
    EXPECT_EQ(nullptr, scene.tableItemGroup());
}

}  // namespace
}  // namespace quickscenetest
