// The shipped base table skin's seats as the scene draws them at the larger
// table sizes, every seat taken at the flop, one acting, two with their
// action in a balloon: the pictures are kept for a look, and the action
// texts are drawn in items wide enough for them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QQuickItem>

#include "QuickSceneTestSupport.h"
#include "scl/base/sclfont.h"

namespace quickscenetest {
namespace {

using Poker::gui::PlayerSeatDesc;

class TableQuickSceneShippedSeatsTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        Poker::common::CPokerConfiguration::instance()->setProperty("useActionInfoBalloons", true);
    }
    void TearDown() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("useActionInfoBalloons", false);
        CSceneTest::TearDown();
    }
};

TEST_F(TableQuickSceneShippedSeatsTest, ActionTextsFitTheirItemsAtTheLargerTables) {
    for (std::size_t seats : {7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        makeScene(seats);
        dealFlop();
        m_graphics->setSeatActionText(3, 10, "Show Cards");
        m_graphics->setSeatActionText(4, 6, "Small Blind");
        m_scene->update();
        const QImage shot = grab();
        ASSERT_FALSE(shot.isNull());
        shot.save(QDir::temp().filePath(QString("tvl_shipped_seats_%1.png").arg(seats)));
        for (std::size_t seat : {3u, 4u}) {
            auto* text = m_scene->seatItemGroup(seat)->findItem("seatActionText");
            ASSERT_NE(text, nullptr) << "seat " << seat;
            CStringUtf8 shown;
            text->getText(shown);
            const auto& graphics = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(seat)));
            const PlayerSeatDesc::Appearance& look =
                m_graphics->playerSeatDesc(static_cast<std::int32_t>(graphics.m_playerId)).appearance(false);
            const QFontMetrics metrics(look.fonts[PlayerSeatDesc::kActionText].getQFont());
            EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(shown.c_str())), text->qItem()->width())
                << shown.c_str() << " at seat " << seat;
        }
        m_scene.reset();
        m_graphics.reset();
        m_host.reset();
    }
}

}  // namespace
}  // namespace quickscenetest
