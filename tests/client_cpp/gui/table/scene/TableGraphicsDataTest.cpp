// The table graphics data: seat rotation, view state carried between loads,
// texts and looks, card selection and the Chinese poker hand.

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "tvl/Core/Exception.h"

using namespace Poker::gui;
using Poker::CCardsSet;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using scenetest::CFakeTable;
using scenetest::solid;

namespace {

TEST(SeatMappingTest, RotationInBothDirections) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    struct CCase {
        std::int32_t rotation, seat, layout;
    };
    for (const CCase& c : {CCase{2, 5, 1}, CCase{2, 4, 0}, CCase{-3, 1, 4}, CCase{0, 3, 3}, CCase{5, 5, 4}}) {
        data.m_seatRotation = c.rotation;
        EXPECT_EQ(data.mapSeatIndex(c.seat), c.layout) << c.rotation << "/" << c.seat;
        EXPECT_EQ(data.unmapSeatIndex(c.layout), c.seat) << c.rotation << "/" << c.layout;
    }
    data.m_seatRotation = 2;
    EXPECT_THROW(data.mapSeatIndex(11), tvl::base::ELogicError);
    EXPECT_THROW(data.unmapSeatIndex(-9), tvl::base::ELogicError);
}

TEST(TableGraphicsDataTest, ConstructionDefaults) {
    CFakeTable table;
    table.seats = 9;
    CTableGraphicsData data(table, 0);
    EXPECT_EQ(data.m_seats.size(), 9u);
    EXPECT_EQ(data.m_combinationWinners.size(), 9u);
    for (const auto& suit : data.m_cardFaces) {
        EXPECT_EQ(suit.size(), 13u);
        for (const auto& face : suit) EXPECT_TRUE(face.isNull());
    }
    EXPECT_TRUE(data.m_animateSeatShift);
    table.flags = 1;  // a rapid table
    EXPECT_FALSE(CTableGraphicsData(table, 0).m_animateSeatShift);
    table.flags = 0;
    table.game = 78;
    EXPECT_FALSE(CTableGraphicsData(table, 0).m_animateSeatShift);
    EXPECT_EQ(data.m_allInTextColor, 0xFF0000C3u);
}

TEST(TableGraphicsDataTest, StateCarriesToTheNextLoad) {
    CFakeTable table;
    CTableGraphicsData old(table, 0);
    old.m_seatRotation = 4;
    old.setSelectedCards({3, 17});
    CTableGraphicsData fresh(table, 0);
    fresh.copyStateFrom(old);
    EXPECT_EQ(fresh.m_seatRotation, 4);
    EXPECT_EQ(fresh.selectedCards(), (std::set<std::int32_t>{3, 17}));
    fresh.copyStateFrom(fresh);
    EXPECT_EQ(fresh.selectedCards().size(), 2u);
}

TEST(TableGraphicsDataTest, CombinationBarsAndTexts) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    data.setCombinationBarsShown(true);
    data.setCombinationBarsMode(2);
    data.setCombinationWinner(3, true);
    EXPECT_THROW(data.setCombinationWinner(6, true), std::out_of_range);
    data.setCombinationBarsShown(false);
    EXPECT_FALSE(data.isCombinationWinner(3));
    EXPECT_EQ(data.m_combinationBarsMode, 0);

    // A text the skin did not place is left alone.
    data.tableText(CTableGraphicsDataBase::kTableName).m_position = CPosition(-1, -1, -1, -1, 0, 0);
    data.setTableNameText("Oak");
    tvl::base::CStringUtf8 shown;
    data.tableText(CTableGraphicsDataBase::kTableName).getText(shown);
    EXPECT_TRUE(shown.empty());
    data.tableText(CTableGraphicsDataBase::kStakes).m_position = CPosition(5, 5, 80, 20, 0, 0);
    data.setStakesText("1/2");
    data.tableText(CTableGraphicsDataBase::kStakes).getText(shown);
    EXPECT_EQ(shown, tvl::base::CStringUtf8("1/2"));
    data.setPotValue(150);
    data.tableText(CTableGraphicsDataBase::kPotValue).getText(shown);
    EXPECT_EQ(shown, tvl::base::CStringUtf8("$150"));

    data.setSeatText(CTableGraphicsDataBase::kStatusText, 2, "away");
    data.setSeatActionText(2, 7, "");
    EXPECT_TRUE(data.hasSeatStatusText(2));
    data.setSeatActionText(2, 7, "Fold");
    EXPECT_FALSE(data.hasSeatStatusText(2));
    EXPECT_EQ(data.seatText(CTableGraphicsDataBase::kActionText, 2).code, 7u);
}

TEST(TableGraphicsDataTest, CardPicturesAndLooks) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    data.m_cardBack = solid(5, 5);
    EXPECT_EQ(&data.cardImage(-1), &data.m_cardBack);
    QImage sheet(14 * 4, 4 * 4, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    Poker::scl::CImage picture;
    picture.setPixmap(QPixmap::fromImage(sheet));
    data.m_ownSeatCards.loadImage(picture, 14, 4);
    EXPECT_EQ(&data.cardImage(51), &data.m_ownSeatCards.imageAt(12, 3));

    EXPECT_THROW(data.playerSeatDesc(1), tvl::base::ELogicError);
    data.m_playerSeats[4].id = 4;
    data.m_playerSeats[2].id = 2;
    EXPECT_EQ(data.playerSeatDesc(4).id, 4);
    EXPECT_EQ(data.playerSeatDesc(99).id, 2);
}

TEST(TableGraphicsDataTest, SeatColourLabels) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    PlayerSeatDesc& look = data.m_playerSeats[0];
    look.pictures[PlayerSeatDesc::kFrameColored] = solid(10, 10, Qt::white);
    look.other.pictures[PlayerSeatDesc::kFrameDefault] = solid(7, 7, Qt::gray);
    data.setSeatColor(2, 0xFF0000FFu);  // opaque red
    EXPECT_EQ(scenetest::pixelAt(data.seatColorImage(2), 5, 5), QColor(Qt::red));
    EXPECT_EQ(data.seatColor(2), 0xFF0000FFu);
    data.setSeatColor(2, 0xFFFF0000u);  // opaque blue
    EXPECT_EQ(scenetest::pixelAt(data.seatColorImage(2), 5, 5), QColor(Qt::blue));
    data.setSeatColor(2, 0);
    EXPECT_EQ(data.seatColorImage(2).width(), 7) << "no colour: the default frame";
}

class CardSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_table.client = 1;
        m_table.seatsWithCards = {1};
        m_table.cards[1] = CCardsSet(Poker::CCards{8, 20, 44});
        m_data = std::make_unique<CTableGraphicsData>(m_table, 0);
        QImage sheet(14 * 40, 4 * 60, QImage::Format_ARGB32);
        sheet.fill(Qt::white);
        Poker::scl::CImage picture;
        picture.setPixmap(QPixmap::fromImage(sheet));
        m_data->m_ownSeatCards.loadImage(picture, 14, 4);
        m_data->m_seats[1].m_ownLayout.shownCardsPos = CPosition(100, 100, 0, 0, 0, 0);
        m_data->m_upCardSpace = {{20, 20}};
    }
    CFakeTable m_table;
    std::unique_ptr<CTableGraphicsData> m_data;
};

TEST_F(CardSelectionTest, SelectUpToTheMaximum) {
    // Cards at x 100, 120 and 140, each 40 wide: later cards lie on top.
    EXPECT_TRUE(m_data->selectCardAt(CPoint(105, 110), 2));
    EXPECT_TRUE(m_data->selectCardAt(CPoint(125, 110), 2));
    EXPECT_EQ(m_data->selectedCards(), (std::set<std::int32_t>{8, 20}));
    EXPECT_FALSE(m_data->selectCardAt(CPoint(170, 110), 2));
    EXPECT_TRUE(m_data->selectCardAt(CPoint(125, 110), 2));
    EXPECT_EQ(m_data->selectedCards(), (std::set<std::int32_t>{8}));
    EXPECT_FALSE(m_data->selectCardAt(CPoint(10, 10), 2));
    // The selected card is raised by the ledge.
    EXPECT_EQ(m_data->seatCardRect(1, 0).y, 100 - m_data->m_selectedCardRaise);
}

TEST_F(CardSelectionTest, TurnDownNeedsASeatedClient) {
    EXPECT_TRUE(m_data->toggleTurnedDownCardAt(CPoint(145, 110)));
    EXPECT_TRUE(m_data->isCardTurnedDown(44));
    EXPECT_TRUE(m_data->toggleTurnedDownCardAt(CPoint(145, 110)));
    EXPECT_EQ(m_data->turnedDownCardsCount(), 0u);
    m_table.client = CFakeTable::kNoSeat;
    EXPECT_FALSE(m_data->toggleTurnedDownCardAt(CPoint(145, 110)));
    EXPECT_FALSE(m_data->selectCardAt(CPoint(145, 110), 2));
}

TEST_F(CardSelectionTest, FaceDownPileStep) {
    m_data->m_seats[3].m_layout.hiddenCardsPos = CPosition(10, 20, 0, 0, 0, 0);
    m_data->m_downCardSpace = 0;
    m_data->m_tableCardSpace = 0;
    EXPECT_EQ(m_data->seatCardPoint(3, 2), CPoint(26, 20));
    m_data->m_tableCardSpace = 5;
    EXPECT_EQ(m_data->seatCardPoint(3, 2), CPoint(20, 20));
}

TEST_F(CardSelectionTest, RowHeightHalvedUnlessDrawnFullHeight) {
    // Three cards 40 x 60 with a space of 20: the row is 80 wide, and only
    // the upper half of the cards is hit unless the skin draws them whole.
    m_data->m_drawFullHeight = false;
    Poker::scl::CPosition row;
    m_data->seatCardsSize(m_table.cards[1], 1, row);
    EXPECT_EQ(row.width, 80);
    EXPECT_EQ(row.height, 30);
    EXPECT_EQ(m_data->seatCardRect(1, 2), CPosition(140, 100, 40, 30, 0, 0));
    EXPECT_FALSE(m_data->selectCardAt(CPoint(145, 145), 2)) << "the lower half is not part of the row";
    m_data->m_drawFullHeight = true;
    EXPECT_EQ(m_data->seatCardRect(1, 2).height, 60);
    EXPECT_TRUE(m_data->selectCardAt(CPoint(145, 145), 2));
    // A selected card rises and keeps at most one card's height.
    m_data->m_upCardSpaceV = {{10, 10}};
    m_data->m_drawFullHeight = true;
    EXPECT_EQ(m_data->seatCardRect(1, 2), CPosition(140, 120 - m_data->m_selectedCardRaise, 40, 60, 0, 0));
    EXPECT_EQ(m_data->seatCardRect(1, 3), CPosition(0, 0, 0, 0, 0, 0));
}

TEST_F(CardSelectionTest, FaceDownPileAndItsPicture) {
    // Another seat's pile right-anchored at x 300: its width decides where
    // the first card goes.
    m_data->m_seats[3].m_layout.hiddenCardsPos = CPosition(300, 20, 0, 0, 2, 0);
    m_data->m_cardBack = solid(30, 40);
    QImage sheet(14 * 25, 4 * 35, QImage::Format_ARGB32);
    sheet.fill(Qt::gray);
    Poker::scl::CImage picture;
    picture.setPixmap(QPixmap::fromImage(sheet));
    m_data->m_seatCards.loadImage(picture, 14, 4);
    m_data->m_cardSet.loadImage(picture, 14, 4);
    m_data->m_downCardSpace = 10;
    m_data->m_upCardSpace = {{20, 20}};
    const int hidden = Poker::CCardsSet::HIDDEN_CARD;
    struct CCase {
        const char* name;
        Poker::CCards cards;
        bool divideHidden;
        bool tableBack;
        bool studAtShown;
        int firstX;
    };
    const CCase cases[] = {
        {"no cards: one card back", {}, true, true, false, 270},
        {"two down cards: spaces and the back", {hidden, hidden}, true, true, false, 250},
        {"down then up, apart: a face closes it", {hidden, 8}, true, true, false, 265},
        {"down then up, together", {hidden, 8}, false, true, false, 270},
        {"seat set's back when not apart", {hidden, hidden}, false, true, false, 255},
        {"stud cards at the shown place", {hidden, hidden, 8}, true, true, true, 270},
    };
    for (const CCase& c : cases) {
        m_table.cards[3] = CCardsSet(c.cards);
        m_data->setDivideHidden(c.divideHidden);
        m_data->m_useTableHiddenCard = c.tableBack;
        m_data->setStudCardsAtShownPos(c.studAtShown);
        EXPECT_EQ(m_data->seatCardPoint(3, 0), CPoint(c.firstX, 20)) << c.name;
        EXPECT_EQ(m_data->seatCardPoint(3, 1), CPoint(c.firstX + 10, 20)) << c.name;
    }
    m_data->setDivideHidden(true);
    EXPECT_EQ(m_data->hiddenCardImage().width(), 30) << "the table's back";
    m_data->m_useTableHiddenCard = false;
    EXPECT_EQ(m_data->hiddenCardImage().width(), 25) << "the seat set's last picture";
}

class ChineseHandTest : public CardSelectionTest {
protected:
    void SetUp() override {
        CardSelectionTest::SetUp();
        m_table.game = 70;
        CCardsSet dealt(Poker::CCards{0, 4, 8, 12, 16, 20});
        m_table.cards[1] = dealt;
        m_data->syncChineseRowsFromGameState();
    }
};

TEST_F(ChineseHandTest, WidthLimitOverlapsTheHand) {
    // Six cards 40 wide limited to 140: a step of 20, the last card whole.
    m_data->m_chineseCardsExpandPos = CPosition(0, 300, 0, 0, 0, 0);
    m_data->m_chineseCardsExpandMaxWidth = 140;
    const auto rects = m_data->handSlotRects();
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects[1].x, 20);
    EXPECT_EQ(rects[1].width, 20);
    EXPECT_EQ(rects[5].width, 40);
}

TEST_F(ChineseHandTest, ZeroStepIsClamped) {
    // A limit of one card width leaves no room to step: the step becomes one
    // pixel, and a skin-given width narrower than a card still finds rows.
    m_data->m_chineseCardsExpandPos = CPosition(0, 300, 0, 0, 0, 0);
    m_data->m_chineseCardsExpandMaxWidth = 40;
    auto rects = m_data->handSlotRects();
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects[1].x, 1);
    m_data->m_chineseCardsExpandPos = CPosition(0, 300, 10, 60, 0, 0);
    m_data->m_chineseCardsExpandPos.widthSet = true;
    rects = m_data->handSlotRects();
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects[5].y, 300 + 5 * 60);
    EXPECT_EQ(m_data->undistributedCardAt(CPoint(5, 310)), 0);
}

TEST_F(ChineseHandTest, RowsAndMoves) {
    EXPECT_EQ(m_data->undistributedCards().size(), 6u);
    EXPECT_TRUE(m_data->placeCardInRow(20, 0));
    EXPECT_TRUE(m_data->placeCardInRow(4, 0));
    EXPECT_TRUE(m_data->placeCardInRow(0, 2));
    EXPECT_EQ(m_data->chineseRows()[0], (Poker::CCards{20, 4}));
    EXPECT_EQ(m_data->getChineseMoveIndexes(), (std::vector<std::int64_t>{5, 1, -1, -1, 0}));
    m_data->placeCardInFreeRow(8);
    EXPECT_EQ(m_data->chineseRows()[2], (Poker::CCards{8, 0}));
    m_data->moveCardToHand(4);
    EXPECT_EQ(m_data->chineseRows()[0], (Poker::CCards{20}));
    EXPECT_EQ(m_data->placedCardsCount(), 3u);
    EXPECT_EQ(m_data->getChineseRowsCardsCount(), 6u) << "placed and undistributed together";
    EXPECT_TRUE(m_data->isCardInRows(8));
    EXPECT_FALSE(m_data->isCardInRows(4)) << "back in the hand";
    EXPECT_TRUE(m_data->placeCardInRow(12, 0));
    EXPECT_TRUE(m_data->placeCardInRow(16, 0));
    EXPECT_FALSE(m_data->placeCardInRow(4, 0)) << "the top row holds three";
    // Cards at (40 + i * 40, row * 60) of the shown cards place (100, 100).
    Poker::scl::CPosition cell;
    EXPECT_EQ(m_data->placedCardAt(CPoint(145, 105), &cell), 20);
    EXPECT_EQ(cell.x, 140);
    EXPECT_EQ(m_data->placedCardAt(CPoint(105, 105)), -1);
    EXPECT_EQ(m_data->rowAtPoint(CPoint(105, 230)), 2);
    EXPECT_TRUE(m_data->rowHasUnconfirmedCards(0));
    // The same cards in the game state: the local arrangement stands.
    EXPECT_FALSE(m_data->syncChineseRowsFromGameState());
    EXPECT_EQ(m_data->placedCardsCount(), 5u);
    // A new card dealt: the game state's arrangement replaces the local one.
    m_table.cards[1] = CCardsSet(Poker::CCards{0, 4, 8, 12, 16, 20, 24});
    EXPECT_TRUE(m_data->syncChineseRowsFromGameState());
    EXPECT_EQ(m_data->placedCardsCount(), 0u);
    EXPECT_EQ(m_data->undistributedCards().size(), 7u);

    // The server accepted 0 in the top row: only the new card goes back.
    CCardsSet accepted(Poker::CCards{0, 4, 8, 12, 16, 20, 24});
    accepted.setSplitMode(CCardsSet::SPLIT_CHINESE);
    accepted.setValues({1, 0, 0});
    m_table.cards[1] = accepted;
    EXPECT_TRUE(m_data->syncChineseRowsFromGameState());
    EXPECT_TRUE(m_data->placeCardInRow(24, 0));
    EXPECT_TRUE(m_data->isCardConfirmedInRows(0));
    EXPECT_FALSE(m_data->isCardConfirmedInRows(24));
    m_data->takeBackUnconfirmedCards(0);
    EXPECT_EQ(m_data->chineseRows()[0], (Poker::CCards{0}));
    EXPECT_FALSE(m_data->rowHasUnconfirmedCards(0));
}

TEST(TableCardsTest, NextTableCardIsPlacedInACentredRow) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    data.m_tableCardsPoint = CPoint(400, 250);
    data.m_tableCardSpace = 4;
    for (auto& suit : data.m_cardFaces) suit[0] = solid(40, 56);
    // Five places of 40 with 4 between: 216 wide, starting at 292.
    EXPECT_EQ(data.nextTableCardPoint(0, false), CPoint(292, 250));
    EXPECT_EQ(data.nextTableCardPoint(2, false), CPoint(380, 250));
}

}  // namespace

namespace {

TEST(ChineseSeatLabelsTest, PointsColourFollowsTheSign) {
    ChineseSeatDesc desc;
    desc.pointsFont.setColor(0xFF123456);
    struct CCase {
        std::int64_t points;
        std::uint32_t colour;
    };
    for (const CCase& c : {CCase{0, 0xFF123456}, CCase{5, 0xFF00FF00}, CCase{-5, 0xFF0000FF}}) {
        EXPECT_EQ(desc.pointsColor(c.points), c.colour) << c.points;
    }
}

TEST(ChineseSeatLabelsTest, UnknownTemplateGetsTheSameFallbackEveryTime) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    for (std::int32_t id : {7, 3, 12}) {
        data.m_playerSeats[id] = PlayerSeatDesc();
        data.m_playerChineseSeats[id].own.positivePointsColor = static_cast<std::uint32_t>(id);
    }
    EXPECT_EQ(data.playerChineseSeatDesc(12).own.positivePointsColor, 12u);
    EXPECT_EQ(data.playerChineseSeatDesc(99).own.positivePointsColor, 3u);
    EXPECT_EQ(data.playerChineseSeatDesc(-1).own.positivePointsColor, 3u);
    data.playerChineseSeatDesc(7).other.negativePointsColor = 1;
    EXPECT_EQ(data.m_playerChineseSeats[7].other.negativePointsColor, 1u);
}

TEST(ChineseSeatLabelsTest, SeatPointsSettersCheckTheSeat) {
    CFakeTable table;
    table.seats = 4;
    CTableGraphicsData data(table, 0);
    data.setSeatPointsText(3, "-5");
    data.setSeatPointsColor(3, 0xFF0000FF);
    EXPECT_EQ(data.seatText(CTableGraphicsDataBase::kPointsText, 3).text, "-5");
    EXPECT_EQ(data.seatText(CTableGraphicsDataBase::kPointsText, 3).colour, 0xFF0000FFu);
    EXPECT_THROW(data.setSeatPointsText(4, "1"), std::out_of_range);
    EXPECT_THROW(data.setSeatPointsColor(4, 0), std::out_of_range);
}

TEST(InsuranceTextsTest, TableInsuranceTextOnlyWhereTheSkinPlacesIt) {
    CFakeTable table;
    CTableGraphicsData data(table, 0);
    EXPECT_EQ(data.m_insuranceLabel.getText(), "dlg.table.tablegraphics.insurance-label");
    // Never loaded, and loaded from a skin without the text.
    data.setTableInsuranceText("Insurance on");
    EXPECT_EQ(data.m_tableInsuranceText.getText(), "");
    data.resetTableInsuranceText();
    data.setTableInsuranceText("Insurance on");
    EXPECT_EQ(data.m_tableInsuranceText.getText(), "");
    EXPECT_LT(data.m_tableInsuranceText.m_position.width, 0);
    data.m_tableInsuranceText.setTextPosition(CPosition(10, 20, 100, 16));
    data.setTableInsuranceText("Insurance on");
    EXPECT_EQ(data.m_tableInsuranceText.getText(), "Insurance on");
}

TEST(LeavedCardsTest, DisplayOptionIsStoredAndDefaultsAreEmpty) {
    CFakeTable table;
    table.game = 70;
    CTableGraphicsData data(table, 0);
    EXPECT_EQ(data.m_chineseLeavedCardsDisplayOption, 0u);
    EXPECT_TRUE(data.m_chineseLeavedCardsBackground.isNull());
    EXPECT_TRUE(data.m_playerChineseSeats.empty());
    EXPECT_FLOAT_EQ(data.m_playerChineseSeats.max_load_factor(), 1.0f);
    data.setChineseLeavedCardsDisplayOption(2);
    EXPECT_EQ(data.m_chineseLeavedCardsDisplayOption, 2u);
}

}  // namespace

// The deck display of open-face tables counts the cards seen in the game.
TEST(ChineseSeenCardsTest, SeenCardsFollowTheGame) {
    CFakeTable table;
    table.game = 70;
    table.seats = 3;
    const int hidden = CCardsSet::HIDDEN_CARD;
    table.board = {51, hidden};
    table.cards[0] = CCardsSet(Poker::CCards{4, 51});
    table.cards[2] = CCardsSet(Poker::CCards{hidden, 9});
    CTableGraphicsData data(table, 0);
    EXPECT_TRUE(data.updateSeenCards(7));
    EXPECT_EQ(data.seenCards(), (Poker::CCards{51, 4, 9})) << "board first, then the seats; each card once";
    EXPECT_FALSE(data.isCardSeen(hidden));
    EXPECT_FALSE(data.updateSeenCards(7)) << "nothing new in the same game";
    table.cards[1] = CCardsSet(Poker::CCards{12});
    EXPECT_TRUE(data.updateSeenCards(7));
    EXPECT_EQ(data.seenCards().size(), 4u);
    // A new game starts the list anew.
    table.board.clear();
    table.cards.clear();
    table.cards[0] = CCardsSet(Poker::CCards{20});
    EXPECT_TRUE(data.updateSeenCards(8));
    EXPECT_EQ(data.seenCards(), (Poker::CCards{20}));
    EXPECT_TRUE(data.clearSeenCards());
    EXPECT_FALSE(data.clearSeenCards());
    EXPECT_FALSE(data.isCardSeen(20));
}

TEST(ChineseSeenCardsTest, SortOrders) {
    // Codes: rank in the high bits, suit in the low two.
    Poker::CCards cards{5, 8, 1, 12, 2};
    CTableGraphicsData::sortCards(cards, true);
    EXPECT_EQ(cards, (Poker::CCards{12, 8, 5, 2, 1}));
    CTableGraphicsData::sortCards(cards, false);
    EXPECT_EQ(cards, (Poker::CCards{1, 2, 5, 8, 12}));
    CTableGraphicsData::sortCardsBySuit(cards, true);
    EXPECT_EQ(cards, (Poker::CCards{12, 8, 5, 1, 2}));
    CTableGraphicsData::sortCardsBySuit(cards, false);
    EXPECT_EQ(cards, (Poker::CCards{8, 12, 1, 5, 2}));
}

namespace {

// Cards by name: "As" 51, "Td" 33, "2c" 0.
int card(const char* name) {
    static const std::string ranks = "23456789TJQKA";
    static const std::string suits = "cdhs";
    return static_cast<int>(ranks.find(name[0]) * 4 + suits.find(name[1]));
}

Poker::CCards cards(std::initializer_list<const char*> names) {
    Poker::CCards out;
    for (const char* name : names) out.push_back(card(name));
    return out;
}

TEST(WinningCombinationCardsTest, CardsOfTheBestHandsOfASeat) {
    struct CCase {
        const char* what;
        std::uint32_t game;
        Poker::CCards own;
        Poker::CCards board;
        std::vector<const char*> in;
        std::vector<const char*> out;
    };
    const std::vector<CCase> cases = {
        // Aces full of kings: the seven and the deuce play no part.
        {"holdem", 72, cards({"As", "Ad"}), cards({"Kc", "Kh", "7s", "2d", "Ac"}), {"As", "Ad", "Ac", "Kc", "Kh"},
         {"7s", "2d"}},
        // Exactly two own cards: ace-king high, the queen and the low cards out.
        {"omaha", 79, cards({"As", "2d", "Kc", "Qh"}), cards({"3c", "5h", "8s", "Jd", "9c"}),
         {"As", "Kc", "Jd", "9c", "8s"}, {"2d", "Qh", "3c", "5h"}},
        // The same hands split: the eight-low A-2-3-5-8 wins too.
        {"omaha hi-lo", 80, cards({"As", "2d", "Kc", "Qh"}), cards({"3c", "5h", "8s", "Jd", "9c"}),
         {"As", "Kc", "Jd", "9c", "8s", "2d", "3c", "5h"}, {"Qh"}},
        // No qualifying low on this board: only the broadway straight counts.
        {"omaha hi-lo, no low", 80, cards({"As", "2d", "Kc", "7h"}), cards({"9c", "Th", "Js", "Qd", "8d"}),
         {"As", "Kc", "Qd", "Js", "Th"}, {"2d", "7h", "9c", "8d"}},
        // On the flop only three low cards are out: no low hand yet.
        {"omaha hi-lo, flop", 80, cards({"As", "2d", "Kc", "Qh"}), cards({"3c", "9s", "Jd"}),
         {"As", "Kc", "Jd", "9s", "3c"}, {"2d", "Qh"}},
        // Stud plays only the seat's own cards: the board is ignored.
        {"stud", 83, cards({"As", "Ad", "9c", "9d", "4s", "4h", "Kd"}), cards({"Ah", "Ac"}),
         {"As", "Ad", "9c", "9d", "Kd"}, {"4s", "4h", "Ah", "Ac"}},
        {"stud hi-lo", 84, cards({"7c", "4d", "2h", "As", "3s", "Kd", "Kc"}), {}, {"Kd", "Kc", "As", "7c", "4d", "2h", "3s"},
         {}},
        // Three low cards of six make no low hand: the deuce stays out.
        {"stud hi-lo, no low yet", 84, cards({"7c", "4d", "2h", "Kd", "Kc", "Qs"}), {}, {"Kd", "Kc", "Qs", "7c", "4d"},
         {"2h"}},
        {"stud high only", 83, cards({"7c", "4d", "2h", "As", "3s", "Kd", "Kc"}), {}, {"Kd", "Kc", "As", "7c", "4d"},
         {"2h", "3s"}},
        // Face-down cards of the seat are left out; the known ones still count.
        {"holdem, hidden hole card", 72, Poker::CCards{card("As"), Poker::CCardsSet::HIDDEN_CARD},
         cards({"Kc", "Kh", "7s", "2d", "Ac"}), {"As", "Ac", "Kc", "Kh", "7s"}, {"2d"}},
        {"no cards", 72, {}, cards({"Kc", "Kh", "7s", "2d", "Ac"}), {}, {"Kc", "Kh", "Ac"}},
        {"rummy has no poker hands", 65, cards({"As", "Ad"}), {}, {}, {"As", "Ad"}},
    };
    for (const CCase& c : cases) {
        CFakeTable table;
        table.game = c.game;
        table.cards[2] = Poker::CCardsSet(c.own);
        table.board = c.board;
        CTableGraphicsData data(table, 0);
        for (const char* name : c.in) EXPECT_TRUE(data.isWinningCombinationCard(card(name), 2)) << c.what << " " << name;
        for (const char* name : c.out) {
            EXPECT_FALSE(data.isWinningCombinationCard(card(name), 2)) << c.what << " " << name;
        }
        EXPECT_FALSE(data.isWinningCombinationCard(Poker::CCardsSet::HIDDEN_CARD, 2)) << c.what;
    }
}

TEST(WinningCombinationCardsTest, TheSecondRunCountsOnlyWhereItIsPlayed) {
    // Omaha hands of A2KQ: the first board makes the king-high straight and
    // no low; the second makes trip queens with the ace and the eight-low.
    const Poker::CCards own = cards({"As", "2d", "Kc", "Qh"});
    const Poker::CCards first = cards({"9c", "Th", "Js", "8d", "7d"});
    const Poker::CCards second = cards({"3c", "5h", "8s", "Qd", "Qs"});
    const std::vector<const char*> firstHigh = {"Kc", "Qh", "Js", "Th", "9c"};
    const std::vector<const char*> secondOnly = {"As", "Qd", "Qs", "2d", "3c", "5h", "8s"};
    struct CCase {
        const char* what;
        std::uint32_t game;
        std::uint32_t pot;
        char runItTwice;
        Poker::CCards secondBoard;
        std::vector<const char*> in;
        std::vector<const char*> out;
    };
    const std::vector<CCase> cases = {
        {"hi-lo, pot limit, twice: all four hands", 80, 'P', 'Y', second,
         {"Kc", "Qh", "Js", "Th", "9c", "As", "Qd", "Qs", "2d", "3c", "5h", "8s"}, {"8d", "7d"}},
        {"hi-lo, no limit, twice", 80, 'U', 'Y', second, {"Qd", "Qs", "2d", "3c", "5h"}, {"8d", "7d"}},
        {"hi-lo, twice off", 80, 'P', '_', second, firstHigh, secondOnly},
        {"hi-lo, fixed limit never runs twice", 80, 'F', 'Y', second, firstHigh, secondOnly},
        {"hi-lo, second board not dealt", 80, 'P', 'Y', {}, firstHigh, secondOnly},
        // A high-only game takes the second high hand but no low.
        {"omaha, twice", 79, 'P', 'Y', second, {"Kc", "Js", "As", "Qd", "Qs", "8s"}, {"2d", "3c", "5h", "8d"}},
        // Draw and stud games have no board to run twice.
        {"triple draw", 68, 'P', 'Y', second, {}, {"Qd", "Qs", "3c"}},
    };
    for (const CCase& c : cases) {
        CFakeTable table;
        table.game = c.game;
        table.pot = c.pot;
        table.runItTwice = c.runItTwice;
        table.cards[1] = Poker::CCardsSet(own);
        table.board = first;
        table.secondBoard = c.secondBoard;
        CTableGraphicsData data(table, 0);
        for (const char* name : c.in) EXPECT_TRUE(data.isWinningCombinationCard(card(name), 1)) << c.what << " " << name;
        for (const char* name : c.out) {
            EXPECT_FALSE(data.isWinningCombinationCard(card(name), 1)) << c.what << " " << name;
        }
        EXPECT_FALSE(data.isWinningCombinationCard(Poker::CCardsSet::HIDDEN_CARD, 1)) << c.what;
    }
}

TEST(WinningCombinationCardsTest, HoldemRunTwiceLightsTheSecondBoardsFullHouse) {
    CFakeTable table;
    table.pot = 'U';
    table.board = cards({"Kc", "Kh", "9d", "2d", "Ac"});
    table.secondBoard = cards({"7c", "7h", "7d", "9s", "3s"});
    table.cards[0] = Poker::CCardsSet(cards({"As", "Ad"}));
    table.cards[3] = Poker::CCardsSet(cards({"Qs", "Jh"}));
    const std::uint32_t any = ITableGraphicsHelper::kNoSeat;
    for (const char mode : {'_', 'Y'}) {
        table.runItTwice = mode;
        CTableGraphicsData data(table, 0);
        const bool twice = mode != '_';
        // Sevens full of aces on the second board.
        EXPECT_EQ(data.isWinningCombinationCard(card("7d"), 0), twice) << mode;
        EXPECT_EQ(data.isWinningCombinationCard(card("7c"), any), twice) << mode;
        EXPECT_TRUE(data.isWinningCombinationCard(card("Kh"), 0)) << mode;
        EXPECT_FALSE(data.isWinningCombinationCard(card("3s"), any)) << mode;
        // Seat 3: kings with queen-jack first, trip sevens with them second.
        EXPECT_TRUE(data.isWinningCombinationCard(card("Qs"), 3)) << mode;
        EXPECT_EQ(data.isWinningCombinationCard(card("7h"), 3), twice) << mode;
        EXPECT_FALSE(data.isWinningCombinationCard(card("9s"), 3)) << mode;
    }
}

TEST(WinningCombinationCardsTest, AnySeatAsksEverySeat) {
    CFakeTable table;
    table.board = cards({"Kc", "Kh", "7s", "2d", "Ac"});
    table.cards[0] = Poker::CCardsSet(cards({"As", "Ad"}));
    table.cards[4] = Poker::CCardsSet(cards({"7c", "7h"}));
    CTableGraphicsData data(table, 0);
    const std::uint32_t any = ITableGraphicsHelper::kNoSeat;
    // Sevens full of kings at seat 4; aces full at seat 0.
    EXPECT_TRUE(data.isWinningCombinationCard(card("7h"), 4));
    EXPECT_FALSE(data.isWinningCombinationCard(card("7h"), 0));
    EXPECT_TRUE(data.isWinningCombinationCard(card("7h"), any));
    EXPECT_TRUE(data.isWinningCombinationCard(card("As"), any));
    EXPECT_TRUE(data.isWinningCombinationCard(card("7s"), any));
    EXPECT_FALSE(data.isWinningCombinationCard(card("2d"), any));
    EXPECT_FALSE(data.isWinningCombinationCard(card("7s"), 0));
    EXPECT_FALSE(data.isWinningCombinationCard(card("Kc"), 1));
}

}  // namespace
