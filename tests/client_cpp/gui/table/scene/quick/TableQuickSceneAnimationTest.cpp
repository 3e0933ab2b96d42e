// The table scene's animations with the duration factor 0: an animation
// event becomes groups that start, end and are told to the window once; a
// deal and chips to the pot end where the skin places cards and pots; the
// control timer, stopping, queued groups and seat rotations.

#include <gtest/gtest.h>

#include <QEasingCurve>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "QuickSceneTestSupport.h"
#include "common/records/ChatMessageInfo.h"

namespace quickscenetest {
namespace {

using Poker::CAnimationEvent;
using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::CTableQuickSceneBase;
using Poker::gui::CTableQuickSceneItemGroup;

// The scene with two hooks: what an event adds (instead of the builders) and
// where every moving item stands when the animation ends.
class CProbeScene : public Poker::gui::CTableQuickScene {
public:
    using Poker::gui::CTableQuickScene::CTableQuickScene;
    using CTableQuickSceneBase::callSceneFunction;
    using CTableQuickSceneBase::createPause;

    std::function<void(CProbeScene&)> buildEvent;
    std::map<std::string, QPointF> endPositions;
    std::map<std::string, bool> visibleAtEnd;

    void finishAnimationGroup() override {
        auto record = [this](const std::string& prefix, CTableQuickSceneItemGroup* group) {
            if (group == nullptr) return;
            for (const auto& entry : group->itemList()) {
                QQuickItem* item = entry.control->qItem();
                const std::string key = prefix + entry.name.c_str() + "[" + entry.index.c_str() + "]";
                endPositions[key] = item->position();
                visibleAtEnd[key] = item->isVisible();
            }
        };
        record("", animationItemGroup());
        for (std::uint64_t seat = 0; seat < drawingState().seats.size(); ++seat) {
            record("seat" + std::to_string(seat) + ":", seatItemGroup(seat));
        }
        CTableQuickScene::finishAnimationGroup();
    }

protected:
    void handleAnimationEvent(const CAnimationEvent& event) override {
        if (buildEvent) {
            buildEvent(*this);
        } else {
            CTableQuickScene::handleAnimationEvent(event);
        }
    }
};

class TableQuickSceneAnimationTest : public CSceneTest {
protected:
    CProbeScene& makeProbe(std::size_t seats) {
        m_host = std::make_unique<CSceneHost>(seats);
        m_graphics = m_skins.load(*m_host, static_cast<std::uint32_t>(seats));
        m_host->widget.resize(m_graphics->width(), m_graphics->height());
        m_host->widget.show();
        auto probe = std::make_unique<CProbeScene>(*m_host, *m_graphics);
        CProbeScene& scene = *probe;
        m_scene = std::move(probe);
        m_scene->initialize();
        return scene;
    }
    // The step's states: before and at its start the drawing state, after
    // it `next`.
    void setStep(const Poker::CClientGameState& next) {
        m_host->previous = std::make_shared<Poker::CClientGameState>(m_host->state);
        m_host->stepStart = m_host->previous;
        m_host->next = std::make_shared<Poker::CClientGameState>(next);
    }
    // What the window does when the scene says the animation ended.
    void completeStep() {
        m_host->state = *m_host->next;
        m_graphics->refreshFromState(m_host->state);
        m_scene->update();
    }
    bool waitForEnds(int count, int timeoutMs = 5000) {
        return waitFor([&] { return m_host->animationEnds >= count; }, timeoutMs) && m_host->animationEnds == count;
    }
    static std::string key(const char* name, std::uint64_t index, const char* prefix = "") {
        return std::string(prefix) + name + "[" + std::to_string(index) + "]";
    }
};

TEST_F(TableQuickSceneAnimationTest, DurationsAreScaledOnceByTheFactor) {
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.5);
    makeScene(6);
    const std::int32_t expected[] = {150, 100, 300, 200, 275, 275, 275, 125, 50, 350, 1000};
    for (std::size_t i = 0; i < CTableQuickSceneBase::kDurationCount; ++i) {
        EXPECT_EQ(m_scene->duration(static_cast<CTableQuickSceneBase::EDuration>(i)), expected[i]) << i;
    }
}

TEST_F(TableQuickSceneAnimationTest, ADealFliesEveryCardFromTheWidowToItsPlaceAndEndsOnce) {
    CProbeScene& scene = makeProbe(6);
    Poker::CClientGameState& state = m_host->state;
    for (std::size_t seat : {2u, 3u}) seatPlayer(state, seat, "Dealt", 500);
    m_scene->update();
    Poker::CClientGameState next = state;
    next.seats[2].cards.addCard(-1);
    next.seats[2].cards.addCard(-1);
    next.seats[3].cards.addCard(-1);
    setStep(next);
    CAnimationEvent event(CAnimationEvent::AT_CARD_TO_PLAYER);
    event.seatIdx = 2;
    event.mergedValues = {3, 2};
    m_scene->animateEvent(event);

    // Prepared: seat 2's cards 0 and 1, seat 3's card 0, hidden until the
    // group starts; seat 2's second card leaves from its own offset.
    ASSERT_TRUE(m_scene->isAnimating());
    CTableQuickSceneItemGroup* flying = m_scene->animationItemGroup();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->size(), 3u);
    const Poker::scl::CImage& back = m_graphics->cardBack();
    const int widowLeft = m_graphics->m_widowPoint.x - back.width() / 2;
    for (const auto& card : {std::make_pair("cardToPlayer_0", 2u), std::make_pair("cardToPlayer_1", 2u),
                             std::make_pair("cardToPlayer_0", 3u)}) {
        auto* item = flying->findItem(card.first, static_cast<std::uint64_t>(card.second));
        ASSERT_NE(item, nullptr) << card.first << " " << card.second;
        EXPECT_FALSE(item->qItem()->isVisible());
        EXPECT_EQ(item->qItem()->y(), m_graphics->m_widowPoint.y);
    }
    const int offset = m_graphics->seatCardPoint(2, 1).x - m_graphics->seatCardPoint(2, 0).x;
    EXPECT_EQ(flying->findItem("cardToPlayer_1", std::uint64_t{2})->qItem()->x(), widowLeft + offset);

    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_host->sceneEvents, 1);
    EXPECT_EQ(m_host->lastKind, CTableQuickSceneBase::kEventAnimation);
    EXPECT_FALSE(m_scene->isAnimating());
    EXPECT_EQ(m_scene->animationItemGroup(), nullptr) << "the flying cards go with the animation";
    for (const auto& card : {std::make_tuple("cardToPlayer_0", 2u, 0u), std::make_tuple("cardToPlayer_1", 2u, 1u),
                             std::make_tuple("cardToPlayer_0", 3u, 0u)}) {
        const std::string name = key(std::get<0>(card), std::get<1>(card));
        const Poker::scl::CPoint place =
            m_graphics->seatCardPoint(static_cast<std::int32_t>(std::get<1>(card)), std::get<2>(card));
        EXPECT_EQ(scene.endPositions[name], QPointF(place.x, place.y)) << name;
        EXPECT_TRUE(scene.visibleAtEnd[name]) << name;
    }

    // The window makes the next state the drawing state: the cards lie
    // where they flew to.
    completeStep();
    for (const auto& card : {std::make_tuple(2u, 0u), std::make_tuple(2u, 1u), std::make_tuple(3u, 0u)}) {
        auto* item = m_scene->seatItemGroup(std::get<0>(card))
                         ->findItem("playersHiddenCards", static_cast<std::uint64_t>(std::get<1>(card)));
        ASSERT_NE(item, nullptr);
        const Poker::scl::CPoint place =
            m_graphics->seatCardPoint(static_cast<std::int32_t>(std::get<0>(card)), std::get<1>(card));
        EXPECT_EQ(item->qItem()->position(), QPointF(place.x, place.y));
    }
    settle(10);
    EXPECT_EQ(m_host->animationEnds, 1) << "told once";
}

TEST_F(TableQuickSceneAnimationTest, BetsSlideIntoThePotAndThePotShowsThemAfterwards) {
    CProbeScene& scene = makeProbe(6);
    Poker::CClientGameState& state = m_host->state;
    seatPlayer(state, 0, "Small", 500);
    seatPlayer(state, 1, "Big", 500);
    state.seats[0].bet = 50;
    state.seats[1].bet = 100;
    state.gameId = 5;
    m_graphics->refreshFromState(state);
    m_scene->update();
    ASSERT_NE(m_scene->seatItemGroup(0)->findItem("playersChipImage"), nullptr);
    ASSERT_NE(m_scene->seatItemGroup(1)->findItem("playersChipImage"), nullptr);

    Poker::CClientGameState next = state;
    next.seats[0].bet = 0;
    next.seats[1].bet = 0;
    next.desk.m_pot = 150;
    next.sidePots = {150};
    setStep(next);
    CAnimationEvent event(CAnimationEvent::AT_BETS_TO_POT);
    m_scene->animateEvent(event);
    ASSERT_TRUE(waitForEnds(1));

    const Poker::scl::CPosition pot = m_graphics->m_potPositions.at(0);
    for (std::uint64_t seat : {0u, 1u}) {
        auto* chips = m_scene->seatItemGroup(seat)->findItem("playersChipImage");
        ASSERT_NE(chips, nullptr);
        Poker::scl::CPosition sized = pot;
        sized.width = static_cast<std::int32_t>(chips->qItem()->width());
        sized.height = static_cast<std::int32_t>(chips->qItem()->height());
        const std::string recorded = "seat" + std::to_string(seat) + ":playersChipImage[]";
        EXPECT_EQ(scene.endPositions[recorded], QPointF(sized.topLeft().x, sized.topLeft().y)) << seat;
    }

    // A redraw of the state before the step puts the moved chips back.
    m_scene->update();
    for (std::uint64_t seat : {0u, 1u}) {
        const auto* pile = m_graphics->m_betsChips.at(seat).get();
        const Poker::scl::CPoint home = pile->getTopLeft(m_graphics->seatAt(static_cast<std::int32_t>(seat)).layout(false).chipsPos);
        EXPECT_EQ(m_scene->seatItemGroup(seat)->findItem("playersChipImage")->qItem()->position(),
                  QPointF(home.x, home.y));
    }

    completeStep();
    EXPECT_EQ(m_scene->seatItemGroup(0)->findItem("playersChipImage"), nullptr);
    EXPECT_EQ(m_scene->seatItemGroup(1)->findItem("playersChipImage"), nullptr);
    auto* pile = m_scene->tableItemGroup()->findItem("potsChipImages", std::uint64_t{0});
    ASSERT_NE(pile, nullptr);
    const Poker::scl::CPoint at = m_graphics->m_sidePotPiles.at(0)->getTopLeft(pot);
    EXPECT_EQ(pile->qItem()->position(), QPointF(at.x, at.y));
}

// The flop: three backs fly to the board now; each turns over in the first
// queued group and slides to its own place in the second.
TEST_F(TableQuickSceneAnimationTest, BoardCardsFlyFaceDownTurnOverAndSlideToTheirPlaces) {
    CProbeScene& scene = makeProbe(6);
    m_host->state.gameId = 4;
    Poker::CClientGameState next = m_host->state;
    next.desk.m_boardCards = {48, 37, 2};
    setStep(next);
    CAnimationEvent event(CAnimationEvent::AT_CARD_TO_TABLE);
    event.action = 0;
    event.mergedValues = {0, 0};
    m_scene->animateEvent(event);
    CTableQuickSceneItemGroup* flying = m_scene->animationItemGroup();
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->itemsWithName("hiddenCardToTable_0").size(), 3u);
    EXPECT_EQ(flying->itemsWithName("shownCardToTable_0").size(), 3u);
    for (auto* card : flying->itemsWithName("shownCardToTable_0")) EXPECT_FALSE(card->qItem()->isVisible());
    EXPECT_EQ(m_scene->queuedAnimationGroupCount(), 2u);
    EXPECT_EQ(m_scene->animationCount(m_scene->currentAnimationGroup()), 3) << "the three backs fly together";
    ASSERT_TRUE(waitForEnds(1));
    for (std::uint64_t k = 0; k < 3; ++k) {
        const Poker::scl::CPoint place = [&] {
            const int width = m_graphics->m_cardSet.cellWidth();
            const int first = m_graphics->m_tableCardsPoint.x - (4 * m_graphics->m_tableCardSpace + 5 * width) / 2;
            return Poker::scl::CPoint(first + static_cast<int>(k) * (width + m_graphics->m_tableCardSpace),
                                      m_graphics->m_tableCardsPoint.y);
        }();
        EXPECT_EQ(scene.endPositions[key("shownCardToTable_0", k)], QPointF(place.x, place.y)) << k;
        EXPECT_TRUE(scene.visibleAtEnd[key("shownCardToTable_0", k)]) << k;
    }
    completeStep();
    ASSERT_EQ(m_scene->tableItemGroup()->itemsWithName("tableCardImages").size(), 3u);
    for (std::uint64_t k = 0; k < 3; ++k) {
        EXPECT_EQ(m_scene->tableItemGroup()->findItem("tableCardImages", k)->qItem()->position(),
                  scene.endPositions[key("shownCardToTable_0", k)])
            << "the drawn card lies where its face ended";
    }
    settle(10);
    EXPECT_EQ(m_host->animationEnds, 1);
}

TEST_F(TableQuickSceneAnimationTest, PotsFlyToTheirWinnersWithAPopupUnlessTheBetWasUncalled) {
    CProbeScene& scene = makeProbe(6);
    QImage popup(60, 24, QImage::Format_ARGB32);
    popup.fill(Qt::darkGreen);
    Poker::scl::CImage popupImage;
    popupImage.setPixmap(QPixmap::fromImage(popup));
    m_graphics->m_winnerPopupImage = Poker::scl::CImageWithPoint(Poker::scl::CPoint(370, 200), popupImage);
    for (std::size_t seat : {1u, 2u}) seatPlayer(m_host->state, seat, "Winner", 100);
    m_host->state.gameId = 8;
    m_host->state.tableState = 2;
    Poker::CClientGameState next = m_host->state;
    setStep(next);
    CAnimationEvent event(CAnimationEvent::AT_POT_TO_PLAYER);
    event.seatIdx = 1;
    event.funds = 100;
    event.action = 0;
    event.mergedValues = {2, 50, 1, 0};
    m_scene->animateEvent(event);
    ASSERT_TRUE(waitForEnds(1));
    const struct {
        std::uint64_t seat;
        std::uint64_t pot;
        std::int64_t amount;
    } kWinners[] = {{1, 0, 100}, {2, 1, 50}};
    for (const auto& winner : kWinners) {
        SCOPED_TRACE(winner.seat);
        const auto& layout = m_graphics->seatAt(static_cast<std::int32_t>(winner.seat)).layout(false);
        Poker::gui::CChipGraphicsData chips(winner.amount, 'R', 0, m_host->formatTableFunds(winner.amount),
                                            &m_graphics->chipCreationInfo(CTableGraphicsDataBase::kBetChips),
                                            m_graphics->m_showChipAmounts && m_graphics->m_animateChipsWithAmounts,
                                            winner.pot < m_graphics->m_potTextPlacements.size()
                                                ? static_cast<std::uint32_t>(m_graphics->m_potTextPlacements[winner.pot])
                                                : 0u,
                                            true);
        const Poker::scl::CPoint home = chips.getTopLeft(layout.chipsPos);
        const std::string name = "potToPlayer_" + std::to_string(winner.pot);
        EXPECT_EQ(scene.endPositions[key(name.c_str(), winner.seat)], QPointF(home.x, home.y));
        Poker::scl::CPosition popupPlace = layout.winnerPopupPos;
        popupPlace.width = popupPlace.widthSet ? popupPlace.width : 60;
        popupPlace.height = popupPlace.heightSet ? popupPlace.height : 24;
        const std::string popupKey = "seat" + std::to_string(winner.seat) + ":winnerPopupImage[]";
        EXPECT_EQ(scene.endPositions[popupKey], QPointF(popupPlace.topLeft().x, popupPlace.topLeft().y));
    }
    // The popup lives in the winner's seat while the hand shows its result.
    m_scene->update();
    EXPECT_NE(m_scene->seatItemGroup(1)->findItem("winnerPopupImage"), nullptr);
    m_host->state.tableState = 0;
    m_scene->update();
    EXPECT_EQ(m_scene->seatItemGroup(1)->findItem("winnerPopupImage"), nullptr);

    // An uncalled bet goes back without a popup.
    m_host->state.tableState = 2;
    setStep(m_host->state);
    CAnimationEvent uncalled(CAnimationEvent::AT_POT_TO_PLAYER);
    uncalled.seatIdx = 2;
    uncalled.funds = 30;
    uncalled.highCMnemoU = "UB";
    m_scene->animateEvent(uncalled);
    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(m_scene->seatItemGroup(2)->findItem("winnerPopupImage"), nullptr);
}

// Paid one winner after another: each winner's chips and popup run in a
// phase after a pause of their own.
TEST_F(TableQuickSceneAnimationTest, SequentialPaymentRunsEachWinnerInAPhaseOfItsOwn) {
    Poker::common::CPokerConfiguration::instance()->setProperty("useSequentialAnimationsPotToPlayer", true);
    makeProbe(6);
    QImage popup(60, 24, QImage::Format_ARGB32);
    popup.fill(Qt::darkGreen);
    Poker::scl::CImage popupImage;
    popupImage.setPixmap(QPixmap::fromImage(popup));
    m_graphics->m_winnerPopupImage = Poker::scl::CImageWithPoint(Poker::scl::CPoint(370, 200), popupImage);
    for (std::size_t seat : {1u, 2u}) seatPlayer(m_host->state, seat, "Winner", 100);
    m_host->state.gameId = 8;
    m_host->state.tableState = 2;
    setStep(m_host->state);
    CAnimationEvent event(CAnimationEvent::AT_POT_TO_PLAYER);
    event.seatIdx = 1;
    event.funds = 100;
    event.mergedValues = {2, 50, 1, 0};
    m_scene->animateEvent(event);
    QObject* root = m_scene->currentAnimationGroup();
    ASSERT_EQ(m_scene->animationCount(root), 1);
    QObject* phases = m_scene->animationAt(root, 0);
    ASSERT_EQ(m_scene->animationCount(phases), 4) << "pause, first winner, pause, second winner";
    EXPECT_EQ(m_scene->animationAt(phases, 0)->objectName(), QStringLiteral("pauseAnimation"));
    EXPECT_EQ(m_scene->animationAt(phases, 1)->objectName(), QStringLiteral("parallelAnimation"));
    EXPECT_EQ(m_scene->animationAt(phases, 2)->objectName(), QStringLiteral("pauseAnimation"));
    EXPECT_EQ(m_scene->animationAt(phases, 3)->objectName(), QStringLiteral("parallelAnimation"));
    ASSERT_TRUE(waitForEnds(1));
    Poker::common::CPokerConfiguration::instance()->setProperty("useSequentialAnimationsPotToPlayer", false);
}

TEST_F(TableQuickSceneAnimationTest, TheDealerButtonAppearsAtTheWidowAndSlidesToTheNewDealer) {
    CProbeScene& scene = makeProbe(6);
    seatPlayer(m_host->state, 4, "Dealer", 100);
    m_host->state.dealerIdx = 255;
    m_scene->update();
    ASSERT_EQ(m_scene->tableItemGroup()->findItem("dealerChipImage"), nullptr);
    const Poker::scl::CImage& button = m_graphics->m_dealerButton;
    const struct {
        const char* what;
        bool occupied;
    } kCases[] = {{"an occupied seat", true}, {"a seat left empty", false}};
    int ends = 0;
    for (const auto& entry : kCases) {
        SCOPED_TRACE(entry.what);
        m_host->state.dealerIdx = 255;
        m_scene->tableItemGroup()->removeItem("dealerChipImage");
        Poker::CClientGameState next = m_host->state;
        next.dealerIdx = 4;
        if (!entry.occupied) next.seats[4] = Poker::CClientSeat();
        setStep(next);
        m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_CHANGE_DEALER));
        auto* chip = m_scene->tableItemGroup()->findItem("dealerChipImage");
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->qItem()->position(),
                  QPointF(m_graphics->m_widowPoint.x - button.width() / 2, m_graphics->m_widowPoint.y));
        ASSERT_TRUE(waitForEnds(++ends));
        const auto& layout = m_graphics->seatAt(4).layout(false);
        Poker::scl::CPosition place = entry.occupied ? layout.dealerButtonActivePos : layout.dealerButtonPos;
        if (!place.widthSet) place.width = button.width();
        if (!place.heightSet) place.height = button.height();
        EXPECT_EQ(chip->qItem()->position(), QPointF(place.topLeft().x, place.topLeft().y));
    }
    static_cast<void>(scene);
}

TEST_F(TableQuickSceneAnimationTest, TheTurnMarkMovesFromThePreviousToTheNewActiveSeatAndNotFromNowhere) {
    CProbeScene& scene = makeProbe(6);
    for (std::size_t seat : {1u, 4u}) seatPlayer(m_host->state, seat, "Acting", 100);
    m_host->state.activeIdx = 1;
    m_scene->update();
    Poker::CClientGameState next = m_host->state;
    next.activeIdx = 4;
    setStep(next);
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_CHANGE_ACTIVE));
    auto* mark = m_scene->seatItemGroup(1)->findItem("seatTurnMarkImage");
    ASSERT_NE(mark, nullptr) << "the previous seat's mark moves, or one made there";
    ASSERT_TRUE(waitForEnds(1));
    const Poker::scl::CPosition target = m_graphics->seatAt(4).layout(false).turnMarkPos;
    const QPointF end = scene.endPositions["seat1:seatTurnMarkImage[]"];
    EXPECT_NEAR(end.x(), target.topLeft().x, 1.0 + std::abs(target.width - mark->qItem()->width()) / 2);
    EXPECT_NEAR(end.y(), target.topLeft().y, 1.0 + std::abs(target.height - mark->qItem()->height()) / 2);

    // No previous active seat: nothing moves, nothing is told.
    m_host->state.activeIdx = 255;
    setStep(next);
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_CHANGE_ACTIVE));
    EXPECT_FALSE(m_scene->isAnimating());
    settle(10);
    EXPECT_EQ(m_host->animationEnds, 1);
}

TEST_F(TableQuickSceneAnimationTest, AnEventWithNothingToAnimateIsNeitherStartedNorTold) {
    makeScene(6);
    seatPlayer(m_host->state, 0, "NoBet", 500);
    setStep(m_host->state);
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_BETS_TO_POT));
    EXPECT_FALSE(m_scene->isAnimating());
    EXPECT_EQ(m_scene->currentAnimationGroup(), nullptr);
    settle(10);
    EXPECT_EQ(m_host->sceneEvents, 0);
    EXPECT_EQ(m_host->animationEnds, 0);
}

// Animations before a pause run together, adjacent pauses together, and a
// batch of one animation is not wrapped.
TEST_F(TableQuickSceneAnimationTest, PausesSplitAnEventIntoPhases) {
    CProbeScene& scene = makeProbe(6);
    scene.buildEvent = [](CProbeScene& s) {
        auto* item = s.tableItemGroup()->updateImageItem("probe", std::uint64_t{0}, s.graphicsData().cardBack(),
                                                         Poker::scl::CPoint(10, 10), 1, 255);
        s.createMoveAnimation(item, Poker::scl::CPoint(10, 10), Poker::scl::CPoint(60, 10), 0, QEasingCurve::Linear,
                              false);
        s.createPause(0);
        s.createPause(0);
        s.createMoveAnimation(item, Poker::scl::CPoint(60, 10), Poker::scl::CPoint(60, 70), 0, QEasingCurve::Linear,
                              false);
        s.createMoveAnimation(item, Poker::scl::CPoint(60, 70), Poker::scl::CPoint(90, 90), 0, QEasingCurve::Linear,
                              false);
        s.createPause(0);
    };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    QObject* root = m_scene->currentAnimationGroup();
    ASSERT_EQ(m_scene->animationCount(root), 1);
    QObject* sequence = m_scene->animationAt(root, 0);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->objectName(), QStringLiteral("sequentialAnimation"));
    ASSERT_EQ(m_scene->animationCount(sequence), 4);
    EXPECT_EQ(m_scene->animationAt(sequence, 0)->objectName(), QStringLiteral("xAnimator"));
    QObject* pauses = m_scene->animationAt(sequence, 1);
    EXPECT_EQ(pauses->objectName(), QStringLiteral("parallelAnimation"));
    EXPECT_EQ(m_scene->animationCount(pauses), 2);
    QObject* batch = m_scene->animationAt(sequence, 2);
    EXPECT_EQ(batch->objectName(), QStringLiteral("parallelAnimation"));
    EXPECT_EQ(m_scene->animationCount(batch), 2);
    EXPECT_EQ(m_scene->animationAt(sequence, 3)->objectName(), QStringLiteral("pauseAnimation"));
    ASSERT_TRUE(waitForEnds(1));

    // One child is started as it is.
    scene.buildEvent = [](CProbeScene& s) { s.createPause(0); };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    root = m_scene->currentAnimationGroup();
    ASSERT_EQ(m_scene->animationCount(root), 1);
    EXPECT_EQ(m_scene->animationAt(root, 0)->objectName(), QStringLiteral("pauseAnimation"));
    ASSERT_TRUE(waitForEnds(2));
}

TEST_F(TableQuickSceneAnimationTest, QueuedGroupsRunOneAfterAnotherAndTheWindowIsToldOnce) {
    CProbeScene& scene = makeProbe(6);
    scene.buildEvent = [](CProbeScene& s) {
        s.createPause(0);
        for (int i = 0; i < 2; ++i) {
            QObject* later = s.createParallelAnimationGroup(true);
            QObject* pause = s.callSceneFunction("createPauseAnimation");
            ASSERT_NE(pause, nullptr);
            pause->setProperty("duration", 0);
            ASSERT_TRUE(s.addAnimation(pause, later));
            s.queueAnimationGroup(later);
        }
    };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    EXPECT_EQ(m_scene->queuedAnimationGroupCount(), 2u);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_scene->queuedAnimationGroupCount(), 0u);
    settle(10);
    EXPECT_EQ(m_host->animationEnds, 1);
    EXPECT_EQ(m_host->sceneEvents, 1);
}

TEST_F(TableQuickSceneAnimationTest, TheControlTimerEndsAGroupThatRunsTooLong) {
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 1.0);
    CProbeScene& scene = makeProbe(6);
    scene.buildEvent = [](CProbeScene& s) { s.createPause(60000); };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    ASSERT_TRUE(waitFor([&] { return m_host->sceneEvents == 1; }));
    EXPECT_TRUE(m_scene->isAnimating()) << "a minute's pause runs";
    // Far less than the pause: the control timer's abort ended it.
    ASSERT_TRUE(waitForEnds(1, 6000));
    EXPECT_FALSE(m_scene->isAnimating());
    EXPECT_EQ(m_scene->currentAnimationGroup(), nullptr);
    settle(20);
    EXPECT_EQ(m_host->animationEnds, 1);
}

TEST_F(TableQuickSceneAnimationTest, StoppingARunningAnimationStillTellsTheWindowOnce) {
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 1.0);
    CProbeScene& scene = makeProbe(6);
    scene.buildEvent = [](CProbeScene& s) { s.createPause(60000); };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    ASSERT_TRUE(waitFor([&] { return m_host->sceneEvents == 1; }));
    m_scene->stopAnimation();
    EXPECT_FALSE(m_scene->isAnimating());
    ASSERT_TRUE(waitForEnds(1));
    settle(20);
    EXPECT_EQ(m_host->animationEnds, 1);

    // Stopped before the posted start ran: the start finds no group and
    // nothing is told as ended.
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    m_scene->stopAnimation();
    settle(20);
    EXPECT_EQ(m_host->sceneEvents, 2);
    EXPECT_EQ(m_host->animationEnds, 1);
}

TEST_F(TableQuickSceneAnimationTest, SeatRotationsStepSeatBySeatAndCommitWhenDone) {
    makeScene(6);
    for (std::size_t seat = 0; seat < 6; ++seat) seatPlayer(m_host->state, seat, "Turning", 100);
    m_scene->update();
    EXPECT_FALSE(m_scene->requestSeatsRotation(0)) << "the current rotation";
    ASSERT_TRUE(m_scene->requestSeatsRotation(3));
    QObject* root = m_scene->currentAnimationGroup();
    ASSERT_EQ(m_scene->animationCount(root), 1);
    QObject* steps = m_scene->animationAt(root, 0);
    EXPECT_EQ(m_scene->animationCount(steps), 3) << "one step per seat";
    EXPECT_EQ(m_scene->animationKind(), CTableQuickSceneBase::kRotationAnimation);
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_host->lastKind, CTableQuickSceneBase::kRotationAnimation);
    EXPECT_EQ(m_graphics->seatRotation(), 3u);
    EXPECT_EQ(m_scene->pendingSeatsRotation(), CTableQuickSceneBase::kNoRotation);
}

TEST_F(TableQuickSceneAnimationTest, ARotationAskedDuringAnEventIsAnimatedAfterItAndToldOnlyThen) {
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 1.0);
    CProbeScene& scene = makeProbe(6);
    scene.buildEvent = [](CProbeScene& s) { s.createPause(50); };
    m_scene->animateEvent(CAnimationEvent(CAnimationEvent::AT_PAUSE));
    EXPECT_TRUE(m_scene->requestSeatsRotation(2));
    ASSERT_TRUE(waitForEnds(1));
    EXPECT_EQ(m_host->lastKind, CTableQuickSceneBase::kRotationAnimation) << "the event's end is not told alone";
    EXPECT_EQ(m_graphics->seatRotation(), 2u);
}

}  // namespace
}  // namespace quickscenetest
