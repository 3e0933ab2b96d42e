// The rummy hand on the table: where its cards lie, what a point hits, and
// dragging a card within and between groups.

#include <gtest/gtest.h>

#include "RummyTestSupport.h"
#include "SceneTestSupport.h"

using Poker::gui::CTableGraphicsDataRummy;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using rummytest::CFakeRummyTable;
using rummytest::kNone;
using rummytest::groupsConsistent;
using rummytest::handOf;
using rummytest::setHand;

namespace {

// Cards of 80 x 100 pixels; a selected card lies 10 pixels higher.
class RummyHandLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.m_ownSeatCards.loadImage(scenetest::solid(80 * 14, 100 * 4), 14, 4);
        m_data.m_selectedCardRaise = 10;
        m_data.m_cardsExpandPos = CPosition(100, 500, 0, 0);
    }

    std::vector<std::int32_t> xs() const {
        std::vector<std::int32_t> out;
        for (const auto& card : m_data.clientCards()) out.push_back(card.position.x);
        return out;
    }

    // Lays out the hand and starts dragging card `index` grabbed at its corner.
    void dragFrom(const char* hand, std::uint64_t index) {
        setHand(m_data, hand);
        m_data.layoutClientCards();
        m_data.startClientCardDrag(index, CPoint(5, 5));
    }

    CFakeRummyTable m_table;
    CTableGraphicsDataRummy m_data{m_table, 0};
};

TEST_F(RummyHandLayoutTest, CardsOverlapInGroupsAndGroupsStandApart) {
    setHand(m_data, "2c 3c 4c | 5d 6d");
    m_data.layoutClientCards();
    EXPECT_EQ(xs(), (std::vector<std::int32_t>{100, 140, 180, 280, 320}));
    for (const auto& card : m_data.clientCards()) {
        EXPECT_EQ(card.position.y, 500);
        EXPECT_EQ(card.position.width, 80);
        EXPECT_EQ(card.position.height, 100);
    }
    EXPECT_EQ(m_data.newGroupArea(), CPosition(440, 500, 80, 100));
}

TEST_F(RummyHandLayoutTest, GroupRectangles) {
    setHand(m_data, "2c 3c 4c | 5d* 6d");
    m_data.layoutClientCards();
    EXPECT_EQ(m_data.getGroupRect(0), CPosition(100, 500, 160, 100));
    // The raised card widens its group's rectangle upwards.
    EXPECT_EQ(m_data.getGroupRect(1), CPosition(280, 490, 120, 110));
    EXPECT_TRUE(m_data.getGroupRect(2).isNull());
    EXPECT_TRUE(m_data.hasSeveralGroups());
    EXPECT_TRUE(m_data.canAddGroup());
}

TEST_F(RummyHandLayoutTest, SkinWidthShrinksStepAndGap) {
    m_data.m_cardsExpandPos.width = 300;
    m_data.m_cardsExpandPos.widthSet = true;
    setHand(m_data, "2c 3c 4c | 5d 6d");
    m_data.layoutClientCards();
    // 20 pixels too wide over 7 places: step 38, gap 18, width 310.
    EXPECT_EQ(xs(), (std::vector<std::int32_t>{100, 138, 176, 274, 312}));
    EXPECT_EQ(m_data.newGroupArea().x, 100 + 310 + 18);

    // A width the hand fits in is replaced by the hand's own width.
    m_data.m_cardsExpandPos.width = 1000;
    m_data.layoutClientCards();
    EXPECT_EQ(m_data.newGroupArea().x, 100 + 320 + 20);

    // An empty hand takes no width: the new group opens at the anchor.
    m_data.m_cardsExpandPos.width = 10;
    m_data.clearClientCards();
    m_data.layoutClientCards();
    EXPECT_EQ(m_data.newGroupArea(), CPosition(100 + 20, 500, 80, 100));
}

TEST_F(RummyHandLayoutTest, CentredAreaKeepsTheHandCentred) {
    m_data.m_cardsExpandPos = CPosition(640, 500, 0, 0, 1, 0);
    setHand(m_data, "2c 3c 4c | 5d 6d");
    m_data.layoutClientCards();
    EXPECT_EQ(xs().front(), 640 - 160);
    m_data.updateClientCards(rummytest::cardsOf("2c 3c 4c 5d 6d 7d 8d 9d Jh Qh Kh Ah 2s Ks"));
    m_data.layoutClientCards();  // 14 cards in three groups: 740 pixels
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{3, 2, 9}));
    EXPECT_EQ(xs().front(), 640 - 370);
    EXPECT_EQ(m_data.newGroupArea().x, 640 + 370 + 20);
}

TEST_F(RummyHandLayoutTest, HitTests) {
    setHand(m_data, "2c 3c* 4c | 5d 6d");
    m_data.layoutClientCards();
    struct CCase {
        CPoint point;
        bool hit;
        std::uint64_t index;
    };
    const std::vector<CCase> cases = {
        {{101, 550}, true, 0},   // the visible strip of the first card
        {{150, 495}, true, 1},   // the raised card above the others
        {{185, 580}, true, 2},   // overlap of 3c and 4c: the later card is on top
        {{150, 595}, true, 0},   // below the raised card the card before it shows
        {{270, 550}, false, 0},  // the gap between the groups
        {{399, 599}, true, 4},   // bottom-right pixel of the last card
        {{400, 550}, false, 0},
    };
    for (const CCase& c : cases) {
        std::uint64_t index = kNone;
        CPosition position;
        EXPECT_EQ(m_data.hitTestClientCard(c.point, index, &position), c.hit) << c.point.x << "," << c.point.y;
        if (c.hit) {
            EXPECT_EQ(index, c.index) << c.point.x << "," << c.point.y;
            EXPECT_EQ(position, m_data.clientCards()[c.index].position);
        }
    }
}

TEST_F(RummyHandLayoutTest, DropPositions) {
    setHand(m_data, "2c 3c 4c | 5d 6d");
    m_data.layoutClientCards();
    // Cards at x 100, 140, 180 | 280, 320; y 500..599.
    struct CCase {
        CPoint point;
        bool found;
        std::uint64_t index, group;
    };
    const std::vector<CCase> cases = {
        {{30, 550}, true, 0, 0},    // left of the first card, within a card width
        {{19, 550}, false, 0, 0},   // further left
        {{150, 550}, true, 1, 0},   // strip of a card inside a group: in front of it
        {{250, 550}, true, 3, 0},   // right half of a group's last card: appended to it
        {{200, 550}, true, 2, 0},   // left half of it: in front of it
        {{330, 550}, true, 4, 1},   // left half of the last card
        {{390, 550}, true, 5, 1},   // right half of the last card: the end of the hand
        {{150, 450}, true, 1, 0},   // half a card height above still counts
        {{150, 449}, false, 0, 0},
        {{150, 649}, true, 1, 0},   // and as much below
        {{150, 650}, false, 0, 0},
    };
    for (const CCase& c : cases) {
        std::uint64_t index = kNone;
        std::uint64_t group = kNone;
        EXPECT_EQ(m_data.findDropPosition(c.point, index, group), c.found) << c.point.x << "," << c.point.y;
        if (c.found) {
            EXPECT_EQ(index, c.index) << c.point.x << "," << c.point.y;
            EXPECT_EQ(group, c.group) << c.point.x << "," << c.point.y;
        }
    }
    std::uint64_t index = kNone;
    std::uint64_t group = kNone;
    m_data.clearClientCards();
    EXPECT_FALSE(m_data.findDropPosition(CPoint(100, 550), index, group));
}

TEST_F(RummyHandLayoutTest, TableItems) {
    m_data.m_closedDeckPos = CPosition(300, 200, 60, 80, 1, 1);  // centred on (300, 200)
    m_data.m_openedDeck = Poker::scl::CImageWithPoint(CPoint(400, 160), scenetest::solid(60, 80));
    m_data.m_finishSlot = Poker::scl::CImageWithPoint(CPoint(500, 160), scenetest::solid(50, 70));
    setHand(m_data, "2c 3c");
    m_data.layoutClientCards();
    EXPECT_TRUE(m_data.isInClosedDeck(CPoint(271, 161)));
    EXPECT_FALSE(m_data.isInClosedDeck(CPoint(331, 200)));
    EXPECT_TRUE(m_data.isInOpenedDeck(CPoint(459, 239)));
    EXPECT_FALSE(m_data.isInOpenedDeck(CPoint(460, 200)));
    EXPECT_TRUE(m_data.isInFinishSlot(CPoint(500, 160)));
    EXPECT_FALSE(m_data.isInFinishSlot(CPoint(500, 230)));
    EXPECT_TRUE(m_data.isInNewGroupArea(CPoint(100 + 140 + 20, 500)));
    EXPECT_FALSE(m_data.isInNewGroupArea(CPoint(100 + 140 + 19, 500)));
}

TEST_F(RummyHandLayoutTest, StartingADragClearsTheSelectionAndAnswersWithTheDraggedCard) {
    dragFrom("2c* 3c 4c* | 5d 6d", 3);
    EXPECT_TRUE(m_data.isDragging());
    EXPECT_EQ(m_data.m_draggedCard, rummytest::cardsOf("5d").at(0));
    EXPECT_EQ(m_data.m_dragStart, CPoint(5, 5));
    EXPECT_EQ(m_data.draggedCardIndex(), 3u);
    EXPECT_FALSE(m_data.hasSelectedCards());
    m_data.selectCard(0);  // even with a card selected again
    EXPECT_EQ(m_data.getSelectedServerIndexes(), (std::set<std::uint64_t>{3}));
}

TEST_F(RummyHandLayoutTest, DraggingRearrangesTheHandLive) {
    struct CCase {
        const char* name;
        const char* hand;
        std::uint64_t dragged;
        CPoint to;
        const char* after;
        std::uint64_t newIndex;
    };
    // Cards of "2c 3c 4c | 5d 6d" at x 100, 140, 180 | 280, 320.
    const std::vector<CCase> cases = {
        {"a group's last card onto the right half of the previous group's last card", "2c 3c 4c | 5d", 3,
         {250, 550}, "2c 3c 4c 5d", 3},
        {"forward within a group", "2c 3c 4c | 5d 6d", 0, {190, 550}, "3c 2c 4c | 5d 6d", 1},
        {"backward into another group", "2c 3c 4c | 5d 6d", 4, {150, 550}, "2c 6d 3c 4c | 5d", 1},
        {"to the front of the hand", "2c 3c 4c | 5d 6d", 3, {30, 550}, "5d 2c 3c 4c | 6d", 0},
        {"to the end of the hand", "2c 3c 4c | 5d 6d", 0, {390, 550}, "3c 4c | 5d 6d 2c", 4},
        {"outside the hand: back to where it started", "2c 3c 4c | 5d 6d", 1, {900, 100}, "2c 3c 4c | 5d 6d",
         kNone},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        dragFrom(c.hand, c.dragged);
        EXPECT_EQ(m_data.dragCardTo(c.to), c.newIndex);
        EXPECT_EQ(handOf(m_data), c.after);
        EXPECT_TRUE(groupsConsistent(m_data));
        if (c.newIndex != kNone) EXPECT_EQ(m_data.draggedCardIndex(), c.newIndex);
        m_data.endCardDrag();
    }
}

TEST_F(RummyHandLayoutTest, MovingTheDraggedCard) {
    dragFrom("2c 3c 4c | 5d 6d", 1);
    EXPECT_EQ(m_data.moveDraggedCard(1, 0), kNone);  // its own place
    EXPECT_EQ(m_data.moveDraggedCard(kNone, 0), kNone);
    EXPECT_EQ(m_data.moveDraggedCard(2, kNone), kNone);
    EXPECT_EQ(handOf(m_data), "2c 3c 4c | 5d 6d");
    // A group beyond the last one means the last one.
    EXPECT_EQ(m_data.moveDraggedCard(99, 7), 4u);
    EXPECT_EQ(handOf(m_data), "2c 4c | 5d 6d 3c");
    m_data.endCardDrag();
    EXPECT_EQ(m_data.moveDraggedCard(0, 0), kNone);  // no drag runs

    dragFrom("2c 3c 4c | 5d 6d", 4);
    m_data.moveDraggedCardBefore(1);
    EXPECT_EQ(handOf(m_data), "2c 6d 3c 4c | 5d");
    EXPECT_EQ(m_data.draggedCardIndex(), 4u);  // left for the caller
    m_data.endCardDrag();

    dragFrom("2c 3c 4c | 5d", 3);
    m_data.moveDraggedCardToNewGroup();
    EXPECT_EQ(handOf(m_data), "2c 3c 4c | 5d");
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{3, 1}));
    EXPECT_TRUE(groupsConsistent(m_data));
}

TEST_F(RummyHandLayoutTest, Dropping) {
    // Let go outside the hand (as when the turn ends while dragging): the
    // arrangement of the drag's start returns and the drag ends.
    dragFrom("2c 3c 4c | 5d 6d", 0);
    m_data.dragCardTo(CPoint(390, 550));
    ASSERT_EQ(handOf(m_data), "3c 4c | 5d 6d 2c");
    m_data.dropCard(CPoint(-1000, -1000));
    EXPECT_EQ(handOf(m_data), "2c 3c 4c | 5d 6d");
    EXPECT_FALSE(m_data.isDragging());
    EXPECT_EQ(m_data.draggedCardIndex(), kNone);
    EXPECT_EQ(m_data.m_draggedCard, -1);

    // Let go inside the hand: the arrangement reached stays.
    dragFrom("2c 3c 4c | 5d 6d", 0);
    m_data.dragCardTo(CPoint(390, 550));
    m_data.dropCard(CPoint(390, 550));
    EXPECT_EQ(handOf(m_data), "3c 4c | 5d 6d 2c");

    // On the new-group area: a new last group.
    dragFrom("2c 3c 4c | 5d 6d", 1);
    m_data.dropCard(CPoint(m_data.newGroupArea().x + 5, 550));
    EXPECT_EQ(handOf(m_data), "2c 4c | 5d 6d | 3c");
    EXPECT_TRUE(groupsConsistent(m_data));

    // With six groups the area opens no seventh; outside the hand the
    // start returns.
    dragFrom("2c | 3c | 4c | 5d | 6d | 7d 8d", 5);
    m_data.dragCardTo(CPoint(m_data.clientCards().back().position.x + 70, 550));
    ASSERT_EQ(handOf(m_data), "2c | 3c | 4c | 5d | 6d | 8d 7d");
    m_data.dropCard(CPoint(m_data.newGroupArea().x + 79, 550));
    EXPECT_EQ(handOf(m_data), "2c | 3c | 4c | 5d | 6d | 7d 8d");
    EXPECT_FALSE(m_data.isDragging());

    // No drag: nothing changes.
    setHand(m_data, "2c 3c | 4c");
    m_data.layoutClientCards();
    m_data.dropCard(CPoint(m_data.newGroupArea().x + 5, 550));
    EXPECT_EQ(handOf(m_data), "2c 3c | 4c");
}

// A discard taken out while a card is dragged is recorded as such, and the
// dragged card keeps being the one the player holds.
TEST_F(RummyHandLayoutTest, DiscardWhileDragging) {
    dragFrom("2c 3c 4c | 5d 6d", 3);
    m_data.removeCardByServerIndex(0);
    EXPECT_TRUE(m_data.discardedWhileDragging());
    EXPECT_EQ(m_data.draggedCardIndex(), 2u);
    EXPECT_EQ(m_data.getSelectedServerIndexes(), (std::set<std::uint64_t>{2}));  // 5d, renumbered
    m_data.dropCard(CPoint(-1000, -1000));
    EXPECT_EQ(handOf(m_data), "2c 3c 4c | 5d 6d");
    EXPECT_FALSE(m_data.isDragging());
}

}  // namespace
