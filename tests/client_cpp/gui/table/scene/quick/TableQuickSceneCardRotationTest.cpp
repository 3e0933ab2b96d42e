// Fanned and leaning card rows: the angle of each card, the square a turned
// card is drawn in, and an item turned back filling its own place again.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <cmath>
#include <vector>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

class TableQuickSceneCardRotationTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        m_graphics->m_divideHidden = true;
        seatPlayer(m_host->state, 2, "Fan", 300);
    }
    Poker::gui::CSeatGraphicsData& drawnSeat() {
        return m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
    }
    std::vector<QQuickItem*> row(const char* family, std::size_t count) {
        std::vector<QQuickItem*> items;
        for (std::size_t k = 0; k < count; ++k) {
            auto* control = m_scene->seatItemGroup(2)->findItem(family, std::uint64_t{k});
            items.push_back(control != nullptr ? control->qItem() : nullptr);
        }
        return items;
    }
    static QQuickItem* picture(QQuickItem* item) { return item->findChild<QQuickItem*>("staticImage"); }
};

TEST_F(TableQuickSceneCardRotationTest, HiddenCardsFanByTheStepAndTheAlignment) {
    m_graphics->m_downCardAngleBetween = 10;
    m_graphics->m_downCardSpaceV = 4;
    Poker::CCardsSet& cards = m_host->state.seats[2].cards;
    for (int i = 0; i < 3; ++i) cards.addCard(-1);
    const struct {
        std::int32_t alignment;
        std::vector<double> angles;
    } kCases[] = {{0, {0, 10, 20}}, {1, {-10, 0, 10}}, {2, {-20, -10, 0}}};
    const Poker::scl::CSize back(m_graphics->cardBack().width(), m_graphics->cardBack().height());
    const int side = std::max(back.width, back.height);
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.alignment);
        m_graphics->m_cardsAngleAlignment = {{entry.alignment, entry.alignment}};
        m_scene->update();
        const auto items = row("playersHiddenCards", 3);
        const Poker::scl::CPoint start = drawnSeat().m_layout.hiddenCardsPos.topLeft();
        for (std::size_t k = 0; k < 3; ++k) {
            ASSERT_NE(items[k], nullptr);
            EXPECT_DOUBLE_EQ(items[k]->rotation(), entry.angles[k]) << k;
            if (entry.angles[k] == 0) continue;
            // A turned card: a square of four times its larger side centred
            // on the card's place, turned about the middle of its foot lowered
            // by the row's vertical step (the row does not step down while it
            // fans).
            const int left = start.x + static_cast<int>(k) * m_graphics->m_downCardSpace;
            EXPECT_EQ(items[k]->width(), 4 * side);
            EXPECT_EQ(items[k]->height(), 4 * side);
            EXPECT_EQ(items[k]->x(), left - 2 * side + back.width / 2);
            EXPECT_EQ(items[k]->y(), start.y - 2 * side + back.height / 2);
            EXPECT_EQ(items[k]->transformOriginPoint(), QPointF(2 * side, 4 + 4 * side));
            QQuickItem* image = picture(items[k]);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->property("fillMode").toInt(), 6) << "drawn at its own size";
        }
    }
}

TEST_F(TableQuickSceneCardRotationTest, ACardTurnedBackToZeroFillsItsOwnPlaceAgain) {
    m_graphics->m_downCardAngleBetween = 15;
    m_graphics->m_cardsAngleAlignment = {{0, 0}};
    Poker::CCardsSet& cards = m_host->state.seats[2].cards;
    cards.addCard(-1);
    cards.addCard(-1);
    m_scene->update();
    QQuickItem* second = row("playersHiddenCards", 2)[1];
    ASSERT_NE(second, nullptr);
    ASSERT_DOUBLE_EQ(second->rotation(), 15.0);

    m_graphics->m_downCardAngleBetween = 0;
    m_scene->update();
    QQuickItem* again = row("playersHiddenCards", 2)[1];
    ASSERT_EQ(again, second) << "the same card keeps its item";
    EXPECT_DOUBLE_EQ(again->rotation(), 0.0);
    const Poker::scl::CPoint start = drawnSeat().m_layout.hiddenCardsPos.topLeft();
    EXPECT_EQ(again->position(), QPointF(start.x + m_graphics->m_downCardSpace, start.y));
    EXPECT_EQ(again->width(), m_graphics->cardBack().width());
    EXPECT_EQ(again->height(), m_graphics->cardBack().height());
    QQuickItem* image = picture(again);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->property("fillMode").toInt(), 0) << "stretched over the item again";
    EXPECT_EQ(image->width(), again->width());
    EXPECT_EQ(image->height(), again->height());
}

TEST_F(TableQuickSceneCardRotationTest, FaceUpCardsLeanOnlyWhileTheHandIsSmallEnough) {
    m_graphics->m_upCardsMaxForRotation = {{4, 4}};
    m_graphics->m_upCardAngleBetween = {{8, 8}};
    m_graphics->m_cardsAngleAlignment = {{0, 0}};
    drawnSeat().m_layout.upCardAngle = -80;  // ten degrees past upright
    Poker::CCardsSet& cards = m_host->state.seats[2].cards;
    cards.addCard(48);
    cards.addCard(37);
    const struct {
        std::uint32_t handCards;
        double first;
        double second;
    } kCases[] = {{4, 10, 18}, {5, 0, 0}};
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.handCards);
        m_host->handCards = entry.handCards;
        m_scene->update();
        const auto items = row("playersShownCards", 2);
        ASSERT_NE(items[0], nullptr);
        ASSERT_NE(items[1], nullptr);
        EXPECT_DOUBLE_EQ(items[0]->rotation(), entry.first);
        EXPECT_DOUBLE_EQ(items[1]->rotation(), entry.second);
    }
}

TEST_F(TableQuickSceneCardRotationTest, WholeTurnsCountAsUpright) {
    m_graphics->m_cardsAngleAlignment = {{0, 0}};
    drawnSeat().m_downCardAngle = 270;  // 270 + 90: a whole turn
    m_host->state.seats[2].cards.addCard(-1);
    m_scene->update();
    QQuickItem* card = row("playersHiddenCards", 1)[0];
    ASSERT_NE(card, nullptr);
    EXPECT_DOUBLE_EQ(card->rotation(), 0.0);
    EXPECT_EQ(card->width(), m_graphics->cardBack().width());
}

}  // namespace
}  // namespace quickscenetest
