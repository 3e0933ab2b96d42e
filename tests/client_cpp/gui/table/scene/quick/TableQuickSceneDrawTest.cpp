// The table scene drawn from game states on the X server: the documents
// load, a 6-seat and a 10-seat table are grabbed and checked by pixels
// against the shipped skin's geometry, and redraws of an unchanged state make
// nothing new.

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRectF>

#include <cstdlib>
#include <string>
#include <vector>

#include "QuickSceneTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableQuickScene;
using Poker::gui::CTableQuickSceneBase;
using Poker::gui::PlayerSeatDesc;

using TableQuickSceneDrawTest = CSceneTest;

static int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// A skin colour (red in the lowest byte) as Qt's.
static QRgb skinColour(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// Pixels of the rectangle of the shot within a small distance of the colour.
static int pixelsNear(const QImage& shot, const QRect& rect, QRgb colour) {
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (colourDistance(shot.pixel(x, y), colour) <= 60) ++count;
        }
    }
    return count;
}

// The share of the picture's opaque pixels found at `at` in the shot.
static double pictureMatch(const QImage& shot, const Poker::scl::CImage& picture, const QPoint& at, int rows) {
    const QImage image = picture.getPixmap().toImage();
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < std::min(rows, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255 || !shot.rect().contains(at.x() + x, at.y() + y)) continue;
            ++opaque;
            if (colourDistance(shot.pixel(at.x() + x, at.y() + y), pixel) <= 40) ++same;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(same) / opaque;
}

struct CMoment {
    std::size_t seats;
    std::size_t boardCards;
    bool showdown;
    const char* name;
};

class TableQuickSceneShotTest : public TableQuickSceneDrawTest, public ::testing::WithParamInterface<CMoment> {};

// Preflop, flop and showdown at both table sizes: the felt shows its own
// colour wherever no item lies on it, every seat's nick and stack are drawn
// in their fonts' colours in the places the skin gives, the board cards
// show their faces at their places and the pot's chips lie at the pot.
TEST_P(TableQuickSceneShotTest, TheTableIsDrawnWhereTheSkinPlacesIt) {
    const CMoment moment = GetParam();
    makeScene(moment.seats);
    Poker::CClientGameState& state = m_host->state;
    static const int kBoard[] = {48, 37, 2, 51, 20};
    for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
        seatPlayer(state, seat, seat % 2 == 0 ? "Alice" : "Bob", 1000 + static_cast<std::int64_t>(seat) * 25);
        state.seats[seat].cards.addCard(moment.showdown ? static_cast<int>(4 * seat) : -1);
        state.seats[seat].cards.addCard(moment.showdown ? static_cast<int>(4 * seat + 1) : -1);
    }
    state.gameId = 77;
    state.dealerIdx = 1;
    state.activeIdx = moment.showdown ? 255 : 2;
    state.desk.m_boardCards.assign(kBoard, kBoard + moment.boardCards);
    state.desk.m_pot = 300;
    state.sidePots = {300};
    m_scene->update();
    const QImage shot = grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());

    // The felt: where the felt picture is, whatever lies over it in the
    // background (the table picture repeats its colour inside the rim).
    const Poker::scl::CImageWithPoint& felt = m_graphics->m_felt;
    const QImage feltImage = felt.getPixmap().toImage();
    const QImage rim = m_graphics->m_tableImage.getPixmap().toImage();
    const std::vector<QRectF> items = shownItemRects();
    int checked = 0;
    for (int y = 0; y < feltImage.height(); y += 17) {
        for (int x = 0; x < feltImage.width(); x += 17) {
            const QPoint at(felt.getPoint().x + x, felt.getPoint().y + y);
            const QRgb expected = feltImage.pixel(x, y);
            if (qAlpha(expected) < 255 || !shot.rect().contains(at)) continue;
            const QPoint onRim = at - QPoint(m_graphics->m_tableImage.getPoint().x, m_graphics->m_tableImage.getPoint().y);
            if (rim.rect().contains(onRim) && qAlpha(rim.pixel(onRim)) != 0 &&
                colourDistance(rim.pixel(onRim), expected) > 12) {
                continue;
            }
            bool covered = false;
            for (const QRectF& rect : items) covered = covered || rect.adjusted(-3, -3, 3, 3).contains(at);
            if (covered) continue;
            ++checked;
            EXPECT_LE(colourDistance(shot.pixel(at), expected), 12) << "felt at " << at.x() << "," << at.y();
        }
    }
    EXPECT_GT(checked, 100);

    // Nicks and stacks.
    for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
        SCOPED_TRACE(seat);
        const auto& graphics = m_graphics->seatAt(static_cast<std::int32_t>(seat));
        const auto& look = m_graphics->playerSeatDesc(static_cast<std::int32_t>(graphics.m_playerId)).other;
        for (const auto text : {PlayerSeatDesc::kNickText, PlayerSeatDesc::kMoneyText}) {
            const Poker::scl::CPosition place = graphics.layout(false).textPositions[text];
            const QRect rect(place.left(), place.top(), place.width, place.height);
            EXPECT_GE(pixelsNear(shot, rect, skinColour(look.fonts[text].getColor())), 8) << "text " << text;
        }
    }

    // The board cards and the pot: each card's face whole, nothing of the
    // pot's pile over it (the pot used to cover the third card's lower half).
    const auto& pile = *m_graphics->m_sidePotPiles.at(0);
    const Poker::scl::CPoint potAt = pile.getTopLeft(m_graphics->m_potPositions.at(0));
    const QRect potRect(potAt.x, potAt.y, pile.width(), pile.height());
    for (std::size_t card = 0; card < moment.boardCards; ++card) {
        const auto* item = m_scene->tableItemGroup()->findItem("tableCardImages", static_cast<std::uint64_t>(card));
        ASSERT_NE(item, nullptr);
        const QPoint at(static_cast<int>(item->qItem()->x()), static_cast<int>(item->qItem()->y()));
        const Poker::scl::CImage& face = m_graphics->m_cardSet.imageAt(kBoard[card] >> 2, kBoard[card] & 3);
        EXPECT_GT(pictureMatch(shot, face, at, face.height()), 0.97) << "board card " << card;
        EXPECT_FALSE(potRect.intersects(QRect(at, QSize(face.width(), face.height())))) << "board card " << card;
        const std::int32_t width = face.width() + m_graphics->m_tableCardSpace;
        const std::int32_t first = m_graphics->m_tableCardsPoint.x - (4 * m_graphics->m_tableCardSpace + 5 * face.width()) / 2;
        EXPECT_EQ(at, QPoint(first + static_cast<int>(card) * width, m_graphics->m_tableCardsPoint.y));
    }
    EXPECT_GT(pictureMatch(shot, pile.image(), QPoint(potAt.x, potAt.y), pile.height()), 0.9);
}

INSTANTIATE_TEST_SUITE_P(Moments, TableQuickSceneShotTest,
                         ::testing::Values(CMoment{6, 0, false, "six_preflop"}, CMoment{6, 3, false, "six_flop"},
                                           CMoment{10, 3, false, "ten_flop"}, CMoment{10, 5, true, "ten_showdown"}),
                         [](const ::testing::TestParamInfo<CMoment>& info) { return std::string(info.param.name); });

// With the Qt Quick back end the scene's items go into the window's own
// items instead of a QQuickWidget.
class CQuickWindowHost : public CSceneHost {
public:
    CQuickWindowHost() : CSceneHost(6) {}
    QQuickItem* sceneParentItem() const override { return window.contentItem(); }

    QQuickWindow window;
};

TEST_F(TableQuickSceneDrawTest, OnTheQuickBackEndTheSceneLiesInTheWindowsItems) {
    auto host = std::make_unique<CQuickWindowHost>();
    QQuickWindow& window = host->window;
    m_host = std::move(host);
    m_graphics = m_skins.load(*m_host, 6);
    window.resize(m_graphics->width(), m_graphics->height());
    window.show();
    m_scene = std::make_unique<CTableQuickScene>(*m_host, *m_graphics);
    m_scene->initialize();
    seatPlayer(m_host->state, 0, "Quick", 500);
    m_scene->update();
    EXPECT_EQ(m_scene->view(), nullptr);
    ASSERT_NE(m_scene->rootItem(), nullptr);
    EXPECT_EQ(m_scene->rootItem()->window(), &window);
    EXPECT_EQ(m_scene->rootItem()->size(), QSizeF(m_graphics->width(), m_graphics->height()));
    ASSERT_TRUE(waitFor([&] { return window.isExposed(); }));
    settle(10);
    const QImage shot = window.grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    // The table picture's felt at the table's middle, left of the board.
    const QImage table = m_graphics->m_tableImage.getPixmap().toImage();
    const QPoint probe(m_graphics->m_tableCardsPoint.x - 200, m_graphics->m_tableCardsPoint.y - 40);
    EXPECT_LE(colourDistance(shot.pixel(probe), table.pixel(probe)), 12);
    auto* nick = m_scene->seatItemGroup(0)->findItem("seatNickText");
    ASSERT_NE(nick, nullptr);
    EXPECT_EQ(nick->qItem()->window(), &window);
}

TEST_F(TableQuickSceneDrawTest, WindowPointsMapIntoTheScene) {
    makeScene(6);
    m_scene->view()->move(30, 40);
    EXPECT_EQ(m_scene->mapFromParent(Poker::scl::CPoint(100, 100)), Poker::scl::CPoint(70, 60));
    const QPointF global = m_scene->rootItem()->mapToGlobal(QPointF(12, 34));
    EXPECT_EQ(m_scene->mapFromGlobal(Poker::scl::CPoint(qRound(global.x()), qRound(global.y()))),
              Poker::scl::CPoint(12, 34));
}

TEST_F(TableQuickSceneDrawTest, TheSceneDocumentIsMadeAndSaysSo) {
    takeDebugLines();
    makeScene(6);
    ASSERT_NE(m_scene->rootItem(), nullptr);
    EXPECT_EQ(m_scene->rootItem()->objectName(), QStringLiteral("scene"));
    EXPECT_TRUE(takeDebugLines().contains(QStringLiteral("Table Scene has been just created!")));
    EXPECT_EQ(m_scene->view()->size(), QSize(m_graphics->width(), m_graphics->height()));
}

}  // namespace
}  // namespace quickscenetest
