// The cards in front of a seat: rows by kind, items kept per card, crops,
// raised cards and stud rows.

#include <gtest/gtest.h>

#include <QQuickItem>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {
namespace {

class TableQuickSceneCardsTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        seatPlayer(m_host->state, 1, "Cards", 100);
    }
    void deal(std::initializer_list<int> cards, std::size_t seat = 1) {
        Poker::CCardsSet set;
        for (int card : cards) set.addCard(card);
        m_host->state.seats[seat].cards = set;
        m_scene->update();
    }
    Poker::gui::CTableQuickSceneItemGroup& seatGroup(std::size_t seat = 1) { return *m_scene->seatItemGroup(seat); }
    QQuickItem* card(const char* family, std::uint64_t index, std::size_t seat = 1) {
        auto* item = seatGroup(seat).findItem(family, index);
        return item == nullptr ? nullptr : item->qItem();
    }
};

TEST_F(TableQuickSceneCardsTest, ACardThatStaysKeepsItsItemAndAnotherCardGetsANewOne) {
    ASSERT_TRUE(m_graphics->m_divideHidden) << "the shipped skin divides hidden and shown cards";
    deal({-1, 12, 13});
    ASSERT_NE(card("playersHiddenCards", 0), nullptr);
    ASSERT_NE(card("playersShownCards", 0), nullptr);
    ASSERT_NE(card("playersShownCards", 1), nullptr);
    const std::uint64_t created = seatGroup().createdCount();
    deal({-1, 12, 13});
    EXPECT_EQ(seatGroup().createdCount(), created);
    deal({-1, 12, 40});
    EXPECT_EQ(seatGroup().createdCount(), created + 1) << "only the changed card is made again";
    deal({12});
    EXPECT_EQ(card("playersHiddenCards", 0), nullptr);
    EXPECT_EQ(card("playersShownCards", 1), nullptr);
    ASSERT_NE(card("playersShownCards", 0), nullptr);
    deal({});
    EXPECT_TRUE(seatGroup().itemsWithName("playersShownCards").empty());
}

TEST_F(TableQuickSceneCardsTest, FaceUpCardsShowTheirUpperHalfUnlessTheSkinDrawsThemWhole) {
    const Poker::scl::CSize cell = m_graphics->cardSize(false);
    const struct {
        bool fullHeight;
        int height;
    } kCases[] = {{false, cell.height / 2}, {true, cell.height}};
    for (const auto& entry : kCases) {
        m_graphics->m_drawFullHeight = entry.fullHeight;
        deal({20, 21});
        QQuickItem* first = card("playersShownCards", 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->height(), entry.height) << entry.fullHeight;
        EXPECT_EQ(first->width(), cell.width);
        const auto& layout = m_graphics->seatAt(1).layout(false);
        EXPECT_EQ(first->position(), QPointF(layout.shownCardsPos.left(), layout.shownCardsPos.top()));
        EXPECT_EQ(card("playersShownCards", 1)->x(), first->x() + m_graphics->m_upCardSpace[0]);
    }
}

TEST_F(TableQuickSceneCardsTest, TheClientsSelectedCardRisesAndATurnedDownCardShowsTheBack) {
    m_host->state.clientIdx = 1;
    m_graphics->setSelectedCards({21});
    deal({20, 21});
    const QQuickItem* plain = card("playersShownCards", 0);
    const QQuickItem* raised = card("playersShownCards", 1);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->y(), plain->y() - m_graphics->m_selectedCardRaise);
    EXPECT_EQ(raised->height(),
              std::min(m_graphics->cardSize(true).height, m_graphics->cardSize(true).height / 2 + m_graphics->m_selectedCardRaise));
    const std::uint64_t created = seatGroup().createdCount();
    m_graphics->setSelectedCards({});
    m_graphics->m_turnedDownCards.insert(20);
    deal({20, 21});
    EXPECT_EQ(seatGroup().createdCount(), created) << "same cards, same items";
    const QImage shown = seatGroup().findItem("playersShownCards", std::uint64_t{0})->currentImage()->getPixmap().toImage();
    const QImage back = m_graphics->cardBack().getPixmap().toImage().scaled(shown.size());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), back.pixel(back.width() / 2, back.height() / 2));
}

TEST_F(TableQuickSceneCardsTest, UndividedCardsFormOneMixedRowAndStudRowsRiseWithoutAnEarlyHiddenCard) {
    m_graphics->m_divideHidden = false;
    const struct {
        std::int32_t game;
        std::vector<int> cards;
        bool raised;
    } kCases[] = {
        {72, {-1, 8, 9}, false},
        {82, {-1, -1, 8, 9, 10, 11, -1}, false},
        {82, {8, 9, 10, -1}, true},
    };
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.game);
        m_host->state.gameType = entry.game;
        Poker::CCardsSet set;
        for (int code : entry.cards) set.addCard(code);
        m_host->state.seats[1].cards = set;
        m_scene->update();
        EXPECT_TRUE(seatGroup().itemsWithName("playersHiddenCards").empty());
        ASSERT_EQ(seatGroup().itemsWithName("playersMixedCards").size(), entry.cards.size());
        const auto& layout = m_graphics->seatAt(1).layout(false);
        const int top = layout.hiddenCardsPos.top() - (entry.raised ? m_graphics->m_selectedCardRaise : 0);
        QQuickItem* first = card("playersMixedCards", 0);
        EXPECT_EQ(first->y(), top);
        for (std::size_t k = 1; k < entry.cards.size(); ++k) {
            EXPECT_EQ(card("playersMixedCards", k)->z(), first->z() + static_cast<double>(k));
            EXPECT_GT(card("playersMixedCards", k)->x(), card("playersMixedCards", k - 1)->x());
        }
    }
}

}  // namespace
}  // namespace quickscenetest
