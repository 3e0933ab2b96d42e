// Chinese poker rows: each seat's three rows, the cards not placed yet, the
// client's arrangement with the card it drags, the units won per row, the
// grid, the discarded cards and the cards left in the deck.

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QQuickItem>

#include <climits>

#include "ChineseSceneTestSupport.h"

namespace quickscenetest {
namespace {

using Poker::scl::CPoint;
using Poker::scl::CPosition;
using Poker::scl::CSize;

class TableQuickSceneChineseRowsTest : public CChineseSceneTest {
protected:
    // An open-face hand being placed at a table of `seats`: every seat dealt.
    void openFaceHand(std::size_t seats, std::uint32_t game = 70) {
        makeChineseScene(seats, game);
        for (std::size_t seat = 0; seat < seats; ++seat) seatPlayer(m_host->state, seat, "Row", 500);
        m_host->state.gameId = 31;
        m_host->state.tableState = 1;
        m_host->state.activeIdx = 255;
    }
    QPointF at(const CPoint& point) { return QPointF(point.x, point.y); }
};

TEST_F(TableQuickSceneChineseRowsTest, AnOpenFaceSeatShowsItsRowsAndItsKnownUnplacedCardsBesideThem) {
    openFaceHand(4);
    // Two cards in the front row, three dealt and not placed yet.
    m_host->state.seats[1].cards = chineseCards({48, 44, 1, 2, 3}, {2, 0, 0});
    m_scene->update();
    const CSize cell = m_graphics->cardSize(false);
    const CPoint origin = rowsOrigin(1, false);
    ASSERT_EQ(count(1, "playersMixedCards"), 5u);
    // The front row stands centred over the five-card rows.
    EXPECT_EQ(item(1, "playersMixedCards", std::uint64_t{0})->position(), at(CPoint(origin.x + cell.width, origin.y)));
    EXPECT_EQ(item(1, "playersMixedCards", std::uint64_t{1})->position(),
              at(CPoint(origin.x + 2 * cell.width, origin.y)));
    EXPECT_EQ(cardShown(1, 0, false), 48);
    EXPECT_EQ(cardShown(1, 1, false), 44);
    CPosition unplaced = m_graphics->seatAt(1).m_cardsOpenFacePos;
    unplaced.width = 3 * cell.width;
    unplaced.height = cell.height;
    for (std::uint64_t k = 0; k < 3; ++k) {
        EXPECT_EQ(item(1, "playersMixedCards", 2 + k)->position(),
                  at(CPoint(unplaced.left() + static_cast<int>(k) * cell.width, unplaced.top())))
            << k;
        EXPECT_EQ(cardShown(1, 2 + k, false), static_cast<int>(1 + k));
    }
    EXPECT_EQ(count(1, "playerChineseCombinationImages"), 0u) << "no names while the cards are placed";
    EXPECT_EQ(item(1, "seatChineseGridImage")->z(), m_scene->seatItemGroup(1)->findItem("playersMixedCards",
                                                                                           std::uint64_t{0})
                                                           ->qItem()
                                                           ->z() -
                                                       1);

    // The cards go into the rows: the unplaced ones leave.
    m_host->state.seats[1].cards = chineseCards({48, 44, 1, 2, 3}, {2, 1, 2});
    m_scene->update();
    EXPECT_EQ(count(1, "playersMixedCards"), 5u);
    EXPECT_EQ(item(1, "playersMixedCards", std::uint64_t{0})->position(),
              at(CPoint(origin.x, origin.y + 2 * cell.height)))
        << "the back row is drawn first";
    EXPECT_EQ(cardShown(1, 0, false), 2);
    EXPECT_EQ(item(1, "playersMixedCards", std::uint64_t{2})->position(), at(CPoint(origin.x, origin.y + cell.height)));
    EXPECT_EQ(cardShown(1, 2, false), 1);

    // A seat that folds loses its rows and everything with them.
    m_host->state.seats[1].status |= Poker::SEAT_FOLDED;
    m_scene->update();
    EXPECT_EQ(count(1, "playersMixedCards"), 0u);
    EXPECT_NE(item(1, "seatChineseGridImage"), nullptr) << "the grid belongs to the seat, not to the hand";
}

TEST_F(TableQuickSceneChineseRowsTest, ClassicChineseBeforeTheCardsAreSetFillsTheRowsBottomRowFirst) {
    openFaceHand(4, 78);
    std::vector<int> dealt;
    for (int card = 0; card < 13; ++card) dealt.push_back(card * 4);
    m_host->state.seats[2].cards = chineseCards(dealt, {});
    m_scene->update();
    const CSize cell = m_graphics->cardSize(false);
    const CPoint origin = rowsOrigin(2, false);
    ASSERT_EQ(count(2, "playersMixedCards"), 13u);
    const struct {
        std::uint64_t first;
        int row;
        int count;
        int x;
    } kRows[] = {{0, 2, 5, origin.x}, {5, 1, 5, origin.x}, {10, 0, 3, origin.x + cell.width}};
    for (const auto& row : kRows) {
        for (int k = 0; k < row.count; ++k) {
            const std::uint64_t index = row.first + static_cast<std::uint64_t>(k);
            EXPECT_EQ(item(2, "playersMixedCards", index)->position(),
                      at(CPoint(row.x + k * cell.width, origin.y + row.row * cell.height)))
                << index;
            EXPECT_EQ(cardShown(2, index, false), dealt[index]) << "deal order, " << index;
        }
    }
}

TEST_F(TableQuickSceneChineseRowsTest, TheDraggedCardLeavesItsPlaceEmptyAndFollowsTheCursorAboveEverything) {
    openFaceHand(4);
    m_host->state.clientIdx = 0;
    m_host->state.activeIdx = 0;
    m_host->state.seats[0].cards = chineseCards({40, 41, 42, 43, 44}, {});
    ASSERT_TRUE(m_graphics->syncChineseRowsFromGameState());
    ASSERT_TRUE(m_graphics->placeCardInRow(40, 2));
    m_scene->update();
    ASSERT_TRUE(m_scene->isClientArrangingChinese());
    const std::vector<CPosition> slotRects = m_graphics->handSlotRects();
    const Poker::CCards& slotCards = m_graphics->handSlotCards();
    ASSERT_EQ(count(0, "playersMixedCards"), 5u) << "one card in a row, four to place";
    EXPECT_EQ(item(0, "seatChineseGridImage")->z(), m_scene->seatItemGroup(0)->findItem("playersMixedCards",
                                                                                           std::uint64_t{0})
                                                           ->qItem()
                                                           ->z() -
                                                       1);
    EXPECT_TRUE(showsPicture(group(0).findItem("seatChineseGridImage"), m_graphics->m_ownGrid))
        << "the client's grid while it places its cards";

    const CPoint grab(7, 9);
    m_graphics->m_draggedCard = 42;
    m_graphics->m_dragStart = grab;
    QCursor::setPos(m_host->widget.mapToGlobal(QPoint(300, 200)));
    settle();
    m_scene->update();
    ASSERT_EQ(count(0, "playersMixedCards"), 5u) << "the row card, three left in place and the dragged card";
    QQuickItem* dragged = item(0, "playersMixedCards", std::uint64_t{4});
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(cardShown(0, 4, true), 42);
    EXPECT_EQ(dragged->z(), INT_MAX);
    EXPECT_EQ(dragged->position(), QPointF(300 - grab.x, 200 - grab.y));
    // Nothing lies where the dragged card was; the others keep their places.
    for (std::size_t k = 0; k < slotRects.size(); ++k) {
        bool found = false;
        for (std::uint64_t index = 0; index < 4; ++index) {
            if (item(0, "playersMixedCards", index)->position() == at(slotRects[k].topLeft())) found = true;
        }
        EXPECT_EQ(found, slotCards[k] != 42 && slotCards[k] != 40) << "slot " << k;
    }

    // The cursor moves: the card goes with it.
    QCursor::setPos(m_host->widget.mapToGlobal(QPoint(420, 120)));
    settle();
    m_scene->update();
    EXPECT_EQ(item(0, "playersMixedCards", std::uint64_t{4})->position(), QPointF(420 - grab.x, 120 - grab.y));
    m_graphics->cancelDrag();
    m_scene->update();
    EXPECT_EQ(count(0, "playersMixedCards"), 5u);
    EXPECT_LT(item(0, "playersMixedCards", std::uint64_t{4})->z(), INT_MAX);
}

TEST_F(TableQuickSceneChineseRowsTest, EveryUnplacedCardIsDrawnWhereTheHitTestFindsIt) {
    openFaceHand(3);
    m_host->state.clientIdx = 0;
    m_host->state.activeIdx = 0;
    std::vector<int> dealt;
    for (int card = 0; card < 12; ++card) dealt.push_back(51 - card);
    m_host->state.seats[0].cards = chineseCards(dealt, {});
    ASSERT_TRUE(m_graphics->syncChineseRowsFromGameState());
    m_graphics->setSelectedCards({49});
    m_scene->update();
    ASSERT_EQ(count(0, "playersMixedCards"), 12u);
    for (std::uint64_t index = 0; index < 12; ++index) {
        QQuickItem* card = item(0, "playersMixedCards", index);
        const CPoint centre(static_cast<int>(card->x() + 3), static_cast<int>(card->y() + card->height() / 2));
        EXPECT_EQ(m_graphics->undistributedCardAt(centre), cardShown(0, index, true)) << index;
    }
}

TEST_F(TableQuickSceneChineseRowsTest, OnTheClientsTurnARowCardStillToPlaceCarriesTheMark) {
    openFaceHand(3);
    m_host->state.clientIdx = 0;
    m_host->state.activeIdx = 1;
    // The server holds the seven of clubs in the back row; the client's own
    // arrangement still has it to place.
    m_host->state.seats[0].cards = chineseCards({20, 21, 22}, {0, 0, 1});
    m_graphics->setChineseRowsFromCardsSet(chineseCards({20, 21, 22}, {}));
    ASSERT_FALSE(m_scene->isClientArrangingChinese());
    ASSERT_FALSE(m_graphics->m_undistributedCardSelector.isNull());
    const Poker::scl::CImage& face = m_graphics->seatCardImages(true).imageAt(5, 0);
    const struct {
        bool turnWithTime;
        bool marked;
    } kCases[] = {{false, false}, {true, true}};
    for (const auto& entry : kCases) {
        m_chinese->turnWithTime = entry.turnWithTime;
        m_scene->update();
        auto* card = group(0).findItem("playersMixedCards", std::uint64_t{0});
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(showsPicture(card, face), !entry.marked) << entry.turnWithTime;
        EXPECT_EQ(card->currentImage()->size(), face.size());
    }
}

TEST_F(TableQuickSceneChineseRowsTest, TwelveCardsInANarrowSingleLineAreaOverlapEvenlyUpToItsWidth) {
    openFaceHand(3);
    m_host->state.clientIdx = 0;
    m_host->state.activeIdx = 0;
    m_graphics->m_chineseCardsExpandPos = CPosition(100, 470, 0, 0);
    m_graphics->m_chineseCardsExpandMaxWidth = 300;
    std::vector<int> dealt;
    for (int card = 0; card < 12; ++card) dealt.push_back(card);
    m_host->state.seats[0].cards = chineseCards(dealt, {});
    ASSERT_TRUE(m_graphics->syncChineseRowsFromGameState());
    m_scene->update();
    ASSERT_EQ(count(0, "playersMixedCards"), 12u);
    const int width = m_graphics->cardSize(true).width;
    const int step = (300 - width) / 11;
    for (std::uint64_t k = 0; k < 12; ++k) {
        EXPECT_EQ(item(0, "playersMixedCards", k)->position(), QPointF(100 + static_cast<int>(k) * step, 470)) << k;
    }
    QQuickItem* last = item(0, "playersMixedCards", std::uint64_t{11});
    EXPECT_LE(last->x() + last->width(), 100 + 300);
    EXPECT_GT(last->x() + last->width(), 100 + 300 - 11) << "the last card ends at the area's width";
}

TEST_F(TableQuickSceneChineseRowsTest, RowUnitsShowSignedValuesAndAZeroShowsNoBadge) {
    openFaceHand(4);
    Poker::CClientGameState& state = m_host->state;
    state.tableState = 2;
    state.seats[1].cards = chineseCards({48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 0}, {3, 5, 5});
    Poker::CChinesePlayerHandResults results(state.seats[1].playerId);
    results.rowResults[0].points = 0;
    results.rowResults[1].points = 3;
    results.rowResults[2].points = -2;
    results.rowResults[2].bonusPoints = 1;
    results.extraPoints = -4;
    state.playerHandResults = {results};
    state.highCName = "\nPair\tFlush\tStraight\n\n";
    m_scene->update();

    const struct {
        const char* texts;
        std::int32_t index;
        const char* shown;
    } kBadges[] = {
        {"playerChineseCombinationUnitsTexts", 0, ""},
        {"playerChineseCombinationUnitsTexts", 1, "+3"},
        {"playerChineseCombinationUnitsTexts", 2, "-2"},
        {"playerChineseCombinationBonusUnitsTexts", 0, ""},
        {"playerChineseCombinationBonusUnitsTexts", 2, "+1"},
        {"playerChineseCombinationExtraUnitsTexts", -1, "-4"},
    };
    for (const auto& badge : kBadges) EXPECT_EQ(textOf(1, badge.texts, badge.index), badge.shown) << badge.texts;
    const auto& desc = m_graphics->playerChineseSeatDesc(static_cast<std::int32_t>(m_graphics->seatAt(1).m_playerId));
    using Kind = Poker::gui::ChineseSeatDesc;
    EXPECT_TRUE(showsPicture(group(1).findItem("playerChineseCombinationUnitsImages", std::int32_t{1}),
                             desc.other.handPoints[Kind::kPositiveHand].image));
    EXPECT_TRUE(showsPicture(group(1).findItem("playerChineseCombinationUnitsImages", std::int32_t{2}),
                             desc.other.handPoints[Kind::kNegativeHand].image));
    EXPECT_EQ(item(1, "playerChineseCombinationUnitsImages", std::int32_t{0}), nullptr);
    const CPosition& place = m_graphics->seatAt(1).layout(false).chineseHandPointsPos[1];
    CPosition badge = place;
    badge.width = desc.other.handPoints[Kind::kPositiveHand].image.width();
    badge.height = desc.other.handPoints[Kind::kPositiveHand].image.height();
    EXPECT_EQ(item(1, "playerChineseCombinationUnitsImages", std::int32_t{1})->position(), at(badge.topLeft()));
    const int z = static_cast<int>(item(1, "playersMixedCards", std::uint64_t{0})->z());
    EXPECT_EQ(item(1, "playerChineseCombinationUnitsImages", std::int32_t{2})->z(), z + 13 + 10 + 2);
    EXPECT_EQ(item(1, "playerChineseCombinationExtraUnitsImages", std::int32_t{-1})->z(), z + 13 + 10 + 3);

    // The names of the rows' combinations, at the foot of each row.
    const CSize cell = m_graphics->cardSize(false);
    const CPoint origin = rowsOrigin(1, false);
    const char* const kNames[] = {"Pair", "Flush", "Straight"};
    for (std::int32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(textOf(1, "playerChineseCombinationTexts", row), kNames[row]);
        QQuickItem* image = item(1, "playerChineseCombinationImages", row);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->position(),
                  QPointF(origin.x, origin.y + (row + 1) * cell.height - m_graphics->m_combinationImage.height()));
        EXPECT_EQ(image->z(), z + 13);
    }

    // While the cards are placed: neither units nor names, unless the seat
    // asks for its names.
    state.tableState = 1;
    m_scene->update();
    for (const char* name : {"playerChineseCombinationUnitsTexts", "playerChineseCombinationBonusUnitsImages",
                             "playerChineseCombinationExtraUnitsTexts", "playerChineseCombinationImages",
                             "playerChineseCombinationTexts"}) {
        EXPECT_EQ(count(1, name), 0u) << name;
    }
    state.seats[1].status |= 0x40000;
    m_scene->update();
    EXPECT_EQ(count(1, "playerChineseCombinationTexts"), 3u);
    EXPECT_EQ(count(1, "playerChineseCombinationUnitsTexts"), 0u);
}

TEST_F(TableQuickSceneChineseRowsTest, TheUnitsTextTakesTheSeatsTextAndColourUnlessTheSeatHidesIt) {
    openFaceHand(3);
    m_graphics->setSeatPointsText(2, "-12");
    m_graphics->setSeatPointsColor(2, 0xFF0000FF);
    m_scene->update();
    auto* units = group(2).findItem("seatChineseUnitsText");
    ASSERT_NE(units, nullptr);
    CStringUtf8 text;
    units->getText(text);
    EXPECT_EQ(text, "-12");
    EXPECT_EQ(units->getFont().getColor(), 0xFF0000FFu);
    EXPECT_EQ(units->qItem()->z(), 7003);
    m_host->state.seats[2].status |= 0x80;
    m_scene->update();
    EXPECT_EQ(item(2, "seatChineseUnitsText"), nullptr);
}

TEST_F(TableQuickSceneChineseRowsTest, TheGridShowsWhoseRowsTheyAreAndWhetherTheClientPlacesItsCards) {
    openFaceHand(3);
    m_host->state.clientIdx = 0;
    m_host->state.seats[0].cards = chineseCards({40, 41}, {});
    m_scene->update();
    EXPECT_TRUE(showsPicture(group(0).findItem("seatChineseGridImage"), m_graphics->m_ownGridInactive));
    EXPECT_TRUE(showsPicture(group(1).findItem("seatChineseGridImage"), m_graphics->m_opponentGrid));
    m_host->state.activeIdx = 0;
    m_scene->update();
    EXPECT_TRUE(showsPicture(group(0).findItem("seatChineseGridImage"), m_graphics->m_ownGrid));
    m_chinese->replay = true;
    m_scene->update();
    EXPECT_TRUE(showsPicture(group(0).findItem("seatChineseGridImage"), m_graphics->m_ownGridInactive))
        << "a replay never arranges";
    QQuickItem* grid = item(1, "seatChineseGridImage");
    CPosition place = m_graphics->seatAt(1).layout(false).chineseGridPos;
    place.width = m_graphics->m_opponentGrid.width();
    place.height = m_graphics->m_opponentGrid.height();
    EXPECT_EQ(grid->position(), at(place.topLeft()));
}

TEST_F(TableQuickSceneChineseRowsTest, DiscardedCardsLieInARowAtTheSeatsPlace) {
    openFaceHand(3);
    m_host->state.seats[1].secondCards = Poker::CCardsSet({5, 9, 13});
    m_scene->update();
    const CSize cell = m_graphics->cardSize(false);
    CPosition place = m_graphics->seatAt(1).m_discardCardsPos;
    place.width = 3 * cell.width;
    place.height = cell.height;
    ASSERT_EQ(count(1, "seatChineseDiscardedCardImages"), 3u);
    for (std::uint64_t k = 0; k < 3; ++k) {
        QQuickItem* card = item(1, "seatChineseDiscardedCardImages", k);
        EXPECT_EQ(card->position(), at(CPoint(place.left() + static_cast<int>(k) * cell.width, place.top())));
    }
    const double z = item(1, "seatChineseDiscardedCardImages", std::uint64_t{0})->z();
    m_host->state.seats[1].cards = chineseCards({1}, {});
    m_scene->update();
    EXPECT_EQ(z, item(1, "playersMixedCards", std::uint64_t{0})->z() + 2);
    m_host->state.seats[1].secondCards = Poker::CCardsSet({5});
    m_scene->update();
    EXPECT_EQ(count(1, "seatChineseDiscardedCardImages"), 1u);
    m_host->state.seats[1].secondCards = Poker::CCardsSet();
    m_scene->update();
    EXPECT_EQ(count(1, "seatChineseDiscardedCardImages"), 0u);
}

class TableQuickSceneDeckDisplayTest : public TableQuickSceneChineseRowsTest {
protected:
    std::size_t shownCards() { return m_scene->tableItemGroup()->itemsWithName("chineseLeavedCardsImages").size(); }
};

TEST_F(TableQuickSceneDeckDisplayTest, TheDeckDisplayHidesEveryCardSeenThisHandAndStartsAgainWithTheNext) {
    openFaceHand(3);
    m_graphics->setChineseLeavedCardsDisplayOption(1);
    m_host->state.seats[0].cards = chineseCards({0, 51}, {});
    m_host->state.seats[1].cards = chineseCards({-1, 6}, {});
    m_scene->update();
    auto& table = *m_scene->tableItemGroup();
    EXPECT_EQ(shownCards(), 49u);
    for (int seen : {0, 51, 6}) EXPECT_EQ(table.findItem("chineseLeavedCardsImages", seen), nullptr) << seen;
    // Card 4 × rank + suit: one line per suit, one column per rank.
    const Poker::scl::CImageMatrix& small = m_graphics->m_chineseLeavedCards;
    CPosition place = m_graphics->m_chineseLeavedCardsPos;
    place.width = small.cellWidth() * small.cols();
    place.height = small.cellHeight() * small.rows();
    // The shipped skin puts the display inside the table, at its own place.
    EXPECT_EQ(place.topLeft(), CPoint(600, 24));
    EXPECT_LE(place.right(), m_graphics->width());
    const int card = 4 * 7 + 2;
    QQuickItem* nine = table.findItem("chineseLeavedCardsImages", card)->qItem();
    EXPECT_EQ(nine->position(), QPointF(place.left() + 7 * small.cellWidth(), place.top() + 2 * small.cellHeight()));
    EXPECT_EQ(nine->z(), 4001 + 7 + 13 * 2);
    EXPECT_TRUE(showsPicture(table.findItem("chineseLeavedCardsImages", card), small.imageAt(7, 2)));
    EXPECT_NE(table.findItem("chineseLeavedCardsBgImage"), nullptr);

    // The next hand: nothing seen yet.
    m_host->state.gameId = 32;
    m_host->state.seats[0].cards = Poker::CCardsSet();
    m_host->state.seats[1].cards = Poker::CCardsSet();
    m_scene->update();
    EXPECT_EQ(shownCards(), 52u);

    // Switched off, or between hands: gone.
    m_host->state.tableState = 0;
    m_scene->update();
    EXPECT_EQ(shownCards(), 0u);
    EXPECT_EQ(table.findItem("chineseLeavedCardsBgImage"), nullptr);
    m_host->state.tableState = 1;
    m_graphics->setChineseLeavedCardsDisplayOption(0);
    m_scene->update();
    EXPECT_EQ(shownCards(), 0u);
}

TEST_F(TableQuickSceneDeckDisplayTest, FourSeatTablesThatHideTheDisplayAndClassicChineseShowNone) {
    openFaceHand(4);
    ASSERT_TRUE(m_graphics->m_chineseLeavedCardsHideOnFourSeats);
    m_graphics->setChineseLeavedCardsDisplayOption(1);
    m_scene->update();
    EXPECT_EQ(shownCards(), 0u);
    m_scene.reset();
    m_graphics.reset();
    openFaceHand(3, 78);
    m_graphics->setChineseLeavedCardsDisplayOption(1);
    m_scene->update();
    EXPECT_EQ(shownCards(), 0u);
}

TEST_F(TableQuickSceneChineseRowsTest, AChineseTableIsDrawnWhereTheSkinPlacesItsRows) {
    openFaceHand(3);
    Poker::CClientGameState& state = m_host->state;
    state.clientIdx = 0;
    // Another seat with a full front row of known cards, the client with
    // its back row face down.
    state.seats[1].cards = chineseCards({48, 44, 40}, {3, 0, 0});
    state.seats[0].cards = chineseCards({-1, -1, -1, -1, -1}, {0, 0, 5});
    m_scene->update();
    const QImage shot = grab();
    const double ratio = shot.width() / static_cast<double>(m_graphics->width());
    auto pixel = [&](int x, int y) {
        return QColor(shot.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
    };
    // Faces are white at their top edge, backs blue in their middle.
    const CSize other = m_graphics->cardSize(false);
    const CPoint front = rowsOrigin(1, false);
    for (int k = 0; k < 3; ++k) {
        const QColor face = pixel(front.x + (k + 1) * other.width + other.width / 2, front.y + 4);
        EXPECT_GT(face.lightness(), 230) << "face " << k << " " << face.name().toStdString();
    }
    const CSize own = m_graphics->cardSize(true);
    const CPoint back = rowsOrigin(0, true);
    for (int k = 0; k < 5; ++k) {
        const QColor blue = pixel(back.x + k * own.width + own.width / 2, back.y + 2 * own.height + own.height / 2);
        EXPECT_EQ(blue.name(), QColor("#1f3f8f").name()) << "back " << k;
    }
    // The free places of the client's front row show the grid over the felt.
    const QColor empty = pixel(back.x + 2 * own.width + own.width / 2, back.y + own.height / 2);
    EXPECT_LT(empty.lightness(), 200) << empty.name().toStdString();
}

}  // namespace
}  // namespace quickscenetest
