// The client's rummy hand as card groups: merging the server's cards,
// discards, selection, sorting, grouping, moving, the card-index lists and
// the judgement of the groups.

#include <gtest/gtest.h>

#include "RummyTestSupport.h"
#include "SceneTestSupport.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiskinls.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "tvl/Core/Exception.h"

using Poker::CCardsSet;
using Poker::gui::CTableGraphicsDataRummy;
using rummytest::cardsOf;
using rummytest::CFakeRummyTable;
using rummytest::kNone;
using rummytest::groupedCardsOf;
using rummytest::groupsConsistent;
using rummytest::handOf;
using rummytest::serverIndexesOf;
using rummytest::setHand;

namespace {

class RummyCardGroupsTest : public ::testing::Test {
protected:
    CFakeRummyTable m_table;
    CTableGraphicsDataRummy m_data{m_table, 0};
};

TEST_F(RummyCardGroupsTest, FreshObjectHasNoHandAndNoDrag) {
    EXPECT_TRUE(m_data.clientCards().empty());
    EXPECT_EQ(m_data.getGroupsCount(), 0u);
    EXPECT_EQ(m_data.draggedCardIndex(), kNone);
    EXPECT_EQ(m_data.discardedCard().serverIndex, kNone);
    EXPECT_EQ(m_data.discardedCard().card, -1);
    EXPECT_EQ(m_data.discardedCard().groupIndex, kNone);
    EXPECT_TRUE(m_data.getGroupedServerIndexes().empty());
    EXPECT_EQ(&m_data.getGameDataHelper(), &m_table);
}

// A game state without group sizes merges into the client's arrangement.
TEST_F(RummyCardGroupsTest, MergeKeepsTheArrangementByCardCode) {
    struct CCase {
        const char* name;
        const char* before;  // arrangement set up first ("" for none)
        const char* server;  // the next game state's cards, in server order
        const char* after;
        std::vector<std::uint64_t> serverIndexes;
    };
    const std::vector<CCase> cases = {
        {"first deal is one group in server order", "", "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h",
         "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a drawn card opens a new group", "2c 3c 4c 5c 6c 7c 8c | 9c Jd Qd Kd Ad 2h",
         "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h Ks", "2c 3c 4c 5c 6c 7c 8c | 9c Jd Qd Kd Ad 2h | Ks",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"with six groups a drawn card joins the sixth", "2c 3c | 4c 5c | 6c 7c | 8c 9c | Jd Qd | Kd Ad 2h",
         "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h Ks", "2c 3c | 4c 5c | 6c 7c | 8c 9c | Jd Qd | Kd Ad 2h Ks",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"a replaced card leaves its group, the new one ends the last group",
         "Ks | 2c 3c 4c 5c 6c | 7c 8c 9c Jd Qd Kd Ad", "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h",
         "2c 3c 4c 5c 6c | 7c 8c 9c Jd Qd Kd Ad 2h", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"the client's order stays while the server's changes", "Ad Kd | 2c 3c", "2c 3c Kd Ad",
         "Ad Kd | 2c 3c", {3, 2, 0, 1}},
        {"equal codes of two decks take the lowest free indexes in display order", "7h 2c | 7h 3c",
         "7h 7h 2c 3c", "7h 2c | 7h 3c", {0, 2, 1, 3}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.clearClientCards();
        if (*c.before != '\0') m_data.updateClientCards(groupedCardsOf(c.before));
        m_data.updateClientCards(cardsOf(c.server));
        EXPECT_EQ(handOf(m_data), c.after);
        EXPECT_EQ(serverIndexesOf(m_data), c.serverIndexes);
        EXPECT_TRUE(groupsConsistent(m_data));
    }
}

TEST_F(RummyCardGroupsTest, MergeKeepsSelection) {
    setHand(m_data, "Ad* Kd | 2c 3c*");
    m_data.updateClientCards(cardsOf("2c 3c Kd Ad"));
    EXPECT_EQ(handOf(m_data), "Ad* Kd | 2c 3c*");
}

TEST_F(RummyCardGroupsTest, ServerGroupingReplacesArrangementAndSelection) {
    setHand(m_data, "Ad* Kd | 2c 3c*");
    m_data.updateClientCards(groupedCardsOf("2c 3c 4c | 5h 6h 7h 8h | 9s 10s Js Qs Ks As"));
    EXPECT_EQ(handOf(m_data), "2c 3c 4c | 5h 6h 7h 8h | 9s 10s Js Qs Ks As");
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{3, 4, 6}));
    EXPECT_FALSE(m_data.hasSelectedCards());
    EXPECT_TRUE(groupsConsistent(m_data));

    // Sizes that cover more than the cards are applied as far as the cards go.
    CCardsSet over = cardsOf("2c 3c 4c");
    over.setValues({2, 5});
    m_data.updateClientCards(over);
    EXPECT_EQ(handOf(m_data), "2c 3c | 4c");
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{2, 5}));
}

// A discard leaves the hand at once; the server lists it until it applies
// the move, and a hand of the dealt size again settles it.
TEST_F(RummyCardGroupsTest, DiscardStaysOutUntilTheServerSettlesIt) {
    const char* fourteen = "2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h Ks";
    m_data.updateClientCards(cardsOf(fourteen));
    m_data.removeCardByServerIndex(4);  // 6c
    EXPECT_EQ(m_data.discardedCard().card, cardsOf("6c").at(0));
    EXPECT_EQ(m_data.discardedCard().serverIndex, 4u);
    EXPECT_FALSE(m_data.discardedWhileDragging());
    EXPECT_EQ(serverIndexesOf(m_data), (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(groupsConsistent(m_data));

    m_data.updateClientCards(cardsOf(fourteen));  // the move not applied yet
    EXPECT_EQ(handOf(m_data), "2c 3c 4c 5c 7c 8c 9c Jd Qd Kd Ad 2h Ks");
    EXPECT_EQ(m_data.discardedCard().serverIndex, 4u);

    m_data.updateClientCards(cardsOf("2c 3c 4c 5c 7c 8c 9c Jd Qd Kd Ad 2h Ks"));
    EXPECT_EQ(handOf(m_data), "2c 3c 4c 5c 7c 8c 9c Jd Qd Kd Ad 2h Ks");
    EXPECT_EQ(m_data.discardedCard().serverIndex, kNone);
    EXPECT_EQ(m_data.discardedCard().card, cardsOf("6c").at(0));  // the rest stays
    m_data.clearClientCards();
    EXPECT_EQ(m_data.discardedCard().card, cardsOf("6c").at(0));
}

TEST_F(RummyCardGroupsTest, DiscardingTheOnlyCardOfAGroupLeavesItEmptyUntilTheNextState) {
    m_data.updateClientCards(groupedCardsOf("2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h | Ks"));
    m_data.removeCardByServerIndex(13);
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{13, 0}));
    m_data.updateClientCards(cardsOf("2c 3c 4c 5c 6c 7c 8c 9c Jd Qd Kd Ad 2h"));
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{13}));
    EXPECT_TRUE(groupsConsistent(m_data));
}

TEST_F(RummyCardGroupsTest, SelectionQueriesAndRanges) {
    setHand(m_data, "2c 3c* | 4d | 5h* 6h");
    EXPECT_TRUE(m_data.hasSelectedCards());
    EXPECT_EQ(m_data.selectedCardsCount(), 2u);
    EXPECT_EQ(m_data.getSelectedServerIndexes(), (std::set<std::uint64_t>{1, 3}));
    EXPECT_EQ(m_data.getSelectedGroups(), (std::set<std::uint64_t>{0, 2}));
    EXPECT_FALSE(m_data.isCardSelected(99));
    m_data.selectCard(99);
    EXPECT_FALSE(m_data.deselectCard(99));
    EXPECT_TRUE(m_data.deselectCard(1));
    EXPECT_FALSE(m_data.deselectCard(1));
    m_data.selectCard(2);
    EXPECT_EQ(handOf(m_data), "2c 3c | 4d* | 5h* 6h");
    m_data.clearSelectedCards();
    EXPECT_FALSE(m_data.hasSelectedCards());
    EXPECT_EQ(m_data.selectedCardsCount(), 0u);
}

TEST_F(RummyCardGroupsTest, EditingOperations) {
    using Edit = void (*)(CTableGraphicsDataRummy&);
    struct CCase {
        const char* name;
        const char* before;
        Edit edit;
        const char* after;
    };
    const std::vector<CCase> cases = {
        {"sort: one group per suit, jokers last", "Ks 2d Joker | 9h 3d* | Joker 5s 4h",
         [](CTableGraphicsDataRummy& d) { d.sortCards(); }, "2d 3d* | 4h 9h | 5s Ks | Joker Joker"},
        {"sort keeps the wild rank with its suit", "5c 3h 5d 2c", [](CTableGraphicsDataRummy& d) { d.sortCards(); },
         "2c 5c | 5d | 3h"},
        {"group with nothing selected", "5c 4d | 3c", [](CTableGraphicsDataRummy& d) { d.groupSelectedCards(); },
         "5c 4d | 3c"},
        {"group takes cards from two groups, drops the emptied one", "5c* 4d | 3c*",
         [](CTableGraphicsDataRummy& d) { d.groupSelectedCards(); }, "4d | 3c 5c"},
        {"move joins the group sorted, drops the emptied group", "9h* | 7h 8h | Ks",
         [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(1); }, "7h 8h 9h | Ks"},
        {"move into an earlier group", "2s 9s | 4d 5d* | As* Ks",
         [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(0); }, "2s 5d 9s As | 4d | Ks"},
        {"move to the group count does nothing", "9h* | 7h 8h | Ks",
         [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(3); }, "9h* | 7h 8h | Ks"},
        {"move with nothing selected", "9h | 7h 8h", [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(1); },
         "9h | 7h 8h"},
        {"remove selected drops emptied groups", "9h* | 7h 8h* | Ks*",
         [](CTableGraphicsDataRummy& d) { d.removeSelectedCards(); }, "7h"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        setHand(m_data, c.before);
        c.edit(m_data);
        EXPECT_EQ(handOf(m_data), c.after);
        EXPECT_TRUE(groupsConsistent(m_data));
    }
}

TEST_F(RummyCardGroupsTest, TakingWithoutDroppingKeepsGroupIndexes) {
    setHand(m_data, "9h* | 7h 8h* | Ks");
    const auto taken = m_data.takeSelectedCards(false);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].serverIndex, 0u);
    EXPECT_TRUE(taken[0].selected);
    EXPECT_EQ(taken[1].groupIndex, 1u);
    EXPECT_EQ(m_data.groupSizes(), (std::vector<std::uint64_t>{0, 1, 1}));
    EXPECT_EQ(m_data.clientCards()[1].groupIndex, 2u);
}

TEST_F(RummyCardGroupsTest, GroupedServerIndexes) {
    m_data.updateClientCards(cardsOf("2c 3c 4c 5c 6c 7c"));
    m_data.applyStoredCardIndexes({0, 1, 2, -1, 5, 3, -1, 4});
    EXPECT_EQ(m_data.getGroupedServerIndexes(), (std::vector<std::int64_t>{0, 1, 2, -1, 5, 3, -1, 4}));
    EXPECT_EQ(m_data.cardsToString(), "2c;3c;4c;7c; 5c;6c; ");
}

TEST_F(RummyCardGroupsTest, CardsText) {
    setHand(m_data, "2c 3c | 4d");
    EXPECT_EQ(m_data.cardsToString(), "2c;3c;4d; ");
}

// Cards named twice are taken once; cards the list does not name stay as a
// last group, so a damaged stored list neither duplicates nor loses a card.
TEST_F(RummyCardGroupsTest, StoredIndexesRebuildTheArrangement) {
    struct CCase {
        const char* name;
        std::vector<std::int32_t> stored;
        const char* after;
    };
    const std::vector<CCase> cases = {
        {"separators, a double separator and an index beyond the cards", {2, 0, -1, -1, 1, 99}, "4c 2c | 3c"},
        {"leading and trailing separators", {-1, 1, 0, 2, -1}, "3c 2c 4c"},
        {"a card named twice is taken once", {0, 1, -1, 1, 2}, "2c 3c | 4c"},
        {"unnamed cards are kept as a last group", {2, -1}, "4c | 2c 3c"},
        {"an empty list keeps every card", {}, "2c 3c 4c"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_data.clearClientCards();
        m_data.updateClientCards(cardsOf("2c 3c 4c"));
        m_data.applyStoredCardIndexes(c.stored);
        EXPECT_EQ(handOf(m_data), c.after);
        EXPECT_TRUE(groupsConsistent(m_data));
    }
}

TEST_F(RummyCardGroupsTest, GroupsValidityWithTheWildJoker) {
    m_table.joker = cardsOf("5c").at(0);  // fives are wild
    setHand(m_data, "3h 4h 5h | 3s Joker 5s 6s | 9c 9d 9s | Ks As | 2c 7d 9h");
    EXPECT_EQ(m_data.getGroupsValidity(), (std::vector<std::uint32_t>{1, 2, 3, 0, 0}));
}

class CTexts : public Poker::gui::CSkinLSBase {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }
    mutable Poker::CStringsBundle m_table;
};

TEST_F(RummyCardGroupsTest, ValidityTexts) {
    CTexts texts;
    const char* keys[] = {"dlg.table.tablegraphics.rummy.practice.invalid-group",
                          "dlg.table.tablegraphics.rummy.practice.valid-pure-seq",
                          "dlg.table.tablegraphics.rummy.practice.valid-impure-seq",
                          "dlg.table.tablegraphics.rummy.practice.valid-set"};
    const char* shown[] = {"Invalid", "Pure sequence", "Impure sequence", "Set"};
    texts.m_table.withBundle([&](Poker::CStringBundle& b) {
        for (int i = 0; i < 4; ++i) b.setString(keys[i], shown[i]);
    });
    for (std::uint32_t kind = 0; kind < 4; ++kind)
        EXPECT_EQ(CTableGraphicsDataRummy::getGroupValidityText(texts, kind), shown[kind]);
    EXPECT_TRUE(CTableGraphicsDataRummy::getGroupValidityText(texts, 4).empty());
}

TEST_F(RummyCardGroupsTest, HandPointsFollowTheArrangement) {
    EXPECT_EQ(m_data.getClientHandPoints(), 0);  // no seat
    m_table.client = 2;
    m_table.cards[2] = cardsOf("Ks 3h Qd 4h 5h");
    m_data.updateClientCards(m_table.cards[2]);
    // One group in server order melds nothing: every card counts.
    EXPECT_EQ(m_data.getClientHandPoints(), 10 + 3 + 10 + 4 + 5);
    // With the pure sequence grouped only the rest counts.
    m_data.applyStoredCardIndexes({1, 3, 4, -1, 0, 2});
    EXPECT_EQ(m_data.getClientHandPoints(), 20);
    // A hand the server's list no longer covers is refused, not misread.
    m_table.cards[2] = cardsOf("Ks 3h");
    EXPECT_THROW(m_data.getClientHandPoints(), tvl::base::ELogicError);
}

TEST_F(RummyCardGroupsTest, CopyStateCarriesTheArrangement) {
    setHand(m_data, "9h* | 7h 8h");
    CTableGraphicsDataRummy fresh(m_table, 0);
    fresh.copyStateFrom(m_data);
    EXPECT_EQ(handOf(fresh), "9h* | 7h 8h");
    fresh.copyStateFrom(fresh);
    EXPECT_EQ(handOf(fresh), "9h* | 7h 8h");

    scenetest::CFakeTable poker;
    poker.seats = 6;
    Poker::gui::CTableGraphicsData other(poker, 0);
    other.m_seatRotation = 3;
    fresh.copyStateFrom(other);
    EXPECT_EQ(fresh.m_seatRotation, 3);
    EXPECT_EQ(handOf(fresh), "9h* | 7h 8h");
}

TEST_F(RummyCardGroupsTest, PrintedJokerShowsTheJokerFace) {
    m_data.m_jokerCardImage = scenetest::solid(7, 9);
    for (int code = 52; code <= 55; ++code) EXPECT_EQ(m_data.cardImage(code).size(), Poker::scl::CSize(7, 9));
    EXPECT_EQ(&m_data.cardImage(-1), &m_data.cardBack());
}

}  // namespace
