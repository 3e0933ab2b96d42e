// The rummy table scene: the client's hand in groups and its drag with the
// mouse, the decks, the finish slot and the wild joker, the frames where the
// client may act, the practice labels, the scores and the rummy animations.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QQuickItem>
#include <QtTest/QTest>

#include <climits>
#include <map>
#include <string>

#include "RummySceneTestSupport.h"
#include "common/records/ChatMessageInfo.h"

namespace quickscenetest {
namespace {

using Poker::CAnimationEvent;
using Poker::gui::CTableQuickSceneRummy;
using Poker::scl::CPoint;
using Poker::scl::CPosition;

class TableQuickSceneRummyTest : public CRummySceneTest {
protected:
    std::size_t handItems() { return hand().itemsWithName("playersMixedCards").size(); }
    QQuickItem* handCard(std::uint64_t index) {
        auto* found = hand().findItem("playersMixedCards", index);
        return found == nullptr ? nullptr : found->qItem();
    }
    bool animate(std::int32_t type, std::uint64_t seat = 255, std::int32_t action = 0) {
        CAnimationEvent event;
        event.type = type;
        event.seatIdx = seat;
        event.action = action;
        const int before = m_host->animationEnds;
        m_scene->animateEvent(event);
        return waitFor([&] { return m_host->animationEnds > before; });
    }
    std::string handText() {
        std::string out;
        const auto& cards = m_graphics->clientCards();
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (i > 0) out += cards[i].groupIndex != cards[i - 1].groupIndex ? " | " : " ";
            out += Poker::cardToString(cards[i].card).c_str();
        }
        return out;
    }
    QPoint onScreen(const CPosition& card) { return QPoint(card.left() + 6, card.top() + card.height / 2); }
};

TEST_F(TableQuickSceneRummyTest, TheHandStaysEmptyWhileTheDealIsAnimatedAndShowsAtOnceWhenItEnds) {
    makeScene(3);
    dealHand("2c 3c 4c 5d 6d 7d 9s 9h 9c Kd Qs 2h 8c", 6);
    m_scene->update();
    EXPECT_EQ(handItems(), 0u) << "the cards are still being dealt";
    EXPECT_FALSE(m_scene->dealFinished());

    CAnimationEvent deal;
    deal.type = CAnimationEvent::AT_CARD_TO_PLAYER;
    deal.seatIdx = 0;
    const int before = m_host->animationEnds;
    m_scene->animateEvent(deal);
    // Every dealt card flies from the closed deck, hidden until the flight starts.
    auto* moving = m_scene->animationItemGroup();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->itemsWithName("cardFromClosedDeck").size(), 3u * 13u);
    auto* first = moving->findItem("cardFromClosedDeck", std::uint64_t{100 * 2 + 12});
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->qItem()->isVisible());
    EXPECT_EQ(first->qItem()->z(), CTableQuickSceneRummy::kFlyingZ + 13);
    EXPECT_EQ(handItems(), 0u);
    ASSERT_TRUE(waitFor([&] { return m_host->animationEnds > before; }));
    EXPECT_TRUE(m_scene->dealFinished());
    EXPECT_EQ(handItems(), 13u) << "shown as soon as the deal ends";
    m_scene->update();
    EXPECT_EQ(handItems(), 13u) << "a redraw while the table still deals keeps it";

    m_host->state.gameTableState = 2;
    m_scene->update();
    EXPECT_FALSE(m_scene->dealFinished());
    EXPECT_EQ(handItems(), 13u);
    for (std::uint64_t k = 0; k < 13; ++k) {
        EXPECT_EQ(handCard(k)->position(), QPointF(m_graphics->clientCards()[k].position.left(),
                                                   m_graphics->clientCards()[k].position.top()))
            << k;
    }
}

TEST_F(TableQuickSceneRummyTest, AfterTheHandTheHandIsHiddenAndThePilesShowTheirEmptyPicturesAndLabels) {
    makeScene(3);
    dealHand("2c 3c 4c | 9s 9h 9c", 2);
    Poker::CRummyClientGameState& state = m_host->state;
    state.openDeck.push_back({20, 1});
    state.openDeck.push_back({45, 2});
    state.finishSeat = 1;
    state.finishSlot = 30;
    state.wildJoker = 12;
    m_scene->update();
    EXPECT_EQ(handItems(), 6u);
    // Playing: the open deck's top card and the finished card show, no labels.
    QQuickItem* open = tableItem("openedCardImage");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->position(), QPointF(m_graphics->m_openedDeck.x, m_graphics->m_openedDeck.y));
    EXPECT_EQ(open->size(), QSizeF(m_graphics->m_openedDeck.width(), m_graphics->m_openedDeck.height()))
        << "the top card fills the deck's place";
    EXPECT_EQ(tableItem("openedDeckText"), nullptr);
    EXPECT_EQ(tableItem("finishSlotText"), nullptr);
    ASSERT_NE(tableItem("wildJokerCardImage"), nullptr);
    EXPECT_EQ(tableItem("wildJokerCardImage")->z(), 3999);
    EXPECT_EQ(tableItem("closedDeckCardImage")->z(), 4000);

    state.gameTableState = 4;
    m_scene->update();
    EXPECT_EQ(handItems(), 0u);
    EXPECT_TRUE(showsPicture(table().findItem("openedCardImage"), m_graphics->m_openedDeck));
    EXPECT_TRUE(showsPicture(table().findItem("finishSlotImage"), m_graphics->m_finishSlot));
    ASSERT_NE(tableItem("openedDeckText"), nullptr);
    ASSERT_NE(tableItem("finishSlotText"), nullptr);
    EXPECT_EQ(tableItem("openedDeckText")->z(), 4001);
    // Each label is centred under its pile.
    for (const auto& label : {std::make_pair("openedDeckText", &m_graphics->m_openedDeck),
                              std::make_pair("finishSlotText", &m_graphics->m_finishSlot)}) {
        SCOPED_TRACE(label.first);
        const QQuickItem* text = tableItem(label.first);
        EXPECT_NEAR(text->x() + text->width() / 2, label.second->x + label.second->width() / 2.0, 1.0);
        EXPECT_GE(text->y(), label.second->y + label.second->height());
    }
    EXPECT_EQ(tableItem("wildJokerCardImage"), nullptr);
    EXPECT_NE(tableItem("closedDeckCardImage"), nullptr) << "the closed deck always shows";
}

TEST_F(TableQuickSceneRummyTest, ACardDraggedWithTheMouseReordersTheHandUnderTheCursorAndStaysWhereItIsLetGo) {
    makeScene(3);
    dealHand("2c 3c 4c | 9s 9h 9c | Kd", 2);
    m_scene->update();
    watchMouse();
    QQuickWidget* view = m_scene->view();
    const CPosition king = m_graphics->clientCards()[6].position;
    const CPosition second = m_graphics->clientCards()[1].position;
    const QPoint grab = onScreen(king);
    QCursor::setPos(view->mapToGlobal(grab));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, grab);
    ASSERT_TRUE(m_graphics->isDragging());
    EXPECT_EQ(m_graphics->draggedCardIndex(), 6u);
    // The king's place in the hand is half transparent; its copy follows the
    // cursor above everything.
    EXPECT_NEAR(handCard(6)->opacity(), 144 / 255.0, 1e-6);
    auto* copy = hand().findItem("draggedCard");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->qItem()->opacity(), 160 / 255.0, 1e-6);
    EXPECT_EQ(copy->qItem()->z(), INT_MAX);
    EXPECT_EQ(copy->qItem()->position(), QPointF(king.left(), king.top()));
    ASSERT_NE(hand().findItem("newGroupImage"), nullptr) << "three groups: a new one may be made";

    // Over the first group the hand makes room at once, before the release.
    const QPoint over = onScreen(second);
    QCursor::setPos(view->mapToGlobal(over));
    // The move is sent to the widget as the press was: a move through the X
    // server arrives whenever the server gets to it, which under load can be
    // after the checks below.
    QMouseEvent move(QEvent::MouseMove, over, view->mapToGlobal(over), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    settle();
    EXPECT_EQ(handText(), "2c Kd 3c 4c | 9s 9h 9c");
    EXPECT_EQ(copy->qItem()->position(), QPointF(over.x() - (grab.x() - king.left()), over.y() - (grab.y() - king.top())));
    EXPECT_NEAR(handCard(m_graphics->draggedCardIndex())->opacity(), 144 / 255.0, 1e-6);
    // Making room moved the cards under the cursor; redraws while the cursor
    // holds still (a game state arriving) leave the hand as it is.
    m_scene->update();
    m_scene->update();
    EXPECT_EQ(handText(), "2c Kd 3c 4c | 9s 9h 9c");
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, over);
    EXPECT_FALSE(m_graphics->isDragging());
    EXPECT_EQ(handText(), "2c Kd 3c 4c | 9s 9h 9c");
    EXPECT_EQ(hand().findItem("draggedCard"), nullptr);
    EXPECT_EQ(hand().findItem("newGroupImage"), nullptr);
    for (std::uint64_t k = 0; k < 7; ++k) EXPECT_NEAR(handCard(k)->opacity(), 1.0, 1e-6) << k;
    EXPECT_GE(m_dragger->events, 3);
}

TEST_F(TableQuickSceneRummyTest, WithSixGroupsNoNewGroupSlotShowsWhileDragging) {
    makeScene(2);
    dealHand("2c | 3d | 4h | 5s | 6c | 7d 8d", 2);
    m_scene->update();
    ASSERT_EQ(m_graphics->getGroupsCount(), 6u);
    m_graphics->startClientCardDrag(6, CPoint(4, 4));
    m_scene->update();
    EXPECT_NE(hand().findItem("draggedCard"), nullptr);
    EXPECT_EQ(hand().findItem("newGroupImage"), nullptr);
    EXPECT_EQ(hand().findItem("newGroupText"), nullptr);
}

TEST_F(TableQuickSceneRummyTest, PracticeTablesLabelEachGroupCentredUnderItWhateverItsWidth) {
    makeScene(2);
    Poker::gui::CSkinLSImpl texts(&m_skin);
    m_host->texts = &texts;
    dealHand("2c 3c 4c 5c | 9s 9h | Kd", 2);
    m_scene->update();
    EXPECT_TRUE(table().itemsWithName("cardGroupsValidityText").empty()) << "only at practice tables";
    m_host->options = CTableQuickSceneRummy::kPracticeTable;
    m_scene->update();
    const struct {
        std::int32_t group;
        const char* text;
        bool valid;
    } kGroups[] = {{0, "Pure sequence", true}, {1, "Invalid", false}, {2, "Invalid", false}};
    for (const auto& entry : kGroups) {
        const CPosition rect = m_graphics->getGroupRect(static_cast<std::uint64_t>(entry.group));
        auto* background = table().findItem("cardGroupsValidityBgImage", entry.group);
        auto* label = table().findItem("cardGroupsValidityText", entry.group);
        ASSERT_NE(background, nullptr) << entry.group;
        ASSERT_NE(label, nullptr) << entry.group;
        const QQuickItem* bar = background->qItem();
        EXPECT_NEAR(bar->x() + bar->width() / 2, (rect.left() + rect.right()) / 2.0, 1.0) << entry.group;
        EXPECT_EQ(bar->y(), (entry.valid ? m_graphics->m_validGroupPos : m_graphics->m_invalidGroupPos).y);
        EXPECT_TRUE(showsPicture(background, entry.valid ? m_graphics->m_validGroupImage
                                                         : m_graphics->m_invalidGroupImage));
        CStringUtf8 shown;
        label->getText(shown);
        EXPECT_EQ(shown, entry.text);
        EXPECT_NEAR(label->qItem()->x() + label->qItem()->width() / 2, bar->x() + bar->width() / 2, 1.0);
        // Just under its bar, as the skin nests it.
        EXPECT_GE(label->qItem()->y(), bar->y() + bar->height());
        EXPECT_LT(label->qItem()->y(), bar->y() + bar->height() + 10);
        EXPECT_EQ(label->qItem()->z(), 7001);
    }
    // The practice hints stand by the places that are drawn, each centred
    // on its plate.
    EXPECT_NE(table().findItem("closedDeckHelpText"), nullptr);
    EXPECT_NE(table().findItem("openedDeckHelpBgImage"), nullptr);
    EXPECT_EQ(table().findItem("wildJokerHelpText"), nullptr) << "no wild joker yet";
    for (const auto& hint : {std::make_pair("closedDeckHelpText", "closedDeckHelpBgImage"),
                             std::make_pair("openedDeckHelpText", "openedDeckHelpBgImage")}) {
        SCOPED_TRACE(hint.first);
        const QQuickItem* text = tableItem(hint.first);
        const QQuickItem* plate = tableItem(hint.second);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(plate, nullptr);
        EXPECT_NEAR(text->x() + text->width() / 2, plate->x() + plate->width() / 2, 1.0);
    }
}

TEST_F(TableQuickSceneRummyTest, OnlyTheFramesOfPlacesWhereTheClientMayActBlinkForEver) {
    makeScene(2);
    dealHand("2c 3c 4c", 2);
    const struct {
        std::set<std::int32_t> offered;
        bool closed;
        bool opened;
        bool finish;
    } kCases[] = {
        {{34}, true, false, false}, {{33}, false, true, false}, {{31, 35}, false, true, true}, {{}, false, false, false},
    };
    for (const auto& entry : kCases) {
        m_host->state.availableActions = entry.offered;
        m_scene->update();
        const std::pair<const char*, bool> kFrames[] = {
            {"closedDeckFrameImage", entry.closed}, {"openedDeckFrameImage", entry.opened},
            {"finishSlotFrameImage", entry.finish}};
        for (const auto& frame : kFrames) {
            QQuickItem* item = tableItem(frame.first);
            ASSERT_EQ(item != nullptr, frame.second) << frame.first;
            if (item == nullptr) continue;
            EXPECT_EQ(item->z(), 4002);
            QObject* blink = item->findChild<QObject*>("frameBlink");
            ASSERT_NE(blink, nullptr) << frame.first;
            EXPECT_EQ(blink->property("duration").toInt(), 1500);
            EXPECT_EQ(blink->property("loops").toInt(), -1);
            EXPECT_EQ(blink->property("from").toDouble(), 0.0);
            EXPECT_EQ(blink->property("to").toDouble(), 1.0);
            EXPECT_TRUE(blink->property("running").toBool());
            EXPECT_EQ(item->findChildren<QObject*>("frameBlink").size(), 1) << "one animator however often drawn";
        }
    }
}

TEST_F(TableQuickSceneRummyTest, ACardTheClientLetGoOverTheOpenDeckIsNotAnimatedAgain) {
    makeScene(2);
    dealHand("2c 3c 4c Kd", 2);
    m_scene->update();
    // Discarded from the hand by a click: it flies from its place in the hand.
    const CPosition king = m_graphics->clientCards()[3].position;
    m_graphics->removeCardByServerIndex(3);
    ASSERT_FALSE(m_graphics->discardedWhileDragging());
    CAnimationEvent discard;
    discard.type = CAnimationEvent::AT_RUMMY_CARD_TO_OPEN_DECK;
    discard.seatIdx = 0;
    discard.action = 45;
    m_scene->animateEvent(discard);
    auto* moving = m_scene->animationItemGroup();
    ASSERT_NE(moving, nullptr);
    auto* flying = moving->findItem("cardToOpenDeck", std::uint64_t{0});
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->qItem()->position(), QPointF(king.left(), king.top()));
    ASSERT_TRUE(waitFor([&] { return m_scene->animationItemGroup() == nullptr; }));

    // Dropped there while dragging: no flight.
    m_graphics->startClientCardDrag(0, CPoint(3, 3));
    m_graphics->removeCardByServerIndex(0);
    ASSERT_TRUE(m_graphics->discardedWhileDragging());
    const int ends = m_host->animationEnds;
    m_scene->animateEvent(discard);
    EXPECT_EQ(m_scene->animationItemGroup(), nullptr);
    EXPECT_EQ(m_host->animationEnds, ends) << "nothing to play";

    // Another seat's discard flies from its first card place.
    EXPECT_TRUE(animate(CAnimationEvent::AT_RUMMY_CARD_TO_OPEN_DECK, 1, 45));
}

// Where the animators of a prepared step take their item: x and y by item.
std::map<QQuickItem*, QPointF> animatorTargets(Poker::gui::CTableQuickSceneBase& scene, QObject* group) {
    std::map<QQuickItem*, QPointF> out;
    for (int i = 0; i < scene.animationCount(group); ++i) {
        QObject* child = scene.animationAt(group, i);
        const QString type = child->metaObject()->className();
        auto* target = qvariant_cast<QQuickItem*>(child->property("target"));
        if (type.contains("XAnimator")) {
            out[target].setX(child->property("to").toDouble());
        } else if (type.contains("YAnimator")) {
            out[target].setY(child->property("to").toDouble());
        } else {
            for (const auto& entry : animatorTargets(scene, child)) {
                if (entry.second.x() != 0) out[entry.first].setX(entry.second.x());
                if (entry.second.y() != 0) out[entry.first].setY(entry.second.y());
            }
        }
    }
    return out;
}

TEST_F(TableQuickSceneRummyTest, CardsFlyBetweenTheDecksTheSlotAndTheSeatsOrTheEndOfTheHand) {
    makeScene(3);
    dealHand("2c 3c 4c | 9s 9h 9c", 2);
    m_host->state.openDeck.push_back({45, 1});
    m_scene->update();
    const auto& cards = m_graphics->clientCards();
    const CPosition& last = cards.back().position;
    const QPointF handEnd(last.left() + last.width / 2, last.top());
    const Poker::scl::CImage& back = m_graphics->cardBack();
    CPosition deck = m_graphics->m_closedDeckPos;
    deck.width = back.width();
    deck.height = back.height();
    const QPointF closed(deck.left(), deck.top());
    // The first open card leaves the closed deck as a face, placed there by its own size.
    CPosition faceDeck = m_graphics->m_closedDeckPos;
    faceDeck.width = m_graphics->cardImage(45).width();
    faceDeck.height = m_graphics->cardImage(45).height();
    const QPointF closedFace(faceDeck.left(), faceDeck.top());
    const QPointF open(m_graphics->m_openedDeck.x, m_graphics->m_openedDeck.y);
    const QPointF finish(m_graphics->m_finishSlot.x, m_graphics->m_finishSlot.y);
    const CPoint seatPlace = m_graphics->seatCardPoint(1, 0);
    const QPointF seat(seatPlace.x, seatPlace.y);
    const struct {
        std::int32_t type;
        std::uint64_t seat;
        const char* name;
        QPointF from;
        QPointF to;
        bool hidden;
    } kFlights[] = {
        {CAnimationEvent::AT_CARD_TO_PLAYER, 0, "cardFromClosedDeck", closed, handEnd, true},
        {CAnimationEvent::AT_CARD_TO_PLAYER, 1, "cardFromClosedDeck", closed, seat, true},
        {CAnimationEvent::AT_RUMMY_CARD_FROM_OPEN_DECK, 0, "cardFromOpenDeck", open, handEnd, false},
        {CAnimationEvent::AT_RUMMY_CARD_FROM_OPEN_DECK, 1, "cardFromOpenDeck", open, seat, false},
        {CAnimationEvent::AT_RUMMY_CARD_TO_OPEN_DECK, 1, "cardToOpenDeck", seat, open, false},
        {CAnimationEvent::AT_RUMMY_CARD_TO_OPEN_DECK, 255, "cardToOpenDeck", closedFace, open, false},
        {CAnimationEvent::AT_RUMMY_CARD_TO_FINISH_SLOT, 1, "cardToFinishSlot", seat, finish, false},
    };
    for (const auto& flight : kFlights) {
        SCOPED_TRACE(flight.name + std::string(" ") + std::to_string(flight.seat));
        CAnimationEvent event;
        event.type = flight.type;
        event.seatIdx = flight.seat;
        event.action = 45;
        const int before = m_host->animationEnds;
        m_scene->animateEvent(event);
        ASSERT_NE(m_scene->animationItemGroup(), nullptr);
        auto* card = m_scene->animationItemGroup()->findItem(flight.name, flight.seat);
        ASSERT_NE(card, nullptr);
        QQuickItem* item = card->qItem();
        EXPECT_EQ(item->position(), flight.from);
        EXPECT_EQ(item->isVisible(), !flight.hidden);
        EXPECT_EQ(item->z(), CTableQuickSceneRummy::kFlyingZ + 13);
        const auto targets = animatorTargets(*m_scene, m_scene->currentAnimationGroup());
        ASSERT_EQ(targets.count(item), 1u);
        const QPointF to = targets.at(item);
        if (flight.to.x() != flight.from.x()) EXPECT_EQ(to.x(), flight.to.x());
        if (flight.to.y() != flight.from.y()) EXPECT_EQ(to.y(), flight.to.y());
        ASSERT_TRUE(waitFor([&] { return m_host->animationEnds > before; }));
    }
    // Nobody takes from the open deck or finishes for seat 255.
    for (std::int32_t type : {CAnimationEvent::AT_RUMMY_CARD_FROM_OPEN_DECK, CAnimationEvent::AT_RUMMY_CARD_TO_FINISH_SLOT}) {
        CAnimationEvent event;
        event.type = type;
        event.seatIdx = 255;
        m_scene->animateEvent(event);
        EXPECT_EQ(m_scene->currentAnimationGroup(), nullptr) << type;
    }
}

TEST_F(TableQuickSceneRummyTest, TheWildJokerTurnsOverAndThenLiesAcross) {
    makeScene(2);
    dealHand("2c 3c 4c", 2);
    m_host->state.wildJoker = 33;
    CAnimationEvent turn;
    turn.type = CAnimationEvent::AT_RUMMY_CARD_TO_WILD_JOKER;
    const int before = m_host->animationEnds;
    m_scene->animateEvent(turn);
    QObject* group = m_scene->currentAnimationGroup();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(m_scene->animationCount(group), 1);
    QObject* rotation = m_scene->animationAt(group, 0);
    EXPECT_EQ(rotation->property("from").toDouble(), 0.0);
    EXPECT_EQ(rotation->property("to").toDouble(), -90.0);
    EXPECT_EQ(rotation->property("duration").toInt(), 0) << "500 ms scaled by the tests' factor 0";
    QQuickItem* joker = tableItem("wildJokerCardImage");
    ASSERT_NE(joker, nullptr);
    EXPECT_EQ(qvariant_cast<QQuickItem*>(rotation->property("target")), joker);
    ASSERT_TRUE(waitFor([&] { return m_host->animationEnds > before; }));
    m_scene->update();
    joker = tableItem("wildJokerCardImage");
    ASSERT_NE(joker, nullptr);
    EXPECT_EQ(joker->rotation(), -90.0);
}

TEST_F(TableQuickSceneRummyTest, AtTablesThatMarkWildJokersTheirCardsCarryTheMask) {
    makeScene(2);
    dealHand("2c 9c 9d", 2);
    m_host->state.wildJoker = 30;  // the nine of hearts: every nine is wild
    const Poker::scl::CImage& plain = m_graphics->cardImage(29);
    EXPECT_EQ(&m_scene->getRummyCardImage(29), &plain);
    m_host->options = CTableQuickSceneRummy::kMarkWildJokers;
    const Poker::scl::CImage& marked = m_scene->getRummyCardImage(29);
    EXPECT_NE(&marked, &plain);
    EXPECT_EQ(&m_scene->getRummyCardImage(29), &marked) << "made once";
    EXPECT_EQ(&m_scene->getRummyCardImage(0), &m_graphics->cardImage(0)) << "a two is not wild";
    const QImage before = plain.getPixmap().toImage();
    const QImage after = marked.getPixmap().toImage();
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after);
}

TEST_F(TableQuickSceneRummyTest, EverySeatShowsItsScoreOnItsBadge) {
    makeScene(3);
    dealHand("2c 3c 4c", 2);
    m_host->state.seats[1].seatValue = -17;
    m_host->state.seats[2].playerId = 0;
    m_host->state.seats[2].status = 0;
    m_scene->update();
    auto* score = m_scene->seatItemGroup(1)->findItem("seatRummyUnitsText");
    ASSERT_NE(score, nullptr);
    CStringUtf8 text;
    score->getText(text);
    EXPECT_EQ(text, "-17");
    EXPECT_EQ(score->qItem()->z(), 7003);
    EXPECT_NE(m_scene->seatItemGroup(1)->findItem("seatRummyUnitsBgImage"), nullptr);
    EXPECT_EQ(m_scene->seatItemGroup(2)->findItem("seatRummyUnitsText"), nullptr) << "an empty seat";
}

TEST_F(TableQuickSceneRummyTest, ARummyTableIsDrawnWhereTheSkinPlacesTheHandAndThePiles) {
    makeScene(3);
    dealHand("2c 3c 4c | 9s 9h 9c | Kd", 2);
    m_host->state.openDeck.push_back({45, 1});
    m_scene->update();
    settle(10);
    const QImage shot = m_scene->view()->grabFramebuffer();
    const double ratio = shot.width() / static_cast<double>(m_graphics->width());
    auto pixel = [&](int x, int y) {
        return QColor(shot.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
    };
    // Faces are white at their top edge: each card of the hand shows there.
    for (const auto& card : m_graphics->clientCards()) {
        const QColor face = pixel(card.position.left() + 6, card.position.top() + 3);
        EXPECT_GT(face.lightness(), 230) << face.name().toStdString();
    }
    // The closed deck shows the back, blue in its middle.
    const Poker::scl::CImage& back = m_graphics->cardBack();
    CPosition deck = m_graphics->m_closedDeckPos;
    deck.width = back.width();
    deck.height = back.height();
    EXPECT_EQ(pixel(deck.centerX(), deck.centerY()).name(), QColor("#1f3f8f").name());
    // The open deck's card is a face.
    EXPECT_GT(pixel(m_graphics->m_openedDeck.x + m_graphics->m_openedDeck.width() / 2, m_graphics->m_openedDeck.y + 4)
                  .lightness(),
              230);
    // Between the groups the felt shows.
    const CPosition first = m_graphics->getGroupRect(0);
    const CPosition next = m_graphics->getGroupRect(1);
    const QColor gap = pixel((first.right() + next.left()) / 2, first.top() + first.height / 2);
    EXPECT_EQ(gap.name(), QColor("#2e8b57").name());
}

}  // namespace
}  // namespace quickscenetest
