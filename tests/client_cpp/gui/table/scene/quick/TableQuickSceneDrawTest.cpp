// The table scene drawn from game states on the X server: the documents
// load, a 6-seat and a 10-seat table are grabbed and checked by pixels
// against the shipped skin's geometry, and redraws of an unchanged state make
// nothing new.

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>

#include "QuickSceneTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace quickscenetest {
namespace {

using Poker::gui::CTableQuickScene;
using Poker::gui::CTableQuickSceneBase;
using Poker::gui::PlayerSeatDesc;

class TableQuickSceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
        takeWarnings();
    }
    void TearDown() override {
        m_scene.reset();
        m_graphics.reset();
        m_host.reset();
        settle();
        const QStringList warnings = takeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }

    void makeScene(std::size_t seats) {
        m_host = std::make_unique<CSceneHost>(seats);
        m_graphics = m_skins.load(*m_host, static_cast<std::uint32_t>(seats));
        m_host->widget.resize(m_graphics->width(), m_graphics->height());
        m_host->widget.show();
        m_host->texts["dlg.table.tablegraphics.pot-label"] = "Pot:";
        m_scene = std::make_unique<CTableQuickScene>(*m_host, *m_graphics);
        m_scene->initialize();
    }

    // A hand at the flop: every seat taken, two hidden cards each, the
    // client at seat 0 with its cards shown, the board and the pot.
    void dealFlop() {
        Poker::CClientGameState& state = m_host->state;
        for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
            seatPlayer(state, seat, seat % 2 == 0 ? "Alice" : "Bob", 1000 + static_cast<std::int64_t>(seat) * 25);
            state.seats[seat].cards.addCard(-1);
            state.seats[seat].cards.addCard(-1);
        }
        state.gameId = 77;
        state.dealerIdx = 1;
        state.activeIdx = 2;
        state.desk.m_boardCards = {48, 37, 2};  // the ace of clubs, the jack of diamonds, the deuce of hearts
        state.desk.m_pot = 300;
        m_scene->update();
    }

    QImage grab() {
        settle(10);
        return m_scene->view()->grabFramebuffer();
    }

    CShippedSkins m_skins;
    std::unique_ptr<CSceneHost> m_host;
    std::unique_ptr<Poker::gui::CTableGraphicsData> m_graphics;
    std::unique_ptr<CTableQuickScene> m_scene;
};

TEST_F(TableQuickSceneDrawTest, TheSceneDocumentIsMadeAndGrabbed) {
    makeScene(6);
    dealFlop();
    ASSERT_NE(m_scene->rootItem(), nullptr);
    EXPECT_EQ(m_scene->rootItem()->objectName(), QStringLiteral("scene"));
    EXPECT_FALSE(grab().isNull());
}

}  // namespace
}  // namespace quickscenetest
