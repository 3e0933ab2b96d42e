// The table-wide items: texts by table kind, the rake, the congratulation
// drawn once, the coloured frames and the table message.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include "QuickSceneTestSupport.h"
#include "common/config/QtHelpers.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableGraphicsDataBase;
using Poker::scl::CGraphicsText;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::CPosition;

CImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

CGraphicsText placed(int x, int y) {
    CPosition place(x, y, 100, 16, 0, 0);
    place.widthSet = true;
    place.heightSet = true;
    return CGraphicsText(CStringUtf8(""), place);
}

class TableQuickSceneCentreTest : public CSceneTest {
protected:
    Poker::gui::CTableQuickSceneItemGroup& table() { return *m_scene->tableItemGroup(); }
};

TEST_F(TableQuickSceneCentreTest, TableTextsFollowTheKindOfTable) {
    struct {
        bool tournament;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    } const kCases[] = {
        {false, {"tableInfoText", "tableNameText", "tableStakesText"}, {"tableInfoTournamentText"}},
        {true, {"tableInfoTournamentText", "tableNameText", "tableStakesText"}, {"tableInfoText"}},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.tournament);
        m_scene.reset();
        m_graphics.reset();
        m_host = std::make_unique<CSceneHost>(6);
        m_host->tournament = entry.tournament;
        m_graphics = m_skins.load(*m_host, 6);
        m_graphics->tableText(CTableGraphicsDataBase::kTableInfo) = placed(10, 10);
        m_graphics->tableText(CTableGraphicsDataBase::kTournamentInfo) = placed(10, 30);
        m_graphics->tableText(CTableGraphicsDataBase::kTableName) = placed(10, 50);
        m_graphics->tableText(CTableGraphicsDataBase::kStakes) = placed(10, 70);
        m_graphics->setTableInfoText("Info");
        m_graphics->setTournamentInfoText("Level 3");
        m_graphics->setTableNameText("Tarvo 1");
        m_graphics->setStakesText("$1/$2");
        m_host->widget.show();
        m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
        m_scene->initialize();
        for (const char* name : entry.shown) EXPECT_NE(table().findItem(name), nullptr) << name;
        for (const char* name : entry.absent) EXPECT_EQ(table().findItem(name), nullptr) << name;
    }
}

TEST_F(TableQuickSceneCentreTest, ARakeOfNothingShowsTheBackgroundAndCaptionWithoutAmountOrTip) {
    makeScene(6);
    m_graphics->m_rakeInfoImage = CImageWithPoint(CPoint(600, 20), filled(60, 20, Qt::gray));
    m_graphics->tableText(CTableGraphicsDataBase::kRakeLabel) = placed(600, 20);
    m_graphics->tableText(CTableGraphicsDataBase::kRakeLabel).setText("Rake");
    m_graphics->tableText(CTableGraphicsDataBase::kRakeValue) = placed(600, 40);
    m_host->texts["dlg.table.tablegraphics.rake-info"] = "Rake taken: %1";
    m_host->state.gameId = 12;
    m_host->state.desk.m_pot = 400;
    m_scene->update();
    auto* background = table().findItem("rakeInfoBgImage");
    ASSERT_NE(background, nullptr);
    EXPECT_NE(table().findItem("rakeSizeCaptionText"), nullptr);
    EXPECT_EQ(table().findItem("rakeSizeText"), nullptr);
    EXPECT_TRUE(background->qItem()->property("toolTip").toString().isEmpty());

    m_host->state.desk.m_rake = 7;
    m_scene->update();
    ASSERT_NE(table().findItem("rakeSizeText"), nullptr);
    CStringUtf8 shown;
    table().findItem("rakeSizeText")->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("$7"));
    EXPECT_EQ(background->qItem()->property("toolTip").toString(), QStringLiteral("Rake taken: $7"));

    m_host->state.gameId = 0;
    m_scene->update();
    EXPECT_EQ(table().findItem("rakeInfoBgImage"), nullptr) << "no hand, no rake information";
}

// The amount comes from the host.
class CWinnerHost : public CSceneHost {
public:
    CWinnerHost() : CSceneHost(6) {}
    std::int64_t congratulationAmount() const override { return amount; }

    std::int64_t amount = 0;
};

TEST_F(TableQuickSceneCentreTest, TheCongratulationIsDrawnOnceAndGoesWithTheAmount) {
    auto host = std::make_unique<CWinnerHost>();
    std::int64_t& amount = host->amount;
    m_host = std::move(host);
    m_host->texts["dlg.table.tablegraphics.player.congratulation"] = "Well played!";
    m_host->texts["dlg.table.tablegraphics.player.win"] = "You won %1";
    m_graphics = m_skins.load(*m_host, 6);
    m_graphics->m_congratulationImage = CImageWithPoint(CPoint(200, 100), filled(300, 200, Qt::darkBlue));
    m_graphics->m_congratulationText = placed(20, 20);
    m_graphics->m_congratulationPotText = placed(20, 60);
    m_host->widget.show();
    m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
    m_scene->initialize();
    EXPECT_EQ(table().findItem("congratulationImage"), nullptr);

    amount = 1500;
    m_scene->update();
    auto* image = table().findItem("congratulationImage");
    ASSERT_NE(image, nullptr);
    auto* pot = table().findItem("congratulationPotText");
    ASSERT_NE(pot, nullptr);
    CStringUtf8 shown;
    pot->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("You won $1500"));
    EXPECT_EQ(pot->qItem()->position(), QPointF(220, 160)) << "placed inside the image";
    ASSERT_NE(table().findItem("congratulationText"), nullptr);

    amount = 2000;
    m_scene->update();
    table().findItem("congratulationPotText")->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("You won $1500")) << "drawn once";

    amount = 0;
    m_scene->update();
    for (const char* name : {"congratulationImage", "congratulationText", "congratulationPotText"}) {
        EXPECT_EQ(table().findItem(name), nullptr) << name;
    }
}

TEST_F(TableQuickSceneCentreTest, ColouredFramesTakeTheColourKeepTheirShapeAndGoWithColourNothing) {
    makeScene(6);
    QImage ring(20, 20, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    for (int i = 0; i < 20; ++i) ring.setPixel(i, 0, qRgba(255, 255, 255, 255));
    CImage frame;
    frame.setPixmap(QPixmap::fromImage(ring));
    m_graphics->m_coloredFrameImages = {CImageWithPoint(CPoint(5, 5), frame), CImageWithPoint(CPoint(40, 5), frame)};
    m_scene->updateColoredFrames(0xFF0000FFu);  // red, opaque
    ASSERT_EQ(table().itemsWithName("coloredFrameImages").size(), 2u);
    const QImage painted =
        table().findItem("coloredFrameImages", std::uint64_t{0})->currentImage()->getPixmap().toImage();
    EXPECT_EQ(QColor::fromRgba(painted.pixel(3, 0)), QColor(255, 0, 0));
    EXPECT_EQ(qAlpha(painted.pixel(3, 5)), 0) << "the frame's own transparency stays";
    const std::uint64_t created = table().createdCount();
    m_scene->updateColoredFrames(0xFF0000FFu);
    EXPECT_EQ(table().createdCount(), created) << "the same colour paints once";
    m_scene->updateColoredFrames(0);
    EXPECT_TRUE(table().itemsWithName("coloredFrameImages").empty());
}

// Cards both runs share stay on the row line; a card that differs, or a
// second run's card beyond the first run's, moves half a card up (first
// run) or down (second run).
TEST_F(TableQuickSceneCentreTest, AHandRunTwiceDrawsItsTwoBoardsAroundTheSharedCards) {
    makeScene(6);
    m_host->state.gameId = 6;
    m_host->state.flags |= Poker::STATE_FLAG_TWO_BOARDS;
    m_host->state.desk.m_boardCards = {48, 37, 2, 51};
    m_host->state.desk.m_secondBoardCards = {48, 37, 2, 7, 9};
    m_scene->update();
    const int line = m_graphics->m_tableCardsPoint.y;
    const int half = m_graphics->m_cardSet.cellHeight() / 2;
    const struct {
        const char* family;
        std::uint64_t index;
        int y;
    } kCards[] = {
        {"tableCardImages", 0, line},          {"tableCardImages", 2, line},
        {"tableCardImages", 3, line - half},   {"lowerRowTableCardImages", 1, line},
        {"lowerRowTableCardImages", 3, line + half}, {"lowerRowTableCardImages", 4, line + half},
    };
    for (const auto& entry : kCards) {
        auto* item = table().findItem(entry.family, entry.index);
        ASSERT_NE(item, nullptr) << entry.family << entry.index;
        EXPECT_EQ(item->qItem()->y(), entry.y) << entry.family << " " << entry.index;
    }
    EXPECT_EQ(table().findItem("tableCardImages", std::uint64_t{4}), nullptr);

    // The next hand on one board: the lower row goes.
    m_host->state.flags = 0;
    m_host->state.desk.m_secondBoardCards.clear();
    m_scene->update();
    EXPECT_TRUE(table().itemsWithName("lowerRowTableCardImages").empty());
    EXPECT_EQ(table().findItem("tableCardImages", std::uint64_t{3})->qItem()->y(), line);
}

TEST_F(TableQuickSceneCentreTest, TheTableMessageShowsWhileTheStateCarriesOne) {
    Poker::common::CPokerConfiguration::instance()->setProperty("useTableMessages", true);
    makeScene(6);
    m_graphics->tableText(CTableGraphicsDataBase::kTableMessage) = placed(300, 400);
    m_host->state.lastTableMessage = "Break in 5 minutes";
    m_scene->update();
    auto* message = table().findItem("tableMessageText");
    ASSERT_NE(message, nullptr);
    CStringUtf8 shown;
    message->getText(shown);
    EXPECT_EQ(shown, CStringUtf8("Break in 5 minutes\n"));
    EXPECT_EQ(message->qItem()->z(), 3000);
    m_host->state.lastTableMessage = "";
    m_scene->update();
    EXPECT_EQ(table().findItem("tableMessageText"), nullptr);
    Poker::common::CPokerConfiguration::instance()->setProperty("useTableMessages", false);
}

}  // namespace
}  // namespace quickscenetest
